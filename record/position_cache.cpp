// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/position_cache.h"

#include "rules/file_access.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

namespace tolmira {

namespace {

// Keeps position indexes in binary cache files and decides when one may stand in for building the
// index anew. cachedIndex leads: it reads the cache file and passes its bytes to indexFromCache,
// which compares the header with the wanted key, checks the sizes and the hash of the parts, and
// leaves the last checks to PositionIndex::fromParts. If any step fails, the index is built and
// written back through indexCacheBytes. contentHash serves both to name cache files and to check
// their contents, so changing its result orphans the existing ones.
constexpr std::uint64_t prime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t prime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t prime3 = 0x165667B19E3779F9u;

// Loads up to 8 bytes, which need not be aligned. Fewer than 8 fill the start of the word and
// leave the rest zero.
std::uint64_t word(const char* at, std::size_t bytes) {
    std::uint64_t w = 0;
    if (bytes > 0)
        std::memcpy(&w, at, bytes);
    return w;
}

// Folds one word into the running hash. The state is rotated and multiplied after each word, so
// the order of the words matters as well as their values.
std::uint64_t mixed(std::uint64_t h, std::uint64_t w) {
    h ^= std::rotl(w * prime2, 31) * prime1;
    return std::rotl(h, 27) * prime1 + prime3;
}

// What the file starts with: no text file and no other cache begins so.
constexpr char cacheMagic[8] = {'T', 'l', 'm', 'P', 'o', 's', '\r', '\x1a'};
// Raised whenever the reader, the splitting of a file into games or the entries change
// what an index of the same file holds.
constexpr std::uint32_t cacheVersion = 2;

// Copied to and from the file as raw bytes, so this layout is the file format: 8 + 4 + 4 + 7 × 8 =
// 72 bytes, in the machine's own byte order. Changing a field calls for a new cacheVersion.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t entrySize;
    std::uint64_t size;
    std::int64_t changedNs;
    std::uint64_t hash;
    std::uint64_t gameCount;
    std::uint64_t unreadCount;
    std::uint64_t entryCount;
    std::uint64_t partsHash;
};
static_assert(sizeof(Header) == 72, "the header has no padding");

// Appends the items' memory as it stands, which suits only plain types without pointers or
// undefined padding.
template <typename T>
void append(std::string& to, const std::vector<T>& items) {
    to.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
}

// The caller must have checked that `from` holds count items. The view moves past them, so
// successive calls take the parts in the order they were written.
template <typename T>
std::vector<T> takeItems(std::string_view& from, std::size_t count) {
    std::vector<T> items(count);
    // An empty vector may have no storage at all, which memcpy must not be given.
    if (count > 0)
        std::memcpy(items.data(), from.data(), count * sizeof(T));
    from.remove_prefix(count * sizeof(T));
    return items;
}

} // namespace

std::uint64_t contentHash(std::string_view bytes) {
    // The length goes into the start value, because the tail is padded with zeros: a text and the
    // same text with a zero byte added may load equal words, yet start from different states.
    std::uint64_t h = prime3 ^ (bytes.size() * prime1);
    std::size_t at = 0;
    // A text of 20 bytes is two whole words here and a tail of 4 below.
    for (; at + 8 <= bytes.size(); at += 8)
        h = mixed(h, word(bytes.data() + at, 8));
    if (at < bytes.size())
        h = mixed(h, word(bytes.data() + at, bytes.size() - at));
    // The last steps spread every bit over the whole word.
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    h *= prime3;
    return h ^ (h >> 32);
}

std::optional<CollectionKey> collectionStamp(const std::string& fileName) {
    const std::optional<FileState> state = fileState(fileName);
    if (!state)
        return std::nullopt;
    // The hash stays 0: whoever needs a full key must fill it in from the file's bytes.
    return CollectionKey{state->size, state->modifiedNs, 0};
}

std::string indexCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/tolmira";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/tolmira";
    return {};
}

