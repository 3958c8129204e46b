#pragma once
// The one way the suite replaces a file: the bytes go to a temporary file
// beside it, which is then renamed over the old one, so that a failed write
// never loses the previous file nor leaves half a file under its name.
#include <string>
#include <string_view>

namespace winapi {

// Replaces the file at a file-system path with `bytes` (after `prefix`, when
// given). False when anything failed; the old file is then as it was and no
// temporary file is left. A folder at the path is never replaced.
bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix = {});

}  // namespace winapi
