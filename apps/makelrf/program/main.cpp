/*
 * Passes the arguments after the program name to RunMakelrf, printing to std::cout.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/makelrf/MakelrfTool.h"

int main(int argc, char** argv) {
    return makelrftool::RunMakelrf(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
