// Arbitrary bytes as a PDF book opened by the program: the program folder's
// own pdftohtml (of this build, with the address checks) runs on the file
// within the limits the import gives it, and its page goes through the text
// steps and the plain-text import. The tool's crash is a finding. (The
// runner of a build with the address checks leaves out the memory bound,
// which those checks cannot live under; the time and output bounds stay.)
#include <cstdlib>
#include <filesystem>

#include "apps/Foliocrafter/fuzz/FuzzProgram.h"

namespace {

// The tool of this build in the fuzz program's folder, once.
void PutTool() {
    static bool put = false;
    if (put) return;
    put = true;
    std::error_code ec;
    std::filesystem::copy_file(
        FC_PDFTOHTML_EXE, core::ToFsPath(core::JoinPath(core::Core().ProgramFolder, "pdftohtml")),
        std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace

// A fault the tool's address checks find ends it with a signal, which the
// runner reports as a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ASAN_OPTIONS", "abort_on_error=1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mainwin::fuzzing::Program();
    PutTool();
    mainwin::fuzzing::Import("pdf", data, size);
    for (const std::string& message : mainwin::fuzzing::Program().Messages())
        if (message.find("ended without finishing") != std::string::npos) __builtin_trap();
    return 0;
}
