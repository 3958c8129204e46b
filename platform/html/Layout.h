#pragma once
// Where layout figures come from. The document model asks a surface for the
// boxes of elements, the view's size and scroll position and hit tests; the
// visible view implements this from real layout, the headless surface below
// from a fixed, predictable block layout for tests and batch work.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/html/ChildStates.h"
#include "platform/html/Dom.h"
#include "platform/html/GapBuffer.h"
#include "platform/html/TextModel.h"

namespace html {

class LayoutSurface {
  public:
    virtual ~LayoutSurface() = default;
    // The document changed in a way the surface cannot see by itself.
    virtual void Invalidate(Document& /*doc*/) {}
    // The element's box relative to the body's content origin.
    virtual Rect ElementBox(Document& doc, const Element& e) = 0;
    virtual int ContentWidth(Document& doc) = 0;
    virtual int ContentHeight(Document& doc) = 0;
    virtual int ClientWidth(Document& doc) = 0;
    virtual int ClientHeight(Document& doc) = 0;
    virtual int ScrollTop(Document& doc) = 0;
    virtual int ScrollLeft(Document& doc) = 0;
    virtual void ScrollTo(Document& doc, int x, int y) = 0;
    // Client coordinates; null when the point lies outside the view.
    virtual Element* ElementFromPoint(Document& doc, int clientX, int clientY) = 0;
    virtual void ScrollIntoView(Document& doc, const Element& e, bool alignTop);
    // Client rectangles of the model's characters [start, end): one per line
    // piece (pieces on one line merged) and per picture; a collapsed range
    // gives its caret, zero wide. Empty when nothing is laid out there.
    virtual std::vector<Rect> RangeRects(Document& doc, int start, int end) = 0;
    // The model position of the caret nearest a client point; -1 when
    // nothing is laid out.
    virtual int PositionFromPoint(Document& doc, int clientX, int clientY) = 0;

    // Range queries answered in one call, where the stepwise way would ask
    // the layout once per character (a view surface answers each with one
    // script call). The defaults walk RangeRects as the stepwise rules do;
    // an override must give the same results.
    //
    // The caret's displayed line (the line boxes from the start of the text
    // to the caret) and its column (the characters back to where the left
    // edge of the range stops moving left), both from 1.
    struct LineColumn {
        int Line = 0, Column = 1;
        bool operator==(const LineColumn&) const = default;
    };
    virtual LineColumn CaretLineColumn(Document& doc, int pos);
    // The first and the last client rectangle of [start, end); false when
    // there is none.
    virtual bool RangeEndRects(Document& doc, int start, int end, Rect& first, Rect& last);

    // A long book may be laid out in part at first, its rest following while
    // the program idles (a question of the whole book's layout waits for the
    // rest). Work that needs the whole layout but need not hold up the first
    // page runs once all of it is laid out: at once when it already is.
    virtual bool LaidOutInPart(Document& /*doc*/) { return false; }
    virtual void WhenLaidOut(Document& /*doc*/, std::function<void()> work) { work(); }
};

// Where a caret at a model position stands in the tree: after the character
// before it, unless that ends a line (then before the next one).
DomPoint CaretPoint(const TextModel& model, int pos);
// Appends a rectangle of a range, merged with the last one when both lie on
// one line.
void AppendRangeRect(std::vector<Rect>& rects, const Rect& r);

// The flow's state between two children of the body.
struct FlowState {
    int y = 0, lineTop = 0, lineH = 0, penX = 0;
    bool lineOpen = false, pendingSpace = false;
    // Equal but for a move down by dy. A closed line's top, height and pen
    // are those of the line before, which the next line does not read.
    bool SameMoved(const FlowState& o, int dy) const {
        return lineOpen == o.lineOpen && pendingSpace == o.pendingSpace && y + dy == o.y &&
               (!lineOpen || (penX == o.penX && lineH == o.lineH && lineTop + dy == o.lineTop));
    }
};

// What the headless layout keeps for each child of the body: the flow's
// state before it (a line left open is kept apart: before a block, the
// common case, the flow is a height alone) and whether it places any text.
// While `lag` is set the child's heights are short by the surface's pending
// move: a move of everything after an edit is recorded once and handed to
// each child only when an edit passes it. The boxes and fragments inside it
// are laid out again when asked for: a big book's figures would take more
// room than its text.
struct ChildFlow {
    int y = 0;
    uint32_t openLine : 28 = 0;  // in HeadlessSurface::openLines_, from 1; 0: the line is closed
    bool lag : 1 = false;
    bool hasFlow : 1 = false;
    bool hasFragments : 1 = false;
    bool pendingSpace : 1 = false;
};
static_assert(sizeof(ChildFlow) == 8);
using FlowTable = ChildStates<ChildFlow, &Node::layoutSlot>;

// The box of an element, or the text fragments of a text node, in one child
// of the body laid out again.
struct NodeFigures {
    int layoutFirst = 0, layoutCount = 0;
    Rect box;
};
using FigureTable = ChildStates<NodeFigures, &Node::layoutSlot>;

struct HeadlessMetrics {
    int ClientWidth = 800;
    int ClientHeight = 600;
    int CharWidth = 8;
    int LineHeight = 20;
    int RuleHeight = 10;    // HR
    int PictureWidth = 32;  // IMG without a size
    int PictureHeight = 32;
};

// One laid-out run of a text node on one line.
struct TextFragment {
    const Node* Text = nullptr;
    int StartByte = 0, EndByte = 0;  // UTF-8 offsets in the node's data
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Deterministic block layout: blocks stack without margins, inline content
// flows into lines of fixed-width characters wrapped at word boundaries within
// the client width, runs of blanks collapse to one, BR ends a line (or makes an
// empty one), pictures take their width and height attributes or style, table
// cells share their row's width equally.
class HeadlessSurface : public LayoutSurface {
  public:
    explicit HeadlessSurface(HeadlessMetrics m = {}) : m_(m) {}
    const HeadlessMetrics& Metrics() const { return m_; }
    void SetClientSize(int width, int height);

