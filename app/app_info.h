// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolmira::app {

// Caption of the main window.
inline constexpr char windowCaption[] = "Tolmira";
// The program's title: error boxes carry it.
inline constexpr char appTitle[] = "Tolmira (v.1.0)";
// The build's project version, shown in the About window.
inline constexpr char programVersion[] = TOLMIRA_VERSION;

} // namespace tolmira::app
