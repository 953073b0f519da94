// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tolmira::hub {

// The words of a command line as a shell splits them, with nothing expanded: blanks part
// words, a backslash keeps the next character, single quotes keep all up to the next one,
// double quotes keep all but a backslash before " \ $ or `. Nothing, with `error` saying
// why, for a quote left open or no word at all.
std::optional<std::vector<std::string>> splitCommand(std::string_view text, std::string& error);

// An outside program on pipes: its standard input and output ours, its errors thrown
// away, in a process group of its own so that whatever it starts ends with it. Every read
// and write waits only until a deadline; nothing it does can block or kill the caller.
// An interrupt, hang-up or termination of the caller kills the programs still running.
class HubProcess {
public:
    using Clock = std::chrono::steady_clock;

    // The longest line read; a longer one is cut there and read as TooLong.
    static constexpr std::size_t maxLine = std::size_t{64} << 10;

    // Starts `words` (the program, looked up on PATH, and its arguments); nothing, with
    // `error` saying why, when it cannot be started.
    static std::unique_ptr<HubProcess> start(const std::vector<std::string>& words,
                                             std::string& error);
    ~HubProcess();
    HubProcess(const HubProcess&) = delete;
    HubProcess& operator=(const HubProcess&) = delete;

    // Writes `line` and a line end; false when the program's input is closed or does not
    // take it all before `deadline`.
    bool send(const std::string& line, Clock::time_point deadline);

    enum class Status { Line, TimedOut, Ended, TooLong };
    struct Read {
        Status status;
        std::string line; // without its line end; the first maxLine bytes when TooLong
    };
    // The next line of its output, blank ones included.
    Read readLine(Clock::time_point deadline);

    // Asks it to `quit`, gives it `grace` to exit, then kills its group; reaps it either
    // way. Done by the destructor when not before.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(200));

private:
    HubProcess(pid_t pid, int in, int out) : pid_(pid), in_(in), out_(out) {}

    pid_t pid_;
    int in_;
    int out_;
    std::string buffered_;
};

} // namespace tolmira::hub
