#pragma once
// The HTML fragment editor's work without its window: the empty code page and
// its work file, the code read back from the view, and the code written back
// into the book in place of the fragment that was shown.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace notes {

struct ViewerFont {
    std::string Name = "Times New Roman";
    float Size = 12;
    bool Bold = true;
};
// The viewer font of the settings.
ViewerFont FragmentEditorFont();

// The page the code view shows while there is no code.
std::string EmptyCodePage(const ViewerFont& font);
// "HtmlEditor1.htm" in this instance's work folder: instances never share it.
std::string FragmentWorkFile();
// The empty code page as UTF-16LE after FF FE.
bool WriteEmptyFragmentFile(const std::string& path, const ViewerFont& font);

// The code as the view's text gives it (book code page): its CR LF pairs go,
// and every no-break space the view put for a blank becomes a blank again (the
// book's own no-break spaces stand in the code as "&nbsp;").
std::string CodeFromViewText(std::string text);

// The code of the whole book body without its BODY tags; a page without a
// BODY gives its inner markup without HEAD and META tags.
std::string WholeBookCode(const html::Document& doc);
// Code with an upper-case tag beginning with T: only a whole table may take it.
bool CodeHasTables(const std::string& code);

// The book selection whose code was shown, as model positions.
struct ShownFragment {
    int Start = 0, End = 0;
};

struct ApplyRequest {
    std::string Code;
    bool WholeCode = false;
    // The shown code held "<T": only a whole table may be replaced.
    bool FragmentHasTables = false;
    // What was shown; none when nothing was.
    std::optional<ShownFragment> Shown;
};

enum class ApplyOutcome {
    Applied,
    NothingToDo,       // whole code without a BODY
    SelectionChanged,  // the book's selection is no longer the shown fragment
    NotOneTable,       // the table rule is not met
};

struct ApplyResult {
    ApplyOutcome Outcome = ApplyOutcome::NothingToDo;
    // The engine steps the change took (the editor's Undo repeats them).
    int32_t UndoSteps = 0;
    // The new content, to select again; none when there is nothing to select.
    std::optional<html::TextRange> Applied;
};

// Writes the code into the book (marks it changed and counts its undo steps);
// the refusals show their message and leave the book as it was.
ApplyResult ApplyCodeToBook(html::Document& doc, const ApplyRequest& request);

}  // namespace notes
