// Arbitrary bytes as an .xml, .kml or .tcr book (chosen by the first byte),
// imported as the book opening does.
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const extensions[] = {"xml", "kml", "tcr"};
    mainwin::fuzzing::Import(extensions[data[0] % 3], data + 1, size - 1);
    return 0;
}
