// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_reader.h"

#include "record/move_names.h"
#include "record/pdn_texts.h"
#include "rules/file_access.h"
#include "rules/game.h"
#include "rules/game_file.h"
#include "rules/position_text.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tolmira {

namespace {

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileError fileError(const std::string& ru, const std::string& en) {
    return {ru, en};
}

// A square written as 1..32, as numbered from b8 (1) to g1 (32).
std::uint8_t numberedSquare(int n) {
    const int row = 7 - (n - 1) / 4;
    const int col = 2 * ((n - 1) % 4) + 1 + row % 2;
    return squareIndex(col, row);
}

// Reads one square, algebraic or numbered; advances `at`. False when there is none.
bool readSquare(std::string_view text, std::size_t& at, std::uint8_t& square) {
    if (at < text.size() && text[at] >= 'a' && text[at] <= 'h') {
        if (at + 1 >= text.size() || text[at + 1] < '1' || text[at + 1] > '8')
            return false;
        square = squareIndex(text[at] - 'a' + 1, text[at + 1] - '1');
        at += 2;
        return true;
    }
    int n = 0;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 3) {
        n = n * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || n < 1 || n > 32)
        return false;
    square = numberedSquare(n);
    return true;
}

struct WrittenMove {
    std::string text;
    std::vector<std::uint8_t> squares;
    bool capture = false; // written with ":" or "x"
};

// A move token without its marks: squares joined by "-", ":" or "x".
bool parseMove(std::string_view token, WrittenMove& move) {
    std::size_t at = 0;
    std::uint8_t square;
    if (!readSquare(token, at, square))
        return false;
    move.squares.push_back(square);
    while (at < token.size()) {
        const char joint = token[at];
        if (joint != '-' && joint != ':' && joint != 'x')
            return false;
        move.capture = move.capture || joint != '-';
        ++at;
        if (!readSquare(token, at, square))
            return false;
        move.squares.push_back(square);
    }
    return move.squares.size() >= 2;
}

bool isResult(std::string_view token) {
    for (const char* r : {"2-0", "0-2", "1-1", "1-0", "0-1", "1/2-1/2", "0-0", "*"})
        if (token == r)
            return true;
    return false;
}

// The position text of a FEN tag in the form the position reader takes: spaces and a
// closing dot dropped, numbered squares and ranges of them ("K5", "21-32") written out
// as a1..h8.
std::optional<std::string> normalizedFen(std::string_view fen) {
    std::string compact;
    for (char c : fen)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    if (!compact.empty() && compact.back() == '.')
        compact.pop_back();
    std::string out;
    std::size_t at = 0;
    auto number = [&](int& n) {
        n = 0;
        std::size_t digits = 0;
        while (at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at])) &&
               digits < 3) {
            n = n * 10 + (compact[at++] - '0');
            ++digits;
        }
        return digits > 0;
    };
    while (at < compact.size()) {
        // A piece starts after the side letter or a comma.
        const bool pieceStart = !out.empty() && (out.back() == ',' || out.back() == 'W' ||
                                                 out.back() == 'B' || out.back() == 'K');
        if (!pieceStart || !std::isdigit(static_cast<unsigned char>(compact[at]))) {
            out += compact[at++];
            continue;
        }
        int from = 0, to = 0;
        number(from);
        to = from;
        if (at < compact.size() && compact[at] == '-') {
            ++at;
            if (!number(to))
                return std::nullopt;
        }
        if (from < 1 || to > 32 || from > to)
            return std::nullopt;
        const bool king = out.back() == 'K';
        for (int n = from; n <= to; ++n) {
            if (n > from)
                out += king ? ",K" : ",";
            out += algebraicSquare(numberedSquare(n));
        }
    }
    return out;
}

struct Tag {
    std::string name, value;
};

enum class Unclosed { none, comment, variation };

// The text cut into what matters for the first game: its tags and its move tokens.
struct Scanned {
    std::vector<Tag> tags;
    std::vector<std::string> moves; // move numbers, comments, NAGs and results taken out
    Unclosed unclosed = Unclosed::none;
};

