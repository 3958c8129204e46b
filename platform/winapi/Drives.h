#pragma once
// The fixed drives of this system: with no drive letters, they are the mount
// points of local disk file systems, read from the mount table, the root
// first. Paths are file-system paths.
#include <string>
#include <vector>

namespace winapi {

// The mount points of local disk file systems in a mount table's text (one
// "device mount-point type options ..." line per mount): "/" first, then
// the others in the table's order, each once.
std::vector<std::string> ParseFixedMounts(const std::string& mountTable);
// The fixed drives of the running system.
std::vector<std::string> FixedDriveMounts();

}  // namespace winapi
