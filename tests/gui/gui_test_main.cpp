// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_test_registry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace tolmira::guitest {

namespace {

std::map<std::string, TestRunner>& registry() {
    static std::map<std::string, TestRunner> tests;
    return tests;
}

} // namespace

bool registerTest(const char* name, TestRunner run) {
    registry().emplace(name, run);
    return true;
}

} // namespace tolmira::guitest

int main(int argc, char* argv[]) {
    const auto& tests = tolmira::guitest::registry();
    const auto found = argc >= 2 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [QTest options]\ntests:", argv[0]);
        for (const auto& [name, run] : tests)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The class's name stands where QTest expects the program's name.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
