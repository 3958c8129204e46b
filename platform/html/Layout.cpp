/*
 * Lays out a document body as one vertical flow of blocks and text lines, and answers box,
 * fragment, scroll and hit questions from it. Layout and Update store the flow state found before
 * each body child, not the boxes inside it; Figures replays a single child from that state when a
 * question needs its boxes or fragments. Questions that depend on positions call Ensure first,
 * which keeps the layout, updates the changed stretch or starts again. All positions are in
 * document coordinates, and the scroll offset is added just for points given in client
 * coordinates.
 */
#include "platform/html/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace html {
namespace {

// Tag names are compared exactly, in upper case. Flow::Child gives such an element an empty box
// and does not visit its children, so their text takes no room.
bool IsHiddenTag(const std::string& t) {
    return t == "HEAD" || t == "SCRIPT" || t == "STYLE" || t == "TITLE" || t == "META" ||
           t == "LINK" || t == "NOSCRIPT" || t == "BASE";
}

// A no-break space is not in this set, so it counts as a character of a word and never allows a
// wrap.
bool IsCollapsible(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Reads digits after optional spaces and ignores whatever follows: " 120px" gives 120, while
// "auto", "-5" and an empty string give -1, which callers take as "not given".
int LeadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    int v = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        any = true;
        ++i;
        // Stopping here keeps v far inside the range of int: it is at most 100000 before a digit
        // is added, so at most 1000009 after. "123456789" gives 123456.
        if (v > 100000) break;
    }
    return any ? v : -1;
}

// The figures of a node that has none: nothing laid out.
const NodeFigures NoFigures;

// The smallest rectangle around everything added, with r and b exclusive. `any` tells "nothing
// added" from a real empty box at the origin, so adding an empty Extent does not pull the result
// towards 0,0. Adding (10, 0, 20, 16) and then (50, 16, 10, 16) gives l=10, t=0, r=60, b=32.
struct Extent {
    bool any = false;
    int l = 0, t = 0, r = 0, b = 0;
    void Add(int L, int T, int W, int H) {
        if (!any) {
            l = L, t = T, r = L + W, b = T + H;
            any = true;
        } else {
            l = std::min(l, L), t = std::min(t, T), r = std::max(r, L + W), b = std::max(b, T + H);
        }
    }
    void Add(const Extent& e) {
        if (e.any) Add(e.l, e.t, e.r - e.l, e.b - e.t);
    }
};

}  // namespace

namespace {

// The flow of the body's children. Laying out the whole body it keeps
// nothing but the states between the children (the caller takes them);
// laying out one child again it writes the figures of the child (`own`) and
// of the nodes below it.
class Flow {
  public:
    // With figs_ left null, Slot returns null and no box or fragment is written; only the flow
    // state advances.
    explicit Flow(const HeadlessMetrics& m) : m_(m) {}
    // The three outputs are held by address, so they must outlive the Flow.
    Flow(const HeadlessMetrics& m, const Node* top, NodeFigures& own, FigureTable& figs,
         std::vector<TextFragment>& frags)
        : m_(m), top_(top), own_(&own), figs_(&figs), frags_(&frags) {}

    // The values must stand in the order of FlowState's members. The margins, pre_ and the
    // fragment being built are left out because between two body children they have their starting
    // values: Block restores the first two and Text flushes the last.
    FlowState Snapshot() const { return {y_, lineTop_, lineH_, penX_, lineOpen_, pendingSpace_}; }
    void Restore(const FlowState& s) {
        y_ = s.y;
        lineTop_ = s.lineTop;
        lineH_ = s.lineH;
        penX_ = s.penX;
        lineOpen_ = s.lineOpen;
        pendingSpace_ = s.pendingSpace;
    }
    int FinishBody() {
        CloseLine();
        return y_;
    }
    // The lines of the fragments placed since the last call.
    Extent TakeFragmentLines() {
        // Resetting here makes `any` speak for one child alone; Layout and Update store it as
        // hasFragments.
        Extent e = lines_;
        lines_ = {};
        return e;
    }

    int Y() const { return lineOpen_ ? lineTop_ + lineH_ : y_; }

    // A block starts below any open line and closes its own last line, so inline content never
    // shares a line with it. The height is known only when the children are done, which is why the
    // box is written last.
    Extent Block(const Element* e, int left, int width) {
        CloseLine();
        int top = y_;
        const std::string& tag = e->TagName();
        if (tag == "HR") {
            y_ += m_.RuleHeight;
        } else if (tag == "TABLE") {
            Table(e, left, width);
        } else {
            // Nested blocks narrow nothing but their own content, so the outer margins return
            // afterwards. pre_ is only switched on here, so it holds for all descendants of a PRE
            // until that PRE ends.
            int savedL = left_, savedR = right_;
            bool savedPre = pre_;
            left_ = left;
            right_ = left + width;
            if (tag == "PRE" || tag == "XMP" || tag == "LISTING") pre_ = true;
            for (const Node* c : e->ChildNodes()) Child(c);
            // Must come before the height is taken: y_ moves past the last line only when that
            // line closes.
            CloseLine();
            left_ = savedL, right_ = savedR, pre_ = savedPre;
        }
        SetBox(e, left, top, width, y_ - top);
        Extent x;
        x.Add(left, top, width, y_ - top);
        return x;
    }

