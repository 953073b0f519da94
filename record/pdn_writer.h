// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"
#include "record/game_record.h"
#include "record/time_control.h"
#include "rules/game_file.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace tolmira {

struct PdnTags {
    std::string event = "Tolmira";
    std::string date; // "YYYY.MM.DD"; "????.??.??" when empty
    // Written only when given.
    std::string site, round;
    // A comment before the first move; none when empty.
    std::string comment;
    int kind1 = 0;    // pkComputer or pkHuman
    int kind2 = 0;
    // The White and Black tags; where empty, playerTag of the side's kind.
    std::string white, black;
    // The result to write where the moves do not end the game by themselves (a resignation,
    // an agreed draw); where empty, or when the side to move has no move, the moves decide.
    std::string result;
    // The official rules need no tag; the game's own rules are named by a Rules tag.
    board::RuleSet rules = board::RuleSet::Tolmira;
    // The TimeControl tag, for a game on the clock; none without one.
    std::optional<TimeControl> timeControl = std::nullopt;
    // A comment before the result saying why the game ended, such as a match's forfeit;
    // none when empty.
    std::string ending;
};

// What a PDN game may say about a move besides the move itself.
struct MoveNote {
    int nag = 0;         // written "$N" after the move; 0 for none
    std::string comment; // written "{...}" after that, its braces dropped; empty for none
    // A comment the game had, written "{...}" between the two; empty for none.
    std::string kept = {};
};
// Notes by the index of their move in the record.
using MoveNotes = std::map<std::size_t, MoveNote>;

// The first `count` moves of the record as a PDN game, UTF-8, one tag a line and the moves
// in algebraic notation. A move still under way is left out; so is a first move that
// began in the middle of a capture, as the position before it cannot be written: the
// game then starts from the position after it. Ends with the result: "2-0" or "0-2" when
// the side to move at the end has no move under the tags' rules, else the tags' result or
// "*", after the tags' ending when they give one. Each move written is followed by its
// clock comment where the record keeps its clocks, and by its note, if `notes` has one.
std::string writePdn(const GameRecord& record, std::size_t count, const PdnTags& tags,
                     const MoveNotes& notes = {});

// Writes a PDN text to a file: a complete new file beside the target, renamed into place,
// so that a failed write leaves any previous file whole. Returns the error, naming the
// file, or nothing on success.
std::optional<FileError> savePdnText(const std::string& fileName, const std::string& text);

} // namespace tolmira
