#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text that a person reads. The core keeps its texts in Russian; the window
// translates each by its Russian source (context "tolmira::texts"), and the translation
// tools collect every marked text (they are told that this marker stands for QT_TR_NOOP).
#define TOLMIRA_TEXT(text) text

namespace tolmira::texts {

// The status bar.
inline constexpr const char* score = TOLMIRA_TEXT("Счёт %1:%2");
inline constexpr const char* mover = TOLMIRA_TEXT("Ходит Игрок %1");

// Game files: what failed (%1 the file's name, %2 the reason) ...
inline constexpr const char* loadRefused =
    TOLMIRA_TEXT("Не удалось загрузить игру из файла \"%1\": %2.");
inline constexpr const char* openFailed = TOLMIRA_TEXT("Не удалось открыть файл \"%1\": %2.");
inline constexpr const char* readFailed = TOLMIRA_TEXT("Не удалось прочитать файл \"%1\": %2.");
inline constexpr const char* saveFailed =
    TOLMIRA_TEXT("Не удалось сохранить игру в файл \"%1\": %2.");
// ... why a file was refused ...
inline constexpr const char* tooShort = TOLMIRA_TEXT("файл слишком короткий (%1 байт вместо 133)");
inline constexpr const char* unknownCode = TOLMIRA_TEXT("на клетке %1 неизвестный код фигуры %2");
inline constexpr const char* offBoard = TOLMIRA_TEXT("фигура вне доски, на клетке %1");
inline constexpr const char* onLightSquare = TOLMIRA_TEXT("фигура на белой клетке %1");
inline constexpr const char* tooManyPieces = TOLMIRA_TEXT("у игрока %1 %2 фигур, больше 12");
inline constexpr const char* fieldOutOfRange =
    TOLMIRA_TEXT("поле %1 равно %2, а должно быть в пределах %3");
// ... and what the system said.
inline constexpr const char* notFound = TOLMIRA_TEXT("файл или папка не найдены");
inline constexpr const char* noAccess = TOLMIRA_TEXT("нет доступа");
inline constexpr const char* isFolder = TOLMIRA_TEXT("это папка, а не файл");
inline constexpr const char* diskFull = TOLMIRA_TEXT("на диске нет места");
inline constexpr const char* readOnlyDisk = TOLMIRA_TEXT("диск доступен только для чтения");
inline constexpr const char* nameTooLong = TOLMIRA_TEXT("слишком длинное имя");
inline constexpr const char* notAGameFile = TOLMIRA_TEXT("это не файл с игрой");
inline constexpr const char* noDataAtOnce = TOLMIRA_TEXT("файл не отдаёт данные сразу");
inline constexpr const char* isPipe = TOLMIRA_TEXT("это канал, а не файл с игрой");
inline constexpr const char* isDevice = TOLMIRA_TEXT("это устройство, а не файл с игрой");
inline constexpr const char* notRegular = TOLMIRA_TEXT("это не обычный файл");

// Templates with places to fill, so that a translating view can tell them apart in a
// filled text and translate the filled-in parts too.
inline constexpr std::array templates{score,      mover,         loadRefused,   openFailed,
                                      readFailed, saveFailed,    tooShort,      unknownCode,
                                      offBoard,   onLightSquare, tooManyPieces, fieldOutOfRange};

// `templ` with %1, %2, ... replaced by `args` in order.
std::string fill(std::string_view templ, std::initializer_list<std::string> args);

} // namespace tolmira::texts
