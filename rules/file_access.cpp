// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/file_access.h"

#include "rules/temporary_files.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tolmira {

namespace {

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports a failure of the close, which may be a late write error.
    int close() {
        const int result = ::close(fd_);
        // Forgotten even when the close failed: the number may go to another open at once, and the
        // destructor would then close a file that is not its own.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Creates a new, empty file with a short name of its own in the folder of `target`, so
// that a target name of any length the file system takes leaves room for it. The file
// gets the permissions of any new file (the umask applies). Returns its descriptor, or -1
// with errno set.
int createTemporary(const std::string& target, std::string& name) {
    const std::size_t slash = target.rfind('/');
    // The folder keeps its slash: "saves/a.pdn" gives "saves/", while a bare "a.pdn" gives an
    // empty folder, so the current directory is used. A rename cannot cross file systems, so the
    // temporary has to lie beside its target.
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, 'x');
        // sizeof counts the closing zero byte after the 62 letters and digits, so the index runs
        // from 0 to 61.
        for (char& c : suffix)
            c = letters[pick() % (sizeof letters - 1)];
        name = folder + temporaryPrefix + suffix;
        // O_EXCL makes the open fail with EEXIST where the name is taken, so a file already there
        // is never opened or emptied.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

FileState stateOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_size),
            std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace

std::optional<FileState> fileState(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return std::nullopt;
    return stateOf(info);
}

RegularFileReader::RegularFileReader(const std::string& name, std::uint64_t limit) {
    fd_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        outcome_ = FileRead::Outcome::CannotOpen;
        error_ = errno;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        outcome_ = FileRead::Outcome::NotRegular;
        return;
    }
    state_ = stateOf(info);
    // A file of exactly `limit` bytes is still taken. A refused file stays open until the
    // destructor, but readAt must not be called on it.
    if (state_.size > limit)
        outcome_ = FileRead::Outcome::TooLarge;
}

RegularFileReader::~RegularFileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Asks the descriptor, not the name: after another file is renamed over the name this still
// describes the opened one, and only fileState shows the new inode.
std::optional<FileState> RegularFileReader::stateNow() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return std::nullopt;
    return stateOf(info);
}

// pread moves no file position, so pieces can be read in any order. A call may return fewer bytes
// than asked before the end; for a nonzero size only 0 means the end.
long long RegularFileReader::readAt(std::uint64_t offset, char* to, std::size_t size) {
    assert(outcome_ == FileRead::Outcome::Read);
    for (;;) {
        const ssize_t n = ::pread(fd_, to, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = errno;
        return n;
    }
}

FileRead readRegularFile(const std::string& name, std::size_t limit, bool refuseLarger) {
    FileRead result;
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        result.outcome = FileRead::Outcome::CannotOpen;
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.outcome = FileRead::Outcome::CannotOpen;
        result.error = errno;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.outcome = FileRead::Outcome::NotRegular;
        result.fileType = info.st_mode & S_IFMT;
        return result;
    }
    if (refuseLarger && static_cast<std::size_t>(info.st_size) > limit) {
        result.outcome = FileRead::Outcome::TooLarge;
        return result;
    }
    result.bytes.resize(limit);
    std::size_t got = 0;
    // A read may deliver less than asked, so it repeats until the limit or the end. With limit 100
    // and a 30-byte file, got becomes 30, the next read returns 0, and the buffer is cut from 100
    // to 30 bytes.
    while (got < limit) {
        const ssize_t n = ::read(fd.get(), result.bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.outcome = FileRead::Outcome::CannotRead;
            result.error = errno;
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    result.bytes.resize(got);
    return result;
}

int replaceFile(const std::string& name, std::string_view bytes) {
    std::string temporary;
    Descriptor fd(createTemporary(name, temporary));
    if (fd.get() < 0)
        return errno;
    // The error comes in as an argument, so it is taken from errno before unlink can change it.
    auto failed = [&](int error) {
        ::unlink(temporary.c_str());
        return error;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno; reporting it as a full disk ends a loop that could
        // otherwise spin.
        if (n <= 0)
            return failed(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // The data has to reach the disk before the rename: after a crash the name could otherwise
    // lead to an incomplete file with the old one gone.
    if (::fsync(fd.get()) != 0)
        return failed(errno);
    if (fd.close() != 0)
        return failed(errno);
    if (std::rename(temporary.c_str(), name.c_str()) != 0)
        return failed(errno);
    // Runs only after the rename, when this save's own temporary no longer exists under its name
    // and cannot be cleared by mistake.
    removeStaleTemporaries(name, temporaryPrefix);
    // Saves of an earlier release wrote PDN files through a temporary of their own name.
    removeStaleTemporaries(name, ".pdn-");
    return 0;
}

} // namespace tolmira
