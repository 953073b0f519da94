// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/start_up.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// The language of the window and of what the command line prints: the one --lang names,
// else the one remembered, else Russian.
tolmira::app::Language chosenLanguage(const tolmira::app::CommandLine& line,
                                      const tolmira::app::Settings& settings) {
    using namespace tolmira::app;
    if (const auto named = line.language())
        return *named;
    return languageNamed(
               settings.language({languageName(Language::Russian), languageName(Language::English)},
                                 languageName(Language::Russian)))
        .value_or(Language::Russian);
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace tolmira::app;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The whole line is judged before Qt opens a display: help, the version and wrong
    // usage need none.
    const CommandLine line(arguments);
    if (!line.startsGame()) {
        QCoreApplication core(argc, argv);
        const Settings settings;
        prepareCoreApplication(core, chosenLanguage(line, settings));
        // Read again with the chosen language's texts.
        return CommandLine(arguments).answer();
    }
    QApplication app(argc, argv);
    Settings settings;
    prepareApplication(app, chosenLanguage(line, settings));

    // The main window comes first: it sets up a game while the About window is shown. It
    // owns the victory window, which it builds when a game first ends; the About window has
    // no parent.
    MainWindow mainWindow;
    mainWindow.useSettings(&settings);
    // The player's archive; XDG_DATA_HOME moves it, as it moves the background picture.
    mainWindow.useArchive(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/tolmira/my-games.pdn"));
    mainWindow.buildVictoryWindowWhenNeeded();
    AboutWindow aboutWindow;
    {
        // The first game's clock waits until its window is there to be seen.
        const tolmira::ClockHold hold(mainWindow.session());
        aboutWindow.exec();
    }

    if (!line.gameFile().isEmpty())
        mainWindow.openAtStart(line.gameFile());
    mainWindow.show();
    return app.exec();
}
