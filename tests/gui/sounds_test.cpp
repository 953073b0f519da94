// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds of play: which sound a landing, the end of a game and the clock make, the
// «Звук» item and its setting, nothing made while it is off, and silence without a device.
#include "app/effect_sink.h"
#include "app/settings.h"
#include "app/sound_module.h"
#include "app/sounds.h"
#include "gui_support.h"
#include "gui_test_registry.h"
#include "session/game_files.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

using namespace tolmira;
using namespace tolmira::guitest;
using app::Sound;

namespace {

// Writes down what it is told to play, into a list that outlives it.
class RecordingSink final : public app::SoundSink {
public:
    explicit RecordingSink(std::vector<Sound>& heard) : heard_(heard) {}
    void play(Sound sound) override { heard_.push_back(sound); }

private:
    std::vector<Sound>& heard_;
};

// A sink maker that counts the sinks it makes, each recording into `heard`.
struct RecordingSinks {
    std::vector<Sound> heard;
    int made = 0;
    app::Sounds::SinkMaker maker() {
        return [this] {
            ++made;
            return std::make_unique<RecordingSink>(heard);
        };
    }
};

// A person's move from square to square over the landings given, one step each.
bool playSteps(TestWindow& w, std::initializer_list<const char*> squares) {
    std::vector<PathStep> path;
    const char* from = nullptr;
    for (const char* square : squares) {
        if (from) {
            const QPoint a = squareCell(from), b = squareCell(square);
            path.push_back({a.x(), a.y(), b.x(), b.y()});
        }
        from = square;
    }
    return w.session().playPersonMove(path);
}

// Between two people: White crowns on h8, Black captures b4 and lands on a3, White's king
// steps back, and Black's man on a3 is left without a move. Both rule sets play it so.
bool playShortGame(TestWindow& w, board::RuleSet rules) {
    w.session().load(GameFromFile{test::savedPosition("W:Wb2,c1,b4,d6,g7:Bc5", pkHuman, pkHuman),
                                  std::nullopt, rules});
    return playSteps(w, {"g7", "h8"}) && playSteps(w, {"c5", "a3"}) && playSteps(w, {"h8", "g7"});
}

// The little-endian number of `size` bytes at `offset`.
quint32 numberAt(const QByteArray& bytes, int offset, int size) {
    quint32 n = 0;
    for (int i = size; i-- > 0;)
        n = n << 8 | quint8(bytes[offset + i]);
    return n;
}

} // namespace

class SoundsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No sound server to find, whatever the machine has: the real sink is tested
        // without a device, as on a build machine.
        qputenv("PULSE_SERVER", "unix:/nonexistent/tolmira-test");
    }

    void soundForEachEvent() {
        struct Row {
            const char* name;
            std::function<void(app::Sounds&)> event;
            Sound expected;
        };
        const std::vector<Row> rows{
            {"plain step", [](app::Sounds& s) { s.stepLanded(false, false); }, Sound::move},
            {"capture", [](app::Sounds& s) { s.stepLanded(true, false); }, Sound::capture},
            {"crowning", [](app::Sounds& s) { s.stepLanded(false, true); }, Sound::crowning},
            {"capture that crowns", [](app::Sounds& s) { s.stepLanded(true, true); },
             Sound::crowning},
            {"end of a game", [](app::Sounds& s) { s.gameEnded(); }, Sound::gameEnd},
            {"clock tick", [](app::Sounds& s) { s.clockTick(); }, Sound::clockTick},
        };
        for (const Row& row : rows) {
            RecordingSinks sinks;
            app::Sounds sounds(sinks.maker());
            sounds.setOn(true);
            row.event(sounds);
            QVERIFY2(sinks.heard == std::vector<Sound>{row.expected}, row.name);
        }
    }

    // Each sound is among the program's resources as a short 16-bit mono PCM WAV file, its
    // format chunk first and its samples right after, as the script writes them.
    void soundFilesArePlayable() {
        for (int i = 0; i < app::soundCount; ++i) {
            const QString name = app::soundFile(Sound(i));
            QFile file(name);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray wav = file.readAll();
            QVERIFY2(wav.size() > 44 && wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt ",
                     qPrintable(name));
            QCOMPARE(numberAt(wav, 20, 2), 1u); // PCM
            QCOMPARE(numberAt(wav, 22, 2), 1u); // mono
            const quint32 rate = numberAt(wav, 24, 4);
            QVERIFY(rate == 44100 || rate == 48000);
            QCOMPARE(numberAt(wav, 34, 2), 16u);
            QCOMPARE(wav.mid(36, 4), QByteArray("data"));
            const quint32 bytes = numberAt(wav, 40, 4);
            QCOMPARE(qsizetype(bytes), wav.size() - 44);
            QVERIFY2(bytes > 0 && bytes < rate, qPrintable(name)); // under half a second
        }
    }

    // Off, no event makes a sink or plays; turned off, the sink goes, and the next sound
    // after turning on makes a new one.
    void offMakesNothing() {
        RecordingSinks sinks;
        app::Sounds sounds(sinks.maker());
        QVERIFY(!sounds.on());
        sounds.stepLanded(true, true);
        sounds.gameEnded();
        sounds.clockTick();
        QCOMPARE(sinks.made, 0);
        QVERIFY(!sounds.sinkMade());

        sounds.setOn(true);
        QCOMPARE(sinks.made, 0);
        sounds.clockTick();
        QCOMPARE(sinks.made, 1);
        sounds.setOn(false);
        QVERIFY(!sounds.sinkMade());
        sounds.clockTick();
        sounds.setOn(true);
        sounds.clockTick();
        QCOMPARE(sinks.made, 2);
        QVERIFY(sinks.heard == (std::vector<Sound>{Sound::clockTick, Sound::clockTick}));
    }

    // «Звук» is in the window's menu, unticked at first; ticking it turns the sounds on and
    // is remembered for the next run, as unticking is.
    void menuItemAndSetting() {
        QTemporaryDir dir;
        app::Settings settings(dir.filePath(QStringLiteral("tolmira.conf")));
        {
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(w.showAndWait());
            QVERIFY(!w.soundOn());
            withMenuItem(w, QStringLiteral("Звук"), [](QAction* sound) {
                QVERIFY(sound);
                QVERIFY(sound->isCheckable());
                QVERIFY(!sound->isChecked());
                sound->trigger();
            });
            QVERIFY(w.soundOn());
            QVERIFY(settings.sound());
            // Turned on, still nothing is made before a sound is due.
            QVERIFY(!w.sounds().sinkMade());
        }
        {
            TestWindow w;
            w.useSettings(&settings);
            QVERIFY(w.soundOn());
            QVERIFY(w.showAndWait());
            withMenuItem(w, QStringLiteral("Звук"), [](QAction* sound) {
                QVERIFY(sound);
                QVERIFY(sound->isChecked());
                sound->trigger();
            });
            QVERIFY(!w.soundOn());
        }
        TestWindow again;
        again.useSettings(&settings);
        QVERIFY(!again.soundOn());
    }

    // A game played on the board is heard step by step and at its end, under both rule
    // sets; with the sounds off the same game makes nothing at all.
    void playedGameIsHeard() {
        for (const board::RuleSet rules : {board::RuleSet::Tolmira, board::RuleSet::Russian}) {
            RecordingSinks sinks;
            TestWindow w;
            w.sounds().setSinkMaker(sinks.maker());
            QVERIFY(w.showAndWait());
            w.setSoundOn(true);
            QVERIFY(playShortGame(w, rules));
            QVERIFY(sinks.heard == (std::vector<Sound>{Sound::crowning, Sound::capture, Sound::move,
                                                       Sound::gameEnd}));

            RecordingSinks silent;
            TestWindow off;
            off.sounds().setSinkMaker(silent.maker());
            QVERIFY(off.showAndWait());
            QVERIFY(playShortGame(off, rules));
            QCOMPARE(silent.made, 0);
            QVERIFY(!off.sounds().sinkMade());
        }
    }

    // Take-back, replay and stepping through the move list show positions without moving a
    // piece on the board: they are silent.
    void reviewIsSilent() {
        RecordingSinks sinks;
        TestWindow w;
        w.sounds().setSinkMaker(sinks.maker());
        QVERIFY(w.showAndWait());
        QVERIFY(loadKingsToAndFro(w, 3));
        w.setSoundOn(true);
        w.viewMove(1);
        w.viewMove(4);
        w.backToGame();
        w.takeBack();
        w.replay();
        QVERIFY(sinks.heard.empty());
    }

    // A module that is not there or is no library gives no sink, and play goes on silent.
    // A clock ticks through each of its last ten seconds, and its flag ends the game with
    // the end's sound.
    void clockTicksToItsFlag() {
        using std::chrono::milliseconds;
        milliseconds now{5000};
        RecordingSinks sinks;
        TestWindow w;
        w.session().setTimeSource([&now] { return now; });
        w.sounds().setSinkMaker(sinks.maker());
        QVERIFY(w.showAndWait());
        w.setSoundOn(true);
        w.session().newGame(pkHuman, pkHuman);
        w.chooseTimeControl(TimeControl{milliseconds(12300), {}, 0});
        std::vector<Sound> expected;
        for (int second = 9; second >= 0; --second) {
            now = milliseconds(5000 + 12300 - second * 1000 - 500);
            expected.push_back(Sound::clockTick);
            QTRY_VERIFY(sinks.heard == expected);
        }
        now += milliseconds(1000);
        expected.push_back(Sound::gameEnd);
        QTRY_VERIFY(sinks.heard == expected);
    }

    void badModuleGivesNoSink() {
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("libtolmira_sound.so"));
        writeFile(text, "not a library\n");
        for (const QString& file : {dir.filePath(QStringLiteral("missing.so")), text})
            QVERIFY2(!app::loadEffectSink(file), qPrintable(file));
    }

    // Without a sound device the sound module's sink plays every sound into silence and says
    // nothing.
    void silentWithoutDevice() {
        TestWindow w;
        w.sounds().setSinkMaker(
            [] { return app::loadEffectSink(QStringLiteral(TOLMIRA_SOUND_MODULE_PATH)); });
        QVERIFY(w.showAndWait());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        w.setSoundOn(true);
        QVERIFY(playShortGame(w, board::RuleSet::Russian));
        QVERIFY(w.sounds().sinkMade());
        w.sounds().clockTick();
        QTest::qWait(50);
    }
};

TOLMIRA_GUI_TEST(SoundsTest);
#include "sounds_test.moc"
