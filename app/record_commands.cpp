// SPDX-License-Identifier: GPL-3.0-or-later
// The game's record in the window: the move list, take-back and replay, viewing an
// earlier position, and the game copied as PDN.
#include "app/analysis_panel.h"
#include "app/core_texts.h"
#include "app/main_window.h"
#include "app/move_list_panel.h"
#include "app/panel.h"
#include "app/pictures.h"
#include "app/review_graph.h"
#include "app/settings.h"
#include "app/status_bar.h"
#include "board/notation.h"
#include "rules/texts.h"
#include "session/game_review.h"

#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressDialog>

#include <QPushButton>

#include <limits>
#include <vector>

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
    connect(moveList, &MoveListPanel::showEvaluationsToggled, this, [this](bool show) {
        if (settings_)
            settings_->setMoveEvaluations(show);
    });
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
    showRulesOfNewGame();
    // A game that ended, loaded or brought back, names its result while it stands so.
    if (statusBar) {
        const std::string result = session_.resultText();
        statusBar->setResultText(result.empty() ? QString() : coreText(result));
    }
    if (!moveList)
        return;
    // Any move, take-back or new game brings the game itself back on the board.
    if (viewing())
        backToGame();
    frameLastMove();
    moveList->refresh();
    updateRecordControls();
    dropStaleReview();
    showReviewedPosition();
}

void MainWindow::dropStaleReview() {
    if (!study_.dropStaleReview())
        return;
    moveList->setMarks({});
    moveList->setReviewTexts({}, {});
    placeMoveList();
}

void MainWindow::showReviewedPosition() {
    if (reviewGraph_)
        reviewGraph_->setShownMoves(study_.shownMoves());
}

bool MainWindow::reviewCurrentGame(std::uint64_t nodes) {
    if (boxOpen() || !study_.mayStart(StudyTool::review))
        return false;
    const int moves = int(session_.record().record().size());
    QProgressDialog progress(tr("Разбор партии…"), tr("Отмена"), 0, moves + 1, this);
    progress.setWindowTitle(tr("Разбор партии"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    connect(&progress, &QProgressDialog::canceled, &progress, [this] { study_.cancelReview(); });
    QEventLoop loop;
    bool finished = false;
    bool reviewed = false;
    const bool started = study_.startReview(
        nodes, [&](std::size_t done, std::size_t) { progress.setValue(int(done)); },
        [&](bool done) {
            finished = true;
            reviewed = done;
            loop.quit();
        });
    if (!started)
        return false;
    {
        const OpenBox open(*this);
        // A game that ended under the progress box would pull its moves from under the
        // review.
        const ClockHold hold(session_);
        if (!finished)
            loop.exec();
    }
    progress.reset();
    if (!reviewed)
        return false;
    showReview(*study_.review());
    return true;
}

void MainWindow::showReview(const GameReview& review) {
    const std::size_t moves = session_.record().record().size();
    std::vector<QString> marks(moves), evaluations(moves), tooltips(moves);
    std::vector<ReviewGraph::Point> points;
    for (const ReviewedMove& m : review.moves) {
        marks[m.index] = QString::fromUtf8(markText(m.mark));
        evaluations[m.index] = AnalysisPanel::scoreWords(m.after);
        if (m.mark != MoveMark::none && m.better)
            tooltips[m.index] = tr("Лучше: %1 (%2)")
                                    .arg(QString::fromStdString(board::moveText(
                                             *m.better, board::moveNaming(session_.rules()))),
                                         AnalysisPanel::scoreWords(m.betterScore));
        points.push_back({m.before, int(m.index)});
    }
    if (!review.moves.empty())
        points.push_back({review.moves.back().after, int(review.moves.back().index) + 1});
    if (!reviewGraph_) {
        reviewGraph_ = new ReviewGraph(this);
        connect(reviewGraph_, &ReviewGraph::positionRequested, this, &MainWindow::viewMove);
    }
    const GameRecord& record = session_.record().record();
    reviewGraph_->setFirstSide(record.empty() ? record.startPosition().currentPlayer
                                              : record.move(0).side);
    reviewGraph_->setPoints(std::move(points));
    reviewGraphWanted_ = true;
    moveList->setMarks(std::move(marks));
    moveList->setReviewTexts(std::move(evaluations), std::move(tooltips));
    placeMoveList();
    showReviewedPosition();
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
    const bool wasViewing = viewing();
    if (!study_.viewMove(count))
        return;
    if (!viewing()) {
        if (wasViewing)
            showGameOnBoard();
        return;
    }
    boardGrid->setShownState(&study_.viewedState());
    frameLastMove();
    showViewedStatus();
    showReviewedPosition();
    // The graph of a review may ask for the start, before any move.
    const QString name =
        count == 0 ? QString()
                   : QString::fromStdString(board::moveText(
                         session_.record().record().move(std::size_t(count - 1)).written(),
                         board::moveNaming(session_.rules())));
    moveList->setViewed(count, name);
}

void MainWindow::backToGame() {
    if (!viewing())
        return;
    study_.backToGame();
    showGameOnBoard();
}

void MainWindow::showGameOnBoard() {
    boardGrid->setShownState(nullptr);
    frameLastMove();
    showGameStatus();
    showReviewedPosition();
    moveList->setViewed(-1, {});
}

void MainWindow::frameLastMove() {
    if (!boardGrid)
        return;
    std::vector<QPoint> cells;
    if (session_.rules() == board::RuleSet::Russian || showLastMove_)
        if (const auto last = study_.shownLastMove())
            cells = {{last->from.col(), last->from.row()}, {last->to.col(), last->to.row()}};
    boardGrid->setLastMoveCells(std::move(cells));
}

void MainWindow::showViewedStatus() {
    if (!gameStatus_)
        gameStatus_ =
            GameStatus{statusBar->panelText(statusScore), statusBar->panelText(statusMover)};
    const GameState& viewed = study_.viewedState();
    statusBar->setPanelText(statusScore,
                            coreText(texts::scoreText(viewed.score[1], viewed.score[2])));
    statusBar->setPanelText(statusMover, coreText(texts::moverText(viewed.currentPlayer)));
}

void MainWindow::showGameStatus() {
    if (!gameStatus_)
        return;
    statusBar->setPanelText(statusScore, gameStatus_->score);
    statusBar->setPanelText(statusMover, gameStatus_->mover);
    gameStatus_.reset();
}

std::string MainWindow::gamePdn() const {
    return session_.pdnText();
}

void MainWindow::copyGameAsPdn() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(gamePdn()));
}

} // namespace tolmira::app
