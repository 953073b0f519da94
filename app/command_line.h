// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolmira::app {

// What the game's command line asks for: a game file to open at start-up, the language,
// help or the version. It is read whole before Qt opens a display, Qt's own options
// included, so that help, the version and wrong usage are answered alike with a display
// or without one.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // `arguments` as main() gets them, the program's name first. The texts of help and of
    // the errors are those of the translation installed when the object is made.
    explicit CommandLine(const QStringList& arguments);

    // The line is well formed and asks for neither help nor the version.
    bool startsGame() const;
    // Prints help, the version or what is wrong with the line, and returns the exit
    // status (0, or 2 for wrong usage); returns -1 and prints nothing when the game is to
    // start.
    int answer() const;
    // The game file to open at start-up, empty for none.
    QString gameFile() const;
    // The language --lang names; nothing when it is not given or names none there is.
    std::optional<Language> language() const;

private:
    QCommandLineParser parser_;
    bool parsed_ = false;
    QString error_;
    bool pointToHelp_ = true; // the error is followed by the line that points to --help
};

} // namespace tolmira::app
