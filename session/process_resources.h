// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolmira {

// The CPUs this process may run on (its affinity mask), at least 1: a program started
// under taskset or in a container with a CPU set gets fewer than the machine has.
int usableCpus();

// Hands memory freed by large searches back to the system. The allocator keeps the
// worker threads' tables in its arenas once they are freed, so without this the process
// stays as large as its biggest review until it exits.
void returnFreedMemory();

} // namespace tolmira
