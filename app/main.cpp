#include "app/about_window.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "app/victory_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tolmira::app::prepareApplication(app);

    // The main window comes first: it sets up a game while the About window is shown.
    tolmira::app::MainWindow mainWindow;
    tolmira::app::VictoryWindow victoryWindow(&mainWindow);
    mainWindow.setVictoryWindow(&victoryWindow);
    tolmira::app::AboutWindow aboutWindow;
    aboutWindow.exec();

    mainWindow.show();
    return app.exec();
}
