#pragma once
// The advanced style of the LRF export: paragraphs with their inline styles,
// pictures and working links, cut into pages by the advanced body writer and
// compiled by Typemill. The user's older book stays until the new one is made.
#include <string>

#include "core/ServiceSlot.h"

namespace lrf {

// Shows that the output file is held open by another program (stand-in: the
// export's own message).
void DefaultShowFileInUse(const std::string& path);

struct LrsAdvancedParts {
    // Prepares the book HTML for the body writer; `front` receives the title
    // page ("" without one).
    core::ServiceSlot<void(std::string& book, std::string& front, const std::string& indent)>
        PrepareAdvancedBookHtml{"LrsAdvancedParts.PrepareAdvancedBookHtml", "lrf"};
    // Replaces the prepared book by its pages.
    core::ServiceSlot<void(std::string& book, const std::string& indent)> WriteAdvancedLrsBody{
        "LrsAdvancedParts.WriteAdvancedLrsBody", "lrf"};
    // The line ends of the advanced style's body.
    core::ServiceSlot<void(std::string& body)> BreakLrsLines{"LrsAdvancedParts.BreakLrsLines",
                                                             "lrf"};
    core::ServiceSlot<void(const std::string& path)> ShowFileOpenInReaderMessage{
        "LrsAdvancedParts.ShowFileOpenInReaderMessage", "reader2", &DefaultShowFileInUse};
};
LrsAdvancedParts& AdvancedParts();
void ResetAdvancedParts();

// True when the output file is missing or can be written over; it is not
// touched either way.
bool OutputFileCanBeReplaced(const std::string& path);

// The whole advanced-style export of the open book.
void MakeAdvancedLrfBook(std::string& coverPicturePath);

}  // namespace lrf
