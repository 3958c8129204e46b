#pragma once
// The book as plain text: a paragraph a line behind its indent of blanks,
// centred paragraphs and headings indented twice, an empty line after a
// heading and for every line break, no markup, and the credit block.
#include <string>

namespace convert {

struct TextExportRequest {
    std::string OutputPath;
    // Convert `BookText` in place of the current book file.
    bool UseGivenText = false;
    std::string BookText;
};

// The text file's content for the book's html0 text.
std::string Html0ToText(std::string text);
// Writes the file; a failure is shown to the user.
void ExportHtml0ToText(const TextExportRequest& request);

// One line of plain text out of a piece of the pipeline's work text; with
// `keepCode25` its line-break marks stay.
void StripTagsAndWordMarks(std::string& text, bool keepCode25);

}  // namespace convert
