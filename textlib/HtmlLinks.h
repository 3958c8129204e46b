#pragma once
// References of HTML made local to the book folder, the picture finder,
// HTML turned into plain text and the font-size keywords.
#include <cstdint>
#include <string>

namespace core {
struct BookSession;
}

namespace textlib {

// The full path of the picture file that an IMG source means for the book of
// the session, tried in a fixed order of candidates (the path itself,
// cleaned, as a file URL, below the book, base, search, input and source
// folders, by name in their trees);
// "" when none exists. Only files of picture types that lie inside the
// folders of the book and of its input (and the base and search folders) are
// answered: an absolute path or ".." elsewhere finds nothing.
std::string ResolvePicturePath(const core::BookSession& book, const std::string& source,
                               bool urlFlag, const std::string& baseFolder, bool cleanRelative,
                               const std::string& searchFolder);

// Pictures of the editor document that lie in the session's book folder are
// referenced by bare file name.
void ShortenPicturePaths(const core::BookSession& book, std::string& html);
// Links into a file ("file...#anchor", file part up to 300 characters) become
// links to the anchor alone.
void MakeFileLinksLocal(std::string& html);
// Every HREF="...#anchor" becomes HREF="#anchor"; a value without "#" stays.
std::string MakeAllLinksLocal(std::string& html);
std::string FileUrlToPath(const std::string& value);
std::string LocalPathFromUrl(const std::string& value);

// Every tag whose name begins with A goes (as a blank); blanks squeezed, trimmed.
std::string RemoveAnchorTags(std::string& text);
// The same, then the blanks between tags go.
void RemoveAnchorTagsAndTidy(std::string& text);

std::string HtmlToPlainText(const std::string& html, bool joinLines);
std::string Utf8HtmlToPlainText(const std::string& html, bool joinLines);
// The body after BASEFONT, BODY or the end of the head, tags gone, "&nbsp;"
// as a no-break space, line ends as single CRs.
std::string HtmlBodyToPlainText(const std::string& html);

// "xx-small" 1 ... "xx-large" 7, any other text 3; the keyword is lower-cased
// in the caller's variable.
int16_t FontSizeKeywordToNumber(std::string& keyword);
std::string FontSizeNumberToKeyword(double number);

}  // namespace textlib
