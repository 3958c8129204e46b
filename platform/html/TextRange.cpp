/*
 * Keeps a range as two character indexes into the document's TextModel and turns them into tree
 * points, runs or byte offsets when text is read, searched or changed. The stored ends may lie
 * past the text after an edit elsewhere, so reads go through Start and End, which clamp them to
 * the model's present length. A text replacement widens the range to whole line ends, notes the
 * length, changes the tree and then places the caret by how much the length changed. Commands are
 * found by name in a table and receive the ends as they were when given; the free functions at the
 * end apply them to the document's selection.
 */
#include "platform/html/TextRange.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "platform/html/Ascii.h"
#include "platform/html/Editing.h"
#include "platform/html/Guard.h"
#include "platform/html/Layout.h"
#include "platform/html/LiveRange.h"
#include "platform/html/TextModel.h"
#include "platform/winapi/Clipboard.h"
#include "platform/winapi/CodePages.h"

namespace html {
namespace {

// The loop has no step of its own: DecodeUtf8 moves i past the bytes it has read.
std::u32string ToU32(std::string_view utf8) {
    std::u32string r;
    for (size_t i = 0; i < utf8.size();)
        r += winapi::DecodeUtf8(utf8, i, winapi::ReplacementCharacter);
    return r;
}

bool IsBreakChar(char32_t c) {
    return c == '\r' || c == '\n';
}
// Only the plain blank counts. A no-break space is a character of its own, so it neither ends a
// word nor a sentence the way a blank does.
bool IsSpace(char32_t c) {
    return c == ' ';
}

// 0 blank, 1 line end, 2 word character, 3 other mark
int CharClass(char32_t c) {
    if (IsSpace(c)) return 0;
    if (IsBreakChar(c)) return 1;
    return IsWordChar(c) ? 2 : 3;
}

// Both ends of the model count as starts, which is what stops the walks in MovePoint and Expand.
// In "ab, c" the starts are 0, 2 (the comma, a change of class) and 4; index 3 is a blank and
// belongs to the word before it.
bool IsWordStart(const ModelChars& t, int p) {
    int n = static_cast<int>(t.size());
    if (p <= 0 || p >= n) return true;
    char32_t c = t[p], b = t[p - 1];
    // Must come before the general test for line ends, or a move by words could stop between the
    // CR and the LF.
    if (c == '\n' && b == '\r') return false;
    if (IsBreakChar(c) || IsBreakChar(b)) return true;
    if (IsSpace(c)) return false;
    if (IsSpace(b)) return true;
    return CharClass(c) != CharClass(b);
}

// In "Hi. Yo" index 4 is a start: the character before it is a blank, and going back over the
// blanks reaches the full stop. Index 3 is not, as the blank still belongs to the first sentence.
bool IsSentenceStart(const ModelChars& t, int p) {
    int n = static_cast<int>(t.size());
    if (p <= 0 || p >= n) return true;
    if (t[p] == '\n' && t[p - 1] == '\r') return false;
    // Tested before the blank and line end check below, so that an empty line, whose first
    // character is a CR, is still a sentence of its own.
    if (t[p - 1] == '\n') return true;
    if (IsSpace(t[p]) || IsBreakChar(t[p])) return false;
    int q = p - 1;
    // A mark with no blank after it ends nothing: "3.5" stays within one sentence.
    if (!IsSpace(t[q])) return false;
    while (q > 0 && IsSpace(t[q])) --q;
    return t[q] == '.' || t[q] == '!' || t[q] == '?' || t[q] == 0x2026;
}

int TextEnd(const Document* d) {
    return d->Model().Length();
}

// Whether a node lies inside a tag of the set, below the block that holds it.
Element* InlineAncestor(Node* n, std::initializer_list<const char*> tags) {
    // The node itself is looked at first when it is an element, and the nearest match wins.
    for (Element* e = n->IsElement() ? n->AsElement() : n->Parent(); e; e = e->Parent()) {
        for (const char* t : tags)
            if (e->TagName() == t) return e;
        // The tags are compared before this stop, so the block itself is still tested. Elements
        // that are not known never stop the climb.
        if (e->IsKnown() && IsBlockTag(e->TagName())) return nullptr;
    }
    return nullptr;
}

// The pieces of text nodes that a range covers.
struct Piece {
    Node* text;
    int byteStart, byteEnd;
};

// An empty range yields no pieces, and neither does one that covers only line ends or pictures.
// For a run starting at 10 with 5 characters and a range of 12 to 20, a is 2 and b is 5, that is,
// the run from its third character to its end.
std::vector<Piece> CoveredPieces(const Document& d, int s, int e) {
    const TextModel& m = d.Model();
    std::vector<Piece> out;
    int k = m.RunAt(s);
    if (k < 0) return out;
    for (; k < m.RunCount(); ++k) {
        const TextRun r = m.Run(k);
        // Runs lie in order of their start, so the first one at or past e ends the search.
        if (r.start >= e) break;
        if (r.kind != TextRun::Text) continue;
        int a = std::max(s, r.start) - r.start, b = std::min(e, r.start + r.count) - r.start;
        if (b <= a) continue;
        // The piece is counted in characters but cut in bytes. When b is the run's count,
        // ByteOfChar gives the byte past the run.
        int ba = m.ByteOfChar(r, a), bb = m.ByteOfChar(r, b);
        // One piece per text node: a node's runs follow one another (nothing
        // else stands inside a text node) and may be apart only by blanks
        // that collapsed, which the piece may as well cover.
        if (!out.empty() && out.back().text == r.node) {
            Piece& p = out.back();
            p.byteStart = std::min(p.byteStart, ba);
            p.byteEnd = std::max(p.byteEnd, bb);
        } else {
            out.push_back({r.node, ba, bb});
        }
    }
    return out;
}

// Wraps each covered piece of text in a new element (upper-case tag and
// attributes as given); returns the new elements.
std::vector<Element*> WrapPieces(Document& d, const std::vector<Piece>& pieces,
                                 const std::string& tag,
                                 const std::vector<std::pair<std::string, std::string>>& attrs) {
    // There is one piece per text node, and its place is looked up only when its turn comes, so
    // wrapping one piece leaves the byte offsets of the others good. With "abcdef" and bytes 2 to
    // 4, the parent ends up holding "ab", the new element with "cd", and "ef".
    std::vector<Element*> made;
    for (const Piece& p : pieces) {
        Node* t = p.text;
        Element* parent = t->Parent();
        if (!parent) continue;
        // A copy, because the node's own text is overwritten below while the left and right parts
        // are still needed.
        std::string data(t->Data());
        if (p.byteEnd > static_cast<int>(data.size()) || p.byteStart > p.byteEnd) continue;
        // Read before the node is taken out, since afterwards it has no place in this parent.
        size_t pos = static_cast<size_t>(t->IndexInParent());
        std::string left = data.substr(0, p.byteStart),
                    mid = data.substr(p.byteStart, p.byteEnd - p.byteStart),
                    right = data.substr(p.byteEnd);
        Element* w = d.CreateElement(tag);
        for (const auto& a : attrs) d.SetAttributeUtf8(w, a.first, a.second);
        // The old node keeps the covered part and moves into the wrapper; the uncovered sides get
        // new nodes. A pointer to the text from the piece list thus still leads to the formatted
        // text.
        d.SetTextUtf8(t, mid);
        d.RemoveChild(t);
        d.InsertChild(w, 0, t);
        // Moves on by one for each node put in. An empty side makes no node, so no empty text
        // nodes are left around the wrapper.
        size_t at = pos;
        if (!left.empty()) d.InsertChild(parent, at++, d.CreateText(left));
        d.InsertChild(parent, at++, w);
        if (!right.empty()) d.InsertChild(parent, at, d.CreateText(right));
        made.push_back(w);
    }
    return made;
}

// Adds an element once, keeping the order of first appearance.
void AddOnce(std::vector<Element*>& list, std::unordered_set<Element*>& seen, Element* e) {
    if (seen.insert(e).second) list.push_back(e);
}

// The children take the element's place in their old order: for an element at index 3 with two
// children they land at 3 and 4. An element without a parent is left as it is.
void Unwrap(Document& d, Element* e) {
    Element* p = e->Parent();
    if (!p) return;
    size_t pos = static_cast<size_t>(e->IndexInParent());
    // A copy of the list, so that it stays whole while its nodes are given to another parent.
    const Element::ChildList kids = e->ChildNodes();
    d.RemoveChild(e);
    for (size_t i = 0; i < kids.size(); ++i) d.InsertChild(p, pos + i, kids[i]);
}

// Ends the step on every way out, an early return or an exception included, so that no BeginStep
// is left without its EndStep.
struct StepGuard {
    Document& d;
    explicit StepGuard(Document& x) : d(x) { d.BeginStep(); }
    ~StepGuard() { d.EndStep(); }
};

}  // namespace

// ---------------------------------------------------------------- basics

TextRange::TextRange(Document* doc, int start, int end) : doc_(doc), start_(start), end_(end) {
    if (start_ > end_) std::swap(start_, end_);
}

int TextRange::Start() const {
    return doc_ ? std::clamp(start_, 0, TextEnd(doc_)) : 0;
}
// Clamped from below by Start(), so the ends never cross. With 50 and 80 stored and the text cut
// to 60 characters the range reads as 50 to 60; cut to 40, it reads as 40 to 40.
int TextRange::End() const {
    return doc_ ? std::clamp(end_, Start(), TextEnd(doc_)) : 0;
}

// Both ends are read before either is written, and the clamped values replace the stored ones.
void TextRange::Collapse(bool toStart) {
    int s = Start(), e = End();
    start_ = end_ = toStart ? s : e;
}

// Returns the new position and puts the units really covered, negative when going back, into
// moved. A unit that is not known leaves the position alone with moved at 0. The position passed
// in must already be clamped.
int TextRange::MovePoint(int pos, std::string_view unit, int count, int& moved) const {
    const TextModel& m = doc_->Model();
    const ModelChars& t = m.Chars();
    int n = m.Length();
    moved = 0;
    if (EqualNoCase(unit, "character")) {
        // Summed in 64 bits, since a script may pass a huge count to reach the end of the text.
        // From 3 with a count of -5 the target is -2, the result 0 and moved -3.
        long long target = static_cast<long long>(pos) + count;
        int p = static_cast<int>(std::clamp<long long>(target, 0, n));
        moved = p - pos;
        return p;
    }
    // The whole text is a single unit, so any count goes to one end of it and counts as one move
    // at most.
    if (EqualNoCase(unit, "textedit")) {
        if (count > 0 && pos < n) {
            moved = 1;
            return n;
        }
        if (count < 0 && pos > 0) {
            moved = -1;
            return 0;
        }
        return pos;
    }
    bool sentence = EqualNoCase(unit, "sentence");
    if (!sentence && !EqualNoCase(unit, "word")) return pos;
    auto isStart = [&](int p) { return sentence ? IsSentenceStart(t, p) : IsWordStart(t, p); };
    int p = pos;
    // Takes at least one character before looking for a start, otherwise a position already on a
    // start would never leave it. Reaching the end of the text counts as a unit too.
    while (count > 0 && p < n) {
        ++p;
        while (p < n && !isStart(p)) ++p;
        ++moved;
        --count;
    }
    // From inside a unit the first step back goes to that unit's own start. In "ab cd" one word
    // back from 4 gives 3, and one more gives 0.
    while (count < 0 && p > 0) {
        --p;
        while (p > 0 && !isStart(p)) --p;
        --moved;
        ++count;
    }
    return p;
}

// The range collapses towards the direction of the move before moving, and that alone is not
// counted. By characters, 2 to 5 moved by 1 becomes a caret at 6, and moved by -1 a caret at 1. A
// count of 0 only collapses to the start.
int TextRange::Move(std::string_view unit, int count) {
    int pos = count < 0 ? Start() : End();
    if (count == 0) {
        Collapse(true);
        return 0;
    }
    int moved = 0;
    int p = MovePoint(IsCollapsed() || count < 0 ? Start() : pos, unit, count, moved);
    start_ = end_ = p;
    return moved;
}

int TextRange::MoveStart(std::string_view unit, int count) {
    int moved = 0;
    // Read before start_ changes, because End() never returns less than Start().
    int e = End();
    start_ = MovePoint(Start(), unit, count, moved);
    // A start that passes the end pushes the end along, leaving a caret.
    end_ = std::max(e, start_);
    return moved;
}

// The mirror of MoveStart: an end that passes the start pulls the start back. The range 4 to 9
// with its end moved by -7 characters becomes 2 to 2.
int TextRange::MoveEnd(std::string_view unit, int count) {
    int moved = 0;
    int s = Start();
    end_ = MovePoint(End(), unit, count, moved);
    start_ = std::min(s, end_);
    return moved;
}

// Returns whether either end moved. In "one two" a caret at 5 grows to 4 to 7: the start walks
// back to the "t", the end on to the end of the text.
bool TextRange::Expand(std::string_view unit) {
    int s = Start(), e = End();
    const TextModel& m = doc_->Model();
    const ModelChars& t = m.Chars();
    int n = m.Length();
    int ns = s, ne = e;
    if (EqualNoCase(unit, "character")) {
        // Only a caret grows, by one character; a range that holds something already consists of
        // whole characters.
        if (s == e && e < n) ne = e + 1;
    } else if (EqualNoCase(unit, "textedit")) {
        ns = 0;
        ne = n;
    } else {
        // Any other unit name is taken as a word here, whereas MovePoint does not move for a name
        // it does not know.
        bool sentence = EqualNoCase(unit, "sentence");
        auto isStart = [&](int p) { return sentence ? IsSentenceStart(t, p) : IsWordStart(t, p); };
        while (ns > 0 && !isStart(ns)) --ns;
        // An end that stands on a start is complete and stays, unless the range is still empty
        // there: a caret at the beginning of a word must take that word.
        if (ne == ns || !isStart(ne)) {
            if (ne < n) ++ne;
            while (ne < n && !isStart(ne)) ++ne;
        }
    }
    bool changed = ns != s || ne != e;
    start_ = ns;
    end_ = ne;
    return changed;
}

// For null or an element outside the tree the range keeps its old ends. An element without text
// gives a caret at its place.
bool TextRange::MoveToElementText(const Element* e) {
    if (!e || !e->IsAttached()) return false;
    const TextModel& m = doc_->Model();
    start_ = m.First(e);
    end_ = std::max(m.First(e), m.End(e));
    return true;
}

// A negative position means the point met no text: the result is false, yet the range still
// becomes a caret at 0.
bool TextRange::MoveToPoint(int clientX, int clientY) {
    const int p = doc_->Surface().PositionFromPoint(*doc_, clientX, clientY);
    start_ = end_ = std::max(p, 0);
    return p >= 0;
}

namespace {
// "StartToEnd" and the like: which end point of this range, which of the other.
bool ParseHow(std::string_view how, bool& thisStart, bool& otherStart) {
    size_t to = how.find("To");
    if (to == std::string_view::npos) return false;
    std::string_view a = how.substr(0, to), b = how.substr(to + 2);
    if (!(EqualNoCase(a, "Start") || EqualNoCase(a, "End")) ||
        !(EqualNoCase(b, "Start") || EqualNoCase(b, "End")))
        return false;
    thisStart = EqualNoCase(a, "Start");
    otherStart = EqualNoCase(b, "Start");
    return true;
}
}  // namespace

// The end point being set wins, and the other one follows if it would be passed. Setting the end
// of 10 to 20 to 5 gives 5 to 5.
bool TextRange::SetEndPoint(std::string_view how, const TextRange& other) {
    bool thisStart, otherStart;
    if (!ParseHow(how, thisStart, otherStart)) return false;
    int v = otherStart ? other.Start() : other.End();
    if (thisStart) {
        start_ = v;
        if (end_ < start_) end_ = start_;
    } else {
        end_ = v;
        if (start_ > end_) start_ = end_;
    }
    return true;
}

// The result is -1, 0 or 1 for this range's point before, at or after the other's. A name that
// cannot be read gives 0 as well.
int TextRange::CompareEndPoints(std::string_view how, const TextRange& other) const {
    bool thisStart, otherStart;
    if (!ParseHow(how, thisStart, otherStart)) return 0;
    int a = thisStart ? Start() : End();
    int b = otherStart ? other.Start() : other.End();
    return a < b ? -1 : a > b ? 1 : 0;
}

bool TextRange::InRange(const TextRange& o) const {
    return o.Start() >= Start() && o.End() <= End();
}
// Positions alone are compared, not the documents they belong to.
bool TextRange::IsEqual(const TextRange& o) const {
    return o.Start() == Start() && o.End() == End();
}

bool TextRange::FindText(std::string_view text, int count, int flags) {
    return FindTextUtf8(doc_->ToUtf8(text), count, flags);
}

// On success the range becomes the match; otherwise it keeps its ends. A count of 0 or more
// searches forward from the start, a negative one backward from the end, and a match must lie
// wholly within the limit.
bool TextRange::FindTextUtf8(std::string_view text, int count, int flags) {
    if (text.empty()) return false;
    const ModelChars& t = doc_->Model().Chars();
    std::u32string needle = ToU32(text);
    bool matchCase = (flags & FindMatchCase) != 0, whole = (flags & FindWholeWord) != 0;
    // The needle is folded once, the text as it is read. Folding maps one character to one, so
    // indexes and lengths stay the same.
    if (!matchCase)
        for (auto& c : needle) c = FoldCase(c);
    int n = static_cast<int>(t.size()), m = static_cast<int>(needle.size());
    auto matchAt = [&](int p) {
        for (int k = 0; k < m; ++k) {
            char32_t c = t[p + k];
            if (!matchCase) c = FoldCase(c);
            if (c != needle[k]) return false;
        }
        // An edge is checked only where the needle itself has a letter or digit there: "cat" is
        // not found in "cats", but a comma is found right after a word.
        if (whole) {
            if (p > 0 && IsWordChar(t[p - 1]) && IsWordChar(needle[0])) return false;
            if (p + m < n && IsWordChar(t[p + m]) && IsWordChar(needle[m - 1])) return false;
        }
        return true;
    };
    if (count >= 0) {
        int from = Start();
        // From a caret at 10 with a count of 20 the limit is 30, so a needle of 5 characters is
        // last tried at 25. The sum is made in 64 bits because the count may be very large.
        long long lim = std::min<long long>(static_cast<long long>(from) + std::max(count, 0), n);
        // A range that holds something is searched to its end at least, even with a count of 0. A
        // caret with a count of 0 finds nothing.
        if (!IsCollapsed()) lim = std::max<long long>(lim, End());
        // Comparing the first character here spares the full comparison at nearly every position.
        for (int p = from; p + m <= lim; ++p)
            if ((matchCase ? t[p] : FoldCase(t[p])) == needle[0] && matchAt(p)) {
                start_ = p;
                end_ = p + m;
                return true;
            }
    } else {
        // With the end at 100, a count of -30 and a needle of 4 characters, the positions tried
        // run from 96 down to 70. The limit is never below 0, so a needle longer than the text
        // before the end is not tried at all.
        int to = End();
        long long lim = std::max<long long>(static_cast<long long>(to) + count, 0);
        for (int p = to - m; p >= lim; --p)
            if (matchAt(p)) {
                start_ = p;
                end_ = p + m;
                return true;
            }
    }
    return false;
}

std::string TextRange::Text(bool keepLetters) const {
    return doc_->Model().TextBetween(Start(), End(), keepLetters);
}

// ---------------------------------------------------------------- markup of a range

std::string TextRange::HtmlText() const {
    int s = Start(), e = End();
    if (s >= e) return "";
    const TextModel& m = doc_->Model();
    // The start leans forward and the end backward, so both points hug the covered text. At a
    // border between paragraphs the start falls in the later one and the end in the earlier.
    DomPoint a = m.PointAt(s, true), b = m.PointAt(e, false);
    // The deepest element holding both ends is not written itself.
    auto elementOf = [](Node* n) { return n->IsElement() ? n->AsElement() : n->Parent(); };
    // The ancestors of the start run from the inside out, so the first ancestor of the end found
    // among them is the deepest common one.
    std::vector<Element*> chain;
    for (Element* x = elementOf(a.node); x; x = x->Parent()) chain.push_back(x);
    Element* common = nullptr;
    for (Element* y = elementOf(b.node); y; y = y->Parent())
        if (std::find(chain.begin(), chain.end(), y) != chain.end()) {
            common = y;
            break;
        }
    if (!common) return "";
    std::string out;
    const Document& d = *doc_;
    // Writes the parts of `el`'s children that lie in [s, e).
    std::function<void(const Element*)> walk = [&](const Element* el) {
        const auto& kids = el->ChildNodes();
        bool firstWritten = true;
        // The children before the range and after it write nothing: the walk
        // starts at the first that reaches into it and stops past its end,
        // so that a range across two paragraphs costs the same in any book.
        const auto from = std::partition_point(kids.begin(), kids.end(),
                                               [&](const Node* c) { return m.End(c) <= s; });
        // The comparison takes in e itself, because an HR standing exactly at the end of the range
        // is still written.
        for (auto it = from; it != kids.end() && m.First(*it) <= e; ++it) {
            const Node* c = *it;
            if (c->IsText()) {
                if (m.End(c) <= s || m.First(c) >= e) continue;
                int bs = 0, be = static_cast<int>(c->Data().size());
                // Only the texts holding the two end points are cut; all others between them go
                // out whole. Both lines apply when one text holds both ends.
                if (c == a.node) bs = static_cast<int>(a.offset);
                if (c == b.node) be = static_cast<int>(b.offset);
                // Only the text at the start point has a byte offset to cut at, so another text
                // beginning before s could not be cut and is left out.
                if (m.First(c) < s && c != a.node) continue;
                if (be > bs)
                    d.GetCodec().EncodeMarkup(std::string_view(c->Data()).substr(bs, be - bs), out,
                                              Codec::Escape::Text);
                firstWritten = false;
                continue;
            }
            const Element* ce = c->AsElement();
            if (!ce) continue;
            const int cf = m.First(ce), ceEnd = m.End(ce);
            // An element without characters has no overlap to measure, so its position decides.
            // For a range of 5 to 9 an empty element at 7 is written, one at 5 or 9 is not, except
            // an HR at 9.
            bool empty = cf == ceEnd;
            bool inside = empty ? (cf > s && cf < e) || (cf == e && ce->TagName() == "HR")
                                : (ceEnd > s && cf < e);
            if (!inside) continue;
            bool whole = cf >= s && ceEnd <= e;
            // A block starts on a new line unless it is the first thing written at this level.
            if (!firstWritten && ce->IsKnown() && IsBlockFormattedTag(ce->TagName())) out += "\r\n";
            firstWritten = false;
            if (whole) {
                d.SerializeNode(ce, out, false);
                continue;
            }
            std::string full;
            d.SerializeNode(ce, full, false);
            // the start tag as the element writes it
            out += full.substr(0, full.find('>') + 1);
            walk(ce);
            if (!ce->IsVoid()) out += "</" + ce->TagName() + ">";
        }
    };
    walk(common);
    return out;
}

// ---------------------------------------------------------------- changes

namespace {

// The place where a collapsed range inserts.
Boundary InsertionPlace(Document& d, int pos) {
    const TextModel& m = d.Model();
    bool afterText = pos > 0 && !IsBreakChar(m.Chars()[pos - 1]);
    return ToBoundary(d, m.PointAt(pos, !afterText));
}

// What stood from s to e was replaced: the live ranges move, and the caret
// goes after what came in. Blanks that collapse at the edit make the book's
// length change differ from the new text's, and a blank text node of its own
// has no end of its own there, so the end follows the length.
int NoteReplaced(Document* d, int s, int e, int lengthBefore) {
    const int movedEnd = e + TextEnd(d) - lengthBefore;
    LiveRange::NoteEdit(d, s, e, movedEnd);
    // If more characters vanished than the range held, the computed end could fall before s; the
    // caret does not go back past the start.
    return std::max(s, movedEnd);
}

// A range that takes half of a line end (its CR or its LF) takes all of it:
// a line end is one character of the text.
void TakeWholeLineEnds(const ModelChars& t, int& s, int& e) {
    if (s > 0 && s < e && t[s] == U'\n' && t[s - 1] == U'\r') --s;
    if (s < e && e < static_cast<int>(t.size()) && t[e - 1] == U'\r' && t[e] == U'\n') ++e;
}

// The content from s to e goes. Its ends lie in the text beside them; a
// paragraph's end that the range takes (a line end at the range's start or
// end) goes too: the text before it and the text after it join, as the
// engine joins two paragraphs.
Boundary ReplaceContent(Document& d, int s, int e) {
    if (s == e) return InsertionPlace(d, s);
    const TextModel& m = d.Model();
    const ModelChars& t = m.Chars();
    // In "ab", CR, LF, "cd" the range 2 to 4 takes just the line end. The start must then lean
    // back behind the "b" and the end forward before the "c"; the points lie on both sides of the
    // border and DeleteBetween can join the two. Without a line end the points lean inward to the
    // covered text.
    const bool startsAtBreak = IsBreakChar(t[s]);
    const bool endsAtBreak = IsBreakChar(t[e - 1]);
    return DeleteBetween(d, m.PointAt(s, !startsAtBreak), m.PointAt(e, endsAtBreak));
}

// A replacement inside one text, with no line end in it, changes that text
// alone: its undo keeps the words that went and came, where splitting the
// text would keep the rest of a long paragraph for every replacement.
bool ReplaceInOneText(Document& d, int s, int e, std::string_view utf8) {
    if (s == e || utf8.empty() || utf8.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const TextModel& m = d.Model();
    if (IsBreakChar(m.Chars()[s]) || IsBreakChar(m.Chars()[e - 1])) return false;
    const DomPoint a = m.PointAt(s, true), b = m.PointAt(e, false);
    // Both ends must lie in the same text node; a range that runs from plain text into a B element
    // has two nodes and is refused.
    if (a.node != b.node || !a.node->IsText() || b.offset <= a.offset) return false;
    d.ReplaceTextUtf8(a.node, a.offset, b.offset - a.offset, utf8);
    return true;
}

}  // namespace

bool TextRange::SetText(std::string_view text) {
    return SetTextUtf8(doc_->ToUtf8(text));
}

// Replaces the range and leaves a caret behind the new text. Line ends in the text become BR
// elements, and empty text simply deletes.
bool TextRange::SetTextUtf8(std::string_view text) {
    return Guarded([&]() -> bool {
        Document& d = *doc_;
        StepGuard g(d);
        int s = Start(), e = End();
        // Comes before the length is noted and the tree is touched: s and e are indexes into the
        // model as it was before the edit, and NoteReplaced needs them so.
        TakeWholeLineEnds(d.Model().Chars(), s, e);
        const int lengthBefore = TextEnd(doc_);
        if (ReplaceInOneText(d, s, e, text)) {
            start_ = end_ = NoteReplaced(doc_, s, e, lengthBefore);
            return true;
        }
        Boundary at = ReplaceContent(d, s, e);
        std::vector<Node*> nodes;
        const std::string utf8(text);
        size_t from = 0;
        // Runs one step past the last byte so that the text after the last line end is written
        // too. "a", CR, LF, "b" gives a text, a BR and a text.
        for (size_t i = 0; i <= utf8.size(); ++i) {
            if (i < utf8.size() && utf8[i] != '\r' && utf8[i] != '\n') continue;
            if (i > from) nodes.push_back(d.CreateText(utf8.substr(from, i - from)));
            if (i == utf8.size()) break;
            // CR LF makes one BR, not two; a lone CR or LF makes one as well.
            if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            nodes.push_back(d.CreateElement("BR"));
            from = i + 1;
        }
        InsertAt(d, at, nodes);
        start_ = end_ = NoteReplaced(doc_, s, e, lengthBefore);
        return true;
    });
}

bool TextRange::PasteHtml(std::string_view html) {
    return Guarded([&]() -> bool {
        Document& d = *doc_;
        StepGuard g(d);
        int s = Start(), e = End();
        TakeWholeLineEnds(d.Model().Chars(), s, e);
        const int lengthBefore = TextEnd(doc_);
        // The old content goes first, because the fragment is parsed for the element it will stand
        // in, and that is known only once the place is.
        Boundary at = ReplaceContent(d, s, e);
        std::vector<Node*> nodes = d.ParseFragment(d.ToUtf8(html), at.parent);
        InsertAt(d, at, nodes);
        start_ = end_ = NoteReplaced(doc_, s, e, lengthBefore);
        return true;
    });
}

// Control is cleared because a control selection would otherwise take precedence over the text in
// Type and Clear.
void TextRange::Select() const {
    doc_->Sel.Active = true;
    doc_->Sel.Start = Start();
    doc_->Sel.End = End();
    doc_->Sel.Control = nullptr;
}

Element* TextRange::ParentElement() const {
    const TextModel& m = doc_->Model();
    // A caret uses the same lean for both points, so they coincide. Leaning apart, they could fall
    // into two paragraphs and the result would be the element around both.
    DomPoint a = m.PointAt(Start(), true), b = m.PointAt(End(), !IsCollapsed() ? false : true);
    auto elementOf = [](Node* n) { return n->IsElement() ? n->AsElement() : n->Parent(); };
    Element* ea = elementOf(a.node);
    for (Element* x = ea; x; x = x->Parent())
        if (x->Contains(b.node)) return x;
    return doc_->Body();
}

// ---------------------------------------------------------------- geometry

std::vector<Rect> TextRange::GetClientRects() const {
    return doc_->Surface().RangeRects(*doc_, Start(), End());
}

Rect TextRange::GetBoundingClientRect() const {
    std::vector<Rect> rs = GetClientRects();
    // Without rectangles the starting values below would remain, and their difference would
    // overflow.
    if (rs.empty()) return {};
    // The starting values give way to the first rectangle. Left 10 to right 30 joined with left 0
    // to right 15 gives a left of 0 and a width of 30.
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const Rect& x : rs) {
        l = std::min(l, x.Left);
        t = std::min(t, x.Top);
        r = std::max(r, x.Right());
        b = std::max(b, x.Bottom());
    }
    return {l, t, r - l, b - t};
}

void TextRange::ScrollIntoView(bool alignTop) const {
    Rect r = GetBoundingClientRect();
    LayoutSurface& s = doc_->Surface();
    int top = s.ScrollTop(*doc_);
    // The rectangle is relative to the visible part, so the present scroll position is added.
    // Scrolled to 300, with the bottom at 700 and a height of 500, the new position is 300 + 700 -
    // 500 = 500, which puts the bottom edge at the lower border.
    int y = alignTop ? top + r.Top : top + r.Bottom() - s.ClientHeight(*doc_);
    doc_->GetWindow().ScrollTo(s.ScrollLeft(*doc_), y);
}

// ---------------------------------------------------------------- commands

namespace {

// Null tells the caller that the command is not one of the inline formats; otherwise this is the
// tag that is written for it.
const char* InlineTagOf(std::string_view cmd) {
    if (EqualNoCase(cmd, "Bold")) return "B";
    if (EqualNoCase(cmd, "Italic")) return "I";
    if (EqualNoCase(cmd, "Underline")) return "U";
    if (EqualNoCase(cmd, "StrikeThrough")) return "STRIKE";
    if (EqualNoCase(cmd, "Superscript")) return "SUP";
    if (EqualNoCase(cmd, "Subscript")) return "SUB";
    return nullptr;
}

std::initializer_list<const char*> TagsFor(std::string_view tag) {
    // Static because an initializer_list only refers to its elements: the arrays must outlive the
    // call. The lists name every tag that counts as the format, so STRONG text is seen as bold.
    static const std::initializer_list<const char*> b = {"B", "STRONG"}, i = {"I", "EM"}, u = {"U"},
                                                    s = {"STRIKE", "S"}, sup = {"SUP"},
                                                    sub = {"SUB"};
    if (tag == "B") return b;
    if (tag == "I") return i;
    if (tag == "U") return u;
    if (tag == "STRIKE") return s;
    if (tag == "SUP") return sup;
    // Every other tag ends here, so only results of InlineTagOf may be passed in.
    return sub;
}

const char* FontSizeWord(int n) {
    static const char* words[] = {"1", "2", "3", "4", "5", "6", "7"};
    // Sizes outside the range are pulled to its edges: 0, which atoi also gives for a word,
    // becomes "1", and 9 becomes "7".
    return words[std::clamp(n, 1, 7) - 1];
}

// The FONT markup the engine writes for the font commands: an existing FONT
// that holds exactly the piece gets the attribute, otherwise a new FONT wraps it.
void ApplyFont(Document& d, const std::vector<Piece>& pieces, const std::string& attr,
               const std::string& value) {
    std::vector<Piece> toWrap;
    for (const Piece& p : pieces) {
        Element* parent = p.text->Parent();
        // The FONT must hold this text and nothing else, and the piece must cover all of it;
        // otherwise the attribute would also change text outside the range.
        if (parent && parent->TagName() == "FONT" && parent->ChildNodes().size() == 1 &&
            p.byteStart == 0 && p.byteEnd == static_cast<int>(p.text->Data().size())) {
            // The name "style" stands for the background colour, which is set through Style rather
            // than as an attribute of its own.
            if (attr == "style")
                Style(parent).Set("background-color", d.FromUtf8(value));
            else
                d.SetAttributeUtf8(parent, attr, value);
        } else {
            toWrap.push_back(p);
        }
    }
    if (attr == "style") {
        for (Element* w : WrapPieces(d, toWrap, "FONT", {}))
            Style(w).Set("background-color", d.FromUtf8(value));
    } else {
        WrapPieces(d, toWrap, "FONT", {{attr, value}});
    }
}

std::string ColorValue(std::string_view v) {
    std::string c = NormalizeColor(v);
    return c;
}

}  // namespace

bool TextRange::QueryCommandState(std::string_view command) const {
    const char* tag = InlineTagOf(command);
    if (!tag) return false;
    std::vector<Piece> pieces = CoveredPieces(*doc_, Start(), End());
    // A caret covers no text, so the format of the character before it decides.
    if (pieces.empty()) {
        DomPoint p = doc_->Model().PointAt(Start(), false);
        return p.node && InlineAncestor(p.node, TagsFor(tag)) != nullptr;
    }
    // One piece without the format makes the whole state false, so InlineCommand then adds the
    // format to what lacks it instead of removing it.
    for (const Piece& p : pieces)
        if (!InlineAncestor(p.text, TagsFor(tag))) return false;
    return true;
}

// Only the start of the range is asked, leaning to the character after it, and the nearest element
// that has a value gives it. An empty string means there is none.
std::string TextRange::QueryCommandValue(std::string_view command) const {
    DomPoint p = doc_->Model().PointAt(Start(), true);
    if (!p.node) return "";
    const char* attr = EqualNoCase(command, "FontName")    ? "face"
                       : EqualNoCase(command, "FontSize")  ? "size"
                       : EqualNoCase(command, "ForeColor") ? "color"
                                                           : nullptr;
    // A background may come from any element's style, while the other values are read from FONT
    // elements only.
    if (EqualNoCase(command, "BackColor")) {
        for (Element* e = p.node->IsElement() ? p.node->AsElement() : p.node->Parent(); e;
             e = e->Parent()) {
            std::string v = Style(e).BackgroundColor();
            if (!v.empty()) return v;
        }
        return "";
    }
    if (!attr) return "";
    for (Element* e = p.node->IsElement() ? p.node->AsElement() : p.node->Parent(); e;
         e = e->Parent())
        if (e->TagName() == "FONT" && e->HasAttribute(attr)) {
            std::string v = e->GetAttribute(attr);
            return std::string(attr) == "color" ? NormalizeColor(v) : v;
        }
    return "";
}

// What a command handler is given.
struct TextRange::CommandCall {
    Document& d;
    int s, e;                  // the range's ends when the command was given
    std::string_view command;  // as given
    std::string value;         // UTF-8
};

// Works as a switch: if all covered text has the format it is removed, otherwise it is added where
// it is missing. Without covered text nothing changes, and that still counts as success.
bool TextRange::InlineCommand(const CommandCall& c) {
    const char* tag = InlineTagOf(c.command);
    std::vector<Piece> pieces = CoveredPieces(c.d, c.s, c.e);
    if (pieces.empty()) return true;
    StepGuard g(c.d);
    if (QueryCommandState(c.command)) {
        // All wrappers are gathered before the first one goes, as unwrapping changes the ancestors
        // being looked at. Two pieces in the same B share one wrapper, which may be unwrapped only
        // once.
        std::vector<Element*> wrappers;
        std::unordered_set<Element*> seen;
        for (const Piece& p : pieces)
            if (Element* w = InlineAncestor(p.text, TagsFor(tag))) AddOnce(wrappers, seen, w);
        for (Element* w : wrappers) Unwrap(c.d, w);
    } else {
        // Text that has the format already keeps its element: no second one inside it.
        std::vector<Piece> plain;
        for (const Piece& p : pieces)
            if (!InlineAncestor(p.text, TagsFor(tag))) plain.push_back(p);
        WrapPieces(c.d, plain, tag, {});
    }
    return true;
}

bool TextRange::FontCommand(const CommandCall& c) {
    std::vector<Piece> pieces = CoveredPieces(c.d, c.s, c.e);
    if (pieces.empty()) return true;
    StepGuard g(c.d);
    if (EqualNoCase(c.command, "FontName"))
        ApplyFont(c.d, pieces, "face", c.value);
    else if (EqualNoCase(c.command, "FontSize"))
        ApplyFont(c.d, pieces, "size", FontSizeWord(std::atoi(c.value.c_str())));
    else if (EqualNoCase(c.command, "ForeColor"))
        ApplyFont(c.d, pieces, "color", ColorValue(c.value));
    else
        ApplyFont(c.d, pieces, "style", ColorValue(c.value));
    return true;
}

bool TextRange::RemoveFormatCommand(const CommandCall& c) {
    std::vector<Piece> pieces = CoveredPieces(c.d, c.s, c.e);
    StepGuard g(c.d);
    std::vector<Element*> wrappers;
    std::unordered_set<Element*> seen;
    // Climbs from each text to its block and takes every format on the way, not only the nearest,
    // so nested formats all go.
    for (const Piece& p : pieces)
        for (Element* w = p.text->Parent(); w && !(w->IsKnown() && IsBlockTag(w->TagName()));
             w = w->Parent()) {
            const std::string& t = w->TagName();
            bool formatting = t == "B" || t == "I" || t == "U" || t == "STRIKE" || t == "S" ||
                              t == "SUB" || t == "SUP" || t == "FONT" || t == "STRONG" ||
                              t == "EM" || t == "BIG" || t == "SMALL" || t == "TT";
            if (formatting) AddOnce(wrappers, seen, w);
        }
    for (Element* w : wrappers) {
        // A format that reaches outside the range keeps its text there, as
        // the engine splits it at the range's ends.
        const int first = c.d.Model().First(w), end = c.d.Model().End(w);
        const std::string tag = w->TagName();
        std::vector<std::pair<std::string, std::string>> attrs;
        for (const Attribute& a : w->Attributes())
            attrs.emplace_back(a.Name(), std::string(a.Value()));
        Unwrap(c.d, w);
        // The pieces are looked up anew each time, because earlier wrapping may have split the
        // text nodes.
        if (first < c.s) WrapPieces(c.d, CoveredPieces(c.d, first, c.s), tag, attrs);
        if (end > c.e) WrapPieces(c.d, CoveredPieces(c.d, c.e, end), tag, attrs);
    }
    return true;
}

bool TextRange::CreateLinkCommand(const CommandCall& c) {
    std::vector<Piece> pieces = CoveredPieces(c.d, c.s, c.e);
    // A link needs text to stand around, so a caret gives false and no change.
    if (pieces.empty()) return false;
    StepGuard g(c.d);
    WrapPieces(c.d, pieces, "A", {{"href", c.value}});
    return true;
}

bool TextRange::UnlinkCommand(const CommandCall& c) {
    std::vector<Piece> pieces = CoveredPieces(c.d, c.s, c.e);
    StepGuard g(c.d);
    std::vector<Element*> links;
    std::unordered_set<Element*> seen;
    for (const Piece& p : pieces)
        if (Element* a = InlineAncestor(p.text, {"A"})) AddOnce(links, seen, a);
    for (Element* a : links) Unwrap(c.d, a);
    return true;
}

bool TextRange::DeleteCommand(const CommandCall& c) {
    // A caret deletes the character after it, and at the end of the text there is none. The range
    // is widened first, and SetText then reads the new end.
    if (c.s == c.e) {
        if (c.e >= TextEnd(&c.d)) return false;
        end_ = c.e + 1;
        // A line end goes as a whole: with the caret at 4 before a CR, the end becomes 6.
        if (c.d.Model().Chars()[c.e] == '\r' && c.e + 2 <= TextEnd(&c.d)) end_ = c.e + 2;
    }
    return SetText("");
}

// Serves Copy and Cut alike. If the clipboard cannot be opened the text stays, so Cut removes only
// what was handed over.
bool TextRange::CopyCommand(const CommandCall& c) {
    winapi::IClipboard& cb = winapi::Clipboard();
    if (!cb.Open()) return false;
    cb.Empty();
    // Every letter goes as itself, also one the book's page lacks.
    cb.SetText(c.d.KeptTextToUtf8(Text(true)));
    cb.SetHtml(c.d.KeptTextToUtf8(HtmlText()));
    cb.Close();
    if (EqualNoCase(c.command, "Cut") && c.s != c.e) SetText("");
    return true;
}

bool TextRange::PasteCommand(const CommandCall& c) {
    winapi::IClipboard& cb = winapi::Clipboard();
    if (!cb.Open()) return false;
    // Markup is preferred, and plain text is asked for only when there is none. Both are taken out
    // and the clipboard closed before the document changes.
    std::optional<std::string> html = cb.GetHtml();
    std::optional<std::string> text = html ? std::nullopt : cb.GetText();
    cb.Close();
    // PasteHtml expects the document's own encoding and converts it back, while plain text goes on
    // as UTF-8 without the detour.
    if (html) return PasteHtml(c.d.FromUtf8(*html));
    if (text) return SetTextUtf8(*text);
    return false;
}

bool TextRange::SelectAllCommand(const CommandCall& c) {
    start_ = 0;
    end_ = TextEnd(&c.d);
    Select();
    return true;
}

bool TextRange::UndoCommand(const CommandCall& c) {
    return EqualNoCase(c.command, "Undo") ? c.d.Undo() : c.d.Redo();
}

// The flag for a user interface is ignored. Names match in any case, and one that is not in the
// table gives false.
bool TextRange::ExecCommand(std::string_view command, bool, std::string_view value) {
    struct Entry {
        std::string_view name;
        bool (TextRange::*run)(const CommandCall&);
    };
    static const Entry Commands[] = {
        {"Bold", &TextRange::InlineCommand},
        {"Italic", &TextRange::InlineCommand},
        {"Underline", &TextRange::InlineCommand},
        {"StrikeThrough", &TextRange::InlineCommand},
        {"Superscript", &TextRange::InlineCommand},
        {"Subscript", &TextRange::InlineCommand},
        {"FontName", &TextRange::FontCommand},
        {"FontSize", &TextRange::FontCommand},
        {"ForeColor", &TextRange::FontCommand},
        {"BackColor", &TextRange::FontCommand},
        {"RemoveFormat", &TextRange::RemoveFormatCommand},
        {"CreateLink", &TextRange::CreateLinkCommand},
        {"Unlink", &TextRange::UnlinkCommand},
        {"Delete", &TextRange::DeleteCommand},
        {"Copy", &TextRange::CopyCommand},
        {"Cut", &TextRange::CopyCommand},
        {"Paste", &TextRange::PasteCommand},
        {"SelectAll", &TextRange::SelectAllCommand},
        {"Undo", &TextRange::UndoCommand},
        {"Redo", &TextRange::UndoCommand},
    };
    return Guarded([&]() -> bool {
        for (const Entry& entry : Commands)
            if (EqualNoCase(command, entry.name)) {
                // The ends are clamped and the value converted once here, so that handlers need do
                // neither.
                CommandCall call{*doc_, Start(), End(), command, doc_->ToUtf8(value)};
                return (this->*entry.run)(call);
            }
        return false;
    });
}

// ---------------------------------------------------------------- selection

std::string Selection::Type() const {
    // The control comes first, whatever the text ends say, but only while it is still in the tree.
    // A caret counts as "None".
    if (doc_->Sel.Control && doc_->Sel.Control->IsAttached()) return "Control";
    if (!doc_->Sel.Active) return "None";
    TextRange r = CreateRange();
    return r.IsCollapsed() ? "None" : "Text";
}

TextRange Selection::CreateRange() const {
    return TextRange(doc_, doc_->Sel.Start, doc_->Sel.End);
}

Element* Selection::ControlItem() const {
    return doc_->Sel.Control && doc_->Sel.Control->IsAttached() ? doc_->Sel.Control : nullptr;
}

// Collapses to the start and drops the control. The start goes through a range so that a stale
// index is clamped to the text.
void Selection::Empty() {
    TextRange r = CreateRange();
    doc_->Sel.Control = nullptr;
    doc_->Sel.Start = doc_->Sel.End = r.Start();
}

bool Selection::Clear() {
    if (Element* c = ControlItem()) {
        // Forgotten before the element goes, so that the selection does not point to something
        // removed.
        doc_->Sel.Control = nullptr;
        return c->SetOuterHtml("");
    }
    TextRange r = CreateRange();
    if (r.IsCollapsed()) return false;
    r.SetText("");
    // The range is a copy of the selection, so its new caret has to be written back.
    r.Select();
    return true;
}

// Going through a range puts the ends in order and clamps them.
void Selection::SelectRange(int start, int end) {
    TextRange(doc_, start, end).Select();
}

void Selection::SelectControl(Element* e) {
    doc_->Sel.Control = e;
    doc_->Sel.Active = true;
    // The text ends are laid around the element, so that CreateRange covers it. With null only the
    // control is dropped and the old ends stay.
    if (e) {
        const TextModel& m = doc_->Model();
        doc_->Sel.Start = m.First(e);
        doc_->Sel.End = m.End(e);
    }
}

TextRange CreateTextRange(Document* doc) {
    return TextRange(doc, 0, doc->Model().Length());
}
Selection GetSelection(Document* doc) {
    return Selection(doc);
}

bool ExecCommand(Document* doc, std::string_view command, bool showUi, std::string_view value) {
    Selection sel(doc);
    // A selected control is removed as an element; the range command would only see the text
    // around it.
    if (EqualNoCase(command, "Delete") && sel.ControlItem()) return sel.Clear();
    TextRange r = sel.CreateRange();
    bool ok = r.ExecCommand(command, showUi, value);
    // These commands move the range, which is only a copy, so it is written back. The others leave
    // the selection's indexes as they were.
    if (EqualNoCase(command, "Delete") || EqualNoCase(command, "Cut") ||
        EqualNoCase(command, "Paste") || EqualNoCase(command, "SelectAll"))
        r.Select();
    return ok;
}

bool QueryCommandState(Document* doc, std::string_view command) {
    return Selection(doc).CreateRange().QueryCommandState(command);
}

std::string QueryCommandValue(Document* doc, std::string_view command) {
    return Selection(doc).CreateRange().QueryCommandValue(command);
}

bool QueryCommandEnabled(Document* doc, std::string_view command) {
    if (EqualNoCase(command, "Undo")) return doc->CanUndo();
    if (EqualNoCase(command, "Redo")) return doc->CanRedo();
    if (EqualNoCase(command, "Paste"))
        return winapi::Clipboard().GetText() || winapi::Clipboard().GetHtml();
    // Every other name is reported as enabled, also one that ExecCommand does not know.
    return true;
}

std::string QueryCommandText(Document* doc, std::string_view command) {
    if (EqualNoCase(command, "Undo")) {
        if (!doc->CanUndo()) return "Can't Undo";
        return doc->LastUndoIsPropertyChange() ? "Undo Property Change" : "Undo";
    }
    if (EqualNoCase(command, "Redo")) return doc->CanRedo() ? "Redo" : "Can't Redo";
    // Commands without a text of their own give back their name as it was passed.
    return std::string(command);
}

}  // namespace html
