// SPDX-License-Identifier: GPL-3.0-or-later
// The game session's clock: it follows the game's start, its moves, take-backs and end.
#include "session/game_session.h"

#include <cassert>

namespace tolmira {

using std::chrono::milliseconds;

namespace {

// The clocks after the last of the first `count` moves that keeps them.
std::optional<ClockTimes> latestClocks(const GameRecord& record, std::size_t count) {
    // Walks back from the later end with k one above the index it reads, so an unsigned k never
    // drops below zero. With count 5 and clocks kept only after the move at index 2, k goes 5, 4,
    // 3 and the clocks of index 2 come back. A count of 0, or no clocks at all, gives nothing.
    for (std::size_t k = std::min(count, record.size()); k > 0; --k)
        if (const std::optional<ClockTimes> times = record.clocksAfter(k - 1))
            return times;
    return std::nullopt;
}

} // namespace

// Stands between the game and its record keeper, so that the clock hears of each start,
// move and end in the order the record does.
class GameSession::ClockListener : public MoveListener {
public:
    explicit ClockListener(GameSession& session) : session_(session) {}

    void gameStarted(const SavedGame& start, bool loaded) override {
        if (RecordKeeper* keeper = record())
            keeper->gameStarted(start, loaded);
        session_.clockGameStarted(loaded);
    }
    void stepMade(const MoveStep& step) override {
        if (RecordKeeper* keeper = record())
            keeper->stepMade(step);
    }
    void turnEnded() override {
        // With a keeper, a turn end counts for the clock only if the record had a move open, and
        // that has to be read before the keeper hears of the end. Without a keeper every turn end
        // counts.
        RecordKeeper* keeper = record();
        // The turn flow hands the turn on before it changes the side to move.
        const bool moveEnds = !keeper || keeper->record().lastOpen();
        const int mover = session_.game_.state().currentPlayer;
        if (keeper)
            keeper->turnEnded();
        // The clock comes after the keeper because clockMoveEnded counts the record's complete
        // moves and writes the times to its last move.
        if (moveEnds)
            session_.clockMoveEnded(mover);
    }
    // Unlike at a start or a turn's end, the clock goes first: it is already stopped and marked as
    // ended when the keeper is told.
    void gameEnded() override {
        session_.clockGameEnded();
        if (RecordKeeper* keeper = record())
            keeper->gameEnded();
    }

private:
    RecordKeeper* record() { return session_.keeper_ ? &*session_.keeper_ : nullptr; }

