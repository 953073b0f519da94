// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the engine protocol's reader, a line at a time. A line read must
// write back to a line that reads the same; each line fed to a session (searches aside,
// which only the clock would end) gets at most one error back, and every line the session
// sends must read as a line of the protocol.
#include "hub/hub_line.h"
#include "hub/hub_session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "hub_line_fuzz: %s: %.*s\n", what, int(line.size()), line.data());
    std::abort();
}

// One session for every input: it costs its search table to set up.
std::vector<std::string>& sent() {
    static std::vector<std::string> lines;
    return lines;
}
tolmira::hub::HubSession& session() {
    static tolmira::hub::HubSession s("0", [](const std::string& line) { sent().push_back(line); });
    return s;
}

bool quotable(const tolmira::hub::HubLine& line) {
    for (const tolmira::hub::HubArg& a : line.args)
        if (a.value.find('"') != std::string::npos)
            return false;
    return true;
}

void checkLine(std::string_view text) {
    std::string error;
    const std::optional<tolmira::hub::HubLine> line = tolmira::hub::readHubLine(text, error);
    if (!line)
        return;
    if (!error.empty())
        fail("a line read comes with an error", text);
    if (quotable(*line)) {
        std::string again;
        if (tolmira::hub::readHubLine(tolmira::hub::writeHubLine(*line), again) != line)
            fail("a line written back reads otherwise", text);
    }
    if (line->command == "go")
        return;
    sent().clear();
    session().handle(text);
    int errors = 0;
    for (const std::string& out : sent()) {
        std::string why;
        const auto back = tolmira::hub::readHubLine(out, why);
        if (!back)
            fail("the session sent a line that is none", out);
        if (back->command == "error" && ++errors > 1)
            fail("one line got two errors", text);
        if (out.find('\n') != std::string::npos)
            fail("the session sent a line break inside a line", out);
    }
}

} // namespace

// Declared for the replay program too, which calls it without the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        checkLine(text.substr(at, end - at));
        at = end + 1;
    }
    return 0;
}
