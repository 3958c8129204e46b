#pragma once
// The advanced style of the LRF export: paragraphs with their inline styles,
// pictures and working links, cut into pages by the advanced body writer and
// compiled by Typemill. The user's older book stays until the new one is made.
#include <string>

#include "core/ServiceSlot.h"
#include "lrf/LrfState.h"

namespace lrf {

// Shows that the output file is held open by another program (stand-in: the
// export's own message).
void DefaultShowFileInUse(const std::string& path);

struct LrsAdvancedParts {
    // Tells the user that the output file is held open (by the reader
    // program's library, for one) and cannot be replaced.
    core::ServiceSlot<void(const std::string& path)> ShowFileOpenInReaderMessage{
        "LrsAdvancedParts.ShowFileOpenInReaderMessage", "reader2", &DefaultShowFileInUse};
};
LrsAdvancedParts& AdvancedParts();
void ResetAdvancedParts();

// True when the output file is missing or can be written over; it is not
// touched either way.
bool OutputFileCanBeReplaced(const std::string& path);

// The whole advanced-style export of the open book.
void MakeAdvancedLrfBook(LrfExportRequest& request);

}  // namespace lrf
