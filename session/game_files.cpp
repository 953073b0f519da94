// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_files.h"

#include "record/pdn_reader.h"
#include "record/pdn_texts.h"
#include "rules/file_access.h"

#include <cstring>
#include <ctime>
#include <utility>

namespace tolmira {

// Turns files into games and back, with the file name choosing the format. A name ending in "pdn"
// goes through loadPdn and gameFromPdn, another through loadGame, and both end in a GameFileRead
// holding either a game or an error. Nothing is kept between calls.
bool isPdnName(std::string_view fileName) {
    // Without a slash, npos + 1 wraps to 0 and the whole name is taken, so a dot in a folder's
    // name does not count.
    const std::string_view name = fileName.substr(fileName.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    constexpr std::string_view pdn = "pdn";
    if (extension.size() != pdn.size())
        return false;
    for (std::size_t i = 0; i < pdn.size(); ++i)
        if ((extension[i] | 0x20) != pdn[i])
            return false;
    return true;
}

GameFileRead gameFromPdn(PdnReadResult read) {
    if (!read.game)
        return {std::nullopt, std::move(read.error)};
    PdnGame& pdn = *read.game;
    // The strings and the record are moved out of read; the false is playsOnlyMove.
    return {GameFromFile{pdn.final, std::move(pdn.record), pdn.rules, std::move(pdn.white),
                         std::move(pdn.black), false, std::move(pdn.event), std::move(pdn.date),
                         std::move(pdn.result), pdn.timeControl},
            {}};
}

GameFileRead readGameFile(const std::string& fileName, std::optional<board::RuleSet> rules) {
    if (isPdnName(fileName))
        return gameFromPdn(loadPdn(fileName, rules));
    LoadResult read = loadGame(fileName);
    if (!read.game)
        return {std::nullopt, std::move(read.error)};
    return {GameFromFile{*read.game, std::nullopt, std::nullopt}, {}};
}

std::optional<FileError> writePdnFile(const std::string& fileName, const std::string& text) {
    // replaceFile returns 0 on success, else the error number both messages explain.
    if (const int error = replaceFile(fileName, text))
        return FileError{texts::fill(texts::pdnSaveFailed, {fileName, systemReason(error)}),
                         fileName + ": cannot be written: " + std::strerror(error)};
    return std::nullopt;
}

std::string pdnDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "????.??.??";
    // If the local time cannot be had, the question marks stay as the date.
    if (::localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

} // namespace tolmira
