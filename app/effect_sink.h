// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/sounds.h"

#include <memory>

namespace tolmira::app {

// The sounds through Qt's sound effects on the default audio output, from the WAV files
// among the program's resources. Without an output it stays silent and says nothing, and
// starts to sound once one appears.
std::unique_ptr<SoundSink> makeEffectSink();

} // namespace tolmira::app
