#pragma once
// The encodings a person may choose a text's reading from, by the names the
// program shows and the charset names that web pages and books carry.
#include <vector>

namespace textlib {

struct EncodingEntry {
    const char* DisplayName;
    const char* Charset;
};
// The thirteen encodings in the order the choosers list them.
const std::vector<EncodingEntry>& EncodingTable();

}  // namespace textlib
