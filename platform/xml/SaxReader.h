#pragma once
// A SAX2 reader over libxml2: a content handler receives the events of one
// parse; a non-zero result from any event ends the parse with failure.
// Texts are UTF-8; entity and character references are already decoded.
#include <string>
#include <string_view>
#include <vector>

namespace xml {

struct SaxAttribute {
    std::string localName;
    std::string qName;
    std::string value;
};

using SaxAttributes = std::vector<SaxAttribute>;

// Where the reader stands in the document.
class SaxLocator {
  public:
    virtual ~SaxLocator() = default;
    virtual int LineNumber() const = 0;
};

class SaxContentHandler {
  public:
    virtual ~SaxContentHandler() = default;
    virtual void SetDocumentLocator(const SaxLocator* /*locator*/) {}
    virtual int StartDocument() { return 0; }
    virtual int EndDocument() { return 0; }
    virtual int StartElement(std::string_view /*localName*/, std::string_view /*qName*/,
                             const SaxAttributes& /*attributes*/) {
        return 0;
    }
    virtual int EndElement(std::string_view /*localName*/, std::string_view /*qName*/) { return 0; }
    virtual int Characters(std::string_view /*text*/) { return 0; }
    virtual int IgnorableWhitespace(std::string_view /*text*/) { return 0; }
    virtual int ProcessingInstruction(std::string_view /*target*/, std::string_view /*data*/) {
        return 0;
    }
};

struct SaxResult {
    bool ok = false;
    bool aborted = false;  // a handler ended the parse
    std::string message;   // the XML error, when there was one
    int line = 0;
};

// How the bytes of a document are encoded.
enum class SaxEncoding {
    Detect,  // by a byte-order mark or the declaration
    Utf8,    // UTF-8 already, whatever the declaration says (a converted copy)
};

// Parses a document held in memory. No network, no external entities.
SaxResult ParseSaxMemory(std::string_view data, SaxContentHandler& handler,
                         SaxEncoding encoding = SaxEncoding::Detect);

// A document that comes in pieces, which the reader asks for as it goes, so
// that a big one never stands whole in the reader's memory.
class SaxInput {
  public:
    virtual ~SaxInput() = default;
    // Fills up to `size` bytes, as many as it has (the reader looks for the
    // declaration in the first piece): the number filled, 0 at the end, -1
    // on a failure (which ends the parse).
    virtual int Read(char* buffer, int size) = 0;
};

SaxResult ParseSaxInput(SaxInput& input, SaxContentHandler& handler,
                        SaxEncoding encoding = SaxEncoding::Detect);

// Reads the file and parses it; a file that cannot be read, or one over the
// book sources' size limit, fails with a message.
SaxResult ParseSaxFile(const std::string& fsPath, SaxContentHandler& handler);

}  // namespace xml
