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

// The main window's components, named as the window's layout names them. The window
// creates each as its child, so Qt deletes them with it.
struct MainWindowWidgets {
    view::BoardGrid* DG = nullptr;
    StatusBar* SB = nullptr;
    PictureBox* Image1 = nullptr;
    PictureBox* Image2 = nullptr;
    PictureBox* Image3 = nullptr;
    PictureBox* Image4 = nullptr; // the background picture; null without one
    Panel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    Panel* Panel3 = nullptr;
    Panel* Panel4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QCheckBox* CB = nullptr;
    QLabel* LevelLabel = nullptr; // "Сила:"
    QComboBox* LevelBox = nullptr;
    QPushButton* BackButton = nullptr;    // "Ход назад"
    QPushButton* ForwardButton = nullptr; // "Ход вперёд"
    MoveListPanel* MoveList = nullptr;
};

} // namespace tolmira::app
