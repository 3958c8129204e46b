#pragma once
// The head of the Kavo Reader book (declaration, book information with the
// contents, the opening of <Main>), the contents entries collected while the
// pages are written, and the closing objects section.
#include <cstdint>
#include <string>

namespace reader2 {

// The export window's boxes that the head reads; the window fills them (and
// tests do).
struct ReaderBookBoxes {
    std::string BookAuthorB = {};
    std::string BookTitleB = {};
    std::string GenreC = {};
    std::string BookIdT = {};
    // The series tag, with its blank, that the window added to the title box;
    // the front page may leave it trimmed.
    std::string TitleSeriesTag = {};
};

// The 13 digits and small letters of a book id made for an empty id box;
// tests put a fixed source here.
using RandomIdSource = std::string (*)();
RandomIdSource& ReaderRandomId();

// "&", the double quote, "'", ">" and "<" as references; a reference already
// in the text is escaped again.
std::string EscapeXmlText(const std::string& text);

// Empty values are filled from the boxes or their defaults and handed back.
struct LrsHeadValues {
    std::string Author = {};
    std::string Title = {};
    std::string Category = {};
    std::string FreeText = {};
};

// The head as UTF-16LE with FF FE in front, converted from `codePage` (a
// negative one: the current document's).
std::string MakeLrsDocumentHead(LrsHeadValues& values, const ReaderBookBoxes& boxes,
                                bool emptyContents, int32_t codePage);

// Adds the contents entry of a title (or subtitle) when the contents are on
// and a page and block are open. Every title has its entry, however close
// behind the one before it stands.
void AddTocLabel(const std::string& title, bool subtitle);

// The collected objects wrapped into the finished <Objects> section, UTF-16LE
// without a mark, stored back into the writer state.
void MakeObjectsSection();

}  // namespace reader2
