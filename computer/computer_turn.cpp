#include "computer/computer_player.h"
#include "rules/game.h"

namespace tolmira {

bool ComputerPlayer::PlayChosenMove() {
    for (const TPathStep& step : ts_.ChosenPath)
        if (!game_.MakeMove(step.FromCol, step.FromRow, step.ToCol, step.ToRow))
            return false;
    return true;
}

void ComputerPlayer::ShowHint() {
    if (!game_.view().hintBoxTicked())
        return;
    GameState& s = game_.state();
    s.HintShown = true;
    int j = 1;
    while (j < markSlots && s.Marks[j].Used)
        ++j;
    if (ts_.ChosenPath.empty())
        return;
    const TPathStep& first = ts_.ChosenPath.front();
    game_.putMark(j, first.FromCol, first.FromRow, mkHintFrom, 0, true);
    int i = 1;
    for (const TPathStep& step : ts_.ChosenPath) {
        game_.putMark(j + i, step.ToCol, step.ToRow, mkHintPath, i, true);
        ++i;
    }
}

void Game::ComputerTurn(bool hintOnly) {
    ComputerPlayer player(*this);
    player.CollectCandidates();
    const TTurnState& ts = player.turn();
    if (ts.CandidateCount() > 0) {
        if (!hintOnly) {
            const std::uint64_t startEpoch = epoch_;
            ++busy_;
            {
                EventLevel level(*this);
                view_.waitMs(500);
            }
            --busy_;
            // The position was replaced during the pause: these moves belong to a game
            // that is gone.
            if (epoch_ != startEpoch)
                return;
        }
        player.ChooseMove();
        if (!hintOnly && !ts.ChosenPath.empty() && !player.PlayChosenMove())
            return;
    }
    if (hintOnly)
        player.ShowHint();
    else if (ts.CandidateCount() > 0 && !ts.ChosenPath.empty())
        NextTurn();
    else
        AnnounceWinner();
}

} // namespace tolmira
