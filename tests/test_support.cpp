// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "recording_view.h"

#include <sstream>
#include <stdexcept>

namespace tolmira::test {

std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << "(" << p.col << ", " << p.row << ") code " << int(p.code);
}

void placePieces(GameState& s, const std::vector<Piece>& pieces) {
    s.clearBoard();
    for (const Piece& p : pieces)
        s.at(p.col, p.row) = p.code;
}

TextPosition positionFrom(std::string_view text) {
    std::string error;
    const auto position = parsePositionText(text, error);
    if (!position)
        throw std::invalid_argument("test position \"" + std::string(text) + "\": " + error);
    return *position;
}

void setUpPosition(Game& game, std::string_view text, int kind1, int kind2) {
    const TextPosition position = positionFrom(text);
    GameState& s = stateOf(game);
    s.board = position.board;
    s.currentPlayer = position.currentPlayer;
    s.inCapture = 0;
    s.showSelection = true;
    s.selectionState = s.selectedCol = s.selectedRow = s.destCol = s.destRow = 0;
    s.hoverCol = s.hoverRow = 0;
    s.chosenKind = s.activeKind = {0, kind1, kind2};
    for (Mark& m : s.marks)
        m.used = false;
}

std::string startPosition(int player) {
    GameState s;
    s.setStartPosition();
    return positionText(s.board, player);
}

SavedGame savedPosition(std::string_view text, int kind1, int kind2, int score1, int score2) {
    const TextPosition position = positionFrom(text);
    SavedGame g;
    g.board = position.board;
    g.currentPlayer = position.currentPlayer;
    g.kind1 = kind1;
    g.kind2 = kind2;
    g.score1 = score1;
    g.score2 = score2;
    return g;
}

std::string boardText(const GameState& s) {
    const bool sideKnown = s.currentPlayer == 1 || s.currentPlayer == 2;
    std::string text = positionText(s.board, sideKnown ? s.currentPlayer : 1);
    if (!sideKnown)
        text[0] = '?';
    for (const Piece& p : piecesOn(s)) {
        if (!onBoard(p.col, p.row)) {
            std::ostringstream stray;
            stray << " + " << p;
            text += stray.str();
        }
    }
    return text;
}

std::vector<Piece> piecesOn(const GameState& s) {
    std::vector<Piece> out;
    for (int row = 0; row <= 8; ++row)
        for (int col = 1; col <= 9; ++col)
            if (s.at(col, row) != pcEmpty)
                out.push_back({col, row, s.at(col, row)});
    return out;
}

std::ostream& operator<<(std::ostream& out, const MarkRow& m) {
    return out << "slot " << m.slot << ": (" << m.col << ", " << m.row << ") kind " << m.kind
               << " step " << m.step;
}

std::vector<MarkRow> usedMarks(const GameState& s) {
    std::vector<MarkRow> out;
    for (int i = 1; i <= markSlots; ++i) {
        const Mark& m = s.marks[i];
        if (m.used)
            out.push_back({i, m.col, m.row, m.kind, m.step});
    }
    return out;
}

std::string stateText(const GameState& s) {
    std::ostringstream out;
    for (int row = 0; row <= 8; ++row) {
        for (int col = 1; col <= 9; ++col)
            out << int(s.at(col, row));
        out << "\n";
    }
    out << "hover " << s.hoverCol << "," << s.hoverRow << " player " << s.currentPlayer
        << " inCapture " << s.inCapture << " score " << s.score[1] << ":" << s.score[2]
        << " showSelection " << s.showSelection << " sel " << s.selectionState << " "
        << s.selectedCol << "," << s.selectedRow << " dest " << s.destCol << "," << s.destRow
        << " active " << s.activeKind[1] << s.activeKind[2] << " chosen " << s.chosenKind[1]
        << s.chosenKind[2] << " paused " << s.paused << " hintShown " << s.hintShown << "\n";
    for (const MarkRow& m : usedMarks(s))
        out << m << "\n";
    return out.str();
}

void RecordingView::runOnce(std::function<void()>& callback) {
    if (!callback)
        return;
    // Cleared first: the callback may well lead to another call of the same kind.
    auto run = std::move(callback);
    callback = nullptr;
    run();
}

void RecordingView::repaintCell(int col, int row) {
    calls_.push_back("repaintCell " + std::to_string(col) + "," + std::to_string(row));
    if (onRepaintCell)
        onRepaintCell(col, row);
}

void RecordingView::repaintBoard() {
    calls_.push_back("repaintBoard");
}

void RecordingView::animateMove(int piece, int fromCol, int fromRow, int toCol, int toRow) {
    calls_.push_back("animateMove " + std::to_string(piece) + " " + std::to_string(fromCol) + "," +
                     std::to_string(fromRow) + "->" + std::to_string(toCol) + "," +
                     std::to_string(toRow));
    runOnce(duringNextAnimation);
}

void RecordingView::waitMs(int ms) {
    calls_.push_back("waitMs " + std::to_string(ms));
    runOnce(duringNextWait);
}

void RecordingView::setStatus(int index, const std::string& text) {
    calls_.push_back("setStatus " + std::to_string(index) + " " + text);
}

void RecordingView::setTurnPanelVisible(bool visible) {
    calls_.push_back(std::string("setTurnPanelVisible ") + (visible ? "1" : "0"));
}

void RecordingView::setTurnPicture(int picture) {
    calls_.push_back("setTurnPicture " + std::to_string(picture));
}

void RecordingView::placeTurnPanel(int player) {
    calls_.push_back("placeTurnPanel " + std::to_string(player));
}

void RecordingView::showKindPicture(int player, int kind) {
    calls_.push_back("showKindPicture " + std::to_string(player) + " " + std::to_string(kind));
}

void RecordingView::setContinueVisible(bool visible) {
    calls_.push_back(std::string("setContinueVisible ") + (visible ? "1" : "0"));
}

bool RecordingView::askInterrupt() {
    calls_.push_back("askInterrupt");
    if (interruptAnswers.empty())
        return false;
    const bool yes = interruptAnswers.front();
    interruptAnswers.pop_front();
    return yes;
}

void RecordingView::showDraw(const std::string& reason) {
    calls_.push_back("showDraw " + reason);
}

void RecordingView::showVictory(int winnerPicture) {
    calls_.push_back("showVictory " + std::to_string(winnerPicture));
}

std::vector<std::string> RecordingView::callsWithoutRepaints() const {
    std::vector<std::string> out;
    for (const std::string& c : calls_)
        if (c.rfind("repaintCell", 0) != 0)
            out.push_back(c);
    return out;
}

std::vector<std::string> RecordingView::callsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls_)
        if (std::string_view(c).substr(0, prefix.size()) == prefix)
            out.push_back(c);
    return out;
}

} // namespace tolmira::test
