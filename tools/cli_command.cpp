// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli_command.h"

#include "rules/game.h"
#include "rules/game_file.h"

#include <CLI/CLI.hpp>

namespace tolmira {

namespace {

// What the parser records for an option given without its value; an empty value typed
// as such ("--moves ''") stays empty, and is refused as a value rather than as missing.
const std::string missingValue{'\0'};

} // namespace

ValueOption::ValueOption(CLI::App& sub, std::string name) : name_(std::move(name)) {
    // Zero values are accepted here so that a missing one gets our own message.
    option_ = sub.add_option(name_)
                  ->expected(0, 1)
                  ->default_str(missingValue)
                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

bool ValueOption::given() const {
    return option_->count() > 0;
}

void addOperands(CLI::App& sub, const std::string& name, std::vector<std::string>& operands) {
    sub.add_option(name, operands);
}

const std::string& ValueOption::text() const {
    const std::string& value = option_->results().back();
    if (value == missingValue)
        throw UsageError(name_ + " needs a value");
    return value;
}

board::RuleSet ruleSetOption(const ValueOption& rules) {
    if (!rules.given())
        return board::RuleSet::Tolmira;
    if (rules.text() == "tolmira")
        return board::RuleSet::Tolmira;
    if (rules.text() == "russian")
        return board::RuleSet::Russian;
    throw UsageError("--rules needs tolmira or russian");
}

std::string oneOperand(const std::vector<std::string>& operands, const CliCall& call,
                       const std::string& wrongCount) {
    std::vector<std::string> words = operands;
    words.insert(words.end(), call.leftOver.begin(), call.leftOver.end());
    words.insert(words.end(), call.afterMark.begin(), call.afterMark.end());
    if (words.size() != 1)
        throw UsageError(wrongCount);
    return words[0];
}

std::optional<std::string> optionalOperand(const std::vector<std::string>& operands,
                                           const CliCall& call, const std::string& tooMany) {
    for (const std::string& w : call.leftOver)
        throw UsageError("unknown option " + w);
    std::vector<std::string> words = operands;
    words.insert(words.end(), call.afterMark.begin(), call.afterMark.end());
    if (words.size() > 1)
        throw UsageError(tooMany);
    if (words.empty())
        return std::nullopt;
    return words[0];
}

std::optional<std::size_t> gameOption(const ValueOption& game) {
    if (!game.given())
        return std::nullopt;
    return game.number<std::size_t>(1);
}

bool loadInto(Game& game, const std::string& file, std::ostream& err) {
    const LoadResult loaded = loadGame(file);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return false;
    }
    game.setUp(*loaded.game);
    return true;
}

} // namespace tolmira
