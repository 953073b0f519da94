// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/position_editor.h"

#include "app/core_texts.h"
#include "record/fen_text.h"
#include "rules/position_text.h"
#include "view/piece_pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolmira::app {

namespace {

// `text` with places to break inside long words: a pasted text quoted in a sentence may
// have no space at all, and the message must still wrap to the editor's width.
QString breakable(const QString& text) {
    constexpr int longest = 12;
    QString out;
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longest) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

} // namespace

PositionEditor::PositionEditor(const view::PiecePictures& pictures, QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    auto* title = new QLabel(tr("Расстановка"), this);
    title->setAlignment(Qt::AlignHCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);

    const std::array<QString, 5> names{tr("Белая шашка"), tr("Белая дамка"), tr("Чёрная шашка"),
                                       tr("Чёрная дамка"), tr("Пустое поле")};
    auto* row = new QGridLayout;
    row->setSpacing(2);
    tools_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setIconSize(QSize(24, 24));
        if (palette[std::size_t(i)] != pcEmpty)
            b->setIcon(QIcon(QPixmap::fromImage(
                pictures.sized(palette[std::size_t(i)] - 1, QSize(48, 48), 1.0))));
        else
            b->setText(QStringLiteral("✕"));
        b->setToolTip(names[std::size_t(i)] + QStringLiteral(" (%1)").arg(i + 1));
        b->setAccessibleName(names[std::size_t(i)]);
        tools_->addButton(b, i);
        row->addWidget(b, 0, i);
        paletteButtons[std::size_t(i)] = b;
    }
    paletteButtons[0]->setChecked(true);
    column->addLayout(row);

    playerBox = new QComboBox(this);
    playerBox->addItem(tr("Ходят белые"), 1);
    playerBox->addItem(tr("Ходят чёрные"), 2);
    playerBox->setAccessibleName(tr("Чей ход"));
    connect(playerBox, &QComboBox::activated, this,
            [this](int index) { setPlayer(playerBox->itemData(index).toInt()); });
    column->addWidget(playerBox);

    QBoxLayout* buttons = column;
    const auto button = [&](const QString& text, auto&& action) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    button(tr("Начальная"), [this] {
        GameState start;
        start.setStartPosition();
        begin(start.board, 1);
    });
    button(tr("Очистить"), [this] { begin(BoardBytes{}, position_.currentPlayer); });
    button(tr("Вставить позицию"), [this] { pasteText(QApplication::clipboard()->text()); });
    button(tr("Копировать позицию"),
           [this] { QApplication::clipboard()->setText(positionText()); });

    // Dark red on a light panel reads on any background the window has.
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setAutoFillBackground(true);
    message_->setMargin(4);
    message_->setFrameShape(QFrame::Box);
    QPalette red = message_->palette();
    red.setColor(QPalette::Window, QColor(255, 250, 235));
    red.setColor(QPalette::WindowText, QColor(150, 0, 0));
    message_->setPalette(red);
    message_->hide();
    column->addWidget(message_);
    column->addStretch(1);
    // Side by side, as a dialog's buttons stand: the row they save leaves a refusal room
    // beside a small board.
    buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    column->addLayout(buttons);
    playButton = button(tr("Играть"), [this] { emit playRequested(); });
    cancelButton = button(tr("Отмена"), [this] { emit cancelRequested(); });
}

void PositionEditor::begin(const BoardBytes& board, int player) {
    position_ = GameState{};
    position_.board = board;
    position_.currentPlayer = player == 2 ? 2 : 1;
    playerBox->setCurrentIndex(position_.currentPlayer - 1);
    changedAll();
}

void PositionEditor::press(int col, int row, bool clear) {
    if (col < 1 || col > 8 || row < 0 || row > 7 || (col - row) % 2 == 0)
        return;
    const std::uint8_t piece = clear ? pcEmpty : palette[std::size_t(chosen())];
    if (position_.at(col, row) == piece)
        return;
    position_.at(col, row) = piece;
    setProblem(QString());
    emit squareChanged(col, row);
}

void PositionEditor::choose(int index) {
    if (index >= 0 && index < int(palette.size()))
        paletteButtons[std::size_t(index)]->setChecked(true);
}

int PositionEditor::chosen() const {
    return std::max(tools_->checkedId(), 0);
}

void PositionEditor::setPlayer(int player) {
    position_.currentPlayer = player == 2 ? 2 : 1;
    playerBox->setCurrentIndex(position_.currentPlayer - 1);
    setProblem(QString());
}

bool PositionEditor::pasteText(const QString& text) {
    PositionTextError error;
    const std::optional<TextPosition> read = readFenText(text.trimmed().toStdString(), error);
    if (!read) {
        showProblem(tr("Это не позиция: %1.").arg(coreText(error.ru)));
        return false;
    }
    begin(read->board, read->currentPlayer);
    return true;
}

QString PositionEditor::positionText() const {
    return QString::fromStdString(tolmira::positionText(position_.board, position_.currentPlayer));
}

void PositionEditor::showProblem(const QString& sentence) {
    setProblem(sentence);
}

void PositionEditor::setProblem(const QString& sentence) {
    if (sentence == problem_)
        return;
    problem_ = sentence;
    message_->setText(breakable(sentence));
    message_->setVisible(!sentence.isEmpty());
    emit problemChanged();
}

QString PositionEditor::problem() const {
    return problem_;
}

void PositionEditor::changedAll() {
    setProblem(QString());
    emit boardChanged();
}

} // namespace tolmira::app
