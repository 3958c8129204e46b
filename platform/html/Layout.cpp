#include "platform/html/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace html {
namespace {

bool IsHiddenTag(const std::string& t) {
    return t == "HEAD" || t == "SCRIPT" || t == "STYLE" || t == "TITLE" || t == "META" ||
           t == "LINK" || t == "NOSCRIPT" || t == "BASE";
}

bool IsCollapsible(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

int LeadingNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    int v = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        any = true;
        ++i;
        if (v > 100000) break;
    }
    return any ? v : -1;
}

void SetBox(FigureTable& figs, const Node* n, int l, int t, int w, int h) {
    figs.At(const_cast<Node*>(n)).box = {l, t, w, h};
}

// The figures of a node that has none: nothing laid out, no move.
const NodeFigures NoFigures;

const NodeFigures& FiguresOf(const FigureTable& figs, const Node* n) {
    const NodeFigures* f = figs.Find(n);
    return f ? *f : NoFigures;
}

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

class Flow {
  public:
    Flow(const HeadlessMetrics& m, BigVector<TextFragment>& frags, FigureTable& figs,
         int fragBase = 0)
        : m_(m), frags_(frags), figs_(figs), fragBase_(fragBase) {}

    FlowState Snapshot() const {
        return {y_,        lineTop_,     lineH_, penX_, fragBase_ + static_cast<int>(frags_.size()),
                lineOpen_, pendingSpace_};
    }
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

    int Y() const { return lineOpen_ ? lineTop_ + lineH_ : y_; }

    Extent Block(const Element* e, int left, int width) {
        CloseLine();
        int top = y_;
        const std::string& tag = e->TagName();
        if (tag == "HR") {
            y_ += m_.RuleHeight;
        } else if (tag == "TABLE") {
            Table(e, left, width);
        } else {
            int savedL = left_, savedR = right_;
            bool savedPre = pre_;
            left_ = left;
            right_ = left + width;
            if (tag == "PRE" || tag == "XMP" || tag == "LISTING") pre_ = true;
            for (const Node* c : e->ChildNodes()) Child(c);
            CloseLine();
            left_ = savedL, right_ = savedR, pre_ = savedPre;
        }
        SetBox(figs_, e, left, top, width, y_ - top);
        Extent x;
        x.Add(left, top, width, y_ - top);
        return x;
    }

    Extent Child(const Node* n) {
        Extent x;
        if (n->IsText()) return Text(n);
        const Element* e = n->AsElement();
        if (!e) return x;
        const std::string& tag = e->TagName();
        if (IsHiddenTag(tag)) {
            SetBox(figs_, e, 0, 0, 0, 0);
            return x;
        }
        if (e->IsKnown() && IsBlockTag(tag)) return Block(e, left_, right_ - left_);
        if (tag == "BR") {
            int top = lineOpen_ ? lineTop_ : y_;
            SetBox(figs_, e, lineOpen_ ? penX_ : left_, top, 0, m_.LineHeight);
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
            Place(w, h);
            SetBox(figs_, e, penX_ - w, lineTop_, w, h);
            x.Add(penX_ - w, lineTop_, w, h);
            return x;
        }
        for (const Node* c : e->ChildNodes()) x.Add(Child(c));
        if (x.any)
            SetBox(figs_, e, x.l, x.t, x.r - x.l, x.b - x.t);
        else
            SetBox(figs_, e, lineOpen_ ? penX_ : left_, lineOpen_ ? lineTop_ : y_, 0, 0);
        return x;
    }

    void CloseLine() {
        if (lineOpen_) {
            FlushFragment();
            y_ = lineTop_ + lineH_;
            lineOpen_ = false;
        }
        pendingSpace_ = false;
    }

    void Begin(int width) {
        left_ = 0;
        right_ = width;
    }

