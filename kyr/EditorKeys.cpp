/*
 * Turns the source view's unpainted markup into painted markup, and maps editor keys to commands.
 * A repaint takes the whole nodes under the selection, strips the old painting from their markup,
 * paints it afresh, puts it in the nodes' place and sets the caret again. For keys, one lookup
 * gives the binding and a second finds its command in the shared table in Kyr().Editor. The
 * question whether a key cancels and the actual run use the same two lookups, so their answers
 * agree as long as the command table does not change in between.
 */
#include "kyr/EditorKeys.h"

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/KyrState.h"
#include "kyr/SourceView.h"
#include "platform/html/TextRange.h"

namespace kyr {

namespace {

// Stand for the brackets of a comment while tags are painted.
constexpr char CommentStart = '\x03';
constexpr char CommentEnd = '\x04';

using RepaintPlace = SelectedNodes;

}  // namespace

// A selection without width counts as a bare caret, and its point is noted before the nodes are
// looked up, so place may be partly filled even when the result is false. On that early return the
// selection is still as the user left it.
bool TakeSelectedNodes(html::Document& doc, SelectedNodes& place, std::string& m) {
    html::TextRange r1 = html::GetSelection(&doc).CreateRange();
    if (r1.BoundingWidth() <= 0) {
        place.BareCaret = true;
        place.X = r1.BoundingLeft();
        place.Y = r1.BoundingTop();
    }
    int32_t a = GetNodeIndexAtRangeStart(r1), b = GetNodeIndexAtRangeEnd(r1);
    if (a < 1 || b < 1) return false;
    html::TextRange ra = html::GetSelection(&doc).CreateRange(), rb = ra;
    ra.MoveToElementText(doc.All(a));
    rb.MoveToElementText(doc.All(b));
    // Two nodes that span exactly the same text, such as a parent and its only child, count as
    // one, the one at the start. Its own outer markup is then taken, not that of a range.
    if (ra.CompareEndPoints("StartToStart", rb) == 0 && ra.CompareEndPoints("EndToEnd", rb) == 0)
        b = a;
    if (a == b) {
        m = doc.All(a)->OuterHtml();
    } else {
        // The range is widened to the outer edges of both nodes and selected, because
        // ReplaceSelectedNodes removes several nodes by clearing the selection.
        r1.SetEndPoint("StartToStart", ra);
        r1.SetEndPoint("EndToEnd", rb);
        r1.Select();
        // The engine breaks long lines of a range's markup after a blank.
        m = core::ReplaceAllCopy(r1.HtmlText(), std::string(" ") + CrLf, " ");
    }
    place.First = a;
    place.Last = b;
    return true;
}

namespace {

void PutNodesBack(html::Document& doc, const RepaintPlace& place, const std::string& m) {
    ReplaceSelectedNodes(doc, place.First, place.Last, m);
}

// After a bare caret the noted point is enough. Otherwise the view is first scrolled to where it
// stood at the last click, since the recorded caret offsets are window coordinates and would hit
// other text at another scroll position.
void PutCaretBack(html::Document& doc, const RepaintPlace& place) {
    const EditorState& ed = Kyr().Editor;
    html::TextRange r0 = html::GetSelection(&doc).CreateRange();
    if (place.BareCaret) {
        r0.MoveToPoint(place.X - 1, place.Y);
    } else {
        doc.GetWindow().ScrollTo(ed.ClickScrollLeft, ed.ClickScrollTop);
        r0.Collapse(true);
        r0.MoveToPoint(ed.CaretOffsetLeft, ed.CaretOffsetTop);
    }
    r0.Select();
}

}  // namespace

// Removing and inserting are separate engine steps, hence an UndoCount of 2. The index is looked
// up again after the removal: with node 12 gone, index 12 names the element that followed it, and
// the markup goes in front of that one.
void ReplaceSelectedNodes(html::Document& doc, int32_t first, int32_t last, const std::string& m) {
    Kyr().Editor.UndoCount = 2;
    if (first != last)
        html::GetSelection(&doc).Clear();
    else if (html::Element* node = doc.All(first))
        node->SetOuterHtml("");
    if (html::Element* next = doc.All(first))
        next->InsertAdjacentHtml("beforeBegin", m);
    else if (html::Element* body = doc.Body())
        // The last node of the body has nothing after it: append.
        body->InsertAdjacentHtml("beforeEnd", m);
}

// The view holds the book's own tags as escaped text, so only real elements match here and the
// book's tags survive.
void StripViewPainting(std::string& m) {
    core::RegExpReplaceInPlace(m, "<FONT[^>]*>", "", false);
    core::ReplaceAll(m, "</FONT>", "");
    core::RegExpReplaceInPlace(m, "<SPAN[^>]*>", "", false);
    core::ReplaceAll(m, "</SPAN>", "");
    core::ReplaceAll(m, "<B>", "");
    core::ReplaceAll(m, "</B>", "");
}

// Comment brackets are swapped for two control characters first, so that the tag painting below
// does not take them for tag brackets; the last two lines turn them back into escaped brackets
// inside a comment span. Markup that is already painted has to go through StripViewPainting first,
// or the spans would nest.
void PaintViewMarkup(std::string& m) {
    core::ReplaceAll(m, "&lt;!--", std::string(1, CommentStart) + "!--");
    core::ReplaceAll(m, "--&gt;", std::string("--") + CommentEnd);
    const KyrSettings& s = Kyr().Settings;
    // Highlighting wins over bold tags, and bold is used only where the view's font is not bold
    // already. Comments get their span in every case.
    if (s.TagHighlighting != 0) {
        core::ReplaceAll(m, "&lt;", "<SPAN class=t>&lt;");
        core::ReplaceAll(m, "&gt;", "&gt;</SPAN>");
        PaintTagAttributes(m);
    } else if (s.TagFontWeight == "bold" && s.ViewFontWeight != "bold") {
        core::ReplaceAll(m, "&lt;", "<B>&lt;");
        core::ReplaceAll(m, "&gt;", "&gt;</B>");
    }
    core::ReplaceAll(m, std::string(1, CommentStart), "<SPAN class=c>&lt;");
    core::ReplaceAll(m, std::string(1, CommentEnd), "&gt;</SPAN>");
}

void RepaintSelectedNodes(html::Document& doc, bool returnOnly, std::string& html) {
    if (returnOnly) {
        PaintViewMarkup(html);
        return;
    }
    RepaintPlace place;
    std::string m;
    if (!TakeSelectedNodes(doc, place, m)) return;
    StripViewPainting(m);
    PaintViewMarkup(m);
    PutNodesBack(doc, place, m);
    PutCaretBack(doc, place);
}

namespace {

// Windows virtual key codes. The letters in the table below need no entry, as their codes equal
// the capital letters.
enum Key : int {
    KeyTab = 9,
    KeyEsc = 27,
    KeyIns = 45,
    KeyDel = 46,
    KeyF3 = 114,
    KeyF4 = 115,
    KeyF5 = 116,
};

struct KeyRow {
    int Code;
    const char* Command;
    const char* Argument;
};

// The Ctrl keys; Shift and Alt do not matter.
constexpr KeyRow CtrlKeys[] = {
    {'Z', "UndoEdits", ""},
    {'Y', "RedoEdits", ""},
    {'X', "CopySelectionHtml", "cut"},
    {'C', "CopySelectionHtml", "copy"},
    {KeyIns, "CopySelectionHtml", "copy"},
    {'V', "PasteClipboardText", ""},
    {'T', "CopySelectionText", ""},
    {'H', "PasteClipboardHtml", ""},
    {'B', "ApplyInlineStyleTag", "Bold"},
    {'I', "ApplyInlineStyleTag", "Italic"},
};

// The file keys without Ctrl; the engine's handling goes on.
constexpr KeyRow FileKeys[] = {
    {KeyF3, "LoadNewFbFile_Dialog", ""},
    {KeyF4, "SaveFb2File", ""},
    {KeyF5, "SaveFileAs_Dialog", ""},
};

EditorKeyBinding FromRow(const KeyRow& row, bool cancels) {
    return {row.Command, row.Argument, cancels};
}

}  // namespace

// The order of the tests decides: F3 to F5 match first and only without Ctrl, Esc matches with any
// modifier, and Tab with Shift is left to the engine even when Ctrl is down. An empty binding
// means that no command runs.
EditorKeyBinding LookUpEditorKey(int keyCode, bool ctrl, bool /*alt*/, bool shift) {
    if (!ctrl)
        for (const KeyRow& row : FileKeys)
            if (row.Code == keyCode) return FromRow(row, false);
    if (keyCode == KeyEsc) return {"RepaintSelectedNodes", "", true};
    if (keyCode == KeyTab) {
        if (shift) return {};
        return {ctrl ? "ShiftNodesLeft" : "ShiftNodesRight", "", true};
    }
    if (!ctrl) {
        if (shift && keyCode == KeyIns) return {"PasteClipboardText", "", true};
        if (shift && keyCode == KeyDel) return {"CopySelectionHtml", "cut", true};
        return {};
    }
    for (const KeyRow& row : CtrlKeys)
        if (row.Code == keyCode) return FromRow(row, true);
    return {};
}

std::map<std::string, EditorCommand>& EditorCommands() {
    return Kyr().Editor.Commands;
}

namespace {

void RepaintCommand(html::Document& doc, const std::string& /*argument*/) {
    std::string none;
    RepaintSelectedNodes(doc, false, none);
}

// A registered, non-empty function wins; only the repaint has a fallback, static because its
// address is returned. The pointer may lead into the command table, so a running command must not
// remove or replace its own entry.
const EditorCommand* CommandOf(const EditorKeyBinding& b) {
    static const EditorCommand builtInRepaint = RepaintCommand;
    if (b.Command.empty()) return nullptr;
    auto it = EditorCommands().find(b.Command);
    if (it != EditorCommands().end() && it->second) return &it->second;
    return b.Command == "RepaintSelectedNodes" ? &builtInRepaint : nullptr;
}

}  // namespace

// False for F3 to F5 even though their commands run, because those bindings do not cancel.
bool EditorKeyCancels(int keyCode, bool ctrl, bool alt, bool shift) {
    const EditorKeyBinding b = LookUpEditorKey(keyCode, ctrl, alt, shift);
    return b.Cancels && CommandOf(b);
}

bool HandleEditorShortcutKey(html::Document& doc, int keyCode, bool ctrl, bool alt, bool shift) {
    const EditorKeyBinding b = LookUpEditorKey(keyCode, ctrl, alt, shift);
    const EditorCommand* command = CommandOf(b);
    if (!command) return false;
    if (b.Cancels) CancelCurrentEvent(doc);
    (*command)(doc, b.Argument);
    return b.Cancels;
}

}  // namespace kyr
