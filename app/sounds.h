// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tolmira::app {

enum class Sound : std::uint8_t { move, capture, crowning, gameEnd, clockTick };
constexpr int soundCount = 5;

// Where the sounds go: the speakers, or a test's recorder.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void play(Sound sound) = 0;
};

// The sounds of play: which one a landing, the end of a game or the clock makes, heard
// only while the player has them on. Off, it holds no sink at all: nothing that could open
// an audio device exists until a sound is first due with them on.
class Sounds {
public:
    using SinkMaker = std::function<std::unique_ptr<SoundSink>()>;
    explicit Sounds(SinkMaker makeSink);
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Turning them off lets the sink go, and with it the audio device.
    void setOn(bool on);
    bool on() const { return on_; }
    bool sinkMade() const { return sink_ != nullptr; }
    // From the next sink made on.
    void setSinkMaker(SinkMaker makeSink);

    // A step of a move landed: the crowning is heard over the capture it may end.
    void stepLanded(bool captured, bool crowned);
    void gameEnded();
    // Called by the clock for each of its last ten seconds.
    void clockTick();

private:
    void play(Sound sound);

    SinkMaker makeSink_;
    std::unique_ptr<SoundSink> sink_;
    bool on_ = false;
};

} // namespace tolmira::app
