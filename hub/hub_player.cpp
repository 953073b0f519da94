// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_player.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tolmira::hub {

using Clock = HubProcess::Clock;

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Undoes wordsOf with single spaces between words: {"ranks", "pdn"} gives "ranks pdn". An empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

// Compares whole words, so a variant whose name merely contains the one sought does not count as
// offered.
bool holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The value this program asks for and looks up when an engine declares a variant. Each rule set
// other than Russian shares the second word.
const char* variantWord(board::RuleSet rules) {
    return rules == board::RuleSet::Russian ? "russian" : "tolmira";
}

// The numbering engines use under each rule set unless told otherwise, with the name
// under which an engine that offers a choice lists it.
HubNotation usualNotation(board::RuleSet rules) {
    return rules == board::RuleSet::Russian ? HubNotation::Ranks : HubNotation::Pdn;
}
// Must stay in step with usualNotation: start sends this name to the engine but reads and writes
// moves by that enum. If the two disagreed, the same number would mean different squares on either
// side.
const char* usualNotationName(board::RuleSet rules) {
    return rules == board::RuleSet::Russian ? "ranks" : "pdn";
}

} // namespace

// The switch has no default; Exited breaks out to the last return, which also serves a value
// outside the enum, so the result is never null.
const char* faultName(HubFault fault) {
    switch (fault) {
    case HubFault::IllegalMove:
        return "illegal move";
    case HubFault::Garbage:
        return "garbage";
    case HubFault::NoAnswer:
        return "no answer in time";
    case HubFault::Exited:
        break;
    }
    return "engine exited";
}

// Only these two faults come with words of the engine worth quoting; the others are told by their
// name alone.
std::string HubFailure::text() const {
    if (fault == HubFault::IllegalMove || fault == HubFault::Garbage)
        return std::string(faultName(fault)) + " \"" + messageText(said) + "\"";
    return faultName(fault);
}

// Marks the player as finished and hands the failure back, so callers can write `return
// fail(...)`. Once failed_ is set, ask and newGame leave the process alone.
HubFailure HubPlayer::fail(HubFailure failure) {
    failed_ = true;
    // What failed may still run: it is of no more use.
    process_->stop(std::chrono::milliseconds(0));
    return failure;
}

// Reads until a line matters to the caller. One deadline covers all the skipped lines, so an
// engine that keeps sending `info` gains no time by it.
std::variant<HubLine, HubFailure> HubPlayer::nextLine(Clock::time_point deadline) {
    for (;;) {
        // Lines that never end in an answer are no answer either.
        if (Clock::now() >= deadline)
            return fail({HubFault::NoAnswer, {}});
        const HubProcess::Read read = process_->readLine(deadline);
        switch (read.status) {
        case HubProcess::Status::TimedOut:
            return fail({HubFault::NoAnswer, {}});
        case HubProcess::Status::Ended:
            return fail({HubFault::Exited, {}});
        case HubProcess::Status::TooLong:
            // The cut line is kept as the text to quote in the failure.
            return fail({HubFault::Garbage, read.line});
        case HubProcess::Status::Line:
            break;
        }
        std::string why;
        const std::optional<HubLine> line = readHubLine(read.line, why);
        if (!line) {
            // A failed parse without a reason marks a line to pass over; with a reason it is
            // garbage.
            if (why.empty())
                continue;
            return fail({HubFault::Garbage, read.line});
        }
        if (line->command == "info" || line->command == "error")
            continue;
        // Kept raw because the caller may still find the parsed line out of place, and then quotes
        // it as the engine wrote it.
        lastLine_ = read.line;
        return *line;
    }
}