Scanned scan(std::string_view text) {
    Scanned out;
    std::size_t at = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    bool inMoves = false;
    bool lineStart = true;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            lineStart = true;
            ++at;
            continue;
        }
        // Control bytes separate like spaces.
        if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20) {
            ++at;
            continue;
        }
        const bool atLineStart = lineStart;
        lineStart = false;
        if (c == '%' && atLineStart) { // an escaped line
            while (at < text.size() && text[at] != '\n')
                ++at;
            continue;
        }
        if (c == '[') {
            if (inMoves)
                return out; // the next game's tags
            Tag tag;
            ++at;
            while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])))
                tag.name += text[at++];
            while (at < text.size() && text[at] != '"' && text[at] != ']' && text[at] != '\n')
                ++at;
            if (at < text.size() && text[at] == '"') {
                ++at;
                while (at < text.size() && text[at] != '"' && text[at] != '\n') {
                    if (text[at] == '\\' && at + 1 < text.size())
                        ++at;
                    tag.value += text[at++];
                }
            }
            while (at < text.size() && text[at] != ']' && text[at] != '\n')
                ++at;
            if (at < text.size() && text[at] == ']')
                ++at;
            out.tags.push_back(std::move(tag));
            continue;
        }
        inMoves = true;
        if (c == '{') {
            const std::size_t end = text.find('}', at);
            if (end == std::string_view::npos) {
                out.unclosed = Unclosed::comment;
                return out;
            }
            at = end + 1;
            continue;
        }
        if (c == ';') {
            while (at < text.size() && text[at] != '\n')
                ++at;
            continue;
        }
        if (c == '(') {
            // Skipped whole with the variations nested in it, by counting brackets rather
            // than by recursion, so that no depth of nesting reaches the stack. A comment in
            // it is skipped as in the main line, brackets and all.
            int depth = 0;
            while (at < text.size()) {
                if (text[at] == '{') {
                    const std::size_t end = text.find('}', at);
                    if (end == std::string_view::npos) {
                        out.unclosed = Unclosed::comment;
                        return out;
                    }
                    at = end;
                } else if (text[at] == '(') {
                    ++depth;
                } else if (text[at] == ')' && --depth == 0) {
                    break;
                }
                ++at;
            }
            if (at >= text.size()) {
                out.unclosed = Unclosed::variation;
                return out;
            }
            ++at;
            continue;
        }
        if (c == ')') { // a stray closing bracket says nothing
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > 0x20 &&
               std::strchr("{}();[", text[end]) == nullptr)
            ++end;
        if (end == at) { // a stray "}" says nothing either
            ++at;
            continue;
        }
        std::string token(text.substr(at, end - at));
        at = end;
        if (token[0] == '$')
            continue;
        if (isResult(token))
            return out;
        // A move number, alone or stuck to its move ("12." "12..." "12.c3-d4").
        std::size_t digits = 0;
        while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
            ++digits;
        if (digits > 0 && digits < token.size() && token[digits] == '.') {
            std::size_t rest = digits;
            while (rest < token.size() && token[rest] == '.')
                ++rest;
            token.erase(0, rest);
            if (token.empty())
                continue;
        }
        // Marks after a move ("!", "?!", "+").
        while (!token.empty() && std::strchr("!?+#", token.back()) != nullptr)
            token.pop_back();
        if (token.empty())
            continue;
        out.moves.push_back(std::move(token));
    }
    return out;
}

// Replays moves on a game of its own: both sides played by the computer there, so that
// the turn flow makes no move by itself.
class Replayer {
public:
    explicit Replayer(const SavedGame& start) {
        GameState& s = game_.state();
        s.board = start.board;
        s.currentPlayer = start.currentPlayer;
        s.score[1] = start.score1;
        s.score[2] = start.score2;
        s.showSelection = true;
        s.chosenKind = s.activeKind = {0, pkComputer, pkComputer};
        game_.setExternalTurnDriver(true);
    }

    Game& game() { return game_; }
    void setListener(MoveListener* listener) {
        listener_ = listener;
        game_.setMoveListener(listener);
    }

    // Every capture sequence of the piece on `from`, each as its landings; sequences may
    // stop before their captures run out.
    std::vector<std::vector<std::uint8_t>> captureSequences(std::uint8_t from) {
        std::vector<std::vector<std::uint8_t>> out;
        std::vector<std::uint8_t> path;
        // The trial moves are no moves of the game.
        game_.setMoveListener(nullptr);
        walk(from, path, out);
        game_.setMoveListener(listener_);
        return out;
    }

    bool isPlainMove(std::uint8_t from, std::uint8_t to) const {
        const GameState& s = game_.state();
        const int fc = squareCol(from), fr = squareRow(from), tc = squareCol(to),
                  tr = squareRow(to);
        return ownerOf(s.at(fc, fr)) == s.currentPlayer && game_.isValidMove(fc, fr, tc, tr) &&
               !isCapture(fc, fr, tc, tr);
    }

