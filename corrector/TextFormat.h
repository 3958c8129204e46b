#pragma once
// Inline formatting of the selected text of the book: bold, italic,
// underline, superscript and subscript as toggles, upper, lower and proper
// case, blanks removed, letter-spaced text set solid in italics.
#include <optional>
#include <string>

#include "platform/html/TextRange.h"

namespace html {
class Document;
}

namespace corrector {

struct TextFormatResult {
    // A known command ran on a text selection.
    bool Ran = false;
    // The formatted text, for the main window to select again shortly after
    // (pasting may leave no selection).
    std::optional<html::TextRange> FormattedRange;
};

// commandKey: "bold", "italic", "underline", "superscript", "subscript",
// "upper case", "lower case", "proper case", "remove spaces",
// "multi spaces -> italic"; any other key does nothing.
TextFormatResult FormatSelectedText(html::Document& doc, const std::string& commandKey);

// The markup wrapped in the inline tags: a leading indent stays outside
// them, and in a selection of whole blocks the tags go inside each indented
// paragraph (or centred block, or heading); with blocks of mixed kinds
// nothing changes. The paste puts the result over the range.
void WrapInlineTags(std::string& html, const std::string& startTag, const std::string& endTag);
void PasteWithInlineTags(html::TextRange& range, std::string& html, const std::string& startTag,
                         const std::string& endTag);

// The blanks either side of a formatted range that pasting turned into
// no-break spaces become plain blanks again; each one restored is one more
// undo step, added to `undoSteps`.
struct BlankFlags {
    bool Before = false, After = false;
};
BlankFlags BlanksAround(const html::TextRange& range);
void RestoreBlanksAround(const html::TextRange& range, BlankFlags flags, int& undoSteps);

}  // namespace corrector
