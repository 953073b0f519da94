// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/selfplay.h"

#include "board/move_generator.h"
#include "board/notation.h"
#include "rules/board_position.h"
#include "rules/position_check.h"
#include "session/game_session.h"
#include "tools/board_picture.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tolmira {

namespace {

using Path = std::vector<PathStep>;

// A move of the side to move drawn at random from the generator's list; none when the
// side has no move.
Path randomMove(const GameSession& session, std::mt19937_64& rng) {
    const std::optional<board::Position> position = session.position();
    if (!position)
        return {};
    board::MoveList list;
    board::generateMoves(*position, list, session.rules());
    if (list.size == 0)
        return {};
    return movePath(list[int(rng() % std::uint64_t(list.size))]);
}

struct Snapshot {
    std::array<std::uint8_t, 81> board;
    std::int32_t player;
    std::array<Mark, markSlots + 1> marks;

    explicit Snapshot(const GameState& s)
        : board(s.board), player(s.currentPlayer), marks(s.marks) {}
};

bool sameMarks(const std::array<Mark, markSlots + 1>& a, const std::array<Mark, markSlots + 1>& b) {
    for (int i = 1; i <= markSlots; ++i) {
        if (a[i].used != b[i].used)
            return false;
        if (a[i].used && (a[i].col != b[i].col || a[i].row != b[i].row || a[i].kind != b[i].kind ||
                          a[i].step != b[i].step))
            return false;
    }
    return true;
}

bool anyMark(const std::array<Mark, markSlots + 1>& marks) {
    return std::any_of(marks.begin() + 1, marks.end(), [](const Mark& m) { return m.used; });
}

// What the search broke, or an empty text. It may clear the marks it found (every
// computer turn starts by clearing them all) but must leave none of its own behind.
std::string searchFault(const Snapshot& before, const GameState& after) {
    if (after.board != before.board)
        return "the search changed the board";
    if (after.currentPlayer != before.player)
        return "the search changed the side to move";
    if (anyMark(after.marks) && !sameMarks(after.marks, before.marks))
        return "the search left marks behind";
    return {};
}

struct Tally {
    long games = 0;
    long moves = 0;
    long wins[3] = {};
    long capped = 0;
    long longest = 0;
};

} // namespace

int runSelfplay(const SelfplayOptions& options, std::ostream& out, std::ostream& err) {
    std::mt19937_64 rng(options.seed);
    Tally tally;
    const auto started = std::chrono::steady_clock::now();

    for (long g = 1; g <= options.games; ++g) {
        GameSession session(Recording::none);
        session.setRules(options.rules);
        session.newGame();
        session.setKinds(pkComputer, pkComputer);
        const GameState& s = session.game().state();

        long moves = 0;
        int winner = 0;
        std::string lastMove = "none";
        auto broken = [&](const std::string& what) {
            err << "tolmira-cli: selfplay game " << g << " (seed " << options.seed
                << "), after move " << moves << " (" << lastMove << "): " << what << "\n"
                << boardPicture(s);
            return 3;
        };

        while (moves < options.maxMoves) {
            const int player = s.currentPlayer;
            Path path;
            if (moves < options.randomPlies) {
                path = randomMove(session, rng);
            } else {
                const Snapshot before(s);
                path = session.chooseComputerMove();
                if (const std::string fault = searchFault(before, s); !fault.empty())
                    return broken(fault);
            }
            if (path.empty()) {
                winner = opponentOf(player);
                break;
            }
            session.playMove(path);
            ++moves;
            lastMove = std::to_string(player) + " " +
                       board::moveText({pathSquares(path)}, board::SquareNaming::Coordinates);
            if (s.currentPlayer != opponentOf(player))
                return broken("the turn did not pass to the other side");
            if (const PositionFault fault = positionFault(s))
                return broken(faultText(fault));
        }

        ++tally.games;
        tally.moves += moves;
        tally.longest = std::max(tally.longest, moves);
        if (winner)
            ++tally.wins[winner];
        else
            ++tally.capped;
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "games: " << tally.games << "\n"
        << "moves: " << tally.moves << "\n"
        << "wins of player 1: " << tally.wins[1] << "\n"
        << "wins of player 2: " << tally.wins[2] << "\n"
        << "stopped at " << options.maxMoves << " moves: " << tally.capped << "\n"
        << "longest game: " << tally.longest << " moves\n"
        << "moves per second: " << long(seconds > 0 ? tally.moves / seconds : 0) << "\n";
    return 0;
}

} // namespace tolmira
