// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "computer/turn_state.h"
#include "rules/game_state.h"
#include "rules/own_rules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolmira {

class Game;

// One computer turn's search: lists the moves of the side to move, values them and
// chooses one. It works on the live board and marks with the game's own rules and leaves
// the board as it found it.
class ComputerPlayer {
public:
    explicit ComputerPlayer(Game& game);

    TurnState& turn() { return ts_; }
    const TurnState& turn() const { return ts_; }

    // Candidates and their trees.
    void collectCandidates();
    void buildCaptureTree(int parentCol, int parentRow, CaptureNode& node);

    // Valuation, always for the side to move.
    bool isAttacked(int col, int row) const;
    std::int32_t attackPenalty(int col, int row) const;
    std::int32_t opponentCaptures();
    std::int32_t moveRisk(int fromCol, int fromRow, int toCol, int toRow);
    std::int32_t moveThreat(int fromCol, int fromRow, int toCol, int toRow);
    std::int32_t stepValue(int fromCol, int fromRow, int toCol, int toRow);
    std::int32_t captureValue(int fromCol, int fromRow, int toCol, int toRow);
    void scoreCaptureTree(std::int32_t sum, int parentCol, int parentRow, CaptureNode& node);
    void valueCandidate(Candidate& candidate);

    // Choice: fills ChosenPath, empty when no move is chosen.
    void chooseBest();

private:
    // Gives `node` its continuations from listing_[first, end), the walk below it; returns
    // the landings that building level by level would have counted, its first walk included.
    std::int64_t attachContinuations(CaptureNode& node, std::size_t first, std::size_t end);

    struct RiskThreat {
        std::int32_t risk, threat;
    };
    // moveRisk then moveThreat; while a choice is being valued, a move measured before is
    // not measured again but its traces in the marks and counts are put back.
    RiskThreat measureMove(int fromCol, int fromRow, int toCol, int toRow);

    void extractCapturePath(int parentCol, int parentRow, const CaptureNode& node);

    OwnRules rules_;
    TurnState ts_;
    std::int32_t bestScore_ = noValue;
    bool pathFound_ = false;
    std::vector<Landing> listing_;
    int scratchTop_ = 0; // highest slot the walks of a measurement have reached

    // The scratch counts of the rules that measuring a move wrote; one it left alone is
    // empty.
    struct WrittenCounts {
        std::optional<std::int32_t> landingCount, captureCount, lastCol, lastRow;
    };
    // What measuring one move left behind: the marks in slots 1..markCount (all freed)
    // and the counts it wrote.
    struct MoveTrace {
        RiskThreat value;
        std::size_t firstMark, markCount; // in traceMarks_
        WrittenCounts counts;
    };
    bool tracing_ = false;
    // By from and to square: the move's place in traces_ once it has been measured.
    std::vector<std::optional<std::uint16_t>> traceIndex_;
    std::vector<MoveTrace> traces_;
    std::vector<Mark> traceMarks_;
};

} // namespace tolmira
