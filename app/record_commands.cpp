// SPDX-License-Identifier: GPL-3.0-or-later
// The game's record in the window: the move list, take-back and replay, viewing an
// earlier position, and the game copied as PDN.
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/pictures.h"
#include "app/review_graph.h"
#include "board/notation.h"
#include "session/game_review.h"

#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>

#include <QPushButton>
#include <atomic>
#include <thread>

#include <limits>

namespace tolmira::app {

void MainWindow::createRecordControls() {
    takeBackButton = new QPushButton(glyph("back", QSize(16, 16)), tr("Ход назад"), buttonBar);
    takeBackButton->setToolTip(tr("Ход назад (Ctrl+Z)"));
    replayButton = new QPushButton(glyph("forward", QSize(16, 16)), tr("Ход вперёд"), buttonBar);
    replayButton->setToolTip(tr("Ход вперёд (Ctrl+Y, Ctrl+Shift+Z)"));
    placeRecordButtons(std::numeric_limits<int>::max());
    connect(takeBackButton, &QPushButton::clicked, this, &MainWindow::takeBack);
    connect(replayButton, &QPushButton::clicked, this, &MainWindow::replay);

    moveList = new MoveListPanel(session_.record(), this);
    connect(moveList, &MoveListPanel::viewRequested, this, &MainWindow::viewMove);
    connect(moveList, &MoveListPanel::backToGameRequested, this, &MainWindow::backToGame);
    connect(moveList, &MoveListPanel::copyRequested, this, &MainWindow::copyGameAsPdn);
}

// Past the selectors, whose widths follow the language's texts. A bar too narrow for the
// captions up to `right` keeps the buttons' pictures only; their tooltips still name them.
void MainWindow::placeRecordButtons(int right) {
    constexpr int wide = 111, narrow = 32, gap = 3;
    const int left = rulesBox->geometry().right() + 7;
    const bool captions = left + 2 * wide + gap <= right;
    const int width = captions ? wide : narrow;
    takeBackButton->setText(captions ? tr("Ход назад") : QString());
    replayButton->setText(captions ? tr("Ход вперёд") : QString());
    takeBackButton->setGeometry(left, 4, width, 23);
    replayButton->setGeometry(left + width + gap, 4, width, 23);
}

bool MainWindow::recordKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = held == Qt::ControlModifier;
    const bool ctrlShift = held == (Qt::ControlModifier | Qt::ShiftModifier);
    if (event.key() == Qt::Key_Z && ctrl) {
        takeBack();
        return true;
    }
    if ((event.key() == Qt::Key_Y && ctrl) || (event.key() == Qt::Key_Z && ctrlShift)) {
        replay();
        return true;
    }
    return false;
}

void MainWindow::updateRecordControls() {
    if (!takeBackButton)
        return;
    takeBackButton->setEnabled(!editing() && session_.record().canTakeBack());
    replayButton->setEnabled(!editing() && session_.record().canReplay());
}

void MainWindow::recordChanged() {
    if (!moveList)
        return;
    // Any move, take-back or new game brings the game itself back on the board.
    if (viewing())
        backToGame();
    moveList->refresh();
    updateRecordControls();
    dropStaleReview();
    showReviewedPosition();
}

void MainWindow::dropStaleReview() {
    if (reviewedMoves_ == 0)
        return;
    const RecordKeeper& keeper = session_.record();
    if (keeper.games() == reviewedGame_ && keeper.record().size() == reviewedMoves_)
        return;
    reviewedMoves_ = 0;
    moveList->setMarks({});
    placeMoveList();
}

void MainWindow::showReviewedPosition() {
    if (reviewGraph_)
        reviewGraph_->setShownMoves(viewing() ? viewed_ : int(session_.record().current()));
}

bool MainWindow::reviewCurrentGame(std::uint64_t nodes) {
    const RecordKeeper& keeper = session_.record();
    if (editing() || boxOpen() || !session_.game().betweenMoves() ||
        session_.game().onlyThinking() || keeper.record().empty())
        return false;
    const GameRecord record = keeper.record();
    ReviewSettings settings;
    settings.rules = session_.rules();
    settings.nodes = nodes;

    QProgressDialog progress(tr("Разбор партии…"), tr("Отмена"), 0, int(record.size()) + 1, this);
    progress.setWindowTitle(tr("Разбор партии"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> finished{false};
    GameReview review;
    QEventLoop loop;
    std::thread worker([&] {
        review = reviewGame(record, settings, &cancel,
                            [&](std::size_t positions, std::size_t) { done = positions; });
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress, [&] {
        progress.setValue(int(done.load()));
        if (progress.wasCanceled())
            cancel = true;
    });
    connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancel = true; });
    tick.start(50);
    {
        const OpenBox open(*this);
        if (!finished)
            loop.exec();
    }
    worker.join();
    tick.stop();
    progress.reset();
    if (review.cancelled || cancel)
        return false;

    std::vector<QString> marks(record.size());
    std::vector<ReviewGraph::Point> points;
    for (const ReviewedMove& m : review.moves) {
        marks[m.index] = QString::fromUtf8(markText(m.mark));
        points.push_back({m.before, int(m.index)});
    }
    if (!review.moves.empty())
        points.push_back({review.moves.back().after, int(review.moves.back().index) + 1});
    if (!reviewGraph_) {
        reviewGraph_ = new ReviewGraph(this);
        connect(reviewGraph_, &ReviewGraph::positionRequested, this, &MainWindow::viewMove);
    }
    reviewGraph_->setPoints(std::move(points));
    moveList->setMarks(std::move(marks));
    session_.setMoveNotes(reviewNotes(review));
    reviewedGame_ = keeper.games();
    reviewedMoves_ = record.size();
    placeMoveList();
    showReviewedPosition();
    return true;
}

void MainWindow::takeBack() {
    session_.takeBack();
    updateRecordControls();
}

void MainWindow::replay() {
    session_.replay();
    updateRecordControls();
}

void MainWindow::viewMove(int count) {
    const RecordKeeper& keeper = session_.record();
    if (count < 0 || count > static_cast<int>(keeper.record().size()))
        return;
    if (count == static_cast<int>(keeper.current()) && !keeper.record().lastOpen()) {
        backToGame();
        return;
    }
    const SavedGame position = keeper.positionAfter(static_cast<std::size_t>(count));
    viewedState_ = GameState{};
    viewedState_.board = position.board;
    viewedState_.currentPlayer = position.currentPlayer;
    viewed_ = count;
    boardGrid->setShownState(&viewedState_);
    showReviewedPosition();
    // The graph of a review may ask for the start, before any move.
    const QString name =
        count == 0 ? tr("начало партии")
                   : QString::fromStdString(board::moveText(
                         keeper.record().move(static_cast<std::size_t>(count - 1)).written(),
                         board::moveNaming(session_.rules())));
    moveList->setViewed(count, name);
}

void MainWindow::backToGame() {
    if (!viewing())
        return;
    viewed_ = -1;
    boardGrid->setShownState(nullptr);
    showReviewedPosition();
    moveList->setViewed(-1, {});
}

std::string MainWindow::gamePdn() const {
    return session_.pdnText();
}

void MainWindow::copyGameAsPdn() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(gamePdn()));
}

} // namespace tolmira::app
