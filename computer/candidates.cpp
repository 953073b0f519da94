// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/computer_player.h"
#include "rules/game.h"

namespace tolmira {

// The trees are read off a single walk of the capture tree (markLandings with a listing),
// which gives the shape a walk of each level after every child gives: a level sees its
// landings only through the 64 slots of the mark table, and a man promoted on the way
// jumps short like the man it was. Those further walks would only rewrite slots that the
// level's last walk writes anyway; the landings they would count are added to
// landingCount.

namespace {

// One past the last landing below entry i of a pre-order listing.
std::size_t subtreeEnd(const std::vector<Landing>& listing, std::size_t i) {
    std::size_t j = i + 1;
    while (j < listing.size() && listing[j].depth > listing[i].depth)
        ++j;
    return j;
}

} // namespace

ComputerPlayer::ComputerPlayer(Game& game) : rules_(game.scratchRules()) {}

void ComputerPlayer::collectCandidates() {
    GameState& s = rules_.state();
    ts_.chosenPath.clear();
    ts_.candidates.clear();
    rules_.clearMarks(kindsAll, false);
    rules_.markMovable(false);
    for (int i = 1; i <= markSlots; ++i) {
        const Mark& m = s.marks[i];
        if (m.used && (m.kind == mkCanCapture || m.kind == mkCanStep)) {
            Candidate c;
            c.col = m.col;
            c.row = m.row;
            ts_.candidates.push_back(std::move(c));
        }
    }
    for (Candidate& c : ts_.candidates) {
        rules_.clearMarks(kindsMovable, false);
        rules_.markTargets(c.col, c.row, false);
        for (int i = 1; i <= markSlots; ++i) {
            const Mark& m = s.marks[i];
            if (m.used && m.kind == mkStep)
                c.steps.push_back({m.col, m.row, 0});
        }
        rules_.clearMarks(kindsMovable, false);
        int slot = 1;
        listing_.clear();
        rules_.markLandings(slot, 1, c.col, c.row, false, &listing_);
        // First landings among the first 64 slots, each followed by a walk of this level.
        const std::size_t all = listing_.size();
        std::int64_t counted = 0;
        for (std::size_t k = 0; k < all && k < std::size_t(markSlots);) {
            const std::size_t end = subtreeEnd(listing_, k);
            CaptureNode& node = c.captures.emplace_back();
            node.col = listing_[k].col;
            node.row = listing_[k].row;
            counted += attachContinuations(node, k + 1, end) + std::int64_t(all);
            k = end;
        }
        s.landingCount = std::int32_t(s.landingCount + counted);
    }
    rules_.clearMarks(kindsMovable, false);
}

std::int64_t ComputerPlayer::attachContinuations(CaptureNode& node, std::size_t first,
                                                 std::size_t end) {
    const auto below = std::int64_t(end - first);
    std::int64_t counted = below;
    int children = 0;
    for (std::size_t k = first; k < end && k - first < std::size_t(markSlots);) {
        const std::size_t next = subtreeEnd(listing_, k);
        if (children == 3)
            break;
        auto child = std::make_unique<CaptureNode>();
        child->col = listing_[k].col;
        child->row = listing_[k].row;
        counted += attachContinuations(*child, k + 1, next) + below;
        node.child[children++] = std::move(child);
        k = next;
    }
    return counted;
}

void ComputerPlayer::buildCaptureTree(int parentCol, int parentRow, CaptureNode& node) {
    GameState& s = rules_.state();
    const int dc = node.col > parentCol ? 1 : -1;
    const int dr = node.row > parentRow ? 1 : -1;
    const int midCol = node.col - dc;
    const int midRow = node.row - dr;

    const std::uint8_t p = s.at(parentCol, parentRow);
    const std::uint8_t taken = s.at(midCol, midRow);
    s.at(parentCol, parentRow) = pcEmpty;
    s.at(midCol, midRow) = pcEmpty;
    s.at(node.col, node.row) = crownedCode(p, node.row);

    rules_.clearMarks(kindsMovable, false);
    int slot = 1;
    listing_.clear();
    rules_.markLandings(slot, 2, node.col, node.row, false, &listing_);
    const std::int64_t counted = attachContinuations(node, 0, listing_.size());
    // The first walk of this level has counted itself.
    s.landingCount = std::int32_t(s.landingCount + counted - std::int64_t(listing_.size()));

    s.at(parentCol, parentRow) = p;
    s.at(midCol, midRow) = taken;
    s.at(node.col, node.row) = pcEmpty;
}

} // namespace tolmira
