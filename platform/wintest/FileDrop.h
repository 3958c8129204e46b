#pragma once
// Files dropped on a window as a person drops them from a file manager: a
// drag over the X display from a window of another client, the files offered
// as a list of file addresses, through the toolkit's whole drop path.
#include <wx/gdicmn.h>

#include <string>
#include <vector>

namespace wintest {

// Drags the files (file-system paths) to the point of the screen and drops
// them there, running the program's event loop until the window under the
// point says the drop is over (bounded by `timeoutMs`). "" when the window
// took the drop, else what went wrong (no window that takes drops there, the
// window refused, no answer in time).
std::string DropFiles(const wxPoint& screenPoint, const std::vector<std::string>& fsPaths,
                      int timeoutMs = 10000);

}  // namespace wintest
