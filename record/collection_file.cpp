// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/collection_file.h"

#include "record/collection_file_texts.h"
#include "record/pdn_texts.h"
#include "rules/file_access.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace tolmira {

namespace {

std::string shownFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileError collectionRefusal(const char* templ, const std::string& fileName, const std::string& en) {
    return {texts::fill(templ, {shownFileName(fileName)}), fileName + ": " + en};
}

// Bytes that no text holds; the line and page breaks a text may have are let through.
bool isBinaryByte(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F;
}

// The games' starts of a PDN text as a reader sees them, and whether it ends with
// something left open. A game starts at its first tag, or at its first move where it has
// no tags; the tags after a game's moves start the next one.
struct Layout {
    bool text = true;       // no binary bytes, and it begins as a PDN game does
    bool openAtEnd = false; // a comment, a variation or a tag runs to the end
    std::size_t lastStart = 0;
};

Layout layoutOf(std::string_view text) {
    Layout out;
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    bool lineStart = true;
    bool inMoves = false;
    bool anything = false;
    int depth = 0;
    const auto skipTo = [&](char end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + 1;
        return found != std::string_view::npos;
    };
    for (const char c : text)
        if (isBinaryByte(static_cast<unsigned char>(c))) {
            out.text = false;
            return out;
        }
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            lineStart = true;
            ++at;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
            continue;
        }
        const bool atLineStart = lineStart;
        lineStart = false;
        if (c == '%' && atLineStart) {
            skipTo('\n');
            lineStart = true;
            continue;
        }
        if (!anything && c != '[' && c != '{' && c != ';' &&
            !std::isdigit(static_cast<unsigned char>(c))) {
            out.text = false;
            return out;
        }
        const std::size_t start = at;
        if (!anything || (c == '[' && inMoves && depth == 0))
            out.lastStart = start;
        anything = true;
        if (c == '{') {
            ++at;
            if (!skipTo('}'))
                out.openAtEnd = true;
            inMoves = true;
            continue;
        }
        if (c == ';') {
            skipTo('\n');
            lineStart = true;
            continue;
        }
        if (c == '[' && depth == 0) {
            inMoves = false;
            // A tag ends at its closing bracket, not at one inside its quoted value.
            ++at;
            bool quoted = false, closed = false;
            for (; at < text.size() && text[at] != '\n'; ++at) {
                if (quoted && text[at] == '\\') {
                    ++at;
                    continue;
                }
                if (text[at] == '"')
                    quoted = !quoted;
                else if (text[at] == ']' && !quoted) {
                    closed = true;
                    ++at;
                    break;
                }
            }
            if (!closed && at >= text.size())
                out.openAtEnd = true;
            continue;
        }
        inMoves = true;
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        ++at;
    }
    if (depth > 0)
        out.openAtEnd = true;
    return out;
}

bool usesCrLf(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r';
}

// The code point of the UTF-8 sequence at `at`, which moves past it; nothing for bytes no
// sequence has.
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    const int extra = lead < 0x80                   ? 0
                      : lead >= 0xC2 && lead < 0xE0 ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : -1;
    if (extra < 0 || at + extra >= s.size())
        return std::nullopt;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return std::nullopt;
    at += std::size_t(extra) + 1;
    return c;
}

bool isUtf8(std::string_view s) {
    for (std::size_t at = 0; at < s.size();)
        if (!nextCodePoint(s, at))
            return false;
    return true;
}

// A letter or sign in the Windows Cyrillic code page; '?' for one it has not.
char windowsCyrillic(char32_t c) {
    if (c < 0x80)
        return char(c);
    if (c >= 0x410 && c <= 0x44F)
        return char(0xC0 + (c - 0x410));
    static constexpr std::pair<char32_t, unsigned char> others[] = {
        {0x401, 0xA8},  {0x451, 0xB8},  {0xAB, 0xAB},   {0xBB, 0xBB},   {0xA0, 0xA0},
        {0x2014, 0x97}, {0x2013, 0x96}, {0x2116, 0xB9}, {0x2026, 0x85}, {0x201E, 0x84},
        {0x201C, 0x93}, {0x201D, 0x94}, {0xB0, 0xB0},   {0xB1, 0xB1}};
    for (const auto& [code, byte] : others)
        if (code == c)
            return char(byte);
    return '?';
}

