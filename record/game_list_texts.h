// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/texts.h"

#include <array>

// What reading a file of many games tells a person (%1 is the file's name, %2 a game's
// number from 1), marked for translation as the PDN texts are.
namespace tolmira::texts {

inline constexpr const char* gameListTooLarge =
    TOLMIRA_TEXT("Файл «%1» больше 1 ГБ и не читается как сборник партий PDN.");
inline constexpr const char* gameListChanged =
    TOLMIRA_TEXT("Файл «%1» изменился, пока читался; откройте его снова.");
inline constexpr const char* gameListChangedSince = TOLMIRA_TEXT(
    "Файл «%1» изменился после того, как были найдены его партии; откройте его снова.");
// %3 is how many games the file holds.
inline constexpr const char* gameListNoSuchGame =
    TOLMIRA_TEXT("В файле «%1» нет партии %2: партий в нём %3.");
inline constexpr const char* gameListGameTooLarge =
    TOLMIRA_TEXT("Партия %2 в файле «%1» больше 1 МБ и не читается.");
// Why a game of the list cannot be read.
inline constexpr const char* gameListUnclosedComment = TOLMIRA_TEXT("не закрыт комментарий");
inline constexpr const char* gameListUnclosedVariation = TOLMIRA_TEXT("не закрыт вариант");

inline constexpr std::array gameListTemplates{
    gameListTooLarge,     gameListChanged,         gameListChangedSince,     gameListNoSuchGame,
    gameListGameTooLarge, gameListUnclosedComment, gameListUnclosedVariation};

} // namespace tolmira::texts
