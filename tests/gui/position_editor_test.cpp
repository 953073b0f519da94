// SPDX-License-Identifier: GPL-3.0-or-later
// The position editor: opened with Ctrl+E, set up with the mouse and the keys, pasted
// text, "Играть" with its checks and "Отмена" back to the game untouched.
#include "app/language.h"
#include "app/position_editor.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/position_text.h"
#include "rules/texts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <cmath>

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

    // Each reason a text is refused, whole, in the window's language: the Russian has no
    // Latin word but squares and the text's own letters W, B and K.
    void pasteRefusalSpeaksTheWindowsLanguage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("parts") << "a1,c3"
                               << "в тексте «a1,c3» не три части через двоеточие (кто ходит, "
                                  "фигуры белых W, фигуры чёрных B)"
                               << "the text “a1,c3” is not three parts between colons (side to "
                                  "move, W pieces, B pieces)";
        QTest::newRow("mover") << "Ч:Wa1:Bh8"
                               << "кто ходит, сказано «Ч», а нужно W (белые) или B (чёрные)"
                               << "the side to move is given as “Ч”, but it must be W (White) or "
                                  "B (Black)";
        QTest::newRow("side") << "W:a1:Bh8"
                              << "часть с фигурами «a1» не начинается с W (белые) или B (чёрные)"
                              << "the pieces part “a1” does not start with W (White) or B (Black)";
        QTest::newRow("twice") << "W:Bh8:Bf8"
                               << "фигуры чёрных указаны дважды"
                               << "the pieces of Black are given twice";
        QTest::newRow("thirteen") << "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3,e5:B"
                                  << "у белых больше 12 фигур (указано 13)"
                                  << "White has more than 12 pieces (13 given)";
        QTest::newRow("no piece") << "W:Wж1:Bh8"
                                  << "«ж1» — не фигура: нужна клетка от a1 до h8, у дамки с K "
                                     "впереди"
                                  << "“ж1” is not a piece: it must be a square a1 to h8, with K "
                                     "before a king's";
        QTest::newRow("light") << "W:Wa2:Bh8"
                               << "«a2» — белая клетка, а фигуры стоят только на чёрных"
                               << "“a2” is a light square; pieces stand on dark squares only";
        QTest::newRow("square twice") << "W:Wa1,a1:Bh8"
                                      << "клетка «a1» указана дважды"
                                      << "square “a1” is given twice";
        QTest::newRow("uncrowned")
            << "W:Wb8:Ba7"
            << "на «b8» белая шашка, а на этом ряду белые шашки становятся дамками; дамка там "
               "пишется «Kb8»"
            << "“b8” holds a White man on the row where White men are crowned; a king there is "
               "written “Kb8”";
        QTest::newRow("number") << "W:W33:B1"
                                << "номер клетки не от 1 до 32"
                                << "a square number is not one of 1 to 32";
    }
    void pasteRefusalSpeaksTheWindowsLanguage() {
        QFETCH(QString, text);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        TestWindow w;
        QVERIFY(w.showAndWait());
        app::PositionEditor& editor = openEditor(w);
        QVERIFY(!editor.pasteText(text));
        const QString shown = editor.problem();
        QCOMPARE(shown, QStringLiteral("Это не позиция: %1.").arg(russian));
        static const QRegularExpression latinWord(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
        static const QRegularExpression allowed(QStringLiteral("^(K?[a-h][1-8]|[WBK])$"));
        for (auto it = latinWord.globalMatch(shown); it.hasNext();) {
            const QString word = it.next().captured();
            QVERIFY2(allowed.match(word).hasMatch(), qPrintable(word));
        }

        QVERIFY(app::installLanguage(*qApp, app::Language::English));
        QVERIFY(!editor.pasteText(text));
        const QString inEnglish = editor.problem();
        app::installLanguage(*qApp, app::Language::Russian);
        QCOMPARE(inEnglish, QStringLiteral("This is not a position: %1.").arg(english));
    }

    // The longest refusal shows whole in a small window, dark on a light panel.
    void longRefusalShowsWholeAndReadable() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        w.setFixedSize(1024, 768);
        QCoreApplication::processEvents();
        app::PositionEditor& editor = openEditor(w);
        QVERIFY(!editor.pasteText(QString(80, QLatin1Char('x'))));
        QCoreApplication::processEvents();
        QLabel* shown = nullptr;
        for (QLabel* l : editor.findChildren<QLabel*>())
            if (l->text().remove(QChar(0x200B)) == editor.problem())
                shown = l;
        QVERIFY(shown && shown->isVisible());
        QVERIFY(shown->height() >= shown->heightForWidth(shown->width()));
        QVERIFY(shown->geometry().bottom() < editor.playButton->geometry().top());
        QVERIFY(editor.geometry().top() >= w.widgets().boardGrid->y());
        // Relative luminance contrast of at least 4.5 to 1.
        const auto luminance = [](QColor c) {
            const auto part = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * part(c.redF()) + 0.7152 * part(c.greenF()) + 0.0722 * part(c.blueF());
        };
        const double light = luminance(shown->palette().color(QPalette::Window));
        const double dark = luminance(shown->palette().color(QPalette::WindowText));
        QVERIFY(shown->autoFillBackground());
        QVERIFY((light + 0.05) / (dark + 0.05) >= 4.5);
        // Any change takes the sentence away; the editor keeps its place beside the board.
        const QRect place = editor.geometry();
        editor.setPlayer(2);
        QVERIFY(shown->isHidden());
        QCOMPARE(editor.geometry(), place);
    }
};

TOLMIRA_GUI_TEST(PositionEditorTest);
#include "position_editor_test.moc"
