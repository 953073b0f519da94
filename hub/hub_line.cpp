// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_line.h"

#include "rules/position_text.h"

#include <algorithm>

namespace tolmira::hub {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool needsQuotes(std::string_view value) {
    return value.empty() || std::any_of(value.begin(), value.end(),
                                        [](char c) { return isBlank(c) || c == '=' || c == '"'; });
}

} // namespace

std::optional<std::string> HubLine::value(std::string_view name) const {
    for (const HubArg& a : args)
        if (a.name == name)
            return a.value;
    return std::nullopt;
}

std::optional<HubLine> readHubLine(std::string_view text, std::string& error) {
    error.clear();
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at]))
            ++at;
    };
    // A word ends at a blank or an "=".
    auto word = [&] {
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at]) && text[at] != '=')
            ++at;
        return std::string(text.substr(start, at - start));
    };
    skipBlanks();
    if (at == text.size())
        return std::nullopt;
    HubLine line;
    line.command = word();
    if (line.command.empty()) {
        error = "a line starts with =";
        return std::nullopt;
    }
    for (;;) {
        skipBlanks();
        if (at == text.size())
            return line;
        HubArg arg;
        arg.name = word();
        if (arg.name.empty()) {
            error = "an = with no name before it";
            return std::nullopt;
        }
        if (at == text.size() || text[at] != '=') {
            arg.flag = true;
            line.args.push_back(std::move(arg));
            continue;
        }
        ++at;
        if (at < text.size() && text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) {
                error = "the value of " + messageText(arg.name) + " has no closing quote";
                return std::nullopt;
            }
            arg.value = std::string(text.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            const std::size_t start = at;
            while (at < text.size() && !isBlank(text[at]))
                ++at;
            arg.value = std::string(text.substr(start, at - start));
        }
        line.args.push_back(std::move(arg));
    }
}

std::string writeHubLine(const HubLine& line) {
    std::string out = line.command;
    for (const HubArg& a : line.args) {
        out += ' ';
        out += a.name;
        if (a.flag)
            continue;
        out += '=';
        if (needsQuotes(a.value))
            out += '"' + a.value + '"';
        else
            out += a.value;
    }
    return out;
}

std::string messageText(std::string_view text) {
    std::string cut = excerpt(text);
    std::replace(cut.begin(), cut.end(), '"', '\'');
    return cut;
}

} // namespace tolmira::hub
