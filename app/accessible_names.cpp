// SPDX-License-Identifier: GPL-3.0-or-later
// Names and descriptions that screen readers give the main window's controls.
#include "app/announce.h"
#include "app/main_window.h"
#include "app/panel.h"
#include "app/picture_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace tolmira::app {

void MainWindow::nameControls() {
    // Captions carry the accelerator digit, which a reader would speak as part of the name.
    exitButton->setAccessibleName(tr("Выход"));
    exitButton->setAccessibleDescription(tr("Закрыть программу"));
    newGameButton->setAccessibleName(tr("Новая игра"));
    newGameButton->setAccessibleDescription(tr("Начать новую партию"));
    loadButton->setAccessibleName(tr("Загрузить"));
    loadButton->setAccessibleDescription(tr("Загрузить партию из файла"));
    saveButton->setAccessibleName(tr("Сохранить"));
    saveButton->setAccessibleDescription(tr("Сохранить партию в файл"));
    continueButton->setAccessibleName(tr("Продолжить"));
    continueButton->setAccessibleDescription(tr("Продолжить прерванную игру"));
    hintBox->setAccessibleName(tr("Подсказка"));
    hintBox->setAccessibleDescription(tr("Показывать на доске ход, который выбрал бы компьютер"));
    levelBox->setAccessibleName(tr("Сила компьютера"));
    levelBox->setAccessibleDescription(tr("Насколько сильно играет компьютер, со следующего хода"));
    rulesBox->setAccessibleName(tr("Правила игры"));
    rulesBox->setAccessibleDescription(rulesBox->toolTip());
    // The record buttons may lose their captions on a narrow bar.
    takeBackButton->setAccessibleName(tr("Ход назад"));
    replayButton->setAccessibleName(tr("Ход вперёд"));
    for (PictureBox* image : {player1Picture, player2Picture})
        image->setAccessibleDescription(tr("Щелчок меняет человека на компьютер и обратно"));
    turnPicture->setAccessibleName(tr("Фигура стороны, которая ходит"));
}

QString MainWindow::kindName(int player, int kind) {
    if (kind == pkHuman)
        return player == 1 ? tr("Игрок 1: человек") : tr("Игрок 2: человек");
    return player == 1 ? tr("Игрок 1: компьютер") : tr("Игрок 2: компьютер");
}

QString MainWindow::winnerText(int winnerPicture) {
    return winnerPicture % 2 == 0 ? tr("Победили белые") : tr("Победили чёрные");
}

// The panel that tells whose move it is speaks for the window.
void MainWindow::announceChange(const QString& text) {
    announce(turnPanel, text);
    emit announced(text);
}

} // namespace tolmira::app