// `game` (UTF-8, "\n" line ends) as `text` writes: in the Windows Cyrillic code page where
// `text` is not UTF-8, so that its reader reads both alike, and with its "\r\n" line ends.
std::string inFormOf(std::string_view text, std::string_view game) {
    std::string recoded;
    if (!isUtf8(text)) {
        for (std::size_t at = 0; at < game.size();) {
            const std::optional<char32_t> c = nextCodePoint(game, at);
            recoded += c ? windowsCyrillic(*c) : (++at, '?');
        }
        game = recoded;
    }
    if (!usesCrLf(text))
        return std::string(game);
    std::string out;
    out.reserve(game.size() + game.size() / 32);
    for (const char c : game) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string_view withoutLastLineEnd(std::string_view s) {
    if (!s.empty() && s.back() == '\n')
        s.remove_suffix(1);
    if (!s.empty() && s.back() == '\r')
        s.remove_suffix(1);
    return s;
}

// Reads the collection and checks it against the stamp it was read with.
std::optional<FileError> readChecked(const std::string& fileName,
                                     const std::optional<FileState>& readAs, CollectionRead& read) {
    read = readCollection(fileName);
    switch (read.outcome) {
    case CollectionRead::Outcome::Read:
        break;
    case CollectionRead::Outcome::TooLarge:
    case CollectionRead::Outcome::NotPdn:
    case CollectionRead::Outcome::CannotRead:
        return read.error;
    }
    if (readAs && *readAs != read.stamp)
        return collectionRefusal(texts::collectionChanged, fileName,
                                 "changed since it was read; the game is not written");
    return std::nullopt;
}

std::optional<FileError> writeCollection(const std::string& fileName, const std::string& bytes) {
    if (const int error = replaceFile(fileName, bytes))
        return FileError{
            texts::fill(texts::pdnSaveFailed, {shownFileName(fileName), systemReason(error)}),
            fileName + ": cannot be written: " + std::strerror(error)};
    return std::nullopt;
}

} // namespace

CollectionRead readCollection(const std::string& fileName) {
    CollectionRead out;
    const std::optional<FileState> before = fileState(fileName);
    // A byte past the size looked at tells a file that grew; the limit is not allocated
    // for a small file.
    const std::size_t limit =
        before ? std::min<std::uint64_t>(before->size, collectionMaxSize) + 1 : 1;
    FileRead read;
    if (before && before->size > collectionMaxSize)
        read.outcome = FileRead::Outcome::TooLarge;
    else
        read = readRegularFile(fileName, limit, false);
    // A file written meanwhile may be read half old, half new.
    const std::optional<FileState> after = fileState(fileName);
    const std::string shown = shownFileName(fileName);
    switch (read.outcome) {
    case FileRead::Outcome::Read:
        break;
    case FileRead::Outcome::TooLarge:
        out.outcome = CollectionRead::Outcome::TooLarge;
        out.error = collectionRefusal(texts::collectionTooLarge, fileName,
                                      "larger than 512 MB; no game is written into it");
        return out;
    case FileRead::Outcome::NotRegular:
        out.outcome = CollectionRead::Outcome::CannotRead;
        out.error = {texts::fill(texts::pdnNotRegular, {shown}), fileName + ": not a regular file"};
        return out;
    case FileRead::Outcome::CannotOpen:
    case FileRead::Outcome::CannotRead:
        out.outcome = CollectionRead::Outcome::CannotRead;
        out.error = {texts::fill(texts::pdnNotOpened, {shown, systemReason(read.error)}),
                     fileName + ": cannot be read: " + std::strerror(read.error)};
        return out;
    }
    if (!before || !after || *before != *after || after->size != read.bytes.size()) {
        out.outcome = CollectionRead::Outcome::CannotRead;
        out.error = collectionRefusal(texts::collectionChanged, fileName,
                                      "changed while it was read; the game is not written");
        return out;
    }
    out.stamp = *after;
    if (!acceptsGames(read.bytes)) {
        out.outcome = CollectionRead::Outcome::NotPdn;
        out.error = collectionRefusal(texts::collectionNotPdn, fileName,
                                      "not a PDN collection; the game is not written");
        return out;
    }
    out.bytes = std::move(read.bytes);
    return out;
}

