// SPDX-License-Identifier: GPL-3.0-or-later
// The index of a collection's positions: which moves its games played from a position, in
// how many games and with which results, and the cache that keeps it between runs.
#include "board/notation.h"
#include "explored_collection.h"
#include "record/position_cache.h"
#include "record/position_index.h"
#include "row_name.h"
#include "rules/board_position.h"
#include "scratch_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira {
namespace {

std::vector<std::string_view> views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

const PositionIndex& exploredIndex() {
    static const PositionIndex index = PositionIndex::build(views(test::exploredGames));
    return index;
}

board::Position kingsStart() {
    return *boardPosition(test::positionFrom("W:WKa1:BKh8").board, 1);
}

// A move's line as a player reads it: the move, its games and how they ended.
struct MoveLine {
    std::string move;
    std::vector<std::uint32_t> games;
    std::uint32_t whiteWon, drawn, blackWon, unknown;
    bool operator==(const MoveLine&) const = default;
};

void PrintTo(const MoveLine& m, std::ostream* out) {
    *out << m.move << " games";
    for (const std::uint32_t g : m.games)
        *out << " " << g;
    *out << " +" << m.whiteWon << " =" << m.drawn << " -" << m.blackWon << " ?" << m.unknown;
}

struct LookUpCase {
    const char* name;
    std::function<board::Position()> position;
    std::vector<MoveLine> moves;
    std::uint32_t games; // the total
};

class ExploredPosition : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(ExploredPosition, ListsTheMovesPlayedFromIt) {
    const LookUpCase& c = GetParam();
    const board::Position p = c.position();
    const PositionLookUp found = exploredIndex().lookUp(p);
    std::vector<MoveLine> lines;
    std::uint32_t whiteWon = 0, drawn = 0, blackWon = 0, unknown = 0;
    for (const MoveFromPosition& m : found.moves) {
        const std::optional<board::Move> move = generatedMove(p, m.move);
        ASSERT_TRUE(move) << "a move the position has";
        lines.push_back(
            {board::moveText(*move), m.games, m.whiteWon, m.drawn, m.blackWon, m.unknown});
        whiteWon += m.whiteWon, drawn += m.drawn, blackWon += m.blackWon, unknown += m.unknown;
    }
    EXPECT_EQ(lines, c.moves);
    EXPECT_EQ(found.games, c.games);
    EXPECT_EQ(found.whiteWon + found.drawn + found.blackWon + found.unknown, found.games);
    if (c.games == whiteWon + drawn + blackWon + unknown) {
        EXPECT_EQ(found.whiteWon, whiteWon);
        EXPECT_EQ(found.drawn, drawn);
        EXPECT_EQ(found.blackWon, blackWon);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Collection, ExploredPosition,
    ::testing::Values(
        LookUpCase{"the start, most played first; the unread game left out",
                   [] { return board::Position::start(); },
                   {{"c3-d4", {1, 3, 4}, 1, 0, 1, 1}, {"a3-b4", {2}, 0, 1, 0, 0}},
                   4},
        LookUpCase{"after one move: a plain move and a capture's answer",
                   [] { return test::positionAfter({"c3-d4"}); },
                   {{"f6-g5", {1, 3}, 1, 0, 1, 0}, {"f6-e5", {4}, 0, 0, 0, 1}},
                   3},
        LookUpCase{"a capture, named by its landing",
                   [] {
                       return test::positionAfter({"c3-d4", "f6-e5"});
                   },
                   {{"d4:f6", {4}, 0, 0, 0, 1}},
                   1},
        LookUpCase{"reached by two orders of moves",
                   [] {
                       return test::positionAfter({"a3-b4", "f6-g5", "c3-d4"});
                   },
                   {{"g7-f6", {1, 3}, 1, 0, 1, 0}, {"b6-a5", {2}, 0, 1, 0, 0}},
                   3},
        LookUpCase{"the same board with the other side to move",
                   [] {
                       board::Position p = test::positionAfter({"a3-b4", "f6-g5", "c3-d4"});
                       p.side = 1 - p.side;
                       p.rehash();
                       return p;
                   },
                   {},
                   0},
        LookUpCase{"a game that comes back counts once for each move and once in all",
                   kingsStart,
                   {{"a1-b2", {6}, 0, 1, 0, 0}, {"a1-c3", {6}, 0, 1, 0, 0}},
                   1},
        LookUpCase{"where no game went", [] { return test::positionAfter({"g3-h4"}); }, {}, 0}),
    test::RowName());

TEST(PositionIndex, NamesTheGamesItCannotRead) {
    EXPECT_EQ(exploredIndex().gameCount(), test::exploredGames.size());
    EXPECT_EQ(exploredIndex().unreadGames(), std::vector<std::uint32_t>{5});
}

TEST(PositionIndex, IsTheSameOnAnyNumberOfThreads) {
    // Enough games that every thread gets several, each with its own moves.
    std::vector<std::string> games;
    for (int round = 0; round < 5; ++round)
        games.insert(games.end(), test::exploredGames.begin(), test::exploredGames.end());
    const PositionIndex one = PositionIndex::build(views(games), 1);
    for (const int threads : {2, 3, 7, 64}) {
        const PositionIndex many = PositionIndex::build(views(games), threads);
        EXPECT_EQ(many.entries(), one.entries()) << threads << " threads";
        EXPECT_EQ(many.unreadGames(), one.unreadGames()) << threads << " threads";
        EXPECT_EQ(many.outcomes(), one.outcomes()) << threads << " threads";
    }
    EXPECT_EQ(one.lookUp(board::Position::start()).games, 20u);
    EXPECT_EQ(PositionIndex::build({}, 2).entries().size(), 0u);
}

TEST(IndexCacheFolder, FollowsTheUsersCacheFolder) {
    struct Case {
        const char* cacheHome; // nullptr: unset
        const char* home;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"/x/cache", "/home/u", "/x/cache/tolmira"},
        {nullptr, "/home/u", "/home/u/.cache/tolmira"},
        {"relative", "/home/u", "/home/u/.cache/tolmira"},
        {"", "/home/u", "/home/u/.cache/tolmira"},
        {nullptr, nullptr, ""},
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const std::optional<std::string> cacheHome = saved("XDG_CACHE_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_CACHE_HOME", c.cacheHome ? std::optional<std::string>(c.cacheHome) : std::nullopt);
        put("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(indexCacheFolder(), c.folder) << (c.cacheHome ? c.cacheHome : "(unset)");
        if (!c.folder.empty()) {
            EXPECT_EQ(indexCacheFile("/a/b.pdn").rfind(c.folder + "/positions-", 0), 0u);
        }
    }
    put("XDG_CACHE_HOME", cacheHome);
    put("HOME", home);
    EXPECT_NE(indexCacheFile("/a/b.pdn"), indexCacheFile("/a/c.pdn"));
}

class IndexCache : public test::ScratchFolderTest {
protected:
    // The index of the collection through the cache, and whether it was built.
    CachedIndex indexed(const CollectionKey& key) {
        built_ = false;
        return cachedIndex(cacheFile(), key, [&] {
            built_ = true;
            return exploredIndex();
        });
    }
    std::string cacheFile() const { return path("cache/tolmira/positions.index"); }
    std::string cacheBytes() const {
        const test::Bytes bytes = read(cacheFile());
        return {bytes.begin(), bytes.end()};
    }
    void writeCache(const std::string& bytes) const {
        write(cacheFile(), test::Bytes(bytes.begin(), bytes.end()));
    }

