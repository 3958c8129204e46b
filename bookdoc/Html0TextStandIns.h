#pragma once
// Private stand-ins for the HTML-as-text routines of the text library that
// the html0 routines need and that have not landed in textlib yet. The names
// and arguments are those of the library, so that switching over is a change
// of the namespace alias in the .cpp files that use them (`txt`).
#include <string>

namespace bookdoc::textstand {

// Removes a single blank between two tags unless it touches an inline tag.
void RemoveBlanksBetweenTags(std::string& text, bool exactCase, bool paragraphEnd);
// The value of one attribute (or style declaration) of a tag; "" when absent.
std::string GetAttributeValue(const std::string& tag, const std::string& name,
                              bool caseSensitive);
// The whole element whose start tag holds "id=" + id; nesting not followed.
std::string GetHtmlElementById(const std::string& html, const std::string& id,
                               bool caseSensitive);
std::string HtmlToPlainText(const std::string& html, bool joinLines);
// The head element, declarations, comments, form, script and style blocks go.
void RemoveHtmlHeadAndBlocks(std::string& html, bool caseSensitive);

}  // namespace bookdoc::textstand
