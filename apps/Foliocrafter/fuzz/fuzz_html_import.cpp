// Arbitrary bytes as a web page, imported as the book opening does with the
// page reformatted (its text taken into a new book).
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& program = mainwin::fuzzing::Program();
    std::string path = program.PutInput("page.htm", data, size);
    core::Settings().KeepBookFormat = false;
    core::Settings().ReformatHTML = true;
    if (core::IBookImporter* importer = mainwin::ImporterFor("htm"))
        importer->Import(program.Book(), path);
    program.RestoreCurrentFolder();
    return 0;
}
