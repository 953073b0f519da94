// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/study_controller.h"

#include "rules/board_position.h"
#include "session/live_analysis.h"
#include "session/position_setup.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tolmira {

StudyController::StudyController(GameSession& session, Post post)
    : session_(session), post_(std::move(post)) {
    assert(session_.recorded());
}

StudyController::~StudyController() {
    // The threads of both call postHere, so they are ended while post_ and alive_ still exist.
    // Tasks already posted find alive_ expired later and do nothing.
    job_.reset();
    live_.reset();
}

void StudyController::postHere(std::function<void()> task) {
    // The check and the task run on the caller's thread, the one that also destroys the
    // controller, so it cannot go away between the two.
    post_([alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
        if (!alive.expired())
            task();
    });
}

bool StudyController::mayStart(StudyTool tool) const {
    // A move under way or a computer thinking would change the game behind the tool's back.
    const Game& game = session_.game();
    if (editing() || reviewing() || !game.betweenMoves() || game.onlyThinking())
        return false;
    return tool != StudyTool::review || !session_.record().record().empty();
}

bool StudyController::viewMove(int count) {
    const RecordKeeper& keeper = session_.record();
    if (count < 0 || count > static_cast<int>(keeper.record().size()))
        return false;
    // With 10 complete moves and the game at the tenth, viewMove(10) returns to the game itself,
    // which goes on following play, while viewMove(11) is refused above. If the last move is still
    // open, the position is viewed like any other.
    if (count == static_cast<int>(keeper.current()) && !keeper.record().lastOpen()) {
        backToGame();
        return true;
    }
    const SavedGame position = keeper.positionAfter(static_cast<std::size_t>(count));
    // Assigned in place, which keeps the address that viewedState() hands out, and clears what the
    // last view left. The score is indexed by player 1 and 2, so its first entry stays 0.
    viewedState_ = GameState{};
    viewedState_.board = position.board;
    viewedState_.currentPlayer = position.currentPlayer;
    viewedState_.score = {0, position.score1, position.score2};
    const GameRecord& record = keeper.record();
    // The record's positions reach only as far as its complete moves; past them the position is
    // built from the board, which may give nothing.
    if (record.hasPositions() && static_cast<std::size_t>(count) <= record.completeMoves())
        viewedPosition_ = record.positionAt(static_cast<std::size_t>(count));
    else
        viewedPosition_ = boardPosition(position.board, position.currentPlayer);
    viewed_ = count;
    return true;
}

int StudyController::shownMoves() const {
    return viewing() ? viewed_ : static_cast<int>(session_.record().current());
}

std::optional<StudyController::MoveEnds> StudyController::shownLastMove() const {
    if (editing())
        return std::nullopt;
    const GameRecord& record = session_.record().record();
    // A move still under way is not the last move yet: the one before it is.
    const std::size_t moves =
        std::min(static_cast<std::size_t>(shownMoves()), record.completeMoves());
    if (moves == 0)
        return std::nullopt;
    const RecordedMove last = record.move(moves - 1);
    if (last.landings.empty())
        return std::nullopt;
    // Landings between the two ends are skipped: a capture c3:e5:g7 gives c3 and g7.
    return MoveEnds{last.start, last.landings.back().square};
}

// Only the address of `edited` is kept, so it must stay valid until endEditing. Any view is closed
// first, so that the game's position is the one shown once the editor is left.
SavedGame StudyController::beginEditing(const GameState& edited) {
    backToGame();
    edited_ = &edited;
    return session_.game().savedGame();
}

const char* StudyController::playEditedPosition(const std::function<void()>& leave) {
    assert(edited_);
    const GameState& p = *edited_;
    // Checked before anything is touched, so a refused position leaves both editor and game as
    // they were.
    if (const char* problem = setUpProblem(p.board, p.currentPlayer, session_.chosenRules()))
        return problem;
    const GameState& s = session_.game().state();
    SavedGame start;
    start.board = p.board;
    start.currentPlayer = p.currentPlayer;
    start.kind1 = s.chosenKind[1];
    start.kind2 = s.chosenKind[2];
    // By now all that is needed from the edited position has been copied, since closing the editor
    // may take away what edited_ points to. Editing ends before the load, so that whatever the
    // load sets off already sees the game's position as the one shown.
    leave();
    endEditing();
    // A position set up to play is played on the clock chosen, from its full time.
    GameFromFile game{start, std::nullopt, session_.chosenRules()};
    game.timeControl = session_.chosenTimeControl();
    session_.load(std::move(game));
    return nullptr;
}

std::optional<board::Position> StudyController::shownPosition() const {
    if (edited_)
        return boardPosition(edited_->board, edited_->currentPlayer);
    if (viewing())
        return viewedPosition_;
    const SavedGame now = session_.game().savedGame();
    return boardPosition(now.board, now.currentPlayer);
}

