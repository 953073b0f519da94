// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/sounds.h"

#include <QString>

#include <memory>

namespace tolmira::app {

// The sound module's sink, loaded from beside the program (a build) or from the program's
// library folder (an installed program); null, with a warning in the log, when neither
// holds a module that loads.
std::unique_ptr<SoundSink> makeEffectSink();
// The same from the module `fileName`; null, with the reason in `error` where given, when it
// does not load.
std::unique_ptr<SoundSink> loadEffectSink(const QString& fileName, QString* error = nullptr);

} // namespace tolmira::app
