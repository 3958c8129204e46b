#pragma once
// The element browser's "do": the action of the action list applied to the
// element of every selected row in one run, which one undo takes back.
#include <cstdint>
#include <string>
#include <vector>

#include "navhelp/ElementFinder.h"

namespace html {
class Document;
}

namespace navhelp {

// The markup in its centred form: every DIV centred, other tags dropped but
// links and pictures (and with `keepStyles` B, I, U, SUB and SUP).
void FormatAsCentred(std::string& html, bool keepStyles);

struct ReformatRequest {
    std::string Action;  // the action list's text
    std::string Kind;    // the kind list's text
    std::string UserText;
    int RowCount = 0;
    std::vector<int> SelectedRows;
};

// Runs the action on the selected rows' elements, all taken before the first
// change; the number of elements changed. The book counts as changed after
// every run, also one that changed nothing.
int32_t ReformatSelectedElements(html::Document& doc, const FoundElementList& found,
                                 const ReformatRequest& request);

}  // namespace navhelp
