#include "kyr/CaretNodes.h"

#include <cmath>
#include <cstdlib>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "platform/html/Codec.h"
#include "platform/html/Layout.h"

namespace kyr {

namespace {

constexpr int NodeSearchTries = 20;
constexpr int NodeWalkLimit = 30;
constexpr int TagScanLimit = 50;

html::TextRange CopyOf(const html::TextRange& r) {
    html::TextRange c = html::GetSelection(r.Doc()).CreateRange();
    c.SetEndPoint("StartToStart", r);
    c.SetEndPoint("EndToEnd", r);
    return c;
}

html::TextRange SelectionRange(html::Document& doc) {
    return html::GetSelection(&doc).CreateRange();
}

// The first element other than the body under the rectangles, taken in the
// given order; its rectangle's position in `at`.
html::Element* ElementOverRects(html::Document& doc, const std::vector<html::Rect>& rects,
                                bool lastFirst, size_t& at) {
    for (size_t k = 0; k < rects.size(); ++k) {
        at = lastFirst ? rects.size() - 1 - k : k;
        html::Element* e = doc.ElementFromPoint(rects[at].Left + 1, rects[at].Top + 1);
        if (e && e->NodeName() != "BODY") return e;
    }
    return nullptr;
}

int32_t WalkToDiv(html::Document& doc, int32_t i, int step) {
    for (int n = 0; n < NodeWalkLimit; ++n) {
        if (i < 0 || i >= doc.AllLength()) return -1;
        html::Element* e = doc.All(i);
        if (e && e->NodeName() == "DIV") return i;
        i += step;
    }
    return -1;
}

// The node search of both ends: extends the range one character a try until
// a rectangle lies over something other than the body.
int32_t FindNodeIndex(const html::TextRange& range, bool atEnd) {
    if (!range.Doc()) return -1;
    html::Document& doc = *range.Doc();
    html::TextRange r = CopyOf(range);
    for (int t = 0; t < NodeSearchTries; ++t) {
        // The rectangle at the searched end decides most searches: ask for
        // all of them only when it lies over the body.
        html::Rect first, last;
        if (!doc.Surface().RangeEndRects(doc, r.Start(), r.End(), first, last)) {
            first = last = {};
        } else {
            const html::Rect& probe = atEnd ? last : first;
            html::Element* e = doc.ElementFromPoint(probe.Left + 1, probe.Top + 1);
            if (e && e->NodeName() != "BODY") return WalkToDiv(doc, e->SourceIndex(), -1);
        }
        const std::vector<html::Rect> rects = r.GetClientRects();
        size_t at = 0;
        if (html::Element* e = ElementOverRects(doc, rects, atEnd, at)) {
            // A range that ends on a line below the element found: the node
            // wanted follows it.
            const bool forward = atEnd && at + 1 < rects.size();
            return WalkToDiv(doc, e->SourceIndex(), forward ? 1 : -1);
        }
        if (atEnd)
            r.MoveStart("character", -1);
        else
            r.MoveEnd("character", 1);
    }
    return -1;
}

}  // namespace

namespace {

// The line (a DIV of the body) that holds the character at `at`; -1 when none.
int32_t LineOfCharacter(html::Document* doc, int at) {
    if (at < 0) return -1;
    const html::TextRange one(doc, at, at + 1);
    for (html::Element* e = one.ParentElement(); e; e = e->Parent()) {
        const html::Element* parent = e->Parent();
        if (e->NodeName() == "DIV" && parent && parent->NodeName() == "BODY")
            return e->SourceIndex();
    }
    return -1;
}

}  // namespace

int32_t NodeHoldingRange(const html::TextRange& range, bool atEnd) {
    constexpr int Tries = 16;
    const int start = range.Start(), end = range.End();
    // A caret: the character after it, else the one before (at a line's end).
    if (start == end) {
        const int32_t line = LineOfCharacter(range.Doc(), start);
        if (line >= 0) return line;
        const int32_t before = LineOfCharacter(range.Doc(), start - 1);
        if (before >= 0) return before;
    }
    for (int k = 0; k < Tries && end - start > k; ++k) {
        // One character at the end, or a little inside it past line breaks.
        const int32_t line = LineOfCharacter(range.Doc(), atEnd ? end - 1 - k : start + k);
        if (line >= 0) return line;
    }
    return atEnd ? GetNodeIndexAtRangeEnd(range) : GetNodeIndexAtRangeStart(range);
}

namespace {

void RememberAnchor(const html::TextRange& r, bool remember) {
    EditorState& ed = Kyr().Editor;
    if (remember)
        ed.ShiftClickAnchor = CopyOf(r);
    else
        ed.ShiftClickAnchor.reset();
}

// Moves a one-character window away from the start point until `want` shows.
bool ScanForBracket(html::TextRange& r, bool leftward, const char* want, const char* stop) {
    if (leftward)
        r.MoveStart("character", -1);
    else
        r.MoveEnd("character", 1);
    std::string c = r.Text();
    if (c == stop) return false;
    if (c == want) return true;
    for (int n = 0; n < TagScanLimit; ++n) {
        r.MoveStart("character", leftward ? -1 : 1);
        r.MoveEnd("character", leftward ? -1 : 1);
        c = r.Text();
        if (c == want) return true;
        if (c == stop) return false;
    }
    return false;
}

}  // namespace

void CancelCurrentEvent(html::Document& doc) {
    html::Event* e = doc.CurrentEvent();
    if (!e) e = doc.GetWindow().CurrentEventObject();
    if (e) e->ReturnValue = false;
}

bool IsEditorEmpty(html::Document& doc) {
    html::Element* body = doc.Body();
    if (!body) return false;
    // The text first: a book's text answers without asking the view to lay
    // the whole book out (seconds for a long one, or more while it is busy).
    // A UTF-8 view gives its no-break spaces as two bytes.
    std::string text = body->InnerText();
    if (doc.GetCodec().IsUtf8()) core::ReplaceAll(text, "\xC2\xA0", " ");
    if (!IsBlankText(text, false)) return false;
    // The body's scroll height never falls below the window's on every
    // surface, so the content's height is the height of its text.
    return html::CreateTextRange(&doc).BoundingHeight() < body->ClientHeight();
}

int32_t GetNodeIndexAtRangeStart(const html::TextRange& range) {
    return FindNodeIndex(range, false);
}

int32_t GetNodeIndexAtRangeEnd(const html::TextRange& range) {
    return FindNodeIndex(range, true);
}

std::string SelectWholeNodes(html::Document& doc, int32_t& firstIndex, int32_t& lastIndex,
                             const WholeNodesRequest& request) {
    firstIndex = lastIndex = -1;
    html::TextRange r = SelectionRange(doc);
    int32_t a = GetNodeIndexAtRangeStart(r);
    int32_t b = GetNodeIndexAtRangeEnd(r);
    if (a < 1 || b < 1) return "";
    if (request.CancelKeyEvent) {
        CancelCurrentEvent(doc);
        Kyr().Editor.WholeNodesSelected = true;
    }
    std::string result;
    if (a != b) {
        html::TextRange ra = SelectionRange(doc), rb = SelectionRange(doc);
        ra.MoveToElementText(doc.All(a));
        rb.MoveToElementText(doc.All(b));
        if (ra.CompareEndPoints("StartToStart", rb) == 0 &&
            ra.CompareEndPoints("EndToEnd", rb) == 0) {
            b = a;
        } else {
            r.SetEndPoint("StartToStart", ra);
            r.SetEndPoint("EndToEnd", rb);
            if (request.SelectNodes) r.Select();
            if (request.WantMarkup) result = r.HtmlText();
            RememberAnchor(r, request.RememberAnchor);
            firstIndex = a;
            lastIndex = b;
            return result;
        }
    }
    r.MoveToElementText(doc.All(a));
    firstIndex = a;
    lastIndex = b;
    if (request.SelectNodes) r.Select();
    if (request.WantMarkup) result = doc.All(a)->OuterHtml();
    RememberAnchor(r, request.RememberAnchor);
    return result;
}

bool FindTagAround(const html::TextRange& left, const html::TextRange& right,
                   html::TextRange& tag) {
    if (!left.Doc() || !right.Doc()) return false;
    html::TextRange r = CopyOf(left), s = CopyOf(right);
    if (!ScanForBracket(r, true, "<", ">")) return false;
    if (!ScanForBracket(s, false, ">", "<")) return false;
    r.SetEndPoint("EndToEnd", s);
    tag = r;
    return true;
}

bool SelectTagAtCaret(html::Document& doc) {
    const html::TextRange& at = Kyr().Editor.MouseDownRange;
    if (at.Doc() != &doc) return false;
    html::TextRange tag;
    if (!FindTagAround(at, at, tag)) return false;
    tag.Select();
    return true;
}

bool IsCaretInsideTag(html::Document& doc) {
    html::TextRange left = SelectionRange(doc), right = SelectionRange(doc), tag;
    left.Collapse(true);
    right.Collapse(false);
    return FindTagAround(left, right, tag);
}

void ReselectSelection(html::Document& doc) {
    SelectionRange(doc).Select();
}

int32_t GetVisibleTextLength(std::string& text) {
    text = core::RegExpReplace(text, "<[^>]*>", "", false);
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
    core::ReplaceAll(text, CrLf, "");
    // The view's markup is UTF-8: count characters, not bytes.
    int32_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

struct CaretCodes {
    std::string Ansi, Unicode;
};

CaretCodes CodesOfCharacter(html::Document& doc, const html::TextRange& r) {
    const std::string ch = r.Text();
    if (ch.empty()) return {};
    if (ch == Kyr().MarkerChar || r.HtmlText() == "&nbsp;") return {"160 (nbsp)", "160 (nbsp)"};
    const std::string utf8 = doc.GetCodec().Decode(ch);
    std::u32string wide;
    char32_t cp = 0;
    const unsigned char lead = static_cast<unsigned char>(utf8[0]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && k < static_cast<int>(utf8.size()); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    // The first UTF-16 code unit, read as a signed 16-bit number.
    const uint16_t unit = cp > 0xFFFF ? static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10))
                                      : static_cast<uint16_t>(cp);
    const std::string ansi = html::Codec(1251).Encode(utf8.substr(0, extra + 1));
    CaretCodes codes;
    codes.Ansi = ansi.empty() ? "" : std::to_string(static_cast<unsigned char>(ansi[0]));
    codes.Unicode = std::to_string(static_cast<int16_t>(unit));
    return codes;
}

// The shift level of the node under the caret; false when the caret is not
// in a node or no shift step is set.
bool CaretShift(html::Document& doc, int16_t& sh) {
    sh = 0;
    const int32_t i = NodeHoldingRange(SelectionRange(doc), false);
    if (i < 1 || !doc.All(i) || doc.All(i)->NodeName() != "DIV") return false;
    const std::string outer = doc.All(i)->OuterHtml();
    const size_t m = outer.find("MARGIN-LEFT:");
    if (m == std::string::npos) return true;
    const size_t p = m + 12, q = outer.find("px\"", p);
    if (q == std::string::npos) return true;
    const int16_t step = Kyr().Settings.NodeShift;
    if (step <= 0) return false;
    const double v = std::atof(core::TrimBlanks(outer.substr(p, q - p)).c_str());
    sh = static_cast<int16_t>(std::nearbyint(v / step));
    return true;
}

}  // namespace

std::string CaretPositionText(html::Document& doc) {
    html::TextRange r = SelectionRange(doc);
    if (r.BoundingWidth() > 0) return "";
    r.MoveEnd("character", 1);
    const CaretCodes codes = CodesOfCharacter(doc, r);
    r.Collapse(true);
    const html::LayoutSurface::LineColumn lc = doc.Surface().CaretLineColumn(doc, r.Start());
    int16_t sh = 0;
    std::string text;
    if (CaretShift(doc, sh)) text = "sh:" + std::to_string(sh) + ", ";
    text += "ln:" + std::to_string(lc.Line) + ", col:" + std::to_string(lc.Column);
    if (!codes.Ansi.empty()) text += ", ansi:" + codes.Ansi + ", unicode:" + codes.Unicode;
    return text;
}

void ShowCaretPosition(html::Document& doc, EditorWindow& window) {
    window.SetStatusPanel(2, CaretPositionText(doc));
}

}  // namespace kyr
