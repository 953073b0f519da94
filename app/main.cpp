// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/start_up.h"
#include "app/victory_window.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    using namespace tolmira::app;
    {
        // Help and the version need no display: they are answered before the window
        // system is reached. Anything else is read again once Qt has taken its own options.
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const CommandLine raw(arguments);
        if (raw.wantsTextOnly()) {
            QCoreApplication core(argc, argv);
            prepareCoreApplication(core, languageNamed(raw.language()).value_or(Language::Russian));
            return CommandLine(QCoreApplication::arguments()).answer();
        }
    }
    QApplication app(argc, argv);
    Settings settings;
    QStringList arguments = QApplication::arguments();
    const QString named = CommandLine(arguments).language();
    std::optional<Language> language = Language::Russian;
    if (!named.isEmpty()) {
        language = languageNamed(named);
        if (!language) {
            std::fprintf(stderr, "tolmira: unknown language \"%s\"; use ru or en\n",
                         qPrintable(named));
            return 2;
        }
    } else {
        language = languageNamed(
            settings.language({QStringLiteral("ru"), QStringLiteral("en")}, QStringLiteral("ru")));
    }
    prepareApplication(app, language.value_or(Language::Russian));
    // Read again with the chosen language's texts for --help.
    const CommandLine line(arguments);
    if (const int status = line.answer(); status >= 0)
        return status;

    // The main window comes first: it sets up a game while the About window is shown. The
    // windows live on this stack: the victory window, a child of the main window, goes
    // before it; the About window has no parent.
    MainWindow mainWindow;
    mainWindow.useSettings(&settings);
    VictoryWindow victoryWindow(&mainWindow);
    mainWindow.setVictoryWindow(&victoryWindow);
    AboutWindow aboutWindow;
    aboutWindow.exec();

    if (!line.gameFile().isEmpty())
        mainWindow.openAtStart(line.gameFile());
    mainWindow.show();
    return app.exec();
}
