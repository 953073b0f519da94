// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/rule_set.h"

#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The option parser is known here only by name: it takes seconds to compile, so only
// cli.cpp and cli_command.cpp include it.
namespace CLI {
class App;
class Option;
} // namespace CLI

namespace tolmira {

class Game;

// Wrong usage found by a command: tolmira-cli prints "tolmira-cli: <what>" and the usage,
// and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command runs with besides the options it declared.
struct CliCall {
    std::ostream& out;
    std::ostream& err;
    // The command's words the parser did not take (unknown options, mostly), in order.
    std::vector<std::string> leftOver;
    // The words after "--": operands, whatever they look like.
    std::vector<std::string> afterMark;
};

// Runs a command whose arguments are parsed; returns the exit status and throws
// UsageError for wrong usage.
using CliRun = std::function<int(const CliCall& call)>;

// One command of tolmira-cli. A new command lives in its own tools/<name>_command.cpp,
// which defines its CliCommand function; it is declared below, listed in allCommands()
// in cli.cpp and added to tools/CMakeLists.txt.
struct CliCommand {
    std::string name;
    // Its lines of the usage summary, each "  tolmira-cli NAME ...\n".
    std::string usage;
    // What --help says under the usage lines, indented by six spaces.
    std::string description;
    // Adds the command's options and operands to its subcommand and returns what runs once
    // the whole command line is parsed (the parsed values live in what it captures).
    std::function<CliRun(CLI::App& sub)> declare;
};

// The commands, in the order the usage and --help list them; each is in its own file.
CliCommand analyzeCommand();
CliCommand playCommand();
CliCommand newCommand();
CliCommand fenCommand();
CliCommand selfplayCommand();
CliCommand perftCommand();
CliCommand matchCommand();
CliCommand gamesCommand();
CliCommand replayCommand();
CliCommand evalCommand();
CliCommand reviewCommand();
CliCommand hubCommand();
CliCommand exploreCommand();

// An option with one value, "--moves 5" or "--moves=5"; the last one given counts.
class ValueOption {
public:
    ValueOption(CLI::App& sub, std::string name);
    ValueOption(const ValueOption&) = delete;
    ValueOption& operator=(const ValueOption&) = delete;

    bool given() const;
    // The value; UsageError "NAME needs a value" when the option has none.
    const std::string& text() const;
    // The value as a whole number from `low` to `high`; UsageError otherwise, naming the
    // limit passed: "NAME is too large: at most HIGH" for a number above `high`, however
    // many digits it has, and "NAME needs a whole number of LOW or more" for the rest.
    template <typename Number>
    Number number(Number low, Number high = std::numeric_limits<Number>::max()) const {
        const std::string& v = text();
        Number value{};
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        const bool digitsOnly = end == v.data() + v.size();
        // More digits than the type holds are too large too, unless a minus came first.
        const bool tooLarge =
            ec == std::errc::result_out_of_range ? v[0] != '-' : ec == std::errc() && value > high;
        if (digitsOnly && tooLarge)
            throw UsageError(name_ + " is too large: at most " + std::to_string(high));
        if (ec != std::errc() || !digitsOnly || value < low)
            throw UsageError(name_ + " needs a whole number of " + std::to_string(low) +
                             " or more");
        return value;
    }

private:
    std::string name_;
    CLI::Option* option_;
};

// The rule set an option names: "tolmira" (the game's own rules, also when the option is
// not given) or "russian" (the official rules of Russian draughts); UsageError otherwise.
board::RuleSet ruleSetOption(const ValueOption& rules);

// Collects the command's operands, named `name` in the parser's messages, into `operands`.
void addOperands(CLI::App& sub, const std::string& name, std::vector<std::string>& operands);

// The one operand of a command that takes a single file: the operands the parser found,
// those after "--", or a lone word it took for an unknown option (a file named
// "-x.gam"). UsageError `wrongCount` for any other number of words.
std::string oneOperand(const std::vector<std::string>& operands, const CliCall& call,
                       const std::string& wrongCount);

// The operand of a command that takes at most one file: the operands the parser found and
// those after "--". Nothing when there is none; UsageError for a word the parser took for
// an option ("unknown option W") and `tooMany` for more than one.
std::optional<std::string> optionalOperand(const std::vector<std::string>& operands,
                                           const CliCall& call, const std::string& tooMany);

// Loads a game file into `game` with nothing else run (no turn starts, the file's player
// kinds become the chosen and active ones); prints why not to `err` and returns false
// when the file is refused.
bool loadInto(Game& game, const std::string& file, std::ostream& err);

// The game of a PDN file that --game N names (from 1), the first without it; UsageError
// for a value that is not a whole number of 1 or more.
std::optional<std::size_t> gameOption(const ValueOption& game);

} // namespace tolmira
