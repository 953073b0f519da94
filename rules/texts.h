// SPDX-License-Identifier: GPL-3.0-or-later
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

// The official rules: a plain move refused while a capture is due, and why a game was drawn.
inline constexpr const char* captureDue = TOLMIRA_TEXT("Бить обязательно");
inline constexpr const char* drawRepetition =
    TOLMIRA_TEXT("Позиция повторилась в третий раз при том же ходе.");
inline constexpr const char* drawKingsOnly =
    TOLMIRA_TEXT("15 ходов подряд обе стороны ходили только дамками, без взятий.");
inline constexpr const char* drawLoneKing =
    TOLMIRA_TEXT("Три дамки не поймали одинокую дамку за 15 ходов.");
inline constexpr const char* drawForce30 = TOLMIRA_TEXT("Соотношение сил не менялось 30 ходов.");
inline constexpr const char* drawForce60 = TOLMIRA_TEXT("Соотношение сил не менялось 60 ходов.");

// A position set up by hand that cannot be played, in one sentence.
inline constexpr const char* setUpTooManyWhite = TOLMIRA_TEXT("У белых больше 12 фигур.");
inline constexpr const char* setUpTooManyBlack = TOLMIRA_TEXT("У чёрных больше 12 фигур.");
inline constexpr const char* setUpWhiteManOnLastRow =
    TOLMIRA_TEXT("Белая шашка стоит на последнем ряду, где она уже была бы дамкой.");
inline constexpr const char* setUpBlackManOnLastRow =
    TOLMIRA_TEXT("Чёрная шашка стоит на последнем ряду, где она уже была бы дамкой.");
inline constexpr const char* setUpNoWhite = TOLMIRA_TEXT("На доске нет белых фигур.");
inline constexpr const char* setUpNoBlack = TOLMIRA_TEXT("На доске нет чёрных фигур.");
inline constexpr const char* setUpNoMove = TOLMIRA_TEXT("Стороне, которая ходит, некуда ходить.");

// Game files: what failed (%1 the file's name, %2 the reason) ...
inline constexpr const char* loadRefused =
    TOLMIRA_TEXT("Не удалось загрузить игру из файла «%1»: %2.");
inline constexpr const char* openFailed = TOLMIRA_TEXT("Не удалось открыть файл «%1»: %2.");
inline constexpr const char* readFailed = TOLMIRA_TEXT("Не удалось прочитать файл «%1»: %2.");
inline constexpr const char* saveFailed =
    TOLMIRA_TEXT("Не удалось сохранить игру в файл «%1»: %2.");
// ... why a file was refused: squares as the board's labels name them ("H2"), a byte past
// the board's edge by its place in the file, nouns in the form their number asks for ...
inline constexpr const char* tooShortBytes =
    TOLMIRA_TEXT("файл слишком короткий (%1 байт вместо 133)");
inline constexpr const char* tooShortBytesFew =
    TOLMIRA_TEXT("файл слишком короткий (%1 байта вместо 133)");
inline constexpr const char* unknownCode = TOLMIRA_TEXT("на клетке %1 неизвестный код фигуры %2");
inline constexpr const char* unknownCodePastEdge =
    TOLMIRA_TEXT("за краем доски, в байте %1 файла, неизвестный код фигуры %2");
inline constexpr const char* pastEdge = TOLMIRA_TEXT("фигура за краем доски, в байте %1 файла");
inline constexpr const char* onLightSquare = TOLMIRA_TEXT("фигура на белой клетке %1");
inline constexpr const char* tooManyPieces1 =
    TOLMIRA_TEXT("у первого игрока %1 фигур, а больше 12 не бывает");
inline constexpr const char* tooManyPieces1One =
    TOLMIRA_TEXT("у первого игрока %1 фигура, а больше 12 не бывает");
inline constexpr const char* tooManyPieces1Few =
    TOLMIRA_TEXT("у первого игрока %1 фигуры, а больше 12 не бывает");
inline constexpr const char* tooManyPieces2 =
    TOLMIRA_TEXT("у второго игрока %1 фигур, а больше 12 не бывает");
inline constexpr const char* tooManyPieces2One =
    TOLMIRA_TEXT("у второго игрока %1 фигура, а больше 12 не бывает");
inline constexpr const char* tooManyPieces2Few =
    TOLMIRA_TEXT("у второго игрока %1 фигуры, а больше 12 не бывает");
inline constexpr const char* fieldOutOfRange =
    TOLMIRA_TEXT("%1: %2, а может быть только от %3 до %4");
// ... the fields of a game file in a player's words ...
inline constexpr const char* hoverCol = TOLMIRA_TEXT("столбец клетки под указателем мыши");
inline constexpr const char* hoverRow = TOLMIRA_TEXT("ряд клетки под указателем мыши");
inline constexpr const char* curPlayer = TOLMIRA_TEXT("номер игрока, который ходит");
inline constexpr const char* inCapture = TOLMIRA_TEXT("признак начатого взятия");
inline constexpr const char* score1 = TOLMIRA_TEXT("счёт первого игрока");
inline constexpr const char* score2 = TOLMIRA_TEXT("счёт второго игрока");
inline constexpr const char* selState = TOLMIRA_TEXT("состояние выбора шашки");
inline constexpr const char* selCol = TOLMIRA_TEXT("столбец выбранной шашки");
inline constexpr const char* selRow = TOLMIRA_TEXT("ряд выбранной шашки");
inline constexpr const char* destCol = TOLMIRA_TEXT("столбец клетки, куда идёт шашка");
inline constexpr const char* destRow = TOLMIRA_TEXT("ряд клетки, куда идёт шашка");
inline constexpr const char* kind1 = TOLMIRA_TEXT("кто играет за первого игрока");
inline constexpr const char* kind2 = TOLMIRA_TEXT("кто играет за второго игрока");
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
inline constexpr std::array templates{score,
                                      mover,
                                      loadRefused,
                                      openFailed,
                                      readFailed,
                                      saveFailed,
                                      tooShortBytes,
                                      tooShortBytesFew,
                                      unknownCode,
                                      unknownCodePastEdge,
                                      pastEdge,
                                      onLightSquare,
                                      tooManyPieces1,
                                      tooManyPieces1One,
                                      tooManyPieces1Few,
                                      tooManyPieces2,
                                      tooManyPieces2One,
                                      tooManyPieces2Few,
                                      fieldOutOfRange};

// `templ` with %1, %2, ... replaced by `args` in order.
std::string fill(std::string_view templ, std::initializer_list<std::string> args);

// The status bar's score of a position, each side's captures, and its side to move.
std::string scoreText(int first, int second);
std::string moverText(int player);

} // namespace tolmira::texts