    // Destinations of the side to move in all, as the turn flow counts them.
    int destinations() {
        GameState& s = game_.state();
        int total = 0;
        for (int row = 0; row <= 7; ++row) {
            for (int col = 1; col <= 8; ++col) {
                if (ownerOf(s.at(col, row)) != s.currentPlayer)
                    continue;
                if (game_.canStep(col, row))
                    total += s.stepCount;
                if (game_.canCapture(col, row))
                    total += s.captureCount;
            }
        }
        return total;
    }

private:
    bool isCapture(int fc, int fr, int tc, int tr) const {
        if (std::abs(tc - fc) < 2)
            return false;
        const int dc = tc > fc ? 1 : -1, dr = tr > fr ? 1 : -1;
        return ownerOf(game_.state().pieceAt(tc - dc, tr - dr)) ==
               opponentOf(game_.state().currentPlayer);
    }

    void walk(std::uint8_t from, std::vector<std::uint8_t>& path,
              std::vector<std::vector<std::uint8_t>>& out) {
        const int fc = squareCol(from), fr = squareRow(from);
        std::vector<std::uint8_t> landings;
        if (path.empty()) {
            if (ownerOf(game_.state().pieceAt(fc, fr)) != game_.state().currentPlayer)
                return;
            for (int row = 0; row <= 7; ++row)
                for (int col = 1; col <= 8; ++col)
                    if ((col - row) % 2 != 0 && game_.isValidMove(fc, fr, col, row) &&
                        isCapture(fc, fr, col, row))
                        landings.push_back(squareIndex(col, row));
        } else {
            for (int dc : {-2, 2})
                for (int dr : {-2, 2})
                    if (onBoard(fc + dc, fr + dr) &&
                        game_.state().at(fc + dc, fr + dr) == pcEmpty &&
                        isCapture(fc, fr, fc + dc, fr + dr))
                        landings.push_back(squareIndex(fc + dc, fr + dr));
        }
        for (std::uint8_t to : landings) {
            const GameState saved = game_.state();
            game_.makeMove(fc, fr, squareCol(to), squareRow(to));
            path.push_back(to);
            out.push_back(path);
            walk(to, path, out);
            path.pop_back();
            game_.state() = saved;
        }
    }

    NullView view_;
    Game game_{view_};
    MoveListener* listener_ = nullptr;
};

// Feeds the record as the replayed game reports its steps.
class RecordFeeder : public MoveListener {
public:
    RecordFeeder(GameRecord& record, const std::array<int, 3>& kinds)
        : record_(record), kinds_(kinds) {}
    void gameStarted(const SavedGame&, bool) override {}
    void stepMade(const MoveStep& step) override {
        const Mover mover = kinds_[step.side] != pkHuman ? Mover::Computer
                            : forced                     ? Mover::PersonForced
                                                         : Mover::Person;
        record_.addStep(step.side, mover, step.fromCol, step.fromRow, step.toCol, step.toRow,
                        step.taken, step.crowned);
    }
    void turnEnded() override { record_.endMove(); }
    bool forced = false;

private:
    GameRecord& record_;
    std::array<int, 3> kinds_;
};

bool endsWith(const std::vector<std::uint8_t>& sequence, const std::vector<std::uint8_t>& written) {
    // The written squares after the first, in order, ending with the sequence's last.
    if (sequence.back() != written.back())
        return false;
    std::size_t w = 1;
    for (std::uint8_t landing : sequence)
        if (w < written.size() && landing == written[w])
            ++w;
    return w == written.size();
}

} // namespace

