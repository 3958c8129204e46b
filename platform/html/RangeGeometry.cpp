// Range rectangles and hit-testing of the headless surface, from its text
// fragments: every character is one fixed width, a run of blanks one
// character.
#include <algorithm>

#include "platform/html/Layout.h"

namespace html {
namespace {

// These blanks are ASCII only, so a no-break space counts as an ordinary character with its own
// width.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The byte after one laid-out character of s at byte i.
int NextLaidOutChar(std::string_view s, int i, int end) {
    // Blanks are skipped only up to end, so a stretch cut by a fragment edge or a range bound
    // still counts as one character on this side of the cut.
    if (IsBlank(s[i])) {
        while (i < end && IsBlank(s[i])) ++i;
        return i;
    }
    // Continuation bytes of the form 10xxxxxx belong to the character before them, so a multi-byte
    // UTF-8 character takes one width.
    ++i;
    while (i < end && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// In "a  b" the bytes 0 to 2 and 0 to 3 both give 2 characters, as a partly covered stretch of
// blanks counts whole.
int CharsBetween(std::string_view s, int a, int b) {
    int n = 0;
    for (int i = a; i < b; i = NextLaidOutChar(s, i, b)) ++n;
    return n;
}

// The byte `count` laid-out characters after `from`, at most `end`.
int ByteAfterChars(std::string_view s, int from, int end, int count) {
    int b = from;
    for (int k = 0; k < count && b < end; ++k) b = NextLaidOutChar(s, b, end);
    return b;
}

}  // namespace

// At the start of the text or after a break the point is looked for forwards, so the caret sits on
// the new line and not at the end of the line before.
DomPoint CaretPoint(const TextModel& model, int pos) {
    const bool afterBreak =
        pos <= 0 || model.Chars()[pos - 1] == '\r' || model.Chars()[pos - 1] == '\n';
    return model.PointAt(pos, afterBreak);
}

// Only the last rectangle is compared, so runs must come in text order. Lefts 10 and 30 with
// widths 20 and 8 on the same Top give one rectangle from 10 with width 28.
void AppendRangeRect(std::vector<Rect>& rects, const Rect& r) {
    if (rects.empty() || rects.back().Top != r.Top) {
        rects.push_back(r);
        return;
    }
    Rect& last = rects.back();
    const int right = std::max(last.Right(), r.Right());
    last.Left = std::min(last.Left, r.Left);
    last.Width = right - last.Left;
    last.Height = std::max(last.Height, r.Height);
}

bool HeadlessSurface::CaretRect(Document& doc, int pos, Rect& out) {
    const DomPoint p = CaretPoint(doc.Model(), pos);
    if (!p.node || !p.node->IsText()) return false;
    const int at = static_cast<int>(p.offset);
    for (const TextFragment& f : FragmentsOf(doc, p.node)) {
        // Both ends are inclusive: a byte shared by two fragments goes to the earlier one.
        if (at < f.StartByte || at > f.EndByte) continue;
        const int x = f.Left + m_.CharWidth * CharsBetween(p.node->Data(), f.StartByte, at);
        out = {x, f.Top, 0, f.Height};
        return true;
    }
    return false;
}

void HeadlessSurface::TextRects(Document& doc, const TextRun& run, int fromByte, int toByte,
                                std::vector<Rect>& out) {
    const std::string_view s = run.node->Data();
    for (const TextFragment& f : FragmentsOf(doc, run.node)) {
        const int lo = std::max(fromByte, f.StartByte), hi = std::min(toByte, f.EndByte);
        if (hi <= lo) continue;
        const int x0 = f.Left + m_.CharWidth * CharsBetween(s, f.StartByte, lo);
        const int x1 = f.Left + m_.CharWidth * CharsBetween(s, f.StartByte, hi);
        AppendRangeRect(out, {x0, f.Top, x1 - x0, f.Height});
    }
}

// Equal ends give a caret rectangle of no width, or nothing where no fragment holds the position;
// a start past the end gives an empty list.
std::vector<Rect> HeadlessSurface::RangeRects(Document& doc, int start, int end) {
    std::vector<Rect> out;
    const TextModel& m = doc.Model();
    if (start == end) {
        Rect caret;
        if (CaretRect(doc, start, caret)) out.push_back(caret);
    }
    for (int k = start < end ? m.RunAt(start) : -1; k >= 0 && k < m.RunCount(); ++k) {
        const TextRun r = m.Run(k);
        if (r.start >= end) break;
        if (r.kind == TextRun::Object) AppendRangeRect(out, ElementBox(doc, *r.node->AsElement()));
        if (r.kind != TextRun::Text) continue;
        const int a = std::max(start, r.start) - r.start;
        const int b = std::min(end, r.start + r.count) - r.start;
        if (b > a) TextRects(doc, r, m.ByteOfChar(r, a), m.ByteOfChar(r, b), out);
    }
    // Fragments are in document coordinates, so the scroll offset comes off last, after the
    // merging by Top.
    const int sx = ScrollLeft(doc), sy = ScrollTop(doc);
    for (Rect& r : out) {
        r.Left -= sx;
        r.Top -= sy;
    }
    return out;
}

int HeadlessSurface::PositionFromPoint(Document& doc, int clientX, int clientY) {
    const int x = clientX + ScrollLeft(doc), y = clientY + ScrollTop(doc);
    TextFragment f;
    if (!NearestFragment(doc, x, y, f)) return -1;
    const std::string_view s = f.Text->Data();
    const int cw = m_.CharWidth;
    // Half a width is added to round to the nearest character edge: with a width of 8, an offset
    // of 11 gives 1 and 12 gives 2.
    const int want =
        std::clamp((x - f.Left + cw / 2) / cw, 0, CharsBetween(s, f.StartByte, f.EndByte));
    const int b = ByteAfterChars(s, f.StartByte, f.EndByte, want);
    return doc.Model().IndexOfTextPoint(f.Text, static_cast<size_t>(b));
}

}  // namespace html
