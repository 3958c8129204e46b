#pragma once
// Foreign markup cleared before it becomes a book: the title taken as author
// and title, the head, declarations, forms, scripts and tables removed, and
// the blanks between the tags of a VuviderBook text.
#include <string>

namespace textlib {

// Author and title from the TITLE element (within the first 1000
// characters): the text before its last "." is the author, the rest the
// title (HtmlText().CurrentAuthor, CurrentTitle, AuthorTitleFromHtml). The
// TITLE element is emptied, and so is the first heading when its text is the
// same as the title's; the words stay everywhere else.
void ExtractHtmlTitle(std::string& html);

// Removes the head, every "<!...>", form, script and style blocks and, when the
// "remove tables" input setting is ticked, tables; IMG and A tags keep only
// their safe attributes.
void RemoveHtmlHeadAndBlocks(std::string& html, bool caseSensitive);

// Removes a single blank between two tags, keeping those next to inline tags.
void RemoveBlanksBetweenFb2Tags(std::string& fb2);

}  // namespace textlib
