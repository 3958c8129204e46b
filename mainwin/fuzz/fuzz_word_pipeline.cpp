// Arbitrary bytes as the word processor's HTML, rebuilt into a book by the
// stages after the word processor.
#include "convert/WordPipeline.h"
#include "mainwin/fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mainwin::fuzzing::Program().PutInput("word.htm", data, 0);
    std::string html(reinterpret_cast<const char*>(data), size);
    convert::ConvertWordHtmlToHtml0(html);
    return 0;
}
