#include "tools/cli.h"

#include "computer/computer_player.h"
#include "computer/headless_play.h"
#include "rules/game.h"
#include "rules/game_file.h"
#include "tools/analysis_json.h"
#include "tools/move_text.h"
#include "tools/selfplay.h"

#include <charconv>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace tolmira {

namespace {

constexpr const char* usage = "Usage:\n"
                              "  tolmira-cli analyze FILE.gam\n"
                              "  tolmira-cli play FILE.gam --moves N [--out OUT.gam]\n"
                              "  tolmira-cli new OUT.gam\n"
                              "  tolmira-cli selfplay --games N [--seed S] [--max-moves M]"
                              " [--random-plies K]\n"
                              "  tolmira-cli --help\n";

constexpr const char* help =
    "tolmira-cli - the headless companion of the Tolmira draughts game.\n"
    "\n"
    "Usage:\n"
    "  tolmira-cli analyze FILE.gam\n"
    "      Prints, as one line of JSON, what the computer player does for the side to\n"
    "      move in the saved game FILE.gam (its board, side to move and capture state):\n"
    "        {\"player\": P, \"candidates\": [CANDIDATE, ...], \"chosen\": [STEP, ...]}\n"
    "      CANDIDATE is {\"col\", \"row\", \"best_step\", \"best_capture\", \"steps\": [{\"col\",\n"
    "      \"row\", \"value\"}, ...], \"captures\": [NODE, ...]}, NODE is {\"col\", \"row\",\n"
    "      \"value\", \"children\": [NODE, ...]}, STEP is [fromCol, fromRow, toCol, toRow].\n"
    "      Candidates come in board order; -1000 means no move of that kind; \"chosen\"\n"
    "      is the move the computer would play, [] when it has none. Nothing is played.\n"
    "\n"
    "  tolmira-cli play FILE.gam --moves N [--out OUT.gam]\n"
    "      Plays up to N computer moves in turn from the position in FILE.gam, both sides\n"
    "      played by the computer, with no pause. Prints one line per move: the player's\n"
    "      number and the squares of the move as col,row (\"1 3,2 4,3\"). When the side to\n"
    "      move has no move, prints \"winner W\" and stops. --out writes the final\n"
    "      position as a game file (with the player kinds of FILE.gam); it may not name\n"
    "      the input file.\n"
    "\n"
    "  tolmira-cli new OUT.gam\n"
    "      Writes the position of a new game to OUT.gam.\n"
    "\n"
    "  tolmira-cli selfplay --games N [--seed S] [--max-moves M] [--random-plies K]\n"
    "      Plays N games between two computer sides, each from the start position after\n"
    "      K random moves (default 6) drawn from a generator seeded with S (default 1;\n"
    "      the same seed plays the same games), each stopped after M moves (default\n"
    "      500) when nobody has won. After every move it checks the position: piece\n"
    "      codes, pieces only on playing squares, at most 12 a side, each score equal to\n"
    "      the pieces taken, no man left uncrowned on its far row, and the search having\n"
    "      left the board and the marks as it found them. Ends with a summary: games,\n"
    "      moves, wins of each side, games stopped at M moves, the longest game and the\n"
    "      moves played per second.\n"
    "\n"
    "Squares are numbered as on the board grid: columns 1..8 from the left, rows 0..7\n"
    "from the top; player 1 (light) starts on rows 0..2 and moves first.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, was refused or could not be\n"
    "written (one line on stderr says why), 2 wrong usage, 3 selfplay found a broken\n"
    "position (stderr says which game, which move and what broke, with the board).\n";

// Puts a loaded game's fields into a game in memory, with nothing else run.
void place(Game& game, const SavedGame& saved) {
    GameState& s = game.state();
    s.Board = saved.Board;
    s.HoverCol = saved.HoverCol;
    s.HoverRow = saved.HoverRow;
    s.CurPlayer = saved.CurPlayer;
    s.InCapture = saved.InCapture;
    s.Score[1] = saved.Score1;
    s.Score[2] = saved.Score2;
    s.SelState = saved.SelState;
    s.SelCol = saved.SelCol;
    s.SelRow = saved.SelRow;
    s.DestCol = saved.DestCol;
    s.DestRow = saved.DestRow;
    s.ChosenKind = s.ActiveKind = {0, saved.Kind1, saved.Kind2};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int badUsage(std::ostream& err, const std::string& why) {
    err << "tolmira-cli: " << why << "\n" << usage;
    return 2;
}

int analyze(const std::string& file, std::ostream& out, std::ostream& err) {
    const LoadResult loaded = LoadGame(file);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return 1;
    }
    NullView view;
    Game game(view);
    place(game, *loaded.game);
    ComputerPlayer player(game);
    player.CollectCandidates();
    player.ChooseMove();
    out << analysisJson(game.state().CurPlayer, player.turn()) << "\n";
    return 0;
}

int play(const std::string& file, long moves, const std::string& outFile, std::ostream& out,
         std::ostream& err) {
    const LoadResult loaded = LoadGame(file);
    if (!loaded.game) {
        err << loaded.error.en << "\n";
        return 1;
    }
    NullView view;
    Game game(view);
    place(game, *loaded.game);
    game.state().ChosenKind = game.state().ActiveKind = {0, pkComputer, pkComputer};
    game.setExternalTurnDriver(true);
    std::vector<TPathStep> path;
    for (long i = 0; i < moves; ++i) {
        const int player = game.state().CurPlayer;
        if (!playOneComputerMove(game, &path)) {
            out << "winner " << 3 - player << "\n";
            break;
        }
        out << moveText(player, path) << "\n";
    }
    if (!outFile.empty()) {
        SavedGame result = game.savedGame();
        result.Kind1 = loaded.game->Kind1;
        result.Kind2 = loaded.game->Kind2;
        if (auto error = SaveGame(outFile, result)) {
            err << error->en << "\n";
            return 1;
        }
    }
    return 0;
}

int newGame(const std::string& outFile, std::ostream& err) {
    NullView view;
    Game game(view);
    game.NewGame();
    if (auto error = SaveGame(outFile, game.savedGame())) {
        err << error->en << "\n";
        return 1;
    }
    return 0;
}

// A whole number of at least `low`, the whole text.
template <typename Number>
bool parseNumber(const std::string& text, Number low, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low;
}

int selfplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SelfplayOptions options;
    options.games = -1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--games" && a != "--seed" && a != "--max-moves" && a != "--random-plies")
            return badUsage(err, "unknown selfplay argument " + a);
        if (i + 1 >= args.size())
            return badUsage(err, a + " needs a value");
        const std::string& v = args[++i];
        const bool ok = a == "--games"       ? parseNumber(v, 0L, options.games)
                        : a == "--seed"      ? parseNumber(v, std::uint64_t{0}, options.seed)
                        : a == "--max-moves" ? parseNumber(v, 1L, options.maxMoves)
                                             : parseNumber(v, 0L, options.randomPlies);
        if (!ok)
            return badUsage(err, a + " needs a whole number" +
                                     (a == "--max-moves" ? " of 1 or more" : " of 0 or more"));
    }
    if (options.games < 0)
        return badUsage(err, "selfplay needs --games N");
    return runSelfplay(options, out, err);
}

} // namespace

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return badUsage(err, "no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << help;
        return 0;
    }
    if (command == "analyze") {
        if (args.size() != 2)
            return badUsage(err, "analyze takes one game file");
        return analyze(args[1], out, err);
    }
    if (command == "new") {
        if (args.size() != 2)
            return badUsage(err, "new takes one output file");
        return newGame(args[1], err);
    }
    if (command == "play") {
        std::string file, outFile;
        long moves = -1;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--moves" || a == "--out") {
                if (i + 1 >= args.size())
                    return badUsage(err, a + " needs a value");
                const std::string& v = args[++i];
                if (a == "--out") {
                    outFile = v;
                    continue;
                }
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), moves);
                if (ec != std::errc() || end != v.data() + v.size() || moves < 0)
                    return badUsage(err, "--moves needs a whole number of 0 or more");
            } else if (!a.empty() && a[0] == '-') {
                return badUsage(err, "unknown option " + a);
            } else if (file.empty()) {
                file = a;
            } else {
                return badUsage(err, "play takes one game file");
            }
        }
        if (file.empty())
            return badUsage(err, "play needs a game file");
        if (moves < 0)
            return badUsage(err, "play needs --moves N");
        if (!outFile.empty() && (outFile == file || sameFile(outFile, file)))
            return badUsage(err, "--out may not name the input file");
        return play(file, moves, outFile, out, err);
    }
    if (command == "selfplay")
        return selfplayCommand(args, out, err);
    return badUsage(err, "unknown command " + command);
}

} // namespace tolmira
