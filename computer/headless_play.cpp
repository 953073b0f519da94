#include "computer/headless_play.h"

#include "computer/computer_player.h"
#include "rules/game.h"

#include <cassert>

namespace tolmira {

bool playOneComputerMove(Game& game, std::vector<TPathStep>* path) {
    ComputerPlayer player(game);
    player.CollectCandidates();
    if (player.turn().CandidateCount() == 0)
        return false;
    player.ChooseMove();
    if (player.turn().ChosenPath.empty())
        return false;
    if (path)
        *path = player.turn().ChosenPath;
    player.PlayChosenMove();
    game.NextTurn();
    assert(game.turnPending() || game.state().Paused);
    game.clearTurnPending();
    return true;
}

} // namespace tolmira
