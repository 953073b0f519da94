// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Q click their buttons, and only where the buttons
// work; F1 opens the help, which Esc or its button closes, in either language.
#include "app/help_window.h"
#include "app/language.h"
#include "app/main_layout.h"
#include "gui_support.h"
#include "gui_test_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// Runs `inside` on the modal window that `open` shows, once it is up.
void withModal(const std::function<void()>& open, const std::function<void(QWidget&)>& inside) {
    // The timer lives on this stack frame, so polling ends when withModal returns. If `open` shows
    // no modal window, `inside` is never run and nothing reports it; callers that care set a flag
    // inside it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before `inside` runs: that may process events itself, and another tick would
            // call it a second time on the same window.
            poll.stop();
            inside(*modal);
        }
    });
    // Started before `open`, because a modal dialog run with its own event loop holds `open` until
    // it is closed; the timer fires within that loop.
    poll.start(10);
    open();
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row starts with a fresh, shown
// window in `w` and no state carries over from the row before.
class StandardKeysTest : public QObject {
    Q_OBJECT

    TestWindow* w = nullptr;

    // Reads the buttons of the current `w`, so the pointer is good only until that window is
    // deleted or replaced. Any letter other than N, O or S gives the Exit button.
    QPushButton* buttonFor(char key) {
        const auto& c = w->widgets();
        switch (key) {
        case 'N':
            return c.newGameButton;
        case 'O':
            return c.loadButton;
        case 'S':
            return c.saveButton;
        default:
            return c.exitButton;
        }
    }
    // Sends the key straight to the board, with Ctrl unless told otherwise; plain keys such as F1
    // must pass Qt::NoModifier.
    void press(int key, Qt::KeyboardModifiers held = Qt::ControlModifier) {
        QTest::keyClick(w->widgets().boardGrid, Qt::Key(key), held);
    }

private slots:
    void init() {
        w = new TestWindow;
        QVERIFY(w->showAndWait());
        w->widgets().boardGrid->setFocus();
    }
    void cleanup() { delete w; }

    // Four keys in two states make eight rows, named for example "Ctrl+N" and "Ctrl+N editing".
    void keyClicksItsButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<char>("button");
        QTest::addColumn<bool>("whileEditing");
        for (const bool editing : {false, true}) {
            const char* e = editing ? " editing" : "";
            QTest::addRow("Ctrl+N%s", e) << int(Qt::Key_N) << 'N' << editing;
            QTest::addRow("Ctrl+O%s", e) << int(Qt::Key_O) << 'O' << editing;
            QTest::addRow("Ctrl+S%s", e) << int(Qt::Key_S) << 'S' << editing;
            QTest::addRow("Ctrl+Q%s", e) << int(Qt::Key_Q) << 'Q' << editing;
        }
    }
    // While the position editor is open New game, Load and Save are refused as their
    // buttons are; Exit works there as its button does.
    void keyClicksItsButton() {
        QFETCH(int, key);
        QFETCH(char, button);
        QFETCH(bool, whileEditing);
        if (whileEditing) {
            press(Qt::Key_E);
            QVERIFY(w->editing());
        }
        QPushButton* b = buttonFor(button);
        // The spy must be in place before the key is pressed, as it counts only clicks emitted
        // after it is made.
        QSignalSpy clicks(b, &QPushButton::clicked);
        bool dialogShown = false;
        // Load and Save open a modal dialog that would block the test, so it is closed as soon as
        // it appears.
        withModal([&] { press(key); },
                  [&](QWidget& modal) {
                      dialogShown = true;
                      modal.close();
                  });
        // With the editor open, Ctrl+S gives false, so no click and no dialog are expected; Ctrl+Q
        // gives true, so one click is, though still no dialog.
        const bool works = !whileEditing || button == 'Q';
        QCOMPARE(clicks.count(), works ? 1 : 0);
        QCOMPARE(dialogShown, works && (button == 'O' || button == 'S'));
        if (button == 'Q')
            QVERIFY(!w->isVisible());
    }

    // Ctrl+Shift+N stays the editor's neighbour, a new game as Black, not New game.
    void shiftedKeysAreLeftAlone() {
        QSignalSpy clicks(w->widgets().newGameButton, &QPushButton::clicked);
        press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(w->isVisible());
    }

    void helpOpensAndCloses_data() {
        // The language travels as an int and is cast back to app::Language in the test, so the
        // enum need not be declared as a metatype.
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("closeText");
        QTest::addColumn<QStringList>("mentions");
        const QStringList keys{"Ctrl+N",       "Ctrl+O", "Ctrl+S", "Ctrl+Q", "Ctrl+Z",
                               "Ctrl+Y",       "Ctrl+E", "Ctrl+R", "Ctrl+L", "F2",
                               "Ctrl+Shift+N", "Alt+9",  "Esc",    "Home",   "End"};
        QTest::newRow("ru, Esc") << int(app::Language::Russian) << true << "Справка"
                                 << "Закрыть"
                                 << (keys + QStringList{"Толмира", "Русские шашки", "F3-E4",
                                                        "c3-d4", "правая"});
        QTest::newRow("en, Close")
            << int(app::Language::English) << false << "Help"
            << "Close"
            << (keys + QStringList{"Tolmira", "Russian draughts", "F3-E4", "c3-d4", "right"});
    }
    void helpOpensAndCloses() {
        QFETCH(int, language);
        QFETCH(bool, byEscape);
        QFETCH(QString, caption);
        QFETCH(QString, closeText);
        QFETCH(QStringList, mentions);
        QVERIFY(app::installLanguage(*qApp, app::Language(language)));
        // The window is made again so that its texts are the language's.
        delete w;
        // Takes the place of the window init made; cleanup deletes this one through the same
        // pointer.
        w = new TestWindow;
        QVERIFY(w->showAndWait());
        w->widgets().boardGrid->setFocus();

        bool seen = false;
        withModal([&] { press(Qt::Key_F1, Qt::NoModifier); },
                  [&](QWidget& modal) {
                      // Null if some other modal window came up instead of the help.
                      auto* help = qobject_cast<app::HelpWindow*>(&modal);
                      QVERIFY(help);
                      seen = true;
                      QCOMPARE(help->windowTitle(), caption);
                      QCOMPARE(help->closeButton->text(), closeText);
                      const QString text = help->text->toPlainText();
                      for (const QString& m : mentions)
                          QVERIFY2(text.contains(m), qPrintable(m));
                      if (byEscape)
                          QTest::keyClick(help, Qt::Key_Escape);
                      else
                          QTest::mouseClick(help->closeButton, Qt::LeftButton);
                  });
        // Without this the row would pass even if F1 opened nothing, since the checks above run
        // only once a modal window is found.
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(w->isVisible());
        // The language is set on the application and outlasts the window, so Russian is put back
        // for the tests that run after the English row.
        QVERIFY(app::installLanguage(*qApp, app::Language::Russian));
    }
};

TOLMIRA_GUI_TEST(StandardKeysTest);
#include "standard_keys_test.moc"
