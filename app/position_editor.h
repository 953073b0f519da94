// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_state.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tolmira::view {
class PiecePictures;
}

namespace tolmira::app {

// The panel of the position editor beside the board: a palette of what a click puts on a
// square (a man or a king of either side, or nothing), the side to move, the new-game
// and empty boards, the position text to paste or copy, and the way back to play. It
// holds the position being set up; the window shows it on the board meanwhile.
class PositionEditor : public QWidget {
    Q_OBJECT
public:
    // The palette's entries, in order: keys 1 to 5 choose them.
    static constexpr std::array<std::uint8_t, 5> palette{pcMan1, pcKing1, pcMan2, pcKing2, pcEmpty};

    PositionEditor(const view::PiecePictures& pictures, QWidget* parent = nullptr);

    // Starts on `board` with `player` to move.
    void begin(const BoardBytes& board, int player);
    const GameState& position() const { return position_; }

    // A click on square (col, row): puts the chosen piece there, or with `clear` empties it.
    // Anything but a playing square is left alone.
    void press(int col, int row, bool clear);
    // Chooses palette entry `index` (0..4).
    void choose(int index);
    int chosen() const;
    void setPlayer(int player);
    // Reads a position text, "W:Wa1,…:B…" or the numbered form; false, with the part at
    // fault shown and the position unchanged, when it is no position.
    bool pasteText(const QString& text);
    QString positionText() const;
    // One sentence on why the position cannot be played, shown until the next change.
    void showProblem(const QString& sentence);
    QString problem() const;

    QPushButton* playButton = nullptr;   // "Играть"
    QPushButton* cancelButton = nullptr; // "Отмена"
    QComboBox* playerBox = nullptr;
    std::array<QToolButton*, 5> paletteButtons{};

signals:
    // The square (col, row) or the whole board changed.
    void squareChanged(int col, int row);
    void boardChanged();
    void playRequested();
    void cancelRequested();
    // A sentence appeared or went: the editor may want another height.
    void problemChanged();

private:
    void changedAll();
    void setProblem(const QString& sentence);

    GameState position_;
    QButtonGroup* tools_ = nullptr;
    QLabel* message_ = nullptr;
    QString problem_; // as given, without the label's break points
};

} // namespace tolmira::app
