// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_session.h"
#include "tools/cli_command.h"

#include <iostream>
#include <string>

namespace tolmira {

// Runs the program as an engine that another program drives over standard input and output. Each
// input line goes to a HubSession, which sends its answers back through a callback that writes and
// flushes them. The loop ends when the session says so or when the input does.
CliCommand hubCommand() {
    return {
        "hub",
        "  tolmira-cli hub\n",
        "      Plays as an engine of the Hub protocol on standard input and output: hub, init,\n"
        "      set-param, new-game, pos, level, go think|ponder|analyze, ponder-hit, stop,\n"
        "      ping and quit. Parameters: variant (russian, the default, or tolmira), level\n"
        "      0..3 (the window's levels; 3, the full strength, is the default), threads (1)\n"
        "      and notation (ranks, numbered from a1 as protocol clients number the squares\n"
        "      under the official rules and the default there; pdn, numbered from b8, the\n"
        "      default under the game's own rules; or algebraic). Each bad line is answered\n"
        "      with an error line; the end of the input ends it.\n",
        [](CLI::App&) -> CliRun {
            return [](const CliCall& call) {
                for (const std::string& w : call.leftOver)
                    throw UsageError("unknown hub argument " + w);
                for (const std::string& w : call.afterMark)
                    throw UsageError("unknown hub argument " + w);
                // Lines go out whole and at once: the other side waits for each.
                std::ostream& out = call.out;
                hub::HubSession session(TOLMIRA_VERSION, [&out](const std::string& line) {
                    out << line << '\n';
                    out.flush();
                });
                std::string line;
                // A false result from handle() ends the command at once with 0. When the input
                // runs out instead, finish() is called to close the session.
                while (std::getline(std::cin, line))
                    if (!session.handle(line))
                        return 0;
                session.finish();
                return 0;
            };
        },
    };
}

} // namespace tolmira
