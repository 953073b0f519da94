// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game_file.h"
#include "session/game_files.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace tolmira {

// Adds `game` (a PDN game's text) at the end of the player's archive `fileName`, a PDN
// collection, by a whole new file renamed over the old one; the archive and its folder are
// made when missing. An archive that cannot take a game (damaged, not PDN, too large) is
// moved aside as NAME.damaged-YYYYMMDD-HHMMSS, never written over, and a new one starts.
std::optional<FileError> addToArchive(const std::string& fileName, std::string_view game);

// Why the archive cannot open as a list of its games: not there or no game in it yet,
// unreadable, or damaged (kept as it is until the next game added moves it aside);
// nothing when it can.
std::optional<FileError> archiveProblem(const std::string& fileName);

// The player's archive as the window fills it: each game added is written by addToArchive
// on the archive's own thread, in the order added, so that play never waits for the disk.
class GameArchive {
public:
    explicit GameArchive(std::string fileName);
    // Writes the games still queued, then stops.
    ~GameArchive();
    GameArchive(const GameArchive&) = delete;
    GameArchive& operator=(const GameArchive&) = delete;

    const std::string& fileName() const { return fileName_; }
    // Queues `game` and returns at once.
    void add(std::string game);
    // Waits until every game added so far is written.
    void flush();

    // Told on the archive's thread after each game, with the error when it was not written.
    std::function<void(const std::optional<FileError>& error)> written;

private:
    void run();

    std::string fileName_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a game queued, or the end
    std::condition_variable idle_;  // the queue ran empty
    std::deque<std::string> queue_; // guarded by mutex_
    bool writing_ = false;          // guarded by mutex_
    bool stopping_ = false;         // guarded by mutex_
    std::thread worker_;
};

} // namespace tolmira