    const CollectionKey key_{1234, 1'700'000'000'123'456'789, 0x1122334455667788};
    bool built_ = false;
};

TEST_F(IndexCache, IsWrittenThenReused) {
    const CachedIndex first = indexed(key_);
    EXPECT_TRUE(built_);
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.writeError, 0);
    ASSERT_TRUE(std::filesystem::exists(cacheFile())) << "its folder is made";

    const CachedIndex second = indexed(key_);
    EXPECT_FALSE(built_);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.index.entries(), exploredIndex().entries());
    EXPECT_EQ(second.index.outcomes(), exploredIndex().outcomes());
    EXPECT_EQ(second.index.unreadGames(), exploredIndex().unreadGames());
}

TEST_F(IndexCache, AChangedFileIsIndexedAgain) {
    indexed(key_);
    const std::vector<std::pair<const char*, CollectionKey>> changes = {
        {"size", {key_.size + 1, key_.changedNs, key_.hash}},
        {"time", {key_.size, key_.changedNs + 1, key_.hash}},
        {"content", {key_.size, key_.changedNs, key_.hash ^ 1}},
    };
    for (const auto& [what, key] : changes) {
        indexed(key_);
        const CachedIndex again = indexed(key);
        EXPECT_TRUE(built_) << what;
        EXPECT_FALSE(again.fromCache) << what;
        indexed(key);
        EXPECT_FALSE(built_) << what << ": kept for the new key";
    }
}

