// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_writer.h"

#include "record/pdn_game.h"
#include "record/pdn_texts.h"
#include "rules/board_position.h"
#include "rules/file_access.h"
#include "rules/game_file.h"
#include "rules/position_text.h"

#include <cstring>

namespace tolmira {

namespace {

std::optional<board::Position> positionOf(const SavedGame& game) {
    return boardPosition(game.board, game.currentPlayer);
}

bool sideHasMove(const SavedGame& game, board::RuleSet rules) {
    const std::optional<board::Position> position = positionOf(game);
    return position && board::hasMove(*position, rules);
}

bool isNewGameStart(const SavedGame& game) {
    return positionOf(game) == board::Position::start();
}

std::string tagLine(const std::string& name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\n";
}

// A comment ends at its first closing brace, and readers differ on nested ones.
std::string withoutBraces(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != '{' && c != '}')
            kept += c;
    return kept;
}

} // namespace

std::string writePdn(const GameRecord& record, std::size_t count, const PdnTags& tags,
                     const MoveNotes& notes) {
    if (count > record.size())
        count = record.size();
    SavedGame position = record.startPosition();
    std::size_t first = 0;
    if (count > 0 && record.move(0).fromCapture) {
        GameRecord::apply(record.move(0), position);
        first = 1;
    }
    if (count > 0 && !record.move(count - 1).complete)
        --count;
    if (count < first) {
        // Only a capture under way since loading: the board as it stands, the capture's
        // side still to move.
        position = record.startPosition();
        count = first = 0;
    }
    std::vector<std::string> moves;
    const SavedGame startPosition = position;
    for (std::size_t i = first; i < count; ++i) {
        const RecordedMove m = record.move(i);
        moves.push_back(board::moveText(m.written(), board::SquareNaming::Algebraic));
        GameRecord::apply(m, position);
    }
    const std::string result = sideHasMove(position, tags.rules) ? "*"
                               : position.currentPlayer == 1     ? "0-2"
                                                                 : "2-0";

    std::string out;
    out += tagLine("Event", tags.event);
    out += tagLine("Date", tags.date.empty() ? "????.??.??" : tags.date);
    out += tagLine("White", playerTag(1, tags.kind1));
    out += tagLine("Black", playerTag(2, tags.kind2));
    out += tagLine("Result", result);
    out += tagLine("GameType", "25");
    if (tags.rules != board::RuleSet::Russian)
        out += tagLine("Rules", std::string(rulesTag(tags.rules)));
    if (!isNewGameStart(startPosition)) {
        out += tagLine("SetUp", "1");
        out += tagLine("FEN", positionText(startPosition.board, startPosition.currentPlayer));
    }
    out += "\n";

    std::string line;
    auto put = [&](const std::string& word) {
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            out += line + "\n";
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
    };
    int number = 1;
    int side = startPosition.currentPlayer;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (side == 1)
            put(std::to_string(number) + ". " + moves[i]);
        else if (i == 0)
            put(std::to_string(number) + "... " + moves[i]);
        else
            put(moves[i]);
        if (const auto note = notes.find(first + i); note != notes.end()) {
            if (note->second.nag > 0)
                put("$" + std::to_string(note->second.nag));
            if (!note->second.comment.empty())
                put("{" + withoutBraces(note->second.comment) + "}");
        }
        if (side == 2)
            ++number;
        side = opponentOf(side);
    }
    put(result);
    out += line + "\n";
    return out;
}

std::optional<FileError> savePdnText(const std::string& fileName, const std::string& text) {
    if (const int error = replaceFile(fileName, text)) {
        const std::size_t slash = fileName.find_last_of('/');
        const std::string shown =
            slash == std::string::npos ? fileName : fileName.substr(slash + 1);
        return FileError{texts::fill(texts::pdnSaveFailed, {shown, systemReason(error)}),
                         fileName + ": cannot be written: " + std::strerror(error)};
    }
    return std::nullopt;
}

} // namespace tolmira
