// SPDX-License-Identifier: GPL-3.0-or-later
// PDN: what the program writes, what it reads from files in the wild, and the round trip.
#include "computer/computer_player.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "record/record_keeper.h"
#include "rules/board_position.h"
#include "rules/game.h"
#include "rules/position_text.h"
#include "scratch_folder.h"
#include "special_files.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira {
namespace {

std::vector<std::string> movesOf(const GameRecord& record) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < record.size(); ++i)
        out.push_back(board::moveText(record.move(i).written(), board::SquareNaming::Algebraic));
    return out;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> moves; // as the record gives them back
    int sideToMove;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class PdnReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PdnReading, ReplaysTheMoves) {
    const ReadCase& c = GetParam();
    const PdnReadResult r = readPdn(c.text, "game.pdn");
    ASSERT_TRUE(r.game) << r.error.en;
    EXPECT_EQ(movesOf(r.game->record), c.moves);
    EXPECT_EQ(r.game->final.currentPlayer, c.sideToMove);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PdnReading,
    ::testing::Values(
        ReadCase{"PlainMovesWithNumbersMarksAndNags",
                 "[Event \"x\"]\n[GameType \"25\"]\n\n1. c3-d4 f6-e5 $3 2. d4xf6! g7xe5?! *\n",
                 {"c3-d4", "f6-e5", "d4:f6", "g7:e5"},
                 1},
        ReadCase{"NumberedSquares",
                 "1. 22-18 11-15 2. 18x11 8x15 1-0",
                 {"c3-d4", "f6-e5", "d4:f6", "g7:e5"},
                 1},
        ReadCase{"CommentsVariationsAndEscapes",
                 "{a game} 1. c3-d4 (1. a3-b4 {other} (1. e3-f4)) f6-e5 ; note\n%escaped line\n"
                 "2. d4:f6 1/2-1/2 3. f6-g7",
                 {"c3-d4", "f6-e5", "d4:f6"},
                 2},
        ReadCase{"StrayBracketsAndControlBytes",
                 std::string("1. c3-d4 } ) \x01"
                             "f6-e5") +
                     '\0' + " *",
                 {"c3-d4", "f6-e5"},
                 1},
        ReadCase{
            "OnlyTheFirstGame", "1. c3-d4 *\n\n[Event \"second\"]\n1. e3-f4 *\n", {"c3-d4"}, 2},
        ReadCase{"CaptureByItsEnds", "[FEN \"W:Wa3:Bb4,d4,h8\"]\n1. a3xe3 *", {"a3:c5:e3"}, 2},
        ReadCase{"CaptureEndedEarly", "[FEN \"W:Wa3:Bb4,d4,h8\"]\n1. a3:c5 *", {"a3:c5"}, 2},
        ReadCase{"NumberedFenWithRangesAndBlackToMove",
                 "[SetUp \"1\"]\n[FEN \"B:W21-32:B1,2,3,4,5,6,7,8,9,10,11,12.\"]\n1... 12-16 *",
                 {"h6-g5"},
                 1},
        // The forms other programs and books write.
        ReadCase{"UpperCaseSquares",
                 "1. C3-D4 F6-E5 2. D4XF6 G7:E5 *",
                 {"c3-d4", "f6-e5", "d4:f6", "g7:e5"},
                 1},
        ReadCase{"ShortBookNotation",
                 "1. cd4 fe5 2. d:f6 gxe5 3. ef4? *",
                 {"c3-d4", "f6-e5", "d4:f6", "g7:e5", "e3-f4"},
                 2},
        ReadCase{"OpeningTableLine", "1. cd4 ba5 2. dc5 *", {"c3-d4", "b6-a5", "d4-c5"}, 2},
        ReadCase{"DotsApartFromTheNumber",
                 "[FEN \"B:W21-32:B1-12\"]\n1. ... 12-16 2. 22-18 \u2026 16-20 *",
                 {"h6-g5", "c3-d4", "g5-h4"},
                 1},
        ReadCase{"FenWithFieldsAfterThePiecesAndALowerCaseKing",
                 "[FEN \"W:Wk21,22:B1,2:H0:F1\"]\n1. 21-17 *",
                 {"a3-b4"},
                 2},
        ReadCase{"KingTakesFromAfar", "[FEN \"W:WKa1:Be5,h8\"]\n1. a1:f6 *", {"a1:f6"}, 2},
        ReadCase{"BracketsInACommentInAVariation",
                 "1. c3-d4 (1. a3-b4 {not (here) but} (1... b6-a5 {or ( here}) b4-c5) f6-e5 *",
                 {"c3-d4", "f6-e5"},
                 1},
        ReadCase{"DeeplyNestedVariations",
                 "1. c3-d4 " + std::string(300000, '(') + std::string(300000, ')') + " f6-e5 *",
                 {"c3-d4", "f6-e5"},
                 1}),
    [](const auto& test) { return std::string(test.param.name); });

