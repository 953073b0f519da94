// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tolmira {

class Game;

// One step of a move as the turn flow plays it: a plain move is one step, a capture
// sequence one step per capture.
struct PathStep {
    std::int32_t fromCol = 0;
    std::int32_t fromRow = 0;
    std::int32_t toCol = 0;
    std::int32_t toRow = 0;
};

// Everything the turn flow asks of whoever plays a computer side; the same player chooses
// the hints a person gets. The turn flow keeps the pause, the playing of the steps and the
// hint marks, so a player only decides which move: any player put in place of another
// changes the moves and hints, nothing else of a turn.
class ComputerSide {
public:
    virtual ~ComputerSide() = default;

    // One turn's thinking about the position it was started on. Turns nest (a window
    // event during the computer's pause can start another), so each keeps its own state.
    class Turn {
    public:
        virtual ~Turn() = default;
        // Whether the side to move has any move at all.
        virtual bool hasMove() const = 0;
        // The chosen move in playing order, empty when none is chosen. Called at most once,
        // on the position the turn was started on.
        virtual std::vector<PathStep> chooseMove() = 0;
        // True for a player that thinks on a copy of the position while window events go
        // on: a take-back may then replace the position under it, which makes the turn
        // give up.
        virtual bool thinksOnCopy() const { return false; }
    };

    // Starts a turn for the side to move of `game`. It runs before the computer's pause,
    // so a player that thinks on a copy of the position may start its work here.
    // chooseMove may then run window events while it waits; the turn flow gives the turn
    // up when the position was replaced meanwhile.
    virtual std::unique_ptr<Turn> startTurn(Game& game) = 0;
};

} // namespace tolmira
