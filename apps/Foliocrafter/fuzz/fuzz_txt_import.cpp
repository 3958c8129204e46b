// Arbitrary bytes as a plain-text book, imported as the book opening does.
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mainwin::fuzzing::Import("txt", data, size);
    return 0;
}
