// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_archive.h"

#include "record/collection_file.h"
#include "record/collection_file_texts.h"
#include "record/pdn_texts.h"
#include "rules/file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tolmira {

namespace {

// Adds finished games to a PDN collection on disk without making the caller wait. GameArchive::add
// puts a game in a queue and wakes the worker, which takes games from the front and passes each to
// addToArchive with the mutex released. There the game starts a new file, joins the games already
// read, or starts afresh once a damaged file has been renamed. The queue and its two flags are
// shared under the mutex, and flush and the destructor rely on them to know when the writing is
// done.
std::string damagedName(const std::string& fileName) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "00000000-000000";
    if (::localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = fileName + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ignored;
    // A base name already taken gets "-2", then "-3" and so on, so an earlier damaged archive is
    // not replaced by the rename.
    for (int n = 2; std::filesystem::exists(name, ignored); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

FileError archiveFailure(const std::string& fileName, int error) {
    return {texts::fill(texts::pdnSaveFailed, {fileName, systemReason(error)}),
            fileName + ": cannot be written: " + std::strerror(error)};
}

// A new archive of the one game.
std::optional<FileError> startArchive(const std::string& fileName, std::string_view game) {
    if (const int error = replaceFile(fileName, game))
        return archiveFailure(fileName, error);
    return std::nullopt;
}

} // namespace

std::optional<FileError> addToArchive(const std::string& fileName, std::string_view game) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    std::error_code made;
    // A bare file name has no folder to make. A failure here is not returned: the write that
    // follows reports it.
    if (!folder.empty())
        std::filesystem::create_directories(folder, made);
    if (!fileState(fileName))
        return startArchive(fileName, game);
    CollectionRead read = readCollection(fileName);
    if (read.outcome == CollectionRead::Outcome::TooLarge ||
        read.outcome == CollectionRead::Outcome::NotPdn) {
        // Kept whole for whoever wants to mend it.
        if (std::rename(fileName.c_str(), damagedName(fileName).c_str()) != 0)
            return archiveFailure(fileName, errno);
        return startArchive(fileName, game);
    }
    // A file that could not be read may still be a good archive, so it stays where it is and the
    // game is not written.
    if (read.outcome != CollectionRead::Outcome::Read)
        return read.error;
    return appendGame(fileName, game, read.stamp);
}

std::optional<FileError> archiveProblem(const std::string& fileName) {
    const FileError empty{texts::archiveEmpty, fileName + ": no game in the archive yet"};
    if (!fileState(fileName))
        return empty;
    CollectionRead read = readCollection(fileName);
    if (read.outcome == CollectionRead::Outcome::CannotRead)
        return std::move(read.error);
    // The next game added moves such an archive aside.
    if (read.outcome != CollectionRead::Outcome::Read) {
        const std::string shown = std::filesystem::path(fileName).filename().string();
        return FileError{texts::fill(texts::pdnNoGame, {shown}), fileName + ": no PDN game in it"};
    }
    // A file of nothing but blanks reads without error yet has no game to list.
    if (read.bytes.find_first_not_of(" \t\r\n") == std::string::npos)
        return empty;
    return std::nullopt;
}

GameArchive::GameArchive(std::string fileName) : fileName_(std::move(fileName)) {}

// The flag is set under the mutex so that the worker cannot miss the wake between testing its
// condition and going to sleep. With no game ever added there is no thread to join.
GameArchive::~GameArchive() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void GameArchive::add(std::string game) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(game));
        // Most runs add no game: the thread starts with the first.
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

// An empty queue is not enough, since the game being written has already left it. Calling this
// from the written callback would wait for ever, as writing_ is still true there.
void GameArchive::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void GameArchive::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping ends the loop only once the queue is empty, so games still waiting are written
        // first.
        if (queue_.empty())
            return;
        std::string game = std::move(queue_.front());
        queue_.pop_front();
        // Set before the mutex is released, or flush could see an empty queue and return while
        // this game is unwritten.
        writing_ = true;
        lock.unlock();
        const std::optional<FileError> error = addToArchive(fileName_, game);
        if (written)
            written(error);
        lock.lock();
        writing_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

} // namespace tolmira
