// SPDX-License-Identifier: GPL-3.0-or-later
// A game session: take-back and replay of a person's and the computer's moves, Load and
// Save in the format a file's name asks for, and computer moves played without a window.
#include "board/move_generator.h"
#include "engine/background_search.h"
#include "engine/levels.h"
#include "record/pdn_reader.h"
#include "rules/board_position.h"
#include "scratch_folder.h"
#include "session/game_files.h"
#include "session/game_session.h"
#include "session/search_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tolmira {
namespace {

std::string fileText(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

std::vector<PathStep> stepsOf(std::initializer_list<std::array<int, 4>> steps) {
    std::vector<PathStep> path;
    for (const auto& s : steps)
        path.push_back({s[0], s[1], s[2], s[3]});
    return path;
}

// The session the window shows, with a view that shows nothing: play runs on by itself.
class ShownSession : public ::testing::Test {
protected:
    NullView view;
    PlainWait wait;
    GameSession session{view, wait};
};

// A person's decision and the computer's reply go back together and come again together.
TEST_F(ShownSession, TakeBackAndReplayGoByThePersonsDecisions) {
    session.newGame();
    const SavedGame start = session.game().savedGame();
    ASSERT_TRUE(session.playPersonMove(stepsOf({{3, 2, 4, 3}})));
    ASSERT_EQ(session.record().record().size(), 2u) << "the computer replied at once";
    const SavedGame afterReply = session.game().savedGame();
    EXPECT_EQ(session.game().state().currentPlayer, 1);

    EXPECT_TRUE(session.takeBack());
    EXPECT_EQ(session.record().current(), 0u);
    EXPECT_EQ(session.game().savedGame().board, start.board);
    EXPECT_FALSE(session.takeBack()) << "nothing before the first decision";

    EXPECT_TRUE(session.replay());
    EXPECT_EQ(session.record().current(), 2u);
    EXPECT_EQ(session.game().savedGame().board, afterReply.board);
    EXPECT_FALSE(session.replay());
}

// In the window, with no clock, the top level of the official rules thinks for the time
// a player waits for it rather than for a count of nodes it searches much sooner.
TEST_F(ShownSession, TheTopLevelOfTheOfficialRulesTakesThePlayersWait) {
    session.setRules(board::RuleSet::Russian);
    session.setLevel(3);
    session.newGame();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(session.playPersonMove(stepsOf({{3, 2, 4, 3}})));
    EXPECT_GE(std::chrono::steady_clock::now() - started, engine::topLevelWait * 9 / 10);
    EXPECT_EQ(session.record().record().size(), 2u) << "the computer replied";
}

// A person's move is checked against the position's moves before any click is made.
TEST_F(ShownSession, APersonsMoveMustBeOneOfTheirs) {
    session.setUp(test::savedPosition("W:Wc3,a1:Bd4,f6,a7,c7", pkHuman, pkHuman));
    const std::string before = test::stateText(session.game().state());
    // No move, a taken square, a step back, a capture cut short, Black's move.
    for (const auto& path : {stepsOf({}), stepsOf({{3, 2, 4, 3}}), stepsOf({{3, 2, 2, 1}}),
                             stepsOf({{3, 2, 5, 4}}), stepsOf({{1, 6, 2, 5}})}) {
        EXPECT_FALSE(session.playPersonMove(path)) << path.size();
        EXPECT_EQ(test::stateText(session.game().state()), before);
    }
    // The double capture, landing by landing.
    EXPECT_TRUE(session.playPersonMove(stepsOf({{3, 2, 5, 4}, {5, 4, 7, 6}})));
    EXPECT_EQ(test::boardText(session.game().state()), "B:Wa1,g7:Ba7,c7");
}

// Without a record there is nothing to take back, and the levels see no earlier positions.
TEST(UnrecordedSession, HasNoTakeBack) {
    GameSession session(Recording::none);
    session.newGame();
    session.setKinds(pkComputer, pkComputer);
    ASSERT_TRUE(session.playComputerMove());
    EXPECT_FALSE(session.recorded());
    EXPECT_FALSE(session.takeBack());
    EXPECT_TRUE(session.repeatablePositions().empty());
    EXPECT_NE(session.pdnText().find("[SetUp \"1\"]"), std::string::npos)
        << "the game is known from its position on";
}

// A move of the computer at each kind of level: the one-move player's choice, or the
// engine's at a level bound by nodes, played with the turn handed on and no thread left.
TEST(HeadlessComputerMove, PlaysTheLevelsChoice) {
    for (const int level : {0, 1, 2}) {
        GameSession session;
        session.setLevel(level);
        session.setUp(test::savedPosition("W:Wc3,a1:Bd4,f6,a7", pkComputer, pkComputer));
        const board::Position before = *session.position();
        std::vector<PathStep> expected;
        if (level == 0) {
            expected = session.chooseComputerMove();
        } else {
            engine::Searcher searcher;
            expected = movePath(engine::chooseMove(searcher, before, {}, level).move);
        }
        ASSERT_FALSE(expected.empty()) << "level " << level;

        std::vector<PathStep> played;
        ASSERT_TRUE(session.playComputerMove(&played)) << "level " << level;
        EXPECT_EQ(played.size(), expected.size()) << "level " << level;
        for (std::size_t i = 0; i < played.size() && i < expected.size(); ++i) {
            EXPECT_EQ(played[i].fromCol, expected[i].fromCol) << "level " << level;
            EXPECT_EQ(played[i].toCol, expected[i].toCol) << "level " << level;
            EXPECT_EQ(played[i].toRow, expected[i].toRow) << "level " << level;
        }
        EXPECT_EQ(session.game().state().currentPlayer, 2);
        EXPECT_FALSE(session.game().turnPending()) << "no side's play starts by itself";
        EXPECT_EQ(session.record().record().size(), 1u);
        EXPECT_EQ(engine::BackgroundSearch::running(), 0);
    }
}

// With a clock the levels plan their move from it: a nearly empty one gets a move at once
// where the top level would otherwise search its millions of nodes.
TEST(HeadlessComputerMove, OnAClockTheLevelPlansFromIt) {
    for (const board::RuleSet rules : {board::RuleSet::Tolmira, board::RuleSet::Russian}) {
        GameSession session;
        session.setRules(rules);
        session.newGame(pkComputer, pkComputer);
        session.setLevel(3);
        std::vector<int> asked;
        session.computer().clock = [&](int player) {
            asked.push_back(player);
            return std::optional(engine::ClockReading{std::chrono::milliseconds(100), {}, 0, 0});
        };
        const int mover = session.game().state().currentPlayer;
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(session.playComputerMove());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
        EXPECT_EQ(asked, std::vector<int>{mover});
    }
}

TEST(HeadlessComputerMove, NoMoveLeavesThePositionAlone) {
    for (const int level : {0, 1}) {
        GameSession session;
        session.setLevel(level);
        // White's only man is blocked.
        session.setUp(test::savedPosition("W:Wa1:Bb2,c3", pkComputer, pkComputer));
        const std::string before = test::boardText(session.game().state());
        EXPECT_FALSE(session.playComputerMove()) << "level " << level;
        EXPECT_EQ(test::boardText(session.game().state()), before);
        EXPECT_TRUE(session.record().record().empty());
    }
}

// The positions a searching level may see come back: those since the last man move or
// capture, oldest first, the current one left out.
TEST(HeadlessComputerMove, RepeatablePositionsStartAfterTheLastManMove) {
    GameSession session;
    session.setUp(test::savedPosition("W:WKa1,c3:BKh8", pkComputer, pkComputer));
    // c3-d4 (a man), then the kings go out and back: h8-g7, a1-b2, g7-h8, b2-a1.
    std::vector<std::uint64_t> seen;
    for (const auto& m : {std::array{3, 2, 4, 3}, std::array{8, 7, 7, 6}, std::array{1, 0, 2, 1},
                          std::array{7, 6, 8, 7}, std::array{2, 1, 1, 0}}) {
        session.playMove(stepsOf({m}));
        EXPECT_NE(session.game().state().at(m[2], m[3]), pcEmpty);
        seen.push_back(session.position()->hash);
    }
    seen.pop_back();
    EXPECT_EQ(session.repeatablePositions(), seen);
}

TEST(GameFileNames, PdnByItsExtensionInAnyCase) {
    for (const char* name : {"game.pdn", "GAME.PDN", "a.b.Pdn", "/x/.pdn", "/games.gam/x.pdn"})
        EXPECT_TRUE(isPdnName(name)) << name;
    for (const char* name :
         {"game.gam", "game", "game.pdn.gam", "/x.pdn/game", "game.pdn/", "game.pd", "game. pdn"})
        EXPECT_FALSE(isPdnName(name)) << name;
}

class SessionFiles : public test::ScratchFolderTest {
protected:
    // Four computer moves from the start, then a person to move against the computer: a
    // game with a record, whose Load starts no computer move.
    void playSome(GameSession& session) {
        session.newGame();
        session.setKinds(pkComputer, pkComputer);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(session.playComputerMove());
        session.setKinds(pkHuman, pkComputer);
    }
};

// Save writes the game file or the PDN game as the name asks; Load reads it back the same
// way, the PDN game with its moves.
TEST_F(SessionFiles, SaveAndLoadByExtension) {
    GameSession played;
    playSome(played);
    ASSERT_FALSE(played.save(path("game.GAM")));
    ASSERT_FALSE(played.save(path("game.PDN")));
    EXPECT_EQ(read(path("game.GAM")), test::bytesOf(played.game().savedGame()));
    EXPECT_EQ(fileText(path("game.PDN")), played.pdnText());
    EXPECT_NE(played.pdnText().find("[White \"Игрок 1\"]"), std::string::npos);
    EXPECT_NE(played.pdnText().find("[Black \"Компьютер\"]"), std::string::npos);

    GameSession fromPdn;
    ASSERT_FALSE(fromPdn.load(path("game.PDN")));
    EXPECT_EQ(fromPdn.game().savedGame().board, played.game().savedGame().board);
    EXPECT_EQ(fromPdn.record().record().size(), 4u);
    EXPECT_EQ(fromPdn.game().kindOf(1), pkHuman);
    EXPECT_EQ(fromPdn.game().kindOf(2), pkComputer);

    GameSession fromGam;
    ASSERT_FALSE(fromGam.load(path("game.GAM")));
    EXPECT_EQ(test::bytesOf(fromGam.game().savedGame()), read(path("game.GAM")));
    EXPECT_TRUE(fromGam.record().record().empty());
}

// Loading adds no move to the file's game: a PDN game whose last move leaves the person an
// only move stands at that position with the file's moves. A game file plays that move
// at once, as it always has.
TEST_F(SessionFiles, LoadingAPdnGameLeavesItsOnlyMoveToThePerson) {
    // Black's reply leaves White the capture d4:f6 and nothing else.
    std::ofstream(path("forced.pdn")) << "1. c3-d4 f6-e5 *\n";
    const GameFileRead read = readGameFile(path("forced.pdn"));
    ASSERT_TRUE(read.game) << read.error.en;
    ASSERT_EQ(read.game->rules, board::RuleSet::Russian);

    NullView view;
    PlainWait wait;
    GameSession fromPdn{view, wait};
    ASSERT_FALSE(fromPdn.load(path("forced.pdn")));
    EXPECT_EQ(fromPdn.record().record().size(), 2u);
    EXPECT_EQ(fromPdn.game().savedGame().board, read.game->position.board);
    EXPECT_EQ(fromPdn.game().state().currentPlayer, 1);

    // The lone man on h2 has the one step to g3.
    const SavedGame only = test::savedPosition("W:Wh2:Bb8");
    ASSERT_FALSE(saveGame(path("only.gam"), only));
    GameSession fromGam{view, wait};
    fromGam.setRules(board::RuleSet::Tolmira);
    ASSERT_FALSE(fromGam.load(path("only.gam")));
    EXPECT_FALSE(fromGam.record().record().empty());
    EXPECT_NE(fromGam.game().savedGame().board, only.board);
}

// A PDN game comes with the rules its moves were replayed under, as given or as the file
// says; a game file holds no rules.
TEST_F(SessionFiles, ReadGameFileTellsThePdnRules) {
    std::ofstream(path("untagged.pdn")) << "1. c3-d4 *\n";
    std::ofstream(path("tagged.pdn")) << "[Rules \"Tolmira\"]\n1. c3-d4 *\n";
    GameSession played;
    playSome(played);
    ASSERT_FALSE(played.save(path("game.gam")));
    const struct {
        const char* name;
        std::optional<board::RuleSet> given;
        std::optional<board::RuleSet> rules;
    } cases[] = {
        {"untagged.pdn", std::nullopt, board::RuleSet::Russian},
        {"untagged.pdn", board::RuleSet::Tolmira, board::RuleSet::Tolmira},
        {"tagged.pdn", std::nullopt, board::RuleSet::Tolmira},
        {"tagged.pdn", board::RuleSet::Russian, board::RuleSet::Russian},
        {"game.gam", board::RuleSet::Russian, std::nullopt},
    };
    for (const auto& c : cases) {
        const GameFileRead read = readGameFile(path(c.name), c.given);
        ASSERT_TRUE(read.game) << c.name << ": " << read.error.en;
        EXPECT_EQ(read.game->rules, c.rules) << c.name;
    }
}

// The name, not the content, picks the reader, and a failure leaves the game alone with a
// message in both languages that names the file.
TEST_F(SessionFiles, LoadFailuresNameTheFile) {
    GameSession played;
    playSome(played);
    ASSERT_FALSE(played.save(path("real.gam")));
    std::filesystem::copy_file(path("real.gam"), path("disguised.pdn"));
    std::ofstream(path("text.gam")) << played.pdnText();

    GameSession session;
    session.newGame();
    const SavedGame before = session.game().savedGame();
    for (const char* name : {"disguised.pdn", "text.gam", "missing.pdn", "missing.gam"}) {
        const auto error = session.load(path(name));
        ASSERT_TRUE(error) << name;
        EXPECT_NE(error->ru.find(name), std::string::npos) << error->ru;
        EXPECT_NE(error->en.find(name), std::string::npos) << error->en;
        EXPECT_EQ(test::bytesOf(session.game().savedGame()), test::bytesOf(before)) << name;
    }
}

// A PDN game that cannot be written is told with the file's name as given, in full, as the
// window gives it; the line for the command line says why.
TEST_F(SessionFiles, SaveFailuresNameTheFile) {
    GameSession session;
    session.newGame();
    for (const char* name : {"nowhere/game.pdn", "nowhere/game.gam"}) {
        const auto error = session.save(path(name));
        ASSERT_TRUE(error) << name;
        EXPECT_NE(error->ru.find(path(name)), std::string::npos) << error->ru;
        EXPECT_NE(error->en.find(path(name)), std::string::npos) << error->en;
    }
    EXPECT_EQ(session.save(path("nowhere/game.pdn"))->en,
              path("nowhere/game.pdn") + ": cannot be written: No such file or directory");
}

} // namespace
} // namespace tolmira