    // Lays out one node and returns the area it covered, which an enclosing inline element joins
    // into its own box. Nodes that are neither text nor element cover nothing.
    Extent Child(const Node* n) {
        Extent x;
        if (n->IsText()) return Text(n);
        const Element* e = n->AsElement();
        if (!e) return x;
        const std::string& tag = e->TagName();
        if (IsHiddenTag(tag)) {
            SetBox(e, 0, 0, 0, 0);
            return x;
        }
        // An element that is not known flows inline even when its tag name is that of a block.
        if (e->IsKnown() && IsBlockTag(tag)) return Block(e, left_, right_ - left_);
        if (tag == "BR") {
            // A break ends an open line, but with no line open it adds an empty one. After "a", a
            // first BR only ends the line of "a" and a second one leaves a blank line.
            int top = lineOpen_ ? lineTop_ : y_;
            SetBox(e, lineOpen_ ? penX_ : left_, top, 0, m_.LineHeight);
            if (lineOpen_)
                CloseLine();
            else
                y_ += m_.LineHeight;
            pendingSpace_ = false;
            return x;
        }
        if (tag == "IMG" || tag == "INPUT" || tag == "BUTTON" || tag == "SELECT" ||
            tag == "TEXTAREA" || tag == "IFRAME" || tag == "OBJECT" || tag == "EMBED") {
            int w, h;
            PictureSize(e, w, h);
            // Place moves the pen past the box and may wrap to a new line, so the box is read back
            // afterwards as penX_ - w on the current lineTop_.
            Place(w, h);
            SetBox(e, penX_ - w, lineTop_, w, h);
            x.Add(penX_ - w, lineTop_, w, h);
            return x;
        }
        // An inline element has no size of its own. Its box is the union of its children's areas,
        // or an empty box at the pen when they covered nothing.
        for (const Node* c : e->ChildNodes()) x.Add(Child(c));
        if (x.any)
            SetBox(e, x.l, x.t, x.r - x.l, x.b - x.t);
        else
            SetBox(e, lineOpen_ ? penX_ : left_, lineOpen_ ? lineTop_ : y_, 0, 0);
        return x;
    }

    // The fragment is flushed while the pen and lineTop_ still describe this line. With no line
    // open y_ stays put, so closing twice adds no height. A pending blank is dropped, so no line
    // ends or starts with one.
    void CloseLine() {
        if (lineOpen_) {
            FlushFragment();
            y_ = lineTop_ + lineH_;
            lineOpen_ = false;
        }
        pendingSpace_ = false;
    }

    // Must run before any Child call, since both margins are 0 until then and every word would be
    // broken into single characters.
    void Begin(int width) {
        left_ = 0;
        right_ = width;
    }

  private:
    const HeadlessMetrics& m_;
    // Null while only the states between the children are wanted.
    const Node* top_ = nullptr;
    NodeFigures* own_ = nullptr;
    FigureTable* figs_ = nullptr;
    std::vector<TextFragment>* frags_ = nullptr;
    // lines_ gathers until TakeFragmentLines; textLines_ starts anew with each text node and
    // becomes the area Text returns.
    Extent lines_, textLines_;
    // While a line is open y_ stays at its top; CloseLine moves it below.
    int y_ = 0, left_ = 0, right_ = 0;
    bool lineOpen_ = false;
    int lineTop_ = 0, lineH_ = 0, penX_ = 0;
    bool pendingSpace_ = false;
    bool pre_ = false;
    // The fragment being built on the current line.
    const Node* fragNode_ = nullptr;
    // Byte offsets into the text node's data, the end exclusive, and the x at which the fragment
    // starts.
    int fragStart_ = 0, fragEnd_ = 0, fragLeft_ = 0;

    // The laid-out child's own figures go to own_ and those of its descendants to the table.
    // ChildFigures::Find reads them back by the same split.
    NodeFigures* Slot(const Node* n) {
        if (!figs_) return nullptr;
        return n == top_ ? own_ : &figs_->At(const_cast<Node*>(n));
    }
    void SetBox(const Node* n, int l, int t, int w, int h) {
        if (NodeFigures* f = Slot(n)) f->box = {l, t, w, h};
    }

    // Does nothing on an open line, so callers may use it freely before placing something.
    void OpenLine() {
        if (lineOpen_) return;
        lineOpen_ = true;
        lineTop_ = y_;
        lineH_ = m_.LineHeight;
        penX_ = left_;
        pendingSpace_ = false;
    }

