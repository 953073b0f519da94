// SPDX-License-Identifier: GPL-3.0-or-later
// A small collection for the position index and explore: games that share their first
// moves, two that reach one position by different orders, each result and none, a game
// that cannot be read and one that comes back to its position.
#pragma once

#include "board/move_generator.h"
#include "board/notation.h"
#include "board/position.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tolmira::test {

inline const std::vector<std::string> exploredGames = {
    // A line of a comment that begins like a tag starts no game.
    "[Event \"Club\"]\n[Result \"2-0\"]\n"
    "1. c3-d4 {a comment that runs on\n[like a tag] to the next line} f6-g5\n"
    "2. a3-b4 g7-f6 2-0\n",
    // Reaches the position of the first game after two moves by the other order.
    "[Event \"Club\"]\n[Result \"1-1\"]\n1. a3-b4 f6-g5 2. c3-d4 b6-a5 1-1\n",
    // Starts without an Event tag, right after the moves of the one before.
    "[White \"Somebody\"]\n[Result \"0-2\"]\n1. c3-d4 f6-g5 2. a3-b4 g7-f6 3. b2-c3 0-2\n",
    "[Event \"Club\"]\n1. c3-d4 f6-e5 2. d4xf6 g7xe5 *\n",
    "[Event \"Club\"]\n1. c3-d4 d4-e5 *\n",
    // The kings come back to the start twice: a1-b2 is played from it twice, a1-c3 once.
    "[Event \"Kings\"]\n[FEN \"W:WKa1:BKh8\"]\n[Result \"1-1\"]\n"
    "1. a1-b2 h8-g7 2. b2-a1 g7-h8 3. a1-b2 h8-g7 4. b2-a1 g7-h8 5. a1-c3 1-1\n",
};

// The position after `moves`, written as a file writes them, from `start` under the
// official rules.
inline board::Position positionAfter(std::vector<std::string_view> moves,
                                     board::Position start = board::Position::start()) {
    board::Position p = start;
    for (const std::string_view text : moves) {
        const auto written = board::readMoveText(text);
        EXPECT_TRUE(written) << text;
        if (!written)
            break;
        const board::FoundMove found = board::findMove(p, *written, board::RuleSet::Russian);
        EXPECT_TRUE(found) << text;
        if (!found)
            break;
        p = board::makeMove(p, found.move, board::RuleSet::Russian);
    }
    return p;
}

} // namespace tolmira::test
