// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tolmira::view {
class BoardGrid;
}

namespace tolmira::app {

class MoveListPanel;
class Panel;
class PictureBox;
class StatusBar;

// The main window's components. The window creates each as its child, so Qt deletes them
// with it.
struct MainWindowWidgets {
    view::BoardGrid* boardGrid = nullptr;
    StatusBar* statusBar = nullptr;
    PictureBox* player1Picture = nullptr;
    PictureBox* player2Picture = nullptr;
    PictureBox* turnPicture = nullptr;
    PictureBox* backgroundPicture = nullptr; // backgr.bmp behind the board; null without one
    Panel* turnPanel = nullptr;
    QLabel* turnLabel = nullptr;
    Panel* buttonBar = nullptr;
    Panel* exitBar = nullptr;
    QPushButton* exitButton = nullptr;
    QPushButton* newGameButton = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* continueButton = nullptr;
    QCheckBox* hintBox = nullptr;
    QLabel* levelLabel = nullptr; // "Сила:"
    QComboBox* levelBox = nullptr;
    QLabel* rulesLabel = nullptr; // "Правила:"
    QComboBox* rulesBox = nullptr;
    QPushButton* takeBackButton = nullptr; // "Ход назад"
    QPushButton* replayButton = nullptr;   // "Ход вперёд"
    MoveListPanel* moveList = nullptr;
};

} // namespace tolmira::app