  private:
    const HeadlessMetrics& m_;
    BigVector<TextFragment>& frags_;
    FigureTable& figs_;
    int fragBase_ = 0;
    int y_ = 0, left_ = 0, right_ = 0;
    bool lineOpen_ = false;
    int lineTop_ = 0, lineH_ = 0, penX_ = 0;
    bool pendingSpace_ = false;
    bool pre_ = false;
    // The fragment being built on the current line.
    const Node* fragNode_ = nullptr;
    int fragStart_ = 0, fragEnd_ = 0, fragLeft_ = 0;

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
        FlushFragment();
        if (lineOpen_ && penX_ > left_ && penX_ + (pendingSpace_ ? m_.CharWidth : 0) + w > right_)
            CloseLine();
        OpenLine();
        if (pendingSpace_) penX_ += m_.CharWidth;
        pendingSpace_ = false;
        penX_ += w;
        lineH_ = std::max(lineH_, h);
    }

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
        frags_.push_back(f);
        fragNode_ = nullptr;
    }

    void PictureSize(const Element* e, int& w, int& h) {
        w = h = -1;
        if (const std::string* v = e->FindAttributeUtf8("width")) w = LeadingNumber(*v);
        if (const std::string* v = e->FindAttributeUtf8("height")) h = LeadingNumber(*v);
        if (e->HasAttribute("style")) {
            Style st(const_cast<Element*>(e));
            int sw = LeadingNumber(st.Get("width")), sh = LeadingNumber(st.Get("height"));
            if (sw >= 0) w = sw;
            if (sh >= 0) h = sh;
        }
        if (w < 0) w = e->TagName() == "IMG" ? m_.PictureWidth : 100;
        if (h < 0) h = e->TagName() == "IMG" ? m_.PictureHeight : m_.LineHeight;
    }

    Extent Text(const Node* n) {
        Extent x;
        const std::string_view s = n->Data();
        int firstFrag = static_cast<int>(frags_.size());
        size_t i = 0;
        const size_t len = s.size();
        while (i < len) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (!pre_ && IsCollapsible(c)) {
                if (lineOpen_ && penX_ > left_) pendingSpace_ = true;
                ++i;
                continue;
            }
            if (pre_ && c == '\n') {
                if (lineOpen_)
                    CloseLine();
                else
                    y_ += m_.LineHeight;
                ++i;
                continue;
            }
            // A word: up to the next collapsible blank.
            size_t wordStart = i;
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
        FlushFragment();
        int count = static_cast<int>(frags_.size()) - firstFrag;
        NodeFigures& fig = figs_.At(const_cast<Node*>(n));
        fig.layoutFirst = fragBase_ + firstFrag;
        fig.layoutCount = count;
        for (int k = firstFrag; k < firstFrag + count; ++k) {
            const auto& f = frags_[k];
            x.Add(f.Left, f.Top, f.Width, f.Height);
        }
        return x;
    }

    void PlaceWord(const Node* n, std::string_view s, size_t start, size_t end, int chars) {
        const int cw = m_.CharWidth;
        int space = pendingSpace_ ? cw : 0;
        if (lineOpen_ && penX_ > left_ && penX_ + space + chars * cw > right_) {
            CloseLine();
            space = 0;
        }
        OpenLine();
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
                if (i < end) CloseLine();
            }
            return;
        }
        Extend(n, static_cast<int>(start), static_cast<int>(end), chars * cw, space);
        pendingSpace_ = false;
    }

    // Adds a run of this text node to the current line's fragment.
    void Extend(const Node* n, int start, int end, int width, int space) {
        if (fragNode_ != n) {
            FlushFragment();
            fragNode_ = n;
            fragStart_ = start;
            fragLeft_ = penX_ + space;
        }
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
                rows.push_back(e);
            } else if (e->TagName() == "TBODY" || e->TagName() == "THEAD" ||
                       e->TagName() == "TFOOT") {
                sections.push_back(e);
                SetBox(figs_, e, left, y_, width, 0);
                int top = y_;
                for (const Node* r : e->ChildNodes())
                    if (r->IsElement() && r->AsElement()->TagName() == "TR")
                        Row(r->AsElement(), left, width);
                SetBox(figs_, e, left, top, width, y_ - top);
            } else {
                SetBox(figs_, e, left, y_, 0, 0);
            }
        }
        for (const Element* r : rows) Row(r, left, width);
    }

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
            int cl = left + (width * i) / n, cr = left + (width * (i + 1)) / n;
            y_ = top;
            Block(cells[i], cl, cr - cl);
            bottom = std::max(bottom, y_);
        }
        for (const Element* c : cells) {
            Rect& box = figs_.At(const_cast<Element*>(c)).box;
            box.Top = top;
            box.Height = bottom - top;
        }
        y_ = bottom;
        SetBox(figs_, row, left, top, width, bottom - top);
    }
};

// The moves that children of the body have not yet been given.
struct Lag {
    int y = 0, frags = 0;
};

// What a hit test reads: the fragments and figures as laid out, the body and
// the pending move of its children.
struct HitScope {
    const GapBuffer<TextFragment>& frags;
    const FigureTable& figs;
    const Element* body;
    Lag lag;
};

Element* Hit(const HitScope& h, const Element* e, int x, int y, int dy, int df);

