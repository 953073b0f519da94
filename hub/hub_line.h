// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::hub {

// One argument of a line: `name=value`, `name="a quoted value"`, or a flag `name` alone.
struct HubArg {
    std::string name;
    std::string value;
    bool flag = false;
    bool operator==(const HubArg&) const = default;
};

// A line of the engine protocol: a command word, then its arguments in order.
struct HubLine {
    std::string command;
    std::vector<HubArg> args;

    // The value of the first argument called `name`, flags included (their value is empty).
    std::optional<std::string> value(std::string_view name) const;
    bool has(std::string_view name) const { return value(name).has_value(); }
    bool operator==(const HubLine&) const = default;
};

// Reads a line as the protocol writes them: words separated by blanks, a value quoted
// with double quotes when it holds a blank or an "=", or is empty. Nothing for a blank
// line; `error` says what is wrong with a line that is no such line (a quote left open,
// an "=" with no name before it).
std::optional<HubLine> readHubLine(std::string_view text, std::string& error);

// The line as the engine sends it, each value quoted when it must be.
std::string writeHubLine(const HubLine& line);

// A quoted value can hold no double quote: outside text for a message has them turned
// into single ones, and is cut to a few dozen bytes.
std::string messageText(std::string_view text);

} // namespace tolmira::hub
