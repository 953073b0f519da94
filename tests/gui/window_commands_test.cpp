// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: Esc and Continue between two computer sides, Save and Load
// with injected file names, and how failed files are reported.
#include "app/main_layout.h"
#include "app/message_boxes.h"
#include "app/review_graph.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/game_file.h"
#include "session/game_files.h"
#include "tests/special_files.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

using Bytes = std::array<std::uint8_t, gameFileSize>;

QByteArray asBytes(const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

std::int32_t fieldAt(const QByteArray& file, int offset) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(file[offset + i])) << (8 * i);
    return std::int32_t(v);
}

// Opens the window's menu and runs `use` on the item named `text` while the menu is up.
void useMenuItem(QWidget& window, const QString& text, const std::function<void(QAction*)>& use) {
    bool found = false;
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                found = true;
                use(action);
            }
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &event);
    QVERIFY(found);
}

// Men of `code` on row `row`.
int menOnRow(const GameState& s, std::uint8_t code, int row) {
    int n = 0;
    for (int col = 1; col <= 8; ++col)
        n += s.at(col, row) == code;
    return n;
}

} // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

    TestWindow* w = nullptr;
    QTemporaryDir dir;

    GameState& state() { return test::stateOf(w->game()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    void pressEscapeInNextPause() {
        w->duringComputerPause = [this] {
            QTest::keyClick(w->widgets().boardGrid, Qt::Key_Escape);
        };
    }
    std::array<Mark, markSlots + 1> marks() { return state().marks; }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init() {
        w = new TestWindow;
        QVERIFY(w->showAndWait());
    }
    void cleanup() { delete w; }

    // Esc during play between two computer sides takes effect at the next turn change;
    // Yes stops there with Continue shown, and Continue plays on.
    void escapeStopsComputerPlayAndContinueResumes() {
        pressEscapeInNextPause();
        w->game().loadSavedGame(computerAgainstComputer());

        QCOMPARE(w->interruptQuestions, 1);
        QVERIFY(state().paused);
        QVERIFY(w->widgets().continueButton->isVisible());
        QVERIFY(w->widgets().turnPanel->isVisible());
        QCOMPARE(state().currentPlayer, 2);
        QCOMPARE(menOnRow(state(), pcMan1, 3), 1);
        QCOMPARE(menOnRow(state(), pcMan2, 4), 0);

        // The mouse does nothing while play stands still.
        pointAndClick(*w->widgets().boardGrid, 2, 5);
        QCOMPARE(state().selectedCol, 0);
        QCOMPARE(state().selectionState, 0);

        pressEscapeInNextPause();
        QTest::mouseClick(w->widgets().continueButton, Qt::LeftButton);
        QCOMPARE(w->interruptQuestions, 2);
        QVERIFY(state().paused);
        QVERIFY(w->widgets().continueButton->isVisible());
        QCOMPARE(state().currentPlayer, 1);
        QCOMPARE(menOnRow(state(), pcMan2, 4), 1);
        QCOMPARE(countPieces(state(), pcMan1) + countPieces(state(), pcMan2), 24);
    }

    // Cancel clears the request and play goes on until Esc is pressed again.
    void cancelLetsPlayGoOn() {
        int asked = 0;
        w->interruptAnswer = [&] {
            if (++asked > 1)
                return true;
            pressEscapeInNextPause();
            return false;
        };
        pressEscapeInNextPause();
        w->game().loadSavedGame(computerAgainstComputer());
        QCOMPARE(w->interruptQuestions, 2);
        QVERIFY(state().paused);
        QVERIFY(w->widgets().continueButton->isVisible());
        QCOMPARE(state().currentPlayer, 1);
        QCOMPARE(menOnRow(state(), pcMan1, 3), 1);
        QCOMPARE(menOnRow(state(), pcMan2, 4), 1);
    }

    // New game pressed while two computer sides play: the chain of moves ends and the
    // new game waits for the person.
    void newGameStopsComputerPlay() {
        w->duringComputerPause = [this] {
            w->duringComputerPause = [this] {
                QTest::mouseClick(w->widgets().newGameButton, Qt::LeftButton);
            };
        };
        w->game().loadSavedGame(computerAgainstComputer());
        QCoreApplication::processEvents();
        const GameState& s = state();
        QCOMPARE(countPieces(s, pcMan1), 12);
        QCOMPARE(countPieces(s, pcMan2), 12);
        QCOMPARE(menOnRow(s, pcMan1, 3), 0);
        QCOMPARE(menOnRow(s, pcMan2, 4), 0);
        QCOMPARE(s.currentPlayer, 1);
        QCOMPARE(w->game().kindOf(2), pkComputer);
        QVERIFY(!w->game().moveInProgress());
        QCOMPARE(w->interruptQuestions, 0);

        pointAndClick(*w->widgets().boardGrid, 3, 2);
        pointAndClick(*w->widgets().boardGrid, 4, 3);
        QCOMPARE(s.currentPlayer, 1);
        QCOMPARE(menOnRow(s, pcMan1, 3), 1);
        QCOMPARE(menOnRow(s, pcMan2, 4), 1);
    }

    // Esc does nothing while a person plays one side.
    void escapeIgnoredWithAPersonPlaying() {
        QTest::keyClick(w->widgets().boardGrid, Qt::Key_Escape);
        QVERIFY(!state().paused);
        pointAndClick(*w->widgets().boardGrid, 3, 2);
        QCOMPARE(state().selectionState, 1);
    }

    // A side made human on its picture while the pause was pending: no question, play
    // stops, and Continue hands the turn on with the new kinds in force.
    void sideBecameHumanDuringPause() {
        w->duringComputerPause = [this] {
            QTest::keyClick(w->widgets().boardGrid, Qt::Key_Escape);
            QTest::mouseClick(w->widgets().player1Picture, Qt::LeftButton);
        };
        w->game().loadSavedGame(computerAgainstComputer());
        QCOMPARE(w->interruptQuestions, 0);
        QCOMPARE(state().chosenKind[1], pkHuman);
        QVERIFY(w->widgets().continueButton->isVisible());
        QCOMPARE(state().currentPlayer, 2);

        QTest::mouseClick(w->widgets().continueButton, Qt::LeftButton);
        QVERIFY(!w->widgets().continueButton->isVisible());
        QCOMPARE(state().currentPlayer, 1);
        QCOMPARE(w->game().kindOf(1), pkHuman);
        QCOMPARE(menOnRow(state(), pcMan2, 4), 1);
        QVERIFY(state().markAt(1, 2) > 0 || state().markAt(3, 2) > 0);
    }

    // A click on a side's picture toggles its chosen kind and picture at once; the kind in
    // force changes only when the turn does.
    void kindPicturesToggle() {
        const QImage human = w->widgets().player1Picture->image();
        QVERIFY(!human.isNull());
        QTest::mouseClick(w->widgets().player1Picture, Qt::LeftButton);
        QCOMPARE(state().chosenKind[1], pkComputer);
        QCOMPARE(w->widgets().player1Picture->image(), w->widgets().player2Picture->image());
        QCOMPARE(w->game().kindOf(1), pkHuman);
        QTest::mouseClick(w->widgets().player1Picture, Qt::LeftButton);
        QCOMPARE(state().chosenKind[1], pkHuman);
        QCOMPARE(w->widgets().player1Picture->image(), human);

        // Player 2 made human: after player 1's move nobody answers for it.
        QTest::mouseClick(w->widgets().player2Picture, Qt::LeftButton);
        QCOMPARE(w->game().kindOf(2), pkComputer);
        pointAndClick(*w->widgets().boardGrid, 3, 2);
        pointAndClick(*w->widgets().boardGrid, 4, 3);
        QCOMPARE(state().currentPlayer, 2);
        QCOMPARE(w->game().kindOf(2), pkHuman);
        QCOMPARE(menOnRow(state(), pcMan2, 4), 0);
    }

    // The digit after "&" in a caption presses its button together with Alt; the button
    // shows itself pressed for a moment, then acts.
    void newGameByItsKey() {
        QVERIFY(QTest::qWaitForWindowActive(w));
        pointAndClick(*w->widgets().boardGrid, 3, 2);
        pointAndClick(*w->widgets().boardGrid, 4, 3);
        QCOMPARE(state().at(4, 3), pcMan1);
        QTest::keyClick(w->widgets().boardGrid, Qt::Key_1, Qt::AltModifier);
        QTRY_COMPARE(state().at(4, 3), pcEmpty);
        QCOMPARE(countPieces(state(), pcMan1), 12);
        QCOMPARE(countPieces(state(), pcMan2), 12);
    }

    // Save right after a new game writes the start position, the side to move and the
    // chosen kinds.
    void saveANewGame() {
        const QString name = path("new.gam");
        QVERIFY(w->saveToFile(name));
        QVERIFY(w->errors.isEmpty());
        const QByteArray file = fileBytes(name);
        QCOMPARE(file.size(), 133);
        for (int i : {0, 2, 4, 6, 10, 12, 14, 16, 18, 20, 22, 24})
            QCOMPARE(int(file[i]), int(pcMan1));
        for (int i : {46, 48, 50, 52, 54, 56, 58, 60, 64, 66, 68, 70})
            QCOMPARE(int(file[i]), int(pcMan2));
        QCOMPARE(fieldAt(file, 89), 1);
        for (int offset = 93; offset <= 121; offset += 4)
            QCOMPARE(fieldAt(file, offset), 0);
        QCOMPARE(fieldAt(file, 125), pkHuman);
        QCOMPARE(fieldAt(file, 129), pkComputer);
    }

    // Save, New game, Load: the same game comes back, with the status bar, the turn panel
    // and the movable marks of the side to move.
    void saveThenLoadGivesTheSameGame() {
        w->game().loadSavedGame(
            test::savedPosition("B:Wb2,Kd4:BKa7,e7,g7", pkHuman, pkHuman, 9, 4));
        const Bytes before = encodeGame(w->game().savedGame());
        const QString name = path("middle.gam");
        QVERIFY(w->saveToFile(name));

        QTest::mouseClick(w->widgets().newGameButton, Qt::LeftButton);
        QCOMPARE(state().currentPlayer, 1);
        QCOMPARE(w->widgets().statusBar->panelText(1), QStringLiteral("Счёт 0:0"));

        QVERIFY(w->loadFromFile(name));
        QVERIFY(w->errors.isEmpty());
        QCOMPARE(encodeGame(w->game().savedGame()), before);
        QCOMPARE(w->game().kindOf(1), pkHuman);
        QCOMPARE(w->game().kindOf(2), pkHuman);
        QCOMPARE(w->widgets().statusBar->panelText(3), QStringLiteral("Ходит Игрок 2"));
        QCOMPARE(w->widgets().statusBar->panelText(1), QStringLiteral("Счёт 9:4"));
        QCOMPARE(w->widgets().turnPanel->x(),
                 app::rightStripCentre(w->width(), w->widgets().boardGrid->x(),
                                       w->widgets().boardGrid->width()) -
                     w->widgets().turnPanel->width() / 2);
        QCOMPARE(w->widgets().turnPicture->image(), w->pieces().picture(1));
        QVERIFY(state().markAt(5, 6) > 0);
        QCOMPARE(state().markAt(2, 1), 0);

        // Loading a game with player 1 to move puts the panel back on the left.
        QTest::mouseClick(w->widgets().newGameButton, Qt::LeftButton);
        QVERIFY(w->saveToFile(path("start.gam")));
        QVERIFY(w->loadFromFile(name));
        QVERIFY(w->loadFromFile(path("start.gam")));
        QCOMPARE(w->widgets().turnPanel->x(), app::leftStripCentre(w->widgets().boardGrid->x()) -
                                                  w->widgets().turnPanel->width() / 2);
    }

    // Saving over a file asks first; only Yes replaces it.
    void overwriteAsks() {
        const QString name = path("twice.gam");
        QVERIFY(w->saveToFile(name));
        QVERIFY(w->overwriteQuestions.isEmpty());
        const QByteArray first = fileBytes(name);

        pointAndClick(*w->widgets().boardGrid, 3, 2);
        pointAndClick(*w->widgets().boardGrid, 4, 3);
        w->overwriteAnswer = false;
        QVERIFY(!w->saveToFile(name));
        QCOMPARE(w->overwriteQuestions, QStringList{name});
        QCOMPARE(fileBytes(name), first);

        w->overwriteAnswer = true;
        QVERIFY(w->saveToFile(name));
        QCOMPARE(w->overwriteQuestions.size(), 2);
        QCOMPARE(fileBytes(name), asBytes(encodeGame(w->game().savedGame())));
        QVERIFY(w->errors.isEmpty());
    }

    // Only the letters a to z are shown in capitals.
    void overwriteQuestionText() {
        const QString text = app::overwriteQuestion(QStringLiteral("/home/игры/партия.gam"));
        QVERIFY(text.startsWith(QStringLiteral("Файл \"/HOME/игры/партия.GAM\" уже существует!")));
        QVERIFY(text.endsWith(QStringLiteral("Перезаписать?")));
    }

    void loadFailureChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: the name is not made a file
        QTest::addColumn<QString>("special");    // "fifo", or what the name links to
        Bytes good = encodeGame(test::savedPosition("B:Wb2:Be7", pkHuman, pkHuman));
        Bytes badPlayer = good;
        badPlayer[89] = 7;
        Bytes badPiece = good;
        badPiece[20] = 9;
        QTest::newRow("missing") << "missing.gam" << QByteArray() << QString();
        QTest::newRow("folder") << "." << QByteArray() << QString();
        QTest::newRow("empty") << "empty.gam" << QByteArray("") << QString();
        QTest::newRow("132 bytes") << "short.gam" << asBytes(good).left(132) << QString();
        QTest::newRow("side to move 7") << "player.gam" << asBytes(badPlayer) << QString();
        QTest::newRow("piece code 9") << "piece.gam" << asBytes(badPiece) << QString();
        QTest::newRow("FIFO") << "pipe.gam" << QByteArray() << "fifo";
        QTest::newRow("terminal device") << "terminal.gam" << QByteArray() << "/dev/ptmx";
    }
    // A file that can't be read or holds what no game produces is refused with a box,
    // and the game, its marks and the status bar stay as they were.
    void loadFailureChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, special);
        const QString file = name == "." ? dir.path() : path(name);
        const std::string fileName = QFile::encodeName(file).toStdString();
        if (!content.isNull())
            writeFile(file, content);
        if (special == "fifo")
            QVERIFY(test::makeFifo(fileName));
        else if (!special.isEmpty())
            QVERIFY(test::makeLink(special.toStdString(), fileName));
        pointAndClick(*w->widgets().boardGrid, 3, 2);
        const Bytes game = encodeGame(w->game().savedGame());
        const auto marksBefore = marks();

        test::FifoGuard guard(fileName);
        QVERIFY(!w->loadFromFile(file));
        QVERIFY2(!guard.finish(), "the window waited until the FIFO was written to");
        QCOMPARE(w->errors.size(), 1);
        QVERIFY2(w->errors.front().contains(file), qPrintable(w->errors.front()));
        QCOMPARE(encodeGame(w->game().savedGame()), game);
        for (int i = 1; i <= markSlots; ++i) {
            const Mark &now = state().marks[i], &then = marksBefore[i];
            QCOMPARE(now.used, then.used);
            if (then.used)
                QVERIFY(now.col == then.col && now.row == then.row && now.kind == then.kind &&
                        now.step == then.step);
        }
        QCOMPARE(w->widgets().statusBar->panelText(3), QStringLiteral("Ходит Игрок 1"));
        QCOMPARE(state().selectionState, 1);
    }

    // Bytes after the first 133 are never read.
    void longerFileLoads() {
        const SavedGame saved = test::savedPosition("B:Wb2:Be7", pkHuman, pkHuman);
        const QString name = path("long.gam");
        writeFile(name, asBytes(encodeGame(saved)) + QByteArray(7, '\x55'));
        QVERIFY(w->loadFromFile(name));
        QVERIFY(w->errors.isEmpty());
        QCOMPARE(encodeGame(w->game().savedGame()), encodeGame(saved));
    }

    // A long file name wraps in the error box, which keeps to a readable width and shows
    // the name whole.
    void errorBoxWrapsALongName() {
        const QString text = QStringLiteral("Не удалось сохранить игру в файл \"/home/") +
                             QString(250, QLatin1Char('a')) + QStringLiteral(".GAM\".");
        QMessageBox* box = app::errorBox(w, text);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY2(box->width() <= 600, qPrintable(QString::number(box->width())));
        QCOMPARE(box->text().remove(QChar(0x200B)), text);
        box->close();
    }

    // A save that can't be written is reported and leaves the game as it was.
    void saveFailure() {
        const QString name = path("no such folder/game.gam");
        const Bytes game = encodeGame(w->game().savedGame());
        QVERIFY(!w->saveToFile(name));
        QCOMPARE(w->errors.size(), 1);
        QVERIFY(!QFile::exists(name));
        QCOMPARE(encodeGame(w->game().savedGame()), game);
    }

    // The menu counts as an open box while it is up, and the commands refuse while one is:
    // each command of the menu still acts, once the menu has closed.
    void menuCommandsActOnceTheMenuCloses() {
        w->setFixedSize(1600, 1000);
        // One move played, so that there is a game to review.
        w->game().loadSavedGame(test::savedPosition("W:Wc3,e3:Bd4,h8", pkHuman, pkHuman));
        for (const char* name : {"c3", "e5"}) {
            const board::Square sq = *board::Square::fromName(name);
            w->game().pointerMoved(sq.col(), sq.row());
            w->game().pointerPressed(sq.col(), sq.row());
        }
        QVERIFY(!w->session().record().record().empty());
        const struct {
            const char* item;
            std::function<bool(TestWindow&)> done;
        } rows[] = {
            {"Перевернуть доску", [](TestWindow& t) { return t.widgets().boardGrid->turned(); }},
            {"Анализ", [](TestWindow& t) { return t.analysisOn(); }},
            {"Разбор партии",
             [](TestWindow& t) { return t.reviewGraph() && t.reviewGraph()->isVisible(); }},
            {"Расстановка", [](TestWindow& t) { return t.editing(); }},
        };
        for (const auto& row : rows) {
            useMenuItem(*w, QString::fromUtf8(row.item), [](QAction* a) {
                QVERIFY(a->isEnabled());
                a->trigger();
            });
            QTRY_VERIFY2(row.done(*w), row.item);
        }
    }

    // A game that ended stays after the new game that follows: «Последняя партия» in the
    // menu and Ctrl+L bring it back at its last move, and it saves as PDN.
    void lastGameComesBackAndSaves() {
        const QString item = QStringLiteral("Последняя партия");
        useMenuItem(*w, item, [](QAction* a) { QVERIFY(!a->isEnabled()); });
        const auto click = [this](const char* name) {
            const board::Square sq = *board::Square::fromName(name);
            w->game().pointerMoved(sq.col(), sq.row());
            w->game().pointerPressed(sq.col(), sq.row());
        };
        const auto play = [&] {
            w->game().loadSavedGame(test::savedPosition("W:Wc3,e3:Bd4", pkHuman, pkHuman));
            click("c3");
            click("e5");
            QCOMPARE(test::boardText(state()), test::startPosition());
        };
        play();
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(test::boardText(state()), std::string("B:We3,e5:B"));
        QCOMPARE(w->session().record().record().size(), 1u);
        QVERIFY(w->widgets().takeBackButton->isEnabled());

        play();
        useMenuItem(*w, item, [](QAction* a) {
            QVERIFY(a->isEnabled());
            a->trigger();
        });
        QTRY_COMPARE(test::boardText(state()), std::string("B:We3,e5:B"));
        const QString pdn = path("last.pdn");
        QVERIFY(w->saveToFile(pdn));
        const GameFileRead read = readGameFile(QFile::encodeName(pdn).toStdString());
        QVERIFY(read.game && read.game->record);
        QCOMPARE(read.game->record->size(), 1u);
        QVERIFY(read.game->record->move(0) == w->session().record().record().move(0));
        QVERIFY(read.game->position.board == w->game().savedGame().board);
    }
};

TOLMIRA_GUI_TEST(WindowCommandsTest);
#include "window_commands_test.moc"
