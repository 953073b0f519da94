// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sounds.h"

#include <utility>

namespace tolmira::app {

// The event methods only choose a sound; play() does the rest, making the sink on demand and
// dropping the sound while sounds are off.
Sounds::Sounds(SinkMaker makeSink) : makeSink_(std::move(makeSink)) {}

Sounds::~Sounds() = default;

void Sounds::setOn(bool on) {
    on_ = on;
    if (!on_)
        sink_.reset();
}

void Sounds::setSinkMaker(SinkMaker makeSink) {
    makeSink_ = std::move(makeSink);
    sink_.reset();
}

void Sounds::stepLanded(bool captured, bool crowned) {
    play(crowned ? Sound::crowning : captured ? Sound::capture : Sound::move);
}

void Sounds::gameEnded() {
    play(Sound::gameEnd);
}

void Sounds::clockTick() {
    play(Sound::clockTick);
}

void Sounds::play(Sound sound) {
    if (!on_)
        return;
    // A maker that gave null is asked again at the next sound.
    if (!sink_ && makeSink_)
        sink_ = makeSink_();
    if (sink_)
        sink_->play(sound);
}

} // namespace tolmira::app
