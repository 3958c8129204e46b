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
// Ghostscript is missing or failed.
bool PrintPdfAsPostScript(const std::string& pdf, const std::string& postScript);
// A PostScript print file as a PDF; false (and no file) when Ghostscript is
// missing or failed.
bool ConvertPostScriptToPdfFile(const std::string& postScript, const std::string& pdf);

}  // namespace office
