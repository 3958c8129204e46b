#pragma once
// How the bytes of a book are to be read: the UTF-16 test first, then the
// encoding its xml declaration names (or the InputEncoding setting when it
// is not "original"), and the bytes made UTF-8 for the XML engine.
#include <cstdint>
#include <string>

namespace kyr {

struct EncodingRecord {
    std::string DocXmlDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    int32_t DocCodePage = 1251;
    std::string SourceEncoding = "windows-1251";
    // What is wrong with the declared encoding (a validation error): a name
    // Kyr does not know, or one that the book's bytes contradict; "" when
    // nothing is, or the InputEncoding setting reads the book its own way.
    std::string Fault;
};

// The code page of an encoding's name as the suite's code-page table reads
// it (every name Foliocrafter reads a book in), 1200 for "unicode"; 0 for a
// name the table does not know or this system cannot convert.
int32_t ReadableCodePage(const std::string& name);
// The same for writing a book: UTF-16 is read, not written (0).
int32_t WritableCodePage(const std::string& name);

// The record of the book's bytes; inputEncoding is the setting's value.
EncodingRecord DetectInputEncoding(const std::string& bytes, const std::string& inputEncoding);

// The book's bytes as UTF-8 text, decoded by the record's code page (a
// byte-order mark dropped).
std::string BookBytesToUtf8(const std::string& bytes, const EncodingRecord& record);

}  // namespace kyr