// Sends the lines in order against one shared deadline and stops at the first that does not go
// through. Success only means that the pipe took the bytes, not that the engine read them.
std::optional<HubFailure> HubPlayer::sendAll(const std::vector<std::string>& lines,
                                             Clock::time_point deadline) {
    for (const std::string& line : lines) {
        if (process_->send(line, deadline))
            continue;
        // A closed input is an engine that exited, which the end of its output tells soon
        // after.
        const auto soon = std::min(deadline, Clock::now() + std::chrono::milliseconds(100));
        HubProcess::Read read = process_->readLine(soon);
        // Lines still queued before the end are thrown away. The clock is checked here as well,
        // since readLine hands out buffered lines without looking at the deadline.
        while (read.status == HubProcess::Status::Line && Clock::now() < soon)
            read = process_->readLine(soon);
        return fail(
            {read.status == HubProcess::Status::Ended ? HubFault::Exited : HubFault::NoAnswer, {}});
    }
    return std::nullopt;
}

// Runs the whole handshake: send `hub`, collect the declarations up to `wait`, check the variant,
// send the settings with `init`, then expect `ready`. Exactly one of player, failure and refusal
// is filled in. On an early return the local player is destroyed, and its process is stopped with
// it.
HubPlayer::Started HubPlayer::start(const std::vector<std::string>& command, board::RuleSet rules,
                                    HubWaits waits) {
    Started started;
    std::string why;
    std::unique_ptr<HubProcess> process = HubProcess::start(command, why);
    if (!process) {
        started.refusal = "cannot be started: " + why;
        return started;
    }
    std::unique_ptr<HubPlayer> player(new HubPlayer(std::move(process), rules, waits));
    HubPlayer& p = *player;
    // The command has at least one word here, since HubProcess::start returns null for an empty
    // one. An `id` line with a name replaces this later.
    p.name_ = command.front();
    // One allowance for the whole handshake: what the greeting uses up is missing from the wait
    // for `ready`.
    const auto deadline = Clock::now() + waits.greeting;
    if (const auto failure = p.sendAll({"hub"}, deadline)) {
        started.failure = failure;
        return started;
    }
    for (;;) {
        std::variant<HubLine, HubFailure> next = p.nextLine(deadline);
        if (auto* failure = std::get_if<HubFailure>(&next)) {
            started.failure = *failure;
            return started;
        }
        const HubLine& line = std::get<HubLine>(next);
        if (line.command == "wait")
            break;
        if (line.command == "id") {
            if (const auto name = line.value("name"); name && !name->empty())
                p.name_ = *name;
        } else if (line.command == "param") {
            const std::string name = line.value("name").value_or("");
            if (name == "variant") {
                p.variant_ = line.value("value").value_or("");
                // A parameter without a list of values offers just its current one, so that value
                // stands in for the list.
                p.variants_ = wordsOf(line.value("values").value_or(*p.variant_));
            } else if (name == "notation") {
                p.notationValue_ = line.value("value").value_or("");
                p.notations_ = wordsOf(line.value("values").value_or(*p.notationValue_));
            }
        } else {
            started.failure = p.fail({HubFault::Garbage, p.lastLine_});
            return started;
        }
    }
    // An engine that names no variants plays the official rules, the protocol's own.
    const std::string variant = variantWord(rules);
    // The current value counts even when the engine's own list leaves it out.
    const bool plays = p.variant_ ? holds(p.variants_, variant) || *p.variant_ == variant
                                  : rules == board::RuleSet::Russian;
    if (!plays) {
        started.refusal = p.variant_ ? "plays no variant " + variant + " (it offers " +
                                           messageText(joined(p.variants_)) + ")"
                                     : "declares no variant " + variant;
        return started;
    }
    // The settings go out in one batch with `init` last, so that the engine has them before it
    // initialises.
    std::vector<std::string> setUp;
    if (p.variant_)
        setUp.push_back(writeHubLine({"set-param", {{"name", "variant"}, {"value", variant}}}));
    p.notation_ = usualNotation(rules);
    // Sent only when it changes something the engine offers. With the pdn numbering wanted, a
    // value of "ranks" and a list of "ranks pdn", pdn is set; with a value of "pdn" already,
    // nothing is sent.
    if (p.notationValue_ && *p.notationValue_ != usualNotationName(rules) &&
        holds(p.notations_, usualNotationName(rules)))
        setUp.push_back(writeHubLine(
            {"set-param", {{"name", "notation"}, {"value", usualNotationName(rules)}}}));
    setUp.push_back("init");
    if (const auto failure = p.sendAll(setUp, deadline)) {
        started.failure = failure;
        return started;
    }
    std::variant<HubLine, HubFailure> ready = p.nextLine(deadline);
    if (auto* failure = std::get_if<HubFailure>(&ready)) {
        started.failure = *failure;
        return started;
    }
    // Any other command at this point counts as garbage; nextLine has already dropped `info` and
    // `error`.
    if (std::get<HubLine>(ready).command != "ready") {
        started.failure = p.fail({HubFault::Garbage, p.lastLine_});
        return started;
    }
    // Handed over only now, so a caller that gets a player has one that answered `ready`.
    started.player = std::move(player);
    return started;
}

