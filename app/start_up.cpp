// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include "app/app_info.h"
#include "app/pictures.h"
#include "view/log_category.h"

#include <QApplication>
#include <QFont>

namespace tolmira::app {

void prepareCoreApplication(QCoreApplication& app, Language language) {
    QCoreApplication::setApplicationName(QStringLiteral("tolmira"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(programVersion));
    // Qt's own texts (standard buttons, the file dialog) and the program's in the chosen
    // language; the application owns the translators.
    if (!installLanguage(app, language))
        qCWarning(lcTolmira, "the %s translation could not be loaded; the texts stay as they are",
                  qPrintable(languageName(language)));
}

void prepareApplication(QApplication& app, Language language) {
    // The windows name the fonts Arial Cyr and MS Sans Serif; Liberation Sans has Arial's
    // metrics and Cyrillic letters and stands in for both.
    QFont::insertSubstitution(QStringLiteral("Arial Cyr"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    prepareCoreApplication(app, language);
    QApplication::setWindowIcon(appIcon());
}

} // namespace tolmira::app
