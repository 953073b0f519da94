// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/draw_rules.h"
#include "board/rule_set.h"
#include "rules/game_state.h"
#include "rules/game_view.h"
#include "rules/move_listener.h"
#include "rules/saved_game.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolmira {

// The rules a game is played under until others are set: the game's own.
inline constexpr board::RuleSet defaultRules = board::RuleSet::Tolmira;

using DrawJudge = std::function<std::optional<board::DrawReason>()>;

// What a rule set's turn asks of the game around it: the turn flow that slides pieces,
// hands the turn on and ends the game, and the texts and listener that report a step.
class TurnHost {
public:
    // Slides `piece`, already lifted off its square, to its target on screen; false when
    // the position was replaced during the slide.
    virtual bool slide(std::uint8_t piece, int fromCol, int fromRow, int toCol, int toRow) = 0;
    // The side to move has lost: the victory window, then a new game.
    virtual void announceWinner() = 0;
    virtual void nextTurn() = 0;
    // Plays a step through the game, as a click does: a side's only move, or the lone way
    // on of a capture.
    virtual bool makeMove(int fromCol, int fromRow, int toCol, int toRow) = 0;
    // A person's only move and the lone way on of their capture are played by themselves.
    virtual bool playsOnlyMove() const = 0;
    virtual MoveListener* listener() = 0;
    virtual int kindOf(int player) const = 0;
    virtual std::string scoreText() const = 0;
    virtual std::string moverText() const = 0;

protected:
    ~TurnHost() = default;
};

// The rules of one side's turn, asked by the game that never asks which rules are in play:
// may this piece move, where may it go, what does this step do, what are the marks, is the
// game over. Each rule set answers in its own class, on the game's live state.
class TurnRules {
public:
    virtual ~TurnRules() = default;

    // A new game or a change of rules: no move under way.
    virtual void reset() = 0;
    // A saved position was just put in place as the turn to play.
    virtual void placed() = 0;

    // May the side to move's piece on (col, row) make a plain move, or a capture.
    virtual bool canStep(int col, int row) = 0;
    virtual bool canCapture(int col, int row) = 0;
    // Where it may go: the first step of a move, and a further capture of one under way.
    virtual bool isValidMove(int fromCol, int fromRow, int toCol, int toRow) const = 0;
    virtual bool isValidContinuation(int fromCol, int fromRow, int toCol, int toRow) const = 0;

    // The marks of the side's movable pieces; with `redraw` a side without a move loses and,
    // with `playOnly`, a side's only move is played by itself.
    virtual void markMovable(bool redraw, bool playOnly) = 0;
    // The marks of where the piece on (col, row) may go.
    virtual void markTargets(int col, int row, bool redraw) = 0;
    // A click on (col, row) that picked no piece: the rules may say why the piece there
    // may not move.
    virtual void refuse(int col, int row) = 0;

    // What one step does; false when the position was replaced while it was on its way.
    virtual bool makeMove(int fromCol, int fromRow, int toCol, int toRow) = 0;
    // A piece has left its square on a move that is not complete.
    virtual bool moveUnderWay() const = 0;
    // The position Save writes while a move is under way, into `saved`; false when the
    // position as it stands is the one to write.
    virtual bool savePositionBefore(SavedGame& saved) const = 0;

    // Is the game over as the side's turn starts: the text of the draw `judge` finds, or
    // null when play goes on.
    virtual const char* drawText(const DrawJudge& judge) const = 0;
};

// The turn of `rules` on the game's state, drawn through `view`.
std::unique_ptr<TurnRules> makeTurnRules(board::RuleSet rules, GameState& s, GameView& view,
                                         TurnHost& host);

} // namespace tolmira
