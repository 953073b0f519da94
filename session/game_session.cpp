// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_session.h"

#include "board/move_generator.h"
#include "record/pdn_game.h"
#include "record/pdn_texts.h"
#include "record/pdn_writer.h"
#include "rules/board_position.h"
#include "session/search_wait.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tolmira {

namespace {

// Binds the game, its move record, the computer side and the clock into one session. Callbacks set
// in wire feed the computer and the draw judge from the record, and a change of the record stops a
// search on a replaced position. A game about to be replaced first goes through tellPlayedGame;
// then the rules, the clock and the record to adopt are put in place, and only then does the new
// game start and take them up. A game read with its moves or reopened is remembered by its
// position hashes, so its names and result are written only while the record still matches them.
bool samePath(const std::vector<PathStep>& a, const std::vector<PathStep>& b) {
    // The four-iterator form compares lengths too, so a path that is only the beginning of another
    // is not equal to it.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PathStep& x, const PathStep& y) {
                          return x.fromCol == y.fromCol && x.fromRow == y.fromRow &&
                                 x.toCol == y.toCol && x.toRow == y.toRow;
                      });
}

// A board that cannot be turned into a position counts as having no move.
bool hasMoveAt(const SavedGame& position, board::RuleSet rules) {
    const std::optional<board::Position> at = boardPosition(position.board, position.currentPlayer);
    return at && board::hasMove(*at, rules);
}

// The result of a game that ends at `position` for want of a move: the side to move lost.
std::string noMoveResult(const SavedGame& position) {
    return position.currentPlayer == 1 ? "0-2" : "2-0";
}

} // namespace

// Held by the session's first member, so both objects exist before the computer and the game are
// given them and outlive both.
struct GameSession::Unshown {
    NullView view;
    PlainWait wait;
};

GameSession::GameSession(GameView& view, SearchWait& wait)
    : computer_(wait), game_(view, computer_), keeper_(std::in_place, game_) {
    computer_.topLevelByTime = true;
    wire();
}

GameSession::GameSession(Recording recording)
    : unshown_(std::make_unique<Unshown>()), computer_(unshown_->wait),
      game_(unshown_->view, computer_) {
    if (recording == Recording::kept)
        keeper_.emplace(game_);
    game_.setExternalTurnDriver(true);
    wire();
}

// Defined here, where Unshown is a complete type, as unique_ptr needs to delete it.
GameSession::~GameSession() = default;

// The callbacks capture this, which is one reason a session must not be copied. Those above the
// keeper test are set without a record too: the functions they call check for one themselves and
// answer with no positions, starting counts or no draw.
void GameSession::wire() {
    computer_.history = [this] { return repeatablePositions(); };
    computer_.counters = [this] { return drawCounters(); };
    game_.setDrawJudge([this] { return drawReason(); });
    wireClock();
    if (!keeper_)
        return;
    keeper_->ended = [this] { keepEndedGame(); };
    keeper_->changed = [this] {
        // A New game, Load or take-back replaced the position a computer may be
        // thinking on.
        computer_.stopStale(game_.epoch());
        if (recordChanged)
            recordChanged();
    };
}

std::optional<board::Position> GameSession::position() const {
    return game_.position();
}

void GameSession::renewHint() {
    const GameState& s = game_.state();
    // With a piece already picked or a move under way the box is left alone, and the old hint
    // stands.
    if (s.hintShown && game_.betweenMoves() && s.selectionState == selNone) {
        game_.hintBoxClicked(false);
        game_.hintBoxClicked(true);
    }
}

std::vector<PathStep> GameSession::chooseComputerMove() {
    const std::unique_ptr<ComputerSide::Turn> turn = game_.computer().startTurn(game_);
    if (!turn->hasMove())
        return {};
    return turn->chooseMove();
}

// The side to move must be the computer's. nextTurn leaves the following turn pending, or play
// paused, instead of running it; the pending mark is cleared because the caller decides when that
// turn is played.
void GameSession::playMove(const std::vector<PathStep>& path) {
    assert(game_.kindOf(game_.state().currentPlayer) == pkComputer);
    game_.playChosenMove(path);
    game_.nextTurn();
    assert(game_.turnPending() || game_.state().paused);
    game_.clearTurnPending();
}

