// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/texts.h"

#include <array>

// Why a pasted text is no position, in the window's words, marked for translation as the
// rules' texts are. %1 is always the part at fault as it was written; W and B stay as the
// letters the text is written with.
namespace tolmira::texts {

inline constexpr const char* positionNotThreeParts = TOLMIRA_TEXT(
    "в тексте «%1» не три части через двоеточие (кто ходит, фигуры белых W, фигуры чёрных B)");
inline constexpr const char* positionBadMover =
    TOLMIRA_TEXT("кто ходит, сказано «%1», а нужно W (белые) или B (чёрные)");
inline constexpr const char* positionBadSide =
    TOLMIRA_TEXT("часть с фигурами «%1» не начинается с W (белые) или B (чёрные)");
inline constexpr const char* positionWhiteTwice = TOLMIRA_TEXT("фигуры белых указаны дважды");
inline constexpr const char* positionBlackTwice = TOLMIRA_TEXT("фигуры чёрных указаны дважды");
// %1 is the number of pieces given.
inline constexpr const char* positionTooManyWhite =
    TOLMIRA_TEXT("у белых больше 12 фигур (указано %1)");
inline constexpr const char* positionTooManyBlack =
    TOLMIRA_TEXT("у чёрных больше 12 фигур (указано %1)");
inline constexpr const char* positionNotAPiece =
    TOLMIRA_TEXT("«%1» — не фигура: нужна клетка от a1 до h8, у дамки с K впереди");
inline constexpr const char* positionLightSquare =
    TOLMIRA_TEXT("«%1» — белая клетка, а фигуры стоят только на чёрных");
inline constexpr const char* positionSquareTwice = TOLMIRA_TEXT("клетка «%1» указана дважды");
// %2 is how a king on that square is written.
inline constexpr const char* positionWhiteUncrowned = TOLMIRA_TEXT(
    "на «%1» белая шашка, а на этом ряду белые шашки становятся дамками; дамка там пишется «%2»");
inline constexpr const char* positionBlackUncrowned = TOLMIRA_TEXT(
    "на «%1» чёрная шашка, а на этом ряду чёрные шашки становятся дамками; дамка там пишется «%2»");
inline constexpr const char* positionBadNumber = TOLMIRA_TEXT("номер клетки не от 1 до 32");

inline constexpr std::array positionTemplates{
    positionNotThreeParts,  positionBadMover,      positionBadSide,     positionTooManyWhite,
    positionTooManyBlack,   positionNotAPiece,     positionLightSquare, positionSquareTwice,
    positionWhiteUncrowned, positionBlackUncrowned};

} // namespace tolmira::texts
