#pragma once
// The word-processor pipeline: a document (doc, rtf, an HTML page, or the
// joined pages of a LIT book) is re-saved as HTML by the word processor and
// rebuilt as an html0 book at the same path. Paths are program paths.
#include <string>

namespace core {
struct BookSession;
}

namespace convert {

// True when the html0 book was written at `outputPath` (or when the input
// was plain text and went to the plain-text route). `litSource`: the input
// is the joined pages of a LIT book.
bool ConvertWithWordToHtml0(core::BookSession& book, const std::string& inputPath,
                            std::string& outputPath, bool litSource);

// The stages after the word processor: the processor's HTML in, the html0
// book out; false when the HTML holds no paragraph or heading.
bool ConvertWordHtmlToHtml0(std::string& html);

// Element pass 1 over the cleaned work text: headings, tables, pictures and
// title candidates formatted, other paragraphs marked for pass 2.
std::string RunElementPassOne(const std::string& text, bool lit);
// Element pass 2: the marked paragraphs formatted.
std::string RunElementPassTwo(const std::string& text);

}  // namespace convert
