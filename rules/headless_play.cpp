// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/headless_play.h"

#include "rules/game.h"

#include <cassert>

namespace tolmira {

// Plays one computer turn from start to end: the computer side chooses a whole path, the game
// carries it out, then the turn passes on.
bool playOneComputerMove(Game& game, std::vector<PathStep>* path) {
    const std::unique_ptr<ComputerSide::Turn> turn = game.computer().startTurn(game);
    if (!turn->hasMove())
        return false;
    const std::vector<PathStep> chosen = turn->chooseMove();
    if (chosen.empty())
        return false;
    if (path)
        *path = chosen;
    game.playChosenMove(chosen);
    game.nextTurn();
    assert(game.turnPending() || game.state().paused);
    // Cleared so that the next side waits for another call.
    game.clearTurnPending();
    return true;
}

} // namespace tolmira
