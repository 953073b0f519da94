#include "rules/game_file.h"

#include "rules/pieces.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolmira {

namespace {

constexpr std::size_t fieldsOffset = 81;

void putInt(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t getInt(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// The reason in Russian for the errors a player meets; the system's text otherwise.
std::string reasonRu(int err) {
    switch (err) {
    case ENOENT:
        return "файл или папка не найдены";
    case EACCES:
    case EPERM:
        return "нет доступа";
    case EISDIR:
        return "это папка, а не файл";
    case ENOSPC:
        return "на диске нет места";
    case EROFS:
        return "диск доступен только для чтения";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    default:
        return std::strerror(err);
    }
}

FileError problem(const std::string& fileName, const std::string& ru, const std::string& en) {
    return {"Не удалось загрузить игру из файла \"" + fileName + "\": " + ru + ".",
            fileName + ": " + en};
}

// A field of the file and the values a game can give it.
struct FieldRule {
    const char* name;
    std::int32_t SavedGame::*field;
    std::int32_t low, high;
};

const FieldRule fieldRules[] = {
    {"HoverCol", &SavedGame::HoverCol, -1, 8},  {"HoverRow", &SavedGame::HoverRow, -1, 8},
    {"CurPlayer", &SavedGame::CurPlayer, 1, 2}, {"InCapture", &SavedGame::InCapture, 0, 1},
    {"Score1", &SavedGame::Score1, 0, 12},      {"Score2", &SavedGame::Score2, 0, 12},
    {"SelState", &SavedGame::SelState, 0, 2},   {"SelCol", &SavedGame::SelCol, 0, 8},
    {"SelRow", &SavedGame::SelRow, 0, 8},       {"DestCol", &SavedGame::DestCol, 0, 8},
    {"DestRow", &SavedGame::DestRow, 0, 8},     {"Kind1", &SavedGame::Kind1, 1, 2},
    {"Kind2", &SavedGame::Kind2, 1, 2},
};

} // namespace

std::array<std::uint8_t, gameFileSize> encodeGame(const SavedGame& g) {
    std::array<std::uint8_t, gameFileSize> out{};
    std::memcpy(out.data(), g.Board.data(), g.Board.size());
    std::uint8_t* p = out.data() + fieldsOffset;
    for (const FieldRule& rule : fieldRules) {
        putInt(p, g.*rule.field);
        p += 4;
    }
    return out;
}

LoadResult decodeGame(const std::uint8_t* data, std::size_t size, const std::string& fileName) {
    LoadResult result;
    if (size < gameFileSize) {
        result.error = problem(
            fileName, "файл слишком короткий (" + std::to_string(size) + " байт вместо 133)",
            "file too short (" + std::to_string(size) + " bytes, a game file has 133)");
        return result;
    }
    SavedGame g;
    std::memcpy(g.Board.data(), data, g.Board.size());
    int pieces[3] = {0, 0, 0};
    for (int row = 0; row <= 8; ++row) {
        for (int col = 1; col <= 9; ++col) {
            const std::uint8_t p = g.Board[row * 9 + col - 1];
            // Named only when something is wrong with it.
            const auto square = [col, row] {
                std::string text = "(";
                text.append(std::to_string(col)).append(", ").append(std::to_string(row));
                return text.append(")");
            };
            if (p > pcKing2) {
                result.error = problem(
                    fileName,
                    "на клетке " + square() + " неизвестный код фигуры " + std::to_string(p),
                    "unknown piece code " + std::to_string(p) + " on square " + square());
                return result;
            }
            if (p == pcEmpty)
                continue;
            if (col == 9 || row == 8) {
                result.error = problem(fileName, "фигура вне доски, на клетке " + square(),
                                       "piece outside the board, on square " + square());
                return result;
            }
            if ((col - row) % 2 == 0) {
                result.error = problem(fileName, "фигура на белой клетке " + square(),
                                       "piece on a light square " + square());
                return result;
            }
            ++pieces[OwnerOf(p)];
        }
    }
    for (int player = 1; player <= 2; ++player) {
        if (pieces[player] > 12) {
            const std::string n = std::to_string(pieces[player]);
            const std::string who = std::to_string(player);
            result.error = problem(fileName, "у игрока " + who + " " + n + " фигур, больше 12",
                                   "player " + who + " has " + n + " pieces, more than 12");
            return result;
        }
    }
    const std::uint8_t* p = data + fieldsOffset;
    for (const FieldRule& rule : fieldRules) {
        const std::int32_t v = getInt(p);
        p += 4;
        if (v < rule.low || v > rule.high) {
            const std::string range = std::to_string(rule.low) + ".." + std::to_string(rule.high);
            result.error = problem(fileName,
                                   "поле " + std::string(rule.name) + " равно " +
                                       std::to_string(v) + ", а должно быть в пределах " + range,
                                   "field " + std::string(rule.name) + " is " + std::to_string(v) +
                                       ", outside " + range);
            return result;
        }
        g.*rule.field = v;
    }
    result.game = g;
    return result;
}

LoadResult LoadGame(const std::string& fileName) {
    LoadResult result;
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) {
        const int err = errno;
        result.error = {"Не удалось открыть файл \"" + fileName + "\": " + reasonRu(err) + ".",
                        fileName + ": " + std::strerror(err)};
        return result;
    }
    std::uint8_t buf[gameFileSize];
    const std::size_t got = std::fread(buf, 1, sizeof buf, f);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        result.error = {"Не удалось прочитать файл \"" + fileName + "\": " + reasonRu(err) + ".",
                        fileName + ": read error: " + std::strerror(err)};
        return result;
    }
    return decodeGame(buf, got, fileName);
}

std::optional<FileError> SaveGame(const std::string& fileName, const SavedGame& game) {
    const auto bytes = encodeGame(game);
    auto failure = [&](int err) {
        return FileError{"Не удалось сохранить игру в файл \"" + fileName + "\": " + reasonRu(err) +
                             ".",
                         fileName + ": " + std::strerror(err)};
    };
    // A new file in the same folder, renamed over the target only once it is whole.
    std::string tmp = fileName + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return failure(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(tmp.c_str());
            return failure(err);
        }
        done += static_cast<std::size_t>(n);
    }
    // Keep the permissions an ordinary new file would get (mkstemp makes it private).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool synced = ::fsync(fd) == 0;
    const int syncErr = errno;
    if (::close(fd) != 0 || !synced) {
        const int err = synced ? errno : syncErr;
        ::unlink(tmp.c_str());
        return failure(err);
    }
    if (::rename(tmp.c_str(), fileName.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(err);
    }
    return std::nullopt;
}

} // namespace tolmira
