/*
 * Puts clipboard text into the source view, choosing the place by what stands before and after the
 * selection in its line. Both pastes read the clipboard through one helper, find the node at the
 * selection, refuse the first node, and then insert before the line, after it, or into it. They
 * differ inside a line: the html paste splits it around the new lines, while the ordinary paste
 * merges the copied lines into it. Positions come from the current selection, but the caret
 * afterwards is usually computed from the click position kept in the editor state.
 */
#include "kyr/Pasting.h"

#include <optional>

#include "core/MiscFunctions.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

namespace kyr {

const char* const KyrMarkupFormat = "Kyr view markup";

namespace {

// OwnMarkup tells whether the text came with Kyr's own format; PasteClipboardText escapes the text
// when it did not.
struct ClipboardText {
    std::string Text;
    bool OwnMarkup = false;
};

// Yields nothing when the clipboard cannot be opened or its text is blank; missing text counts as
// empty. Only the blank case also cancels the current event. Both reads happen before Close, and
// no path returns with the clipboard still open.
std::optional<ClipboardText> ReadClipboard(html::Document& doc) {
    winapi::IClipboard& clip = doc.GetWindow().ClipboardData();
    if (!clip.Open()) return std::nullopt;
    ClipboardText c{clip.GetText().value_or(""), clip.HasFormat(KyrMarkupFormat)};
    clip.Close();
    if (IsBlankText(c.Text, false)) {
        CancelCurrentEvent(doc);
        return std::nullopt;
    }
    return c;
}

// With ShowNbsp at 1 the view holds a no-break space as the character 7F, otherwise as the UTF-8
// bytes C2 A0.
std::string NbspOfView() {
    return Kyr().Settings.ShowNbsp == 1 ? std::string(1, '\x7F') : std::string("\xC2\xA0");
}

// The start tag of the node (its margin), "<DIV>" when there is none.
std::string OpenTagOf(const std::string& outer) {
    const size_t a = outer.find("<DIV");
    if (a == std::string::npos) return "<DIV>";
    const size_t b = outer.find('>', a);
    return b == std::string::npos ? "<DIV>" : outer.substr(a, b - a + 1);
}

void ParagraphsAsLines(std::string& t) {
    core::RegExpReplaceInPlace(t, "<P[^>]*>", "<DIV>", false);
    core::ReplaceAll(t, "</P>", "</DIV>");
}

// True for empty text too. Only the plain space counts as blank, so a 7F placeholder makes the
// part filled.
bool Blank(const html::TextRange& part) {
    std::string t = part.Text();
    const size_t a = t.find_first_not_of(' ');
    return a == std::string::npos;
}

// The text of the node before the range's start and after its end.
html::TextRange BeforePart(html::Document& doc, int32_t node, const html::TextRange& r) {
    html::TextRange p = r;
    p.MoveToElementText(doc.All(node));
    p.SetEndPoint("EndToStart", r);
    return p;
}

html::TextRange AfterPart(html::Document& doc, int32_t node, const html::TextRange& r) {
    html::TextRange p = r;
    p.MoveToElementText(doc.All(node));
    p.SetEndPoint("StartToEnd", r);
    return p;
}

// The caret where the last click put it, moved over the pasted text.
void CaretAfterPaste(html::Document& doc, std::string pasted, int extra) {
    const EditorState& ed = Kyr().Editor;
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    r.MoveToPoint(ed.CaretOffsetLeft, ed.CaretOffsetTop);
    r.Move("character", GetVisibleTextLength(pasted) + extra);
    r.Select();
}

// The first node refuses pasted lines.
bool IsFirstNode(html::Document& doc, const std::string& outer) {
    if (outer.find("<DIV id=FirstDiv") == std::string::npos) return false;
    core::Sounds()->Beep();
    CancelCurrentEvent(doc);
    return true;
}

// Parts of a line lose the painting of a tag they cut: the line is painted
// anew.
std::string Painted(std::string m) {
    // The old painting comes off first, so that the new one is not laid over its remains.
    StripViewPainting(m);
    PaintViewMarkup(m);
    return m;
}

// The nodes first to last give way to the split line (the selected text
// goes, the text outside the selection stays once).
void SplitLines(html::Document& doc, int32_t first, int32_t last, const std::string& open,
                const html::TextRange& before, const html::TextRange& after, const std::string& t) {
    // The markup is built before the document changes, because both ranges read their html from
    // the nodes about to be replaced. A caret between "ab" and "cd" with one pasted line "x" gives
    // three lines: ab, x, cd.
    const std::string markup =
        Painted(open + before.HtmlText() + "</DIV>" + t + open + after.HtmlText() + "</DIV>");
    if (first == last) {
        doc.All(first)->SetOuterHtml(markup);
        return;
    }
    html::TextRange whole = before;
    whole.MoveToElementText(doc.All(first));
    html::TextRange end = whole;
    end.MoveToElementText(doc.All(last));
    whole.SetEndPoint("EndToEnd", end);
    whole.Select();
    ReplaceSelectedNodes(doc, first, last, markup);
}

}  // namespace

void PasteClipboardHtml(html::Document& doc) {
    std::optional<ClipboardText> c = ReadClipboard(doc);
    if (!c) return;
    std::string t = c->Text;
    core::ReplaceAll(t, "&nbsp;", NbspOfView());
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    const int32_t first = GetNodeIndexAtRangeStart(r), last = GetNodeIndexAtRangeEnd(r);
    Kyr().Editor.UndoCount = 1;
    if (first < 1 || last < 1) return;
    const std::string outer = doc.All(first)->OuterHtml();
    if (IsFirstNode(doc, outer)) return;
    // The new lines made here take over this start tag, and with it the margin of the line they
    // come from.
    const std::string open = OpenTagOf(outer);
    ParagraphsAsLines(t);
    // This test needs the paragraphs already turned into DIVs. Text with no line of its own loses
    // stray end tags and becomes one line.
    if (t.find("<DIV") == std::string::npos) {
        core::ReplaceAll(t, "</DIV>", "");
        t = open + t + "</DIV>";
    }
    const html::TextRange before = BeforePart(doc, first, r), after = AfterPart(doc, last, r);
    const bool beforeBlank = Blank(before), afterBlank = Blank(after);
    // Text only after the selection means the start of a line, so the new lines go above it. Text
    // on both sides splits the line. Nothing after it, which includes a wholly blank line, puts
    // them below.
    if (beforeBlank && !afterBlank) {
        doc.All(first)->InsertAdjacentHtml("beforeBegin", t);
        r.Move("character", -1);
        r.Collapse(true);
        r.Select();
    } else if (!afterBlank) {
        SplitLines(doc, first, last, open, before, after, t);
        CaretAfterPaste(doc, t, 1);
    } else {
        doc.All(last)->InsertAdjacentHtml("afterEnd", t);
        CaretAfterPaste(doc, t, 1);
    }
}

void PasteClipboardText(html::Document& doc) {
    std::optional<ClipboardText> c = ReadClipboard(doc);
    if (!c) return;
    std::string t = c->Text;
    // Another program's text is text: its brackets and ampersands stay characters.
    if (!c->OwnMarkup) {
        // The ampersand goes first; otherwise the one in a fresh "&lt;" would be escaped again to
        // "&amp;lt;".
        core::ReplaceAll(t, "&", "&amp;");
        core::ReplaceAll(t, "<", "&lt;");
        core::ReplaceAll(t, ">", "&gt;");
    }
    // This reaches only Kyr's own markup: in other text the entity has just become "&amp;nbsp;"
    // and no longer matches.
    core::ReplaceAll(t, "&nbsp;", " ");
    CollapseRepeatedString(t, " ", "", true);
    if (Kyr().Settings.ShowNbsp != 1) core::ReplaceAll(t, std::string(1, '\x7F'), "\xC2\xA0");
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    // Text from another program always ends here, since its brackets are escaped and no DIV can be
    // left in it.
    if (t.find("<DIV") == std::string::npos) {
        CancelCurrentEvent(doc);
        r.PasteHtml(t);
        Kyr().Editor.UndoCount = 1;
        return;
    }
    const int32_t first = GetNodeIndexAtRangeStart(r);
    Kyr().Editor.UndoCount = 1;
    if (first < 1) return;
    const std::string outer = doc.All(first)->OuterHtml();
    if (IsFirstNode(doc, outer)) return;
    const std::string open = OpenTagOf(outer);
    ParagraphsAsLines(t);
    const html::TextRange before = BeforePart(doc, first, r), after = AfterPart(doc, first, r);
    const bool beforeBlank = Blank(before), afterBlank = Blank(after);
    if (beforeBlank && !afterBlank) {
        doc.All(first)->InsertAdjacentHtml("beforeBegin", t);
        CaretAfterPaste(doc, t, 0);
    } else if (!afterBlank) {
        // Without their DIV tags the copied lines run together: "x" and "y" pasted between "ab"
        // and "cd" give the one line abxycd, which keeps its own start tag.
        core::RegExpReplaceInPlace(t, "<DIV[^>]*>", "", false);
        core::ReplaceAll(t, "</DIV>", "");
        doc.All(first)->SetOuterHtml(
            Painted(open + before.HtmlText() + t + after.HtmlText() + "</DIV>"));
        CaretAfterPaste(doc, t, 0);
    } else {
        doc.All(first)->InsertAdjacentHtml("afterEnd", t);
        CaretAfterPaste(doc, t, 1);
    }
}

}  // namespace kyr
