// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCoreApplication>

#include <cstdio>

namespace tolmira::app {

CommandLine::CommandLine(const QStringList& arguments) {
    parser_.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Русские шашки: партия на доске 8×8 против компьютера или вдвоём."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(QCommandLineOption(
        QStringLiteral("lang"),
        QCoreApplication::translate("main", "Язык окна: ru (по умолчанию) или en."),
        QStringLiteral("language")));
    parser_.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "ФАЙЛ"),
        QCoreApplication::translate("CommandLine", "Сохранённая партия (.gam), которую открыть "
                                                   "при запуске."),
        QCoreApplication::translate("CommandLine", "[ФАЙЛ]"));
    parsed_ = parser_.parse(arguments);
    if (!parsed_)
        error_ = parser_.errorText();
    else if (parser_.positionalArguments().size() > 1)
        error_ =
            QCoreApplication::translate("CommandLine", "Можно открыть только один файл партии.");
}

bool CommandLine::wantsTextOnly() const {
    return error_.isEmpty() &&
           (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("version")));
}

int CommandLine::answer() const {
    if (!error_.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(error_),
                     qPrintable(QCoreApplication::translate("CommandLine", "Подробнее: %1 --help")
                                    .arg(QCoreApplication::applicationName())));
        return 2;
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser_.helpText()), stdout);
        return 0;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    return -1;
}

QString CommandLine::gameFile() const {
    return parsed_ && !parser_.positionalArguments().isEmpty()
               ? parser_.positionalArguments().constFirst()
               : QString();
}

} // namespace tolmira::app

namespace tolmira::app {

QString CommandLine::language() const {
    return parsed_ ? parser_.value(QStringLiteral("lang")) : QString();
}

} // namespace tolmira::app
