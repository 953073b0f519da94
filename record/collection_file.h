// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// The largest PDN collection a game is written into: the whole file is read and written
// again, and the two copies must fit in memory.
constexpr std::size_t collectionMaxSize = std::size_t(512) * 1024 * 1024;

// A file as it stood when it was read, so that a write can tell whether it changed since.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file now; nothing when it cannot be looked at.
std::optional<FileStamp> fileStamp(const std::string& fileName);

struct CollectionRead {
    enum class Outcome {
        Read,
        CannotRead, // not there, no access, not a regular file, or changed while read
        TooLarge,   // more than collectionMaxSize
        NotPdn,     // binary bytes, text that no PDN game starts, or an end left open
    };
    Outcome outcome = Outcome::Read;
    std::string bytes; // the whole file when read
    FileStamp stamp;   // of the file read
    FileError error;   // meaningful unless read
};

// Reads a PDN collection for a game to be written into it. Tells a file that is not one
// from a damaged or foreign file: bytes no text has, text before its first tag or move that
// no PDN game starts with, or a comment, variation or tag still open at its end, which would
// swallow a game added after it.
CollectionRead readCollection(const std::string& fileName);

// Whether `text` can take another game at its end, as readCollection judges a file.
bool acceptsGames(std::string_view text);

// Where the last game of a collection starts: the offset of its first tag, or of its first
// move where it has no tags; 0 for an empty text.
std::size_t lastGameOffset(std::string_view text);

// `text` with `game` (a PDN game's text, UTF-8 with "\n" line ends) added at its end: the
// game is parted from what comes before by one blank line, and takes the file's "\r\n"
// line ends where the file has them, and the Windows Cyrillic code page where the file is
// not UTF-8 (a sign that page lacks becomes "?").
std::string withGameAdded(std::string_view text, std::string_view game);
// `text` with its bytes [offset, offset + length) replaced by `game`. Nothing outside the
// range changes; the game keeps a line end after it only where the range had one or the
// rest of the file would otherwise follow on its last line. It takes the file's line ends
// and code page as withGameAdded says.
std::string withGameReplaced(std::string_view text, std::size_t offset, std::size_t length,
                             std::string_view game);

// Adds `game` at the end of the PDN collection `fileName`, replacing the file as a whole
// or not at all. With `readAs`, a file changed since it stood so is refused.
std::optional<FileError> appendGame(const std::string& fileName, std::string_view game,
                                    std::optional<FileStamp> readAs = std::nullopt);
// Replaces the game at bytes [offset, offset + length) of the file as it stood at `readAs`
// with `game`, the file as a whole or not at all; a file changed since is refused.
std::optional<FileError> replaceGame(const std::string& fileName, const FileStamp& readAs,
                                     std::size_t offset, std::size_t length, std::string_view game);

} // namespace tolmira
