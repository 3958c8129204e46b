/*
 * Passes the arguments after the program's name to RunTool.
 */
#include <string>
#include <vector>

#include "platform/tools/dropbook/DropbookTool.h"

int main(int argc, char** argv) {
    return dropbooktool::RunTool(std::vector<std::string>(argv + 1, argv + argc));
}
