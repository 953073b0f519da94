// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/computer_player.h"
#include "rules/game.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace tolmira {

namespace {

// A move tried on the board for a measurement and taken back when this goes out of
// scope. A short capture lifts the captured piece; a longer move leaves it standing.
class TrialMove {
public:
    TrialMove(GameState& s, int fromCol, int fromRow, int toCol, int toRow)
        : s_(s), fromCol_(fromCol), fromRow_(fromRow), toCol_(toCol), toRow_(toRow) {
        midCol_ = toCol - (toCol > fromCol ? 1 : -1);
        midRow_ = toRow - (toRow > fromRow ? 1 : -1);
        from_ = s.at(fromCol, fromRow);
        to_ = s.at(toCol, toRow);
        mid_ = s.at(midCol_, midRow_);
        s.at(fromCol, fromRow) = pcEmpty;
        if (std::abs(toCol - fromCol) == 2 && std::abs(toRow - fromRow) == 2)
            s.at(midCol_, midRow_) = pcEmpty;
        s.at(toCol, toRow) = crownedCode(from_, toRow);
    }
    ~TrialMove() {
        s_.at(fromCol_, fromRow_) = from_;
        s_.at(midCol_, midRow_) = mid_;
        s_.at(toCol_, toRow_) = to_;
    }
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

private:
    GameState& s_;
    int fromCol_, fromRow_, toCol_, toRow_, midCol_ = 0, midRow_ = 0;
    std::uint8_t from_ = 0, to_ = 0, mid_ = 0;
};

std::int32_t stepBase(const GameState& s, int fromCol, int fromRow, int toRow) {
    std::int32_t base = 1;
    if (!isKing(s.at(fromCol, fromRow))) {
        if (toRow == 0 || toRow == 7)
            base += 5;
        if (toRow == 1 || toRow == 6)
            base += 3;
    }
    return base;
}

// The captured piece stands just before the landing.
std::int32_t captureBase(const GameState& s, int fromCol, int fromRow, int toCol, int toRow) {
    const int qCol = toCol - (toCol > fromCol ? 1 : -1);
    const int qRow = toRow - (toRow > fromRow ? 1 : -1);
    return isKing(s.at(qCol, qRow)) ? 20 : 5;
}

} // namespace

bool ComputerPlayer::isAttacked(int col, int row) const {
    const GameState& s = rules_.state();
    const int opponent = opponentOf(s.currentPlayer);
    const std::uint8_t opponentKing = static_cast<std::uint8_t>(opponent + 2);
    for (const Offset& d : kingDirections) {
        if (!s.isFree(Cell{col - d.col, row - d.row}))
            continue; // nothing can land behind the square this way
        const Cell next = Cell{col, row} + d;
        if (onBoard(next.col, next.row) && ownerOf(s.at(next)) == opponent)
            return true;
        const Cell end = s.rayEnd(col, row, d);
        if (onBoard(end.col, end.row) && s.at(end) == opponentKing)
            return true;
    }
    return false;
}

std::int32_t ComputerPlayer::attackPenalty(int col, int row) const {
    if (!isAttacked(col, row))
        return 0;
    return isKing(rules_.state().at(col, row)) ? 20 : 6;
}

std::int32_t ComputerPlayer::opponentCaptures() {
    GameState& s = rules_.state();
    s.landingCount = 0;
    rules_.clearMarks(kindsMovable, false);
    s.currentPlayer = opponentOf(s.currentPlayer);
    for (int row = 0; row <= 7; ++row) {
        for (int col = 1; col <= 8; ++col) {
            if (ownerOf(s.at(col, row)) != s.currentPlayer)
                continue; // the enumeration does nothing there
            int slot = 1;
            rules_.markLandings(slot, 1, col, row, false);
            scratchTop_ = std::max(scratchTop_, slot - 1);
        }
    }
    s.currentPlayer = opponentOf(s.currentPlayer);
    rules_.clearMarks(kindsMovable, false);
    return s.landingCount;
}

std::int32_t ComputerPlayer::moveRisk(int fromCol, int fromRow, int toCol, int toRow) {
    if (toCol == fromCol || toRow == fromRow)
        return 0;
    const std::int32_t before = opponentCaptures();
    std::int32_t penalty, after;
    {
        TrialMove trial(rules_.state(), fromCol, fromRow, toCol, toRow);
        penalty = attackPenalty(toCol, toRow);
        after = opponentCaptures();
    }
    return penalty + 5 * (after - before);
}

std::int32_t ComputerPlayer::moveThreat(int fromCol, int fromRow, int toCol, int toRow) {
    if (toCol == fromCol || toRow == fromRow || std::abs(toCol - fromCol) >= 3 ||
        std::abs(toRow - fromRow) >= 3)
        return 0;
    GameState& s = rules_.state();
    TrialMove trial(s, fromCol, fromRow, toCol, toRow);
    s.landingCount = 0;
    rules_.clearMarks(kindsMovable, false);
    int slot = 1;
    rules_.markLandings(slot, 1, toCol, toRow, false);
    scratchTop_ = std::max(scratchTop_, slot - 1);
    rules_.clearMarks(kindsMovable, false);
    return isAttacked(toCol, toRow) ? 0 : 4 * s.landingCount;
}