board::RuleSet StudyController::shownRules() const {
    // The editor's position is for the next game, under the rules chosen for it.
    return edited_ ? session_.chosenRules() : session_.rules();
}

void StudyController::followShownPosition() {
    if (!live_)
        live_ = std::make_unique<LiveAnalysis>(
            [this](std::uint64_t serial, const engine::Analysis& found) {
                // The result is copied into the task because it is found on another thread. One
                // posted for serial 4 that runs after the study has moved on to 5 fails the
                // comparison and is dropped.
                postHere([this, serial, found] {
                    if (live_ && serial == live_->serial() && analysisFound)
                        analysisFound(found, studiedRules_);
                });
            });
    const std::optional<board::Position> position = shownPosition();
    const board::RuleSet rules = shownRules();
    if (!position) {
        live_->stop();
        if (analysisCleared)
            analysisCleared();
        return;
    }
    // What the game holds before the position shown: the positions that can come back, and
    // the draw rules' counts. An edited position has no game behind it.
    std::vector<std::uint64_t> earlier;
    std::optional<board::DrawCounters> counters;
    if (!edited_ && !viewing()) {
        earlier = session_.repeatablePositions();
        counters = session_.drawCounters();
    } else if (!edited_) {
        const GameRecord& record = session_.record().record();
        const auto count = static_cast<std::size_t>(viewed_);
        if (record.hasPositions() && count <= record.completeMoves()) {
            for (const board::Position& p : record.repeatableBefore(count))
                earlier.push_back(p.hash);
            // Counters are kept with the move that led to them: for a view after 12 moves they are
            // those of index 11. Before the first move there is none to ask, so they start from
            // the first position.
            counters = count == 0 ? board::startCounters(record.positionAt(0))
                                  : record.played(count - 1).counters;
        }
    }
    const std::uint64_t before = live_->serial();
    studiedRules_ = rules;
    // An unchanged serial means this position was already under study, so results shown for it
    // stay; only a new study clears them.
    if (live_->study(*position, rules, std::move(earlier), counters) != before &&
        analysisCleared)
        analysisCleared();
}

void StudyController::stopAnalysis() {
    if (live_)
        live_->stop();
}

// Playing a 41st move or starting another game both change the stamp, and a review is compared
// with it whenever it is asked for.
StudyController::RecordStamp StudyController::stamp() const {
    const RecordKeeper& keeper = session_.record();
    return {keeper.games(), keeper.record().size()};
}

bool StudyController::startReview(std::uint64_t nodes, ReviewProgress progress,
                                  std::function<void(bool)> finished) {
    if (!mayStart(StudyTool::review))
        return false;
    ReviewSettings settings;
    settings.rules = session_.rules();
    settings.nodes = nodes;
    // Taken before the job starts, so that endReview can tell whether the record changed while it
    // ran.
    jobFor_ = stamp();
    // The job's end comes here after any progress it told, as the tasks keep their order.
    job_ = std::make_unique<ReviewJob>(
        session_.record().record(), settings,
        [this, progress = std::move(progress)](std::size_t done, std::size_t total) {
            if (progress)
                postHere([progress, done, total] { progress(done, total); });
        },
        [this, finished = std::move(finished)] {
            // The job's thread only posts: endReview destroys the job and waits for its threads,
            // which none of them could do for itself. `finished` and `progress` are copied into
            // the tasks, which may run after the job is gone.
            postHere([this, finished] { endReview(finished); });
        });
    return true;
}

// Only asks the job to stop. reviewing() stays true until endReview has run, which then reports
// false to `finished`.
void StudyController::cancelReview() {
    if (job_)
        job_->cancel();
}

void StudyController::endReview(const std::function<void(bool)>& finished) {
    assert(job_);
    // Taken out of job_ first, so reviewing() is already false when `finished` is called and a new
    // review can be started from there. `found` refers into the job, so `ended` has to live until
    // the result is moved out. If this review does not count, the earlier one stays.
    const std::unique_ptr<ReviewJob> ended = std::move(job_);
    GameReview& found = ended->wait();
    // A review of moves the record no longer holds is as good as cancelled.
    const bool reviewed = !found.cancelled && !ended->cancelled() && jobFor_ == stamp();
    if (reviewed) {
        review_ = std::move(found);
        reviewed_ = jobFor_;
        session_.setMoveNotes(reviewNotes(*review_));
    }
    if (finished)
        finished(reviewed);
}

const GameReview* StudyController::review() const {
    return review_ && reviewed_ == stamp() ? &*review_ : nullptr;
}

// review() already hides a review whose stamp no longer fits; this frees it and clears its notes
// from the session. It returns true only on the call that drops it, so a caller can refresh once.
bool StudyController::dropStaleReview() {
    if (!review_ || reviewed_ == stamp())
        return false;
    review_.reset();
    session_.setMoveNotes({});
    return true;
}

} // namespace tolmira
