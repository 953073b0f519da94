// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_window.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tolmira::app {

namespace {

// Puts the help together as one HTML text and shows it in a small dialog of fixed size. The
// constructor fetches the text once through tr(), so the translator has to be installed before the
// window is built; a later change of language does not reach a window that already exists.
QString helpText() {
    // A free function has no tr() of its own; borrowing the class's files these texts under the
    // same translation context as the title and the button. The adjacent literals join into one
    // source string, which is the lookup key: changing a single word here without updating the
    // translation brings the Russian text back.
    const QString rules =
        HelpWindow::tr("<h3>Правила</h3>"
                       "<p><b>Толмира</b> (правила игры): простая ходит на одно поле вперёд "
                       "по диагонали и бьёт вперёд и назад; бить не обязательно. Дамка ходит "
                       "на любое расстояние и после взятия встаёт сразу за побитой шашкой. "
                       "Побитые шашки снимаются сразу. Кому нечем ходить, тот проиграл.</p>"
                       "<p><b>Русские шашки</b> (официальные правила): бить обязательно, "
                       "и взятие доводится до конца. Дамка встаёт на любое свободное поле за "
                       "побитой шашкой. Побитые шашки снимаются после хода. Бывают ничьи: "
                       "троекратное повторение позиции, 15 ходов одними дамками и другие.</p>"
                       "<p>Правила выбираются внизу окна и действуют со следующей новой игры "
                       "или загрузки.</p>");
    const QString keys = HelpWindow::tr(
        "<h3>Клавиши</h3>"
        "<p>Alt+1 или Ctrl+N — новая игра; Alt+2 или Ctrl+O — загрузить; Alt+3 или Ctrl+S "
        "— сохранить; Alt+0 или Ctrl+Q — выход; Alt+9 — продолжить; Esc — прервать игру "
        "компьютера с компьютером.</p>"
        "<p>Ctrl+Z — ход назад; Ctrl+Y или Ctrl+Shift+Z — ход вперёд; стрелки, Home и End "
        "в списке ходов — к ходу.</p>"
        "<p>Стрелки на доске двигают рамку, Enter или пробел берут и ставят шашку.</p>"
        "<p>Ctrl+Shift+N — новая партия чёрными; Ctrl+E — расстановка (1–5 выбирают "
        "фигуру, Delete очищает поле); F2 — анализ; F3 — ходы из этой позиции в сборнике; Ctrl+R — "
        "разбор партии; Ctrl+L — "
        "последняя партия; Ctrl+Shift+S — сохранить в сборник; F — "
        "перевернуть доску; F1 — эта справка.</p>");
    const QString notation = HelpWindow::tr(
        "<h3>Запись ходов</h3>"
        "<p>По правилам игры поля называются по надписям доски: буква ряда и номер "
        "столбца (F3-E4). По официальным правилам — как в PDN: буква a–h и номер "
        "1–8 (c3-d4).</p>"
        "<h3>Инструменты</h3>"
        "<p>Расстановка, анализ, разбор партии и поворот доски — в меню окна (правая "
        "кнопка мыши).</p>");
    // Each part holds whole headings and paragraphs, so the parts can be translated separately and
    // simply joined.
    return rules + keys + notation;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Справка"));
    setFixedSize(460, 440);
    QFont font(QStringLiteral("MS Sans Serif"));
    // Pixels, not points: the letters keep their proportion to the fixed window size whatever the
    // screen's DPI. Text that does not fit scrolls in the browser.
    font.setPixelSize(11);
    setFont(font);

    text = new QTextBrowser(this);
    text->setHtml(helpText());
    closeButton = new QPushButton(tr("Закрыть"), this);
    // Enter presses this button; Esc goes through QDialog's own reject() instead.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // Stretch 0 with an alignment keeps the button at its natural size, and the text takes the
    // remaining height.
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);
}

} // namespace tolmira::app
