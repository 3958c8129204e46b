#pragma once
// The PDF printer of this system, which stands for the virtual PDF printer
// the word processor prints to: Ghostscript. Printing to it writes the
// PostScript print file that a printer's PostScript driver writes (made from
// the suite's own PDF of the document, at the document's page), and its
// converter turns a print file into a PDF. Without Ghostscript the printer is
// not installed.
//
// Paths given here are file-system paths (UTF-8, "/").
#include <string>
#include <vector>

namespace office {

// The name under which the printer is offered.
inline constexpr const char* PdfPrinterName = "PDFCreator";

// Ghostscript's program, or "" when it is not installed.
std::string GhostscriptProgram();
// Tests choose the program ("" for none; nullptr: the installed one again).
void SetGhostscriptForTests(const std::string* program);

// The printers a document can be printed to: the system's, and the PDF
// printer when it is installed.
std::vector<std::string> SuitePrinters();

// The pages of a PDF as a PostScript print file; false (and no file) when
// Ghostscript is missing or failed. The PDF is kept beside the print file
// (KeptPdfOf): its text, and the fonts' maps from glyphs to characters that
// a reader searches and copies by, do not survive the PostScript.
bool PrintPdfAsPostScript(const std::string& pdf, const std::string& postScript);
// The PDF kept beside a print file: its name with ".pdf" added.
std::string KeptPdfOf(const std::string& postScript);

// An entry of a PDF's bookmarks: its text (UTF-8) and 1-based page.
struct PdfBookmark {
    std::string Title;
    int Page = 1;
};

// A book's PDF made of its print file.
struct BookPdfRequest {
    std::string PrintFile;  // the PostScript, its page set as the book's
    std::string KeptPdf;    // the PDF the print file was made of, or ""
    // The book's page in points, for the kept PDF's pages.
    long Width = 0;
    long Height = 0;
    // For the document information (UTF-8).
    std::string Title;
    std::string Author;
    // The PDF's bookmarks, a reader's contents (the chapters).
    std::vector<PdfBookmark> Bookmarks = {};
};
// The kept PDF (when there is one) fitted to the book's page, else the print
// file, as the PDF `pdf`, with the title and author in its information and
// the bookmarks as its outline;
// false (and no file) when Ghostscript is missing or failed.
bool MakeBookPdf(const BookPdfRequest& request, const std::string& pdf);

}  // namespace office
