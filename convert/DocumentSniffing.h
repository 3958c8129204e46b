#pragma once
// What a document really holds, whatever its extension says, and the routes
// that take HTML or text as plain text for the plain-text engine. Paths are
// program paths; work files lie in the instance's work folder.
#include <string>
#include <vector>

namespace core {
struct BookSession;
}

namespace convert {

// "doc", "rtf", "html" or "txt"; an unreadable file is "txt". A zip archive
// is "doc" when it is a later word processor's document (which the office
// suite reads) and "zip" otherwise: no text. An open document text in one
// XML file is "doc" too.
std::string DetectDocumentType(const std::string& path);

// True when the text holds "<HTML" in any case and at least five "<". With a
// path the file is read into `text` first; a UTF-16 text is converted to the
// book language's code page in place, and the caller keeps that form.
bool IsHtmlText(std::string& text, const std::string& path);

// The html0 book of the file's plain text in the session's book folder, or ""
// on failure (with a message unless quiet); `outputPath` receives what the
// engine returned.
std::string ConvertAsPlainTextToHtml0(core::BookSession& book, const std::string& inputPath,
                                      std::string& outputPath, bool quiet);

// A page of plain text as the plain-text engine's HTML, through its explicit
// output into work files of the instance's work folder that are removed after.
std::string PlainPageThroughEngine(core::BookSession& book, const std::string& text);

// Joins the pages into one HTML file at `outputPath`; every page file is
// deleted, and a page of plain text goes through the plain-text engine first.
void JoinHtmlFiles(core::BookSession& book, const std::vector<std::string>& pages,
                   const std::string& outputPath);

}  // namespace convert
