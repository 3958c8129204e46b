#pragma once
// PDF books: the program folder's pdftohtml turns the file into one HTML
// page; its text, with links and pictures kept and the running heads of the
// pages removed, goes to the PDF-text variant of the plain-text import.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BookSession.h"

namespace importers {

// Page boundary, and the brackets of a link or picture tag kept through the
// tag removal.
inline constexpr char PdfPageMark = '\x0C';
inline constexpr char PdfKeptOpen = '\x0F';
inline constexpr char PdfKeptClose = '\x10';

// The first lines after the first page marks, and what the header search
// found in them; lines and pages are numbered from 1.
struct PdfPageHeads {
    static constexpr int Pages = 10;
    static constexpr int Lines = 5;
    std::array<std::array<std::string, Pages + 1>, Lines + 1> Text;
    // The line of page 1 (2) at this position is no header and stays.
    std::array<bool, Lines + 1> FirstPage{}, SecondPage{};
    // The position itself when it holds a header; 0 or -1 when not.
    std::array<int16_t, Lines + 1> Marks{};
};

// The tool's HTML (with page marks and kept tags) as plain text with line
// ends.
void ExtractPdfHtmlText(std::string& text);
// False unless all ten pages were read (also for fewer than ten marks).
bool CollectPageHeadLines(const std::string& text, PdfPageHeads& heads, int32_t pageCount);
// True when a line position holds a running title, a page number or a printed
// file path.
bool FindRepeatedPageHeadLines(PdfPageHeads& heads);
// The header lines, page marks and page anchors out.
void RemovePageHeadLines(std::string& text, const PdfPageHeads& heads, int32_t pageCount);
// The page marks and page anchors out.
void RemovePageMarks(std::string& text);

// The text steps on the tool's output: decoding (when `utf8`), page marks,
// kept links and pictures, extraction, links into the output made local, and
// the running heads removed.
std::string PdfToolHtmlToText(std::string html, bool utf8);

// The kept A elements of the text that name a place (a note's mark or
// number, an anchor), and its italic and bold tags, stand in it, whole, as
// the import's link marks around their number in the list returned: the
// text engine reads a line that holds one as text and looks past the marks,
// so that a note's mark stays inside its paragraph and the italics come in
// as italics. A line in bold throughout (a heading) loses its bold, which
// the title rules stand for. Link marks already in the text go.
std::vector<std::string> ProtectLinkTags(std::string& text);
// The tags back in the book the engine wrote.
void RestoreLinkTags(std::string& html, const std::vector<std::string>& tags);

// The path of the html0 book; "" with `failed` set (the message shown, the
// book folder removed) when the tool is missing or fails or no book results.
std::string ConvertPdfToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed);

}  // namespace importers
