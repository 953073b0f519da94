// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_session.h"

#include "engine/levels.h"
#include "hub/hub_line.h"

#include <utility>

namespace tolmira::hub {

using namespace board;

namespace {

const char* variantName(RuleSet rules) {
    return rules == RuleSet::Tolmira ? "tolmira" : "russian";
}

const char* notationName(HubNotation notation) {
    switch (notation) {
    case HubNotation::Ranks:
        return "ranks";
    case HubNotation::Pdn:
        return "pdn";
    // Leaves the switch for the return below, so that the function returns a name on every path.
    case HubNotation::Algebraic:
        break;
    }
    return "algebraic";
}

// Each rule set's moves are written as its clients expect them.
HubNotation defaultNotation(RuleSet rules) {
    return rules == RuleSet::Russian ? HubNotation::Ranks : HubNotation::Pdn;
}

// Whether a move can never come back: only such moves end the stretch a position can
// repeat in.
bool irreversible(const Position& p, const Move& m) {
    // `p` is the position before the move, so the king bit is looked up on the square the piece
    // leaves. A man that moves cannot go back and a captured piece does not return, but a king's
    // quiet move can be undone.
    return m.isCapture() || !(p.kings & bit(m.from));
}

} // namespace

// Members are built in the order the header declares them, so `searcher_` must stay declared
// before `search_`, which takes a reference to it. It is then also destroyed after it.
HubSession::HubSession(std::string version, Send send)
    : version_(std::move(version)), send_(std::move(send)), position_(Position::start()),
      searcher_(std::make_unique<engine::Searcher>()),
      search_(*searcher_, [this](const std::string& line) { sendLine(line); }) {}

// The search's thread calls back into sendLine(), so it has to be gone while `sendMutex_` and
// `send_` still exist.
HubSession::~HubSession() {
    search_.abandon();
}

void HubSession::sendLine(const std::string& line) {
    // The reading thread and the search's threads both send; the lock keeps their lines from
    // mixing.
    std::lock_guard lock(sendMutex_);
    send_(line);
}

void HubSession::error(const std::string& message) {
    sendLine(writeHubLine({"error", {{"message", message}}}));
}

bool HubSession::handle(std::string_view text) {
    std::string why;
    const std::optional<HubLine> read = readHubLine(text, why);
    if (!read) {
        // A line that cannot be read is reported only if a reason was given, and the session goes
        // on either way.
        if (!why.empty())
            error(why);
        return true;
    }
    const HubLine& line = *read;
    const std::string& c = line.command;
    if (c == "quit") {
        // A running search is dropped without its `done`, unlike in finish(), which lets it
        // answer.
        search_.abandon();
        return false;
    }
    if (c == "hub") {
        hello();
    } else if (c == "init") {
        sendLine("ready");
    } else if (c == "ping") {
        sendLine("pong");
    } else if (c == "set-param") {
        setParam(line);
    } else if (c == "new-game") {
        // Only the game is reset: variant, notation, strength and level stay as set. A search
        // still running is not touched, since it has its own copy of the position.
        position_ = Position::start();
        earlier_.clear();
        counters_ = startCounters(*position_);
        movesPlayed_ = 0;
        tableOfGame_ = false;
    } else if (c == "pos") {
        setPosition(line);
    } else if (c == "level") {
        if (const std::optional<HubLevel> level = readHubLevel(line, why))
            level_ = *level;
        else
            error(why);
    } else if (c == "go") {
        go(line);
    } else if (c == "ponder-hit") {
        if (search_.pondering())
            search_.ponderHit();
        else
            error("ponder-hit while not pondering");
    } else if (c == "stop") {
        // A stop that crosses the answer on its way is no error.
        search_.stop();
    } else {
        error("unknown command " + messageText(c));
    }
    return true;
}

// The stop must come before the wait: a search that ponders or runs until stopped keeps its answer
// back, and wait() would block on it.
void HubSession::finish() {
    search_.stop();
    search_.wait();
}

// Gives the values now in force, not the defaults, so a later `hub` shows what set-param changed.
// The "wait" line comes last, after all parameters.
void HubSession::hello() {
    sendLine(writeHubLine({"id", {{"name", "Tolmira"}, {"version", version_}}}));
    sendLine(writeHubLine({"param",
                           {{"name", "variant"},
                            {"value", variantName(rules_)},
                            {"type", "enum"},
                            {"values", "russian tolmira"}}}));
    sendLine(writeHubLine({"param",
                           {{"name", "level"},
                            {"value", std::to_string(strength_)},
                            {"type", "int"},
                            {"min", "0"},
                            {"max", "3"}}}));
    // The search runs on one thread.
    sendLine(writeHubLine(
        {"param",
         {{"name", "threads"}, {"value", "1"}, {"type", "int"}, {"min", "1"}, {"max", "1"}}}));
    sendLine(writeHubLine({"param",
                           {{"name", "notation"},
                            {"value", notationName(notation_)},
                            {"type", "enum"},
                            {"values", "ranks pdn algebraic"}}}));
    sendLine("wait");
}

// A change takes effect from the next `pos` or `go`; a running search keeps the rules, notation
// and strength it was started with. A refused value leaves the old one in place.
void HubSession::setParam(const HubLine& line) {
    const std::optional<std::string> name = line.value("name");
    const std::optional<std::string> value = line.value("value");
    if (!name || !value) {
        error("set-param needs name= and value=");
        return;
    }
    auto badValue = [&] {
        error("parameter " + messageText(*name) + " has no value " + messageText(*value));
    };
    if (*name == "variant") {
        if (*value != "russian" && *value != "tolmira")
            return badValue();
        const RuleSet rules = *value == "russian" ? RuleSet::Russian : RuleSet::Tolmira;
        // Compared before `rules_` is overwritten. Naming the same variant again keeps the table
        // in use, while a real change makes the next search start afresh, since the entries were
        // made under other rules.
        tableOfGame_ = tableOfGame_ && rules == rules_;
        rules_ = rules;
        // The notation follows the variant only until a client chooses one: "tolmira" switches to
        // pdn, but after an explicit "ranks" it stays ranks.
        if (!notationChosen_)
            notation_ = defaultNotation(rules_);
    } else if (*name == "level") {
        // The size is checked first, so an empty value is refused before its first character is
        // read, and so is "10".
        if (value->size() != 1 || (*value)[0] < '0' || (*value)[0] > '3')
            return badValue();
        strength_ = (*value)[0] - '0';
    } else if (*name == "threads") {
        if (*value != "1")
            return badValue();
    } else if (*name == "notation") {
        if (*value == "ranks")
            notation_ = HubNotation::Ranks;
        else if (*value == "pdn")
            notation_ = HubNotation::Pdn;
        else if (*value == "algebraic")
            notation_ = HubNotation::Algebraic;
        else
            return badValue();
        // Reached only for an accepted name, as badValue() returns before it.
        notationChosen_ = true;
    } else {
        error("unknown parameter " + messageText(*name));
    }
}

void HubSession::setPosition(const HubLine& line) {
    // A refused line leaves no position, so that no move is played for the wrong one.
    position_.reset();
    earlier_.clear();
    std::string why;
    Position p = Position::start();
    // `start` wins over a `pos` value, and with neither the moves are played from the starting
    // position.
    if (const std::optional<std::string> text = line.value("pos"); text && !line.has("start")) {
        const std::optional<Position> read = readHubPosition(*text, why);
        if (!read)
            return error("pos: " + why);
        p = *read;
    }
    std::vector<std::uint64_t> earlier;
    DrawCounters counters = startCounters(p);
    int plies = 0;
    const std::string moves = line.value("moves").value_or("");
    for (std::size_t at = 0; at < moves.size();) {
        // At the last word find() gives npos, which min() cuts to the size. A single word of 5
        // characters ends at 5, `at` becomes 6 and the loop ends. Doubled spaces give empty words,
        // which are skipped.
        const std::size_t end = std::min(moves.find(' ', at), moves.size());
        const std::string_view word = std::string_view(moves).substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        // Each word is read against the position reached so far, under the variant and notation
        // now in force, so set-param has to come before the `pos` that relies on it.
        const std::optional<Move> m = readHubMove(p, word, rules_, notation_, why);
        if (!m)
            return error("pos: " + why + " in moves");
        // `earlier` takes the hash from before each reversible move, so the current position is
        // not in it. Two king moves leave two hashes; a man's move after them leaves none.
        if (irreversible(p, *m))
            earlier.clear();
        else
            earlier.push_back(p.hash);
        const Position next = makeMove(p, *m, rules_);
        // The counters need the positions on both sides of the move, so `p` is replaced only
        // afterwards.
        counters = nextCounters(counters, p, next);
        p = next;
        ++plies;
    }
    // Stored only once every move was read; any return above leaves `position_` empty, and go()
    // then refuses.
    position_ = p;
    earlier_ = std::move(earlier);
    counters_ = counters;
    // Rounded down, this is the count for the side to move: after 7 plies the side that began has
    // made 4 moves and the other, now to move, 3.
    movesPlayed_ = plies / 2;
}

void HubSession::go(const HubLine& line) {
    // Busy also covers a finished search that keeps its answer back, so a `stop` or `ponder-hit`
    // is needed before the next `go`.
    if (search_.busy())
        return error("go while a search runs");
    const bool ponder = line.has("ponder");
    // A bare `go` passes and is treated as `think`. With arguments, at least one must be a known
    // mode; otherwise the first is named in the error, and it exists because the list is not
    // empty.
    if (!ponder && !line.has("think") && !line.has("analyze") && !line.args.empty())
        return error("go " + messageText(line.args[0].name) + ": not think, ponder or analyze");
    if (!position_)
        return error("go without a position: the last pos was refused");
    SearchJob job;
    // Taken before the planning, so that the time spent on it counts against the budget.
    job.started = std::chrono::steady_clock::now();
    job.root = *position_;
    job.earlier = earlier_;
    job.rules = rules_;
    job.notation = notation_;
    // An analysis goes on until it is stopped, however the games are timed.
    HubLevel level = level_;
    // Changed on a copy, so that one analysis does not make the later searches endless.
    level.infinite = level.infinite || line.has("analyze");
    job.plan = planSearch(level, strength_, rules_, movesPlayed_);
    // Has to follow planSearch(), whose result replaces the whole plan, limits included.
    engine::useGameKnowledge(job.plan.limits, rules_, counters_);
    // The moves of one game are searched on one table; a new game starts afresh.
    job.plan.limits.sameTable = tableOfGame_ && engine::keepsTableThroughGame(rules_);
    // Set after it was read above: the first `go` of a game finds it false, and later ones find it
    // true until a new game or another variant clears it.
    tableOfGame_ = true;
    job.ponder = ponder;
    search_.start(std::move(job));
}

} // namespace tolmira::hub
