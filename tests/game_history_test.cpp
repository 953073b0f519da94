// SPDX-License-Identifier: GPL-3.0-or-later
// The record's positions and draw counts, kept move by move, against the game worked out
// again from its start at every move: long games of two persons under the official rules,
// with take-backs in them.
#include "board/draw_rules.h"
#include "board/move_generator.h"
#include "record/game_record.h"
#include "rules/board_position.h"
#include "session/game_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tolmira {
namespace {

using board::DrawReason;
using board::Position;

// The positions after each of the first `count` moves, replayed on the board bytes.
std::vector<Position> replayed(const GameRecord& record, std::size_t count) {
    SavedGame bytes = record.startPosition();
    std::vector<Position> game{*boardPosition(bytes.board, bytes.currentPlayer)};
    for (std::size_t i = 0; i < count; ++i) {
        GameRecord::apply(record.move(i), bytes);
        game.push_back(*boardPosition(bytes.board, bytes.currentPlayer));
    }
    return game;
}

// The draw rules read straight from the whole game, each count made again from its start.
struct SlowForce {
    int men[2];
    int kings[2];
    bool operator==(const SlowForce&) const = default;
};

SlowForce slowForce(const Position& p) {
    return {{std::popcount(p.men(0)), std::popcount(p.men(1))},
            {std::popcount(p.kingsOf(0)), std::popcount(p.kingsOf(1))}};
}

std::size_t slowMovesAtForce(const std::vector<Position>& game) {
    std::size_t first = game.size() - 1;
    while (first > 0 && slowForce(game[first - 1]) == slowForce(game.back()))
        --first;
    return game.size() - 1 - first;
}

std::optional<DrawReason> slowDraw(const std::vector<Position>& game) {
    if (std::count(game.begin(), game.end(), game.back()) >= 3)
        return DrawReason::Repetition;
    const SlowForce f = slowForce(game.back());
    const std::size_t atForce = slowMovesAtForce(game);
    for (int lone = 0; lone < 2; ++lone) {
        const int strong = 1 - lone;
        if (f.men[lone] != 0 || f.kings[lone] != 1 || f.kings[strong] < 3)
            continue;
        const int firstMover = game[game.size() - 1 - atForce].side;
        const std::size_t strongMoves = firstMover == strong ? (atForce + 1) / 2 : atForce / 2;
        if (strongMoves >= std::size_t(board::loneKingMoves))
            return DrawReason::LoneKingHolds;
        break;
    }
    const std::size_t span = 2 * board::kingsOnlyMoves;
    bool kingsOnly = game.size() > span;
    for (std::size_t i = game.size() - std::min(span, game.size() - 1);
         kingsOnly && i < game.size(); ++i)
        kingsOnly = game[i - 1].men(0) == game[i].men(0) && game[i - 1].men(1) == game[i].men(1) &&
                    std::popcount(game[i - 1].occupied()) == std::popcount(game[i].occupied());
    if (kingsOnly)
        return DrawReason::KingsOnly;
    const int pieces = f.men[0] + f.men[1] + f.kings[0] + f.kings[1];
    const int limit = pieces >= 4 && pieces <= 5   ? board::smallEndingMoves
                      : pieces >= 6 && pieces <= 7 ? board::largeEndingMoves
                                                   : 0;
    if (f.kings[0] > 0 && f.kings[1] > 0 && limit > 0 && atForce >= std::size_t(2 * limit))
        return DrawReason::ForceUnchanged;
    return std::nullopt;
}

// The hashes of the positions before the last that a king's quiet moves can lead back to,
// worked back from the last position on the board bytes.
std::vector<std::uint64_t> slowRepeatable(const GameRecord& record, std::size_t count) {
    SavedGame bytes = record.startPosition();
    for (std::size_t i = 0; i < count; ++i)
        GameRecord::apply(record.move(i), bytes);
    std::vector<std::uint64_t> hashes;
    for (std::size_t at = count; at > 0; --at) {
        const RecordedMove move = record.move(at - 1);
        if (move.captures() > 0 || move.crowned)
            break;
        GameRecord::undo(move, bytes);
        if (!isKing(bytes.board[boardByte(move.start.col(), move.start.row())]))
            break;
        hashes.push_back(boardPosition(bytes.board, bytes.currentPlayer)->hash);
    }
    std::reverse(hashes.begin(), hashes.end());
    return hashes;
}

struct HistoryGame {
    const char* name;
    const char* start;
    int kingMoveShare;            // in hundredths: how often a king moves when a man could
    int stepBackShare;            // how often a king that can goes back where it came from
    std::uint32_t kingRun = 1000; // after this many king moves in a row, a man moves if one can
};

// Positions where each draw comes within reach of moves chosen at random, more often with
// kings that walk to and fro.
const HistoryGame historyGames[] = {
    {"new game", "", 50, 30},
    {"kings among men", "W:WKc3,Kg1,a1,e1,h2:BKf6,Kb8,h8,d8,a7", 95, 20},
    {"three kings against one", "W:WKc1,Ke1,Kg1:BKe5", 100, 0},
    {"five pieces", "W:WKa1,c1,e1:BKh8,f8", 100, 0, 24},
    {"six pieces", "W:WKc1,Ka3,g1:BKf8,Kh6,b8", 100, 0, 24},
};

// Plays random moves for both persons, taking one back now and then, and checks the draw
// and the positions that can come back at every move against the game worked out again.
// Counts the draw it met in `met`.
void playAndCompare(const HistoryGame& g, unsigned seed, std::map<DrawReason, int>& met) {
    std::mt19937 rng(seed);
    GameSession session;
    session.setRules(board::RuleSet::Russian);
    if (*g.start == '\0') {
        session.newGame();
        session.setKinds(pkHuman, pkHuman);
    } else {
        session.setUp(test::savedPosition(g.start, pkHuman, pkHuman));
    }
    const GameRecord& record = session.record().record();
    std::map<int, std::uint8_t> cameFrom; // side -> the square its last king move left
    for (int ply = 0; ply < 400; ++ply) {
        const std::size_t current = session.record().current();
        ASSERT_EQ(session.game().state().board, boardBytes(record.positionAt(current)))
            << g.name << " seed " << seed << " move " << ply;
        const std::vector<Position> game = replayed(record, current);
        const std::optional<DrawReason> slow = slowDraw(game);
        EXPECT_EQ(session.drawReason(), slow) << g.name << " seed " << seed << " move " << ply;
        EXPECT_EQ(session.repeatablePositions(), slowRepeatable(record, current))
            << g.name << " seed " << seed << " move " << ply;
        if (slow) {
            ++met[*slow];
            return;
        }
        if (current >= 2 && rng() % 16 == 0 && session.takeBack())
            continue;
        board::MoveList list;
        board::generateMoves(*session.position(), list, board::RuleSet::Russian);
        if (list.size == 0)
            return;
        const Position& now = record.positionAt(current);
        // Moves that leave the other side nothing to take come first, so that the pieces
        // last long enough for the draws.
        std::vector<board::Move> safe;
        for (const board::Move& m : list) {
            const Position after = board::makeMove(now, m, board::RuleSet::Russian);
            if (!board::canCapture(after, after.side, board::RuleSet::Russian))
                safe.push_back(m);
        }
        if (safe.empty())
            safe.assign(list.begin(), list.end());
        std::vector<board::Move> kings, men, back;
        for (const board::Move& m : safe) {
            const bool king = (now.kings & board::bit(m.from)) != 0;
            (king ? kings : men).push_back(m);
            if (king && !m.isCapture() && cameFrom.count(now.side) && m.to == cameFrom[now.side])
                back.push_back(m);
        }
        const auto pick = [&](const std::vector<board::Move>& from) {
            return from[rng() % from.size()];
        };
        const bool manDue =
            current > 0 && record.played(current - 1).counters.kingMoves >= g.kingRun;
        const board::Move chosen =
            !back.empty() && int(rng() % 100) < g.stepBackShare ? pick(back)
            : !kings.empty() && (men.empty() || (!manDue && int(rng() % 100) < g.kingMoveShare))
                ? pick(kings)
                : pick(men);
        cameFrom[now.side] = chosen.from;
        ASSERT_TRUE(session.playPersonMove(movePath(chosen)));
    }
}

TEST(GameHistory, KeptCountsJudgeAsTheWholeGameDoes) {
    std::map<DrawReason, int> met;
    for (const HistoryGame& g : historyGames)
        for (unsigned seed = 1; seed <= 12; ++seed)
            playAndCompare(g, seed, met);
    // Every draw came up, so each was judged both ways.
    for (DrawReason reason : {DrawReason::Repetition, DrawReason::KingsOnly,
                              DrawReason::LoneKingHolds, DrawReason::ForceUnchanged})
        EXPECT_GT(met[reason], 0) << int(reason);
}

// Take-back pops the counts it passes over: the moves played again instead count as a
// record that never held the ones taken back.
TEST(GameHistory, TakeBackRestoresTheCounts) {
    GameSession session;
    session.setRules(board::RuleSet::Russian);
    session.setUp(test::savedPosition("W:WKc1,a1:BKf8,h8", pkHuman, pkHuman));
    const auto play = [&](const char* from, const char* to) {
        const board::Square a = *board::Square::fromName(from), b = *board::Square::fromName(to);
        ASSERT_TRUE(session.playPersonMove({{a.col(), a.row(), b.col(), b.row()}}));
    };
    play("c1", "d2");
    play("f8", "e7");
    const GameRecord& record = session.record().record();
    const board::DrawCounters afterTwo = record.played(1).counters;
    play("a1", "b2"); // a man: the kings' run starts again
    play("e7", "f8");
    EXPECT_EQ(record.played(3).counters.kingMoves, 1u);
    ASSERT_TRUE(session.takeBack());
    ASSERT_TRUE(session.takeBack());
    ASSERT_EQ(session.record().current(), 2u);
    EXPECT_EQ(session.repeatablePositions().size(), 2u);
    play("d2", "c1");
    EXPECT_EQ(record.completeMoves(), 3u) << "the moves taken back are gone";
    EXPECT_EQ(record.played(1).counters, afterTwo);
    play("e7", "f8");
    EXPECT_EQ(record.played(3).counters.kingMoves, 4u);
    EXPECT_EQ(session.repeatablePositions().size(), 4u);
    EXPECT_EQ(record.positionAt(4), record.positionAt(0)) << "back where it started";
}

} // namespace
} // namespace tolmira
