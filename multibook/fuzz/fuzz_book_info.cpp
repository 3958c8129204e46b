// Arbitrary bytes as the start of a book whose facts the job table shows,
// the first byte picking the route: the text's lines picked by each book
// language, or the file read as an FB2 description or an HTML start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Paths.h"
#include "multibook/BookInfo.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static winapi::fuzzing::InputFile file("book");
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            for (const char* language : {"English", "Russian", "Polish"}) {
                const std::string lines =
                    multibook::PickInfoLines(multibook::DetectAndConvertInfoText(text, language));
                multibook::SplitInfoLines(lines);
            }
            break;
        case 1: {
            multibook::BookInfoFields row;
            multibook::ReadFb2Info(core::FromFsPath(file.Put(data + 1, size - 1)), 4096, row);
            break;
        }
        default:
            multibook::ReadHtmlInfoText(core::FromFsPath(file.Put(data + 1, size - 1)), 4096);
            break;
    }
    return 0;
}
