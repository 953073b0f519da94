#include "computer/computer_player.h"
#include "rules/game.h"

#include <cassert>

namespace tolmira {

void ComputerPlayer::CollectCandidates() {
    GameState& s = game_.state();
    ts_.ChosenPath.clear();
    ts_.Candidates.clear();
    game_.ClearMarks(kindsAll, false);
    game_.MarkMovable(false);
    for (int i = 1; i <= markSlots; ++i) {
        const TMark& m = s.Marks[i];
        if (m.Used && (m.Kind == mkCanCapture || m.Kind == mkCanStep)) {
            TCandidate c;
            c.Col = m.Col;
            c.Row = m.Row;
            ts_.Candidates.push_back(std::move(c));
        }
    }
    for (TCandidate& c : ts_.Candidates) {
        game_.ClearMarks(kindsMovable, false);
        game_.MarkTargets(c.Col, c.Row, false);
        for (int i = 1; i <= markSlots; ++i) {
            const TMark& m = s.Marks[i];
            if (m.Used && m.Kind == mkStep)
                c.Steps.push_back({m.Col, m.Row, 0});
        }
        game_.ClearMarks(kindsMovable, false);
        int slot = 1;
        game_.MarkLandings(slot, 1, c.Col, c.Row, false);
        for (int i = 1; i <= markSlots; ++i) {
            const TMark& m = s.Marks[i];
            if (!(m.Used && m.Kind == mkLanding && m.Step == 1))
                continue;
            TCaptureNode& node = c.Captures.emplace_back();
            node.Col = m.Col;
            node.Row = m.Row;
            BuildCaptureTree(c.Col, c.Row, node);
            // The subtree used the table: enumerate this level again to go on.
            game_.ClearMarks(kindsMovable, false);
            slot = 1;
            game_.MarkLandings(slot, 1, c.Col, c.Row, false);
        }
    }
    game_.ClearMarks(kindsMovable, false);
}

void ComputerPlayer::BuildCaptureTree(int parentCol, int parentRow, TCaptureNode& node) {
    GameState& s = game_.state();
    const int dc = node.Col > parentCol ? 1 : -1;
    const int dr = node.Row > parentRow ? 1 : -1;
    const int midCol = node.Col - dc;
    const int midRow = node.Row - dr;

    const std::uint8_t p = s.at(parentCol, parentRow);
    const std::uint8_t taken = s.at(midCol, midRow);
    s.at(parentCol, parentRow) = pcEmpty;
    s.at(midCol, midRow) = pcEmpty;
    std::uint8_t landed = p;
    if (p == pcMan1 && node.Row == 7)
        landed = pcKing1;
    else if (p == pcMan2 && node.Row == 0)
        landed = pcKing2;
    s.at(node.Col, node.Row) = landed;

    game_.ClearMarks(kindsMovable, false);
    int slot = 1;
    game_.MarkLandings(slot, 2, node.Col, node.Row, false);
    int children = 0;
    for (int i = 1; i <= markSlots; ++i) {
        const TMark& m = s.Marks[i];
        if (!(m.Used && m.Kind == mkLanding && m.Step == 2))
            continue;
        assert(children < 3);
        if (children == 3)
            break;
        auto child = std::make_unique<TCaptureNode>();
        child->Col = m.Col;
        child->Row = m.Row;
        TCaptureNode& ref = *child;
        node.Child[children++] = std::move(child);
        BuildCaptureTree(node.Col, node.Row, ref);
        game_.ClearMarks(kindsMovable, false);
        slot = 1;
        game_.MarkLandings(slot, 2, node.Col, node.Row, false);
    }

    s.at(parentCol, parentRow) = p;
    s.at(midCol, midRow) = taken;
    s.at(node.Col, node.Row) = pcEmpty;
}

} // namespace tolmira