TEST_F(IndexCache, ADamagedOrForeignCacheIsBuiltAgain) {
    indexed(key_);
    const std::string good = cacheBytes();
    // The hash of the parts sits at the end of the header, which is 72 bytes long.
    const auto rehashed = [](std::string bytes) {
        const std::uint64_t h = contentHash(std::string_view(bytes).substr(72));
        std::memcpy(bytes.data() + 64, &h, sizeof h);
        return bytes;
    };
    constexpr std::size_t entrySize = sizeof(PositionIndex::Entry);
    // After the header: an outcome a game, then the one unread game's number.
    const std::size_t firstEntry = 72 + 6 + 4;
    const std::size_t lastEntry = good.size() - entrySize;
    const auto changed = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = char(bytes[at] ^ 1);
        return bytes;
    };
    std::string swapped = good;
    std::swap_ranges(swapped.begin() + std::ptrdiff_t(firstEntry),
                     swapped.begin() + std::ptrdiff_t(firstEntry + entrySize),
                     swapped.begin() + std::ptrdiff_t(lastEntry));
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"a text", "[Event \"Club\"]\n1. c3-d4 *\n"},
        {"cut in its header", good.substr(0, 40)},
        {"cut in its entries", good.substr(0, good.size() - 7)},
        {"longer", good + "x"},
        {"another magic", changed(0)},
        {"another version", changed(8)},
        {"a byte changed in an entry", changed(lastEntry)},
        // Whole caches, their hash made again, that do not hold together.
        {"an entry of no game", rehashed(good.substr(0, good.size() - 4) + "\xff\xff\xff\x7f")},
        {"entries out of order", rehashed(swapped)},
    };
    ASSERT_EQ(exploredIndex().gameCount(), 6u) << "the offsets above";
    ASSERT_EQ(exploredIndex().unreadGames().size(), 1u) << "the offsets above";
    for (const auto& [what, bytes] : damaged) {
        EXPECT_FALSE(indexFromCache(bytes, key_)) << what;
        writeCache(bytes);
        const CachedIndex again = indexed(key_);
        EXPECT_TRUE(built_) << what;
        EXPECT_EQ(again.index.entries(), exploredIndex().entries()) << what;
        EXPECT_EQ(cacheBytes(), good) << what << ": written again";
    }
}

TEST_F(IndexCache, AnUnwritableFolderStillGivesTheIndex) {
    write(path("cache"), {'x'}); // a file where the folder would go
    const CachedIndex got = indexed(key_);
    EXPECT_TRUE(built_);
    EXPECT_NE(got.writeError, 0);
    EXPECT_EQ(got.index.entries(), exploredIndex().entries());
}

} // namespace
} // namespace tolmira
