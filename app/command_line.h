// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace tolmira::app {

// What the game's command line asks for: a game file to open at start-up, help or the
// version. Help and the version are answered without opening a window.
class CommandLine {
public:
    // `arguments` as the application object gives them, the program's name first.
    explicit CommandLine(const QStringList& arguments);

    // The line is well formed and asks only for help or the version.
    bool wantsTextOnly() const;
    // Prints help, the version or what is wrong with the line, and returns the exit
    // status (0, or 2 for wrong usage); returns -1 and prints nothing when the game is to
    // start. Needs the application object.
    int answer() const;
    // The game file to open at start-up, empty for none.
    QString gameFile() const;
    // The value of --lang, empty when not given.
    QString language() const;

private:
    QCommandLineParser parser_;
    bool parsed_ = false;
    QString error_;
};

} // namespace tolmira::app
