// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

namespace tolmira {

// The whole command-line tool; returns the exit status (0 done, 1 a file problem,
// 2 wrong usage).
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace tolmira
