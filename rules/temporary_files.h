// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tolmira {

// A save writes a hidden file beside its target, named `prefix` and six letters or
// digits, and renames it into place once it is whole; a save killed on the way leaves it
// behind. This removes such files from the folder of `target`: plain files (no links)
// of this user, with no change for more than ten minutes, so that a save still going on
// elsewhere keeps its own. Anything that cannot be looked at or removed is left as it is.
void removeStaleTemporaries(const std::string& target, std::string_view prefix);

} // namespace tolmira
