// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/texts.h"

#include <array>

// What the PDN reader and writer tell a person, marked for translation as the rules' texts
// are (%1 is the file's name, except in a game's result).
namespace tolmira::texts {

inline constexpr const char* pdnTooLarge =
    TOLMIRA_TEXT("Файл «%1» больше 1 МБ и не читается как партия PDN.");
// %2 is the line where it begins.
inline constexpr const char* pdnUnclosedComment =
    TOLMIRA_TEXT("В файле «%1» не закрыт комментарий, начатый в строке %2.");
inline constexpr const char* pdnUnclosedVariation =
    TOLMIRA_TEXT("В файле «%1» не закрыт вариант, начатый в строке %2.");
inline constexpr const char* pdnNoGame = TOLMIRA_TEXT("В файле «%1» нет партии PDN.");
// %2 is the FEN tag's value, %3 its line.
inline constexpr const char* pdnBadFen =
    TOLMIRA_TEXT("Позиция FEN «%2» в строке %3 файла «%1» не читается.");
inline constexpr const char* pdnUnknownFen =
    TOLMIRA_TEXT("Позиция FEN «%2» в строке %3 файла «%1» не задана.");
// %2 is the value of the Rules tag, %3 its line.
inline constexpr const char* pdnUnknownRules =
    TOLMIRA_TEXT("Тег Rules в строке %3 файла «%1» называет неизвестные правила «%2».");
inline constexpr const char* pdnNotOpened = TOLMIRA_TEXT("Файл «%1» не открывается: %2.");
inline constexpr const char* pdnNotOpenedAtAll = TOLMIRA_TEXT("Файл «%1» не открывается.");
inline constexpr const char* pdnNotRegular =
    TOLMIRA_TEXT("«%1» — не обычный файл и не читается как партия PDN.");
inline constexpr const char* pdnSaveFailed =
    TOLMIRA_TEXT("Не удалось сохранить партию в файл «%1»: %2.");
// A move that is refused: %2 its number ("5." or "5..."), %3 as written, %4 why, %5 its
// line.
inline constexpr const char* pdnMoveRefused = TOLMIRA_TEXT("Ход %2 «%3» в строке %5 файла «%1» %4");
inline constexpr const char* pdnMoveUnreadable = TOLMIRA_TEXT("не читается.");
inline constexpr const char* pdnMoveIllegal = TOLMIRA_TEXT("не разрешён правилами.");
inline constexpr const char* pdnMoveAmbiguous =
    TOLMIRA_TEXT("неоднозначен: правила разрешают несколько взятий между этими полями.");
inline constexpr const char* pdnShortMoveAmbiguous =
    TOLMIRA_TEXT("неоднозначен: так записывается больше одного хода.");

// A game's result on the status bar; %1 is the result as written ("0-2").
inline constexpr const char* pdnWhiteWon = TOLMIRA_TEXT("Результат: %1 — победа белых");
inline constexpr const char* pdnBlackWon = TOLMIRA_TEXT("Результат: %1 — победа чёрных");
inline constexpr const char* pdnDrawn = TOLMIRA_TEXT("Результат: %1 — ничья");

inline constexpr std::array pdnTemplates{
    pdnTooLarge,   pdnUnclosedComment, pdnUnclosedVariation, pdnNoGame,         pdnBadFen,
    pdnUnknownFen, pdnUnknownRules,    pdnNotOpened,         pdnNotOpenedAtAll, pdnNotRegular,
    pdnSaveFailed, pdnMoveRefused,     pdnWhiteWon,          pdnBlackWon,       pdnDrawn};

} // namespace tolmira::texts
