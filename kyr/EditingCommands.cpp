/*
 * Carries out the editing commands of the source view and enters them by name in the table of
 * EditorCommands. Most take a fresh range from the selection, change or move it, and select it
 * again where the user should see the result. They share Editor.UndoCount, which tells UndoEdits
 * and RedoEdits how many engine steps belong to one user action. Typed steps add up through
 * CountTypedStep for as long as they follow each other without a gap.
 */
#include "kyr/EditingCommands.h"

#include <algorithm>
#include <limits>

#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "kyr/NodeShifting.h"
#include "kyr/Pasting.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

namespace kyr {
namespace {

// Each call gives a new range; moving it leaves the user's selection alone until Select is called.
html::TextRange Current(html::Document& doc) {
    return html::GetSelection(&doc).CreateRange();
}

struct FieldKind {
    const char *Start, *End;
};

// Any other kind falls through to the plain "b" span.
FieldKind FieldOf(const std::string& kind) {
    if (kind == "tag") return {"<SPAN class=et>", "</SPAN>"};
    if (kind == "attribute") return {"<FONT class=en>", "</FONT>"};
    if (kind == "value") return {"<FONT class=ev>", "</FONT>"};
    return {"<SPAN class=b>", "</SPAN>"};
}

// A span right after or right before the caret: no field goes there. The
// one-character ranges on either side are asked (a collapsed range holds no
// markup).
bool HoldsSpan(const html::TextRange& r) {
    // Both tests are needed: the character may bring a span's markup with it, or lie inside a span
    // that its own markup does not show. The parent may be null.
    const html::Element* parent = r.ParentElement();
    return r.HtmlText().find("<SPAN") != std::string::npos ||
           (parent && parent->TagName() == "SPAN");
}

bool SpanBesideCaret(html::Document& doc) {
    html::TextRange after = Current(doc);
    after.Collapse(false);
    after.MoveEnd("character", 1);
    html::TextRange before = Current(doc);
    before.Collapse(true);
    before.MoveStart("character", -1);
    return HoldsSpan(after) || HoldsSpan(before);
}

std::string Upper(const std::string& s) {
    return UpperUtf8Letters(s);
}

std::string Lower(const std::string& s) {
    return LowerUtf8Letters(s);
}

// The length of the UTF-8 sequence that starts with the byte.
size_t SequenceLength(unsigned char c) {
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

}  // namespace

void InsertEditField(html::Document& doc, const std::string& kind) {
    const FieldKind f = FieldOf(kind);
    html::TextRange r = Current(doc);
    // Selected text is wrapped as plain text, so formatting inside it is lost. Its brackets are
    // escaped because the result is pasted as markup.
    if (r.BoundingWidth() > 0) {
        std::string t = r.Text();
        core::ReplaceAll(t, "<", "&lt;");
        core::ReplaceAll(t, ">", "&gt;");
        r.PasteHtml(std::string(f.Start) + t + f.End);
        return;
    }
    if (SpanBesideCaret(doc)) return;
    // The field is pasted with a non-breaking space as its content, so that there is a character
    // to step back over. That character is then replaced, by a blank for an attribute and by
    // nothing for the other kinds, which leaves the caret in the field.
    r.PasteHtml(std::string(f.Start) + "&nbsp;" + f.End);
    r.MoveStart("character", -1);
    r.SetText(kind == "attribute" ? " " : "");
    r.Select();
}

void DeleteSelection(html::Browser& browser) {
    browser.ExecWB(33, 0);
    Kyr().Editor.UndoCount = 1;
}

void MoveCaretByCharacter(html::Document& doc, const std::string& direction) {
    // Cancelled so that the key's default action does not move the caret as well.
    CancelCurrentEvent(doc);
    html::TextRange r = Current(doc);
    r.Move("character", direction == "left" ? -1 : 1);
    r.Select();
}

void MoveCaretByWord(html::Document& doc, const std::string& direction) {
    CancelCurrentEvent(doc);
    html::TextRange r = Current(doc);
    // A selection is first reduced to the edge that lies in the direction of travel, so the word
    // is counted from there.
    r.Collapse(direction == "left");
    r.Move("word", direction == "left" ? -1 : 1);
    r.Select();
}

void InsertNonBreakingSpace(html::Document& doc) {
    const KyrState& k = Kyr();
    html::TextRange r = Current(doc);
    // With the setting on, the character 7F goes into the view in place of the real non-breaking
    // space.
    r.SetTextUtf8(k.Settings.ShowNbsp == 1 ? std::string(1, '\x7F') : std::string("\xC2\xA0"));
    Kyr().Editor.UndoCount = 1;
}

// Call it after the edit, since it reads the undo depth the edit has left. A first step at depth 5
// sets TypingFrom to 4 and the count to 1; the next at depth 6 makes it 2. If another command then
// takes depth 7, the step typed at 8 does not follow on, so a new run starts from 7 with a count
// of 1.
void CountTypedStep(html::Document& doc) {
    EditorState& ed = Kyr().Editor;
    const size_t depth = doc.UndoDepth();
    if (depth == 0) return;
    if (!ed.TypingOpen || ed.TypingTo + 1 != depth) ed.TypingFrom = depth - 1;
    ed.TypingTo = depth;
    ed.TypingOpen = true;
    // Capped at 32767, the largest value the 16-bit count can hold.
    ed.UndoCount = static_cast<int16_t>(
        std::min<size_t>(depth - ed.TypingFrom, std::numeric_limits<int16_t>::max()));
}

// UndoCount stays as it is, so the finished run can still be undone in one go; only the next typed
// step starts counting anew.
void EndTypingRun() {
    Kyr().Editor.TypingOpen = false;
}

void InsertSpaceAtCaret(html::Document& doc, bool nonBreaking) {
    CancelCurrentEvent(doc);
    if (nonBreaking) {
        InsertNonBreakingSpace(doc);
        // Replaces the count of 1 just set, so that the character joins the run being typed.
        CountTypedStep(doc);
        return;
    }
    html::TextRange before = Current(doc);
    before.Collapse(true);
    before.MoveStart("character", -1);
    // A blank already stands before the caret or selection, so nothing is inserted and a selection
    // stays as it is.
    if (before.Text().rfind(' ', 0) == 0) return;
    html::TextRange after = Current(doc);
    after.Collapse(false);
    after.MoveEnd("character", 1);
    html::TextRange r = Current(doc);
    if (after.Text().rfind(' ', 0) == 0) {
        // No two blanks in a row: the blank that stands there is the one
        // typed, and the caret goes past it, so that the words typed next
        // do not run into the word before.
        if (r.IsCollapsed()) {
            // The range covers the blank that follows; its end is the place behind it.
            after.Collapse(false);
            after.Select();
        }
        return;
    }
    r.SetText(" ");
    r.Select();
    CountTypedStep(doc);
}

void UndoEdits(html::Browser& browser) {
    // A count of 0 still undoes one step. The count is not cleared afterwards, so a redo that
    // follows repeats as many steps as were undone.
    const int n = Kyr().Editor.UndoCount > 0 ? Kyr().Editor.UndoCount : 1;
    for (int i = 0; i < n; ++i) browser.ExecWB(15, 0);
}

void RedoEdits(html::Browser& browser) {
    const int n = Kyr().Editor.UndoCount > 0 ? Kyr().Editor.UndoCount : 1;
    for (int i = 0; i < n; ++i) browser.ExecWB(16, 0);
}

namespace {

// Kyr's view markup carries its own format beside the text.
void PutOnClipboard(html::Document& doc, const std::string& text, bool markup) {
    winapi::IClipboard& clip = doc.GetWindow().ClipboardData();
    // If the clipboard can't be opened, the command ends quietly and the old content stays.
    if (!clip.Open()) return;
    // Emptying also removes the markup format of an earlier copy, which must not remain beside
    // plain text.
    clip.Empty();
    clip.SetText(text);
    // The format's single byte is only a flag; the markup itself is in the text.
    if (markup) clip.SetFormat(KyrMarkupFormat, {1});
    clip.Close();
}

}  // namespace

void CopySelectionHtml(html::Browser& browser, bool cut) {
    // The browser must have a document, as the pointer is used unchecked.
    html::Document& doc = *browser.GetDocument();
    CancelCurrentEvent(doc);
    // The engine breaks long lines of a range's markup after a blank.
    PutOnClipboard(doc, core::ReplaceAllCopy(Current(doc).HtmlText(), std::string(" ") + CrLf, " "),
                   true);
    // Deleted only after the copy, which reads the same selection.
    if (cut) DeleteSelection(browser);
}

void CopySelectionText(html::Document& doc) {
    CancelCurrentEvent(doc);
    PutOnClipboard(doc, Current(doc).Text(), false);
}

// Words are split at blanks alone, so a letter after a tab or line break becomes lower case.
// Several blanks in a row give empty pieces and are all kept: "hELLO  wORLD" becomes "Hello
// World".
std::string MakeProperCase(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t blank = text.find(' ', start);
        const std::string piece =
            text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        if (!piece.empty()) {
            // The whole first sequence is taken, since half of a two-byte letter could not be
            // changed to upper case.
            const size_t first = SequenceLength(static_cast<unsigned char>(piece[0]));
            out += Upper(piece.substr(0, first)) + Lower(piece.substr(first));
        }
        if (blank == std::string::npos) break;
        out += ' ';
        start = blank + 1;
    }
    return out;
}

void ChangeSelectionCase(html::Document& doc, const std::string& kind) {
    html::TextRange r = Current(doc);
    std::string t = r.Text();
    if (kind == "lower case")
        t = Lower(t);
    else if (kind == "upper case")
        t = Upper(t);
    else if (kind == "proper case")
        t = MakeProperCase(t);
    // Writing the text moves the range's start, so the old one is kept to select the changed text
    // again. If it was 10 and is 15 afterwards, the start goes back by 5. An unknown kind writes
    // the text back unchanged.
    const int before = r.Start();
    r.SetText(t);
    r.MoveStart("character", before - r.Start());
    r.Select();
    Kyr().Editor.UndoCount = 1;
}

void ApplyInlineStyleTag(html::Document& doc, const std::string& style) {
    // Any style but the first three gives "sub".
    const char* tag = style == "Bold"          ? "strong"
                      : style == "Italic"      ? "emphasis"
                      : style == "Superscript" ? "sup"
                                               : "sub";
    html::TextRange r = Current(doc);
    // The tag's brackets are entities, so the view shows the tag as text of the book and does not
    // format the selection itself.
    const std::string open = std::string("<SPAN class=t>&lt;") + tag + "&gt;</SPAN>";
    const std::string close = std::string("<SPAN class=t>&lt;/") + tag + "&gt;</SPAN>";
    r.PasteHtml(open + r.HtmlText() + close);
    Kyr().Editor.UndoCount = 1;
}

bool ExtendSelectionByShiftClick(html::Document& doc) {
    EditorState& ed = Kyr().Editor;
    // Works only from an anchor that has some width and was left by a whole-node selection;
    // otherwise false is returned and nothing is touched, not even the event.
    if (!ed.ShiftClickAnchor || ed.ShiftClickAnchor->BoundingWidth() <= 0 || !ed.WholeNodesSelected)
        return false;
    html::Element* body = doc.Body();
    // Kept because selecting may scroll the view; the position is restored after it.
    const int top = body ? body->ScrollTop() : 0;
    CancelCurrentEvent(doc);
    int32_t first = -1, last = -1;
    // The four flags go by position: select the nodes, no markup, leave the key event, remember
    // the anchor. The indices are not used here.
    SelectWholeNodes(doc, first, last, {true, false, false, true});
    doc.GetWindow().ScrollTo(0, top);
    // The widened selection becomes the anchor of the next shift click.
    ed.ShiftClickAnchor = Current(doc);
    ed.WholeNodesSelected = true;
    return true;
}

void RegisterEditingCommands(html::Browser& browser) {
    auto& c = EditorCommands();
    // The commands that need the browser keep this pointer, so the browser must outlive its
    // entries in the table.
    html::Browser* b = &browser;
    c["InsertEditField"] = [](html::Document& d, const std::string& a) { InsertEditField(d, a); };
    c["DeleteSelection"] = [b](html::Document&, const std::string&) { DeleteSelection(*b); };
    c["MoveCaretByWord"] = [](html::Document& d, const std::string& a) { MoveCaretByWord(d, a); };
    c["MoveCaretByCharacter"] = [](html::Document& d, const std::string& a) {
        MoveCaretByCharacter(d, a);
    };
    c["InsertSpaceAtCaret"] = [](html::Document& d, const std::string& a) {
        // "ctrl" asks for the non-breaking space; any other argument gives an ordinary one.
        InsertSpaceAtCaret(d, a == "ctrl");
    };
    c["InsertNonBreakingSpace"] = [](html::Document& d, const std::string&) {
        InsertNonBreakingSpace(d);
    };
    c["UndoEdits"] = [b](html::Document&, const std::string&) { UndoEdits(*b); };
    c["RedoEdits"] = [b](html::Document&, const std::string&) { RedoEdits(*b); };
    c["CopySelectionHtml"] = [b](html::Document&, const std::string& a) {
        CopySelectionHtml(*b, a == "cut");
    };
    c["CopySelectionText"] = [](html::Document& d, const std::string&) { CopySelectionText(d); };
    c["ChangeSelectionCase"] = [](html::Document& d, const std::string& a) {
        ChangeSelectionCase(d, a);
    };
    c["ApplyInlineStyleTag"] = [](html::Document& d, const std::string& a) {
        ApplyInlineStyleTag(d, a);
    };
    c["PasteClipboardText"] = [](html::Document& d, const std::string&) { PasteClipboardText(d); };
    c["PasteClipboardHtml"] = [](html::Document& d, const std::string&) { PasteClipboardHtml(d); };
    c["ShiftNodesRight"] = [](html::Document& d, const std::string&) { ShiftNodesRight(d); };
    c["ShiftNodesLeft"] = [](html::Document& d, const std::string&) { ShiftNodesLeft(d); };
    c["ExtendSelectionByShiftClick"] = [](html::Document& d, const std::string&) {
        // The table's commands return nothing, so whether the selection was extended is not passed
        // on.
        ExtendSelectionByShiftClick(d);
    };
}

}  // namespace kyr
