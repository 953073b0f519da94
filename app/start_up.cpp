#include "app/start_up.h"

#include "app/pictures.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace tolmira::app {

void prepareApplication(QApplication& app) {
    // The windows name the fonts they were designed with; Liberation Sans has Arial's
    // metrics and Cyrillic letters.
    QFont::insertSubstitution(QStringLiteral("Arial Cyr"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;

    QApplication::setApplicationName(QStringLiteral("tolmira"));
    QApplication::setWindowIcon(appIcon());
}

} // namespace tolmira::app
