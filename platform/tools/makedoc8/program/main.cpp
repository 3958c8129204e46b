/*
 * Passes the arguments after the program's name to RunTool.
 */
#include <string>
#include <vector>

#include "platform/tools/makedoc8/MakedocTool.h"

int main(int argc, char** argv) {
    return makedoctool::RunTool(std::vector<std::string>(argv + 1, argv + argc));
}
