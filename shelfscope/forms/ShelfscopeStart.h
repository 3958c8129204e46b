#pragma once
// Shelfscope's start: the program-wide values, the settings record, the
// first address from the command line, and the browser window.
#include <string>
#include <vector>

namespace shelfscope {

class BrowserF;

// The command line's arguments after the program's own path.
BrowserF* StartShelfscopeBrowser(const std::vector<std::string>& arguments);

}  // namespace shelfscope
