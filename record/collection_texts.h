// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/texts.h"

#include <array>

// What reading a file of many games tells a person (%1 is the file's name, %2 a game's
// number from 1), marked for translation as the PDN texts are.
namespace tolmira::texts {

inline constexpr const char* collectionTooLarge =
    TOLMIRA_TEXT("Файл «%1» больше 1 ГБ и не читается как сборник партий PDN.");
inline constexpr const char* collectionChanged =
    TOLMIRA_TEXT("Файл «%1» изменился, пока читался; откройте его снова.");
inline constexpr const char* collectionChangedSince = TOLMIRA_TEXT(
    "Файл «%1» изменился после того, как были найдены его партии; откройте его снова.");
// %3 is how many games the file holds.
inline constexpr const char* collectionNoSuchGame =
    TOLMIRA_TEXT("В файле «%1» нет партии %2: партий в нём %3.");
inline constexpr const char* collectionGameTooLarge =
    TOLMIRA_TEXT("Партия %2 в файле «%1» больше 1 МБ и не читается.");
// Why a game of the list cannot be read.
inline constexpr const char* collectionUnclosedComment = TOLMIRA_TEXT("не закрыт комментарий");
inline constexpr const char* collectionUnclosedVariation = TOLMIRA_TEXT("не закрыт вариант");

inline constexpr std::array collectionTemplates{
    collectionTooLarge,         collectionChanged,      collectionChangedSince,
    collectionNoSuchGame,       collectionGameTooLarge, collectionUnclosedComment,
    collectionUnclosedVariation};

} // namespace tolmira::texts
