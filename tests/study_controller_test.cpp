// SPDX-License-Identifier: GPL-3.0-or-later
// The study of a game beside its play, driven as the window drives it but with a queue of
// tasks for its thread: the review job (done, cancelled, gone stale once the moves
// change), the position the analysis follows, and the edited position entered into play.
#include "board/move_generator.h"
#include "rules/board_position.h"
#include "session/game_session.h"
#include "session/live_analysis.h"
#include "session/study_controller.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <string>

namespace tolmira {
namespace {

using namespace std::chrono_literals;

// The caller's thread of the controller: tasks posted from its threads wait here until
// the test runs them.
class TaskQueue {
public:
    StudyController::Post poster() {
        return [this](std::function<void()> task) {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            posted_.notify_all();
        };
    }
    // Runs the tasks posted until `done` holds; false after five seconds without.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                if (!posted_.wait_until(lock, deadline, [&] { return !tasks_.empty(); }))
                    return false;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};

// A game of a person (White) against the computer, two moves in, and its study.
struct Study {
    Study() {
        session.setLevel(1);
        session.setUp(
            test::savedPosition("W:Wa1,c1,e1,c3,e3,g3:Bb6,d6,f6,h6,b8", pkHuman, pkComputer));
        playBoth();
    }
    // A move of each side: the person's the first of their list.
    void playBoth() {
        board::MoveList moves;
        board::generateMoves(*session.position(), moves, session.rules());
        ASSERT_GT(moves.size, 0);
        EXPECT_TRUE(session.playPersonMove(movePath(moves[0])));
        EXPECT_TRUE(session.playComputerMove());
    }
    // Reviews the game at a small budget; whether the review was done.
    bool review(std::uint64_t nodes = 2000) {
        std::optional<bool> outcome;
        EXPECT_TRUE(study.startReview(nodes, {}, [&](bool done) { outcome = done; }));
        EXPECT_TRUE(tasks.runUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(false);
    }
    bool pdnHasNotes() const { return session.pdnText().find('{') != std::string::npos; }

    TaskQueue tasks;
    GameSession session;
    StudyController study{session, tasks.poster()};
};

struct StaleCase {
    const char* change;
    std::function<void(Study&)> make;
    bool stale;
};

// The review, its marks and its notes in PDN last while the record holds the moves they
// were made for; looking back through take-back keeps them.
TEST(StudyReview, GoesStaleOnceTheMovesChange) {
    const std::vector<StaleCase> cases = {
        {"nothing", [](Study&) {}, false},
        {"a take-back", [](Study& s) { EXPECT_TRUE(s.session.takeBack()); }, false},
        {"a move played", [](Study& s) { s.playBoth(); }, true},
        {"a new game", [](Study& s) { s.session.newGame(); }, true},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.change);
        Study s;
        std::vector<std::size_t> progress;
        std::optional<bool> outcome;
        ASSERT_TRUE(s.study.startReview(
            2000, [&](std::size_t done, std::size_t) { progress.push_back(done); },
            [&](bool done) { outcome = done; }));
        ASSERT_TRUE(s.tasks.runUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);
        EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3}));
        ASSERT_NE(s.study.review(), nullptr);
        EXPECT_EQ(s.study.review()->moves.size(), 2u);
        EXPECT_TRUE(s.pdnHasNotes());

        c.make(s);
        EXPECT_EQ(s.study.review() == nullptr, c.stale);
        EXPECT_EQ(s.study.dropStaleReview(), c.stale);
        EXPECT_FALSE(s.study.dropStaleReview()) << "dropped once";
        EXPECT_EQ(s.study.review() == nullptr, c.stale);
        if (c.stale) {
            EXPECT_FALSE(s.pdnHasNotes());
        }
    }
    EXPECT_EQ(reviewThreadsRunning(), 0);
}

