// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QCoreApplication;

namespace tolmira::app {

// The languages the window speaks. Russian is the program's own; English comes from the
// translation built into the program.
enum class Language { Russian, English };

// "ru" or "en" (any case); nothing for any other name.
std::optional<Language> languageNamed(const QString& name);
QString languageName(Language language);

// Puts the program's texts and Qt's own (dialogs, standard buttons) into `language`,
// replacing the translations installed before, whatever the system's locale. Returns
// false when a translation could not be loaded; the texts then stay Russian.
bool installLanguage(QCoreApplication& app, Language language);

} // namespace tolmira::app
