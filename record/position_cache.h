// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/position_index.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// A 64-bit hash of every byte of a text, at several bytes a cycle.
std::uint64_t contentHash(std::string_view bytes);

// What an index is kept for: the collection file's size, its time of last change and a
// hash of all its bytes. The hash covers the whole file because the file is read whole to
// be indexed anyway, and hashing it costs a hundredth of indexing it: an edit that keeps
// the size and lands in the same tick of the clock, or a copy that keeps the time, still
// changes the key.
struct CollectionKey {
    std::uint64_t size = 0;
    std::int64_t changedNs = 0; // nanoseconds since 1970
    std::uint64_t hash = 0;
    bool operator==(const CollectionKey&) const = default;
};

// The size and time of change of a file as they are now, with no hash yet; nothing when
// it cannot be seen.
std::optional<CollectionKey> collectionStamp(const std::string& fileName);

// Where indexes are cached: $XDG_CACHE_HOME/tolmira, or ~/.cache/tolmira when that is not
// set to an absolute folder; empty when neither is known.
std::string indexCacheFolder();
// The cache file of a collection in that folder, named by a hash of its absolute path;
// empty when there is no folder.
std::string indexCacheFile(const std::string& collectionFile);

// An index as its cache file holds it: a header (a magic, the format's version, the
// collection's key, the sizes of the parts and a hash of them), then the parts.
std::string indexCacheBytes(const PositionIndex& index, const CollectionKey& key);
// The index a cache file holds, only when it is one, of this version, for `key`, whole
// and consistent; nothing for anything else.
std::optional<PositionIndex> indexFromCache(std::string_view bytes, const CollectionKey& key);

struct CachedIndex {
    PositionIndex index;
    bool fromCache = false;
    // The errno of a cache that could not be written; 0 when it was, or was not needed.
    int writeError = 0;
};

// The index of a collection with `key`: the one `cacheFile` holds when that is good, else
// the one `build` makes, then written to `cacheFile` (its folder made as needed). An empty
// `cacheFile` means no cache.
CachedIndex cachedIndex(const std::string& cacheFile, const CollectionKey& key,
                        const std::function<PositionIndex()>& build);

} // namespace tolmira
