// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/pdn_splitter.h"

#include <cctype>
#include <cstring>

namespace tolmira {

namespace {

// Enough of a tag's value for a list, and of a token to tell a result or show a move.
constexpr std::size_t keptTagBytes = 255;
constexpr std::size_t keptTokenBytes = 32;
// A line inside a comment longer than this is no tag line.
constexpr std::size_t probeBytes = 1024;
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

bool isResultToken(std::string_view token) {
    if (token.empty() || token.size() > 7 || std::strchr("012*", token[0]) == nullptr)
        return false;
    for (const char* r : {"2-0", "0-2", "1-1", "1-0", "0-1", "1/2-1/2", "0-0", "*"})
        if (token == r)
            return true;
    return false;
}

bool isMark(char c) {
    return c == '!' || c == '?' || c == '+' || c == '#';
}

// As the reader separates its words: white space and control bytes, which are all below
// the space in the C locale.
bool separates(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

bool endsToken(char c) {
    switch (c) {
    case '{':
    case '}':
    case '(':
    case ')':
    case ';':
    case '[':
        return true;
    default:
        return separates(c);
    }
}

// A line as a game's tags are written: it starts with [Name "value"], or with [Event.
bool isTagLine(std::string_view line) {
    if (line.size() >= 6 && line.compare(0, 6, "[Event") == 0 &&
        (line.size() == 6 || line[6] == ' ' || line[6] == '\t' || line[6] == '"'))
        return true;
    std::size_t at = 1;
    while (at < line.size() && std::isalnum(static_cast<unsigned char>(line[at])))
        ++at;
    if (at == 1)
        return false;
    const std::size_t nameEnd = at;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    if (at == nameEnd || at >= line.size() || line[at] != '"')
        return false;
    for (++at; at < line.size() && line[at] != '"'; ++at)
        if (line[at] == '\\')
            ++at;
    if (at >= line.size())
        return false;
    ++at;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    // Whatever follows the tag on its line counts for nothing: the text after a game must
    // not decide where the game ends.
    return at < line.size() && line[at] == ']';
}

void appendKept(std::string& to, char c) {
    if (to.size() < keptTagBytes)
        to += c;
}

} // namespace

std::string_view SplitGame::field(SplitField which) const {
    const auto i = std::size_t(which);
    const std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(fields_).substr(start, ends_[i] - start);
}

void SplitGame::setFields(const std::array<std::string, splitFieldCount>& values) {
    fields_.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each field is kept short, so that all of them fit the ends' type.
        fields_ += std::string_view(values[i]).substr(0, 4 * keptTagBytes);
        ends_[i] = std::uint16_t(fields_.size());
    }
    fields_.shrink_to_fit();
}

std::uint32_t SplitGame::moves() const {
    if (plies == 0)
        return 0;
    return blackStarts ? plies / 2 + 1 : (plies + 1) / 2;
}

PdnSplitter::PdnSplitter(Found found) : found_(std::move(found)) {}

void PdnSplitter::feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        step(bytes[i], consumed_ + i);
    consumed_ += bytes.size();
}

void PdnSplitter::tagNameEnds() {
    tagValue_ = tagName_ == "White"    ? &fields_[std::size_t(SplitField::white)]
                : tagName_ == "Black"  ? &fields_[std::size_t(SplitField::black)]
                : tagName_ == "Event"  ? &fields_[std::size_t(SplitField::event)]
                : tagName_ == "Date"   ? &fields_[std::size_t(SplitField::date)]
                : tagName_ == "Round"  ? &fields_[std::size_t(SplitField::round)]
                : tagName_ == "Site"   ? &fields_[std::size_t(SplitField::site)]
                : tagName_ == "Result" ? &resultTag_
                : tagName_ == "FEN"    ? &fen_
                                       : nullptr;
    // The last of two tags of a name counts, a tag without a value as empty.
    if (tagValue_)
        tagValue_->clear();
    mode_ = Mode::tagGap;
}

