#pragma once
// The last stage of the word-processor pipeline: the work-text marks become
// markup again, blanks and breaks are put in order, the author and title
// headings go to the top, and the text gets its signature, head and body.
#include <string>

namespace convert {

void FinishWordHtml0(std::string& text);

}  // namespace convert
