#include "app/about_window.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "app/victory_window.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption langOption(
        QStringLiteral("lang"),
        QCoreApplication::translate("main", "Язык окна: ru (по умолчанию) или en."),
        QStringLiteral("language"));
    parser.addOption(langOption);
    parser.process(app);
    auto language = tolmira::app::Language::Russian;
    if (parser.isSet(langOption)) {
        const auto chosen = tolmira::app::languageNamed(parser.value(langOption));
        if (!chosen) {
            std::fprintf(stderr, "tolmira: unknown language \"%s\"; use ru or en\n",
                         qPrintable(parser.value(langOption)));
            return 2;
        }
        language = *chosen;
    }
    tolmira::app::prepareApplication(app, language);

    // The main window comes first: it sets up a game while the About window is shown.
    tolmira::app::MainWindow mainWindow;
    tolmira::app::VictoryWindow victoryWindow(&mainWindow);
    mainWindow.setVictoryWindow(&victoryWindow);
    tolmira::app::AboutWindow aboutWindow;
    aboutWindow.exec();

    mainWindow.show();
    return app.exec();
}