std::string indexCacheFile(const std::string& collectionFile) {
    const std::string folder = indexCacheFolder();
    if (folder.empty())
        return {};
    std::error_code error;
    // Links and dots are resolved where possible, so different spellings of one path lead to the
    // same cache file.
    std::filesystem::path path = std::filesystem::weakly_canonical(collectionFile, error);
    if (error)
        path = std::filesystem::absolute(collectionFile, error);
    // The longest name takes 11 + 16 + 6 characters and the closing zero, 34 in all.
    char name[40];
    std::snprintf(name, sizeof name, "/positions-%016llx.index",
                  static_cast<unsigned long long>(contentHash(path.string())));
    return folder + name;
}

std::string indexCacheBytes(const PositionIndex& index, const CollectionKey& key) {
    std::string parts;
    // indexFromCache takes the parts in this same order: outcomes, unread games, entries.
    append(parts, index.outcomes());
    append(parts, index.unreadGames());
    append(parts, index.entries());
    Header header{};
    std::memcpy(header.magic, cacheMagic, sizeof cacheMagic);
    header.version = cacheVersion;
    header.entrySize = sizeof(PositionIndex::Entry);
    header.size = key.size;
    header.changedNs = key.changedNs;
    header.hash = key.hash;
    header.gameCount = index.outcomes().size();
    header.unreadCount = index.unreadGames().size();
    header.entryCount = index.entries().size();
    header.partsHash = contentHash(parts);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    return bytes + parts;
}

std::optional<PositionIndex> indexFromCache(std::string_view bytes, const CollectionKey& key) {
    Header header{};
    if (bytes.size() < sizeof header)
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    bytes.remove_prefix(sizeof header);
    if (std::memcmp(header.magic, cacheMagic, sizeof cacheMagic) != 0 ||
        header.version != cacheVersion || header.entrySize != sizeof(PositionIndex::Entry) ||
        header.size != key.size || header.changedNs != key.changedNs || header.hash != key.hash)
        return std::nullopt;
    // Each count is checked against the bytes there are before any is multiplied.
    const std::size_t left = bytes.size();
    // With each part bounded by what is left, the sum cannot wrap. It must match exactly, so
    // trailing bytes are refused as well as missing ones: 2 outcomes, 1 unread game and 3 entries
    // need 2 + 4 + 60 = 66 bytes. An outcome counts as one byte here. Games are numbered in 32
    // bits, hence the last limit.
    if (header.gameCount > left || header.unreadCount > left / 4 ||
        header.entryCount > left / sizeof(PositionIndex::Entry) ||
        header.gameCount + header.unreadCount * 4 +
                header.entryCount * sizeof(PositionIndex::Entry) !=
            left ||
        header.gameCount > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // Checked before any part is copied out; damage that left the sizes alone shows up here.
    if (contentHash(bytes) != header.partsHash)
        return std::nullopt;
    auto outcomes = takeItems<PdnOutcome>(bytes, header.gameCount);
    auto unread = takeItems<std::uint32_t>(bytes, header.unreadCount);
    auto entries = takeItems<PositionIndex::Entry>(bytes, header.entryCount);
    return PositionIndex::fromParts(std::move(outcomes), std::move(unread), std::move(entries));
}

CachedIndex cachedIndex(const std::string& cacheFile, const CollectionKey& key,
                        const std::function<PositionIndex()>& build) {
    CachedIndex out;
    if (!cacheFile.empty()) {
        // Read to the size it has now: a cache that grows meanwhile fails its checks.
        const std::optional<CollectionKey> stamp = collectionStamp(cacheFile);
        const FileRead cache = stamp ? readRegularFile(cacheFile, stamp->size, true) : FileRead{};
        if (stamp && cache.outcome == FileRead::Outcome::Read) {
            if (auto index = indexFromCache(cache.bytes, key)) {
                out.index = std::move(*index);
                out.fromCache = true;
                return out;
            }
        }
    }
    out.index = build();
    // Without a cache file there is nothing to write, and writeError keeps its 0.
    if (cacheFile.empty())
        return out;
    std::error_code error;
    // A folder that already exists is not an error. When this or the write below fails, the caller
    // still gets the built index, with the errno beside it.
    std::filesystem::create_directories(std::filesystem::path(cacheFile).parent_path(), error);
    if (error) {
        out.writeError = error.value();
        return out;
    }
    out.writeError = replaceFile(cacheFile, indexCacheBytes(out.index, key));
    return out;
}

} // namespace tolmira
