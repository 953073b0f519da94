// SPDX-License-Identifier: GPL-3.0-or-later
// Remembered choices: what is kept between runs, files that are damaged or odd, and the
// window restoring and recording the choices.
#include "app/settings.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/game_file.h"
#include "rules/pieces.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace tolmira;
using namespace tolmira::guitest;

namespace {

const QStringList languages{QStringLiteral("ru"), QStringLiteral("en")};

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    // A folder of its own for each test: QSettings caches what it read of a file by name.
    std::unique_ptr<QTemporaryDir> dir;
    QString path(const QString& name) const { return dir->filePath(name); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup() { dir.reset(); }

    // Nothing stored gives the defaults; what is set is read back by the next run.
    void choicesOutliveTheRun() {
        const QString file = path("sub/tolmira.conf");
        {
            app::Settings s(file);
            QVERIFY(s.usable());
            QCOMPARE(s.hintBox(), false);
            QCOMPARE(s.lastFolder(), QString());
            QCOMPARE(s.level(1, 5, 3), 3);
            QCOMPARE(s.language(languages, "ru"), QStringLiteral("ru"));
            s.setHintBox(true);
            s.setLastFolder(dir->path());
            s.setLevel(5);
            s.setLanguage("en");
        }
        app::Settings s(file);
        QCOMPARE(s.hintBox(), true);
        QCOMPARE(s.lastFolder(), QDir::cleanPath(dir->path()));
        QCOMPARE(s.level(1, 5, 3), 5);
        QCOMPARE(s.language(languages, "ru"), QStringLiteral("en"));
    }

    // A value of the wrong kind counts as not stored.
    void wrongValuesGiveTheDefaults_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("hint not a bool") << QByteArray("hint=yes");
        QTest::newRow("level not a number") << QByteArray("level=strong");
        QTest::newRow("level too high") << QByteArray("level=6");
        QTest::newRow("level too low") << QByteArray("level=0");
        QTest::newRow("unknown language") << QByteArray("language=xx");
        QTest::newRow("relative folder") << QByteArray("lastFolder=games");
        QTest::newRow("missing folder") << QByteArray("lastFolder=/no/such/folder");
        QTest::newRow("folder is a file") << QByteArray("lastFolder=/etc/passwd");
        QTest::newRow("unknown rules") << QByteArray("rules=chess");
    }
    void wrongValuesGiveTheDefaults() {
        QFETCH(QByteArray, line);
        const QString file = path("tolmira.conf");
        writeFile(file, "[General]\n" + line + "\n");
        app::Settings s(file);
        QVERIFY(s.usable());
        if (line.startsWith("level"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings: level .* 3 is used"));
        if (line.startsWith("rules"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings: rules .* are used"));
        QCOMPARE(s.hintBox(), false);
        QCOMPARE(s.lastFolder(), QString());
        QCOMPARE(s.level(1, 5, 3), 3);
        QCOMPARE(s.language(languages, "ru"), QStringLiteral("ru"));
        QCOMPARE(s.rules(), board::RuleSet::Tolmira);
    }

    // A file that cannot be read as settings is left as it is, with a warning; this run
    // starts from the defaults and keeps its choices in memory.
    void unusableFileIsIgnored_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("binary garbage") << "garbage";
        QTest::newRow("broken section") << "section";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
    }
    void unusableFileIsIgnored() {
        QFETCH(QString, kind);
        const QString file = path("tolmira.conf");
        QByteArray before;
        if (kind == "garbage") {
            for (int i = 0; i < 256; ++i)
                before.append(char((i * 97 + 13) & 0xff));
            writeFile(file, before);
        } else if (kind == "section") {
            before = "[General\nhint=true\n";
            writeFile(file, before);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Settings file .*tolmira\\.conf .*ignored"));
        app::Settings s(file);
        QVERIFY(!s.usable());
        QCOMPARE(s.hintBox(), false);
        s.setHintBox(true);
        QCOMPARE(s.hintBox(), true);
        if (!before.isEmpty())
            QCOMPARE(fileBytes(file), before);
    }

    // The window ticks the Hint box as remembered, showing the hint for the turn under
    // way, and remembers each click on it.
    void windowRestoresAndRecordsTheHintBox() {
        const QString file = path("tolmira.conf");
        {
            app::Settings s(file);
            s.setHintBox(true);
        }
        app::Settings settings(file);
        TestWindow w;
        w.useSettings(&settings);
        QVERIFY(w.widgets().hintBox->isChecked());
        QVERIFY(w.game().state().hintShown);
        QVERIFY(w.showAndWait());
        QTest::mouseClick(w.widgets().hintBox, Qt::LeftButton);
        QVERIFY(!w.widgets().hintBox->isChecked());
        QCOMPARE(app::Settings(file).hintBox(), false);
    }

    // Without settings, or with nothing remembered, the window starts as it always has.
    void windowWithoutSettingsIsUnchanged() {
        app::Settings settings(path("tolmira.conf"));
        TestWindow w;
        w.useSettings(&settings);
        QVERIFY(!w.widgets().hintBox->isChecked());
        QVERIFY(!w.game().state().hintShown);
        QVERIFY(!QFile::exists(path("tolmira.conf")));
    }

    // Load and Save remember their file's folder, a game file's or a PDN file's; the next
    // run's dialogs open there.
    void loadAndSaveRememberTheFolder() {
        const QString file = path("tolmira.conf");
        QVERIFY(QDir().mkpath(path("games/more")));
        {
            app::Settings settings(file);
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(w.saveToFile(path("games/one.gam")));
            QCOMPARE(app::Settings(file).lastFolder(), path("games"));
            QVERIFY(w.loadFromFile(path("games/one.gam")));
            QVERIFY(w.saveToFile(path("games/more/two.gam")));
            QCOMPARE(app::Settings(file).lastFolder(), path("games/more"));
            // A failed load leaves the folder as it was.
            QVERIFY(!w.loadFromFile(path("missing.gam")));
            QCOMPARE(app::Settings(file).lastFolder(), path("games/more"));
            // PDN files count as well.
            QVERIFY(w.saveToFile(path("games/three.pdn")));
            QCOMPARE(app::Settings(file).lastFolder(), path("games"));
            QVERIFY(w.saveToFile(path("games/more/four.gam")));
            QVERIFY(w.loadFromFile(path("games/three.pdn")));
            QCOMPARE(app::Settings(file).lastFolder(), path("games"));
            QVERIFY(w.loadFromFile(path("games/more/four.gam")));
        }
        app::Settings settings(file);
        TestWindow w;
        w.useSettings(&settings);
        QTimer::singleShot(0, &w, [this] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->directory().absolutePath(), QDir(path("games/more")).absolutePath());
            d->reject();
        });
        QTest::mouseClick(w.widgets().loadButton, Qt::LeftButton);
    }
};

TOLMIRA_GUI_TEST(SettingsTest);
#include "settings_test.moc"
