// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli.h"

#include "tools/cli_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <utility>

namespace tolmira {

namespace {

std::vector<CliCommand> allCommands() {
    return {analyzeCommand(),  playCommand(),   newCommand(),     fenCommand(),
            selfplayCommand(), perftCommand(),  matchCommand(),   gamesCommand(),
            replayCommand(),   evalCommand(),   reviewCommand(),  hubCommand(),
            exploreCommand()};
}

std::string usageText(const std::vector<CliCommand>& commands) {
    std::string text = "Usage:\n";
    for (const CliCommand& c : commands)
        text += c.usage;
    return text + "  tolmira-cli --help\n";
}

std::string helpText(const std::vector<CliCommand>& commands) {
    std::string text = "tolmira-cli - the headless companion of the Tolmira draughts game.\n"
                       "\n"
                       "Usage:\n";
    for (std::size_t i = 0; i < commands.size(); ++i)
        text += (i ? "\n" : "") + commands[i].usage + commands[i].description;
    return text +
           "\n"
           "  tolmira-cli --help | --version\n"
           "      Prints this text, or the version of the program.\n"
           "\n"
           "Squares are numbered as on the board grid: columns 1..8 from the left, rows 0..7\n"
           "from the top; player 1 (light) starts on rows 0..2 and moves first.\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read, was refused or could not be\n"
           "written, a position text was refused, or an outside engine cannot play a match\n"
           "(one line on stderr says why), 2 wrong usage, 3 selfplay found a broken\n"
           "position (stderr says which game, which move and what broke, with the board).\n";
}

} // namespace

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const std::vector<CliCommand> commands = allCommands();
    auto badUsage = [&](const std::string& why) {
        err << "tolmira-cli: " << why << "\n" << usageText(commands);
        return 2;
    };

    CLI::App app;
    // Set before the subcommands are added, which take it over.
    app.set_help_flag("--help,-h");
    const CLI::Option* version = app.add_flag("--version");
    // Unknown words are reported in our own words, after parsing.
    app.allow_extras();
    // A second command name is an operand of the first ("analyze new" reads a file "new").
    app.require_subcommand(0, 1);
    CLI::App* helpCommand = app.add_subcommand("help")->allow_extras();
    std::vector<std::pair<const CLI::App*, CliRun>> runs;
    for (const CliCommand& c : commands) {
        CLI::App* sub = app.add_subcommand(c.name)->allow_extras();
        runs.emplace_back(sub, c.declare(*sub));
    }

    // The parser loses a "--" that follows an option's value, so the words after the first
    // one past the command's name are kept apart and handed over as operands.
    std::vector<std::string> words(argv + 1, argv + argc);
    std::vector<std::string> afterMark;
    if (const auto mark =
            std::find(words.begin() + std::min<std::size_t>(words.size(), 1), words.end(), "--");
        mark != words.end()) {
        afterMark.assign(mark + 1, words.end());
        words.erase(mark, words.end());
    }
    std::reverse(words.begin(), words.end());
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp&) {
        out << helpText(commands);
        return 0;
    } catch (const CLI::ParseError& e) {
        return badUsage(e.what());
    }
    if (version->count() > 0) {
        out << "tolmira-cli " << TOLMIRA_VERSION << "\n";
        return 0;
    }
    if (!app.remaining().empty())
        return badUsage("unknown command " + app.remaining().front());
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty())
        return badUsage("no command given");
    if (chosen[0] == helpCommand) {
        out << helpText(commands);
        return 0;
    }
    for (const auto& [sub, run] : runs) {
        if (sub != chosen[0])
            continue;
        try {
            return run({out, err, sub->remaining(), afterMark});
        } catch (const UsageError& e) {
            return badUsage(e.what());
        }
    }
    return badUsage("no command given");
}

} // namespace tolmira
