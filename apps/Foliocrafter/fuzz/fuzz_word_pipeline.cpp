// Arbitrary bytes as the word processor's HTML, rebuilt into a book by the
// stages after the word processor.
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"
#include "convert/WordPipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mainwin::fuzzing::Program().PutInput("word.htm", data, 0);
    std::string html(reinterpret_cast<const char*>(data), size);
    convert::ConvertWordHtmlToHtml0(html);
    return 0;
}
