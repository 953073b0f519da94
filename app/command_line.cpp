// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCoreApplication>

#include <cstdio>

namespace tolmira::app {

namespace {

// Qt's own options for a program with windows, which Qt takes from the line once it
// starts: those that take a value, then those that take none. They are read here too, so
// that the whole line can be judged before Qt starts, and are left out of --help.
const char* const qtOptionsWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme",   "plugin", "display",
    "name",         "geometry",           "qwindowgeometry", "icon",   "qwindowicon",
    "title",        "qwindowtitle",       "session",         "style",  "stylesheet",
    "qmljsdebugger"};
const char* const qtFlags[] = {"reverse", "widgetcount"};

// What --help-all adds to the help: the names of Qt's own options.
QString qtOptionsText() {
    QString text =
        QLatin1Char('\n') +
        QCoreApplication::translate("CommandLine", "Параметры Qt (описаны в документации Qt):") +
        QLatin1Char('\n');
    const QString value = QCoreApplication::translate("CommandLine", "значение");
    for (const char* name : qtOptionsWithValue)
        text += QStringLiteral("  -%1 <%2>\n").arg(QLatin1String(name), value);
    for (const char* name : qtFlags)
        text += QStringLiteral("  -%1\n").arg(QLatin1String(name));
    return text;
}

} // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    // Qt's options are single-dash words ("-platform"), not runs of one-letter options.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(
        tr("Русские шашки: партия на доске 8×8 против компьютера или вдвоём."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(QCommandLineOption(QStringLiteral("lang"),
                                         tr("Язык окна: ru (по умолчанию) или en."), tr("язык")));
    for (const char* name : qtOptionsWithValue) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }
    for (const char* name : qtFlags) {
        QCommandLineOption option{QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }
    parser_.addPositionalArgument(
        tr("ФАЙЛ"), tr("Сохранённая партия (.gam или .pdn), которую открыть при запуске."),
        tr("[ФАЙЛ]"));
    parsed_ = parser_.parse(arguments);
    if (!parsed_) {
        error_ = parser_.errorText();
    } else if (parser_.positionalArguments().size() > 1) {
        error_ = tr("Можно открыть только один файл партии.");
    } else if (parser_.isSet(QStringLiteral("lang")) && !language()) {
        // The message names the languages there are: the pointer to --help would add
        // nothing.
        error_ = tr("Неизвестный язык «%1»: можно ru или en.")
                     .arg(parser_.value(QStringLiteral("lang")));
        pointToHelp_ = false;
    }
}

bool CommandLine::startsGame() const {
    return error_.isEmpty() && !parser_.isSet(QStringLiteral("help")) &&
           !parser_.isSet(QStringLiteral("help-all")) && !parser_.isSet(QStringLiteral("version"));
}

int CommandLine::answer() const {
    const QString name = QCoreApplication::applicationName();
    if (!error_.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error_));
        if (pointToHelp_)
            std::fprintf(stderr, "%s\n", qPrintable(tr("Подробнее: %1 --help").arg(name)));
        return 2;
    }
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
        QString text = parser_.helpText();
        if (parser_.isSet(QStringLiteral("help-all")))
            text += qtOptionsText();
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(name),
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

std::optional<Language> CommandLine::language() const {
    // Read from a line that is wrong elsewhere too, so that its error is in that language.
    if (!parser_.isSet(QStringLiteral("lang")))
        return std::nullopt;
    return languageNamed(parser_.value(QStringLiteral("lang")));
}

} // namespace tolmira::app
