// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/log_category.h"

namespace tolmira {

Q_LOGGING_CATEGORY(lcTolmira, "tolmira")

} // namespace tolmira