    Rect ElementBox(Document& doc, const Element& e) override;
    int ContentWidth(Document& doc) override;
    int ContentHeight(Document& doc) override;
    int ClientWidth(Document& /*doc*/) override { return m_.ClientWidth; }
    int ClientHeight(Document& /*doc*/) override { return m_.ClientHeight; }
    int ScrollTop(Document& doc) override;
    int ScrollLeft(Document& doc) override;
    void ScrollTo(Document& doc, int x, int y) override;
    Element* ElementFromPoint(Document& doc, int clientX, int clientY) override;
    void Invalidate(Document& /*doc*/) override { laidOut_ = nullptr; }
    std::vector<Rect> RangeRects(Document& doc, int start, int end) override;
    int PositionFromPoint(Document& doc, int clientX, int clientY) override;

    // The laid-out fragments of a text node; the fragment nearest a point of
    // the document (false when nothing is laid out).
    std::vector<TextFragment> FragmentsOf(Document& doc, const Node* text);
    bool NearestFragment(Document& doc, int x, int y, TextFragment& out);
    void Ensure(Document& doc);

  private:
    // One child of the body laid out in full: its own figures and those of
    // the nodes below it (which no other child holds, so that their slots
    // point here), in the coordinates of the layout as it is now.
    struct ChildFigures {
        const Node* top = nullptr;
        uint64_t used = 0;
        NodeFigures own;
        FigureTable inner;
        std::vector<TextFragment> frags;
        const NodeFigures* Find(const Node* n) const;
    };
    // The children laid out in full lately: reading a book's boxes in order
    // lays out each child once.
    static constexpr size_t RecentChildren = 4;
    ChildFigures recent_[RecentChildren];
    uint64_t uses_ = 0;
    const ChildFigures& Figures(const Node* top);
    void ForgetFigures();
    // The figures of a node of the body (null: none laid out).
    const NodeFigures* FiguresOf(Document& doc, const Node* n);
    // The flow's state before each child of the body, as written.
    FlowTable flows_;
    struct OpenLine {
        int lineTop = 0, lineH = 0, penX = 0;
    };
    std::vector<OpenLine> openLines_;
    ChildFlow Record(const FlowState& s, bool hasFragments);
    // Entries the last full layout wrote: past about twice as many, the
    // table is mostly nodes that left, and a full layout starts it afresh.
    size_t fullWritten_ = 0;
    Rect bodyBox_, rootBox_;
    // The flow's state before a child of the body as it is now; false when
    // none is kept.
    bool StateBefore(const Node* top, FlowState& out) const;
    bool Update(Document& doc, const std::vector<Node*>& dirty);
    void FinishRoot();
    // The child of the body that holds n (null outside the body's children).
    static const Node* TopOf(const Document& doc, const Node* n);
    // Hands the child the pending move (lag false) or takes it back.
    void SetLag(ChildFlow& f, bool lag);
    void SettleLag(const Element::ChildList& kids, int a, int j);
    // The hit below the body at a document point; null when none.
    Element* HitBody(Document& doc, int x, int y);
    Element* HitTop(Document& doc, const Node* top, int x, int y);
    HeadlessMetrics m_;
    const Document* laidOut_ = nullptr;
    uint64_t writer_ = 0;  // this surface's mark in Document::LayoutWriter
    uint64_t version_ = 0;
    int contentHeight_ = 0;
    int scrollTop_ = 0, scrollLeft_ = 0;
    // The move of the children that lag, recorded once per edit.
    int pendingY_ = 0;
    void Layout(Document& doc);
    // Range geometry in document coordinates.
    bool CaretRect(Document& doc, int pos, Rect& out);
    void TextRects(Document& doc, const TextRun& run, int fromByte, int toByte,
                   std::vector<Rect>& out);
};

}  // namespace html
