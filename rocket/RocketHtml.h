#pragma once
// The Rocket page: the html0 book rewritten into the small tag vocabulary of
// the Rocket reader (justified, centred and right blocks, centred H2 titles,
// line breaks, italic around bold, rules, anchors, links and 1-bit PNG
// pictures), with its head, cover and credit block. Every pass works on the
// text in memory, once from left to right.
#include <string>
#include <vector>

namespace rocket {

// The options of the Rocket window that the page depends on.
struct RocketPageOptions {
    bool HypHard = false;          // device-width hyphenation
    bool HypSoft = false;          // soft hyphens as "&shy;"
    bool RemoveParSep = true;      // paragraphs joined by line breaks
    bool KeepPictureSize = false;  // pictures not fitted to the screen
    int ParagraphIndent = 2;       // 0 to 6 no-break spaces
    std::string CoverWidthText;    // the cover picture's width box
    std::string CoverFile;         // "" for no cover
    std::string CoverTag;          // the book's IMG tag of the cover, when taken from it
    std::string Orientation = "portrait";
};

// The book fields as they go into the page and the info file.
struct RocketBookFields {
    std::string Title, Author, Genre, GenreLine;
};

struct RocketPage {
    std::string Text;
    // The picture names in the order of the page ("im__0c.png" for the cover,
    // then "im__1.png" ...), each a file in TmpOut.
    std::vector<std::string> Pictures;
};

inline constexpr const char* RocketCoverName = "im__0c.png";
// The names the page gives its chapter titles, followed by their numbers.
inline constexpr const char* RocketChapterName = "FcRbChapter";

// The page of the book text (html0, no document head).
RocketPage BuildRocketHtml(const std::string& book, const RocketBookFields& fields,
                           const RocketPageOptions& options);

// Consecutive justified and right paragraphs joined into one block of line
// breaks; a centred block (a title) is never joined to what follows it.
void RemoveRebParagraphSeparations(std::string& text);

// Anchors and links rewritten for the reader and every picture made into a
// Rocket picture in TmpOut (a picture that cannot be made leaves the page).
void RocketFcPrepareHtml(std::string& text, std::vector<std::string>& pictures,
                         bool keepPictureSize);

// An epigraph, verse, author or citation span made one italic paragraph
// (character 19 stands for its opening tag).
std::string RocketMakeSpanTag(const std::string& spanHtml);

// Soft hyphenation: well-formed references become blanks (a bare "&" stays
// text), soft hyphens are put in and written as "&shy;".
void InsertRocketSoftHyphens(std::string& text);

}  // namespace rocket
