// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolmira::app {

namespace {

// Marks the translators this module installs, so that a change of language removes them.
constexpr char translatorName[] = "tolmira-language";

bool install(QCoreApplication& app, const QString& file, const QString& folder) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(translatorName));
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

std::optional<Language> languageNamed(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("ru"))
        return Language::Russian;
    if (n == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString languageName(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

bool installLanguage(QCoreApplication& app, Language language) {
    for (QTranslator* old : app.findChildren<QTranslator*>(QLatin1String(translatorName),
                                                           Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Dates and sizes in Qt's dialogs follow the language too, not the desktop's locale.
    if (language == Language::English) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Qt's own texts are English already; only the program's need a translation.
        return install(app, QStringLiteral("tolmira_en"), QStringLiteral(":/i18n"));
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return install(app, QStringLiteral("qtbase_ru"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace tolmira::app
