// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/headless_play.h"

#include "rules/game.h"

#include <cassert>

namespace tolmira {

bool playOneComputerMove(Game& game, std::vector<TPathStep>* path) {
    const std::unique_ptr<ComputerSide::Turn> turn = game.computer().startTurn(game);
    if (!turn->hasMove())
        return false;
    const std::vector<TPathStep> chosen = turn->chooseMove();
    if (chosen.empty())
        return false;
    if (path)
        *path = chosen;
    game.PlayChosenMove(chosen);
    game.NextTurn();
    assert(game.turnPending() || game.state().Paused);
    game.clearTurnPending();
    return true;
}

} // namespace tolmira