PdnReadResult readPdn(std::string_view text, const std::string& fileName) {
    const std::string name = baseName(fileName);
    PdnReadResult result;
    if (text.size() > pdnMaxSize) {
        result.error = fileError(texts::fill(texts::pdnTooLarge, {name}),
                                 fileName + ": larger than 1 MB, not read as a PDN game");
        return result;
    }
    const Scanned scanned = scan(text);
    if (scanned.unclosed == Unclosed::comment) {
        result.error = fileError(texts::fill(texts::pdnUnclosedComment, {name}),
                                 fileName + ": a comment is not closed");
        return result;
    }
    if (scanned.unclosed == Unclosed::variation) {
        result.error = fileError(texts::fill(texts::pdnUnclosedVariation, {name}),
                                 fileName + ": a variation is not closed");
        return result;
    }
    if (scanned.tags.empty() && scanned.moves.empty()) {
        result.error =
            fileError(texts::fill(texts::pdnNoGame, {name}), fileName + ": no PDN game in it");
        return result;
    }

    SavedGame start;
    {
        GameState s;
        s.setStartPosition();
        start.board = s.board;
    }
    start.currentPlayer = 1;
    std::array<int, 3> kinds{0, pkHuman, pkHuman};
    for (const Tag& tag : scanned.tags) {
        if (tag.name == "White")
            kinds[1] = tag.value == "Компьютер" ? pkComputer : pkHuman;
        else if (tag.name == "Black")
            kinds[2] = tag.value == "Компьютер" ? pkComputer : pkHuman;
        else if (tag.name == "FEN") {
            std::string why;
            const std::optional<std::string> fen = normalizedFen(tag.value);
            const std::optional<TextPosition> position =
                fen ? parsePositionText(*fen, why) : std::nullopt;
            if (!position) {
                result.error = fileError(texts::fill(texts::pdnBadFen, {name}),
                                         fileName + ": FEN " + quotedExcerpt(tag.value) +
                                             " not read" + (why.empty() ? "" : ": " + why));
                return result;
            }
            start.board = position->board;
            start.currentPlayer = position->currentPlayer;
        }
    }
    // The score counts pieces taken; a set-up position shows what is missing of twelve.
    int pieces[3] = {0, 0, 0};
    for (std::uint8_t p : start.board)
        ++pieces[ownerOf(p)];
    start.score1 = std::max(0, 12 - pieces[2]);
    start.score2 = std::max(0, 12 - pieces[1]);
    start.kind1 = kinds[1];
    start.kind2 = kinds[2];

    PdnGame game;
    game.record.start(start);
    Replayer replayer(start);
    RecordFeeder feeder(game.record, kinds);
    Game& g = replayer.game();
    replayer.setListener(&feeder);
    int number = 1;
    for (const std::string& token : scanned.moves) {
        const int side = g.state().currentPlayer;
        const std::string moveName = std::to_string(number) + (side == 1 ? "." : "...");
        auto refuse = [&](const std::string& ru, const std::string& en) {
            result.error =
                fileError(texts::fill(texts::pdnMoveRefused, {name, moveName, token, ru}),
                          fileName + ": move " + moveName + " " + token + " " + en);
            return result;
        };
        WrittenMove written;
        if (!parseMove(token, written))
            return refuse(texts::pdnMoveUnreadable, "cannot be read");
        std::vector<std::uint8_t> path;
        if (written.squares.size() == 2 && !written.capture &&
            replayer.isPlainMove(written.squares[0], written.squares[1])) {
            path = {written.squares[1]};
        } else {
            // The written landings as they stand, else the one sequence through them.
            const auto sequences = replayer.captureSequences(written.squares[0]);
            const std::vector<std::uint8_t> exact(written.squares.begin() + 1,
                                                  written.squares.end());
            std::vector<const std::vector<std::uint8_t>*> fits;
            for (const auto& sequence : sequences) {
                if (sequence == exact) {
                    fits = {&sequence};
                    break;
                }
                if (endsWith(sequence, written.squares))
                    fits.push_back(&sequence);
            }
            if (fits.empty())
                return refuse(texts::pdnMoveIllegal, "is not allowed by the rules");
            if (fits.size() > 1)
                return refuse(texts::pdnMoveAmbiguous,
                              "is ambiguous: the rules allow more than one capture sequence there");
            path = *fits.front();
        }
        feeder.forced = replayer.destinations() == 1;
        std::uint8_t from = written.squares[0];
        for (std::uint8_t to : path) {
            g.makeMove(squareCol(from), squareRow(from), squareCol(to), squareRow(to));
            from = to;
        }
        g.nextTurn();
        g.clearTurnPending();
        if (side == 2)
            ++number;
    }
    replayer.setListener(nullptr);
    game.final = g.savedGame();
    game.final.kind1 = kinds[1];
    game.final.kind2 = kinds[2];
    result.game = std::move(game);
    return result;
}

PdnReadResult loadPdn(const std::string& fileName) {
    PdnReadResult result;
    const std::string name = baseName(fileName);
    const FileRead file = readRegularFile(fileName, pdnMaxSize, true);
    switch (file.outcome) {
    case FileRead::Outcome::Read:
        return readPdn(file.bytes, fileName);
    case FileRead::Outcome::CannotOpen:
        result.error = fileError(texts::fill(texts::pdnNotOpened, {name, systemReason(file.error)}),
                                 fileName + ": " + std::strerror(file.error));
        break;
    case FileRead::Outcome::NotRegular:
        result.error =
            fileError(texts::fill(texts::pdnNotRegular, {name}), fileName + ": not a regular file");
        break;
    case FileRead::Outcome::TooLarge:
        result.error = fileError(texts::fill(texts::pdnTooLarge, {name}),
                                 fileName + ": larger than 1 MB, not read as a PDN game");
        break;
    case FileRead::Outcome::CannotRead:
        result.error = fileError(texts::fill(texts::pdnNotOpenedAtAll, {name}),
                                 fileName + ": cannot be read: " + std::strerror(file.error));
        break;
    }
    return result;
}

} // namespace tolmira