bool IsReplacedTag(const std::string& t) {
    return t == "IMG" || t == "INPUT" || t == "BUTTON" || t == "SELECT" || t == "TEXTAREA" ||
           t == "IFRAME" || t == "OBJECT" || t == "EMBED";
}

// Hit test of one child `c` of `e`, moved by dy and df.
Element* HitChild(const HitScope& h, const Element* e, const Node* c, int x, int y, int dy,
                  int df) {
    const NodeFigures& fig = FiguresOf(h.figs, c);
    if (c->IsText()) {
        for (int k = fig.layoutFirst + df; k < fig.layoutFirst + df + fig.layoutCount; ++k) {
            const auto& f = h.frags[static_cast<size_t>(k)];
            int top = f.Top + dy;
            if (x >= f.Left && x < f.Left + f.Width && y >= top && y < top + f.Height)
                return const_cast<Element*>(e);
        }
        return nullptr;
    }
    const Element* ce = c->AsElement();
    const Rect& box = fig.box;
    if (!ce || box.Width <= 0 || box.Height <= 0) return nullptr;
    int top = box.Top + dy;
    if (x < box.Left || x >= box.Right() || y < top || y >= top + box.Height) return nullptr;
    if (Element* r = Hit(h, ce, x, y, dy, df)) return r;
    const std::string& t = ce->TagName();
    if ((ce->IsKnown() && IsBlockTag(t)) || IsReplacedTag(t)) return const_cast<Element*>(ce);
    return nullptr;
}

// Hit test below `e`; `dy` and `df` are the moves of the body child that
// holds it (zero below the body's children until one is entered).
Element* Hit(const HitScope& h, const Element* e, int x, int y, int dy, int df) {
    for (const Node* c : e->ChildNodes()) {
        int cdy = dy, cdf = df;
        if (e == h.body) {
            const NodeFigures& fig = FiguresOf(h.figs, c);
            cdy = fig.shiftY + (fig.lag ? h.lag.y : 0);
            cdf = fig.fragShift + (fig.lag ? h.lag.frags : 0);
        }
        if (Element* r = HitChild(h, e, c, x, y, cdy, cdf)) return r;
    }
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

}  // namespace

void LayoutSurface::ScrollIntoView(Document& doc, const Element& e, bool alignTop) {
    Rect r = ElementBox(doc, e);
    int y = alignTop ? r.Top : r.Bottom() - ClientHeight(doc);
    doc.GetWindow().ScrollTo(ScrollLeft(doc), y);
}

void HeadlessSurface::SetClientSize(int width, int height) {
    m_.ClientWidth = width;
    m_.ClientHeight = height;
    laidOut_ = nullptr;
}

void HeadlessSurface::Ensure(Document& doc) {
    std::vector<Node*> dirty;
    bool full = doc.TakeLayoutChanges(dirty);
    if (laidOut_ != &doc || full || doc.LayoutWriter != writer_) {
        Layout(doc);
        return;
    }
    if (version_ == doc.Version()) return;
    if (!dirty.empty() && !Update(doc, dirty)) Layout(doc);
    version_ = doc.Version();
}

void HeadlessSurface::Layout(Document& doc) {
    writer_ = doc.LayoutWriter = doc.NewWriterMark();
    BigVector<TextFragment> frags;
    pendingY_ = pendingFrags_ = 0;
    Element* body = doc.Body();
    figs_.Clear(doc.AllocatedNodes());
    contentHeight_ = 0;
    if (body) {
        Flow flow(m_, frags, figs_);
        flow.Begin(m_.ClientWidth);
        for (Node* c : body->ChildNodes()) {
            NodeFigures& fig = figs_.At(c);
            fig.flow = flow.Snapshot();
            fig.hasFlow = true;
            flow.Child(c);
        }
        contentHeight_ = flow.FinishBody();
    }
    frags_.Adopt(std::move(frags));
    FinishRoot(doc);
    fullWritten_ = figs_.Written();
    laidOut_ = &doc;
    version_ = doc.Version();
}

