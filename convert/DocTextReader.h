#pragma once
// The text of a Word 6.0/95 document read straight from its file, without the
// word processor: only that format's simple layout (the text in one piece
// 0x300 bytes into the document stream); every other file is refused.
#include <cstdint>
#include <string>

namespace core {
struct BookSession;
}

namespace convert {

// True when the document was read. With `returnText` the text goes to
// `target`; otherwise `target` names the file the text is written to.
bool ReadDocTextWithoutWord(const std::string& documentPath, std::string& target, bool returnText);

// The start of the document's text (at most `limit` characters, control
// codes replaced as above) for a look at the book; "" for any other file. A
// length field that is negative or runs past the end is kept within the file.
std::string ReadDocTextStart(const std::string& documentPath, int32_t limit);

// The html0 book of the document's text, or "" when the reader refused it or
// the import failed; `outputPath` receives what the engine returned.
std::string ConvertDocWithoutWordToHtml0(core::BookSession& book, const std::string& documentPath,
                                         std::string& outputPath);

}  // namespace convert
