// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/computer_side.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tolmira {

constexpr std::int32_t noValue = -1000;

struct TStepNode {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t Value = 0;
};

// One landing of a capture sequence; the node and its ancestors are a sequence that may
// end here. A landing has at most three continuations: the way back over the piece just
// taken is empty.
struct TCaptureNode {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t Value = 0;
    std::array<std::unique_ptr<TCaptureNode>, 3> Child;
};

struct Candidate {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::vector<TStepNode> Steps;
    std::int32_t BestStep = noValue;
    std::int32_t BestCapture = noValue;
    std::vector<TCaptureNode> Captures; // first landings, each the root of a tree
};

// The working state of one computer turn. Everything it holds is owned here and goes
// with it; nothing is carried from one turn to the next.
struct TTurnState {
    std::vector<Candidate> Candidates; // board order
    std::int32_t StepMax = noValue;
    std::int32_t CaptureMax = noValue;
    std::vector<PathStep> ChosenPath; // playing order

    int candidateCount() const { return static_cast<int>(Candidates.size()); }
};

} // namespace tolmira