void HeadlessSurface::FinishRoot(Document& doc) {
    Element* body = doc.Body();
    int h = std::max(contentHeight_, m_.ClientHeight);
    if (body) SetBox(figs_, body, 0, 0, m_.ClientWidth, h);
    SetBox(figs_, doc.DocumentElement(), 0, 0, m_.ClientWidth, h);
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
    if (n == 0 || figs_.Written() > 2 * fullWritten_ + 1024) return false;
    int a = n, b = -1;
    for (Node* d : dirty) {
        if (NodeFigures* fig = figs_.Find(d)) fig->hasFlow = false;
        if (d->Parent() != body) continue;
        int i = d->IndexInParent();
        a = std::min(a, i);
        b = std::max(b, i);
    }
    if (b < 0) a = b = 0;
    while (a > 0 && !FlowOf(kids[a])) --a;
    FlowState start;
    if (const FlowState* s0 = FlowOf(kids[a]))
        start = StateOf(kids[a], *s0);
    else if (a != 0)
        return false;
    BigVector<TextFragment> frags;
    Flow flow(m_, frags, figs_, start.frags);
    flow.Begin(m_.ClientWidth);
    flow.Restore(start);
    std::vector<std::pair<Node*, FlowState>> fresh;
    int j = a, dy = 0;
    int oldEnd = static_cast<int>(frags_.size());
    for (; j < n; ++j) {
        Node* c = kids[j];
        FlowState cur = flow.Snapshot();
        if (j > b) {
            if (const FlowState* recorded = FlowOf(c)) {
                FlowState old = StateOf(c, *recorded);
                if (old.SameMoved(cur, cur.y - old.y)) {
                    dy = cur.y - old.y;
                    oldEnd = old.frags;
                    break;
                }
            }
        }
        fresh.emplace_back(c, cur);
        flow.Child(c);
    }
    const int fragDelta = start.frags + static_cast<int>(frags.size()) - oldEnd;
    SettleLag(kids, a, j);
    for (auto& f : fresh) {
        NodeFigures& fig = figs_.At(f.first);
        fig.shiftY = fig.fragShift = 0;
        fig.lag = false;
        fig.flow = f.second;
        fig.hasFlow = true;
    }
    frags_.Replace(static_cast<size_t>(start.frags), static_cast<size_t>(oldEnd - start.frags),
                   frags, [](TextFragment&, bool) {});
    // Everything after the laid-out stretch moves: recorded once, handed to
    // each child only when a later edit passes it.
    pendingY_ += dy;
    pendingFrags_ += fragDelta;
    if (j == n)
        contentHeight_ = flow.FinishBody();
    else
        contentHeight_ += dy;
    FinishRoot(doc);
    return true;
}

void HeadlessSurface::SettleLag(const Element::ChildList& kids, int a, int j) {
    for (int k = a - 1; k >= 0; --k) {
        NodeFigures& fig = figs_.At(kids[k]);
        if (!fig.lag) break;
        fig.shiftY += pendingY_;
        fig.fragShift += pendingFrags_;
        fig.lag = false;
    }
    for (int k = j; k < static_cast<int>(kids.size()); ++k) {
        NodeFigures& fig = figs_.At(kids[k]);
        if (fig.lag) break;
        fig.shiftY -= pendingY_;
        fig.fragShift -= pendingFrags_;
        fig.lag = true;
    }
}

const FlowState* HeadlessSurface::FlowOf(const Node* top) const {
    const NodeFigures* fig = figs_.Find(top);
    return fig && fig->hasFlow ? &fig->flow : nullptr;
}

int HeadlessSurface::ChildShiftY(const Node* t) const {
    if (!t) return 0;
    const NodeFigures& fig = FiguresOf(figs_, t);
    return fig.shiftY + (fig.lag ? pendingY_ : 0);
}

int HeadlessSurface::ChildFragShift(const Node* t) const {
    if (!t) return 0;
    const NodeFigures& fig = FiguresOf(figs_, t);
    return fig.fragShift + (fig.lag ? pendingFrags_ : 0);
}

FlowState HeadlessSurface::StateOf(const Node* top, const FlowState& recorded) const {
    FlowState s = recorded;
    int dy = ChildShiftY(top);
    s.y += dy;
    s.lineTop += dy;
    s.frags += ChildFragShift(top);
    return s;
}

int HeadlessSurface::ShiftYOf(const Document& doc, const Node* n) const {
    const Element* body = doc.Body();
    const Node* t = n;
    while (t && t->Parent() != body) t = t->Parent();
    return ChildShiftY(t);
}

int HeadlessSurface::FragShiftOf(const Document& doc, const Node* n) const {
    const Element* body = doc.Body();
    const Node* t = n;
    while (t && t->Parent() != body) t = t->Parent();
    return ChildFragShift(t);
}

