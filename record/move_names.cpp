// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/move_names.h"

namespace tolmira {

namespace {

std::string textOf(const RecordedMove& move, std::string (board::Square::*name)() const) {
    std::string out = (move.start.*name)();
    const char joint = move.captures() > 0 ? ':' : '-';
    for (const RecordedMove::Landing& l : move.landings) {
        out += joint;
        out += (l.square.*name)();
    }
    return out;
}

} // namespace

std::string boardMoveText(const RecordedMove& move) {
    return textOf(move, &board::Square::label);
}

std::string algebraicMoveText(const RecordedMove& move) {
    return textOf(move, &board::Square::name);
}

std::string recordedMoveText(const RecordedMove& move, board::RuleSet rules) {
    return rules == board::RuleSet::Russian ? algebraicMoveText(move) : boardMoveText(move);
}

} // namespace tolmira
