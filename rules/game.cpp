#include "rules/game.h"

#include "rules/texts.h"

namespace tolmira {

Game::Game(GameView& view) : view_(view) {}

int Game::KindOf(int player) const {
    return player == 1 || player == 2 ? s_.ActiveKind[player] : pkComputer;
}

void Game::SetStatus(int index, const std::string& text) {
    view_.setStatus(index, text);
}

void Game::SetChosenKind(int player, int kind) {
    if (player < 1 || player > 2)
        return;
    if (kind == s_.ChosenKind[player])
        return;
    s_.ChosenKind[player] = kind;
    view_.showKindPicture(player, kind);
}

std::string Game::scoreText() const {
    return texts::fill(texts::score, {std::to_string(s_.Score[1]), std::to_string(s_.Score[2])});
}

std::string Game::moverText() const {
    return texts::fill(texts::mover, {std::to_string(s_.CurPlayer)});
}

} // namespace tolmira