std::int32_t ComputerPlayer::stepValue(int fromCol, int fromRow, int toCol, int toRow) {
    const std::int32_t risk = moveRisk(fromCol, fromRow, toCol, toRow);
    const std::int32_t threat = moveThreat(fromCol, fromRow, toCol, toRow);
    return stepBase(rules_.state(), fromCol, fromRow, toRow) - risk + threat;
}

std::int32_t ComputerPlayer::captureValue(int fromCol, int fromRow, int toCol, int toRow) {
    const std::int32_t risk = moveRisk(fromCol, fromRow, toCol, toRow);
    const std::int32_t threat = moveThreat(fromCol, fromRow, toCol, toRow);
    return captureBase(rules_.state(), fromCol, fromRow, toCol, toRow) - risk + threat;
}

ComputerPlayer::RiskThreat ComputerPlayer::measureMove(int fromCol, int fromRow, int toCol,
                                                       int toRow) {
    if (!tracing_ || toCol == fromCol || toRow == fromRow)
        return {moveRisk(fromCol, fromRow, toCol, toRow),
                moveThreat(fromCol, fromRow, toCol, toRow)};
    GameState& s = rules_.state();
    using Count =
        std::pair<std::int32_t GameState::*, std::optional<std::int32_t> WrittenCounts::*>;
    constexpr Count counts[] = {{&GameState::landingCount, &WrittenCounts::landingCount},
                                {&GameState::captureCount, &WrittenCounts::captureCount},
                                {&GameState::lastCol, &WrittenCounts::lastCol},
                                {&GameState::lastRow, &WrittenCounts::lastRow}};
    if (traceIndex_.empty())
        traceIndex_.resize(64 * 64);
    std::optional<std::uint16_t>& index =
        traceIndex_[((fromRow * 8 + fromCol - 1) * 8 + toRow) * 8 + toCol - 1];
    if (index) {
        // What measuring it again would do: free the scratch marks, write the same marks into
        // the same slots and the same counts.
        const MoveTrace& t = traces_[*index];
        rules_.clearMarks(kindsMovable, false);
        std::copy_n(traceMarks_.begin() + std::ptrdiff_t(t.firstMark), t.markCount,
                    s.marks.begin() + 1);
        for (const auto& [field, traced] : counts)
            if (const auto& value = t.counts.*traced)
                s.*field = *value;
        return t.value;
    }
    // A count that still holds this afterwards was not written.
    constexpr std::int32_t unwritten = INT32_MIN;
    std::int32_t before[std::size(counts)];
    for (std::size_t i = 0; i < std::size(counts); ++i)
        before[i] = std::exchange(s.*counts[i].first, unwritten);
    scratchTop_ = 0;
    MoveTrace t;
    t.value = {moveRisk(fromCol, fromRow, toCol, toRow),
               moveThreat(fromCol, fromRow, toCol, toRow)};
    t.firstMark = traceMarks_.size();
    t.markCount = std::size_t(std::min(scratchTop_, markSlots));
    traceMarks_.insert(traceMarks_.end(), s.marks.begin() + 1,
                       s.marks.begin() + 1 + std::ptrdiff_t(t.markCount));
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        const auto [field, traced] = counts[i];
        if (s.*field == unwritten)
            s.*field = before[i];
        else
            t.counts.*traced = s.*field;
    }
    index = std::uint16_t(traces_.size());
    traces_.push_back(t);
    return t.value;
}

void ComputerPlayer::scoreCaptureTree(std::int32_t sum, int parentCol, int parentRow,
                                      CaptureNode& node) {
    // captureValue and stepValue of a capture measure the same move on the same board, and
    // measuring twice leaves what measuring once does: measure it once.
    const RiskThreat m = measureMove(parentCol, parentRow, node.col, node.row);
    const GameState& s = rules_.state();
    const std::int32_t a =
        captureBase(s, parentCol, parentRow, node.col, node.row) - m.risk + m.threat;
    const std::int32_t b = stepBase(s, parentCol, parentRow, node.row) - m.risk + m.threat;
    node.value = sum + a + b;
    if (node.value > ts_.captureMax)
        ts_.captureMax = node.value;
    for (auto& child : node.child)
        if (child)
            scoreCaptureTree(sum + a, node.col, node.row, *child);
}

void ComputerPlayer::valueCandidate(Candidate& c) {
    ts_.stepMax = noValue;
    ts_.captureMax = noValue;
    for (StepNode& s : c.steps) {
        s.value = stepValue(c.col, c.row, s.col, s.row);
        if (s.value > ts_.stepMax)
            ts_.stepMax = s.value;
    }
    c.bestStep = ts_.stepMax;
    for (CaptureNode& t : c.captures)
        scoreCaptureTree(0, c.col, c.row, t);
    c.bestCapture = ts_.captureMax;
}

} // namespace tolmira
