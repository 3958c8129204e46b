#pragma once
// A short text made fit for a file name: every kind of quotation mark goes.
#include <string>

namespace convert {

// Tabs become blanks; straight double quotes, guillemets, curly and low
// quotes and the single angle quotes go (the apostrophe stays); blanks are
// squeezed and trimmed.
void RemoveQuoteMarks(std::string& text);

}  // namespace convert
