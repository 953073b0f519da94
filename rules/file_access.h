// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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

// What every save writes first, beside its target: this and six letters or digits.
inline constexpr char temporaryPrefix[] = ".tolmira-";

// The one way the program writes a file: `bytes` go into a new file of its own in the
// target's folder, with the permissions of any new file of the user (the umask applies),
// flushed to disk and renamed over `name`, so that the old file stays whole until the new
// one is. Returns 0, or the errno of what failed (nothing is left behind then). Once a
// save has worked, the stale temporaries of killed saves in that folder are cleared.
int replaceFile(const std::string& name, std::string_view bytes);

} // namespace tolmira