void PdnSplitter::finish() {
    if (bomHeld_ > 0 && bomHeld_ < 3)
        replayBom();
    if (probing_)
        endProbe();
    if (mode_ == Mode::token)
        tokenEnds();
    // A tag cut off in its name still counts, as the reader takes it: without a value.
    if (mode_ == Mode::tagName)
        tagNameEnds();
    if (mode_ == Mode::tagValue && escaped_ && tagValue_)
        appendKept(*tagValue_, '\\');
    if (stage_ != Stage::between) {
        if (mode_ == Mode::brace || mode_ == Mode::variationBrace)
            game_.problem = SplitProblem::unclosedComment;
        else if (mode_ == Mode::variation)
            game_.problem = SplitProblem::unclosedVariation;
    }
    if (hasGame_)
        handOver(consumed_, gameUtf8_.valid());
    hasGame_ = false;
    stage_ = Stage::between;
    mode_ = Mode::space;
}

std::uint64_t PdnSplitter::startOf(std::uint64_t at) const {
    return lineClean_ ? lineStartOffset_ : at;
}

void PdnSplitter::replayBom() {
    const std::size_t held = bomHeld_;
    bomHeld_ = bomDone;
    for (std::size_t i = 0; i < held; ++i)
        step(byteOrderMark[i], i);
}

void PdnSplitter::step(char c, std::uint64_t at) {
    // The mark that opens a UTF-8 text is no part of a game, as the reader skips it.
    if (at < 3 && bomHeld_ == at) {
        if (c == byteOrderMark[at]) {
            if (++bomHeld_ == 3)
                lineStartOffset_ = 3;
            return;
        }
        replayBom();
    }
    if (probing_) {
        if (c != '\n') {
            probe_ += c;
            if (probe_.size() > probeBytes)
                endProbe();
            return;
        }
        endProbe();
    }
    switch (mode_) {
    case Mode::space:
        inSpace(c, at);
        break;
    case Mode::escape:
        if (c == '\n') {
            mode_ = Mode::space;
            inSpace(c, at);
        }
        break;
    case Mode::tagName:
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // Kept as far as tells it from every name looked for.
            if (tagName_.size() < 8)
                tagName_ += c;
            break;
        }
        tagNameEnds();
        [[fallthrough]];
    case Mode::tagGap:
        if (c == '"') {
            mode_ = Mode::tagValue;
            escaped_ = false;
        } else if (c == ']') {
            mode_ = Mode::space;
        } else if (c == '\n') {
            mode_ = Mode::space;
            inSpace(c, at);
        }
        break;
    case Mode::tagValue:
        if (escaped_) {
            escaped_ = false;
            if (tagValue_)
                appendKept(*tagValue_, c);
        } else if (c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            mode_ = Mode::tagEnd;
        } else if (c == '\n') {
            mode_ = Mode::space;
            inSpace(c, at);
        } else if (tagValue_) {
            appendKept(*tagValue_, c);
        }
        break;
    case Mode::tagEnd:
        if (c == ']') {
            mode_ = Mode::space;
        } else if (c == '\n') {
            mode_ = Mode::space;
            inSpace(c, at);
        }
        break;
    case Mode::token:
        if (!endsToken(c)) {
            ++tokenLength_;
            if (token_.size() <= keptTokenBytes)
                token_ += c;
            if (c != '.')
                tokenAllDots_ = false;
            if (!isMark(c))
                tokenAnyNonMark_ = true;
            if (tokenPhase_ == 0) {
                if (std::isdigit(static_cast<unsigned char>(c)))
                    ++tokenDigits_;
                else
                    tokenPhase_ = c == '.' && tokenDigits_ > 0 ? 1 : 3;
            } else if (tokenPhase_ == 1 && c != '.') {
                tokenPhase_ = 2;
            }
            if (tokenPhase_ == 2 && !isMark(c))
                tokenRestNonMark_ = true;
            break;
        }
        tokenEnds();
        mode_ = Mode::space;
        inSpace(c, at);
        break;
    case Mode::brace:
    case Mode::variation:
    case Mode::variationBrace:
        if (c == '[' && columnZero_ && !replaying_) {
            probing_ = true;
            probe_.assign(1, c);
            probeStart_ = at;
            return;
        }
        if (mode_ == Mode::brace) {
            if (c == '}')
                mode_ = Mode::space;
        } else if (mode_ == Mode::variationBrace) {
            if (c == '}')
                mode_ = Mode::variation;
        } else if (c == '{') {
            mode_ = Mode::variationBrace;
        } else if (c == '(') {
            ++depth_;
        } else if (c == ')' && --depth_ == 0) {
            mode_ = Mode::space;
        }
        break;
    case Mode::semicolon:
        if (c == '\n') {
            mode_ = Mode::space;
            inSpace(c, at);
        }
        break;
    }

    // A boundary byte is ASCII, so the byte belongs to whichever game it opened.
    if (hasGame_)
        gameUtf8_.take(static_cast<unsigned char>(c));
    if (pending_)
        pendingUtf8_.take(static_cast<unsigned char>(c));
    if (c == '\n') {
        ++line_;
        lineStartOffset_ = at + 1;
        lineClean_ = columnZero_ = true;
    } else {
        columnZero_ = false;
        if (!separates(c))
            lineClean_ = false;
    }
}

