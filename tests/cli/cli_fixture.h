// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of tolmira-cli share: a scratch folder, game files in it, and the program
// run in the test's own process with what it printed kept.
#pragma once

#include "rules/game_file.h"
#include "scratch_folder.h"
#include "tools/cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace tolmira::test {

class CliFixture : public ScratchFolderTest {
protected:
    // Runs `tolmira-cli ARGS...`; its output and errors are in out_ and err_ afterwards.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "tolmira-cli");
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        out_.str("");
        err_.str("");
        return runCli(int(argv.size()), argv.data(), out_, err_);
    }

    // A game file of `game` in the scratch folder; returns its path.
    std::string writeGame(const std::string& name, const SavedGame& game) {
        write(path(name), bytesOf(game));
        return path(name);
    }

    std::ostringstream out_, err_;
};

} // namespace tolmira::test
