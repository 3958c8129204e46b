// Arbitrary bytes as the PDF tool's HTML page, shaped into the text of the
// plain-text import (the first byte tells whether the page is UTF-8).
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"
#include "importers/PdfImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    mainwin::fuzzing::Program().PutInput("tool.html", data, 0);
    importers::PdfToolHtmlToText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                                 (data[0] & 1) != 0);
    return 0;
}
