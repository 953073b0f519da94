// SPDX-License-Identifier: GPL-3.0-or-later
// The setting that plays a person's only move by itself: on it plays at once, off the move
// waits for the person's click like any other, and the choice is remembered.
#include "app/settings.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "session/game_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class OnlyMoveTest : public QObject {
    Q_OBJECT

private slots:
    // Two people, so that nothing but White's one move can be played: a lone step, or a
    // capture of two men whose way on from e5 is the only one.
    void settingPlaysOrWaits_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QStringList>("clicks");
        const QString step = QStringLiteral("W:Wh2:Bb8");
        const QString capture = QStringLiteral("W:Wc3:Bd4,f6,b8");
        QTest::newRow("on, a step") << true << step << QStringList{};
        QTest::newRow("on, a capture") << true << capture << QStringList{};
        QTest::newRow("off, a step") << false << step << QStringList{"h2", "g3"};
        QTest::newRow("off, a capture") << false << capture << QStringList{"c3", "e5", "g7"};
    }
    void settingPlaysOrWaits() {
        QFETCH(bool, on);
        QFETCH(QString, position);
        QFETCH(QStringList, clicks);
        QTemporaryDir dir;
        app::Settings settings(dir.filePath(QStringLiteral("tolmira.conf")));
        {
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(w.showAndWait());
            QVERIFY(w.playsOnlyMove());
            w.setOnlyMoveByItself(on);
            QCOMPARE(settings.onlyMoveByItself(), on);
            w.session().load(
                GameFromFile{test::savedPosition(position.toStdString(), pkHuman, pkHuman),
                             std::nullopt, board::RuleSet::Russian});
            view::BoardGrid& grid = *w.widgets().boardGrid;
            for (const QString& name : clicks) {
                // Nothing plays until the last click: the move's last square stays empty.
                QTest::qWait(30);
                QCOMPARE(w.game().state().currentPlayer, 1);
                const QPoint last = squareCell(clicks.back().toLatin1().constData());
                QCOMPARE(w.game().state().at(last.x(), last.y()), pcEmpty);
                const QPoint cell = squareCell(name.toLatin1().constData());
                const QPoint at = cellCentre(grid, cell.x(), cell.y());
                QTest::mouseMove(&grid, at + QPoint(1, 1));
                QTest::mouseMove(&grid, at);
                QTest::mouseClick(&grid, Qt::LeftButton, {}, at);
            }
            QTRY_COMPARE(w.record().record().size(), std::size_t{1});
            QTRY_COMPARE(w.game().state().currentPlayer, 2);
        }
        TestWindow again;
        again.useSettings(&settings);
        QCOMPARE(again.playsOnlyMove(), on);
    }
};

TOLMIRA_GUI_TEST(OnlyMoveTest);
#include "only_move_test.moc"
