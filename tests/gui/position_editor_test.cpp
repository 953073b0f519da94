// SPDX-License-Identifier: GPL-3.0-or-later
// The position editor: opened with Ctrl+E, set up with the mouse and the keys, pasted
// text, "Играть" with its checks and "Отмена" back to the game untouched.
#include "app/position_editor.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/position_text.h"
#include "rules/texts.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

app::PositionEditor& openEditor(TestWindow& w) {
    QTest::keyClick(w.widgets().boardGrid, Qt::Key_E, Qt::ControlModifier);
    return *w.positionEditor();
}

} // namespace

class PositionEditorTest : public QObject {
    Q_OBJECT

private slots:
    void mouseAndKeysSetUpAndCancelLeavesTheGame() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const SavedGame before = w.game().savedGame();
        app::PositionEditor& editor = openEditor(w);
        QVERIFY(w.editing());
        QVERIFY(!w.widgets().newGameButton->isEnabled());
        view::BoardGrid& grid = *w.widgets().boardGrid;
        QCOMPARE(&grid.shownState(), &editor.position());

        QTest::mouseClick(editor.paletteButtons[3], Qt::LeftButton); // black king
        click(grid, squareCell("e5").x(), squareCell("e5").y());
        QCOMPARE(editor.position().at(5, 4), pcKing2);
        click(grid, squareCell("c3").x(), squareCell("c3").y(), Qt::RightButton);
        QCOMPARE(editor.position().at(3, 2), pcEmpty);
        click(grid, squareCell("d4").x(), squareCell("d4").y(), Qt::RightButton);
        QTest::keyClick(&grid, Qt::Key_2); // white king
        QCOMPARE(editor.chosen(), 1);
        click(grid, squareCell("b4").x(), squareCell("b4").y());
        QCOMPARE(editor.position().at(2, 3), pcKing1);
        // Delete empties the square under the keyboard cursor.
        grid.setCursorCell(1, 0);
        QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(editor.position().at(1, 0), pcEmpty);

        QTest::mouseClick(editor.cancelButton, Qt::LeftButton);
        QVERIFY(!w.editing());
        QVERIFY(w.widgets().newGameButton->isEnabled());
        QCOMPARE(&grid.shownState(), &w.game().state());
        QCOMPARE(w.game().savedGame().board, before.board);
    }

    void playChecksThePositionFirst() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        app::PositionEditor& editor = openEditor(w);
        for (QPushButton* b : editor.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Очистить"))
                QTest::mouseClick(b, Qt::LeftButton);
        view::BoardGrid& grid = *w.widgets().boardGrid;
        editor.choose(0);
        click(grid, squareCell("c3").x(), squareCell("c3").y());
        QVERIFY(!w.playEditedPosition());
        QVERIFY(w.editing());
        QCOMPARE(editor.problem(), QString::fromUtf8(texts::setUpNoBlack));

        editor.choose(2);
        click(grid, squareCell("f6").x(), squareCell("f6").y());
        editor.setPlayer(2);
        QTest::mouseClick(editor.playButton, Qt::LeftButton);
        QVERIFY(!w.editing());
        // Play starts there, with the kinds as they were: the computer answers for Black.
        const SavedGame& start = w.record().record().startPosition();
        QCOMPARE(positionText(start.board, start.currentPlayer), std::string("B:Wc3:Bf6"));
        QCOMPARE(w.game().state().chosenKind[2], pkComputer);
        QCOMPARE(w.record().record().size(), std::size_t(1));
    }

    void pasteTakesBothFormsAndRefusesOthers() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        app::PositionEditor& editor = openEditor(w);
        QVERIFY(editor.pasteText(QStringLiteral("B:W21,K22:B1,2")));
        QCOMPARE(editor.position().currentPlayer, 2);
        QCOMPARE(editor.positionText(), QStringLiteral("B:Wa3,Kc3:Bb8,d8"));
        QVERIFY(!editor.pasteText(QStringLiteral("W:Wz9")));
        QVERIFY(!editor.problem().isEmpty());
        QCOMPARE(editor.positionText(), QStringLiteral("B:Wa3,Kc3:Bb8,d8"));
        for (QToolButton* b : editor.paletteButtons)
            QVERIFY(!b->accessibleName().isEmpty());
    }
};

TOLMIRA_GUI_TEST(PositionEditorTest);
#include "position_editor_test.moc"