std::string repeated(std::string_view part, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

struct RefusalCase {
    const char* name;
    std::string text;
    std::string ru;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class PdnRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PdnRefusals, NameTheMoveAndTheFile) {
    const RefusalCase& c = GetParam();
    const PdnReadResult r = readPdn(c.text, "/tmp/games/game.pdn");
    ASSERT_FALSE(r.game);
    EXPECT_EQ(r.error.ru, c.ru);
    EXPECT_NE(r.error.en.find("/tmp/games/game.pdn"), std::string::npos) << r.error.en;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PdnRefusals,
    ::testing::Values(
        RefusalCase{"IllegalMove", "1. c3-d4 f6-e5 2. d4-c3 *",
                    "Ход 2. «d4-c3» в строке 1 файла «game.pdn» не разрешён правилами."},
        RefusalCase{"MoveOfTheWrongSide", "1. f6-e5 *",
                    "Ход 1. «f6-e5» в строке 1 файла «game.pdn» не разрешён правилами."},
        RefusalCase{"UnreadableMove", "1. c3-d4 f6-e9 *",
                    "Ход 1... «f6-e9» в строке 1 файла «game.pdn» не читается."},
        // A light square is read as a square, and no move has one.
        RefusalCase{"MoveToALightSquare", "1. c3-d3 *",
                    "Ход 1. «c3-d3» в строке 1 файла «game.pdn» не разрешён правилами."},
        RefusalCase{"LoneLightSquare", "1. c3-d4 a2 *",
                    "Ход 1... «a2» в строке 1 файла «game.pdn» не читается."},
        // The game's own rules may end a capture at any landing: two of them pass e3.
        RefusalCase{
            "AmbiguousCapture", "[Rules \"Tolmira\"]\n[FEN \"W:Wa3:Bb4,d4,b2,d2,h8\"]\n1. a3xe3 *",
            "Ход 1. «a3xe3» в строке 3 файла «game.pdn» неоднозначен: правила разрешают несколько "
            "взятий между этими полями."},
        // The official rules let a king land past the square behind the piece it takes;
        // the game's own rules do not.
        RefusalCase{"LongKingLanding", "[Rules \"Tolmira\"]\n[FEN \"W:WKa1:Bc3,h8\"]\n1. a1:e5 *",
                    "Ход 1. «a1:e5» в строке 3 файла «game.pdn» не разрешён правилами."},
        RefusalCase{"BadFen", "[FEN \"W:Wa2:Bb8\"]\n1. a2-b3 *",
                    "Позиция FEN «W:Wa2:Bb8» в строке 1 файла «game.pdn» не читается."},
        RefusalCase{"UnknownFen", "[Event \"?\"]\n[FEN \"?\"]\n*",
                    "Позиция FEN «?» в строке 2 файла «game.pdn» не задана."},
        // The message quotes the file's numbers, not the squares read from them.
        RefusalCase{"BadNumberedFen", "[FEN \"W:W21-32:B1-12,21\"]\n*",
                    "Позиция FEN «W:W21-32:B1-12,21» в строке 1 файла «game.pdn» не читается."},
        RefusalCase{"RefusedOnALaterLine",
                    "[Event \"?\"]\n\n1. c3-d4 f6-e5\n{a comment\nover lines}\n"
                    "2. d4-c3 *",
                    "Ход 2. «d4-c3» в строке 6 файла «game.pdn» не разрешён правилами."},
        // Short notation names the file the piece leaves: two men of the c-file reach d4.
        RefusalCase{"AmbiguousShortMove", "[FEN \"W:WKc3,Kc5:Bh8\"]\n1. cd4 *",
                    "Ход 1. «cd4» в строке 2 файла «game.pdn» неоднозначен: так записывается "
                    "больше одного хода."},
        RefusalCase{"ShortMoveOfNoPiece", "1. hg5 *",
                    "Ход 1. «hg5» в строке 1 файла «game.pdn» не разрешён правилами."},
        RefusalCase{"UnclosedComment", "1. c3-d4 {never closed",
                    "В файле «game.pdn» не закрыт комментарий, начатый в строке 1."},
        // A comment left open inside a variation holds the rest of the text, moves too.
        RefusalCase{"UnclosedCommentInAVariation", "[GameType \"25\"]\n1. c3-d4 (1. a3-b4 {f6-e5 *",
                    "В файле «game.pdn» не закрыт комментарий, начатый в строке 2."},
        RefusalCase{"UnclosedCommentInANestedVariation", "1. c3-d4 (1. a3-b4 (1... {f6-e5) ) *",
                    "В файле «game.pdn» не закрыт комментарий, начатый в строке 1."},
        RefusalCase{"DeeplyNestedAndNothingClosed", repeated("({", 200000),
                    "В файле «game.pdn» не закрыт комментарий, начатый в строке 1."},
        // The variation left open is named where it begins, not where a later one does.
        RefusalCase{"UnclosedVariationOnALaterLine",
                    "1. c3-d4 (1. e3-f4) f6-e5\n\n2. a3-b4 (2. g3-h4\n*",
                    "В файле «game.pdn» не закрыт вариант, начатый в строке 3."},
        RefusalCase{"UnclosedVariation", "1. c3-d4 (1. a3-b4 f6-e5 *",
                    "В файле «game.pdn» не закрыт вариант, начатый в строке 1."},
        RefusalCase{"UnclosedOuterVariation", "1. c3-d4 (1. a3-b4 (1... f6-e5) {done} *",
                    "В файле «game.pdn» не закрыт вариант, начатый в строке 1."},
        RefusalCase{"DeeplyNestedVariationsNotClosed",
                    "1. c3-d4 " + std::string(500000, '(') + std::string(499999, ')') + " *",
                    "В файле «game.pdn» не закрыт вариант, начатый в строке 1."},
        RefusalCase{"NoGame", "  \n", "В файле «game.pdn» нет партии PDN."},
        RefusalCase{"LargerThanOneMegabyte", std::string(pdnMaxSize + 1, ' '),
                    "Файл «game.pdn» больше 1 МБ и не читается как партия PDN."}),
    [](const auto& test) { return std::string(test.param.name); });

board::Square square(std::string_view name) {
    return board::Square::fromName(name).value();
}

// Which rules a file is read under: the override, else its Rules tag, else the official
// rules unless only the game's own rules allow its moves.
struct RulesCase {
    const char* name;
    std::string text;
    std::optional<board::RuleSet> given; // the override
    std::optional<board::RuleSet> rules; // nothing when the file is refused
    std::string ru;                      // the refusal
};

void PrintTo(const RulesCase& c, std::ostream* out) {
    *out << c.name;
}

class PdnRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(PdnRules, ReadUnderTheRulesTheFileOrTheCallerNames) {
    const RulesCase& c = GetParam();
    const PdnReadResult r = readPdn(c.text, "/tmp/games/game.pdn", c.given);
    if (!c.rules) {
        ASSERT_FALSE(r.game);
        EXPECT_EQ(r.error.ru, c.ru);
        EXPECT_NE(r.error.en.find("/tmp/games/game.pdn"), std::string::npos) << r.error.en;
        return;
    }
    ASSERT_TRUE(r.game) << r.error.en;
    EXPECT_EQ(r.game->rules, *c.rules);
}

constexpr auto own = board::RuleSet::Tolmira;
constexpr auto official = board::RuleSet::Russian;
// White leaves the capture d4:f6 for a plain move: a choice only the game's own rules give.
const std::string captureLeftOut = "1. c3-d4 f6-e5 2. a3-b4 *";
std::string captureLeftOutRefused(int line) {
    return "Ход 2. «a3-b4» в строке " + std::to_string(line) +
           " файла «game.pdn» не разрешён правилами.";
}
// A king that lands two squares past the piece it takes: only the official rules allow it.
const std::string longLanding = "[FEN \"W:WKa1:Bc3,h8\"]\n1. a1:e5 *";

INSTANTIATE_TEST_SUITE_P(
    Files, PdnRules,
    ::testing::Values(
        RulesCase{"UntaggedOfficialGame", "1. c3-d4 f6-e5 2. d4:f6 g7:e5 *", {}, official, ""},
        RulesCase{"UntaggedLongLanding", longLanding, {}, official, ""},
        RulesCase{"TagOfTheOwnRules", "[Rules \"Tolmira\"]\n1. c3-d4 *", {}, own, ""},
        RulesCase{"TagInAnyCase", "[Rules \"rUSSIAN\"]\n" + longLanding, {}, official, ""},
        RulesCase{"TagRefusesWhatTheOtherRulesAllow",
                  "[Rules \"Tolmira\"]\n" + longLanding,
                  {},
                  {},
                  "Ход 1. «a1:e5» в строке 3 файла «game.pdn» не разрешён правилами."},
        RulesCase{"UnknownTag",
                  "[Rules \"Pool\"]\n1. c3-d4 *",
                  {},
                  {},
                  "Тег Rules в строке 1 файла «game.pdn» называет неизвестные правила «Pool»."},
        RulesCase{"OverrideOverTheTag", "[Rules \"Russian\"]\n1. c3-d4 *", own, own, ""},
        RulesCase{"OverrideOverAnUnknownTag", "[Rules \"Pool\"]\n1. c3-d4 *", official, official,
                  ""},
        RulesCase{
            "OverrideAllowsNoFallback", captureLeftOut, official, {}, captureLeftOutRefused(1)},
        RulesCase{"UntaggedFallsBackToTheOwnRules", captureLeftOut, {}, own, ""},
        RulesCase{"TaggedOfficialGameHasNoFallback",
                  "[Rules \"Russian\"]\n" + captureLeftOut,
                  {},
                  {},
                  captureLeftOutRefused(2)},
        // When neither rule set allows the moves, the official rules' refusal is told: here
        // they stop at move 2, the game's own rules only at move 3.
        RulesCase{"BothRefuseTheFirstRefusalIsTheOfficialOne",
                  "1. c3-d4 f6-e5 2. a3-b4 h6-g5 3. b4-a3 *",
                  {},
                  {},
                  captureLeftOutRefused(1)},
        // The game's own rules find two captures that pass e3; the official rules, which
        // go on to the end, none that ends there.
        RulesCase{"BothRefuseAnAmbiguousCapture",
                  "[FEN \"W:Wa3:Bb4,d4,b2,d2,h8\"]\n1. a3xe3 *",
                  {},
                  {},
                  "Ход 1. «a3xe3» в строке 2 файла «game.pdn» не разрешён правилами."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PdnRuleTag, UnknownValueIsNamedInEnglishToo) {
    const PdnReadResult r = readPdn("[Rules \"Pool\"]\n1. c3-d4 *", "/tmp/games/game.pdn");
    ASSERT_FALSE(r.game);
    EXPECT_EQ(r.error.en,
              "/tmp/games/game.pdn: line 1: the Rules tag \"Pool\" names no rules known here");
}

// A game of the official rules from a set-up position: a man crowned on the way goes on as
// a king and lands two squares past the piece it takes, then a king takes from afar.
const std::string officialGame = "[Event \"x\"]\n[GameType \"25\"]\n[SetUp \"1\"]\n"
                                 "[FEN \"W:Wb6,c3,e1:Ba7,c7,f6,h6\"]\n\n"
                                 "1. b6:d8:h4 h6-g5 2. h4:d8 a7-b6 3. d8:a5 2-0\n";

TEST(PdnOfficialGame, ReplaysToItsPositionAndWritesBack) {
    const PdnReadResult r = readPdn(officialGame, "official.pdn");
    ASSERT_TRUE(r.game) << r.error.en;
    EXPECT_EQ(r.game->rules, board::RuleSet::Russian);
    const GameRecord& record = r.game->record;
    const std::vector<std::string> moves{"b6:d8:h4", "h6-g5", "h4:d8", "a7-b6", "d8:a5"};
    EXPECT_EQ(movesOf(record), moves);
    EXPECT_EQ(positionText(r.game->final.board, r.game->final.currentPlayer), "B:WKa5,c3,e1:B");
    EXPECT_EQ(r.game->final.score1, 12);

    // The record alone gives the same position: each piece taken from where it stood.
    SavedGame replayed = record.startPosition();
    for (std::size_t i = 0; i < record.size(); ++i)
        GameRecord::apply(record.move(i), replayed);
    EXPECT_EQ(replayed.board, r.game->final.board);
    EXPECT_EQ(replayed.currentPlayer, r.game->final.currentPlayer);
    const RecordedMove first = record.move(0);
    EXPECT_TRUE(first.crowned);
    EXPECT_EQ(first.landings[1].takenAt, square("f6"));
    // A capture is compulsory here, so a person with one capture has it played for them.
    const std::vector<Mover> movers{Mover::PersonForced, Mover::Person, Mover::Person,
                                    Mover::PersonForced, Mover::PersonForced};
    for (std::size_t i = 0; i < record.size(); ++i)
        EXPECT_EQ(record.move(i).mover, movers[i]) << "move " << i;

    PdnTags tags;
    tags.rules = board::RuleSet::Russian;
    const std::string text = writePdn(record, record.size(), tags);
    EXPECT_EQ(text.find("[Rules"), std::string::npos) << text;
    EXPECT_NE(text.find("1. b6xd8xh4 h6-g5 2. h4xd8 a7-b6 3. d8xa5 2-0"), std::string::npos)
        << text;
    const PdnReadResult back = readPdn(text, "official.pdn");
    ASSERT_TRUE(back.game) << back.error.en;
    EXPECT_EQ(back.game->rules, board::RuleSet::Russian);
    EXPECT_EQ(movesOf(back.game->record), moves);
    EXPECT_EQ(back.game->final.board, r.game->final.board);
}

TEST(PdnWriting, TagsFenAndMoveNumbers) {
    GameRecord record;
    SavedGame start;
    GameState s;
    s.at(1, 2) = pcMan1;
    s.at(2, 3) = pcMan2;
    s.at(4, 3) = pcMan2;
    start.board = s.board;
    start.currentPlayer = 2;
    record.start(start);
    record.addStep(2, Mover::Computer, square("d4"), square("c3"), pcEmpty, false);
    record.endMove();
    record.addStep(1, Mover::Person, square("a3"), square("c5"), pcMan2, false);
    record.endMove();
    PdnTags tags;
    tags.date = "2026.12.16";
    tags.kind1 = pkHuman;
    tags.kind2 = pkComputer;
    EXPECT_EQ(writePdn(record, 2, tags), "[Event \"Tolmira\"]\n"
                                         "[Date \"2026.12.16\"]\n"
                                         "[White \"Игрок 1\"]\n"
                                         "[Black \"Компьютер\"]\n"
                                         "[Result \"*\"]\n"
                                         "[GameType \"25\"]\n"
                                         "[Rules \"Tolmira\"]\n"
                                         "[SetUp \"1\"]\n"
                                         "[FEN \"B:Wa3:Bb4,d4\"]\n"
                                         "\n"
                                         "1... d4-c3 2. a3xc5 *\n");
    // Player 2 has no move left after player 1's capture... as far as the written moves go.
    EXPECT_NE(writePdn(record, 1, tags).find("1... d4-c3 *"), std::string::npos);
}

// Notes go by the record's index, which is off by one from the moves written when the
// first move began in the middle of a capture; a reader skips them.
TEST(PdnWriting, NotesFollowTheirMovesAndReadBack) {
    SavedGame start = test::savedPosition("W:Wc3,g3:Bd4,h8");
    start.inCapture = 1;
    GameRecord record;
    record.start(start);
    record.addStep(1, Mover::Person, square("c3"), square("e5"), pcMan2, false);
    record.endMove();
    record.addStep(2, Mover::Person, square("h8"), square("g7"), pcEmpty, false);
    record.endMove();
    record.addStep(1, Mover::Person, square("g3"), square("h4"), pcEmpty, false);
    record.endMove();
    const MoveNotes notes = {{0, {2, "unwritten"}}, {1, {4, "-1.3"}}, {2, {0, "a}b{c"}}};
    const std::string text = writePdn(record, 3, {}, notes);
    EXPECT_NE(text.find("\n1... h8-g7 $4 {-1.3} 2. g3-h4 {abc} *\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("unwritten"), std::string::npos);

    const PdnReadResult back = readPdn(text, "notes.pdn");
    ASSERT_TRUE(back.game) << back.error.en;
    EXPECT_EQ(movesOf(back.game->record), (std::vector<std::string>{"h8-g7", "g3-h4"}));
    EXPECT_EQ(writePdn(back.game->record, 2, {}), writePdn(record, 3, {}));
}

TEST(PdnWriting, ResultOfAFinishedGame) {
    GameRecord record;
    SavedGame start;
    GameState s;
    s.at(1, 2) = pcMan1;
    s.at(2, 3) = pcMan2;
    start.board = s.board;
    start.currentPlayer = 1;
    record.start(start);
    record.addStep(1, Mover::Person, square("a3"), square("c5"), pcMan2, false);
    record.endMove();
    const std::string text = writePdn(record, 1, {});
    EXPECT_NE(text.find("[Result \"2-0\"]"), std::string::npos);
    EXPECT_NE(text.find("1. a3xc5 2-0"), std::string::npos) << text;
}

// A result given for the game stands where moves are left (a resignation, an agreed draw);
// where the side to move has none the moves decide. A name given replaces the kind's.
TEST(PdnWriting, ResultAndNamesGivenForTheGame) {
    GameRecord record;
    record.start(test::savedPosition("W:Wa3:Bb4"));
    record.addStep(1, Mover::Person, square("a3"), square("c5"), pcMan2, false);
    record.endMove();
    const struct {
        std::size_t count;
        const char* given;
        const char* written;
    } cases[] = {{0, "", "*"}, {0, "0-2", "0-2"}, {1, "", "2-0"}, {1, "1-1", "2-0"}};
    for (const auto& c : cases) {
        PdnTags tags;
        tags.result = c.given;
        tags.white = "Иванов";
        const std::string text = writePdn(record, c.count, tags);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(std::string("[Result \"") + c.written + "\"]"), std::string::npos);
        EXPECT_EQ(text.substr(text.find_last_of(" \n", text.size() - 2) + 1),
                  std::string(c.written) + "\n");
        EXPECT_NE(text.find("[White \"Иванов\"]\n[Black \"Игрок 2\"]"), std::string::npos);
    }
}

// What a file says of its game besides the moves: Event, Date and its result, the Result
// tag before the result that ends the moves; a side named the computer in either language.
TEST(PdnReadingTags, EventDateResultAndTheComputersSides) {
    const struct {
        const char* text;
        const char* event;
        const char* date;
        const char* result;
        int kind1, kind2;
    } cases[] = {
        {"[Event \"Кубок\"][Date \"2026.05.01\"][Result \"1-1\"]\n1. c3-d4 2-0", "Кубок",
         "2026.05.01", "1-1", pkHuman, pkHuman},
        {"[White \"Computer\"][Black \"Компьютер\"]\n1. c3-d4 0-2", "", "", "0-2", pkComputer,
         pkComputer},
        {"[White \"Иванов\"][Black \"computer\"]\n1. c3-d4", "", "", "", pkHuman, pkHuman},
        // With its level, as the player's archive writes it.
        {"[White \"Компьютер (Мастер)\"][Black \"Computer (Beginner)\"]\n1. c3-d4", "", "", "",
         pkComputer, pkComputer},
        {"[White \"Компьютеры (Мастер)\"][Black \"Computer (Beginner\"]\n1. c3-d4", "", "", "",
         pkHuman, pkHuman},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PdnReadResult read = readPdn(c.text, "tags.pdn");
        ASSERT_TRUE(read.game) << read.error.en;
        EXPECT_EQ(read.game->event, c.event);
        EXPECT_EQ(read.game->date, c.date);
        EXPECT_EQ(read.game->result, c.result);
        EXPECT_EQ(read.game->final.kind1, c.kind1);
        EXPECT_EQ(read.game->final.kind2, c.kind2);
    }
}

// The official rules are the format's own and need no tag; the game's own rules are named
// right after the game type.
TEST(PdnWriting, RulesTagNamesOnlyTheOwnRules) {
    GameRecord record;
    SavedGame start;
    start.board = boardBytes(board::Position::start());
    start.currentPlayer = 1;
    record.start(start);
    const struct {
        board::RuleSet rules;
        const char* after; // what follows the game type
    } cases[] = {
        {board::RuleSet::Tolmira, "[GameType \"25\"]\n[Rules \"Tolmira\"]\n\n"},
        {board::RuleSet::Russian, "[GameType \"25\"]\n\n"},
    };
    for (const auto& c : cases) {
        PdnTags tags;
        tags.rules = c.rules;
        const std::string text = writePdn(record, 0, tags);
        EXPECT_NE(text.find(c.after), std::string::npos) << text;
        EXPECT_EQ(text.find("[Rules"), text.rfind("[Rules")) << text;
    }
}

// Plays a game between two computer sides from the new-game position, its first moves
// drawn at random.
void playSeededGame(Game& game, std::mt19937_64& rng, int maxMoves) {
    game.newGame();
    game.setExternalTurnDriver(true);
    GameState& s = test::stateOf(game);
    s.chosenKind = s.activeKind = {0, pkComputer, pkComputer};
    for (int moves = 0; moves < maxMoves; ++moves) {
        ComputerPlayer search(game);
        search.collectCandidates();
        if (search.turn().candidateCount() == 0)
            return;
        std::vector<PathStep> path;
        if (moves < 8) {
            std::vector<PathStep> plain;
            for (const Candidate& c : search.turn().candidates)
                for (const StepNode& step : c.steps)
                    plain.push_back({c.col, c.row, step.col, step.row});
            if (!plain.empty())
                path = {plain[rng() % plain.size()]};
        }
        if (path.empty()) {
            search.chooseBest();
            path = search.turn().chosenPath;
        }
        if (path.empty())
            return;
        for (const PathStep& step : path)
            game.makeMove(step.fromCol, step.fromRow, step.toCol, step.toRow);
        game.nextTurn();
        game.clearTurnPending();
    }
}

TEST(PdnRoundTrip, FiveHundredSelfPlayedGamesReadBackToTheSamePositions) {
    std::mt19937_64 rng(9);
    for (int g = 0; g < 500; ++g) {
        NullView view;
        Game game(view);
        RecordKeeper keeper(game);
        playSeededGame(game, rng, 150);
        const GameRecord& played = keeper.record();
        const std::string text = writePdn(played, played.size(), {});
        const PdnReadResult back = readPdn(text, "round.pdn");
        ASSERT_TRUE(back.game) << "game " << g << ": " << back.error.en << "\n" << text;
        const GameRecord& read = back.game->record;
        ASSERT_EQ(read.size(), played.size()) << "game " << g;
        SavedGame a = played.startPosition(), b = read.startPosition();
        for (std::size_t i = 0; i < played.size(); ++i) {
            GameRecord::apply(played.move(i), a);
            GameRecord::apply(read.move(i), b);
            ASSERT_EQ(a.board, b.board)
                << "game " << g << " move " << i + 1 << " "
                << board::moveText(played.move(i).written(), board::SquareNaming::Algebraic)
                << " read as "
                << board::moveText(read.move(i).written(), board::SquareNaming::Algebraic);
            ASSERT_EQ(a.currentPlayer, b.currentPlayer);
            ASSERT_EQ(a.score1, b.score1);
            ASSERT_EQ(a.score2, b.score2);
        }
        EXPECT_EQ(back.game->final.board, game.state().board);
    }
}

namespace fs = std::filesystem;
using PdnFiles = test::ScratchFolderTest;

// What is no game of a readable size is refused at once and named; a FIFO is opened
// without waiting for a writer, whatever stands under its name when the load looks.
TEST_F(PdnFiles, LoadRefusesWhatIsNoRegularFile) {
    const std::string name = path("ok.pdn");
    std::ofstream(name) << "1. c3-d4 *\n";
    const PdnReadResult ok = loadPdn(name);
    ASSERT_TRUE(ok.game) << ok.error.en;
    EXPECT_EQ(movesOf(ok.game->record), std::vector<std::string>{"c3-d4"});

    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
        const char* english; // how the English message ends
    };
    const Case cases[] = {
        {"pipe.pdn", test::makeFifo, ": not a regular file"},
        {"null.pdn", [](const std::string& n) { return test::makeLink("/dev/null", n); },
         ": not a regular file"},
        {"folder.pdn", [](const std::string& n) { return fs::create_directory(n); },
         ": not a regular file"},
        {"missing.pdn", [](const std::string&) { return true; }, ": No such file or directory"},
        {"large.pdn",
         [](const std::string& n) {
             std::ofstream(n) << std::string(pdnMaxSize + 1, ' ');
             return true;
         },
         ": larger than 1 MB, not read as a PDN game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        ASSERT_TRUE(c.make(file));
        test::FifoGuard guard(file);
        const PdnReadResult r = loadPdn(file);
        EXPECT_FALSE(guard.finish()) << "the load waited until the FIFO was written to";
        ASSERT_FALSE(r.game);
        EXPECT_EQ(r.error.en, file + c.english);
    }
}

// A file in the Windows Cyrillic code page, as older Russian files are, gives its tags and
// comments as the letters they are; a UTF-8 file is read as it is.
TEST_F(PdnFiles, LoadReadsTheWindowsCyrillicCodePage) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cp1251.pdn", "[White \"\xC8\xE2\xE0\xED\xEE\xE2\"]\n[Event \"\xCA\xF3\xE1\xEE\xEA\"]\n"
                       "1. c3-d4 {\xF5\xEE\xE4} *\n"},
        {"utf8.pdn", "[White \"Иванов\"]\n[Event \"Кубок\"]\n1. c3-d4 {ход} *\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path(c.name), std::ios::binary) << c.bytes;
        const PdnReadResult read = loadPdn(path(c.name));
        ASSERT_TRUE(read.game) << read.error.en;
        EXPECT_EQ(read.game->white, "Иванов");
        EXPECT_EQ(read.game->event, "Кубок");
        EXPECT_EQ(movesOf(read.game->record), std::vector<std::string>{"c3-d4"});
        EXPECT_EQ(read.game->comments, (std::map<std::size_t, std::string>{{0, "ход"}}));
    }
}

} // namespace
} // namespace tolmira
