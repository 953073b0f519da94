// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

namespace tolmira {

bool Game::playChosenMove(const std::vector<PathStep>& path) {
    for (const PathStep& step : path)
        if (!makeMove(step.fromCol, step.fromRow, step.toCol, step.toRow))
            return false;
    return true;
}

void Game::showHintMarks(const std::vector<PathStep>& path) {
    if (!view_.hintBoxTicked())
        return;
    s_.hintShown = true;
    int j = 1;
    while (j < markSlots && s_.marks[j].used)
        ++j;
    if (path.empty())
        return;
    const PathStep& first = path.front();
    putMark(s_, view_, j, first.fromCol, first.fromRow, mkHintFrom, 0, true);
    int i = 1;
    for (const PathStep& step : path) {
        putMark(s_, view_, j + i, step.toCol, step.toRow, mkHintPath, i, true);
        ++i;
    }
}

void Game::computerTurn(bool hintOnly) {
    if (closed_)
        return;
    // The turn lives until the nested nextTurn or announceWinner has returned.
    const std::unique_ptr<ComputerSide::Turn> turn = computer_->startTurn(*this);
    const bool hasMove = turn->hasMove();
    std::vector<PathStep> path;
    if (hasMove) {
        const std::uint64_t startEpoch = epoch_;
        const int onCopy = turn->thinksOnCopy() ? 1 : 0;
        ++busy_;
        thinking_ += onCopy;
        {
            EventLevel level(*this);
            if (!hintOnly)
                view_.waitMs(500);
            if (epoch_ == startEpoch && !closed_)
                path = turn->chooseMove();
        }
        thinking_ -= onCopy;
        --busy_;
        // The position was replaced during the pause or the thinking: these moves belong
        // to a game that is gone. Or the window closed meanwhile.
        if (epoch_ != startEpoch || closed_)
            return;
        if (!hintOnly && !path.empty() && !playChosenMove(path))
            return;
    }
    if (hintOnly)
        showHintMarks(path);
    else if (hasMove && !path.empty())
        nextTurn();
    else
        announceWinner();
}

} // namespace tolmira
