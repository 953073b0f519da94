// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira {

// Why a game's moves cannot be read to their end: the text it stands in leaves a comment
// or a variation open. The game then ends at the next tag line, so that the games after
// it are found as if it were whole.
enum class SplitProblem : std::uint8_t { none, unclosedComment, unclosedVariation };

// How many moves of each side the list shows of a game.
constexpr std::uint32_t splitFirstPlies = 6;

// What a list shows of a game besides its numbers, in this order.
enum class SplitField : std::uint8_t {
    white,
    black,
    event,
    date,
    round,
    site,
    result,
    firstMoves,
};
constexpr std::size_t splitFieldCount = 8;

// A game of a PDN text as a list of games shows it, found by its tokens without a move
// replayed. A file holds millions of them, so its texts share one string.
struct SplitGame {
    // Its bytes in the text and the line they start on (from 1): from its first tag, or
    // its first move or the comment before it, to where the next game starts. The bytes
    // of one game read alone by readPdn are that game.
    std::uint64_t offset = 0, length = 0, line = 1;
    // The moves of its main line, each side's counted apart.
    std::uint32_t plies = 0;
    bool blackStarts = false; // its FEN tag gives Black the first move
    // Its bytes are not UTF-8: they are read in the Windows Cyrillic code page, its tags
    // here already converted.
    bool windows1251 = false;
    SplitProblem problem = SplitProblem::none;

    // The tags as written, in UTF-8, empty when missing; the result as the reader takes
    // it: the Result tag, else the result that ends the moves; the first moves with their
    // numbers ("1.c3-d4 f6-g5 2.g3-f4").
    std::string_view field(SplitField which) const;
    void setFields(const std::array<std::string, splitFieldCount>& values);
    std::string_view white() const { return field(SplitField::white); }
    std::string_view black() const { return field(SplitField::black); }
    std::string_view event() const { return field(SplitField::event); }
    std::string_view date() const { return field(SplitField::date); }
    std::string_view round() const { return field(SplitField::round); }
    std::string_view site() const { return field(SplitField::site); }
    std::string_view result() const { return field(SplitField::result); }
    std::string_view firstMoves() const { return field(SplitField::firstMoves); }

    // The moves as players count them: White's move and Black's answer are one.
    std::uint32_t moves() const;

private:
    std::string fields_;
    std::array<std::uint16_t, splitFieldCount> ends_{};
};

// Finds the games of a PDN text given in pieces of any size, as a file is read: each game
// is handed over once the text shows where it ends. Its idea of where a game ends is the
// reader's: at a tag after moves, or after the result that ends the moves. A text that
// holds neither a tag nor a move gives no game.
class PdnSplitter {
public:
    using Found = std::function<void(SplitGame&& game)>;
    explicit PdnSplitter(Found found);

    void feed(std::string_view bytes);
    // The text ends: the last game is handed over.
    void finish();

private:
    enum class Mode : std::uint8_t {
        space,
        escape,
        tagName,
        tagGap,
        tagValue,
        tagEnd,
        token,
        brace,
        semicolon,
        variation,
        variationBrace,
    };
    enum class Stage : std::uint8_t { between, tags, moves };

    void step(char c, std::uint64_t at);
    void inSpace(char c, std::uint64_t at);
    void tagStarts(std::uint64_t at);
    void commentStarts(std::uint64_t at);
    void tokenEnds();
    // The name of a tag has been read: the field it names waits for its value.
    void tagNameEnds();
    void open(std::uint64_t start, std::uint64_t line, bool fromPending);
    void handOver(std::uint64_t end, bool valid);
    void endProbe();
    void replayBom();
    std::uint64_t startOf(std::uint64_t at) const;

    Found found_;
    Mode mode_ = Mode::space;
    Stage stage_ = Stage::between;
    std::uint64_t consumed_ = 0;
    std::uint64_t line_ = 1, lineStartOffset_ = 0;
    bool lineStart_ = true, lineClean_ = true, columnZero_ = true;

    bool hasGame_ = false, tagsSeen_ = false;
    SplitGame game_;
    std::array<std::string, splitFieldCount> fields_;
    std::string resultTag_, resultToken_, fen_;
    Utf8Check gameUtf8_;

    // A comment, variation or word after a game's result: it opens the next game when
    // moves follow it, else it stays with the game before.
    bool pending_ = false;
    std::uint64_t pendingStart_ = 0, pendingLine_ = 1;
    bool validBeforePending_ = true;
    Utf8Check pendingUtf8_;

    std::string tagName_;
    std::string* tagValue_ = nullptr;
    bool escaped_ = false;

    std::string token_;
    bool tokenOpensPending_ = false;
    std::size_t tokenLength_ = 0;
    std::size_t tokenDigits_ = 0;
    std::uint8_t tokenPhase_ = 0;
    bool tokenAllDots_ = true, tokenAnyNonMark_ = false, tokenRestNonMark_ = false;

    int depth_ = 0;

    // A line inside a comment or variation that starts with "[", held until its end shows
    // whether it is a tag line.
    bool probing_ = false, replaying_ = false;
    std::string probe_;
    std::uint64_t probeStart_ = 0;

    // The bytes of a byte order mark at the start so far, or bomDone once past it.
    static constexpr std::size_t bomDone = 4;
    std::size_t bomHeld_ = 0;
};

// The games of a whole text.
std::vector<SplitGame> splitPdn(std::string_view text);

} // namespace tolmira
