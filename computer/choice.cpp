// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/computer_player.h"
#include "rules/game.h"

namespace tolmira {

void ComputerPlayer::chooseBest() {
    // Every move is valued on this one position, so a move met in several trees measures the
    // same each time.
    tracing_ = true;
    for (Candidate& c : ts_.Candidates)
        valueCandidate(c);
    tracing_ = false;
    traceIndex_.clear();
    traces_.clear();
    traceMarks_.clear();

    bestScore_ = noValue;
    bool choseCapture = false;
    const Candidate* best = nullptr;
    // Only a strictly greater value takes over: ties go to the earlier piece, and within
    // a piece to the capture.
    for (const Candidate& c : ts_.Candidates) {
        if (c.BestCapture > bestScore_) {
            bestScore_ = c.BestCapture;
            choseCapture = true;
            best = &c;
        }
        if (c.BestStep > bestScore_) {
            bestScore_ = c.BestStep;
            choseCapture = false;
            best = &c;
        }
    }
    ts_.ChosenPath.clear();
    if (!best)
        return;
    if (choseCapture) {
        pathFound_ = false;
        for (const TCaptureNode& t : best->Captures) {
            if (pathFound_)
                break;
            extractCapturePath(best->Col, best->Row, t);
        }
        return;
    }
    for (const TStepNode& s : best->Steps) {
        if (s.Value == bestScore_) {
            ts_.ChosenPath.push_back({best->Col, best->Row, s.Col, s.Row});
            return;
        }
    }
}

// Depth first, children before the node itself, so that of a sequence and a longer one
// with the same value the longer is played. The path is built on the way back.
void ComputerPlayer::extractCapturePath(int parentCol, int parentRow, const TCaptureNode& node) {
    for (const auto& child : node.Child) {
        if (pathFound_)
            break;
        if (child)
            extractCapturePath(node.Col, node.Row, *child);
    }
    if (!pathFound_ && node.Value != bestScore_)
        return;
    pathFound_ = true;
    ts_.ChosenPath.insert(ts_.ChosenPath.begin(), {parentCol, parentRow, node.Col, node.Row});
}

} // namespace tolmira
