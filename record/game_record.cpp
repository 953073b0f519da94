// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/game_record.h"

#include "rules/board_position.h"
#include "rules/pieces.h"

#include <cassert>

namespace tolmira {

namespace {

// Header byte of a move.
constexpr std::uint8_t sideTwo = 1;
constexpr int moverShift = 1; // two bits
constexpr std::uint8_t crownedBit = 8;
constexpr std::uint8_t fromCaptureBit = 16;
constexpr std::uint8_t completeBit = 32;
// Landing byte: the square's index in the low five bits; a byte with the taken piece's
// square follows when it did not stand right before the landing.
constexpr std::uint8_t squareBits = 31;
constexpr std::uint8_t takenElsewhere = 32;
constexpr std::uint8_t tookMan = 64;
constexpr std::uint8_t tookKing = 128;

int sign(int v) {
    return v > 0 ? 1 : -1;
}

// The square just before `to` on the way from `from`.
board::Square justBefore(board::Square from, board::Square to) {
    return *board::Square::fromColRow(to.col() - sign(to.col() - from.col()),
                                      to.row() - sign(to.row() - from.row()));
}

// The board byte of the piece taken on the way from `from` to landing `l`.
std::size_t takenByte(board::Square from, const RecordedMove::Landing& l) {
    const board::Square at = l.takenAt.value_or(justBefore(from, l.square));
    return boardByte(at.col(), at.row());
}

std::size_t byteOf(board::Square square) {
    return boardByte(square.col(), square.row());
}

board::Square packedSquare(std::uint8_t b) {
    return board::Square::fromIndex(b & squareBits);
}

void clearSquare(board::Position& p, board::Bits square) {
    p.pieces[0] &= ~square;
    p.pieces[1] &= ~square;
    p.kings &= ~square;
}

// The position after `g`, a move of `side`, changed exactly as GameRecord::apply changes
// the board bytes: a move without landings only lifts its piece.
board::Position positionAfter(const board::Position& before, const board::Move& g, int side) {
    board::Position p = before;
    const board::Bits start = board::bit(g.from);
    const int owner = (p.pieces[0] & start) ? 0 : (p.pieces[1] & start) ? 1 : -1;
    const bool king = (p.kings & start) != 0 || g.crowned;
    clearSquare(p, start);
    clearSquare(p, g.captured);
    if (owner >= 0 && (g.to != g.from || g.isCapture())) {
        const board::Bits to = board::bit(g.to);
        clearSquare(p, to);
        p.pieces[std::size_t(owner)] |= to;
        if (king)
            p.kings |= to;
    }
    p.side = opponentOf(side) - 1;
    p.rehash();
    return p;
}

void clearSelection(SavedGame& p) {
    p.inCapture = 0;
    p.selectionState = p.selectedCol = p.selectedRow = p.destCol = p.destRow = 0;
    p.hoverCol = p.hoverRow = 0;
}

} // namespace

int RecordedMove::captures() const {
    int n = 0;
    for (const Landing& l : landings)
        n += l.taken != pcEmpty;
    return n;
}

board::WrittenMove RecordedMove::written() const {
    board::WrittenMove move{{start}, captures() > 0};
    for (const Landing& l : landings)
        move.squares.push_back(l.square);
    return move;
}

void GameRecord::start(const SavedGame& position) {
    start_ = position;
    bytes_.clear();
    offsets_.clear();
    positions_.clear();
    played_.clear();
    clocks_.clear();
    if (const std::optional<board::Position> p =
            boardPosition(position.board, position.currentPlayer))
        positions_.push_back(*p);
}

RecordedMove GameRecord::move(std::size_t index) const {
    assert(index < offsets_.size());
    const std::size_t begin = offsets_[index];
    const std::size_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : bytes_.size();
    const std::uint8_t header = bytes_[begin];
    RecordedMove m;
    m.side = header & sideTwo ? 2 : 1;
    m.mover = static_cast<Mover>((header >> moverShift) & 3);
    m.crowned = header & crownedBit;
    m.fromCapture = header & fromCaptureBit;
    m.complete = header & completeBit;
    m.start = packedSquare(bytes_[begin + 1]);
    for (std::size_t i = begin + 2; i < end; ++i) {
        const std::uint8_t b = bytes_[i];
        const std::uint8_t taken = b & tookKing  ? std::uint8_t(5 - m.side)
                                   : b & tookMan ? std::uint8_t(opponentOf(m.side))
                                                 : pcEmpty;
        m.landings.push_back({packedSquare(b), taken, std::nullopt});
        if (b & takenElsewhere)
            m.landings.back().takenAt = packedSquare(bytes_[++i]);
    }
    return m;
}

bool GameRecord::lastOpen() const {
    return !offsets_.empty() && !(bytes_[offsets_.back()] & completeBit);
}

void GameRecord::addStep(int side, Mover mover, board::Square from, board::Square to,
                         std::uint8_t taken, bool crowned, std::optional<board::Square> takenAt) {
    const bool continues = lastOpen() && (bytes_[offsets_.back()] & sideTwo ? 2 : 1) == side;
    if (!continues) {
        if (!offsets_.empty() && lastOpen())
            endMove();
        std::uint8_t header = side == 2 ? sideTwo : 0;
        header |= static_cast<std::uint8_t>(static_cast<int>(mover) << moverShift);
        // Only the first move of a record can begin with a capture already under way.
        if (offsets_.empty() && start_.inCapture == 1)
            header |= fromCaptureBit;
        offsets_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        bytes_.push_back(header);
        bytes_.push_back(std::uint8_t(from.index()));
    }
    if (crowned)
        bytes_[offsets_.back()] |= crownedBit;
    std::uint8_t landing = std::uint8_t(to.index());
    if (taken != pcEmpty)
        landing |= isKing(taken) ? tookKing : tookMan;
    const bool elsewhere = taken != pcEmpty && takenAt && *takenAt != justBefore(from, to);
    if (elsewhere)
        landing |= takenElsewhere;
    bytes_.push_back(landing);
    if (elsewhere)
        bytes_.push_back(std::uint8_t(takenAt->index()));
}

void GameRecord::endMove() {
    if (lastOpen())
        completeLast();
}

void GameRecord::completeLast() {
    bytes_[offsets_.back()] |= completeBit;
    const board::Move g = generatorMove(offsets_.size() - 1);
    if (positions_.empty()) {
        played_.push_back({g, {}});
        return;
    }
    const board::Position& before = positions_.back();
    const board::Position after = positionAfter(before, g, sideOf(offsets_.size() - 1));
    const board::DrawCounters& counted =
        played_.empty() ? board::startCounters(before) : played_.back().counters;
    played_.push_back({g, board::nextCounters(counted, before, after)});
    positions_.push_back(after);
}

void GameRecord::truncate(std::size_t count) {
    if (count >= offsets_.size())
        return;
    bytes_.resize(offsets_[count]);
    offsets_.resize(count);
    if (count < clocks_.size())
        clocks_.resize(count);
    if (count < played_.size()) {
        played_.resize(count);
        if (!positions_.empty())
            positions_.resize(count + 1);
    }
}

board::Move GameRecord::generatorMove(std::size_t index) const {
    const std::size_t begin = offsets_[index];
    const std::size_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : bytes_.size();
    board::Move g{};
    g.from = bytes_[begin + 1] & squareBits;
    g.to = g.from;
    g.crowned = (bytes_[begin] & crownedBit) != 0;
    bool capture = false;
    board::Square from = packedSquare(bytes_[begin + 1]);
    for (std::size_t i = begin + 2; i < end; ++i) {
        const board::Square to = packedSquare(bytes_[i]);
        if (bytes_[i] & (tookMan | tookKing)) {
            const board::Square at =
                bytes_[i] & takenElsewhere ? packedSquare(bytes_[++i]) : justBefore(from, to);
            g.captured |= at.bit();
            capture = true;
        }
        if (g.length < board::maxLandings)
            g.path[g.length++] = std::uint8_t(to.index());
        g.to = std::uint8_t(to.index());
        from = to;
    }
    if (!capture)
        g.length = 0;
    return g;
}

int GameRecord::sideOf(std::size_t index) const {
    return bytes_[offsets_[index]] & sideTwo ? 2 : 1;
}

board::Position GameRecord::positionNow() const {
    assert(!positions_.empty());
    if (!lastOpen())
        return positions_[played_.size()];
    return positionAfter(positions_.back(), generatorMove(size() - 1), sideOf(size() - 1));
}

const board::Position& GameRecord::positionAt(std::size_t count) const {
    assert(count < positions_.size());
    return positions_[count];
}

const PlayedMove& GameRecord::played(std::size_t index) const {
    assert(index < played_.size());
    return played_[index];
}

std::span<const board::Position> GameRecord::repeatableBefore(std::size_t count) const {
    assert(count < positions_.size());
    const std::size_t since = count == 0 ? 0 : played_[count - 1].counters.kingMoves;
    return std::span(positions_).subspan(count - since, since);
}

std::optional<board::DrawReason> GameRecord::officialDraw(std::size_t count) const {
    if (positions_.empty())
        return std::nullopt;
    assert(count < positions_.size());
    const board::DrawCounters counted =
        count == 0 ? board::startCounters(positions_[0]) : played_[count - 1].counters;
    // The repetitions lie among the positions since the last man move or capture, a run
    // that a kings-only draw ends after 30 moves.
    const std::size_t since = counted.kingMoves;
    return board::officialDraw(std::span(positions_).subspan(count - since, since + 1), counted);
}

std::size_t GameRecord::memoryBytes() const {
    return sizeof(*this) + bytes_.capacity() + offsets_.capacity() * sizeof(std::uint32_t) +
           positions_.capacity() * sizeof(board::Position) +
           played_.capacity() * sizeof(PlayedMove) + clocks_.capacity() * sizeof(ClockTimes);
}

void GameRecord::setClocksAfter(std::size_t index, const ClockTimes& times) {
    assert(index < offsets_.size());
    if (clocks_.size() <= index)
        clocks_.resize(index + 1, ClockTimes{std::chrono::milliseconds(-1)});
    clocks_[index] = times;
}

std::optional<ClockTimes> GameRecord::clocksAfter(std::size_t index) const {
    if (index >= clocks_.size() || clocks_[index].white.count() < 0)
        return std::nullopt;
    return clocks_[index];
}

void GameRecord::apply(const RecordedMove& move, SavedGame& p) {
    std::uint8_t piece = p.board[byteOf(move.start)];
    p.board[byteOf(move.start)] = pcEmpty;
    board::Square from = move.start;
    for (const RecordedMove::Landing& l : move.landings) {
        if (l.taken != pcEmpty)
            p.board[takenByte(from, l)] = pcEmpty;
        from = l.square;
    }
    if (move.crowned && !isKing(piece))
        piece += 2;
    if (!move.landings.empty())
        p.board[byteOf(move.landings.back().square)] = piece;
    (move.side == 1 ? p.score1 : p.score2) += move.captures();
    p.currentPlayer = opponentOf(move.side);
    clearSelection(p);
}

void GameRecord::undo(const RecordedMove& move, SavedGame& p) {
    if (move.landings.empty())
        return;
    const std::size_t last = byteOf(move.landings.back().square);
    std::uint8_t piece = p.board[last];
    p.board[last] = pcEmpty;
    if (move.crowned && isKing(piece))
        piece -= 2;
    p.board[byteOf(move.start)] = piece;
    board::Square from = move.start;
    for (const RecordedMove::Landing& l : move.landings) {
        if (l.taken != pcEmpty)
            p.board[takenByte(from, l)] = l.taken;
        from = l.square;
    }
    (move.side == 1 ? p.score1 : p.score2) -= move.captures();
    p.currentPlayer = move.side;
    clearSelection(p);
}

} // namespace tolmira