void PdnSplitter::inSpace(char c, std::uint64_t at) {
    if (c == '\n') {
        lineStart_ = true;
        return;
    }
    if (separates(c))
        return;
    const bool atLineStart = lineStart_;
    lineStart_ = false;
    if (c == '%' && atLineStart) {
        mode_ = Mode::escape;
        return;
    }
    if (c == '[') {
        tagStarts(at);
        mode_ = Mode::tagName;
        tagName_.clear();
        return;
    }
    if (c == '{' || c == ';' || c == '(') {
        commentStarts(at);
        mode_ = c == '{' ? Mode::brace : c == ';' ? Mode::semicolon : Mode::variation;
        depth_ = 1;
        return;
    }
    if (c == ')' || c == '}') { // stray, and nothing, as the reader takes them
        if (stage_ == Stage::tags)
            stage_ = Stage::moves;
        return;
    }
    mode_ = Mode::token;
    token_.assign(1, c);
    // After a game, a word opens the next one from its first byte, unless it is a result.
    tokenOpensPending_ = stage_ == Stage::between && !pending_;
    if (tokenOpensPending_)
        commentStarts(at);
    tokenLength_ = 1;
    tokenAllDots_ = c == '.';
    tokenAnyNonMark_ = !isMark(c);
    tokenRestNonMark_ = false;
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    tokenDigits_ = digit ? 1 : 0;
    tokenPhase_ = digit ? 0 : 3;
}

void PdnSplitter::tagStarts(std::uint64_t at) {
    if (stage_ != Stage::tags)
        open(startOf(at), line_, false);
    stage_ = Stage::tags;
    tagsSeen_ = true;
}

void PdnSplitter::commentStarts(std::uint64_t at) {
    if (stage_ == Stage::tags)
        stage_ = Stage::moves;
    if (stage_ != Stage::between || pending_)
        return;
    pending_ = true;
    pendingStart_ = startOf(at);
    pendingLine_ = line_;
    validBeforePending_ = gameUtf8_.valid();
    pendingUtf8_ = Utf8Check();
}