bool GameSession::playComputerMove(std::vector<PathStep>* path) {
    const std::vector<PathStep> chosen = chooseComputerMove();
    if (chosen.empty())
        return false;
    playMove(chosen);
    if (path)
        *path = chosen;
    return true;
}

bool GameSession::playPersonMove(const std::vector<PathStep>& path) {
    // The loop below reads selectionState after each click, so this has to refer to the live
    // state.
    const GameState& s = game_.state();
    if (path.empty() || game_.kindOf(s.currentPlayer) != pkHuman)
        return false;
    const std::optional<board::Position> now = position();
    if (!now)
        return false;
    board::MoveList moves;
    board::generateMoves(*now, moves, rules());
    // The whole path is matched against the legal moves before the first click, so a wrong path
    // changes nothing on the board.
    if (std::none_of(moves.begin(), moves.end(),
                     [&](const board::Move& m) { return samePath(movePath(m), path); }))
        return false;
    const auto click = [this](int col, int row) {
        game_.pointerMoved(col, row);
        game_.pointerPressed(col, row);
    };
    // For a capture of two landings whose second is the only way on, the piece and the first
    // landing are clicked, the turn plays the second itself, and the loop stops. A further click
    // would fall into the next side's turn.
    click(path.front().fromCol, path.front().fromRow);
    for (const PathStep& step : path) {
        // The turn has ended: the rest of the capture was a lone way, played by itself.
        if (s.selectionState == selNone)
            break;
        click(step.toCol, step.toRow);
    }
    return true;
}

void GameSession::close() {
    // Told first, while the record still holds the game as it was played.
    tellPlayedGame({});
    game_.close();
    computer_.stopAll();
    syncClock();
}

void GameSession::newGame(int kind1, int kind2) {
    tellPlayedGame({});
    game_.newGame(kind1, kind2);
}

void GameSession::setUp(const SavedGame& position) {
    tellPlayedGame({});
    game_.setRules(game_.chosenRules());
    game_.setUp(position);
}

void GameSession::setUp(GameFromFile game) {
    tellPlayedGame({});
    game_.setRules(game.rules.value_or(game_.chosenRules()));
    // Read from the game before its record is moved out below.
    loadedClock_ = clockOf(game, false);
    if (game.record && keeper_)
        keeper_->adoptOnNextStart(std::move(*game.record));
    game_.setUp(game.position);
    // Dropped once the game has started, so that a later new game does not take this file's clock.
    loadedClock_.reset();
}

void GameSession::keepEndedGame() {
    // A copy, so cutting it short leaves the live record and its taken-back moves alone.
    GameRecord moves = keeper_->record();
    // Moves past the current one were taken back before the end and are no part of it.
    if (keeper_->current() < moves.size())
        moves.truncate(keeper_->current());
    SavedGame last = game_.savedGame();
    // A flag falls at any moment: a move it cut short is no part of the game.
    if (lostOnTime_ != 0 && moves.completeMoves() < moves.size()) {
        // With 12 moves recorded and the twelfth still under way, 11 are kept and the last
        // position is the one after move 11. The kinds of the sides come from the live game.
        moves.truncate(moves.completeMoves());
        SavedGame before = keeper_->positionAfter(moves.size());
        before.kind1 = last.kind1;
        before.kind2 = last.kind2;
        last = before;
    }
    lastGame_ = GameFromFile{last, std::move(moves), game_.rules()};
    lastGame_->timeControl = clock_.control();
    // A game ends with a move left only in a draw, or on time.
    lastGame_->result = lostOnTime_ != 0 ? (lostOnTime_ == 1 ? "0-2" : "2-0")
                        : hasMoveAt(lastGame_->position, game_.rules())
                            ? "1-1"
                            : noMoveResult(lastGame_->position);
    tellPlayedGame(lastGame_->result);
    if (gameEnded)
        gameEnded();
}

