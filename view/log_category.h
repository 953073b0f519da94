// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace tolmira {

// Warnings a player never sees but a developer needs: a picture that could not be drawn,
// a translation that could not be loaded. Silenced with QT_LOGGING_RULES="tolmira=false".
Q_DECLARE_LOGGING_CATEGORY(lcTolmira)

} // namespace tolmira
