// Arbitrary bytes as an LRF book: its objects, text streams and contents
// read, as the program and its tools read a book back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lrsconv/lrfread/LrfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lrfread::Bytes bytes(data, data + size);
    lrfread::Book book;
    std::string error;
    if (!lrfread::ReadBook(bytes, book, error)) return 0;
    // Every stream as text: the reader must refuse what is none.
    for (const lrfread::Object& object : book.Objects) {
        if (!object.HasStream) continue;
        std::vector<lrfread::TextItem> items;
        if (lrfread::DecodeTextStream(object.StreamData, items, error)) {
            lrfread::TextMarkup(items);
            lrfread::TextPlain(items);
        }
        std::vector<lrfread::ContentsEntry> entries;
        lrfread::DecodeContents(object.StreamData, entries, error);
    }
    return 0;
}
