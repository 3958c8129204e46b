#pragma once
// The "very simple" book style: the book becomes plain lines fitted to the
// page, and the outside tool makelrf turns them, info.xml, the cover and the
// thumbnail into the book. No LRS is written.
#include <cstdint>
#include <string>
#include <vector>

#include "lrf/LrfState.h"

namespace lrf {

inline constexpr const char* MakelrfProgram = "makelrf";
inline constexpr const char* MakelrfOutput = "tmplrf.lrf";
inline constexpr const char* MakelrfText = "lrf.txt";
inline constexpr const char* LrfCoverFile = "VarnelImgCover.gif";

// The indent count of the paragraph-indent box, kept within 0..6.
int32_t VerySimpleIndentCount(int32_t typed);

// The book (html0) as the fitted plain text makelrf reads: cleaned for
// export, fitted with the loaded "very simple" widths, every paragraph
// opened by `indentCount` blanks, no-break spaces as blanks.
std::string VerySimpleBookText(std::string html, int32_t indentCount);

// makelrf's argument list, program first, for the pictures that are present
// in the work folder.
std::vector<std::string> MakelrfArguments(const std::string& workFolder, const std::string& bookId);

// The book of the export window's boxes in the very simple style, copied to
// the output path; a failure is reported in a message box.
void MakeVerySimpleLrf(LrfExportRequest& request);

}  // namespace lrf
