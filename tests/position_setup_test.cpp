// SPDX-License-Identifier: GPL-3.0-or-later
// The checks a position set up by hand passes before play starts from it.
#include "board/square.h"
#include "row_name.h"
#include "rules/texts.h"
#include "session/position_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolmira {
namespace {

struct SetUpCase {
    std::string name;
    std::vector<std::string> white, black; // squares, "K" before a king
    int player;
    const char* problem;
};

BoardBytes boardOf(const SetUpCase& c) {
    BoardBytes board{};
    const auto put = [&](const std::vector<std::string>& squares, std::uint8_t man) {
        for (const std::string& s : squares) {
            const bool king = s.front() == 'K';
            const board::Square sq = *board::Square::fromName(king ? s.substr(1) : s);
            board[boardByte(sq.col(), sq.row())] = std::uint8_t(king ? man + 2 : man);
        }
    };
    put(c.white, pcMan1);
    put(c.black, pcMan2);
    return board;
}

const std::vector<std::string> thirteen{"a1", "c1", "e1", "g1", "b2", "d2", "f2",
                                        "h2", "a3", "c3", "e3", "g3", "b4"};

class SetUpChecks : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(SetUpChecks, NameTheFirstProblem) {
    const SetUpCase& c = GetParam();
    for (const auto rules : {board::RuleSet::Tolmira, board::RuleSet::Russian}) {
        const char* problem = setUpProblem(boardOf(c), c.player, rules);
        EXPECT_STREQ(problem, c.problem) << c.name;
    }
}

const SetUpCase setUpCases[] = {
    {"a playable position", {"c3"}, {"f6"}, 1, nullptr},
    {"kings may stand on the last rows", {"Kh8"}, {"Ka1"}, 2, nullptr},
    {"thirteen white pieces", thirteen, {"h8"}, 1, texts::setUpTooManyWhite},
    {"thirteen black pieces", {"h8"}, thirteen, 2, texts::setUpTooManyBlack},
    {"a white man where it is crowned", {"b8"}, {"a7"}, 1, texts::setUpWhiteManOnLastRow},
    {"a black man where it is crowned", {"c3"}, {"a1"}, 1, texts::setUpBlackManOnLastRow},
    {"no white piece", {}, {"f6"}, 2, texts::setUpNoWhite},
    {"no black piece", {"c3"}, {}, 1, texts::setUpNoBlack},
    {"the side to move is blocked", {"a1"}, {"b2", "c3"}, 1, texts::setUpNoMove},
};

INSTANTIATE_TEST_SUITE_P(Cases, SetUpChecks, ::testing::ValuesIn(setUpCases), test::RowName());

} // namespace
} // namespace tolmira
