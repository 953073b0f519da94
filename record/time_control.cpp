// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/time_control.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace tolmira {

namespace {

using std::chrono::milliseconds;

// No game's clock holds more: a longer time in a file is no clock's.
constexpr long longestSeconds = 7L * 24 * 3600;

// Whole seconds of a tag, "0" and up, at most a week: nothing else counts as read.
std::optional<long> readSeconds(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "300s"
    // is refused, as is empty text. It does read a minus sign, hence the test for a negative
    // value.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > longestSeconds)
        return std::nullopt;
    return value;
}

std::string clockText(milliseconds time) {
    // A clock that has run below zero is written as zero.
    const long long ms = std::max<long long>(time.count(), 0);
    const long long seconds = ms / 1000;
    char text[32];
    // Tenths are cut, not rounded, so 9990 ms gives "0:00:09.9" and can never show as ten seconds.
    if (ms < 10000)
        std::snprintf(text, sizeof text, "0:00:%02lld.%lld", seconds, ms % 1000 / 100);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    return text;
}

// "h:mm:ss", "mm:ss" or "ss", each with tenths or more after a dot.
std::optional<milliseconds> readClockTime(std::string_view text) {
    long long total = 0;
    int fields = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // An empty field is refused, which also catches a colon at the end. Six digits at most
        // keep the sums below far from overflowing, and leave from_chars nothing to fail on.
        if (end == at || end - at > 6)
            return std::nullopt;
        long long value = 0;
        std::from_chars(text.data() + at, text.data() + end, value);
        // Only the first field may reach 60 or more: "90:00" is 5400 seconds, while "1:75" is
        // refused.
        if (fields > 0 && value >= 60)
            return std::nullopt;
        total = total * 60 + value;
        ++fields;
        at = end;
        if (at == text.size() || text[at] != ':')
            break;
        // A colon after the third field would start a fourth, which no form has.
        if (fields == 3)
            return std::nullopt;
        ++at;
    }
    long long ms = total * 1000;
    if (at < text.size() && text[at] == '.') {
        long long scale = 100;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            // The scale goes 100, 10, 1 and then 0, so digits past the thousandths are accepted
            // but add nothing: "4.25" gives 4000 + 200 + 50 ms.
            ms += (text[at] - '0') * scale;
            scale /= 10;
        }
    }
    // Anything left after the number makes the whole text unreadable.
    if (at != text.size() || ms > longestSeconds * 1000)
        return std::nullopt;
    return milliseconds(ms);
}

} // namespace

std::string timeControlTag(const TimeControl& control) {
    std::string text;
    if (control.periodMoves > 0)
        text = std::to_string(control.periodMoves) + "/";
    text += std::to_string(control.base.count() / 1000);
    if (control.increment.count() > 0)
        text += "+" + std::to_string(control.increment.count() / 1000);
    return text;
}

std::optional<TimeControl> timeControlOfTag(std::string_view value) {
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    // The later periods are cut off first, so that a slash or plus found below belongs to the
    // first one: "40/7200:3600" is read as "40/7200".
    if (const std::size_t colon = value.find(':'); colon != std::string_view::npos)
        value = value.substr(0, colon);
    TimeControl control;
    if (const std::size_t slash = value.find('/'); slash != std::string_view::npos) {
        const std::optional<long> moves = readSeconds(value.substr(0, slash));
        // A period of no moves would mean the same as having no periods, so it is refused here.
        if (!moves || *moves == 0 || *moves > 1000)
            return std::nullopt;
        control.periodMoves = int(*moves);
        value.remove_prefix(slash + 1);
    }
    if (const std::size_t plus = value.find('+'); plus != std::string_view::npos) {
        const std::optional<long> increment = readSeconds(value.substr(plus + 1));
        if (!increment)
            return std::nullopt;
        control.increment = std::chrono::seconds(*increment);
        value = value.substr(0, plus);
    }
    // With the moves and the increment taken off, only the base is left. "-" and "?" fail here as
    // they are no numbers; "0+5" passes because the increment gives time.
    const std::optional<long> base = readSeconds(value);
    // A game with no time at all and nothing added could not be played.
    if (!base || (*base == 0 && control.increment.count() == 0))
        return std::nullopt;
    control.base = std::chrono::seconds(*base);
    return control;
}

std::string clockComment(const ClockTimes& times) {
    return "[%clock w" + clockText(times.white) + " b" + clockText(times.black) + "]";
}

// The comment is changed only at the very end, once both times have been read, so every early
// return leaves it whole.
std::optional<ClockTimes> takeClockComment(std::string& comment) {
    const std::size_t open = comment.find("[%clock ");
    if (open == std::string::npos)
        return std::nullopt;
    const std::size_t close = comment.find(']', open);
    if (close == std::string::npos)
        return std::nullopt;
    // The opening text is eight characters long with its space and holds no closing bracket, so
    // this length cannot go below zero.
    const std::string_view inside = std::string_view(comment).substr(open + 8, close - open - 8);
    std::optional<milliseconds> white, black;
    for (std::size_t at = 0; at < inside.size();) {
        while (at < inside.size() && inside[at] == ' ')
            ++at;
        std::size_t end = inside.find(' ', at);
        if (end == std::string_view::npos)
            end = inside.size();
        const std::string_view word = inside.substr(at, end - at);
        // The two times may come in either order, and if a side is given twice the later one
        // counts. A letter with no time after it is refused below, like any unknown word.
        if (word.size() > 1 && (word[0] == 'w' || word[0] == 'b')) {
            const std::optional<milliseconds> time = readClockTime(word.substr(1));
            if (!time)
                return std::nullopt;
            (word[0] == 'w' ? white : black) = time;
        } else if (!word.empty()) {
            return std::nullopt;
        }
        at = end;
    }
    if (!white || !black)
        return std::nullopt;
    // The comment's other words stay as they were, one space between them.
    std::size_t from = open, to = close + 1;
    // Just one neighbouring space goes too, the one before if there is one: "good [...] move"
    // becomes "good move".
    if (from > 0 && comment[from - 1] == ' ')
        --from;
    else if (to < comment.size() && comment[to] == ' ')
        ++to;
    comment.erase(from, to - from);
    return ClockTimes{*white, *black};
}

} // namespace tolmira
