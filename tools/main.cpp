// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli.h"

#include <iostream>

int main(int argc, char** argv) {
    return tolmira::runCli(argc, argv, std::cout, std::cerr);
}