std::vector<TextFragment> HeadlessSurface::FragmentsOf(Document& doc, const Node* text) {
    Ensure(doc);
    std::vector<TextFragment> out;
    int df = FragShiftOf(doc, text), dy = ShiftYOf(doc, text);
    const NodeFigures& fig = FiguresOf(figs_, text);
    for (int k = fig.layoutFirst + df; k < fig.layoutFirst + df + fig.layoutCount; ++k) {
        if (k < 0 || k >= static_cast<int>(frags_.size())) break;
        TextFragment f = frags_[static_cast<size_t>(k)];
        f.Top += dy;
        out.push_back(f);
    }
    return out;
}

bool HeadlessSurface::NearestFragment(Document& doc, int x, int y, TextFragment& out) {
    Ensure(doc);
    const TextFragment* best = nullptr;
    long bestDist = std::numeric_limits<long>::max();
    int bestDy = 0;
    const Node* lastNode = nullptr;
    int dy = 0;
    for (size_t k = 0; k < frags_.size(); ++k) {
        const TextFragment& f = frags_[k];
        if (f.Text != lastNode) {
            dy = ShiftYOf(doc, f.Text);
            lastNode = f.Text;
        }
        int top = f.Top + dy;
        long ddy = y < top ? top - y : (y >= top + f.Height ? y - (top + f.Height) + 1 : 0);
        long ddx = x < f.Left ? f.Left - x : (x > f.Left + f.Width ? x - (f.Left + f.Width) : 0);
        long dist = ddy * 100000 + ddx;
        if (dist < bestDist) {
            bestDist = dist;
            best = &f;
            bestDy = dy;
        }
        if (dist == 0) break;
    }
    if (!best) return false;
    out = *best;
    out.Top += bestDy;
    return true;
}

Rect HeadlessSurface::ElementBox(Document& doc, const Element& e) {
    if (!e.IsAttached()) return {};
    Ensure(doc);
    Rect box = FiguresOf(figs_, &e).box;
    box.Top += ShiftYOf(doc, &e);
    return box;
}

int HeadlessSurface::ContentWidth(Document& /*doc*/) {
    return m_.ClientWidth;
}

int HeadlessSurface::ContentHeight(Document& doc) {
    Ensure(doc);
    return std::max(contentHeight_, m_.ClientHeight);
}

int HeadlessSurface::ScrollTop(Document& doc) {
    Ensure(doc);
    return scrollTop_;
}

int HeadlessSurface::ScrollLeft(Document& /*doc*/) {
    return scrollLeft_;
}

void HeadlessSurface::ScrollTo(Document& doc, int /*x*/, int y) {
    Ensure(doc);
    scrollTop_ = std::clamp(y, 0, std::max(0, contentHeight_ - m_.ClientHeight));
    scrollLeft_ = 0;
}

Element* HeadlessSurface::ElementFromPoint(Document& doc, int clientX, int clientY) {
    if (clientX < 0 || clientY < 0 || clientX >= m_.ClientWidth || clientY >= m_.ClientHeight)
        return nullptr;
    Ensure(doc);
    Element* body = doc.Body();
    if (!body) return doc.DocumentElement();
    int x = clientX + scrollLeft_, y = clientY + scrollTop_;
    Element* r = HitBody(doc, x, y);
    return r ? r : body;
}

// The children of the body whose content may hold the height y are found by
// halving over the flow states, so that a hit costs the same in a long book.
Element* HeadlessSurface::HitBody(Document& doc, int x, int y) {
    Element* body = doc.Body();
    const HitScope scope{frags_, figs_, body, {pendingY_, pendingFrags_}};
    const auto& kids = body->ChildNodes();
    const size_t n = kids.size();
    auto stateAt = [&](size_t i, FlowState& out) {
        const FlowState* s = FlowOf(kids[i]);
        if (!s) return false;
        out = StateOf(kids[i], *s);
        return true;
    };
    // First child whose content may reach below y: the one before the
    // first state whose flow bottom lies below y.
    size_t lo = 0, hi = n;
    FlowState s;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (!stateAt(mid, s)) return Hit(scope, body, x, y, 0, 0);
        if (FlowBottom(s) <= y)
            lo = mid + 1;
        else
            hi = mid;
    }
    const size_t first = lo > 0 ? lo - 1 : 0;
    for (size_t i = first; i < n; ++i) {
        if (!stateAt(i, s)) return Hit(scope, body, x, y, 0, 0);
        if (FlowTop(s) > y) break;
        const Node* c = kids[i];
        if (Element* r = HitChild(scope, body, c, x, y, ChildShiftY(c), ChildFragShift(c)))
            return r;
    }
    return nullptr;
}

}  // namespace html
