#pragma once
// The program folder's dropbook: "dropbook tmp.pml" compiles the PML text into
// the eReader book tmp.pdb beside it, with the pictures of the folder tmp_img
// (the PML file's name and "_img"). The book is written whole or not at all;
// what was left out (a missing picture) is told on the error stream.
#include <string>
#include <vector>

namespace dropbooktool {

struct ToolRequest {
    std::string Pml, Output, PictureFolder;
    std::string Error;  // empty when the command line was understood
};

ToolRequest ParseArguments(const std::vector<std::string>& args);

// The picture of the folder by its name as the PML gives it; "" when the
// name leaves the folder or names no file.
std::string ReadPictureFile(const std::string& folder, const std::string& name);

// The whole run: the process exit code (0 when the book was written).
int RunTool(const std::vector<std::string>& args);

}  // namespace dropbooktool
