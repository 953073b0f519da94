// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/analysis.h"
#include "rules/game_state.h"
#include "session/game_review.h"
#include "session/game_session.h"
#include "session/review_job.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tolmira {

class LiveAnalysis;

// The study tools that hold the game still while they run.
enum class StudyTool : std::uint8_t { editor, review };

// The study of a session's game beside its play: which position is shown and studied (the
// game's, a move viewed in the record or the editor's), the live analysis that follows it,
// the edited position entered into the game, and the review of the whole game on worker
// threads. It is driven from one thread, the caller's; what its threads find comes back
// to that thread through `post`, so every callback below runs there.
class StudyController {
public:
    // Runs `task` later on the caller's thread, tasks in the order posted; called from the
    // controller's threads.
    using Post = std::function<void(std::function<void()> task)>;

    // `session` keeps a record and outlives the controller.
    StudyController(GameSession& session, Post post);
    // Cancels a review under way and ends the analysis, joining their threads.
    ~StudyController();
    StudyController(const StudyController&) = delete;
    StudyController& operator=(const StudyController&) = delete;

    // Whether `tool` may start now: between moves with no computer thinking, neither tool
    // open yet; a review also needs a move to review.
    bool mayStart(StudyTool tool) const;

    // Shows the position after `count` moves of the record, read-only, or the game's own
    // position when that is it (and its last move is not under way). False, with nothing
    // changed, when the record has no such position.
    bool viewMove(int count);
    void backToGame() { viewed_ = -1; }
    bool viewing() const { return viewed_ >= 0; }
    // The position viewed, while viewing(); its address stays the same.
    const GameState& viewedState() const { return viewedState_; }
    // The number of moves before the position shown, the game's or the one viewed.
    int shownMoves() const;
    // The squares the last complete move before the position shown left and reached (a
    // capture's start and end); nothing before the first move and in the editor.
    struct MoveEnds {
        board::Square from, to;
        bool operator==(const MoveEnds&) const = default;
    };
    std::optional<MoveEnds> shownLastMove() const;

    // The editor opens on the game's position, which this returns; from then on `edited`,
    // the editor's own position, is the one shown until endEditing.
    SavedGame beginEditing(const GameState& edited);
    void endEditing() { edited_ = nullptr; }
    bool editing() const { return edited_ != nullptr; }
    // Enters the edited position into the game as a new game from it under the rules
    // chosen, the sides' kinds kept; `leave` runs first, to close the editor. Null then;
    // else the problem that keeps the position from play (a core text), nothing changed.
    const char* playEditedPosition(const std::function<void()>& leave);

    // The position the board shows, and the rules it is under: the editor's is under the
    // rules chosen for the next game. Nothing where it cannot be played on (a capture under
    // way, a position no rules allow).
    std::optional<board::Position> shownPosition() const;
    board::RuleSet shownRules() const;

    // A result for the position under study, which is under `rules`.
    std::function<void(const engine::Analysis& found, board::RuleSet rules)> analysisFound;
    // The position under study changed, or cannot be studied: older results are void.
    std::function<void()> analysisCleared;
    // Studies the position shown now unless it is already under study; cheap enough to be
    // called on a short timer, which is how a change comes to be followed.
    void followShownPosition();
    // The analysis waits, idle, until it is asked to follow again.
    void stopAnalysis();

    // Reviews the record's moves at about `nodes` per position on the CPUs the process may
    // use, unless mayStart(review) says no (then false, and nothing is told). `progress`
    // is told the positions done and their number after each position; `finished` once
    // the review is done (true) or cancelled (false), after its threads have ended.
    bool startReview(std::uint64_t nodes, ReviewProgress progress,
                     std::function<void(bool reviewed)> finished);
    void cancelReview();
    bool reviewing() const { return job_ != nullptr; }
    // The last review done, while the record holds the very moves it was made for.
    const GameReview* review() const;
    // Drops the review (and its notes in the session's PDN) once the record no longer holds
    // the moves it was made for; true when it did.
    bool dropStaleReview();

private:
    // Which record a review was made for: the game started and its number of moves.
    struct RecordStamp {
        std::uint64_t games = 0;
        std::size_t moves = 0;
        bool operator==(const RecordStamp&) const = default;
    };
    RecordStamp stamp() const;
    // Posts `task` to run while this controller lives.
    void postHere(std::function<void()> task);
    void endReview(const std::function<void(bool)>& finished);

    GameSession& session_;
    Post post_;
    // Tasks posted hold it weakly, so that one left over from a controller that is gone
    // does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int viewed_ = -1;
    GameState viewedState_;
    // The record's own position for the move viewed, which the analysis studies; nothing
    // for a last move still under way, which the record keeps no position for.
    std::optional<board::Position> viewedPosition_;
    const GameState* edited_ = nullptr;
    std::unique_ptr<LiveAnalysis> live_;
    board::RuleSet studiedRules_ = board::RuleSet::Tolmira;
    std::unique_ptr<ReviewJob> job_;
    RecordStamp jobFor_;
    std::optional<GameReview> review_;
    RecordStamp reviewed_;
};

} // namespace tolmira
