// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_writer.h"

#include "record/pdn_game.h"
#include "record/pdn_texts.h"
#include "rules/file_access.h"
#include "rules/game_file.h"
#include "rules/position_text.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace tolmira {

namespace {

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

// Captures joined by "x", as other programs' PDN writes and reads them; the window and the
// command line keep ":" as Russian players write it.
std::string pdnMoveText(const board::WrittenMove& move) {
    std::string text = board::moveText(move, board::SquareNaming::Algebraic);
    std::replace(text.begin(), text.end(), ':', 'x');
    return text;
}

} // namespace

std::string writePdn(const GameRecord& record, std::size_t count, const PdnTags& tags,
                     const MoveNotes& notes) {
    if (count > record.size())
        count = record.size();
    std::size_t first = count > 0 && record.move(0).fromCapture ? 1 : 0;
    count = std::min(count, record.completeMoves());
    std::vector<std::string> moves;
    if (count < first) {
        // Only a capture under way since loading: the board as it stands, the capture's
        // side still to move.
        count = first = 0;
    }
    for (std::size_t i = first; i < count; ++i)
        moves.push_back(pdnMoveText(record.move(i).written()));
    // Without the positions (a start the generator cannot hold) the side to move has no
    // move the generator knows of.
    const std::optional<board::Position> start =
        record.hasPositions() ? std::optional(record.positionAt(first)) : std::nullopt;
    const std::optional<board::Position> end =
        record.hasPositions() ? std::optional(record.positionAt(count)) : std::nullopt;
    const int lastPlayer =
        count > 0 ? opponentOf(record.move(count - 1).side) : record.startPosition().currentPlayer;
    const bool noMove = !(end && board::hasMove(*end, tags.rules));
    const std::string result = noMove                ? (lastPlayer == 1 ? "0-2" : "2-0")
                               : tags.result.empty() ? "*"
                                                     : tags.result;
    // The game file's board, after the capture it began in when the game starts there.
    SavedGame startBoard = record.startPosition();
    if (first == 1)
        GameRecord::apply(record.move(0), startBoard);

    std::string out;
    out += tagLine("Event", tags.event);
    if (!tags.site.empty())
        out += tagLine("Site", tags.site);
    out += tagLine("Date", tags.date.empty() ? "????.??.??" : tags.date);
    if (!tags.round.empty())
        out += tagLine("Round", tags.round);
    out += tagLine("White", tags.white.empty() ? playerTag(1, tags.kind1) : tags.white);
    out += tagLine("Black", tags.black.empty() ? playerTag(2, tags.kind2) : tags.black);
    out += tagLine("Result", result);
    out += tagLine("GameType", "25");
    if (tags.rules != board::RuleSet::Russian)
        out += tagLine("Rules", std::string(rulesTag(tags.rules)));
    if (tags.timeControl)
        out += tagLine("TimeControl", timeControlTag(*tags.timeControl));
    if (start != board::Position::start()) {
        out += tagLine("SetUp", "1");
        out += tagLine("FEN", positionText(startBoard.board, startBoard.currentPlayer));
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
    if (!tags.comment.empty())
        put("{" + withoutBraces(tags.comment) + "}");
    int number = 1;
    int side = startBoard.currentPlayer;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (side == 1)
            put(std::to_string(number) + ". " + moves[i]);
        else if (i == 0)
            put(std::to_string(number) + "... " + moves[i]);
        else
            put(moves[i]);
        const auto note = notes.find(first + i);
        if (note != notes.end() && note->second.nag > 0)
            put("$" + std::to_string(note->second.nag));
        if (const std::optional<ClockTimes> clocks = record.clocksAfter(first + i))
            put("{" + clockComment(*clocks) + "}");
        if (note != notes.end()) {
            if (!note->second.kept.empty())
                put("{" + withoutBraces(note->second.kept) + "}");
            if (!note->second.comment.empty())
                put("{" + withoutBraces(note->second.comment) + "}");
        }
        if (side == 2)
            ++number;
        side = opponentOf(side);
    }
    // Word by word, so that a long one wraps as the moves do.
    if (!tags.ending.empty()) {
        std::vector<std::string> words;
        std::istringstream split(withoutBraces(tags.ending));
        for (std::string w; split >> w;)
            words.push_back(w);
        for (std::size_t i = 0; i < words.size(); ++i)
            put((i == 0 ? "{" : "") + words[i] + (i + 1 == words.size() ? "}" : ""));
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
