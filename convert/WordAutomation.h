#pragma once
// The word processor reads foreign documents for the imports: it re-saves a
// document as HTML for the HTML pipeline, or as plain text for the plain-text
// engine. A run is judged by the file it leaves behind. Paths are program
// paths.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/office/OfficeSuite.h"

namespace core {
struct BookSession;
}

namespace convert {

// True when the document was saved as HTML at `htmlPath` and the file is not
// empty. A page given as input is kept as it was; `quiet` hides the failure
// message, never the one for a missing word processor.
bool SaveAsHtmlWithWord(const std::string& documentPath, const std::string& htmlPath, bool quiet);

// The same for the joined pages of a lit book, which lose their meta tags
// and XML declaration for good (a charset in them would mislead the
// processor). A UTF-16 result is brought into the book language's code page;
// one that cannot be is a failure.
bool SaveLitHtmlAsHtmlWithWord(const std::string& inputPath, const std::string& htmlPath,
                               bool quiet);

// The html0 book made from the document's text, or "" on failure;
// `outputPath` receives what the plain-text engine returned.
std::string ConvertWithWordAsTextToHtml0(core::BookSession& book, const std::string& documentPath,
                                         std::string& outputPath);

void ShowWordRequiredMessage();

// The save code page of the word processor's runs: the book language's.
int32_t WordSaveCodePage();
// A new word-processor application working in the instance's work folder.
std::unique_ptr<office::Application> CreateWordApplication();
// A file of this instance's work folder (made when missing).
std::string WorkFilePath(const std::string& name);

}  // namespace convert