    GameSession& session_;
};

// The game holds a bare pointer to the listener and the callbacks capture this session, so neither
// may move or go away while the game can still call them. The keeper's hook is set only if the
// keeper exists by now.
void GameSession::wireClock() {
    clockListener_ = std::make_unique<ClockListener>(*this);
    game_.setMoveListener(clockListener_.get());
    game_.setStopListener([this] { syncClock(); });
    computer_.clock = [this](int player) { return clockReading(player); };
    if (keeper_)
        keeper_->restoring = [this](std::size_t count, bool ended) { restoreClock(count, ended); };
}

ClockHold::ClockHold(GameSession& session) : session_(session) {
    session_.holdClock(true);
}

ClockHold::~ClockHold() {
    session_.holdClock(false);
}

// The chosen control can replace the running one only in a recorded game that was not loaded and
// has no step or move yet. True means the game is under the chosen control, even when nothing had
// to change; an equal control leaves the clock as it is.
bool GameSession::startChosenClock() {
    if (startedLoaded_ || !keeper_ || keeper_->stepsThisGame() > 0 || keeper_->current() > 0)
        return false;
    if (clock_.control() != chosenControl_) {
        clock_.setControl(chosenControl_);
        clockEnded_ = false;
        fallen_ = 0;
        tellClockChanged();
        syncClock();
    }
    return true;
}

// Holds are counted so that they can nest: with two ClockHold objects alive the count is 2, and
// the clock can run again only after both are gone. Even then syncClock decides whether it does.
void GameSession::holdClock(bool held) {
    clockHolds_ += held ? 1 : -1;
    assert(clockHolds_ >= 0);
    syncClock();
}

std::optional<engine::ClockReading> GameSession::clockReading(int player) const {
    if (!clock_.on() || clockEnded_)
        return std::nullopt;
    const TimeControl& control = *clock_.control();
    const int moves = movesPlayedBy(player);
    // A period of 40 moves with 38 played leaves 2 to go; at exactly 40 played a new period begins
    // with 40 to go. Zero means that the control has no periods.
    return engine::ClockReading{.left = clock_.left(player),
                                .increment = control.increment,
                                .movesToGo = control.periodMoves > 0
                                                 ? control.periodMoves - moves % control.periodMoves
                                                 : 0,
                                .movesPlayed = moves};
}

int GameSession::movesPlayedBy(int player) const {
    if (!keeper_)
        return 0;
    const GameRecord& record = keeper_->record();
    // Leaves out both a move still open and the moves the record holds beyond the current one.
    const std::size_t moves = std::min(keeper_->current(), record.completeMoves());
    int count = 0;
    for (std::size_t i = 0; i < moves; ++i)
        if (record.move(i).side == player)
            ++count;
    return count;
}

GameSession::LoadedClock GameSession::clockOf(const GameFromFile& game, bool ended) {
    if (!game.timeControl)
        return {};
    return {game.timeControl,
            game.record ? latestClocks(*game.record, game.record->size()) : std::nullopt, ended};
}

// The player who has lost on time, or 0. A move completed too late is remembered in fallen_ and is
// looked at first, as the clock no longer runs then; otherwise the running side loses once its
// time is at or below zero.
int GameSession::flagLoser() const {
    if (!clock_.on() || clockEnded_ || game_.closed())
        return 0;
    if (fallen_ != 0)
        return fallen_;
    const int running = clock_.running();
    return running != 0 && clock_.left(running) <= milliseconds(0) ? running : 0;
}

bool GameSession::flagDue() const {
    return flagLoser() != 0;
}

bool GameSession::checkFlag() {
    const int loser = flagLoser();
    if (loser == 0)
        return false;
    // Stopped before its times are read, so that they hold still. The loser's time is then set to
    // exactly zero, so an overrun of 30 ms is not kept as a negative time.
    clock_.stop();
    ClockTimes final = clock_.times();
    final.of(loser) = milliseconds(0);
    clock_.setTimes(final);
    // The record's last clocks are those the game ended with, so that its file shows them.
    if (keeper_ && keeper_->record().completeMoves() > 0)
        keeper_->setClocksAfter(keeper_->record().completeMoves() - 1, final);
    fallen_ = 0;
    // Names the loser only while loseOnTime runs, so whatever needs it must read it from within
    // that call.
    lostOnTime_ = loser;
    game_.loseOnTime(loser);
    lostOnTime_ = 0;
    return true;
}

void GameSession::clockGameStarted(bool loaded) {
    fallen_ = 0;
    startedLoaded_ = loaded;
    if (!loaded) {
        clock_.setControl(chosenControl_);
        clockEnded_ = false;
    } else {
        // A loaded game uses its own control and not the chosen one; saved times replace the full
        // times that setControl gives. The loaded clock is dropped below so that it serves one
        // start only.
        const LoadedClock start = loadedClock_.value_or(LoadedClock{});
        clock_.setControl(start.control);
        if (start.times)
            clock_.setTimes(*start.times);
        clockEnded_ = start.ended;
    }
    loadedClock_.reset();
    tellClockChanged();
    syncClock();
}

void GameSession::clockMoveEnded(int mover) {
    if (!clock_.on() || clockEnded_)
        return;
    // The keeper has already closed the move, so the count passed includes it. The times are
    // recorded even for a move made too late.
    const bool inTime = clock_.moveMade(mover, movesPlayedBy(mover));
    if (keeper_ && !keeper_->record().empty())
        keeper_->setClocksAfter(keeper_->record().size() - 1, clock_.times());
    if (!inTime)
        fallen_ = mover;
    tellClockChanged();
    // The opponent is passed explicitly because the game's state still names the mover at this
    // point.
    syncClock(opponentOf(mover));
}

void GameSession::clockGameEnded() {
    clock_.stop();
    clockEnded_ = true;
    tellClockChanged();
}

void GameSession::restoreClock(std::size_t count, bool ended) {
    if (!clock_.on())
        return;
    clock_.stop();
    fallen_ = 0;
    clockEnded_ = ended;
    // Falls back to the full times when none of the first `count` moves kept its clocks.
    clock_.setTimes(latestClocks(keeper_->record(), count).value_or(clock_.fullTimes()));
    tellClockChanged();
    // The side comes from the record's position, so the result does not depend on whether the
    // game's state has been set back yet.
    syncClock(keeper_->positionAfter(count).currentPlayer);
}

// Works out who should be on the clock from the whole state and acts only on a difference, so it
// can be called after any change. A toMove of 0 takes the side from the game. Since it tells of a
// change only when the running side changes, callers that alter times or control call
// tellClockChanged themselves.
void GameSession::syncClock(int toMove) {
    const int side = toMove != 0 ? toMove : game_.state().currentPlayer;
    const bool runs = clock_.on() && !clockEnded_ && fallen_ == 0 && clockHolds_ == 0 &&
                      !game_.playStopped() && !game_.closed() && (side == 1 || side == 2);
    const int wanted = runs ? side : 0;
    if (wanted == clock_.running())
        return;
    if (wanted != 0)
        clock_.start(wanted);
    else
        clock_.stop();
    tellClockChanged();
}

void GameSession::tellClockChanged() {
    if (clockChanged)
        clockChanged();
}

} // namespace tolmira
