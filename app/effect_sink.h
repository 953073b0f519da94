// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/sounds.h"

#include <QString>

#include <array>

// The sound module: the sounds through Qt's sound effects, in a library of its own that the
// program loads only once a sound is first due, so that Qt Multimedia costs nothing to a
// run that plays none.

namespace tolmira::app {

// The resource that holds `sound`, a WAV file (":/sounds/move.wav").
inline QString soundFile(Sound sound) {
    constexpr std::array<const char*, soundCount> names{"move", "capture", "crowning", "game_end",
                                                        "clock_tick"};
    return QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(names[std::size_t(sound)]));
}

// The module's one entry point, found by this name.
inline constexpr const char* effectSinkEntry = "tolmiraEffectSink";
using EffectSinkEntry = SoundSink* (*)();

} // namespace tolmira::app

// A sink that plays on the default audio output, from the program's resources; the caller
// owns it. Without an output it stays silent and says nothing, and starts to sound once one
// appears.
extern "C" tolmira::app::SoundSink* tolmiraEffectSink();
