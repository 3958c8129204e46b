#pragma once
// The html0 book dialect: the program's own HTML in which every book lives
// from import to export, and the routines that bring a text into the
// canonical form the editor expects. The exact letters and letter case of the
// structure markers are part of the format: other code finds book structure
// by searching for them.
#include <cstdint>
#include <string>

#include "core/PassedIn.h"

namespace core {
struct BookSession;
}

namespace bookdoc {

// Structure markers, exactly as searched.
inline constexpr const char* TitleSpanOpen = "<SPAN id=title>";
inline constexpr const char* TitleSpanStart = "<SPAN id=title";
inline constexpr const char* SignatureSpanOpen = "<SPAN id=FCSIGN>";
inline constexpr const char* KeepBrMarkup = "<BR id=KeepBr>";
// The only paragraph of a new empty book, its invitation in the interface
// language (in the system code page).
std::string FirstParagraphMarkup();
inline constexpr const char* LastParagraphMarkup =
    "<DIV id=LastPar align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
inline constexpr const char* ShortLastParagraphMarkup =
    "<DIV id=LastPar align=justify>&nbsp;</DIV>";
inline constexpr const char* ReverseAnchorPrefix = "FcRev_";
// Where a VuviderBook's further body of its own name (its comments) starts:
// an empty span whose title is the body's name, before that body's notes
// block. The editor writes the value bare when it is a simple one.
inline constexpr const char* Fb2BodyMarkStart = "<SPAN id=FbBody";
inline constexpr const char* Fb2BodyMarkOpen = "<SPAN id=FbBody title=\"";
// An opened VuviderBook whose body had no title: the VuviderBook export
// writes it none of the headings either.
inline constexpr const char* Fb2NoBodyTitleMark = "<SPAN id=FbNoBodyTitle></SPAN>";
inline constexpr const char* CrLf = "\r\n";
// The signature sentence of the block the program appends to every book.
inline constexpr const char* SignatureSentence = "This file was created with Foliocrafter program";

// Today as dd.mm.yyyy.
std::string TodayAsShortDate();

// The book's literal brackets, which its file holds as the characters 139
// and 155, as the view is to show them: "<" and ">" ("&lt;" and "&gt;").
void ShowLiteralBrackets(std::string& html);

// The plain ways of two calls below while nothing is passed in: each table
// becomes justified paragraphs, one a row or caption; block ends become line
// ends, every other tag goes, the common entities are decoded.
void TablesToParagraphsStandIn(std::string& html);
void ExtractTextStandIn(std::string& html);

// The editing operations' work on a book text that the html0 routines hand on.
class IHtml0Editing {
  public:
    virtual ~IHtml0Editing() = default;
    // The temporary position anchors go.
    virtual void RemoveTemporaryAnchors(std::string& /*html*/) {
        core::NotPassedIn("IHtml0Editing.RemoveTemporaryAnchors", "editops");
    }
    // Tables become paragraphs.
    virtual void ReplaceTablesWithParagraphs(std::string& html) { TablesToParagraphsStandIn(html); }
    // Copies the picture of an IMG tag into the book folder of the session as
    // prefix + next counter value + extension and returns the rewritten tag,
    // "" when the picture is missing (the session is told of it).
    virtual std::string RelocateImgTagPicture(core::BookSession& /*book*/,
                                              const std::string& /*imgTag*/, int32_t& /*counter*/,
                                              const std::string& /*prefix*/) {
        return core::NotPassedIn<std::string>("IHtml0Editing.RelocateImgTagPicture", "editops");
    }
};

core::PassedIn<IHtml0Editing>& Html0Editing();

// What the html0 routines ask of the program around them: the conversion
// pipeline's plain text of HTML, and two system queries that tests replace:
// the current date as the system writes a short date, and the name of the
// active keyboard layout, which the corrector's key handling tells
// ("00000409", US English, while nothing is passed in: this system has no
// layouts of its own).
class IHtml0Queries {
  public:
    virtual ~IHtml0Queries() = default;
    virtual void ExtractTextFromHtml(std::string& html, bool /*f1*/, bool /*f2*/, bool /*f3*/) {
        ExtractTextStandIn(html);
    }
    virtual std::string ShortDate() { return TodayAsShortDate(); }
    virtual std::string KeyboardLayoutName() { return "00000409"; }
};

core::PassedIn<IHtml0Queries>& Html0Queries();

// Canonical letter case of the structure markers and anchor prefixes.
void NormalizeHtml0MarkerCase(std::string& text);
// Prepares a book text for the editor; with `keep` only the leading empty
// block goes.
void NormalizeHtml0Markup(std::string& text, bool keep);
// Reads the file, normalises it and writes it back in place; false when the
// file could not be read or written (the file then stays as it was).
bool NormalizeHtml0File(const std::string& path);
// Deletes the first empty DIV pair when it starts before the limit; a limit of
// 0 means 400 and is written back.
void RemoveEmptyDivs(std::string& text, int32_t& limit);
// Every "<BR>" becomes an empty paragraph on a line of its own.
const std::string& BrToEmptyParagraphs(std::string& text);
// Puts an import's contents block before the book's text: right before its
// first title (and the break above it), or after the book's author and
// title headings when it has no title, or at the start of its body.
void PlaceContentsBeforeText(std::string& html, const std::string& block);

// Small helpers shared by the html0 routines.
namespace html0 {
// Replaces every X X by X until the text stops shrinking.
void Squeeze(std::string& text, const std::string& what);
void Replace(std::string& text, const std::string& find, const std::string& with,
             bool ignoreCase = false);
// Position (0-based) of the closing tag that matches the start tag at `open`,
// counting nested start tags whose text begins with `openStart`; npos when
// none.
size_t MatchingClose(const std::string& text, size_t open, const std::string& openStart,
                     const std::string& close);
}  // namespace html0

}  // namespace bookdoc
