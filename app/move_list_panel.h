// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/square.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class QSpacerItem;
class QTableView;

namespace tolmira {
class RecordKeeper;
}

namespace tolmira::app {

// The record's moves as table rows of numbered pairs, read from the record only for the
// rows on screen, so that a very long game costs the list nothing.
class MoveListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MoveListModel(const RecordKeeper& keeper, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Follows the record after a change of it or of the position viewed (-1 for none).
    void refresh(int viewed);
    // The move in a cell, -1 for none; and the cell of a move.
    int moveAt(const QModelIndex& index) const;
    QModelIndex cellOf(int move) const;
    // The move whose position the board shows, -1 before the first.
    int shownMove() const { return (viewed_ >= 0 ? viewed_ : current_) - 1; }
    // The moves in the record, those that can be replayed included.
    int moves() const { return size_; }
    // The squares the moves are written in.
    void setNaming(board::SquareNaming naming);
    // A review's marks ("?", "??") after the moves, by record index; none when empty.
    void setMarks(std::vector<QString> marks);
    // A review's evaluation after each move ("+0.3") and the tooltip of each marked move
    // naming the better one, by record index; none when empty.
    void setReviewTexts(std::vector<QString> evaluations, std::vector<QString> tooltips);
    // Whether each move's evaluation shows when a review gave them: then the list has a move
    // a row, its number, the move and the evaluation, so that the three fit a narrow panel.
    void setShowEvaluations(bool show);
    bool showsEvaluations() const { return showEvaluations_; }
    // The evaluations are shown: asked for and given.
    bool evaluationColumns() const { return showEvaluations_ && !evaluations_.empty(); }
    // The widest evaluation given, for the columns' widths; empty when none.
    const QString& widestEvaluation() const { return widestEvaluation_; }

private:
    bool isEvaluation(int column) const { return evaluationColumns() && column == 2; }
    void allCellsChanged(const QList<int>& roles);

    const RecordKeeper& keeper_;
    std::uint64_t game_ = 0;
    int firstSide_ = 1;
    int size_ = 0;
    int current_ = 0;
    int viewed_ = -1;
    board::SquareNaming naming_ = board::SquareNaming::Labels;
    std::vector<QString> marks_;
    std::vector<QString> evaluations_;
    std::vector<QString> tooltips_;
    QString widestEvaluation_;
    bool showEvaluations_ = false;
};

// The move list beside the board. The move before the position on the board is
// highlighted, moves that can be replayed are grey; a click on a move asks to view the
// position after it, and while one is viewed the panel says "Просмотр" and offers the
// way back. With the keyboard focus, the arrow keys, Home and End step through the moves.
class MoveListPanel : public QWidget {
    Q_OBJECT
public:
    MoveListPanel(const RecordKeeper& keeper, QWidget* parent = nullptr);

    void refresh();
    void setNaming(board::SquareNaming naming);
    void setMarks(std::vector<QString> marks);
    void setReviewTexts(std::vector<QString> evaluations, std::vector<QString> tooltips);
    // The evaluations after the moves, from the list's menu; off unless asked for.
    void setShowEvaluations(bool show);
    // The position after `count` moves (the last of them named `move`) is being viewed;
    // -1 for the game itself.
    void setViewed(int count, const QString& move);
    int viewed() const { return viewed_; }

    // The widest the panel has a use for: its columns show the numbers and two captures
    // of three squares whole.
    int usefulWidth() const;

    QTableView* table() const { return table_; }
    QPushButton* backButton() const { return back_; }
    QLabel* title() const { return title_; }
    MoveListModel* model() const { return model_; }

signals:
    // The position after `count` moves is asked for.
    void viewRequested(int count);
    void backToGameRequested();
    void copyRequested();
    // The evaluations were turned on or off from the list's menu.
    void showEvaluationsToggled(bool show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitColumns();
    void fitTableToRows();
    void showShownMove();
    int textMargin() const;
    int numberWidth(const QFont& font, int rows) const;
    int moveWidth(const QFont& font, int squares) const;

    MoveListModel* model_;
    QLabel* title_;
    QTableView* table_;
    QPushButton* back_;
    QSpacerItem* below_;
    int viewed_ = -1;
    int numberDigits_ = 3;
};

} // namespace tolmira::app