    // Places a box of w x h on the current line, wrapping when it does not fit.
    void Place(int w, int h) {
        // The fragment's width is measured up to the pen, so it has to end before the pen moves
        // past the box.
        FlushFragment();
        // The pending blank counts towards the width: with CharWidth 8, the pen at 80, a right
        // margin of 100 and w = 16, a blank makes 104 and wraps, while without it 96 fits. A box
        // already at the left margin stays there even if it is too wide, since a new line would
        // not help.
        if (lineOpen_ && penX_ > left_ && penX_ + (pendingSpace_ ? m_.CharWidth : 0) + w > right_)
            CloseLine();
        OpenLine();
        if (pendingSpace_) penX_ += m_.CharWidth;
        pendingSpace_ = false;
        penX_ += w;
        lineH_ = std::max(lineH_, h);
    }

    // Turns the run from fragLeft_ to the pen into one fragment. It must be called before the pen
    // or the line moves on for other content, and does nothing when no run is open.
    void FlushFragment() {
        if (!fragNode_) return;
        TextFragment f;
        f.Text = fragNode_;
        f.StartByte = fragStart_;
        f.EndByte = fragEnd_;
        f.Left = fragLeft_;
        f.Top = lineTop_;
        f.Width = penX_ - fragLeft_;
        f.Height = m_.LineHeight;
        lines_.Add(f.Left, f.Top, f.Width, f.Height);
        textLines_.Add(f.Left, f.Top, f.Width, f.Height);
        if (frags_) frags_->push_back(f);
        fragNode_ = nullptr;
    }

    // A style value overrides the attribute of the same name. Width and height are settled apart
    // from each other, so giving just one leaves the other at its default and no proportion is
    // kept.
    void PictureSize(const Element* e, int& w, int& h) {
        w = h = -1;
        if (const auto v = e->FindAttributeUtf8("width")) w = LeadingNumber(*v);
        if (const auto v = e->FindAttributeUtf8("height")) h = LeadingNumber(*v);
        if (e->HasAttribute("style")) {
            Style st(const_cast<Element*>(e));
            int sw = LeadingNumber(st.Get("width")), sh = LeadingNumber(st.Get("height"));
            if (sw >= 0) w = sw;
            if (sh >= 0) h = sh;
        }
        if (w < 0) w = e->TagName() == "IMG" ? m_.PictureWidth : 100;
        if (h < 0) h = e->TagName() == "IMG" ? m_.PictureHeight : m_.LineHeight;
    }

    // Splits the text into words and places them one by one, so a node yields one fragment for
    // each line it touches. The fragments lie next to each other in frags_, because the node
    // before has already flushed its own; a first index and a count are therefore enough to find
    // them.
    Extent Text(const Node* n) {
        const std::string_view s = n->Data();
        const int firstFrag = frags_ ? static_cast<int>(frags_->size()) : 0;
        textLines_ = {};
        size_t i = 0;
        const size_t len = s.size();
        while (i < len) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (!pre_ && IsCollapsible(c)) {
                // A run of blanks becomes one flag, and blanks at the start of a line vanish. The
                // flag outlives the node, so in "a " followed by an inline "b" the space still
                // separates the two.
                if (lineOpen_ && penX_ > left_) pendingSpace_ = true;
                ++i;
                continue;
            }
            if (pre_ && c == '\n') {
                // In preformatted text a newline ends an open line or adds an empty one: "a\n\nb"
                // takes three lines, the middle one blank.
                if (lineOpen_)
                    CloseLine();
                else
                    y_ += m_.LineHeight;
                ++i;
                continue;
            }
            // A word: up to the next collapsible blank.
            size_t wordStart = i;
            // Counts characters, not bytes: UTF-8 continuation bytes are skipped with their lead
            // byte, so a two-byte letter is one CharWidth wide. In preformatted text a "word" runs
            // to the end of the line, blanks included.
            int chars = 0;
            while (i < len) {
                unsigned char d = static_cast<unsigned char>(s[i]);
                if (!pre_ && IsCollapsible(d)) break;
                if (pre_ && d == '\n') break;
                ++i;
                while (i < len && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
                ++chars;
            }
            PlaceWord(n, s, wordStart, i, chars);
        }
        // Has to precede the count below, or the node's last fragment would be missing from it.
        FlushFragment();
        // A slot exists only when figs_ was given, and frags_ is given along with it, so frags_ is
        // not null here.
        if (NodeFigures* fig = Slot(n)) {
            fig->layoutFirst = firstFrag;
            fig->layoutCount = static_cast<int>(frags_->size()) - firstFrag;
        }
        return textLines_;
    }

