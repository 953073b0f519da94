// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira {

// The one way the program reads a file a user named: opened without blocking (a FIFO or a
// device answers at once instead of holding the caller), never as a controlling terminal,
// closed on exec, and taken only when the opened file is a regular file, so that nothing
// can be swapped in between a check and the open.
struct FileRead {
    enum class Outcome {
        Read,       // `bytes` holds the file's first `limit` bytes
        CannotOpen, // `error` says why
        NotRegular, // `fileType` says what it is instead
        TooLarge,   // more than `limit` bytes where that is refused
        CannotRead, // `error` says why
    };
    Outcome outcome = Outcome::Read;
    int error = 0;
    unsigned fileType = 0; // the file-type bits of st_mode
    std::string bytes;
};

// Reads the first `limit` bytes of `name`; with `refuseLarger`, a longer file is refused
// as TooLarge without being read.
FileRead readRegularFile(const std::string& name, std::size_t limit, bool refuseLarger);

// What tells one state of a file from another: a file written in place or replaced by a
// rename has another size, time of change or inode.
struct FileState {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileState&) const = default;
};

// The state the file `name` is in now; nothing when it cannot be looked at.
std::optional<FileState> fileState(const std::string& name);

// A regular file opened as readRegularFile opens one, read in pieces: for files too large
// to hold at once. A file over `limit` bytes is TooLarge without a byte read.
class RegularFileReader {
public:
    RegularFileReader(const std::string& name, std::uint64_t limit);
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;
    ~RegularFileReader();

    // Read when the file is open; otherwise why not, as readRegularFile says it.
    FileRead::Outcome outcome() const { return outcome_; }
    int error() const { return error_; }
    // The file as it was opened.
    const FileState& state() const { return state_; }
    // The opened file as it is now; nothing when it cannot be asked.
    std::optional<FileState> stateNow() const;
    // Reads up to `size` bytes at `offset`; returns how many (0 at the end), or -1 with
    // error() set.
    long long readAt(std::uint64_t offset, char* to, std::size_t size);

private:
    int fd_ = -1;
    FileRead::Outcome outcome_ = FileRead::Outcome::Read;
    int error_ = 0;
    FileState state_;
};

// What every save writes first, beside its target: this and six letters or digits.
inline constexpr char temporaryPrefix[] = ".tolmira-";

// The one way the program writes a file: `bytes` go into a new file of its own in the
// target's folder, with the permissions of any new file of the user (the umask applies),
// flushed to disk and renamed over `name`, so that the old file stays whole until the new
// one is. Returns 0, or the errno of what failed (nothing is left behind then). Once a
// save has worked, the stale temporaries of killed saves in that folder are cleared.
int replaceFile(const std::string& name, std::string_view bytes);

} // namespace tolmira
