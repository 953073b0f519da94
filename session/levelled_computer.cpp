// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/levelled_computer.h"

#include "board/move_generator.h"
#include "engine/background_search.h"
#include "engine/beginner.h"
#include "rules/board_position.h"
#include "rules/game.h"
#include "session/search_wait.h"

#include <algorithm>
#include <optional>

namespace tolmira {

class LevelledComputer::EngineTurn : public ComputerSide::Turn {
public:
    EngineTurn(LevelledComputer& owner, Game& game, int level)
        : owner_(owner), game_(game), epoch_(game.epoch()), player_(game.state().currentPlayer),
          rules_(game.rules()) {
        owner_.live_.push_back(this);
        const auto position = game.position();
        hasMove_ = position && board::hasMove(*position, rules_);
        // A person's turn asks for a hint, which only a ticked box shows.
        const bool hint = game.kindOf(player_) == pkHuman;
        if (!hasMove_ || (hint && !game.view().hintBoxTicked()))
            return;
        bool sameGame = false;
        searcher_ = owner_.takeSearcher(player_, epoch_, rules_, sameGame);
        std::vector<std::uint64_t> earlier =
            owner_.history ? owner_.history() : std::vector<std::uint64_t>{};
        engine::SearchLimits limits = owner_.limitsFor(level, player_, rules_);
        engine::useGameKnowledge(
            limits, rules_, owner_.counters ? owner_.counters() : board::startCounters(*position));
        limits.sameTable = sameGame && engine::keepsTableThroughGame(rules_);
        if (owner_.waits_.searchesOnWaitingThread()) {
            searchHere_.emplace(SearchHere{*position, std::move(earlier), std::move(limits)});
            return;
        }
        search_.emplace(
            *searcher_, *position, std::move(earlier), std::move(limits),
            [&waits = owner_.waits_] { waits.wake(); }, rules_);
    }

    ~EngineTurn() override {
        search_.reset();
        if (searcher_)
            owner_.giveBack(player_, epoch_, rules_, std::move(searcher_));
        std::erase(owner_.live_, this);
    }

    bool hasMove() const override { return hasMove_; }
    bool thinksOnCopy() const override { return true; }

    std::vector<PathStep> chooseMove() override {
        if (searchHere_) {
            const engine::SearchResult choice = searcher_->search(
                searchHere_->position, searchHere_->earlier, searchHere_->limits, nullptr, rules_);
            return choice.hasMove ? movePath(choice.move) : std::vector<PathStep>{};
        }
        if (!search_)
            return {};
        if (!search_->done()) {
            if (owner_.thinking)
                owner_.thinking(player_, true);
            const bool waited =
                owner_.waits_.waitFor([this] { return search_->done() || stale(); });
            if (owner_.thinking)
                owner_.thinking(player_, false);
            // The event loops end as the program quits: the thread is waited for plainly.
            if (!waited && !stale())
                search_->wait();
        }
        if (stale()) {
            search_->stop();
            return {};
        }
        const engine::SearchResult& choice = search_->choice();
        return choice.hasMove ? movePath(choice.move) : std::vector<PathStep>{};
    }

    void stopIfStale(std::uint64_t epoch) {
        if (search_ && epoch != epoch_) {
            search_->stop();
            owner_.waits_.wake();
        }
    }
    void stop() {
        if (search_) {
            search_->stop();
            owner_.waits_.wake();
        }
    }

private:
    // The position was replaced, or the game closed, since the turn started.
    bool stale() const { return game_.epoch() != epoch_ || game_.closed(); }

    LevelledComputer& owner_;
    Game& game_;
    const std::uint64_t epoch_;
    const int player_;
    const board::RuleSet rules_;
    bool hasMove_ = false;
    std::unique_ptr<engine::Searcher> searcher_;
    std::optional<engine::BackgroundSearch> search_;
    // A search to run when the move is asked for, on the asking thread.
    struct SearchHere {
        board::Position position;
        std::vector<std::uint64_t> earlier;
        engine::SearchLimits limits;
    };
    std::optional<SearchHere> searchHere_;
};

// The beginner of the official rules: it looks one move ahead, at once, on the position.
class LevelledComputer::BeginnerTurn : public ComputerSide::Turn {
public:
    explicit BeginnerTurn(const Game& game) {
        const auto position = game.position();
        if (position)
            move_ = engine::beginnerMove(*position, game.rules());
    }
    bool hasMove() const override { return move_.has_value(); }
    std::vector<PathStep> chooseMove() override {
        return move_ ? movePath(*move_) : std::vector<PathStep>{};
    }

private:
    std::optional<board::Move> move_;
};

LevelledComputer::LevelledComputer(SearchWait& waits) : waits_(waits) {}

LevelledComputer::~LevelledComputer() = default;

void LevelledComputer::setLevel(int level) {
    level_ = std::clamp(level, 0, engine::levelCount - 1);
}

std::unique_ptr<ComputerSide::Turn> LevelledComputer::startTurn(Game& game) {
    if (level_ == 0 && game.rules() == board::RuleSet::Russian)
        return std::make_unique<BeginnerTurn>(game);
    if (level_ == 0)
        return standard_.startTurn(game);
    return std::make_unique<EngineTurn>(*this, game, level_);
}

void LevelledComputer::stopStale(std::uint64_t epoch) {
    for (EngineTurn* turn : live_)
        turn->stopIfStale(epoch);
}

void LevelledComputer::stopAll() {
    for (EngineTurn* turn : live_)
        turn->stop();
}

engine::SearchLimits LevelledComputer::limitsFor(int level, int player,
                                                 board::RuleSet rules) const {
    if (const std::optional<engine::ClockReading> reading = clock ? clock(player) : std::nullopt)
        return engine::timedLimits(level, rules, engine::planMove(*reading));
    // The whole wait, whatever the choice: the player waits for it anyway.
    if (topLevelByTime && level == engine::levelCount - 1 && rules == board::RuleSet::Russian)
        return engine::timedLimits(level, rules,
                                   {std::chrono::milliseconds(0), engine::topLevelWait});
    return engine::levelLimits(level, rules);
}

std::unique_ptr<engine::Searcher> LevelledComputer::takeSearcher(int player, std::uint64_t epoch,
                                                                 board::RuleSet rules,
                                                                 bool& sameGame) {
    Kept& kept = kept_[std::size_t(player == 2)];
    sameGame = false;
    if (kept.searcher && engine::keepsTableThroughGame(rules)) {
        sameGame = kept.epoch == epoch && kept.rules == rules;
        return std::move(kept.searcher);
    }
    // Rules that start afresh each move need no kept table: it serves as a spare.
    if (kept.searcher)
        idle_.push_back(std::move(kept.searcher));
    if (idle_.empty())
        return std::make_unique<engine::Searcher>();
    std::unique_ptr<engine::Searcher> searcher = std::move(idle_.back());
    idle_.pop_back();
    return searcher;
}

void LevelledComputer::giveBack(int player, std::uint64_t epoch, board::RuleSet rules,
                                std::unique_ptr<engine::Searcher> searcher) {
    Kept& kept = kept_[std::size_t(player == 2)];
    // The side keeps the table of its latest game; a turn that outlived its game gives
    // its searcher to the spares, as do the rules whose tables start afresh each move.
    if (!engine::keepsTableThroughGame(rules) || (kept.searcher && kept.epoch > epoch)) {
        idle_.push_back(std::move(searcher));
        return;
    }
    if (kept.searcher)
        idle_.push_back(std::move(kept.searcher));
    kept = {std::move(searcher), epoch, rules};
}

} // namespace tolmira
