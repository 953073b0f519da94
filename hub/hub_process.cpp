// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_process.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs an outside program over two pipes and trades lines with it under deadlines. start spawns
// the program in its own process group and lists that group in a table shared by the whole
// process; the signal handler kills the groups in that table, and stop takes the entry out again.
// send pushes through writeAll, while readLine gathers output in a buffer and cuts lines from it.
// The end of the output and the end of the process are tracked apart, by out_ and pid_, so stop
// does not close the reading end; the destructor does.
extern char** environ;

namespace tolmira::hub {

using Clock = HubProcess::Clock;

namespace {

// Clamped at 0 because poll takes a negative timeout as no limit at all. The upper bound keeps the
// count within an int.
int millisLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(std::min<long long>(left, 1 << 30));
}

// Writes all of `text` to a non-blocking `fd` by `deadline`. A program that closed its
// input must not end ours: SIGPIPE is held back while writing, and one raised here is
// taken off again.
bool writeAll(int fd, std::string_view text, Clock::time_point deadline) {
    sigset_t pipeSignal, before, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Blocked for this thread only, which is the one a failed write raises SIGPIPE in.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigpending(&pending);
    // A SIGPIPE already pending belongs to someone else and must still be pending afterwards, so
    // it is told apart from one raised here.
    const bool pendingBefore = sigismember(&pending, SIGPIPE);
    bool written = true, broken = false;
    while (!text.empty()) {
        // Writing comes before any look at the deadline, so even an expired one allows a try. The
        // pipe may take only part of the text; the loop goes on with the rest.
        const ssize_t n = write(fd, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            const int left = millisLeft(deadline);
            const int ready = left > 0 ? poll(&p, 1, left) : 0;
            // Ready, or closed at the other end, which the next write tells.
            if (ready > 0 || (ready < 0 && errno == EINTR))
                continue;
        }
        // Reached on a timeout or a real error. Part of the text may already be in the pipe, so
        // false does not mean that nothing was sent.
        broken = n < 0 && errno == EPIPE;
        written = false;
        break;
    }
    // Must happen before the old mask is restored, or the pending signal would be delivered then.
    // The zero timeout keeps this from waiting.
    if (broken && !pendingBefore) {
        const timespec now{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return written;
}

// The groups of the programs running now, so that a signal that ends this one ends them
// too: in groups of their own, they do not get the terminal's signals.
std::array<std::atomic<pid_t>, 256> liveGroups{};
// Same order as earlierActions: an index into one is an index into the other.
constexpr std::array endingSignals{SIGINT, SIGTERM, SIGHUP};
struct sigaction earlierActions[endingSignals.size()];

// Runs as a signal handler, so it keeps to atomics and calls allowed there. The test for g > 0
// matters: kill with 0 would hit the caller's own group. With the earlier action put back, the
// raised signal then ends the program as it would have without this handler.
void endPrograms(int signal) {
    for (std::atomic<pid_t>& group : liveGroups)
        if (const pid_t g = group.load(); g > 0)
            kill(-g, SIGKILL);
    for (std::size_t i = 0; i < endingSignals.size(); ++i)
        if (endingSignals[i] == signal)
            sigaction(signal, &earlierActions[i], nullptr);
    raise(signal);
}

// A signal this program ignores stays ignored.
void catchEndingSignals() {
    static std::once_flag once;
    // Once only: a second pass would store endPrograms itself as the earlier action.
    std::call_once(once, [] {
        for (std::size_t i = 0; i < endingSignals.size(); ++i) {
            struct sigaction ending {};
            ending.sa_handler = endPrograms;
            sigemptyset(&ending.sa_mask);
            // Saved before the handler is installed, so the handler finds it whenever it runs. A
            // signal with an action other than the default keeps that action.
            sigaction(endingSignals[i], nullptr, &earlierActions[i]);
            if (earlierActions[i].sa_handler == SIG_DFL)
                sigaction(endingSignals[i], &ending, nullptr);
        }
    });
}

// Claims the first slot holding 0 by compare-and-exchange, so two threads starting programs cannot
// take the same one.
void enlist(pid_t group) {
    for (std::atomic<pid_t>& slot : liveGroups) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, group))
            return;
    }
}

// Clears the slot only while it still holds this group; a group that is not listed changes
// nothing.
void strikeOff(pid_t group) {
    for (std::atomic<pid_t>& slot : liveGroups) {
        pid_t listed = group;
        if (slot.compare_exchange_strong(listed, 0))
            return;
    }
}

} // namespace

