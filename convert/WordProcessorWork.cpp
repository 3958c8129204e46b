/*
 * Forwards the core's calls to the free functions of the same names.
 */
#include "convert/WordProcessorWork.h"

#include "convert/TextExport.h"
#include "convert/WordCheck.h"

namespace convert {

void WordProcessorWork::StripTagsAndWordMarks(std::string& text, bool keepCode25) {
    // Unqualified, the name would find this method and recurse.
    convert::StripTagsAndWordMarks(text, keepCode25);
}

void WordProcessorWork::CheckWordVersion() {
    convert::CheckWordVersion();
}

}  // namespace convert