bool acceptsGames(std::string_view text) {
    const Layout layout = layoutOf(text);
    return layout.text && !layout.openAtEnd;
}

std::size_t lastGameOffset(std::string_view text) {
    return layoutOf(text).lastStart;
}

std::string withGameAdded(std::string_view text, std::string_view game) {
    const std::string lineEnd = usesCrLf(text) ? "\r\n" : "\n";
    std::string out(text);
    out.reserve(text.size() + 2 * lineEnd.size() + game.size() + game.size() / 32);
    // One blank line before the game, counting the line ends the text already ends with.
    if (!text.empty()) {
        std::string_view rest = text;
        int lineEnds = 0;
        for (; lineEnds < 2 && !rest.empty() && rest.back() == '\n'; ++lineEnds)
            rest = withoutLastLineEnd(rest);
        for (int i = lineEnds; i < 2; ++i)
            out += lineEnd;
    }
    out += inFormOf(text, game);
    return out;
}

std::string withGameReplaced(std::string_view text, std::size_t offset, std::size_t length,
                             std::string_view game, GamePlace* written) {
    const std::string_view before = text.substr(0, offset);
    const std::string_view range = text.substr(offset, length);
    const std::string_view after = text.substr(offset + range.size());
    const std::string lineEnd = usesCrLf(text) ? "\r\n" : "\n";
    std::string out(before);
    if (!before.empty() && before.back() != '\n')
        out += lineEnd;
    const std::string formed = inFormOf(text, withoutLastLineEnd(game));
    if (written) {
        written->offset = out.size();
        written->length = formed.size();
    }
    out += formed;
    const bool rangeEndedLine = !range.empty() && range.back() == '\n';
    const bool restOnLastLine = !after.empty() && after.front() != '\n' && after.front() != '\r';
    if (rangeEndedLine || restOnLastLine)
        out += lineEnd;
    out += after;
    return out;
}

std::optional<FileError> appendGame(const std::string& fileName, std::string_view game,
                                    std::optional<FileState> readAs) {
    CollectionRead read;
    if (auto error = readChecked(fileName, readAs, read))
        return error;
    return writeCollection(fileName, withGameAdded(read.bytes, game));
}

std::optional<FileError> replaceGame(const std::string& fileName, const FileState& readAs,
                                     std::size_t offset, std::size_t length,
                                     std::string_view game) {
    GamePlace place{readAs, offset, length};
    return replaceGame(fileName, place, game);
}

std::optional<FileError> replaceGame(const std::string& fileName, GamePlace& place,
                                     std::string_view game) {
    CollectionRead read;
    if (auto error = readChecked(fileName, place.readAs, read))
        return error;
    const std::string_view text = read.bytes;
    if (place.offset > text.size() || place.length > text.size() - place.offset)
        return collectionRefusal(texts::collectionNoGame, fileName,
                                 "no game where it was; the game is not written");
    // A game's bytes as a list finds them run up to the next game's first tag.
    const std::size_t last = text.substr(std::size_t(place.offset), std::size_t(place.length))
                                 .find_last_not_of(" \t\r\n\f\v");
    if (last == std::string_view::npos)
        return collectionRefusal(texts::collectionNoGame, fileName,
                                 "no game where it was; the game is not written");
    GamePlace written;
    const std::string bytes =
        withGameReplaced(text, std::size_t(place.offset), last + 1, game, &written);
    if (auto error = writeCollection(fileName, bytes))
        return error;
    // Where the next replace of the same game finds it; a file that cannot be looked at
    // now refuses that replace as changed.
    written.readAs = fileState(fileName).value_or(FileState{});
    place = written;
    return std::nullopt;
}

} // namespace tolmira
