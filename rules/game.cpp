// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

#include "rules/texts.h"

namespace tolmira {

namespace {

class NoComputer final : public ComputerSide {
    class NoMove final : public Turn {
    public:
        bool hasMove() const override { return false; }
        std::vector<PathStep> chooseMove() override { return {}; }
    };

public:
    std::unique_ptr<Turn> startTurn(Game&) override { return std::make_unique<NoMove>(); }
};

NoComputer noComputer;

} // namespace

Game::Game(GameView& view, ComputerSide& computer) : view_(view), computer_(&computer) {
    setRules(rules_);
}

Game::Game(GameView& view) : Game(view, noComputer) {}

void Game::setRules(board::RuleSet rules) {
    rules_ = rules;
    std::unique_ptr<TurnRules>& turn = turns_[rules];
    if (!turn)
        turn = makeTurnRules(rules, s_, view_, *this);
    turn_ = turn.get();
    turn_->reset();
    s_.takenPieces = 0;
}

int Game::kindOf(int player) const {
    return player == 1 || player == 2 ? s_.activeKind[player] : pkComputer;
}

void Game::setStatus(int index, const std::string& text) {
    view_.setStatus(index, text);
}

void Game::setChosenKind(int player, int kind) {
    if (player < 1 || player > 2)
        return;
    if (kind == s_.chosenKind[player])
        return;
    s_.chosenKind[player] = kind;
    view_.showKindPicture(player, kind);
}

std::string Game::scoreText() const {
    return texts::scoreText(s_.score[1], s_.score[2]);
}

std::string Game::moverText() const {
    return texts::moverText(s_.currentPlayer);
}

} // namespace tolmira
