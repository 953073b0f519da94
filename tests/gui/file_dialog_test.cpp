// SPDX-License-Identifier: GPL-3.0-or-later
// The Load and Save dialogs: they tell files apart by name without reading them, offer
// only a name that worked, and Load takes a typed name with or without its extension.
#include "app/game_file_dialog.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/game_file.h"
#include "tests/special_files.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(tolmira::app::GameFileDialog::Purpose)

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

// The first bytes of a PNG picture, which content sniffing recognises.
const QByteArray pngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Runs `act` on the file dialog as soon as it is up, modally.
void whenDialogIsUp(std::function<void(QFileDialog&)> act, int triesLeft = 500) {
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, [act = std::move(act), triesLeft]() mutable {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            act(*d);
        else if (triesLeft > 0)
            whenDialogIsUp(std::move(act), triesLeft - 1);
    });
}

// Types `name` into the dialog's name box and presses Open or Save.
void typeAndAccept(QFileDialog& d, const QString& name) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    // Typing into the focused box is what drops a file picked in the list.
    QApplication::setActiveWindow(&d);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
    if (d.isVisible()) {
        d.reject();
        QFAIL(qPrintable("the dialog did not take " + name));
    }
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // A type from content would call the file without a name a PNG picture.
    void typesComeFromNamesOnly() {
        writeFile(path("picture"), pngStart);
        writeFile(path("notes.txt"), pngStart);
        writeFile(path("game.GAM"), pngStart);
        writeFile(path("game.Pdn"), pngStart);
        app::GameFileDialog chooser(nullptr, app::GameFileDialog::Purpose::Load);
        const QAbstractFileIconProvider* icons = chooser.dialog().iconProvider();
        QVERIFY(icons);
        const QString png = QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment();
        QCOMPARE(icons->type(QFileInfo(path("picture"))), QStringLiteral("Файл"));
        const QString text = icons->type(QFileInfo(path("notes.txt")));
        QVERIFY2(text != png && !text.isEmpty(), qPrintable(text));
        QCOMPARE(icons->type(QFileInfo(path("game.GAM"))), QStringLiteral("Игровая партия"));
        QCOMPARE(icons->type(QFileInfo(path("game.Pdn"))), QStringLiteral("Партия PDN"));
        QCOMPARE(icons->type(QFileInfo(dir.path())), QStringLiteral("Папка"));
    }

    // Each dialog lists the files its filter names, whatever the case of their extensions;
    // Load opens on every game file.
    void filtersListFilesOfAnyCase_data() {
        QTest::addColumn<app::GameFileDialog::Purpose>("purpose");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        const QStringList games{"a.gam", "b.GAM", "c.Gam"};
        const QStringList pdn{"d.pdn", "e.PDN", "f.Pdn"};
        constexpr auto load = app::GameFileDialog::Purpose::Load;
        constexpr auto save = app::GameFileDialog::Purpose::Save;
        QTest::newRow("load, all games") << load << 0 << games + pdn;
        QTest::newRow("load, game files") << load << 1 << games;
        QTest::newRow("load, PDN") << load << 2 << pdn;
        QTest::newRow("save, game files") << save << 0 << games;
        QTest::newRow("save, PDN") << save << 1 << pdn;
    }
    void filtersListFilesOfAnyCase() {
        QFETCH(app::GameFileDialog::Purpose, purpose);
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const char* name :
             {"a.gam", "b.GAM", "c.Gam", "d.pdn", "e.PDN", "f.Pdn", "notes.txt", "gam", "pdn.bak"})
            writeFile(folder.filePath(name), QByteArray(133, '\0'));
        app::GameFileDialog chooser(nullptr, purpose);
        QFileDialog& d = chooser.dialog();
        const QStringList filters = d.nameFilters();
        QCOMPARE(d.selectedNameFilter(), filters.constFirst());
        QCOMPARE(filters.constFirst().startsWith(QStringLiteral("Все партии")),
                 purpose == app::GameFileDialog::Purpose::Load);
        QVERIFY(filter < filters.size() - 1); // the last, every file, lists them all
        d.setDirectory(folder.path());
        d.selectNameFilter(filters.at(filter));
        d.show();
        auto* model = d.findChild<QFileSystemModel*>();
        QVERIFY(model);
        const auto shown = [&] {
            QStringList names;
            const QModelIndex root = model->index(folder.path());
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex file = model->index(row, 0, root);
                if (model->flags(file) & Qt::ItemIsEnabled)
                    names << model->fileName(file);
            }
            names.sort();
            return names;
        };
        QTRY_COMPARE(shown(), listed);
        d.reject();
    }

    // The dialog lists a folder holding a FIFO, with icons and types, and closes again
    // without waiting for anything to be written to it.
    void aFolderWithAFifoOpensAtOnce() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString fifo = folder.filePath("pipe.gam");
        QVERIFY(test::makeFifo(QFile::encodeName(fifo).toStdString()));
        writeFile(folder.filePath("game.gam"), QByteArray(133, '\0'));
        test::FifoGuard guard(QFile::encodeName(fifo).toStdString());
        {
            app::GameFileDialog chooser(nullptr, app::GameFileDialog::Purpose::Load);
            QFileDialog& d = chooser.dialog();
            d.setDirectory(folder.path());
            d.show();
            auto* model = d.findChild<QFileSystemModel*>();
            QVERIFY(model);
            // The list filled in, every row with its type and icon as the list shows them.
            QTRY_VERIFY(!model->type(model->index(folder.filePath("game.gam"))).isEmpty());
            const QModelIndex root = model->index(folder.path());
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex file = model->index(row, 0, root);
                model->type(file);
                model->fileIcon(file);
            }
        }
        QVERIFY2(!guard.finish(), "the dialog waited until the FIFO was written to");
    }

    void loadTakesATypedNameAsItStandsOrWithTheExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pdnListed");
        QTest::addColumn<QString>("chosen");
        const struct {
            const char* row;
            const char* typed;
            bool pdnListed;
            const char* chosen;
        } rows[] = {
            {"no extension", "noext", false, "noext"},
            {"extension left out", "partia", false, "partia.GAM"},
            {"lower-case extension left out", "small", false, "small.gam"},
            {"both exist", "both", false, "both"},
            {"whole name", "partia.GAM", false, "partia.GAM"},
            {"PDN extension left out", "tourney", false, "tourney.pdn"},
            {"upper-case PDN extension left out", "old", false, "old.PDN"},
            {"game file before PDN", "twin", false, "twin.GAM"},
            {"PDN first while PDN is listed", "twin", true, "twin.pdn"},
            {"game file while PDN is listed", "partia", true, "partia.GAM"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << QString(r.typed) << r.pdnListed << QString(r.chosen);
    }
    void loadTakesATypedNameAsItStandsOrWithTheExtension() {
        QFETCH(QString, typed);
        QFETCH(bool, pdnListed);
        QFETCH(QString, chosen);
        for (const char* name : {"noext", "partia.GAM", "small.gam", "both", "both.GAM",
                                 "tourney.pdn", "old.PDN", "twin.GAM", "twin.pdn"})
            if (!QFile::exists(path(name)))
                writeFile(path(name), QByteArray(133, '\0'));
        app::GameFileDialog chooser(nullptr, app::GameFileDialog::Purpose::Load);
        chooser.remember(path("noext")); // opens in the folder
        whenDialogIsUp([&](QFileDialog& d) {
            if (pdnListed)
                d.selectNameFilter(d.nameFilters().at(2));
            typeAndAccept(d, typed);
        });
        QCOMPARE(chooser.choose(), path(chosen));
    }

    // The dialogs open in the folder the game started in, then in that of the last Load or
    // Save that worked, whichever dialog it was and whatever the format.
    void dialogsOpenInTheFolderOfTheLastSuccess() {
        for (const char* folder : {"started", "saved", "loaded"})
            QVERIFY(QDir().mkpath(path(folder)));
        const QString before = QDir::currentPath();
        QDir::setCurrent(path("started"));
        TestWindow w;
        QDir::setCurrent(before);
        QVERIFY(w.showAndWait());
        const auto openedIn = [&](QPushButton* button) {
            QString folder;
            whenDialogIsUp([&folder](QFileDialog& d) {
                folder = d.directory().absolutePath();
                d.reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            return folder;
        };

        QCOMPARE(openedIn(w.widgets().loadButton), path("started"));
        QVERIFY(w.saveToFile(path("saved/game.pdn")));
        QVERIFY(!w.saveToFile(path("no such folder/game.pdn")));
        QCOMPARE(openedIn(w.widgets().loadButton), path("saved"));
        QVERIFY(w.saveToFile(path("loaded/game.gam")));
        QVERIFY(w.loadFromFile(path("saved/game.pdn")));
        QCOMPARE(openedIn(w.widgets().saveButton), path("saved"));
        QVERIFY(w.loadFromFile(path("loaded/game.gam")));
        QCOMPARE(openedIn(w.widgets().saveButton), path("loaded"));
    }

    // A Save or Load that failed leaves the dialog offering the last name that worked.
    void onlyANameThatWorkedIsOfferedAgain() {
        TestWindow w;
        QVERIFY(w.showAndWait());
        const QString good = path("good.gam");
        const QString nowhere = path("no such folder/game.gam");
        writeFile(path("bad.gam"), QByteArray(10, '\0'));
        QStringList offered;
        const auto offer = [&](QPushButton* button, const QString& typed) {
            whenDialogIsUp([&offered, typed](QFileDialog& d) {
                offered << d.selectedFiles().value(0);
                typeAndAccept(d, typed);
            });
            QTest::mouseClick(button, Qt::LeftButton);
        };

        offer(w.widgets().saveButton, good);
        offer(w.widgets().saveButton, nowhere);
        offer(w.widgets().saveButton, good);
        QCOMPARE(offered.mid(1), (QStringList{good, good}));
        QVERIFY(QFile::exists(good));

        offered.clear();
        offer(w.widgets().loadButton, good);
        offer(w.widgets().loadButton, path("bad.gam"));
        offer(w.widgets().loadButton, good);
        QCOMPARE(offered.mid(1), (QStringList{good, good}));
        QCOMPARE(w.errors.size(), 2); // the save to nowhere and the load of bad.gam
    }
};

TOLMIRA_GUI_TEST(FileDialogTest);
#include "file_dialog_test.moc"