// Quoted and bare pieces that touch form one word: a "b c"d gives the two words a and b cd.
std::optional<std::vector<std::string>> splitCommand(std::string_view text, std::string& error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            // The word may just have been moved from, which leaves its content unspecified.
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quotes are looked at, so '' or "" gives an empty word rather than none.
        inWord = true;
        if (c == '\\') {
            // A backslash at the very end has nothing to keep and is dropped.
            if (++i < text.size())
                word += text[i];
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) {
                error = "a single quote is left open";
                return std::nullopt;
            }
            word += text.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) {
                    error = "a double quote is left open";
                    return std::nullopt;
                }
                if (text[i] == '"')
                    break;
                // Before any other character the backslash stays as part of the word, so "a\nb"
                // keeps both the backslash and the n.
                if (text[i] == '\\' && i + 1 < text.size() &&
                    std::strchr("\"\\$`", text[i + 1]) != nullptr)
                    ++i;
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    if (words.empty()) {
        error = "no command";
        return std::nullopt;
    }
    return words;
}

std::unique_ptr<HubProcess> HubProcess::start(const std::vector<std::string>& words,
                                              std::string& error) {
    if (words.empty()) {
        error = "no command";
        return nullptr;
    }
    int toChild[2], fromChild[2];
    // Close-on-exec keeps the ends out of this and any later program. A child holding a copy of
    // the writing end would never see its own input close.
    if (pipe2(toChild, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        close(toChild[0]);
        close(toChild[1]);
        return nullptr;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The copies made on 0 and 1 do not carry close-on-exec, so they are what the program keeps.
    posix_spawn_file_actions_adddup2(&files, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&files, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own group, so that a script's children are killed with it; SIGPIPE as a program
    // expects it, whatever ours is.
    sigset_t none, pipeSignal;
    sigemptyset(&none);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Each of the three settings below takes effect only with its flag. Group 0 means a new group
    // numbered like the child, which is why pid_ later serves as the group too.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setsigmask(&attributes, &none);
    std::vector<char*> argv;
    // The pointers reach into `words`, which outlives the spawn.
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    catchEndingSignals();
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // The child's ends must go here: while this process held the writing end of the output,
    // reading would never report its end.
    close(toChild[0]);
    close(fromChild[1]);
    if (failed != 0) {
        // posix_spawnp returns the error number instead of setting errno.
        error = std::strerror(failed);
        close(toChild[1]);
        close(fromChild[0]);
        return nullptr;
    }
    // Only the writing end needs this, for writeAll to see EAGAIN; readLine polls before it reads.
    fcntl(toChild[1], F_SETFL, fcntl(toChild[1], F_GETFL) | O_NONBLOCK);
    enlist(pid);
    return std::unique_ptr<HubProcess>(new HubProcess(pid, toChild[1], fromChild[0]));
}

HubProcess::~HubProcess() {
    stop();
    if (out_ >= 0)
        close(out_);
}

bool HubProcess::send(const std::string& line, Clock::time_point deadline) {
    return in_ >= 0 && writeAll(in_, line + "\n", deadline);
}

// Serves buffered lines first and touches the pipe only when no full line is left. One read may
// bring several lines, and the extra ones wait for later calls.
HubProcess::Read HubProcess::readLine(Clock::time_point deadline) {
    for (;;) {
        if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() > maxLine)
                line.resize(maxLine);
            return {line.size() == maxLine ? Status::TooLong : Status::Line, std::move(line)};
        }
        // Bounds the memory a program can use up by never ending a line.
        if (buffered_.size() >= maxLine) {
            std::string line = buffered_.substr(0, maxLine);
            buffered_.clear();
            return {Status::TooLong, std::move(line)};
        }
        if (out_ < 0)
            return {Status::Ended, {}};
        pollfd p{out_, POLLIN, 0};
        // With no time left this still takes what is already there, and reports TimedOut only when
        // nothing is.
        const int ready = poll(&p, 1, millisLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return {Status::TimedOut, {}};
        char chunk[4096];
        const ssize_t n = ready < 0 ? -1 : read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(out_);
            out_ = -1;
            return {Status::Ended, {}};
        }
        buffered_.append(chunk, std::size_t(n));
    }
}

// Does nothing on a second call, as pid_ is -1 by then. With no grace, `quit` is still tried once
// and the kill follows at once.
void HubProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0)
        return;
    const auto deadline = Clock::now() + grace;
    if (in_ >= 0) {
        writeAll(in_, "quit\n", deadline);
        // Closing the input also tells a program that ignores `quit` but reads to the end of its
        // input.
        close(in_);
        in_ = -1;
    }
    bool reaped = false;
    while (!reaped) {
        const pid_t done = waitpid(pid_, nullptr, WNOHANG);
        // An error other than an interruption means there is no child left to wait for.
        reaped = done == pid_ || (done < 0 && errno != EINTR);
        if (reaped || Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The group outlives a leader that exited while what it started runs on; its number
    // is not given to another process while it does.
    kill(-pid_, SIGKILL);
    // Struck off only after the kill, so an ending signal in between still finds the group.
    strikeOff(pid_);
    if (!reaped) {
        // Aimed at the process itself in case it has left its group, since the wait below has no
        // deadline. Until it is reaped its number cannot pass to another process.
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR)
            ;
    }
    pid_ = -1;
}

} // namespace tolmira::hub
