/*
 * Passes the arguments after the program name to RunTcr, whose result is the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/TCR/TcrTool.h"

int main(int argc, char** argv) {
    return tcr::RunTcr(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