bool GameSession::reopenLastGame() {
    if (!lastGame_ || !keeper_)
        return false;
    tellPlayedGame({});
    // A copy, because the record is moved out of it below; lastGame_ stays whole and can be
    // reopened again.
    GameFromFile game = *lastGame_;
    // Must come before the record is moved to the keeper and before the game starts, since
    // keepGame reads both the record and the keeper's count.
    keepGame(game, game.result);
    game_.setRules(*game.rules);
    loadedClock_ = clockOf(game, true);
    keeper_->adoptOnNextStart(std::move(*game.record), true);
    game_.reopen(game.position);
    loadedClock_.reset();
    return true;
}

void GameSession::load(GameFromFile game) {
    tellPlayedGame({});
    // Dropped even when the new game has no record, so nothing of the earlier file stays behind.
    kept_.reset();
    game_.setRules(game.rules.value_or(game_.chosenRules()));
    // A PDN game has ended when its side to move has no move, or when its result says so
    // with moves left (a resignation, an agreed draw); a game file never says.
    std::string result;
    // The board outranks the written result: with White to move and no move left the result is
    // 0-2, whatever the file says. An empty result means that play goes on, and it decides the
    // clock, the adoption and the kind of load below.
    if (game.record) {
        if (!hasMoveAt(game.position, rules()))
            result = noMoveResult(game.position);
        else if (outcomeOfResult(game.result) != PdnOutcome::none)
            result = game.result;
    }
    loadedClock_ = clockOf(game, !result.empty());
    if (game.record) {
        if (keeper_) {
            keepGame(game, result);
            keeper_->adoptOnNextStart(std::move(*game.record), !result.empty());
        }
    }
    if (result.empty())
        game_.loadSavedGame(game.position, game.playsOnlyMove);
    else
        game_.loadEndedGame(game.position);
    loadedClock_.reset();
}

// A record without positions, or with its last move incomplete, is not kept, as it could not be
// compared later. The count is one ahead because the keeper has yet to start this game.
void GameSession::keepGame(const GameFromFile& game, std::string result) {
    kept_.reset();
    const GameRecord& record = *game.record;
    if (!record.hasPositions() || record.completeMoves() != record.size())
        return;
    KeptGame kept{.games = keeper_->games() + 1,
                  .hashes = {},
                  .white = game.white,
                  .black = game.black,
                  .event = game.event,
                  .date = game.date,
                  .result = std::move(result)};
    // One hash more than there are moves: 40 moves give 41 positions, the start included.
    for (std::size_t i = 0; i <= record.size(); ++i)
        kept.hashes.push_back(record.positionAt(i).hash);
    kept_ = std::move(kept);
}

// Taking back one of 40 moves makes current() 39 and yields null, but kept_ remains, so replaying
// that move brings the names and result back. Playing another move in its place leaves the count
// at 40 and is caught by the hashes.
const GameSession::KeptGame* GameSession::keptGame() const {
    if (!kept_ || !keeper_ || keeper_->games() != kept_->games)
        return nullptr;
    const GameRecord& record = keeper_->record();
    const std::size_t moves = kept_->hashes.size() - 1;
    if (!record.hasPositions() || record.size() != moves || record.completeMoves() != moves ||
        keeper_->current() != moves)
        return nullptr;
    for (std::size_t i = 0; i <= moves; ++i)
        if (record.positionAt(i).hash != kept_->hashes[i])
            return nullptr;
    return &*kept_;
}

std::string GameSession::resultText() const {
    const KeptGame* kept = keptGame();
    if (!kept || kept->result.empty())
        return {};
    const PdnOutcome outcome = outcomeOfResult(kept->result);
    // The last case can only be a draw: load and reopenLastGame keep either an empty result,
    // handled above, or one with an outcome.
    const char* text = outcome == PdnOutcome::whiteWon   ? texts::pdnWhiteWon
                       : outcome == PdnOutcome::blackWon ? texts::pdnBlackWon
                                                         : texts::pdnDrawn;
    return texts::fill(text, {kept->result});
}

std::optional<FileError> GameSession::load(const std::string& fileName) {
    GameFileRead read = readGameFile(fileName);
    if (!read.game)
        return std::move(read.error);
    load(std::move(*read.game));
    return std::nullopt;
}

