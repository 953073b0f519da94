// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_reader.h"

#include "record/fen_text.h"

#include "board/notation.h"
#include "record/pdn_texts.h"
#include "record/text_encoding.h"
#include "rules/board_position.h"
#include "rules/file_access.h"
#include "rules/game_file.h"
#include "rules/position_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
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

bool isResult(std::string_view token) {
    for (const char* r : {"2-0", "0-2", "1-1", "1-0", "0-1", "1/2-1/2", "0-0", "*"})
        if (token == r)
            return true;
    return false;
}

struct Tag {
    std::string name, value;
    int line = 1;
};

// A move as the file writes it, with the line it stands on for the messages and the
// comments that follow it.
struct MoveToken {
    std::string text;
    int line = 1;
    std::string comment = {};
};

// A comment's words on one line, as a writer puts them back.
void addComment(std::string& to, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > at) {
            if (!to.empty())
                to += ' ';
            to += text.substr(at, end - at);
        }
        at = end;
    }
}

enum class Unclosed { none, comment, variation };

// The text cut into what matters for the first game: its tags and its move tokens.
struct Scanned {
    std::vector<Tag> tags;
    std::vector<MoveToken> moves; // move numbers, comments, NAGs and results taken out
    std::string result;           // the result that ends the moves, if one does
    std::string comment;          // the comments before the first move
    Unclosed unclosed = Unclosed::none;
    int unclosedLine = 0; // where the comment or variation left open begins
};

