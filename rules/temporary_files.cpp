// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/temporary_files.h"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tolmira {

namespace {

constexpr std::time_t staleAfterSeconds = 10 * 60;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size()))
        if (!isLetterOrDigit(c))
            return false;
    return true;
}

} // namespace

void removeStaleTemporaries(const std::string& target, std::string_view prefix) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    // Names are looked up in the folder opened once, so that a folder renamed meanwhile
    // cannot send the removal elsewhere.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* listing = ::fdopendir(folderFd);
    if (listing == nullptr) {
        ::close(folderFd);
        return;
    }
    // Listed whole before any is removed: removing while listing may skip names.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        if (isTemporaryName(entry->d_name, prefix))
            names.emplace_back(entry->d_name);
    const uid_t user = ::geteuid();
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == user && now - info.st_mtime > staleAfterSeconds)
            ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::closedir(listing); // closes folderFd too
}

} // namespace tolmira
