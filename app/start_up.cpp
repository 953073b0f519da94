#include "app/start_up.h"

#include "app/pictures.h"
#include "view/log_category.h"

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

    // Qt's own texts (standard buttons, the file dialog) in Russian; the application owns
    // the translator.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qtbase_ru"), folder)) {
        QApplication::installTranslator(translator);
    } else {
        qCWarning(lcTolmira, "Qt's Russian translation qtbase_ru could not be loaded from %s",
                  qUtf8Printable(folder));
        delete translator;
    }

    QApplication::setApplicationName(QStringLiteral("tolmira"));
    QApplication::setWindowIcon(appIcon());
}

} // namespace tolmira::app
