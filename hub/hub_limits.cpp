// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_limits.h"

#include "engine/levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolmira::hub {

namespace {

template <typename Number>
bool readNumber(const std::string& text, Number low, Number high, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
           (text[0] != '-' || low < 0) && std::isfinite(double(value)) && value >= low &&
           value <= high;
}

template <typename Number>
bool readArg(const HubLine& line, const char* name, Number low, Number high,
             std::optional<Number>& into, std::string& error) {
    const std::optional<std::string> text = line.value(name);
    if (!text)
        return true;
    Number value{};
    if (!readNumber(*text, low, high, value)) {
        error = std::string("level ") + name + "=" + messageText(*text) + " is no number in range";
        return false;
    }
    into = value;
    return true;
}

std::chrono::milliseconds millis(double ms) {
    return std::chrono::milliseconds(std::max<std::int64_t>(1, std::int64_t(ms)));
}

} // namespace

std::optional<HubLevel> readHubLevel(const HubLine& line, std::string& error) {
    HubLevel level;
    // A day a move and a year on the clock are far beyond any game's.
    const double day = 86400, year = 365 * day;
    if (!readArg(line, "depth", 1, engine::maxPly / 2, level.depth, error) ||
        !readArg(line, "nodes", std::uint64_t{1}, std::uint64_t{1} << 50, level.nodes, error) ||
        !readArg(line, "move-time", 0.0, day, level.moveTime, error) ||
        !readArg(line, "time", -day, year, level.time, error) ||
        !readArg(line, "inc", 0.0, day, level.increment, error) ||
        !readArg(line, "moves", 1, 10000, level.moves, error))
        return std::nullopt;
    level.infinite = line.has("infinite");
    return level;
}

engine::MoveBudget clockBudget(double time, double increment, std::optional<int> moves,
                               int movesPlayed) {
    // The clock may show less than the increment, which the client then sends as a time
    // below zero.
    const auto ms = [](double seconds) {
        return std::chrono::milliseconds(std::int64_t(std::max(0.0, seconds) * 1000));
    };
    engine::ClockReading clock;
    clock.left = ms(time + increment);
    clock.increment = ms(increment);
    clock.movesToGo = moves.value_or(0);
    clock.movesPlayed = movesPlayed;
    return engine::planMove(clock);
}

SearchPlan planSearch(const HubLevel& level, int strength, board::RuleSet rules, int movesPlayed) {
    SearchPlan plan;
    plan.untilStopped = level.infinite;
    if (strength == 0) {
        plan.beginner = true;
        return plan;
    }
    engine::SearchLimits own = engine::levelLimits(strength, rules);
    if (strength == 3 && !level.limitsAnything()) {
        plan.limits = own;
        plan.limits.time = {};
        plan.budget = own.time;
        return plan;
    }
    engine::SearchLimits& limits = plan.limits;
    limits.depth = level.depth.value_or(engine::SearchLimits{}.depth);
    limits.nodes = level.nodes.value_or(0);
    if (level.moveTime)
        plan.budget = millis(*level.moveTime * 1000);
    else if (level.time) {
        const engine::MoveBudget move =
            clockBudget(*level.time, level.increment.value_or(0), level.moves, movesPlayed);
        plan.budget = move.limit;
        limits.target = move.target;
    }
    if (strength < 3) {
        // The weaker levels stay as weak as in the window, whatever the clock allows.
        limits.depth = std::min(limits.depth, own.depth);
        if (own.nodes)
            limits.nodes = limits.nodes ? std::min(limits.nodes, own.nodes) : own.nodes;
    }
    if (plan.untilStopped) {
        plan.budget.reset();
        limits.target = {};
    }
    return plan;
}

} // namespace tolmira::hub