Scanned scan(std::string_view text, int firstLine) {
    Scanned out;
    std::size_t at = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    bool inMoves = false;
    bool lineStart = true;
    int line = firstLine;
    // Lines counted up to `at` as the scan skips ahead past comments and variations.
    std::size_t counted = at;
    const auto lineAt = [&](std::size_t to) {
        for (; counted < to && counted < text.size(); ++counted)
            if (text[counted] == '\n')
                ++line;
        return line;
    };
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
            tag.line = lineAt(at);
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
        if (c == '{' || c == ';') {
            const std::size_t end = text.find(c == '{' ? '}' : '\n', at);
            if (end == std::string_view::npos && c == '{') {
                out.unclosed = Unclosed::comment;
                out.unclosedLine = lineAt(at);
                return out;
            }
            const std::size_t stop = std::min(end, text.size());
            addComment(out.moves.empty() ? out.comment : out.moves.back().comment,
                       text.substr(at + 1, stop - at - 1));
            at = stop + (c == '{' ? 1 : 0);
            continue;
        }
        if (c == '(') {
            // Skipped whole with the variations nested in it, by counting brackets rather
            // than by recursion, so that no depth of nesting reaches the stack. A comment in
            // it is skipped as in the main line, brackets and all.
            int depth = 0;
            const std::size_t opened = at;
            while (at < text.size()) {
                if (text[at] == '{') {
                    const std::size_t end = text.find('}', at);
                    if (end == std::string_view::npos) {
                        out.unclosed = Unclosed::comment;
                        out.unclosedLine = lineAt(at);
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
                out.unclosedLine = lineAt(opened);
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
        const int tokenLine = lineAt(at);
        at = end;
        if (token[0] == '$')
            continue;
        // The dots of a move number written apart from it ("1. ... f6-g5").
        if (token.find_first_not_of('.') == std::string::npos || token == "\u2026")
            continue;
        if (isResult(token)) {
            out.result = std::move(token);
            return out;
        }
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
        out.moves.push_back({std::move(token), tokenLine});
    }
    return out;
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The short notation of books and opening tables: the file the piece leaves and the
// square it reaches ("cd4", "ba5"), a capture with a colon or an x after the file
// ("d:f6", "gxe5"). The moves of `p` that fit, none when `text` is not written so.
std::optional<std::vector<board::Move>>
shortNotationMoves(const board::Position& p, std::string_view text, board::RuleSet rules) {
    const bool capture = text.size() == 4 && (text[1] == ':' || text[1] == 'x');
    if (text.size() != 3 && !capture)
        return std::nullopt;
    const char file = text[0];
    const std::optional<board::Square> to = board::Square::fromName(text.substr(text.size() - 2));
    if (file < 'a' || file > 'h' || !to)
        return std::nullopt;
    board::MoveList list;
    board::generateMoves(p, list, rules);
    std::vector<board::Move> fits;
    for (const board::Move& m : list)
        if (m.to == to->index() && board::Square::fromIndex(m.from).name()[0] == file &&
            (!capture || m.isCapture()))
            fits.push_back(m);
    return fits;
}

// The record's steps of a move: one per landing, or the one to the target of a plain move,
// each with the piece it takes and whether a man is crowned there.
void recordMove(GameRecord& record, const board::Position& before, const board::Move& move,
                Mover mover) {
    const int side = before.player();
    bool king = (before.kings & board::bit(move.from)) != 0;
    const int farRow = board::crowningRow(before.side);
    const std::vector<board::Square> squares = board::moveSquares(move);
    for (std::size_t i = 1; i < squares.size(); ++i) {
        const board::Square from = squares[i - 1], to = squares[i];
        std::uint8_t taken = pcEmpty;
        std::optional<board::Square> takenAt;
        if (move.isCapture()) {
            takenAt = board::takenBetween(move, from, to);
            taken = std::uint8_t(opponentOf(side) + ((before.kings & takenAt->bit()) != 0 ? 2 : 0));
        }
        const bool crowned = !king && to.row() == farRow;
        king = king || crowned;
        record.addStep(side, mover, from, to, taken, crowned, takenAt);
    }
    record.endMove();
}

// The moves replayed one by one from `start` under `rules`: the game, or the error that
// names the first move the rules refuse.
PdnReadResult replay(const SavedGame& start, const std::vector<MoveToken>& moves,
                     board::RuleSet rules, const std::string& fileName) {
    const std::string name = baseName(fileName);
    PdnReadResult result;
    PdnGame game;
    game.rules = rules;
    game.record.start(start);
    // The new-game position and every FEN the position reader takes hold pieces on playing
    // squares only.
    const std::optional<board::Position> startAt = boardPosition(start.board, start.currentPlayer);
    assert(startAt);
    board::Position position = *startAt;
    const std::array<int, 3> kinds{0, start.kind1, start.kind2};
    std::array<int, 3> score{0, start.score1, start.score2};
    int number = 1;
    for (const MoveToken& move : moves) {
        const std::string& token = move.text;
        const int line = move.line;
        const int side = position.player();
        const std::string moveName = std::to_string(number) + (side == 1 ? "." : "...");
        auto refuse = [&](const std::string& ru, const std::string& en) {
            const std::string at = std::to_string(line);
            result.error = fileError(
                texts::fill(texts::pdnMoveRefused, {name, moveName, token, ru, at}),
                fileName + ": line " + at + ": move " + moveName + " " + token + " " + en);
            return result;
        };
        // Squares come in either case ("A3-B4").
        const std::string lower = lowerCase(token);
        const std::optional<board::WrittenMove> written = board::readMoveText(lower);
        board::FoundMove found{board::Move{}, board::MoveRefusal::Illegal};
        if (written) {
            found = board::findMove(position, *written, rules);
        } else if (const auto fits = shortNotationMoves(position, lower, rules)) {
            if (fits->empty())
                return refuse(texts::pdnMoveIllegal, "is not allowed by the rules");
            if (fits->size() > 1)
                return refuse(texts::pdnShortMoveAmbiguous,
                              "is ambiguous: more than one move is written so");
            found = {fits->front()};
        } else if (!board::namesLightSquare(lower)) {
            // A move through a light square reads well enough; it is the rules that
            // refuse it.
            return refuse(texts::pdnMoveUnreadable, "cannot be read");
        }
        if (found.refusal == board::MoveRefusal::Illegal)
            return refuse(texts::pdnMoveIllegal, "is not allowed by the rules");
        if (found.refusal == board::MoveRefusal::Ambiguous)
            return refuse(texts::pdnMoveAmbiguous,
                          "is ambiguous: the rules allow more than one capture sequence there");
        // A person's side with one first step in all has it played by the turn flow.
        const Mover mover = kinds[std::size_t(side)] != pkHuman            ? Mover::Computer
                            : board::countFirstSteps(position, rules) == 1 ? Mover::PersonForced
                                                                           : Mover::Person;
        recordMove(game.record, position, found.move, mover);
        std::string comment = move.comment;
        if (const std::optional<ClockTimes> clocks = takeClockComment(comment))
            game.record.setClocksAfter(game.record.size() - 1, *clocks);
        if (!comment.empty())
            game.comments[game.record.size() - 1] = std::move(comment);
        score[std::size_t(side)] += std::popcount(found.move.captured);
        position = board::makeMove(position, found.move, rules);
        if (side == 2)
            ++number;
    }
    game.final = savedTurn(position, game.final);
    game.final.score1 = score[1];
    game.final.score2 = score[2];
    game.final.kind1 = start.kind1;
    game.final.kind2 = start.kind2;
    result.game = std::move(game);
    return result;
}

} // namespace

PdnReadResult readPdn(std::string_view text, const std::string& fileName,
                      std::optional<board::RuleSet> rules, int firstLine) {
    const std::string name = baseName(fileName);
    PdnReadResult result;
    if (text.size() > pdnMaxSize) {
        result.error = fileError(texts::fill(texts::pdnTooLarge, {name}),
                                 fileName + ": larger than 1 MB, not read as a PDN game");
        return result;
    }
    const Scanned scanned = scan(text, firstLine);
    if (scanned.unclosed != Unclosed::none) {
        const std::string at = std::to_string(scanned.unclosedLine);
        const bool comment = scanned.unclosed == Unclosed::comment;
        result.error =
            fileError(texts::fill(comment ? texts::pdnUnclosedComment : texts::pdnUnclosedVariation,
                                  {name, at}),
                      fileName + ": line " + at + ": a " + (comment ? "comment" : "variation") +
                          " is not closed");
        return result;
    }
    if (scanned.tags.empty() && scanned.moves.empty()) {
        result.error =
            fileError(texts::fill(texts::pdnNoGame, {name}), fileName + ": no PDN game in it");
        return result;
    }

    SavedGame start;
    start.board = boardBytes(board::Position::start());
    start.currentPlayer = 1;
    std::array<int, 3> kinds{0, pkHuman, pkHuman};
    std::string white, black, event, date, site, round, resultTag;
    const Tag* rulesTagRead = nullptr;
    std::optional<TimeControl> timeControl;
    for (const Tag& tag : scanned.tags) {
        if (tag.name == "White") {
            kinds[1] = namesComputer(tag.value) ? pkComputer : pkHuman;
            white = tag.value;
        } else if (tag.name == "Black") {
            kinds[2] = namesComputer(tag.value) ? pkComputer : pkHuman;
            black = tag.value;
        } else if (tag.name == "Event") {
            event = tag.value;
        } else if (tag.name == "Date") {
            date = tag.value;
        } else if (tag.name == "Site") {
            site = tag.value;
        } else if (tag.name == "Round") {
            round = tag.value;
        } else if (tag.name == "Result") {
            resultTag = tag.value;
        } else if (tag.name == "TimeControl") {
            timeControl = timeControlOfTag(tag.value);
        } else if (tag.name == "Rules")
            rulesTagRead = &tag;
        else if (tag.name == "FEN") {
            const std::string at = std::to_string(tag.line);
            const std::string quoted = quotedExcerpt(tag.value);
            // "?" is how a file says it does not know the set-up.
            if (tag.value.find_first_not_of(" ?") == std::string::npos) {
                result.error =
                    fileError(texts::fill(texts::pdnUnknownFen, {name, excerpt(tag.value), at}),
                              fileName + ": line " + at + ": FEN " + quoted + " gives no position");
                return result;
            }
            std::string why;
            const std::optional<std::string> fen = normalizedFen(tag.value);
            const std::optional<TextPosition> position =
                fen ? parsePositionText(*fen, why) : std::nullopt;
            if (!position) {
                // The reason quotes the text read, which is the file's own only when no
                // numbered square was written out.
                std::string compact = tag.value;
                std::erase_if(compact,
                              [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
                const bool ownText = fen && *fen == compact;
                result.error =
                    fileError(texts::fill(texts::pdnBadFen, {name, excerpt(tag.value), at}),
                              fileName + ": line " + at + ": FEN " + quoted + " not read" +
                                  (why.empty() || !ownText ? "" : ": " + why));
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

    if (!rules && rulesTagRead) {
        rules = rulesOfTag(rulesTagRead->value);
        if (!rules) {
            const std::string value = quotedExcerpt(rulesTagRead->value);
            // The Russian message has quotes of its own around the value.
            const std::string bare = value.substr(1, value.size() - 2);
            result.error = fileError(texts::fill(texts::pdnUnknownRules,
                                                 {name, bare, std::to_string(rulesTagRead->line)}),
                                     fileName + ": line " + std::to_string(rulesTagRead->line) +
                                         ": the Rules tag " + value + " names no rules known here");
            return result;
        }
    }
    const auto named = [&](PdnReadResult read) {
        if (read.game) {
            read.game->white = white;
            read.game->black = black;
            read.game->event = event;
            read.game->date = date;
            read.game->site = site;
            read.game->round = round;
            read.game->comment = scanned.comment;
            read.game->result = resultTag.empty() ? scanned.result : resultTag;
            read.game->timeControl = timeControl;
        }
        return read;
    };
    if (rules)
        return named(replay(start, scanned.moves, *rules, fileName));
    // A file that does not say is of the official rules, as every file from elsewhere is,
    // unless only the game's own rules allow its moves: a file this program wrote before
    // it named the rules.
    PdnReadResult official = replay(start, scanned.moves, board::RuleSet::Russian, fileName);
    if (official.game)
        return named(std::move(official));
    PdnReadResult own = replay(start, scanned.moves, board::RuleSet::Tolmira, fileName);
    return own.game ? named(std::move(own)) : std::move(official);
}

PdnReadResult loadPdn(const std::string& fileName, std::optional<board::RuleSet> rules) {
    const FileRead file = readRegularFile(fileName, pdnMaxSize, true);
    // Text that is not UTF-8 is read in the Windows Cyrillic code page, as older Russian
    // files are written and as a collection's games are read.
    if (file.outcome == FileRead::Outcome::Read)
        return readPdn(isValidUtf8(file.bytes) ? file.bytes : utf8FromWindows1251(file.bytes),
                       fileName, rules);
    PdnReadResult result;
    result.error = pdnFileError(file.outcome, file.error, fileName);
    return result;
}

FileError pdnFileError(FileRead::Outcome outcome, int error, const std::string& fileName) {
    const std::string name = baseName(fileName);
    switch (outcome) {
    case FileRead::Outcome::Read:
        break;
    case FileRead::Outcome::CannotOpen:
        return fileError(texts::fill(texts::pdnNotOpened, {name, systemReason(error)}),
                         fileName + ": " + std::strerror(error));
    case FileRead::Outcome::NotRegular:
        return fileError(texts::fill(texts::pdnNotRegular, {name}),
                         fileName + ": not a regular file");
    case FileRead::Outcome::TooLarge:
        return fileError(texts::fill(texts::pdnTooLarge, {name}),
                         fileName + ": larger than 1 MB, not read as a PDN game");
    case FileRead::Outcome::CannotRead:
        return fileError(texts::fill(texts::pdnNotOpenedAtAll, {name}),
                         fileName + ": cannot be read: " + std::strerror(error));
    }
    assert(false);
    return {};
}

} // namespace tolmira