// No reply is awaited and the result of the send is dropped; an input that is closed shows when
// the next ask sends its lines.
void HubPlayer::newGame() {
    if (!failed_)
        process_->send("new-game", Clock::now() + waits_.greeting);
}

std::variant<board::Move, HubFailure> HubPlayer::move(const board::Position& start,
                                                      const std::vector<board::Move>& moves,
                                                      const board::Position& now, double moveTime) {
    // Counted from before the position is sent, so a slow write uses up the same time. With
    // moveTime 2 and the default margin of 1 s, the wait is 2 * 1.5 + 1 = 4 s.
    const auto deadline =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(moveTime * 1.5)) +
        waits_.margin;
    char level[64];
    std::snprintf(level, sizeof level, "level move-time=%.3f", moveTime);
    return ask(start, moves, now, level, deadline);
}

std::variant<board::Move, HubFailure> HubPlayer::moveOnClock(const board::Position& start,
                                                             const std::vector<board::Move>& moves,
                                                             const board::Position& now,
                                                             double left, double increment) {
    // The wait uses the full clock, not the reduced figure sent to the engine. With left 60,
    // increment 2 and the default margin, the engine is told 58.000 and 2.000 and waited for up to
    // 61 s.
    const auto deadline =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(left)) +
        waits_.margin;
    char level[96];
    std::snprintf(level, sizeof level, "level time=%.3f inc=%.3f", left - increment, increment);
    return ask(start, moves, now, level, deadline);
}

// The engine gets `start` and `moves`, while its answer is matched against `now`. The caller must
// keep the three consistent, or a legal answer would be reported as illegal.
std::variant<board::Move, HubFailure> HubPlayer::ask(const board::Position& start,
                                                     const std::vector<board::Move>& moves,
                                                     const board::Position& now, const char* level,
                                                     HubProcess::Clock::time_point deadline) {
    if (failed_)
        return HubFailure{HubFault::Exited, {}};
    HubLine pos{"pos", {{"pos", hubPositionText(start)}}};
    // The argument is left out entirely before the first move; later it holds the moves parted by
    // blanks, such as "9-13 22-18".
    if (!moves.empty()) {
        std::string played;
        for (const board::Move& m : moves)
            played += (played.empty() ? "" : " ") + hubMoveText(m, notation_);
        pos.args.push_back({"moves", played});
    }
    if (const auto failure = sendAll({writeHubLine(pos), level, "go think"}, deadline))
        return *failure;
    std::variant<HubLine, HubFailure> next = nextLine(deadline);
    if (auto* failure = std::get_if<HubFailure>(&next))
        return *failure;
    const HubLine& line = std::get<HubLine>(next);
    const std::optional<std::string> text = line.value("move");
    // `done` without a move is treated like a wrong command, and the raw line is quoted.
    if (line.command != "done" || !text)
        return fail({HubFault::Garbage, lastLine_});
    std::string why;
    if (const std::optional<board::Move> m = readHubMove(now, *text, rules_, notation_, why))
        return *m;
    // A move in no notation is garbage; one that names no move here is illegal.
    const bool named = why.rfind("unreadable", 0) != 0;
    // The distinction rests on readHubMove beginning its error with "unreadable", so that wording
    // must not change alone. An illegal move is quoted by itself, garbage as the whole line.
    return fail({named ? HubFault::IllegalMove : HubFault::Garbage, named ? *text : lastLine_});
}

} // namespace tolmira::hub
