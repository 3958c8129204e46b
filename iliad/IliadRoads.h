#pragma once
// The roads that make the iLiad book files: plain text by the program itself,
// and HTML through the office suite that stands in for the word processor.
#include <string>

#include "iliad/IliadControls.h"

namespace iliad {

// The book as iLiad plain text: paragraphs indented, one empty line at most
// between lines, the heading and an empty line first; a full make (not a
// test) begins with two empty lines and ends with the credit block.
std::string IliadBookToText(std::string html, bool test);

// The code page the book's files are written in: 1252 for a Western book,
// anything else means UTF-8 with a byte-order mark.
int IliadBookCodePage();

// The book page for Word or OpenDozevi written to the work file, with the
// book's charset; `testPiece` leaves the footnotes out. False (after the
// message) when the notes of a full make cannot be found.
bool WriteWordProcessorPage(IliadControls& controls, bool test, bool testPiece, bool openDozevi);

void MakeILiadTxt(IliadControls& controls, bool& test);
void MakeILiadHtml(IliadControls& controls, bool& test);
// PDF through OpenDozevi: exported hidden, or shown to the user who exports it.
void MakeILiadPdfWithOpenDozevi(IliadControls& controls, bool& test);
void MakeILiadPdfWithUserOpenDozevi(IliadControls& controls, bool& test);
void ShowOpenDozeviNotFoundMessage();
// PDF through the word processor: printed to the PDF printer's PostScript
// file, or shown to the user with the page set up.
void MakeILiadPdfWithPdfCreator(IliadControls& controls, bool& test);
void MakeILiadPdfWithUserWord(IliadControls& controls, bool& test);
// True when a printer named PDFCreator (any letter case) is installed (the
// system's PDF printer, Ghostscript, is offered under that name); else the
// message that says what is missing, when asked.
bool CheckPdfCreatorInstalled(bool showMessage);
// The book's PDF at the output path made by the PDF printer's converter of
// the print file `printFile` (patched to the iLiad page) and the PDF kept
// beside it, with the book's title and author in its information; false when
// no PDF came of it.
bool ConvertPostScriptToPdf(IliadControls& controls, const std::string& printFile);
// The remembered paper settings of the PDF printer back into the registry
// (those never remembered, or out of range, are left as they are).
void RestorePdfCreatorPaperSettings();

}  // namespace iliad
