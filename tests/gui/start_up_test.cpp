// SPDX-License-Identifier: GPL-3.0-or-later
// What the program does at start-up: its command line, the game file named on it and the
// background picture.
#include "gui_support.h"
#include "gui_test_registry.h"
#include "rules/game_file.h"
#include "rules/pieces.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tolmira;
using namespace tolmira::guitest;

class StartUpTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    // The game program run with `arguments`, with the offscreen display or without any
    // display to reach, and with `rememberedLanguage` in its settings unless empty.
    struct Run {
        int status = -1;
        QString out, err;
    };
    Run runGame(const QStringList& arguments, bool withDisplay,
                const QString& rememberedLanguage = {}) {
        QTemporaryDir config;
        if (!rememberedLanguage.isEmpty()) {
            QDir().mkpath(config.filePath("tolmira"));
            writeFile(config.filePath("tolmira/tolmira.conf"),
                      "[General]\nlanguage=" + rememberedLanguage.toUtf8() + "\n");
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        if (withDisplay)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        // Without one Qt complains on stderr, which the cases check.
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        p.setProcessEnvironment(env);
        p.start(TOLMIRA_GAME_PATH, arguments);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Help and the version are printed, and wrong usage says what is wrong and exits with
    // 2, before any window opens: the same with a display and without one. `out` is a
    // part of what is printed (nothing when empty); `err` is all of the errors.
    void commandLineAnswers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("remembered"); // the language in the settings
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{"--help"} << "" << 0
                                << "  --lang <язык>  Язык окна: ru (по умолчанию) или en.\n"
                                   "\n"
                                   "Аргументы:\n"
                                   "  ФАЙЛ           Сохранённая партия (.gam или .pdn)"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << "" << 0 << "--version"
                            << "";
        QTest::newRow("--help in English")
            << QStringList{"--lang", "en", "--help"} << "" << 0
            << "  --lang <language>  Language of the window: ru (the default) or en.\n"
               "\n"
               "Arguments:\n"
               "  FILE               A saved game (.gam or .pdn) to open at start-up.\n"
            << "";
        QTest::newRow("--help-all: Qt's options too")
            << QStringList{"--help-all"} << "" << 0 << "  -platform <значение>\n"
            << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << "" << 0 << "tolmira " TOLMIRA_VERSION "\n"
            << "";
        QTest::newRow("Qt options then the version")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "--version"} << ""
            << 0 << "tolmira " TOLMIRA_VERSION "\n"
            << "";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << "" << 2 << ""
            << "tolmira: Неизвестный параметр «bogus».\nПодробнее: tolmira --help\n";
        QTest::newRow("unknown option in English")
            << QStringList{"--lang", "en", "--bogus"} << "" << 2 << ""
            << "tolmira: Unknown option 'bogus'.\nMore: tolmira --help\n";
        QTest::newRow("two files")
            << QStringList{"a.gam", "b.gam"} << "" << 2 << ""
            << "tolmira: Можно открыть только один файл партии.\nПодробнее: tolmira --help\n";
        QTest::newRow("unknown language") << QStringList{"--lang", "de"} << "" << 2 << ""
                                          << "tolmira: Неизвестный язык «de»: можно ru или en.\n";
        QTest::newRow("unknown language, English remembered")
            << QStringList{"--lang", "de"} << "en" << 2 << ""
            << "tolmira: Unknown language 'de': use ru or en.\n";
        QTest::newRow("empty language") << QStringList{"--lang="} << "" << 2 << ""
                                        << "tolmira: Неизвестный язык «»: можно ru или en.\n";
        QTest::newRow("English remembered, Russian asked for")
            << QStringList{"--lang", "ru", "x", "y"} << "en" << 2 << ""
            << "tolmira: Можно открыть только один файл партии.\nПодробнее: tolmira --help\n";
    }
    void commandLineAnswers() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, remembered);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runGame(arguments, false, remembered);
        QCOMPARE(run.status, status);
        if (out.isEmpty())
            QCOMPARE(run.out, QString());
        else
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QCOMPARE(run.err, err);

        const Run withDisplay = runGame(arguments, true, remembered);
        QCOMPARE(withDisplay.status, run.status);
        QCOMPARE(withDisplay.out, run.out);
        QCOMPARE(withDisplay.err, run.err);
    }

    // The file opens with no activation of the window (none comes without a window
    // manager), and a later first activation leaves the player kinds it holds.
    void fileOpensAndKeepsItsKinds() {
        const QString name = path("start.gam");
        SavedGame g = test::savedPosition("B:Wa3:Bh8", pkHuman, pkHuman, 3, 4);
        const auto bytes = encodeGame(g);
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        f.close();

        TestWindow w;
        w.openAtStart(name);
        QVERIFY(w.showAndWait());
        QTRY_COMPARE(w.game().state().currentPlayer, 2);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.game().state().chosenKind[1], pkHuman);
        QCOMPARE(w.game().state().chosenKind[2], pkHuman);
        QCOMPARE(w.game().state().score[2], 4);
        QVERIFY(w.errors.isEmpty());
    }

    // A refused file is reported as Load reports it, and the new game stays.
    void refusedFileReportedAsLoadDoes() {
        TestWindow reference;
        QVERIFY(!reference.loadFromFile(path("missing.gam")));

        TestWindow w;
        w.openAtStart(path("missing.gam"));
        QVERIFY(w.showAndWait());
        QTRY_COMPARE(w.errors.size(), 1);
        QCOMPARE(w.errors, reference.errors);
        QCOMPARE(w.game().state().currentPlayer, 1);
    }

    // backgr.bmp comes from the folder the program starts in, else from the user's data
    // folder; without either there is no background picture.
    void backgroundFromStartOrDataFolder_data() {
        QTest::addColumn<bool>("inStartFolder");
        QTest::addColumn<bool>("inDataFolder");
        QTest::addColumn<QRgb>("colour"); // 0: no picture
        QTest::newRow("start folder") << true << false << qRgb(255, 0, 0);
        QTest::newRow("data folder") << false << true << qRgb(0, 0, 255);
        QTest::newRow("both: start folder first") << true << true << qRgb(255, 0, 0);
        QTest::newRow("neither") << false << false << QRgb(0);
    }
    void backgroundFromStartOrDataFolder() {
        QFETCH(bool, inStartFolder);
        QFETCH(bool, inDataFolder);
        QFETCH(QRgb, colour);
        QTemporaryDir start, data;
        auto picture = [](QRgb c) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(c);
            return image;
        };
        if (inStartFolder)
            QVERIFY(picture(qRgb(255, 0, 0)).save(start.filePath("backgr.bmp"), "BMP"));
        if (inDataFolder) {
            QVERIFY(QDir().mkpath(data.filePath("tolmira")));
            QVERIFY(picture(qRgb(0, 0, 255)).save(data.filePath("tolmira/backgr.bmp"), "BMP"));
        }
        const QString oldFolder = QDir::currentPath();
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        QDir::setCurrent(start.path());
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        TestWindow w;
        QDir::setCurrent(oldFolder);
        qputenv("XDG_DATA_HOME", oldData);

        if (colour == 0) {
            QVERIFY(!w.widgets().backgroundPicture);
            return;
        }
        QVERIFY(w.widgets().backgroundPicture);
        QCOMPARE(w.widgets().backgroundPicture->image().pixel(0, 0), colour);
    }
};

TOLMIRA_GUI_TEST(StartUpTest);
#include "start_up_test.moc"
