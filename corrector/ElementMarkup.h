#pragma once
// The "format as" markup builders: each rewrites an HTML fragment of the book
// (as the engine writes it) in place into the html0 markup of one book element
// type. They touch no document; the caller puts the result in place.
#include <string>

namespace corrector {

void FormatAsBookAuthor(std::string& html);
void FormatAsBookTitle(std::string& html);
void FormatAsTitle(std::string& html);
void FormatAsSubtitle(std::string& html);
void FormatAsEpigraph(std::string& html, bool keepStyles);
void FormatAsEpigraphWithTextAuthor(std::string& html, bool keepStyles);
void FormatAsVerse(std::string& html, bool keepStyles);
void FormatAsCite(std::string& html, bool keepStyles);
void FormatAsAnnotation(std::string& html, bool keepStyles);
void FormatAsTextAuthor(std::string& html, bool keepStyles);

void FormatAsParagraph(std::string& html);
void FormatAsParagraphKeepStyles(std::string& html);
void FormatAsManyParagraphs(std::string& html);
void FormatTitleAsParagraph(std::string& html);
// "left", "center" or "right".
void FormatAsAlignment(std::string& html, const std::string& alignment);

// The empty opening and closing markup of a new element of the given
// element's type, so that a split element keeps its type and colour.
void GetElementMarkup(const std::string& elementHtml, std::string& openMarkup,
                      std::string& closeMarkup);
// The fragment formatted again as the type of the element it came from.
void ReformatElementByType(std::string& html, const std::string& elementHtml);
// Runs the builder named by its routine ("FormatAsTitle" ...); an unknown
// name leaves the markup as it is.
void RunMarkupBuilder(const std::string& builder, bool keepStyles, const std::string& alignment,
                      std::string& html);

}  // namespace corrector
