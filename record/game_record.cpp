// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/game_record.h"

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
    if (!offsets_.empty())
        bytes_[offsets_.back()] |= completeBit;
}

void GameRecord::truncate(std::size_t count) {
    if (count >= offsets_.size())
        return;
    bytes_.resize(offsets_[count]);
    offsets_.resize(count);
}

std::size_t GameRecord::memoryBytes() const {
    return sizeof(*this) + bytes_.capacity() + offsets_.capacity() * sizeof(std::uint32_t);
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
