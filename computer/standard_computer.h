// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/computer_side.h"

namespace tolmira {

// The computer player of the game as designed: each move valued one move deep by what it
// gains, risks and threatens, the best played with fixed tie-breaks.
class StandardComputer : public ComputerSide {
public:
    std::unique_ptr<Turn> startTurn(Game& game) override;
};

} // namespace tolmira
