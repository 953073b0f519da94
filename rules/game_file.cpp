// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game_file.h"

#include "board/square.h"
#include "rules/file_access.h"

#include "rules/pieces.h"
#include "rules/position_check.h"
#include "rules/russian_plural.h"
#include "rules/texts.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tolmira {

namespace {

constexpr std::size_t fieldsOffset = 81;
// What a save's temporary file is named: this and six letters or digits.

void putInt(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t getInt(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

} // namespace

std::string systemReason(int err) {
    switch (err) {
    case ENOENT:
        return texts::notFound;
    case EACCES:
    case EPERM:
        return texts::noAccess;
    case EISDIR:
        return texts::isFolder;
    case ENOSPC:
        return texts::diskFull;
    case EROFS:
        return texts::readOnlyDisk;
    case ENAMETOOLONG:
        return texts::nameTooLong;
    case ENXIO: // a socket, or a device that is not there
        return texts::notAGameFile;
    case EAGAIN:
        return texts::noDataAtOnce;
    default:
        return std::strerror(err);
    }
}

namespace {

// What a name that is not a plain file stands for.
struct SpecialFile {
    std::string ru;
    std::string en;
};

SpecialFile specialFile(mode_t mode) {
    if (S_ISDIR(mode))
        return {systemReason(EISDIR), std::strerror(EISDIR)};
    if (S_ISFIFO(mode))
        return {texts::isPipe, "not a regular file (a FIFO)"};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return {texts::isDevice, "not a regular file (a device)"};
    return {texts::notRegular, "not a regular file"};
}

FileError problem(const std::string& fileName, const std::string& ru, const std::string& en) {
    return {texts::fill(texts::loadRefused, {fileName, ru}), fileName + ": " + en};
}

// A field of the file and the values a game can give it.
struct FieldRule {
    const char* name; // as the English messages name it
    const char* ru;   // what it holds, in a player's words
    std::int32_t SavedGame::*field;
    std::int32_t low, high;
};

// clang-format off
const FieldRule fieldRules[] = {
    {"HoverCol",  texts::hoverCol,  &SavedGame::hoverCol,        -1, 8},
    {"HoverRow",  texts::hoverRow,  &SavedGame::hoverRow,        -1, 8},
    {"CurPlayer", texts::curPlayer, &SavedGame::currentPlayer,    1, 2},
    {"InCapture", texts::inCapture, &SavedGame::inCapture,        0, 1},
    {"Score1",    texts::score1,    &SavedGame::score1,           0, 12},
    {"Score2",    texts::score2,    &SavedGame::score2,           0, 12},
    {"SelState",  texts::selState,  &SavedGame::selectionState,   0, 2},
    {"SelCol",    texts::selCol,    &SavedGame::selectedCol,      0, 8},
    {"SelRow",    texts::selRow,    &SavedGame::selectedRow,      0, 8},
    {"DestCol",   texts::destCol,   &SavedGame::destCol,          0, 8},
    {"DestRow",   texts::destRow,   &SavedGame::destRow,          0, 8},
    {"Kind1",     texts::kind1,     &SavedGame::kind1,            1, 2},
    {"Kind2",     texts::kind2,     &SavedGame::kind2,            1, 2},
};
// clang-format on

// A refusal's reason for a board fault, in Russian.
std::string boardFaultRu(const PositionFault& fault) {
    using Kind = PositionFault::Kind;
    // Squares as the window's labels name them.
    const std::string square = board::cellName(fault.col, fault.row, board::SquareNaming::Labels);
    const std::string byte = std::to_string(boardByte(fault.col, fault.row) + 1);
    const bool pastTheEdge = !onBoard(fault.col, fault.row);
    const std::string value = std::to_string(fault.value);
    switch (fault.kind) {
    case Kind::UnknownCode:
        return pastTheEdge ? texts::fill(texts::unknownCodePastEdge, {byte, value})
                           : texts::fill(texts::unknownCode, {square, value});
    case Kind::OffBoard:
        return texts::fill(texts::pastEdge, {byte});
    case Kind::LightSquare:
        return texts::fill(texts::onLightSquare, {square});
    default: {
        const bool first = fault.player == 1;
        const char* templ =
            pluralRu(fault.value, first ? texts::tooManyPieces1One : texts::tooManyPieces2One,
                     first ? texts::tooManyPieces1Few : texts::tooManyPieces2Few,
                     first ? texts::tooManyPieces1 : texts::tooManyPieces2);
        return texts::fill(templ, {value});
    }
    }
}

} // namespace

std::array<std::uint8_t, gameFileSize> encodeGame(const SavedGame& g) {
    std::array<std::uint8_t, gameFileSize> out{};
    std::memcpy(out.data(), g.board.data(), g.board.size());
    std::uint8_t* p = out.data() + fieldsOffset;
    for (const FieldRule& rule : fieldRules) {
        putInt(p, g.*rule.field);
        p += 4;
    }
    return out;
}

LoadResult decodeGame(const std::uint8_t* data, std::size_t size, const std::string& fileName) {
    LoadResult result;
    if (size < gameFileSize) {
        const char* templ = pluralRu(static_cast<long long>(size), texts::tooShortBytes,
                                     texts::tooShortBytesFew, texts::tooShortBytes);
        result.error =
            problem(fileName, texts::fill(templ, {std::to_string(size)}),
                    "file too short (" + std::to_string(size) + " bytes, a game file has 133)");
        return result;
    }
    SavedGame g;
    std::memcpy(g.board.data(), data, g.board.size());
    if (const PositionFault fault = boardFault(g.board)) {
        result.error = problem(fileName, boardFaultRu(fault), faultText(fault));
        return result;
    }
    const std::uint8_t* p = data + fieldsOffset;
    for (const FieldRule& rule : fieldRules) {
        const std::int32_t v = getInt(p);
        p += 4;
        if (v < rule.low || v > rule.high) {
            const std::string range = std::to_string(rule.low) + ".." + std::to_string(rule.high);
            result.error = problem(fileName,
                                   texts::fill(texts::fieldOutOfRange, {rule.ru, std::to_string(v),
                                                                        std::to_string(rule.low),
                                                                        std::to_string(rule.high)}),
                                   "field " + std::string(rule.name) + " is " + std::to_string(v) +
                                       ", outside " + range);
            return result;
        }
        g.*rule.field = v;
    }
    result.game = g;
    return result;
}

LoadResult loadGame(const std::string& fileName) {
    LoadResult result;
    auto refused = [&](const char* failedRu, const std::string& ru, const std::string& en) {
        result.error = {texts::fill(failedRu, {fileName, ru}), fileName + ": " + en};
        return result;
    };
    const FileRead file = readRegularFile(fileName, gameFileSize, false);
    switch (file.outcome) {
    case FileRead::Outcome::Read:
        break;
    case FileRead::Outcome::CannotOpen:
        return refused(texts::openFailed, systemReason(file.error), std::strerror(file.error));
    case FileRead::Outcome::TooLarge: // not asked for: the first 133 bytes are read
    case FileRead::Outcome::NotRegular: {
        const SpecialFile kind = specialFile(file.fileType);
        return refused(texts::openFailed, kind.ru, kind.en);
    }
    case FileRead::Outcome::CannotRead:
        return refused(texts::readFailed, systemReason(file.error),
                       std::string("read error: ") + std::strerror(file.error));
    }
    return decodeGame(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size(),
                      fileName);
}

std::optional<FileError> saveGame(const std::string& fileName, const SavedGame& game) {
    const auto bytes = encodeGame(game);
    auto failure = [&](int err) {
        return FileError{texts::fill(texts::saveFailed, {fileName, systemReason(err)}),
                         fileName + ": " + std::strerror(err)};
    };
    if (const int err = replaceFile(
            fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return failure(err);
    return std::nullopt;
}

} // namespace tolmira
