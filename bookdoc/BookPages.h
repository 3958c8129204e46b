#pragma once
// The small files of a book page (blank page, new empty book, the head of a
// saved book), the signature block at the end of a book, the line layout of
// the saved html0 source, and two routines on the live book document.
#include <string>

namespace bookdoc {

// The head of a book page: "<HTML>", the charset meta tag and the BODY tag
// with the book's look; with `bodyOnly` the BODY tag alone.
std::string MakeHtmlBodyHeader(const std::string& backColor, const std::string& textColor,
                               const std::string& fontSize, const std::string& fontFamily,
                               bool useDocumentCharset, const std::string& fontWeight,
                               const std::string& bottomMargin, const std::string& lineHeight,
                               bool bodyOnly, const std::string& charsetName);

// "" writes FoliocrafterBlank.htm in the program folder; the path of
// FcClipEmpty.htm writes the empty clipboard page there. False when the file
// could not be written.
bool MakeBlankPageFile(const std::string& path);
// Writes NewBook.html0 in the program folder afresh.
bool MakeEmptyBookFile();

// Appends the signature block and the last paragraph.
void AppendSignatureBlock(std::string& text, bool lineEnds);
// Removes the program's signature block: the FCSIGN span, or, in books signed
// before the span existed, the signature lines at the end of the book. A
// signature sentence with book text after it is a quotation and stays.
void RemoveSignatureBlock(std::string& text);
// Removes the credit block a device book of the suite ends with (its
// sentence broken after "with", the address and the date on lines of their
// own), when nothing but closing tags follows it.
void RemoveDeviceCreditBlock(std::string& text);

// Tidies the text the HTML engine serialised before it is saved.
void FormatSavedHtmlLines(std::string& text);
// Puts the structure elements on lines of their own.
void AddLineEndsAtElements(std::string& text, bool keepEntities);
// The line layout of an unpacked own book file; changes the text and returns it.
std::string FormatHtml0SourceLines(std::string& text);

// Live book document (LiveDocHooks().FileDoc): the style attribute of every
// named anchor goes.
void RemoveAnchorStyles();
// The full path of the picture in the editor's selection, "" when there is
// none or its file does not exist.
std::string GetSelectedPicturePath();

}  // namespace bookdoc