void PdnSplitter::tokenEnds() {
    const std::string_view token = token_;
    const bool shortToken = tokenLength_ <= keptTokenBytes;
    if (stage_ == Stage::between) {
        // A second result after a game's says nothing, nor does a word that starts with
        // "%": it would open a game whose text, read alone, starts with an escaped line.
        if ((shortToken && isResultToken(token)) || (tokenOpensPending_ && token[0] == '%')) {
            if (tokenOpensPending_)
                pending_ = false;
            return;
        }
        open(pendingStart_, pendingLine_, true);
    }
    stage_ = Stage::moves;
    if (token[0] == '$' || tokenAllDots_ || token == "\u2026")
        return;
    if (shortToken && isResultToken(token)) {
        resultToken_ = token;
        stage_ = Stage::between;
        return;
    }
    // What is left once a move number before it and marks after it are taken off.
    const bool numbered = tokenPhase_ == 1 || tokenPhase_ == 2;
    if (!(numbered ? tokenRestNonMark_ : tokenAnyNonMark_))
        return;
    if (game_.plies < splitFirstPlies) {
        if (game_.plies == 0) {
            const std::size_t side = fen_.find_first_not_of(" \t");
            game_.blackStarts =
                side != std::string::npos && (fen_[side] == 'B' || fen_[side] == 'b');
        }
        std::string move(token);
        if (numbered) {
            std::size_t rest = tokenDigits_;
            while (rest < move.size() && move[rest] == '.')
                ++rest;
            move.erase(0, rest);
        }
        while (!move.empty() && isMark(move.back()))
            move.pop_back();
        if (!shortToken)
            move += "\u2026";
        const std::uint32_t ply = game_.plies + (game_.blackStarts ? 1 : 0);
        std::string& firstMoves = fields_[std::size_t(SplitField::firstMoves)];
        if (!firstMoves.empty())
            firstMoves += ' ';
        if (ply % 2 == 0)
            firstMoves += std::to_string(ply / 2 + 1) + ".";
        else if (game_.plies == 0)
            firstMoves += std::to_string(ply / 2 + 1) + "...";
        firstMoves += move;
    }
    ++game_.plies;
}

void PdnSplitter::open(std::uint64_t start, std::uint64_t line, bool fromPending) {
    if (hasGame_)
        handOver(start, fromPending ? validBeforePending_ : gameUtf8_.valid());
    gameUtf8_ = fromPending ? pendingUtf8_ : Utf8Check();
    pending_ = false;
    hasGame_ = true;
    tagsSeen_ = false;
    game_ = SplitGame{};
    game_.offset = start;
    game_.line = line;
    for (std::string& field : fields_)
        field.clear();
    resultTag_.clear();
    resultToken_.clear();
    fen_.clear();
}

void PdnSplitter::handOver(std::uint64_t end, bool valid) {
    hasGame_ = false;
    // Neither a tag nor a move: the reader finds no game in it either.
    if (!tagsSeen_ && game_.plies == 0 && game_.problem == SplitProblem::none)
        return;
    game_.length = end - game_.offset;
    fields_[std::size_t(SplitField::result)] = resultTag_.empty() ? resultToken_ : resultTag_;
    game_.windows1251 = !valid;
    for (std::string& text : fields_) {
        if (game_.windows1251)
            text = utf8FromWindows1251(text);
        else
            text = std::string(withoutCutEnd(text));
    }
    game_.setFields(fields_);
    found_(std::move(game_));
    game_ = SplitGame{};
}

void PdnSplitter::endProbe() {
    probing_ = false;
    std::string line;
    line.swap(probe_);
    // A line too long to hold whole is judged by its start, where its tag would be.
    if (isTagLine(line)) {
        // The comment or variation was never closed: the game ends before this line.
        if (stage_ != Stage::between)
            game_.problem = mode_ == Mode::variation ? SplitProblem::unclosedVariation
                                                     : SplitProblem::unclosedComment;
        stage_ = Stage::between;
        pending_ = false;
        mode_ = Mode::space;
        lineStart_ = true;
    }
    replaying_ = true;
    for (std::size_t i = 0; i < line.size(); ++i)
        step(line[i], probeStart_ + i);
    replaying_ = false;
}

std::vector<SplitGame> splitPdn(std::string_view text) {
    std::vector<SplitGame> games;
    PdnSplitter splitter([&](SplitGame&& game) { games.push_back(std::move(game)); });
    splitter.feed(text);
    splitter.finish();
    return games;
}

} // namespace tolmira
