#pragma once
// The title window's rules: what it shows when it opens (encoding, page
// range, title and author from the PDF, the output path) and what "make
// book" hands to the book maker.
#include <string>
#include <vector>

namespace leafsprout {

struct TitleFields {
    std::string Author, Title, Genre;
    std::vector<std::string> Genres;
    std::string Encoding;
    std::string StartPage, EndPage;
    bool KeepImages = false;
    std::string Output;
    // "lrf" for Kavo Varnel, "imp" otherwise.
    std::string Extension;
};

// The window's load sequence over its fields.
void LoadTitleFields(TitleFields& fields);
// The title or the encoding changed: the output path again.
void RebuildOutputPath(TitleFields& fields);
// The encoding chose again: title and author from the PDF once more.
void RereadPdfMetadata(TitleFields& fields);
// The font character set for the fields: the encoding's, or 0 when the
// font cannot show it.
int TitleFontCharset(const std::string& fontName, const std::string& encoding);
// "make book": the genre list saved, the book data stored (all trimmed but
// the output path), the book made.
bool MakeBookFromTitle(const TitleFields& fields);
// Closing keeps the encoding for the next time.
void CloseTitleFields(const TitleFields& fields);

}  // namespace leafsprout
