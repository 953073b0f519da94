// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/texts.h"

#include <array>

// What writing a game into a PDN collection tells a person (%1 is the file's name), marked
// for translation as the PDN reader's texts are.
namespace tolmira::texts {

inline constexpr const char* collectionChanged =
    TOLMIRA_TEXT("Файл «%1» изменился после того, как был прочитан; партия в него не записана.");
inline constexpr const char* collectionTooLarge =
    TOLMIRA_TEXT("Файл «%1» больше 512 МБ; партия в него не записывается.");
inline constexpr const char* collectionNotPdn =
    TOLMIRA_TEXT("Файл «%1» — не сборник партий PDN; партия в него не записана.");
inline constexpr const char* collectionNoGame =
    TOLMIRA_TEXT("В файле «%1» нет партии на том месте, где она была; партия не записана.");
// «Мои партии» opened before any game went into it.
inline constexpr const char* archiveEmpty = TOLMIRA_TEXT("В «Моих партиях» пока нет партий.");

inline constexpr std::array collectionTemplates{collectionChanged, collectionTooLarge,
                                                collectionNotPdn, collectionNoGame};

} // namespace tolmira::texts