std::optional<FileError> GameSession::save(const std::string& fileName) const {
    if (isPdnName(fileName))
        return writePdnFile(fileName, pdnText());
    return saveGame(fileName, game_.savedGame());
}

void GameSession::tellPlayedGame(const std::string& result) {
    if (!gamePlayed || !keeper_)
        return;
    // A game told at its end with 10 steps is not told again by the new game that follows, as the
    // count is still 10. If it is reopened or played on, only a changed count lets it be told
    // again. A count from another game does not matter, so the comparison then starts from 0.
    const std::size_t stepsBefore = toldGame_ == keeper_->games() ? toldSteps_ : 0;
    if (keeper_->stepsThisGame() == stepsBefore || keeper_->current() == 0)
        return;
    toldGame_ = keeper_->games();
    toldSteps_ = keeper_->stepsThisGame();
    gamePlayed(pdnTextWith(playedPlayerName ? playedPlayerName : playerName, result));
}

std::string GameSession::pdnText() const {
    return pdnTextWith(playerName, {});
}

std::string GameSession::pdnTextWith(const std::function<std::string(int, int)>& names,
                                     const std::string& result) const {
    PdnTags tags;
    tags.date = pdnDate();
    tags.kind1 = game_.state().chosenKind[1];
    tags.kind2 = game_.state().chosenKind[2];
    tags.rules = rules();
    tags.timeControl = clock_.control();
    if (names) {
        tags.white = names(1, tags.kind1);
        tags.black = names(2, tags.kind2);
    }
    // Later sources win: the names given by the caller, then the tags of the kept game where they
    // are not empty, then the result passed in.
    if (const KeptGame* kept = keptGame()) {
        if (!kept->white.empty())
            tags.white = kept->white;
        if (!kept->black.empty())
            tags.black = kept->black;
        if (!kept->event.empty())
            tags.event = kept->event;
        if (!kept->date.empty())
            tags.date = kept->date;
        tags.result = kept->result;
    }
    if (!result.empty())
        tags.result = result;
    if (keeper_)
        return writePdn(keeper_->record(), keeper_->current(), tags, notes_);
    // Without a record the game is known from its position on.
    GameRecord start;
    start.start(game_.savedGame());
    return writePdn(start, 0, tags);
}

std::optional<board::DrawReason> GameSession::drawReason() const {
    if (rules() != board::RuleSet::Russian || !keeper_)
        return std::nullopt;
    return keeper_->record().officialDraw(judgedMoves());
}

// If the seventh move is a capture still under way, current() is 7 and completeMoves() is 6, so 6
// moves are judged. Needs a keeper; callers check for one first.
std::size_t GameSession::judgedMoves() const {
    const GameRecord& record = keeper_->record();
    // A move still under way does not count yet.
    return std::min(keeper_->current(), record.completeMoves());
}

void GameSession::setMoveNotes(MoveNotes notes) {
    notes_ = std::move(notes);
}

board::DrawCounters GameSession::drawCounters() const {
    const std::optional<board::Position> now = position();
    if (!keeper_ || !keeper_->record().hasPositions() ||
        keeper_->current() > keeper_->record().completeMoves())
        return now ? board::startCounters(*now) : board::DrawCounters{};
    const std::size_t moves = judgedMoves();
    const GameRecord& record = keeper_->record();
    // The counts stored with a move are those after it, so after 5 moves they are read from index
    // 4; before the first move they come from the starting position.
    return moves == 0 ? board::startCounters(record.positionAt(0))
                      : record.played(moves - 1).counters;
}

std::vector<std::uint64_t> GameSession::repeatablePositions() const {
    std::vector<std::uint64_t> hashes;
    if (!keeper_ || !keeper_->record().hasPositions())
        return hashes;
    const GameRecord& record = keeper_->record();
    // In the middle of a move nothing before it can come back.
    if (keeper_->current() > record.completeMoves())
        return hashes;
    // Past the test above current() is at most completeMoves(), so judgedMoves() is the current
    // move itself.
    for (const board::Position& earlier : record.repeatableBefore(judgedMoves()))
        hashes.push_back(earlier.hash);
    return hashes;
}

} // namespace tolmira
