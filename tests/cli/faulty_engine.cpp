// SPDX-License-Identifier: GPL-3.0-or-later
// An engine of the Hub protocol that plays the first legal move of each position under
// the official rules for its first N moves, then does as its first argument says:
//   illegal  answers a move that is none ("1-2")
//   garbage  answers a line that is no answer
//   unread   answers a move in no notation ("99-100")
//   silent   answers nothing, and ignores quit
//   exit     exits, right after its last honest move
//   flood    writes without end and without a line end
//   chatter  writes info lines without end
//   mute     does not even greet
// Its second argument is N (default 0); a third, when given, is a file it writes its
// process number to. It names no variant, so it plays only the official rules.
#include "hub/hub_line.h"
#include "hub/hub_notation.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace tolmira;

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int honest = argc > 2 ? std::stoi(argv[2]) : 0;
    if (argc > 3)
        std::ofstream(argv[3]) << getpid() << "\n";
    const auto forever = [] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    };
    if (mode == "mute")
        forever();
    board::Position position = board::Position::start();
    int answered = 0;
    for (std::string text; std::getline(std::cin, text);) {
        std::string why;
        const std::optional<hub::HubLine> line = hub::readHubLine(text, why);
        if (!line)
            continue;
        if (line->command == "hub") {
            std::cout << "id name=\"Faulty " << mode << "\"\nwait" << std::endl;
        } else if (line->command == "init") {
            std::cout << "ready" << std::endl;
        } else if (line->command == "quit" && mode != "silent") {
            return 0;
        } else if (line->command == "pos") {
            position = *hub::readHubPosition(line->value("pos").value_or(""), why);
            const std::string moves = line->value("moves").value_or("");
            std::istringstream words(moves);
            for (std::string w; words >> w;)
                position = board::makeMove(position,
                                           *hub::readHubMove(position, w, board::RuleSet::Russian,
                                                             hub::HubNotation::Ranks, why),
                                           board::RuleSet::Russian);
        } else if (line->command == "go") {
            if (answered++ < honest) {
                const board::Move m = hub::hubMoves(position, board::RuleSet::Russian).front();
                std::cout << "info depth=1\ndone move="
                          << hub::hubMoveText(m, hub::HubNotation::Ranks) << std::endl;
                // Gone before the next move is asked for: the client writes into a closed
                // pipe.
                if (mode == "exit" && answered == honest)
                    return 3;
            } else if (mode == "illegal") {
                std::cout << "done move=1-2" << std::endl;
            } else if (mode == "unread") {
                std::cout << "done move=99-100" << std::endl;
            } else if (mode == "garbage") {
                std::cout << "bananas are yellow" << std::endl;
            } else if (mode == "exit") {
                return 3;
            } else if (mode == "chatter") {
                for (;;)
                    std::cout << "info depth=1 score=0\n";
            } else if (mode == "flood") {
                const std::string chunk(4096, 'x');
                for (;;)
                    std::cout << chunk;
            }
        }
    }
    if (mode == "silent")
        forever();
    return 0;
}
