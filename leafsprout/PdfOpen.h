#pragma once
// Opening a PDF into the page window, stepping through its pages, the tools
// window's page fields and document commands, and the title and author that
// the title window takes from the document.
#include <string>

namespace leafsprout {

// path: a program path. Reports "file not found", "not supported file type"
// and "cannot open file"; a failed open keeps the document shown before.
void OpenPdf(const std::string& path);
void CheckPages();
void EnableDocumentCommands(bool enabled);
void ResetToolsWindow();
void GoToScrolledPage();

// The document's author and title (trimmed, transliterated for
// "windows-1251") over the fields; an empty value leaves its field.
void ReadPdfMetadata(const std::string& encoding, std::string& author, std::string& title);

// The PDF layer as the program's document opener; its messages go to the
// error log.
void InstallPdfLayer();

}  // namespace leafsprout
