#pragma once
// The VuviderBook import: the values one import leaves for the book head and
// for the exporters of the kept description, and the passes over the whole
// file text.
#include <string>

#include "core/BookSession.h"

namespace importers {

// Set by one import, read until the next one clears them (the book's genre is
// the book session's BookGenre, the author and title the text library's).
struct Fb2ImportValues {
    std::string SeriesHtml;           // series subtitle line of the head
    std::string AnnotationHtml;       // annotation span of the head
    std::string CoverHtml;            // cover tag, then the first picture line
    std::string DescriptionHtml;      // the description page
    std::string DescriptionFilePath;  // the kept description file ("" when none)
    bool BodyWithoutTitle = false;    // the main body has no title of its own
};

// The traces of the kept description in the book text.
inline constexpr const char* Fb2DescriptionLinkLine =
    "<DIV align=center><A id=Vuvider_Book_Description||link "
    "href=\"#Vuvider_Book_Description_Name_False\">Vuvider Book Description</A></DIV>";
inline constexpr const char* Fb2TextEndMark = "<SPAN id=FB2TEXTEND></SPAN>";

Fb2ImportValues& Fb2Import();
void ResetFb2Import();

// The lower-cased encoding of the XML declaration; "windows-1251" when the
// text declares none.
std::string GetXmlEncoding(const std::string& text);

// Every image tag that names a binary element becomes a picture line, its
// data written as "Fb2toFcIm_" + counter and the extension of the kind its
// bytes name into the book folder, when the imaging layer reads it whole
// (a kind the view does not show as it is becomes PNG). A picture that
// cannot be kept, and a tag without data, leave no line: the book is told
// the picture by its own name and why. The first written picture of the
// first tag becomes the cover line.
void RestoreFb2Images(core::BookSession& book, std::string& text);

// A text in UTF-16 (by its byte-order mark or its bytes) becomes UTF-8 with
// its declaration saying so; true when it was UTF-16.
bool TakeUtf16Fb2Text(std::string& text);

// Decodes an FB2 or XML text read one byte per character into the book
// language's code page; an empty `encoding` is taken from the declaration.
// Every encoding the platform's code pages know is read; false when the
// declared one is not known (the bytes are then taken as the book
// language's code page).
bool DecodeFb2Text(std::string& text, std::string& encoding);

// The page head of the books that the element-by-element imports write.
std::string MakeImportPageHead();
// The author or title heading ("BookAuthor" or "BookTitle") in its colour.
std::string MakeBookHeading(const std::string& id, const std::string& color,
                            const std::string& text);

// Imports the FB2 file into the book folder; the path of the html0 book.
std::string ConvertFb2ToHtml0(core::BookSession& book, const std::string& inputPath);

// Removes a first title that repeats the book's author or title.
void RemoveRepeatedBookTitle(std::string& text, const std::string& author,
                             const std::string& title);

}  // namespace importers