// A cancelled review ends its threads and tells so; the review before it stays.
TEST(StudyReview, CancelKeepsTheReviewBefore) {
    Study s;
    ASSERT_TRUE(s.review());
    const GameReview* before = s.study.review();
    ASSERT_NE(before, nullptr);

    std::optional<bool> outcome;
    ASSERT_TRUE(s.study.startReview(1'000'000'000'000, {}, [&](bool done) { outcome = done; }));
    EXPECT_TRUE(s.study.reviewing());
    EXPECT_FALSE(s.study.mayStart(StudyTool::review)) << "one review at a time";
    EXPECT_FALSE(s.study.mayStart(StudyTool::editor));
    EXPECT_FALSE(s.study.startReview(2000, {}, {}));
    s.study.cancelReview();
    ASSERT_TRUE(s.tasks.runUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_FALSE(s.study.reviewing());
    EXPECT_EQ(reviewThreadsRunning(), 0);
    EXPECT_EQ(s.study.review(), before);
    EXPECT_TRUE(s.pdnHasNotes());
    EXPECT_TRUE(s.study.mayStart(StudyTool::review));
}

// Destroyed during a review, the controller cancels it and joins its threads; what they
// posted meanwhile does nothing.
TEST(StudyReview, EndsWithTheController) {
    {
        Study s;
        ASSERT_TRUE(s.study.startReview(1'000'000'000'000, {}, [](bool) { FAIL(); }));
    }
    EXPECT_EQ(reviewThreadsRunning(), 0);
}

TEST(StudyTools, StartOnlyWhenTheGameStandsStill) {
    Study s;
    EXPECT_TRUE(s.study.mayStart(StudyTool::editor));
    EXPECT_TRUE(s.study.mayStart(StudyTool::review));
    s.session.newGame();
    EXPECT_TRUE(s.study.mayStart(StudyTool::editor));
    EXPECT_FALSE(s.study.mayStart(StudyTool::review)) << "no move to review";
    GameState edited;
    s.study.beginEditing(edited);
    EXPECT_FALSE(s.study.mayStart(StudyTool::editor));
    EXPECT_FALSE(s.study.mayStart(StudyTool::review));
    s.study.endEditing();
    EXPECT_TRUE(s.study.mayStart(StudyTool::editor));
}

// Whether `move` is one of the moves of `position` under `rules`.
bool movesIn(const board::Position& position, const board::Move& move, board::RuleSet rules) {
    board::MoveList list;
    board::generateMoves(position, list, rules);
    return std::find(list.begin(), list.end(), move) != list.end();
}

board::Position positionOf(const GameState& s) {
    return *boardPosition(s.board, s.currentPlayer);
}

// The analysis studies the position shown: the game's, a move viewed, the editor's (under
// the rules chosen for the next game); a follow without a change goes on undisturbed.
TEST(StudyAnalysis, FollowsThePositionShown) {
    Study s;
    s.session.setRules(board::RuleSet::Russian);
    std::optional<engine::Analysis> last;
    board::RuleSet lastRules = board::RuleSet::Tolmira;
    int cleared = 0;
    s.study.analysisFound = [&](const engine::Analysis& found, board::RuleSet rules) {
        last = found;
        lastRules = rules;
    };
    s.study.analysisCleared = [&] {
        ++cleared;
        last.reset();
    };
    // Waits for a result under `rules` whose line plays on from `position`.
    const auto studies = [&](const board::Position& position, board::RuleSet rules) {
        return s.tasks.runUntil([&] {
            return last && !last->line.empty() && movesIn(position, last->line.front(), rules) &&
                   lastRules == rules;
        });
    };

    const board::Position game = *s.session.position();
    s.study.followShownPosition();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(studies(game, board::RuleSet::Tolmira));
    s.study.followShownPosition();
    EXPECT_EQ(cleared, 1) << "the same position goes on";

    ASSERT_TRUE(s.study.viewMove(1));
    EXPECT_TRUE(s.study.viewing());
    EXPECT_EQ(s.study.shownMoves(), 1);
    s.study.followShownPosition();
    EXPECT_EQ(cleared, 2);
    const board::Position viewed = positionOf(s.study.viewedState());
    EXPECT_NE(viewed.side, game.side);
    EXPECT_TRUE(studies(viewed, board::RuleSet::Tolmira));

    GameState edited;
    const TextPosition text = test::positionFrom("W:WKa1:Bh8");
    edited.board = text.board;
    edited.currentPlayer = text.currentPlayer;
    s.study.beginEditing(edited);
    EXPECT_FALSE(s.study.viewing()) << "the editor opens on the game";
    s.study.followShownPosition();
    EXPECT_TRUE(studies(positionOf(edited), board::RuleSet::Russian));

    s.study.endEditing();
    s.study.followShownPosition();
    EXPECT_TRUE(studies(game, board::RuleSet::Tolmira));
    s.study.stopAnalysis();
    EXPECT_EQ(LiveAnalysis::running(), 1);
}

TEST(StudyView, MovesOfTheRecordOnly) {
    Study s;
    EXPECT_FALSE(s.study.viewMove(-1));
    EXPECT_FALSE(s.study.viewMove(3));
    EXPECT_FALSE(s.study.viewing());
    ASSERT_TRUE(s.study.viewMove(0));
    EXPECT_TRUE(s.study.viewing());
    EXPECT_EQ(s.study.shownMoves(), 0);
    ASSERT_TRUE(s.study.viewMove(2)) << "the game's own position";
    EXPECT_FALSE(s.study.viewing());
    EXPECT_EQ(s.study.shownMoves(), 2);
}

// A person's move through the squares it passes, named a1..h8.
std::vector<PathStep> pathThrough(std::initializer_list<const char*> squares) {
    std::vector<PathStep> path;
    for (auto at = squares.begin(); std::next(at) != squares.end(); ++at) {
        const board::Square from = *board::Square::fromName(*at);
        const board::Square to = *board::Square::fromName(*std::next(at));
        path.push_back({from.col(), from.row(), to.col(), to.row()});
    }
    return path;
}

// The last move framed on the board is the one before the position shown: a step by its two
// squares, a capture by its start and end, never the men it jumped.
TEST(StudyView, LastMoveOfThePositionShown) {
    using Ends = StudyController::MoveEnds;
    const auto ends = [](const char* from, const char* to) {
        return std::optional(Ends{*board::Square::fromName(from), *board::Square::fromName(to)});
    };
    TaskQueue tasks;
    GameSession session;
    session.setRules(board::RuleSet::Russian);
    session.setUp(test::savedPosition("B:Wc3,h2:Bb8,e5,f6", pkHuman, pkHuman));
    StudyController study(session, tasks.poster());
    EXPECT_EQ(study.shownLastMove(), std::nullopt) << "no move yet";

    ASSERT_TRUE(session.playPersonMove(pathThrough({"e5", "d4"})));
    EXPECT_EQ(study.shownLastMove(), ends("e5", "d4"));
    ASSERT_TRUE(session.playPersonMove(pathThrough({"c3", "e5", "g7"})));
    EXPECT_EQ(study.shownLastMove(), ends("c3", "g7"));
    ASSERT_TRUE(session.playPersonMove(pathThrough({"b8", "a7"})));
    EXPECT_EQ(study.shownLastMove(), ends("b8", "a7"));

    struct Viewed {
        int count;
        std::optional<Ends> last;
        std::array<std::int32_t, 3> score;
        int mover;
    };
    const std::vector<Viewed> viewed = {
        {2, ends("c3", "g7"), {0, 2, 0}, 2},
        {1, ends("e5", "d4"), {0, 0, 0}, 1},
        {0, std::nullopt, {0, 0, 0}, 2},
    };
    for (const Viewed& v : viewed) {
        SCOPED_TRACE(v.count);
        ASSERT_TRUE(study.viewMove(v.count));
        EXPECT_EQ(study.shownLastMove(), v.last);
        EXPECT_EQ(study.viewedState().score, v.score);
        EXPECT_EQ(study.viewedState().currentPlayer, v.mover);
    }
    study.backToGame();
    EXPECT_EQ(study.shownLastMove(), ends("b8", "a7"));

    ASSERT_TRUE(session.takeBack());
    EXPECT_EQ(study.shownLastMove(), ends("c3", "g7"));
    GameState edited;
    study.beginEditing(edited);
    EXPECT_EQ(study.shownLastMove(), std::nullopt) << "the editor's position has none";
    study.endEditing();
    EXPECT_EQ(study.shownLastMove(), ends("c3", "g7"));
    session.newGame();
    EXPECT_EQ(study.shownLastMove(), std::nullopt);
}

// The edited position becomes the game once it can be played, the editor closed first; a
// position that cannot be played changes nothing.
TEST(StudyEditor, EntersAPlayablePosition) {
    Study s;
    s.session.setRules(board::RuleSet::Russian);
    GameState edited;
    const SavedGame opened = s.study.beginEditing(edited);
    EXPECT_EQ(opened.board, s.session.game().savedGame().board);

    int left = 0;
    const auto leave = [&] {
        ++left;
        EXPECT_EQ(s.session.game().savedGame().board, opened.board) << "closed before the load";
    };
    edited.board = test::positionFrom("W:WKa1:B").board;
    edited.currentPlayer = 1;
    EXPECT_NE(s.study.playEditedPosition(leave), nullptr);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(s.study.editing());
    EXPECT_EQ(s.session.game().savedGame().board, opened.board);

    const TextPosition text = test::positionFrom("W:WKa1:Bh8");
    edited.board = text.board;
    edited.currentPlayer = text.currentPlayer;
    EXPECT_EQ(s.study.playEditedPosition(leave), nullptr);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(s.study.editing());
    const SavedGame now = s.session.game().savedGame();
    EXPECT_EQ(now.board, text.board);
    EXPECT_EQ(now.currentPlayer, 1);
    EXPECT_EQ(now.kind1, pkHuman);
    EXPECT_EQ(now.kind2, pkComputer);
    EXPECT_EQ(s.session.rules(), board::RuleSet::Russian);
    EXPECT_TRUE(s.session.record().record().empty());
}

} // namespace
} // namespace tolmira
