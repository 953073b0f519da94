// SPDX-License-Identifier: GPL-3.0-or-later
// The Load and Save dialog's list in the program's language whatever the system's.
#include "app/file_list_texts.h"
#include "app/game_file_dialog.h"
#include "gui_test_registry.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace tolmira;

class FileListTextsTest : public QObject {
    Q_OBJECT

private slots:
    // The program sets its language's locale as the default; the system's is English here.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void sizeText_data() {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        const auto ru = QLocale::Russian;
        const auto en = QLocale::English;
        QTest::newRow("none") << ru << qint64(0) << "0 байт";
        QTest::newRow("one") << ru << qint64(1) << "1 байт";
        QTest::newRow("game file") << ru << qint64(133) << "133 байта";
        QTest::newRow("eleven hundred") << ru << qint64(1011) << "1011 байт";
        QTest::newRow("kilobytes") << ru << qint64(1536) << "1,5 КБ";
        QTest::newRow("megabytes") << ru << qint64(5 << 20) << "5,0 МБ";
        QTest::newRow("English game file") << en << qint64(133) << "133 bytes";
        QTest::newRow("English kilobytes") << en << qint64(1536) << "1.5 kB";
    }
    void sizeText() {
        QFETCH(QLocale::Language, language);
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(language));
        QCOMPARE(app::FileListTexts::sizeText(bytes), text);
    }

    // A game file and a folder as the dialog lists them.
    void listShowsRussianColumns() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile game(folder.filePath(QStringLiteral("партия.gam")));
        QVERIFY(game.open(QIODevice::WriteOnly));
        game.write(QByteArray(133, '\0'));
        game.close();
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("архив")));

        app::GameFileDialog chooser(nullptr, app::GameFileDialog::Purpose::Load);
        QFileDialog& dialog = chooser.dialog();
        dialog.setDirectory(folder.path());
        auto* list = dialog.proxyModel();
        QVERIFY(list);
        auto* files = qobject_cast<QFileSystemModel*>(list->sourceModel());
        QVERIFY(files);
        const auto cell = [&](const QString& name, int column) {
            const QModelIndex source = files->index(folder.filePath(name), column);
            return list->data(list->mapFromSource(source)).toString();
        };
        QTRY_COMPARE(cell(QStringLiteral("партия.gam"), 1), QStringLiteral("133 байта"));
        QCOMPARE(cell(QStringLiteral("партия.gam"), 2), QStringLiteral("Игровая партия"));
        QCOMPARE(cell(QStringLiteral("архив"), 2), QStringLiteral("Папка"));
        const QRegularExpression russianDate(
            QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
        QVERIFY2(russianDate.match(cell(QStringLiteral("партия.gam"), 3)).hasMatch(),
                 qPrintable(cell(QStringLiteral("партия.gam"), 3)));
    }

    // All four columns show whole, with room left for names, in both languages.
    void columnsFitTheDialog_data() {
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("Russian") << QLocale::Russian;
        QTest::newRow("English") << QLocale::English;
    }
    void columnsFitTheDialog() {
        QFETCH(QLocale::Language, language);
        QLocale::setDefault(QLocale(language));
        app::GameFileDialog chooser(nullptr, app::GameFileDialog::Purpose::Load);
        QFileDialog& dialog = chooser.dialog();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(list);
        QHeaderView* header = list->header();
        int columns = 0;
        for (int i = 0; i < header->count(); ++i)
            columns += header->sectionSize(i);
        QVERIFY2(columns <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(list->viewport()->width())));
        QVERIFY(header->sectionSize(0) >= 20 * list->fontMetrics().averageCharWidth());
        dialog.hide();
    }
};

TOLMIRA_GUI_TEST(FileListTextsTest);
#include "file_list_texts_test.moc"
