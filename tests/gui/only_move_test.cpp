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
    void settingPlaysOrWaits_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void settingPlaysOrWaits() {
        QFETCH(bool, on);
        QTemporaryDir dir;
        app::Settings settings(dir.filePath(QStringLiteral("tolmira.conf")));
        {
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(w.showAndWait());
            QVERIFY(w.playsOnlyMove());
            w.setOnlyMoveByItself(on);
            QCOMPARE(settings.onlyMoveByItself(), on);
            // Two people, so that nothing but White's lone step h2-g3 can be played.
            w.session().load(GameFromFile{test::savedPosition("W:Wh2:Bb8", pkHuman, pkHuman),
                                          std::nullopt, board::RuleSet::Russian});
            if (on) {
                QTRY_COMPARE(w.record().record().size(), std::size_t{1});
            } else {
                QTest::qWait(50);
                QCOMPARE(w.record().record().size(), std::size_t{0});
                QCOMPARE(w.game().state().currentPlayer, 1);
                view::BoardGrid& grid = *w.widgets().boardGrid;
                for (const char* name : {"h2", "g3"}) {
                    const QPoint cell = squareCell(name);
                    const QPoint at = cellCentre(grid, cell.x(), cell.y());
                    QTest::mouseMove(&grid, at + QPoint(1, 1));
                    QTest::mouseMove(&grid, at);
                    QTest::mouseClick(&grid, Qt::LeftButton, {}, at);
                }
                QTRY_COMPARE(w.record().record().size(), std::size_t{1});
            }
            QCOMPARE(w.game().state().currentPlayer, 2);
        }
        TestWindow again;
        again.useSettings(&settings);
        QCOMPARE(again.playsOnlyMove(), on);
    }
};

TOLMIRA_GUI_TEST(OnlyMoveTest);
#include "only_move_test.moc"
