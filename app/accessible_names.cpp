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
    BitBtn1->setAccessibleName(tr("Выход"));
    BitBtn1->setAccessibleDescription(tr("Закрыть программу"));
    BitBtn2->setAccessibleName(tr("Новая игра"));
    BitBtn2->setAccessibleDescription(tr("Начать новую партию"));
    BitBtn3->setAccessibleName(tr("Загрузить"));
    BitBtn3->setAccessibleDescription(tr("Загрузить партию из файла"));
    BitBtn4->setAccessibleName(tr("Сохранить"));
    BitBtn4->setAccessibleDescription(tr("Сохранить партию в файл"));
    BitBtn5->setAccessibleName(tr("Продолжить"));
    BitBtn5->setAccessibleDescription(tr("Продолжить прерванную игру"));
    CB->setAccessibleName(tr("Подсказка"));
    CB->setAccessibleDescription(tr("Показывать на доске ход, который выбрал бы компьютер"));
    LevelBox->setAccessibleName(tr("Сила компьютера"));
    LevelBox->setAccessibleDescription(tr("Насколько сильно играет компьютер, со следующего хода"));
    for (PictureBox* image : {Image1, Image2})
        image->setAccessibleDescription(tr("Щелчок меняет человека на компьютер и обратно"));
    Image3->setAccessibleName(tr("Фигура стороны, которая ходит"));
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
    announce(Panel1, text);
    emit announced(text);
}

} // namespace tolmira::app
