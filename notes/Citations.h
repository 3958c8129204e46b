#pragma once
// The book's citation file: the passages a person keeps from one book, in an
// HTML file ".cit" beside the book. Where it is found or made, the texts
// written into it (the blank template, the book-data head, the saved form)
// and the clean-up of the edited document on saving. Byte strings in the ANSI
// code page, CR LF between lines.
#include <cstdint>
#include <string>

#include "core/FileOperations.h"

namespace html {
class Document;
}

namespace notes {

// The citation file shown in the citations window ("" while none) and its
// name without folder and extension, for the window caption.
struct CitationState {
    std::string CurrentFile, CurrentName;
};
CitationState& Citations();
void ResetCitations();

// "Citations" under the program folder (made when the window loads).
std::string CitationFolder();
std::string BlankCitationTemplatePath();
// The open book's own citation file; "" while no book is loaded.
std::string BookCitationPath();

// The blank template, under the book language's charset.
std::string BlankCitationTemplate();
bool WriteBlankCitationTemplate(const std::string& path);

// What the book-data head says about the book.
struct CitedBook {
    std::string Name, SourcePath;
    core::DateTime Created;
    int64_t Size = 0;
};
CitedBook CurrentCitedBook();
// A date with its time as the system writes them (its short date, then the
// time; a time of midnight gives the date alone).
std::string CitationDateTimeText(const core::DateTime& t);
std::string CitationHeadLine(const CitedBook& book);
// A file holding the head alone.
std::string CitationHeadFileText(const std::string& headLine);

// The serialised document stripped of its frame (doctype, head, html, body,
// meta and base-font tags) and of the empty reading-position anchor.
std::string CleanCitationText(std::string text);
// The saved form around a cleaned text; an empty charset is windows-1251.
std::string SavedCitationText(const std::string& charset, const std::string& backColor,
                              const std::string& textColor, const std::string& cleaned);

enum class CitationSource { NoBook, Own, Copied, Template };
struct OpenedCitation {
    CitationSource Source = CitationSource::NoBook;
    std::string Path;
    // Made from the template: the first load writes the head.
    bool HeadPending = false;
};
// Finds or makes the open book's citation file and makes it current.
OpenedCitation OpenBookCitationFile();
// Makes `path` the current citation file.
void SetCurrentCitationFile(const std::string& path);
// The current file replaced by a file with the current book's head; false
// (the old file kept) when it cannot be written.
bool WriteCitationHeaderFile();
// The document saved into `path` in its cleaned form. False, with the old
// file left as it was, when the document gives no text or the write fails.
bool SaveCitationDocument(const html::Document& doc, const std::string& path);

// Addresses the citations view never goes to.
bool CitationNavigationRefused(const std::string& url);
// The name chosen in the save dialog with ".cit" in place of its extension.
std::string CitationSaveAsTarget(const std::string& chosen);

}  // namespace notes
