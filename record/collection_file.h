// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/file_access.h"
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

// Where a game stands in a collection file as it was read, for it to be written over.
struct GamePlace {
    FileState readAs;
    std::uint64_t offset = 0, length = 0;
};

struct CollectionRead {
    enum class Outcome {
        Read,
        CannotRead, // not there, no access, not a regular file, or changed while read
        TooLarge,   // more than collectionMaxSize
        NotPdn,     // binary bytes, text that no PDN game starts, or an end left open
    };
    Outcome outcome = Outcome::Read;
    std::string bytes; // the whole file when read
    FileState stamp;   // of the file read, so that a write can tell whether it changed since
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
// and code page as withGameAdded says. `written`, when given, gets where the game's own
// bytes now stand.
std::string withGameReplaced(std::string_view text, std::size_t offset, std::size_t length,
                             std::string_view game, GamePlace* written = nullptr);

// Adds `game` at the end of the PDN collection `fileName`, replacing the file as a whole
// or not at all. With `readAs`, a file changed since it stood so is refused.
std::optional<FileError> appendGame(const std::string& fileName, std::string_view game,
                                    std::optional<FileState> readAs = std::nullopt);
// Replaces the game at bytes [offset, offset + length) of the file as it stood at `readAs`
// with `game`, the file as a whole or not at all; a file changed since is refused. The
// blank lines that end the range stay, parting the game from the next as before.
std::optional<FileError> replaceGame(const std::string& fileName, const FileState& readAs,
                                     std::size_t offset, std::size_t length, std::string_view game);
// The same for a game's place; once written, `place` is where the new game stands in the
// file as it is now, for it to be replaced again.
std::optional<FileError> replaceGame(const std::string& fileName, GamePlace& place,
                                     std::string_view game);

} // namespace tolmira
