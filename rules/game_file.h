// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/saved_game.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolmira {

constexpr std::size_t gameFileSize = 133;

// Why a game file could not be read or written. `ru` is the sentence the window shows,
// `en` the line the command-line tool prints; both name the file.
struct FileError {
    std::string ru;
    std::string en;
};

struct LoadResult {
    std::optional<SavedGame> game;
    FileError error; // meaningful only when `game` is empty
};

std::array<std::uint8_t, gameFileSize> encodeGame(const SavedGame& game);
// Checks every field; refuses anything a game cannot produce. Longer input is read
// up to its first 133 bytes. `fileName` only goes into the messages.
LoadResult decodeGame(const std::uint8_t* data, std::size_t size, const std::string& fileName);

// Reads and checks a game file; changes nothing anywhere.
LoadResult loadGame(const std::string& fileName);
// Writes a complete new file beside the target and renames it into place, so a failed
// save leaves any previous file whole. Returns the error, or nothing on success.
std::optional<FileError> saveGame(const std::string& fileName, const SavedGame& game);

// What a system error means for a person, in Russian where the program has words for it
// (no such file, no access, the disk full ...), else as the system says it.
std::string systemReason(int err);

} // namespace tolmira
