// SPDX-License-Identifier: GPL-3.0-or-later
// A client of the engine protocol for the tests: the engine as a process of its own on
// pipes, and the lines read as the usual clients read them.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolmira::test {

// `program` run with `args`, its standard input and output on pipes and its errors mixed
// into its output, as clients start engines.
class EngineProcess {
public:
    EngineProcess(const std::string& program, const std::vector<std::string>& args);
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    void send(const std::string& line);
    // The next non-blank line, without its line end; nothing once the output ended or
    // nothing came for `timeout`.
    std::optional<std::string>
    receive(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Closes its input and waits for it: its exit status, or -1 when it did not exit.
    int finish();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
};

// The arguments of a line after its command as the usual client splits them: at blanks
// outside double quotes, each piece cut at its "=" into a name and a value (quotes kept).
// Nothing when a piece does not hold exactly one "=", which would stop that client.
std::optional<std::map<std::string, std::string>> clientArgs(const std::string& rest);

} // namespace tolmira::test
