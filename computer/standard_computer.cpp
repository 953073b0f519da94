// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/standard_computer.h"

#include "computer/computer_player.h"

namespace tolmira {

namespace {

// The candidates are listed when the turn starts, before the computer's pause, and valued
// after it.
class StandardTurn : public ComputerSide::Turn {
public:
    explicit StandardTurn(Game& game) : player_(game) { player_.collectCandidates(); }

    bool hasMove() const override { return player_.turn().candidateCount() > 0; }

    std::vector<PathStep> chooseMove() override {
        player_.chooseBest();
        return player_.turn().chosenPath;
    }

private:
    ComputerPlayer player_;
};

} // namespace

std::unique_ptr<ComputerSide::Turn> StandardComputer::startTurn(Game& game) {
    return std::make_unique<StandardTurn>(game);
}

} // namespace tolmira
