// SPDX-License-Identifier: GPL-3.0-or-later
// The window in Russian, as it starts by default, and in English, as --lang en asks:
// every text a person reads there, Qt's own dialogs and buttons included, is in the
// chosen language.
#include "gui_support.h"
#include "gui_test_registry.h"

#include "app/about_window.h"
#include "app/game_file_dialog.h"
#include "app/language.h"
#include "app/start_up.h"
#include "app/victory_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// What a person can read on a widget and its children, screen readers included.
QStringList textsOf(QWidget* root) {
    QStringList out{root->windowTitle()};
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        out << w->accessibleName() << w->accessibleDescription() << w->toolTip();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int i = 0; i < v->model()->columnCount(); ++i)
                out << v->model()->headerData(i, Qt::Horizontal).toString();
        if (auto* d = qobject_cast<QFileDialog*>(w))
            out << d->nameFilters();
    }
    out.removeAll(QString());
    return out;
}

// Texts of the modal window that `open` shows, which is then closed.
QStringList textsOfModal(const std::function<void()>& open) {
    QStringList out;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            out = textsOf(modal);
            modal->close();
        }
    });
    poll.start(10);
    open();
    return out;
}

// A test window that can put the window's own interruption question up, which it
// otherwise answers itself.
class AskingWindow : public TestWindow {
public:
    void askInBox() { MainWindow::askInterruptQuestion(); }
};

QStringList withCyrillic(const QStringList& texts) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return texts.filter(cyrillic);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    // Every text of the main window in play, its questions, errors, file dialogs and the
    // two small windows.
    QStringList everyText() {
        AskingWindow w;
        if (!w.showAndWait())
            return {QStringLiteral("the window did not show")};
        QStringList out = textsOf(&w);
        for (int i = 0; i < app::StatusBar::panelCount; ++i)
            out << w.widgets().statusBar->panelText(i);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.widgets().boardGrid);
        out << board->text(QAccessible::Name) << board->text(QAccessible::Description);
        for (int i = 0; i < board->childCount(); ++i)
            out << board->child(i)->text(QAccessible::Name)
                << board->child(i)->text(QAccessible::Description);

        out << textsOfModal([&] { w.askInBox(); });
        out << app::overwriteQuestion(QStringLiteral("/tmp/game.gam"));
        w.loadFromFile(QStringLiteral("/nonexistent/game.gam"));
        // Refused files: a short game file, one whose player to move is 7, a PDN game
        // with a move the rules do not allow.
        QTemporaryDir folder;
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        QByteArray player7(133, '\0');
        player7[89] = 7;
        for (const QString& name : {write("short.gam", QByteArray(10, '\0')),
                                    write("player7.gam", player7), write("bad.pdn", "1. c3-f6 *")})
            w.loadFromFile(name);
        out << w.errors;
        for (auto purpose :
             {app::GameFileDialog::Purpose::Load, app::GameFileDialog::Purpose::Save}) {
            app::GameFileDialog dialog(&w, purpose);
            out << textsOfModal([&] { dialog.choose(); });
        }
        app::AboutWindow about;
        out << textsOf(&about);
        app::VictoryWindow victory(&w);
        out << textsOf(&victory);
        out.removeAll(QString());
        return out;
    }

private slots:
    void cleanupTestCase() { app::installLanguage(*qApp, app::Language::Russian); }

    void russianByDefault() {
        QVERIFY(app::installLanguage(*qApp, app::Language::Russian));
        const QStringList texts = everyText();
        for (const char* expected : {"&0 Выход", "Ходит Игрок 1", "Счёт 0:0", "Загрузить игру",
                                     "Прервать партию?", "F1, белая шашка"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // Qt's own buttons speak Russian too.
        QVERIFY(texts.contains(QStringLiteral("Отмена")));
    }

    void englishLeavesNoRussian() {
        QVERIFY(app::installLanguage(*qApp, app::Language::English));
        const QStringList texts = everyText();
        QCOMPARE(withCyrillic(texts), QStringList());
        for (const char* expected : {"&0 Exit", "Player 1 to move", "Score 0:0", "Load game",
                                     "Interrupt the game?", "F1, white man", "Cancel"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // A filled-in core message, its reason translated too.
        QVERIFY(texts.filter(QStringLiteral("Could not open the file")).size() == 1);
        QVERIFY(texts.filter(QStringLiteral("no such file or folder")).size() == 1);
        for (const char* expected : {"too short (10 bytes", "the number of the player to move",
                                     "is not allowed by the rules"})
            QVERIFY2(texts.filter(QString::fromUtf8(expected)).size() == 1, expected);
    }

    // The turn panel's word fits in either language; the Russian keeps the place it was
    // drawn for, with the fonts the program asks for.
    void turnPanelWordFits_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("ru") << int(app::Language::Russian);
        QTest::newRow("en") << int(app::Language::English);
    }
    void turnPanelWordFits() {
        QFETCH(int, language);
        app::prepareApplication(*qApp, app::Language(language));
        TestWindow w;
        const QLabel& label = *w.widgets().turnLabel;
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
        QVERIFY(w.widgets().turnPanel->alignRect().contains(label.geometry()));
        if (language == int(app::Language::Russian)) {
            QCOMPARE(label.geometry(), QRect(28, 12, 62, 24));
            QCOMPARE(label.font().pixelSize(), 21);
        }
    }

    // A label too narrow for its text widens about its centre, stays inside the panel and,
    // where the panel is too narrow as well, takes a smaller font.
    void fitLabelInside_data() {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepsPlace");
        QTest::addColumn<bool>("keepsCentre");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits") << QRect(28, 12, 62, 24) << "ab" << true << true << false;
        QTest::newRow("wider") << QRect(28, 12, 62, 24) << "To move" << false << true << false;
        QTest::newRow("near the edge")
            << QRect(8, 12, 30, 24) << "To move" << false << false << false;
        QTest::newRow("wider than the panel")
            << QRect(28, 12, 62, 24) << "Player 1 to move" << false << false << true;
    }
    void fitLabelInside() {
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(bool, keepsPlace);
        QFETCH(bool, keepsCentre);
        QFETCH(bool, shrinks);
        const QRect inside(5, 5, 103, 123);
        QLabel label(text);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(21);
        font.setBold(true);
        label.setFont(font);
        label.setGeometry(place);
        app::fitLabelInside(label, inside);
        const QRect fitted = label.geometry();
        QVERIFY(label.fontMetrics().horizontalAdvance(text) <= fitted.width());
        QVERIFY(inside.contains(fitted));
        QCOMPARE(fitted.top(), place.top());
        QCOMPARE(fitted.height(), place.height());
        QCOMPARE(label.font().pixelSize() < 21, shrinks);
        QCOMPARE(fitted == place, keepsPlace);
        if (keepsCentre)
            QVERIFY(qAbs(fitted.center().x() - place.center().x()) <= 1);
    }

    void languageNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language"); // -1: refused
        QTest::newRow("ru") << "ru" << int(app::Language::Russian);
        QTest::newRow("EN") << "EN" << int(app::Language::English);
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("other") << "de" << -1;
    }
    void languageNames() {
        QFETCH(QString, name);
        QFETCH(int, language);
        const auto found = app::languageNamed(name);
        QCOMPARE(found ? int(*found) : -1, language);
    }
};

TOLMIRA_GUI_TEST(LanguageTest);
#include "language_test.moc"
