// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/process_resources.h"

#include <algorithm>
#include <thread>

#include <malloc.h>
#include <sched.h>

namespace tolmira {

int usableCpus() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) == 0)
        return std::max(1, CPU_COUNT(&mask));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace tolmira
