#pragma once
// A document parsed from memory, checked against an XML schema when one is
// given: the first error with its code, reason and place.
#include <cstdint>
#include <string>
#include <string_view>

namespace xml {

struct XmlParseError {
    bool Ok = false;
    int ErrorCode = 0;           // the parser's or validator's error number; 0 when ok
    std::string Reason = {};     // its message, one line
    int Line = 0;                // 1-based; 0 when unknown
    int Column = 0;              // 1-based; 0 when unknown
    int64_t CharOffset = -1;     // characters before the error's line and column; -1 when unknown
    bool NotWellFormed = false;  // the parser's fault, not the schema's
};

// Parses the bytes (UTF-8 or UTF-16 with a byte-order mark, or the encoding
// the declaration names). With `schemaFsPath` not empty the document must
// also be valid against that schema; a schema that cannot be read is an
// error of its own.
XmlParseError ParseXmlDocument(std::string_view data, const std::string& schemaFsPath = "");

// The same check read as a stream, no tree of the document built: the
// memory it takes does not grow with the document.
XmlParseError CheckXmlDocument(std::string_view data, const std::string& schemaFsPath = "");

}  // namespace xml
