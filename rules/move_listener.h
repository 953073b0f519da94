// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/saved_game.h"

#include <cstdint>

namespace tolmira {

// One step of a move as the turn flow carries it out: a plain move or one capture.
struct MoveStep {
    int side = 1;
    int fromCol = 0;
    int fromRow = 0;
    int toCol = 0;
    int toRow = 0;
    std::uint8_t taken = 0; // code of the piece captured on the way, pcEmpty for none
    bool crowned = false;   // the man became a king on landing
    bool byPerson = false;
    bool automatic = false; // the turn flow played the side's only move by itself
    // Where `taken` stood when not right before the landing (a king of the official rules
    // takes from afar); 0, 0 otherwise.
    int takenCol = 0;
    int takenRow = 0;
};

// What the turn flow tells whoever keeps the game's record. The rules know nothing of
// the record; they only report what happened, after it happened.
class MoveListener {
public:
    virtual ~MoveListener() = default;
    // New game or Load: the record starts again from this position.
    virtual void gameStarted(const SavedGame& start, bool loaded) = 0;
    virtual void stepMade(const MoveStep& step) = 0;
    // The side to move handed the turn on.
    virtual void turnEnded() = 0;
    // The game ended (the side to move has no move, or a draw); told before its result
    // window shows and the new game starts.
    virtual void gameEnded() {}
};

} // namespace tolmira
