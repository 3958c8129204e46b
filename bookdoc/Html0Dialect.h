#pragma once
// The html0 book dialect: the program's own HTML in which every book lives
// from import to export, and the routines that bring a text into the
// canonical form the editor expects. The exact letters and letter case of the
// structure markers are part of the format: other code finds book structure
// by searching for them.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ServiceSlot.h"

namespace bookdoc {

// Structure markers, exactly as searched.
inline constexpr const char* TitleSpanOpen = "<SPAN id=title>";
inline constexpr const char* TitleSpanStart = "<SPAN id=title";
inline constexpr const char* SignatureSpanOpen = "<SPAN id=FCSIGN>";
inline constexpr const char* KeepBrMarkup = "<BR id=KeepBr>";
inline constexpr const char* FirstParagraphMarkup =
    "<DIV id=FirstPar align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Start to type here</DIV>";
inline constexpr const char* LastParagraphMarkup =
    "<DIV id=LastPar align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
inline constexpr const char* ShortLastParagraphMarkup =
    "<DIV id=LastPar align=justify>&nbsp;</DIV>";
inline constexpr const char* ReverseAnchorPrefix = "FcRev_";
inline constexpr const char* CrLf = "\r\n";
// The signature sentence of the block the program appends to every book.
inline constexpr const char* SignatureSentence = "This file was created with Foliocrafter program";

// Today as dd.mm.yyyy.
std::string TodayAsShortDate();

// Routines of higher parts of the program that the html0 routines call. Each
// part registers its own at start-up; an empty slot logs a line and fails
// its step, unless it has a plain stand-in here
// (noted at each), so that these routines work and are tested alone.
struct Html0ServiceHooks {
    // Editing operations: the temporary position anchors go (stand-in: none).
    core::ServiceSlot<void(std::string& html)> RemoveTemporaryAnchors{
        "Html0ServiceHooks.RemoveTemporaryAnchors", "editops"};
    // Editing operations: tables become paragraphs (stand-in: table tags go,
    // each row becomes a justified paragraph).
    core::ServiceSlot<void(std::string& html)> ReplaceTablesWithParagraphs{
        "Html0ServiceHooks.ReplaceTablesWithParagraphs", "editops"};
    // Conversion pipeline: HTML to plain-text lines (stand-in: block ends
    // become line ends, other tags go, the common entities are decoded).
    core::ServiceSlot<void(std::string& html, bool f1, bool f2, bool f3)> ExtractTextFromHtml{
        "Html0ServiceHooks.ExtractTextFromHtml", "convert"};
    // Editing operations: copies the picture of an IMG tag into the book
    // folder as prefix + next counter value + extension and returns the
    // rewritten tag, "" when the picture is missing (stand-in: "").
    core::ServiceSlot<std::string(const std::string& imgTag, int32_t& counter,
                                  const std::string& prefix)>
        RelocateImgTagPicture{"Html0ServiceHooks.RelocateImgTagPicture", "editops"};

    // System queries that tests replace: the current date as the system
    // writes a short date (stand-in: today as dd.mm.yyyy), and the name of
    // the active keyboard layout, which the corrector's key handling tells
    // (stand-in: "00000409", US English - this system has no layouts of its own).
    core::ServiceSlot<std::string()> ShortDate{"Html0ServiceHooks.ShortDate", "core",
                                               &TodayAsShortDate};
    core::ServiceSlot<std::string()> KeyboardLayoutName{"Html0ServiceHooks.KeyboardLayoutName",
                                                        "corrector",
                                                        [] { return std::string("00000409"); }};
};

Html0ServiceHooks& Html0Services();
void ResetHtml0Services();

// Fills the html0 entries of BookHooks() and the selected-picture hook of the
// maker windows with the routines of these files.
void RegisterHtml0BookHooks();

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
