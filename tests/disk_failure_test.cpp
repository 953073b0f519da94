// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading when the disk or the file works against us: the message names the
// file, the saved game already on disk stays whole and nothing stray is left behind.
#include "computer/standard_computer.h"
#include "rules/game.h"
#include "rules/game_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tolmira {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::bytesOf;

constexpr uid_t nobody = 65534;

SavedGame newGame() {
    NullView view;
    StandardComputer computer;
    Game game(view, computer);
    game.newGame();
    return game.savedGame();
}

// Runs `work` where file permissions hold: as this user, or, for root (whom permissions
// do not stop), in a child process that has become nobody. Returns what `work` returned.
std::string withPermissionsEnforced(const std::function<std::string()>& work) {
    if (::geteuid() != 0)
        return work();
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string result = ::setgid(nobody) == 0 && ::setuid(nobody) == 0
                                 ? work()
                                 : std::string("could not become nobody");
        const char* p = result.c_str();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        result.append(buf, std::size_t(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

class DiskFailure : public test::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        // Others (nobody) may enter and read, as in any shared folder.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        if (mounted_)
            ::umount(dir_.c_str());
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        ScratchFolderTest::TearDown();
    }

    bool mounted_ = false;
};

TEST_F(DiskFailure, SaveIntoAFolderWithoutWritePermissionKeepsTheSavedGame) {
    const Bytes before = bytesOf(newGame());
    write(path("g.gam"), before);
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);

    SavedGame changed = newGame();
    changed.currentPlayer = 2;
    const std::string message = withPermissionsEnforced([&] {
        const auto error = saveGame(path("g.gam"), changed);
        return error ? error->ru + "\n" + error->en : std::string("saved");
    });

    EXPECT_NE(message, "saved");
    EXPECT_NE(message.find(path("g.gam")), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
    EXPECT_EQ(read(path("g.gam")), before);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"g.gam"}));
}

TEST_F(DiskFailure, SaveOntoAFullDiskKeepsTheSavedGame) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "filling a disk needs a small file system of our own, which only root "
                        "can mount here";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "could not mount a small tmpfs: " << std::strerror(errno);
    mounted_ = true;

    const Bytes before = bytesOf(newGame());
    write(path("g.gam"), before);
    {
        // Fill every free block.
        std::ofstream filler(path("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i)
            filler.write(block.data(), std::streamsize(block.size())) << std::flush;
    }
    SavedGame changed = newGame();
    changed.currentPlayer = 2;
    const auto error = saveGame(path("g.gam"), changed);
    ASSERT_TRUE(error) << "a save onto a full disk reported success";
    EXPECT_NE(error->en.find(path("g.gam")), std::string::npos) << error->en;
    EXPECT_NE(error->en.find(std::strerror(ENOSPC)), std::string::npos) << error->en;
    EXPECT_FALSE(error->ru.empty());
    EXPECT_EQ(read(path("g.gam")), before);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"filler", "g.gam"}));
}

TEST_F(DiskFailure, LoadRefusesWhatItCannotUseAndNamesTheFile) {
    const Bytes game = bytesOf(newGame());
    write(path("empty.gam"), {});
    write(path("short.gam"), Bytes(game.begin(), game.begin() + 100));
    write(path("secret.gam"), game);
    fs::permissions(path("secret.gam"), fs::perms::owner_read | fs::perms::owner_write);
    std::mt19937 rng(20261215);
    for (int i = 0; i < 8; ++i) {
        Bytes noise(133 + i * 37);
        for (auto& b : noise)
            b = std::uint8_t(rng());
        write(path("noise" + std::to_string(i) + ".gam"), noise);
    }
    fs::create_directories(path("folder.gam"));

    std::vector<std::string> names = {"missing.gam", "folder.gam", "empty.gam", "short.gam",
                                      "secret.gam"};
    for (int i = 0; i < 8; ++i)
        names.push_back("noise" + std::to_string(i) + ".gam");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string message = withPermissionsEnforced([&] {
            const LoadResult r = loadGame(path(name));
            return r.game ? std::string("loaded") : r.error.ru + "\n" + r.error.en;
        });
        EXPECT_NE(message, "loaded");
        EXPECT_NE(message.find(path(name)), std::string::npos) << message;
    }
    EXPECT_EQ(read(path("secret.gam")), game);
}

} // namespace
} // namespace tolmira