    void PlaceWord(const Node* n, std::string_view s, size_t start, size_t end, int chars) {
        const int cw = m_.CharWidth;
        int space = pendingSpace_ ? cw : 0;
        // Wraps only if something already stands on the line. With CharWidth 8, the pen at 60, a
        // pending blank and a right margin of 100, four characters end at exactly 100 and stay,
        // while five would wrap. The blank is then dropped.
        if (lineOpen_ && penX_ > left_ && penX_ + space + chars * cw > right_) {
            CloseLine();
            space = 0;
        }
        OpenLine();
        // At least one character always fits, so a margin narrower than a character cannot stall
        // the loop that breaks long words.
        int room = std::max(1, (right_ - penX_ - space) / cw);
        if (chars > room && penX_ == left_) {
            // A word longer than the line breaks between characters.
            size_t i = start;
            while (i < end) {
                OpenLine();
                int fit = std::max(1, (right_ - penX_) / cw);
                size_t j = i;
                int k = 0;
                while (j < end && k < fit) {
                    ++j;
                    while (j < end && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
                    ++k;
                }
                Extend(n, static_cast<int>(i), static_cast<int>(j), k * cw, 0);
                i = j;
                // The last piece leaves its line open so that the next word can follow it. With
                // room for 10 characters, a word of 25 takes lines of 10, 10 and 5.
                if (i < end) CloseLine();
            }
            return;
        }
        Extend(n, static_cast<int>(start), static_cast<int>(end), chars * cw, space);
        pendingSpace_ = false;
    }

    // Adds a run of this text node to the current line's fragment.
    void Extend(const Node* n, int start, int end, int width, int space) {
        // A new run starts after the pending space, so that space belongs to no fragment when it
        // separates two nodes.
        if (fragNode_ != n) {
            FlushFragment();
            fragNode_ = n;
            fragStart_ = start;
            fragLeft_ = penX_ + space;
        }
        // Spaces between words of the same node do widen its fragment, and its byte range covers
        // the whole blank run: "a   b" on one line is bytes 0 to 5 but only three characters wide.
        penX_ += space + width;
        fragEnd_ = end;
    }

    void Table(const Element* table, int left, int width) {
        std::vector<const Element*> rows;
        std::vector<const Element*> sections;
        for (const Node* c : table->ChildNodes()) {
            const Element* e = c->AsElement();
            if (!e) continue;
            if (e->TagName() == "CAPTION") {
                Block(e, left, width);
            } else if (e->TagName() == "TR") {
                // Rows directly under the table wait until the loop ends, so they come below all
                // captions and sections wherever they stand among them.
                rows.push_back(e);
            } else if (e->TagName() == "TBODY" || e->TagName() == "THEAD" ||
                       e->TagName() == "TFOOT") {
                sections.push_back(e);
                SetBox(e, left, y_, width, 0);
                int top = y_;
                for (const Node* r : e->ChildNodes())
                    if (r->IsElement() && r->AsElement()->TagName() == "TR")
                        Row(r->AsElement(), left, width);
                SetBox(e, left, top, width, y_ - top);
            } else {
                SetBox(e, left, y_, 0, 0);
            }
        }
        for (const Element* r : rows) Row(r, left, width);
    }

    // Cells share the width evenly and stand side by side, each laid out as a block from the same
    // top. A row with cells is at least one line high; one without has no height.
    void Row(const Element* row, int left, int width) {
        std::vector<const Element*> cells;
        for (const Node* c : row->ChildNodes())
            if (c->IsElement() &&
                (c->AsElement()->TagName() == "TD" || c->AsElement()->TagName() == "TH"))
                cells.push_back(c->AsElement());
        int top = y_;
        int bottom = top + (cells.empty() ? 0 : m_.LineHeight);
        int n = static_cast<int>(cells.size());
        for (int i = 0; i < n; ++i) {
            // Multiplying before dividing spreads the remainder, so cells meet without gaps and
            // the last ends at the row's edge: a width of 100 with 3 cells gives 0-33, 33-66 and
            // 66-100.
            int cl = left + (width * i) / n, cr = left + (width * (i + 1)) / n;
            y_ = top;
            Block(cells[i], cl, cr - cl);
            bottom = std::max(bottom, y_);
        }
        // Block gave each cell the height of its own content; only now is the tallest known, and
        // all are stretched to it.
        for (const Element* c : cells)
            if (NodeFigures* f = Slot(c)) {
                f->box.Top = top;
                f->box.Height = bottom - top;
            }
        // y_ holds the end of the last cell, which need not be the tallest.
        y_ = bottom;
        SetBox(row, left, top, width, bottom - top);
    }
};

// Must name the same tags as the inline boxes in Flow::Child; a tag listed only there would be
// laid out as a box but never be reported as hit itself.
bool IsReplacedTag(const std::string& t) {
    return t == "IMG" || t == "INPUT" || t == "BUTTON" || t == "SELECT" || t == "TEXTAREA" ||
           t == "IFRAME" || t == "OBJECT" || t == "EMBED";
}

// The figures of one child of the body laid out in full, as a hit test reads
// them.
using FindFigures = const NodeFigures* (*)(const void* figures, const Node* n);
// `find` must match the type behind `figures`, which the hit functions themselves never see.
struct HitScope {
    const void* figures;
    FindFigures find;
    const std::vector<TextFragment>& frags;
    const NodeFigures& Of(const Node* n) const {
        const NodeFigures* f = find(figures, n);
        return f ? *f : NoFigures;
    }
};

// Declared ahead because Hit and HitChild call each other down the tree.
Element* Hit(const HitScope& h, const Element* e, int x, int y);

// Hit test of one child `c` of `e`.
Element* HitChild(const HitScope& h, const Element* e, const Node* c, int x, int y) {
    const NodeFigures& fig = h.Of(c);
    if (c->IsText()) {
        // A point on text reports the element that holds the text. Right and bottom edges are
        // exclusive, so adjoining fragments never both match.
        for (int k = fig.layoutFirst; k < fig.layoutFirst + fig.layoutCount; ++k) {
            const auto& f = h.frags[static_cast<size_t>(k)];
            if (x >= f.Left && x < f.Left + f.Width && y >= f.Top && y < f.Top + f.Height)
                return const_cast<Element*>(e);
        }
        return nullptr;
    }
    const Element* ce = c->AsElement();
    const Rect& box = fig.box;
    if (!ce || box.Width <= 0 || box.Height <= 0) return nullptr;
    // The box shuts out the whole subtree: a descendant is tried only if the point also lies in
    // the boxes of its ancestors below the body.
    if (x < box.Left || x >= box.Right() || y < box.Top || y >= box.Bottom()) return nullptr;
    if (Element* r = Hit(h, ce, x, y)) return r;
    const std::string& t = ce->TagName();
    // A block or replaced element is hit anywhere in its box. An inline one counts only where its
    // content was hit, so otherwise the search goes on with its siblings.
    if ((ce->IsKnown() && IsBlockTag(t)) || IsReplacedTag(t)) return const_cast<Element*>(ce);
    return nullptr;
}

Element* Hit(const HitScope& h, const Element* e, int x, int y) {
    for (const Node* c : e->ChildNodes())
        if (Element* r = HitChild(h, e, c, x, y)) return r;
    return nullptr;
}

// Where the content of a body child may lie, from the flow states before it
// and after it: from the top of the line it starts on to the bottom of the
// line it leaves open (or the flow's height when it closed its lines). Both
// ends only grow from child to child.
int FlowTop(const FlowState& s) {
    return s.lineOpen ? s.lineTop : s.y;
}
int FlowBottom(const FlowState& s) {
    return s.lineOpen ? s.lineTop + s.lineH : s.y;
}

// How far a point lies from a fragment: lines first, then across.
long FragmentDistance(int x, int y, int left, int top, int width, int height) {
    // The first row below the fragment is at distance 1, like the last one above it: with top 0
    // and height 16, both y = 16 and y = -1 give 1.
    long ddy = y < top ? top - y : (y >= top + height ? y - (top + height) + 1 : 0);
    long ddx = x < left ? left - x : (x > left + width ? x - (left + width) : 0);
    // One pixel of height outweighs 99999 across, so a fragment on the nearer line wins however
    // far to the side it lies.
    return ddy * 100000 + ddx;
}

}  // namespace

void LayoutSurface::ScrollIntoView(Document& doc, const Element& e, bool alignTop) {
    Rect r = ElementBox(doc, e);
    // Aligning at the bottom puts the box's lower edge at the lower edge of the view: a box from
    // 500 to 540 in a view 300 high asks for 240. The result may be negative here;
    // HeadlessSurface::ScrollTo clamps it.
    int y = alignTop ? r.Top : r.Bottom() - ClientHeight(doc);
    doc.GetWindow().ScrollTo(ScrollLeft(doc), y);
}

void HeadlessSurface::SetClientSize(int width, int height) {
    m_.ClientWidth = width;
    m_.ClientHeight = height;
    // Wrapping depends on the width, so no recorded state can be kept; the next Ensure lays out in
    // full.
    laidOut_ = nullptr;
}

void HeadlessSurface::Ensure(Document& doc) {
    std::vector<Node*> dirty;
    bool full = doc.TakeLayoutChanges(dirty);
    // A full layout is needed for another document, when the document asks for it, or when its
    // writer mark is no longer the one this surface set in Layout.
    if (laidOut_ != &doc || full || doc.LayoutWriter != writer_) {
        Layout(doc);
        return;
    }
    if (version_ == doc.Version()) return;
    // Even a child that did not change may have moved, so cached figures go whenever the version
    // changes. With the version unchanged they stay, and repeated questions are cheap.
    ForgetFigures();
    if (!dirty.empty() && !Update(doc, dirty)) Layout(doc);
    version_ = doc.Version();
}

void HeadlessSurface::Layout(Document& doc) {
    writer_ = doc.LayoutWriter = doc.NewWriterMark();
    ForgetFigures();
    // Must be zeroed together with the records, since it is the shift that the lagging ones among
    // them still lack.
    pendingY_ = 0;
    Element* body = doc.Body();
    flows_.Clear(body ? body->ChildNodes().size() : 0);
    openLines_.clear();
    contentHeight_ = 0;
    if (body) {
        Flow flow(m_);
        flow.Begin(m_.ClientWidth);
        for (Node* c : body->ChildNodes()) {
            // Taken before the child is placed: this is the state from which Figures later replays
            // that child alone.
            const FlowState before = flow.Snapshot();
            flow.Child(c);
            const bool placed = flow.TakeFragmentLines().any;
            flows_.At(c) = Record(before, placed);
        }
        contentHeight_ = flow.FinishBody();
    }
    FinishRoot();
    // The baseline by which Update judges how far the records have grown since the last full
    // layout.
    fullWritten_ = flows_.Written();
    laidOut_ = &doc;
    version_ = doc.Version();
}

void HeadlessSurface::FinishRoot() {
    int h = std::max(contentHeight_, m_.ClientHeight);
    bodyBox_ = rootBox_ = {0, 0, m_.ClientWidth, h};
    // Content may have shrunk below the old scroll position. When it is shorter than the view the
    // upper limit is 0, so the view returns to the top.
    scrollTop_ = std::clamp(scrollTop_, 0, std::max(0, contentHeight_ - m_.ClientHeight));
}

// Lays out again only the changed stretch of the body's children, from the
// last unchanged child before it to the first one after it whose flow state
// has only moved; what follows moves with it.
bool HeadlessSurface::Update(Document& doc, const std::vector<Node*>& dirty) {
    Element* body = doc.Body();
    if (!body) return false;
    const auto& kids = body->ChildNodes();
    const int n = static_cast<int>(kids.size());
    // Record appends to openLines_ without reusing old entries, so edits make it grow; past this
    // limit a full layout starts the records afresh. Returning false here has changed nothing yet.
    if (n == 0 || flows_.Written() + openLines_.size() > 2 * fullWritten_ + 1024) return false;
    int a = n, b = -1;
    for (Node* d : dirty) {
        // Done even for a node that has left the body, so that it is not matched with its old
        // position if it comes back.
        if (ChildFlow* f = flows_.Find(d)) f->hasFlow = false;
        if (d->Parent() != body) continue;
        int i = d->IndexInParent();
        a = std::min(a, i);
        b = std::max(b, i);
    }
    if (b < 0) a = b = 0;
    FlowState start;
    while (a > 0 && !StateBefore(kids[a], start)) --a;
    if (a == 0 && !StateBefore(kids[0], start)) start = {};
    Flow flow(m_);
    flow.Begin(m_.ClientWidth);
    flow.Restore(start);
    struct Fresh {
        Node* node;
        FlowState state;
        bool placed;
    };
    std::vector<Fresh> fresh;
    int j = a, dy = 0;
    for (; j < n; ++j) {
        Node* c = kids[j];
        FlowState cur = flow.Snapshot();
        // Up to b children may have changed and are always laid out. Beyond it, the first whose
        // old state differs from the new one only in height ends the work: if a paragraph grows by
        // one line of 16, the child after it matches with dy = 16.
        if (j > b) {
            FlowState old;
            if (StateBefore(c, old)) {
                if (old.SameMoved(cur, cur.y - old.y)) {
                    dy = cur.y - old.y;
                    break;
                }
            }
        }
        flow.Child(c);
        fresh.push_back({c, cur, flow.TakeFragmentLines().any});
    }
    // Must run before pendingY_ changes, because it converts records with the old shift;
    // converting with the new one would misplace them by dy.
    SettleLag(kids, a, j);
    for (const Fresh& f : fresh) flows_.At(f.node) = Record(f.state, f.placed);
    // Everything after the laid-out stretch moves: recorded once, handed to
    // each child only when a later edit passes it.
    pendingY_ += dy;
    if (j == n)
        contentHeight_ = flow.FinishBody();
    else
        contentHeight_ += dy;
    FinishRoot();
    return true;
}

// Keeps the rule that the children without lag come first and the lagging ones follow. Both loops
// can therefore stop at the first record already in the wanted form, and the cost is the distance
// from the last edit, not the length of the body.
void HeadlessSurface::SettleLag(const Element::ChildList& kids, int a, int j) {
    for (int k = a - 1; k >= 0; --k) {
        ChildFlow& f = flows_.At(kids[k]);
        if (!f.lag) break;
        SetLag(f, false);
    }
    for (int k = j; k < static_cast<int>(kids.size()); ++k) {
        ChildFlow& f = flows_.At(kids[k]);
        if (f.lag) break;
        SetLag(f, true);
    }
}

ChildFlow HeadlessSurface::Record(const FlowState& s, bool hasFragments) {
    ChildFlow f;
    f.y = s.y;
    f.hasFlow = true;
    f.hasFragments = hasFragments;
    f.pendingSpace = s.pendingSpace;
    if (s.lineOpen) {
        // openLine is the index plus one, so that 0 can mean that no line was open.
        openLines_.push_back({s.lineTop, s.lineH, s.penX});
        f.openLine = static_cast<uint32_t>(openLines_.size());
    }
    return f;
}

// Switches a record between its true position and one that lacks pendingY_, without moving the
// child. With pendingY_ 32, a y of 100 is stored as 68; if pendingY_ then grows by 16, StateBefore
// reads 116. Call it only to change the flag: repeating a value would shift the record again.
void HeadlessSurface::SetLag(ChildFlow& f, bool lag) {
    const int dy = lag ? -pendingY_ : pendingY_;
    f.y += dy;
    if (f.openLine) openLines_[f.openLine - 1].lineTop += dy;
    f.lag = lag;
}

// Gives the state with any pending shift added, so callers need not know about lag. On false,
// `out` is left as it was.
bool HeadlessSurface::StateBefore(const Node* top, FlowState& out) const {
    const ChildFlow* f = flows_.Find(top);
    if (!f || !f->hasFlow) return false;
    const int dy = f->lag ? pendingY_ : 0;
    out = FlowState{};
    out.y = f->y + dy;
    out.pendingSpace = f->pendingSpace;
    if (f->openLine) {
        const OpenLine& line = openLines_[f->openLine - 1];
        out.lineOpen = true;
        out.lineTop = line.lineTop + dy;
        out.lineH = line.lineH;
        out.penX = line.penX;
    }
    return true;
}

// Climbs to the ancestor that is a direct child of the body. When there is a body, the result is
// null for the body itself and for nodes outside it.
const Node* HeadlessSurface::TopOf(const Document& doc, const Node* n) {
    const Element* body = doc.Body();
    const Node* t = n;
    while (t && t->Parent() != body) t = t->Parent();
    return t;
}

// ---- the figures of one child of the body, laid out again

const NodeFigures* HeadlessSurface::ChildFigures::Find(const Node* n) const {
    return n == top ? &own : inner.Find(n);
}

// Only the keys are cleared; Figures empties the contents when it fills a slot again.
void HeadlessSurface::ForgetFigures() {
    for (ChildFigures& c : recent_) c.top = nullptr;
}

// Every caller has made sure of the layout first: another surface that laid
// out children wrote their nodes' slots, and this one then lays out anew and
// forgets its figures.
const HeadlessSurface::ChildFigures& HeadlessSurface::Figures(const Node* top) {
    // A small cache that gives up the slot used longest ago. The returned reference holds only
    // until a later call refills that slot, so callers finish with it or copy from it first.
    ChildFigures* slot = &recent_[0];
    for (ChildFigures& c : recent_) {
        if (c.top == top) {
            c.used = ++uses_;
            return c;
        }
        if (c.used < slot->used) slot = &c;
    }
    ChildFigures& c = *slot;
    c.top = top;
    c.used = ++uses_;
    c.own = {};
    c.inner.Clear(0);
    c.frags.clear();
    FlowState before;
    // The slot is already keyed and emptied, so a child without a recorded state gets empty
    // figures, and these are cached as well.
    if (!StateBefore(top, before)) return c;
    Flow flow(m_, top, c.own, c.inner, c.frags);
    flow.Begin(m_.ClientWidth);
    flow.Restore(before);
    flow.Child(top);
    return c;
}

// The pointer leads into a cache slot, which is why ElementBox copies the box out at once.
const NodeFigures* HeadlessSurface::FiguresOf(Document& doc, const Node* n) {
    const Node* top = TopOf(doc, n);
    if (!top) return nullptr;
    return Figures(top).Find(n);
}

std::vector<TextFragment> HeadlessSurface::FragmentsOf(Document& doc, const Node* text) {
    Ensure(doc);
    std::vector<TextFragment> out;
    const Node* top = TopOf(doc, text);
    if (!top) return out;
    const ChildFigures& c = Figures(top);
    const NodeFigures* fig = c.Find(text);
    if (!fig) return out;
    for (int k = fig->layoutFirst; k < fig->layoutFirst + fig->layoutCount; ++k) {
        if (k < 0 || k >= static_cast<int>(c.frags.size())) break;
        out.push_back(c.frags[static_cast<size_t>(k)]);
    }
    return out;
}

// The nearest fragment is the first, in the book's order, of those nearest
// the point. Only the children whose lines may hold one as near as the
// nearest found in the child whose lines come nearest are laid out again.
bool HeadlessSurface::NearestFragment(Document& doc, int x, int y, TextFragment& out) {
    Ensure(doc);
    Element* body = doc.Body();
    if (!body) return false;
    const auto& kids = body->ChildNodes();
    // A child's fragments lie between the line it starts on and the bottom
    // of the flow after it.
    std::vector<long> bounds(kids.size(), -1);
    // The value kids.size() means that no child with fragments has been found.
    size_t nearest = kids.size();
    FlowState before, after;
    bool haveBefore = !kids.empty() && StateBefore(kids[0], before);
    for (size_t i = 0; i < kids.size(); ++i) {
        const bool haveAfter = i + 1 < kids.size() && StateBefore(kids[i + 1], after);
        const ChildFlow* f = flows_.Find(kids[i]);
        if (f && f->hasFragments) {
            const int top = haveBefore ? FlowTop(before) : 0;
            const int bottom = haveAfter ? FlowBottom(after) : contentHeight_;
            // A lower bound for the child's fragments: only the height counts, as x, left and
            // width are passed as 0. For lines from 0 to 32 and y = 50 it is 19 * 100000. A child
            // whose range is not known gets 0, so it is never ruled out.
            bounds[i] = haveBefore && (haveAfter || i + 1 == kids.size())
                            ? FragmentDistance(0, y, 0, top, 0, std::max(0, bottom - top))
                            : 0;
            if (nearest == kids.size() || bounds[i] < bounds[nearest]) nearest = i;
        }
        // The state after one child is the state before the next, so each is read once.
        before = after;
        haveBefore = haveAfter;
    }
    if (nearest == kids.size()) return false;
    long bestDist = std::numeric_limits<long>::max();
    size_t bestChild = 0;
    bool found = false;
    auto look = [&](size_t i) {
        const ChildFigures& c = Figures(kids[i]);
        for (const TextFragment& f : c.frags) {
            const long dist = FragmentDistance(x, y, f.Left, f.Top, f.Width, f.Height);
            // The nearest child is looked at out of order, so on equal distance the index decides
            // for the earlier child; within one child the first fragment stays.
            if (dist < bestDist || (dist == bestDist && i < bestChild)) {
                bestDist = dist;
                bestChild = i;
                out = f;
                found = true;
            }
        }
    };
    look(nearest);
    // Equality is let through because an earlier child at the same distance must win. bestDist
    // shrinks as children are looked at, which rules out more of the later ones.
    for (size_t i = 0; i < kids.size(); ++i)
        if (i != nearest && bounds[i] >= 0 && bounds[i] <= bestDist) look(i);
    return found;
}

Rect HeadlessSurface::ElementBox(Document& doc, const Element& e) {
    if (!e.IsAttached()) return {};
    Ensure(doc);
    // The root and the body have no entry in any child's figures, so they must be answered before
    // FiguresOf.
    if (&e == doc.DocumentElement()) return rootBox_;
    if (&e == doc.Body()) return bodyBox_;
    const NodeFigures* fig = FiguresOf(doc, &e);
    return fig ? fig->box : Rect{};
}

int HeadlessSurface::ContentWidth(Document& /*doc*/) {
    return m_.ClientWidth;
}

int HeadlessSurface::ContentHeight(Document& doc) {
    Ensure(doc);
    return std::max(contentHeight_, m_.ClientHeight);
}

int HeadlessSurface::ScrollTop(Document& doc) {
    // Needed even for a stored value: a pending change may shorten the content and so lower
    // scrollTop_.
    Ensure(doc);
    return scrollTop_;
}

int HeadlessSurface::ScrollLeft(Document& /*doc*/) {
    return scrollLeft_;
}

void HeadlessSurface::ScrollTo(Document& doc, int /*x*/, int y) {
    Ensure(doc);
    // The layout must be current, as the limit comes from the content height: content of 1000 in a
    // view of 600 scrolls to 400 at most. The horizontal position is ignored and stays 0.
    scrollTop_ = std::clamp(y, 0, std::max(0, contentHeight_ - m_.ClientHeight));
    scrollLeft_ = 0;
}

Element* HeadlessSurface::ElementFromPoint(Document& doc, int clientX, int clientY) {
    if (clientX < 0 || clientY < 0 || clientX >= m_.ClientWidth || clientY >= m_.ClientHeight)
        return nullptr;
    Ensure(doc);
    Element* body = doc.Body();
    if (!body) return doc.DocumentElement();
    // Read after Ensure, which may have clamped scrollTop_. A point inside the view that hits
    // nothing gives the body.
    int x = clientX + scrollLeft_, y = clientY + scrollTop_;
    Element* r = HitBody(doc, x, y);
    return r ? r : body;
}

Element* HeadlessSurface::HitTop(Document& doc, const Node* top, int x, int y) {
    const ChildFigures& c = Figures(top);
    const HitScope scope{
        &c,
        [](const void* f, const Node* n) { return static_cast<const ChildFigures*>(f)->Find(n); },
        c.frags};
    return HitChild(scope, doc.Body(), top, x, y);
}

// The children of the body whose content may hold the height y are found by
// halving over the flow states, so that a hit costs the same in a long book.
Element* HeadlessSurface::HitBody(Document& doc, int x, int y) {
    Element* body = doc.Body();
    const auto& kids = body->ChildNodes();
    const size_t n = kids.size();
    // The slow path for when some child has no recorded state, since halving needs all the states
    // it reads.
    auto everyChild = [&]() -> Element* {
        for (const Node* c : kids)
            if (Element* r = HitTop(doc, c, x, y)) return r;
        return nullptr;
    };
    auto stateAt = [&](size_t i, FlowState& out) { return StateBefore(kids[i], out); };
    // First child whose content may reach below y: the one before the
    // first state whose flow bottom lies below y.
    size_t lo = 0, hi = n;
    FlowState s;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (!stateAt(mid, s)) return everyChild();
        if (FlowBottom(s) <= y)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo is the first child that starts with its flow bottom below y, so the one before it may
    // reach across y. With flow bottoms 0, 32 and 64 before three children and y = 40, lo is 2 and
    // the search starts at child 1.
    const size_t first = lo > 0 ? lo - 1 : 0;
    for (size_t i = first; i < n; ++i) {
        if (!stateAt(i, s)) return everyChild();
        // Several children can share a line, so the search goes on until one starts below y.
        if (FlowTop(s) > y) break;
        if (Element* r = HitTop(doc, kids[i], x, y)) return r;
    }
    return nullptr;
}

}  // namespace html
