// SPDX-License-Identifier: GPL-3.0-or-later
// Names that are not plain files: a FIFO, links to character devices. Opening or reading
// one the ordinary way can block for good, so a test of them runs with a guard that frees
// a reader stuck on the FIFO and says so, instead of hanging the test run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tolmira::test {

inline bool makeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

inline bool makeLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

// Watches the FIFO `path` while the code under test runs. Unless finish() comes within
// the patience (far longer than any refusal takes), it opens the FIFO for writing and
// closes it again, which gives a reader blocked in open or read its end of file.
class FifoGuard {
public:
    explicit FifoGuard(std::string path, std::chrono::seconds patience = std::chrono::seconds(20))
        : path_(std::move(path)), thread_([this, patience] { watch(patience); }) {}
    ~FifoGuard() { finish(); }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Stops watching; true when the guard had to free a blocked reader.
    bool finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return freed_;
    }

private:
    void watch(std::chrono::seconds patience) {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return done_; }))
            return;
        freed_ = true;
        // Retried, as the reader may not have reached its open yet.
        while (!done_) {
            lock.unlock();
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool freed_ = false;
    std::thread thread_;
};

} // namespace tolmira::test
