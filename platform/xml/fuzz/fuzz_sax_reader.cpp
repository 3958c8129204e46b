// Arbitrary bytes as an XML package (the MobiPocket publisher's .opf reads
// through this reader): parsed, its encoding detected and as UTF-8, with a
// handler that keeps the nesting and reads every event's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xml/SaxReader.h"

namespace {

class NestingHandler : public xml::SaxContentHandler {
  public:
    int StartElement(std::string_view localName, std::string_view qName,
                     const xml::SaxAttributes& attributes) override {
        ++depth;
        seen += localName.size() + qName.size();
        for (const auto& a : attributes) seen += a.localName.size() + a.value.size();
        return 0;
    }
    int EndElement(std::string_view, std::string_view) override {
        if (--depth < 0) __builtin_trap();
        return 0;
    }
    int Characters(std::string_view text) override {
        seen += text.size();
        return 0;
    }
    int depth = 0;
    size_t seen = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (xml::SaxEncoding encoding : {xml::SaxEncoding::Detect, xml::SaxEncoding::Utf8}) {
        NestingHandler handler;
        const xml::SaxResult result = xml::ParseSaxMemory(bytes, handler, encoding);
        if (result.ok && handler.depth != 0) __builtin_trap();
    }
    return 0;
}
