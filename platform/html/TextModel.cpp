/*
 * Numbers the visible characters of a document's body and keeps that numbering current while the
 * tree changes. A Builder walks the children of the body, turns them into runs of text, breaks and
 * objects, and writes each visited node's first and end index into the node. The state before each
 * child is recorded, so that Update can start at a recorded child and stop once the states agree
 * again; UpdateText handles a plain change of letters within one run. Positions after the last
 * change carry a shared pending shift. Characters and byte offsets are worked out from the nodes
 * on demand and held in small caches.
 */
#include "platform/html/TextModel.h"

#include <algorithm>
#include <iterator>

#include "platform/winapi/CodePages.h"

namespace html {
namespace {

// The no-break space is not among these, so it is never collapsed and stands in the model as a
// character.
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The end of the stretch of blanks at byte i.
int BlanksEnd(std::string_view s, int i) {
    size_t j = static_cast<size_t>(i);
    while (j < s.size() && IsBlank(static_cast<unsigned char>(s[j]))) ++j;
    return static_cast<int>(j);
}

// The byte after the character at byte i: a stretch of blanks is one
// character unless the text is laid out as written.
size_t NextChar(std::string_view s, size_t i, bool pre) {
    if (!pre && IsBlank(static_cast<unsigned char>(s[i])))
        return static_cast<size_t>(BlanksEnd(s, static_cast<int>(i)));
    winapi::DecodeUtf8(s, i, winapi::ReplacementCharacter);
    return i;
}

// Such an element becomes one Object character and its children are not walked.
bool IsReplaced(const std::string& t) {
    return t == "IMG" || t == "INPUT" || t == "BUTTON" || t == "SELECT" || t == "TEXTAREA" ||
           t == "IFRAME" || t == "OBJECT" || t == "EMBED";
}

// These elements get an empty range at the current position; nothing inside them is visited or
// given an index.
bool IsHidden(const std::string& t) {
    return t == "HEAD" || t == "SCRIPT" || t == "STYLE" || t == "TITLE" || t == "META" ||
           t == "LINK";
}

// Breaks and blanks are not emitted when met but kept pending until content follows, so those at
// the end of the body vanish and neighbouring ones merge. For two DIVs holding "a " and "b", the
// blank gives way to the break and the model is a, CR, LF, b: three runs, four characters.
class Builder {
  public:
    // base and runBase are the characters and runs that lie before the rebuilt stretch, so the
    // indexes written to nodes are those of the whole model.
    Builder(BigVector<StoredRun>& runs, int base, int runBase)
        : runs_(runs), base_(base), runBase_(runBase) {}

    // Taken between two children of the body, when every inner node has been left and only the
    // body can still be waiting. A pending break and a pending blank never exist together, so one
    // pointer and a flag describe both.
    BoundaryState Snapshot(Element* body) const {
        BoundaryState s;
        s.lineStart = lineStart_;
        s.breakPending = pendingBreak_ != nullptr;
        s.pending = pendingBreak_ ? pendingBreak_ : pendingSpace_;
        s.spaceByte = pendingSpace_ ? pendingSpaceByte_ : 0;
        s.bodyWaiting = std::find(waiting_.begin(), waiting_.end(), body) != waiting_.end();
        s.len = Len();
        s.runs = RunCount();
        return s;
    }
    void Restore(const BoundaryState& s, Element* body) {
        lineStart_ = s.lineStart;
        pendingBreak_ = s.PendingBreak();
        pendingSpace_ = s.PendingSpace();
        pendingSpaceByte_ = s.spaceByte;
        // The state records only where the blank starts; its end is read again from the text,
        // which must therefore still hold that blank.
        pendingSpaceEnd_ = pendingSpace_ ? BlanksEnd(pendingSpace_->Data(), s.spaceByte) : 0;
        waiting_.clear();
        spaceOwners_.clear();
        if (s.bodyWaiting) waiting_.push_back(body);
        if (s.bodyWaiting && pendingSpace_) spaceOwners_.push_back(body);
    }
    void BeginBody(Element* body) { Enter(body); }
    void EndBody(Element* body) { Leave(body, true); }

    // One child of the body, with everything inside it.
    void WalkTop(Node* top) {
        // Runs made before this point are closed to AppendText, even when the next character would
        // continue the last of them.
        topRuns_ = runs_.size();
        struct Frame {
            Element* e;
            size_t next;
            bool block, pre;
        };
        // An explicit stack keeps deeply nested markup from using up the call stack.
        std::vector<Frame> stack;
        auto visit = [&](Node* c, bool pre) {
            if (c->IsText()) {
                Text(c, pre);
                return;
            }
            Element* e = c->AsElement();
            if (!e) {
                // A node that is neither text nor element, such as a comment, has an empty range.
                c->modelFirst = c->modelEnd = Len();
                return;
            }
            const std::string& t = e->TagName();
            if (IsHidden(t)) {
                MarkEmpty(e);
                return;
            }
            if (t == "BR") {
                Enter(e);
                // A blank before a line break is not shown, so it is dropped; a pending block
                // break is emitted as a break of its own. A DIV with "a" followed by a BR gives 1
                // + 2 + 2 = 5 characters.
                pendingSpace_ = nullptr;
                if (pendingBreak_) {
                    Node* b = pendingBreak_;
                    pendingBreak_ = nullptr;
                    Emit(TextRun::Break, b, 2, 0);
                }
                // Resolving after the pending break but before the BR's own makes the BR start at
                // its own two characters.
                Resolve();
                Emit(TextRun::Break, e, 2, 0);
                Leave(e, false);
                return;
            }
            if (IsReplaced(t)) {
                Enter(e);
                Content();
                Emit(TextRun::Object, e, 1, 0);
                Leave(e, false);
                return;
            }
            bool block = e->IsKnown() && IsBlockTag(t);
            // The break comes before Enter, so the characters that part this block from earlier
            // text lie outside its range.
            if (block) Break(e);
            Enter(e);
            stack.push_back({e, 0, block, pre || t == "PRE" || t == "XMP" || t == "LISTING"});
        };
        visit(top, false);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next >= f.e->ChildNodes().size()) {
                // Both values are copied out because pop_back ends the life of the frame that f
                // refers to.
                Element* e = f.e;
                bool block = f.block;
                stack.pop_back();
                Leave(e, block);
                continue;
            }
            // The index moves on before the visit, which may push a frame, move the stack's
            // storage and leave f dangling.
            Node* c = f.e->ChildNodes()[f.next++];
            visit(c, f.pre);
        }
    }

    // Model characters made so far.
    int Made() const { return made_; }

  private:
    BigVector<StoredRun>& runs_;
    int made_ = 0;
    int lastByteEnd_ = 0;  // of the last run, while it is a text run
    // The runs made before the present child of the body: a blank left
    // pending by a child before it starts a run of its own, as it does when
    // the model is rebuilt from this child on, so that every child's
    // characters lie in its own runs.
    size_t topRuns_ = 0;
    int base_, runBase_;
    std::vector<Node*> waiting_;      // entered, first character not yet known
    std::vector<Node*> spaceOwners_;  // those of them entered before the pending blank
    Node* pendingSpace_ = nullptr;
    int pendingSpaceByte_ = 0, pendingSpaceEnd_ = 0;
    Node* pendingBreak_ = nullptr;
    bool lineStart_ = true;

    int Len() const { return base_ + made_; }
    int RunCount() const { return runBase_ + static_cast<int>(runs_.size()); }

    // A first index of -1 means unknown: it is settled when the first content arrives, or in Leave
    // when there was none.
    void Enter(Node* n) {
        n->modelFirst = -1;
        waiting_.push_back(n);
    }
    void Leave(Node* n, bool block) {
        // Nothing inside made a character, so the node has an empty range here.
        if (n->modelFirst < 0) n->modelFirst = Len();
        n->modelEnd = Len();
        auto it = std::find(waiting_.begin(), waiting_.end(), n);
        if (it != waiting_.end()) waiting_.erase(it);
        if (block) Break(n);
    }
    void MarkEmpty(Node* n) { n->modelFirst = n->modelEnd = Len(); }

    // At the start of a line no break is wanted, and a pending one is kept, so any number of block
    // edges in a row give a single break.
    void Break(Node* at) {
        if (!lineStart_ && !pendingBreak_) pendingBreak_ = at;
        pendingSpace_ = nullptr;
    }

    // Emits what is pending before a content character.
    void Content() {
        if (pendingBreak_) {
            Node* b = pendingBreak_;
            pendingBreak_ = nullptr;
            Emit(TextRun::Break, b, 2, 0);
        } else if (pendingSpace_) {
            Node* s = pendingSpace_;
            pendingSpace_ = nullptr;
            // The blank belongs to what was open when it was met.
            for (Node* w : spaceOwners_)
                if (w->modelFirst < 0) w->modelFirst = Len();
            // The blank may come from an earlier text node than the content that brings it out; it
            // is recorded under its own node and bytes.
            AppendText(s, pendingSpaceByte_, pendingSpaceEnd_, false);
        }
        spaceOwners_.clear();
        // Nodes entered after the blank start behind it: in "a <b>x</b>" the B starts at 2, in
        // "a<b> x</b>" at 1, with the blank.
        Resolve();
    }

    void Resolve() {
        for (Node* w : waiting_)
            if (w->modelFirst < 0) w->modelFirst = Len();
        waiting_.clear();
    }

    // The count is not stored in the run, as Run derives it from the next run's start; a Break
    // takes two characters and an Object one.
    void Emit(TextRun::Kind k, Node* n, int count, int bs) {
        runs_.push_back({n, Len(), static_cast<uint32_t>(bs), k, 0});
        made_ += count;
        lineStart_ = k == TextRun::Break;
    }

    // One character of a text node, from its bytes [bs, be).
    void AppendText(Node* n, int bs, int be, bool pre) {
        lineStart_ = false;
        // A run grows only over adjoining bytes of one node with the same blank rule, which lets
        // RunMarks find any character by walking on from the run's first byte.
        if (runs_.size() > topRuns_) {
            const StoredRun& last = runs_.back();
            if (last.kind == TextRun::Text && last.node == n && lastByteEnd_ == bs &&
                static_cast<bool>(last.pre) == pre) {
                lastByteEnd_ = be;
                ++made_;
                return;
            }
        }
        runs_.push_back({n, Len(), static_cast<uint32_t>(bs), TextRun::Text, pre});
        lastByteEnd_ = be;
        ++made_;
    }

    void Text(Node* node, bool pre) {
        auto* n = static_cast<CharacterData*>(node);
        n->modelFirst = -1;
        waiting_.push_back(n);
        const std::string_view s = n->Data();
        size_t i = 0;
        while (i < s.size()) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (!pre && IsBlank(c)) {
                const size_t j = static_cast<size_t>(BlanksEnd(s, static_cast<int>(i)));
                // A blank is dropped at the start of a line, after a pending break or after
                // another blank, even one from a different node.
                if (!lineStart_ && !pendingBreak_ && !pendingSpace_) {
                    pendingSpace_ = n;
                    pendingSpaceByte_ = static_cast<int>(i);
                    pendingSpaceEnd_ = static_cast<int>(j);
                    // A copy is needed: waiting_ goes on changing, but only the nodes open now may
                    // start at this blank.
                    spaceOwners_ = waiting_;
                }
                i = j;
                continue;
            }
            // In text laid out as written a newline is one byte but two model characters, and its
            // Break run belongs to the text node itself.
            if (pre && c == '\n') {
                Content();
                Emit(TextRun::Break, n, 2, static_cast<int>(i));
                ++i;
                continue;
            }
            size_t start = i;
            winapi::DecodeUtf8(s, i, winapi::ReplacementCharacter);
            Content();
            AppendText(n, static_cast<int>(start), static_cast<int>(i), pre);
        }
        // A text of which nothing is shown still gets an empty range, so that its index can be
        // asked for.
        if (n->modelFirst < 0) n->modelFirst = Len();
        n->modelEnd = Len();
        auto it = std::find(waiting_.begin(), waiting_.end(), n);
        if (it != waiting_.end()) waiting_.erase(it);
    }
};

}  // namespace

// Outside ASCII a character is part of a word unless listed here: the no-break space, U+2000 to
// U+206F, the angle quotes, the replacement character and one further range are not.
bool IsWordChar(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == '_';
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || c == 0xAB || c == 0xBB || c == 0xFFFD)
        return false;
    if (c >= 0xF700 && c < 0xF780) return false;
    return true;
}

// One character always gives one character, so offsets in folded text fit the unfolded text.
// U+0416, for instance, becomes U+0436.
char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x100 && c <= 0x17F && (c % 2) == 0) return c + 1;
    return c;
}

// Building writes indexes into the nodes, which hold only one set, so the document is marked with
// this model as the last writer. A model that finds another mark there refuses to update. Without
// a body the model stays empty.
TextModel::TextModel(const Document& doc) : doc_(doc), body_(doc.Body()) {
    Element* body = doc.Body();
    writer_ = doc.ModelWriter = doc.NewWriterMark();
    if (!body) return;
    BigVector<StoredRun> runs;
    Builder b(runs, 0, 0);
    b.BeginBody(body);
    states_.Clear(body->ChildNodes().size());
    for (Node* c : body->ChildNodes()) {
        // The state must be taken before the walk, as it describes what the child finds on entry.
        states_.Put(c, b.Snapshot(body));
        b.WalkTop(c);
    }
    b.EndBody(body);
    length_ = b.Made();
    // The runs grew by doubling; what they did not fill is given back.
    if (runs.capacity() > runs.size() + runs.size() / 8) runs.shrink_to_fit();
    runs_.Adopt(std::move(runs));
}

TextModel::~TextModel() = default;

// Brings the model up to date after the given nodes changed, by rebuilding a stretch of the body's
// children and splicing its runs in. False means that nothing was rebuilt, because the body is
// another one, a different model has written the indexes, or too many states are stale.
bool TextModel::Update(const std::vector<Node*>& dirty) {
    Element* body = doc_.Body();
    if (!body || body != body_ || doc_.ModelWriter != writer_) return false;
    const auto& kids = body->ChildNodes();
    const int n = static_cast<int>(kids.size());
    // Past twice the children, the list is mostly states of nodes that left.
    if (states_.Written() > 2 * static_cast<size_t>(n) + 1024) return false;
    int a = n, b = -1;
    for (Node* d : dirty) {
        // A dirty node's state goes even if the node has left the body. For a child still there,
        // the search below then starts the rebuild at an earlier child with a recorded state, or
        // at the top.
        states_.Drop(d);
        if (d->Parent() != body) continue;
        int i = d->IndexInParent();
        a = std::min(a, i);
        b = std::max(b, i);
    }
    if (b < 0) {
        // Only removals at the ends, or nothing that the model shows.
        if (n == 0) return false;
        a = 0;
        b = 0;
    }
    while (a > 0 && !states_.Find(kids[a])) --a;
    BoundaryState start;
    const BoundaryState* s0 = states_.Find(kids[a]);
    // With no recorded state to start from, the rebuild begins at the first child, as in the
    // constructor.
    const bool fromTop = s0 == nullptr;
    if (fromTop)
        a = 0;
    else
        start = StateOf(kids[a], *s0);

    BigVector<StoredRun> runs;
    Builder bld(runs, start.len, start.runs);
    if (fromTop)
        bld.BeginBody(body);
    else
        bld.Restore(start, body);
    std::vector<std::pair<Node*, BoundaryState>> fresh;
    int j = a;
    // These defaults hold when the rebuild runs to the last child: the old stretch then reached to
    // the end of the model.
    int oldEndLen = Length(), oldEndRuns = RunCount();
    for (; j < n; ++j) {
        Node* c = kids[j];
        BoundaryState cur = bld.Snapshot(body);
        // Beyond the last dirty child, an equal state on entry means that the remaining children
        // would give the same runs, only moved. The old position of this child marks where the
        // replaced stretch ended.
        if (j > b) {
            const BoundaryState* recorded = states_.Find(c);
            if (recorded && recorded->Same(cur)) {
                BoundaryState old = StateOf(c, *recorded);
                oldEndLen = old.len;
                oldEndRuns = old.runs;
                break;
            }
        }
        fresh.emplace_back(c, cur);
        bld.WalkTop(c);
    }
    if (j == n) bld.EndBody(body);
    // The new end less the old one: a stretch starting at 100 that now makes 12 characters and
    // used to end at 110 gives 2.
    const int delta = start.len + bld.Made() - oldEndLen;
    const int runsDelta = start.runs + static_cast<int>(runs.size()) - oldEndRuns;
    // This must come before pendingLen_ and pendingRuns_ change, because it converts recorded
    // shifts with their old values.
    SettleLag(kids, a, j);
    for (auto& f : fresh) states_.Put(f.first, f.second);
    length_ += delta;
    // Both caches go by positions and text that may have moved or changed.
    chars_.Forget();
    marks_.Forget();
    // Runs that pass from one side of the gap to the other are converted with the old shift: those
    // now before it get their true start, those now after it a start less the shift.
    const int lag = pendingLen_;
    runs_.Replace(static_cast<size_t>(start.runs), static_cast<size_t>(oldEndRuns - start.runs),
                  runs, [lag](StoredRun& r, bool forward) { r.start += forward ? lag : -lag; });
    // What follows the rebuilt stretch moves by the change: recorded once.
    pendingLen_ += delta;
    pendingRuns_ += runsDelta;
    // When the walk stopped early EndBody did not run. The body lies under no child, so no shift
    // is applied to it and its stored end must be exact.
    if (j < n) body->modelEnd += delta;
    return true;
}

namespace {

// The characters of a piece of whole letters with no blank among them, or -1.
int WholeLetters(std::string_view s, std::u32string* out) {
    int count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        // A blank may merge with its neighbours, so its count could not be told from the piece
        // alone.
        if (IsBlank(static_cast<unsigned char>(s[i]))) return -1;
        const char32_t c = winapi::DecodeUtf8(s, i);
        if (c == winapi::MalformedUtf8) return -1;
        if (out) *out += c;
    }
    return count;
}

}  // namespace

// The quick path for replaced letters, called when the node already holds the new text: gone is
// what stood at byte at, came the byte length of what stands there now. False leaves the runs and
// indexes untouched, and the change then needs a fuller update.
bool TextModel::UpdateText(Node* text, size_t at, std::string_view gone, size_t came) {
    Element* body = doc_.Body();
    if (!body || body != body_ || doc_.ModelWriter != writer_ || !text->IsText()) return false;
    const std::string_view data = text->Data();
    // Both sides must have letters. With none put in their place, a run could disappear or the
    // blanks on both sides could meet and become one.
    if (gone.empty() || came == 0 || at + came > data.size()) return false;
    std::u32string letters;
    const int goneChars = WholeLetters(gone, nullptr);
    if (goneChars < 0 || WholeLetters(data.substr(at, came), &letters) < 0) return false;
    Node* top = const_cast<Node*>(TopOf(text));
    const int edge = static_cast<int>(at);
    // A null top means that the text is not inside the body.
    const int k = top && StatesHoldOver(top, text) ? TextRunAt(text, edge) : -1;
    if (k < 0) return false;
    const TextRun r = Run(k);
    // The marks are cut back before they are used, as those beyond the edit are measured on the
    // old text, whose size is worked out here: 20 bytes now, 3 came and 5 gone make 22.
    marks_.Edited(r, edge, data.size() - came + gone.size());
    // The letters gone began a character of the run and lay within it.
    const int c = marks_.CharAt(r, edge);
    // A change that starts inside a character, or reaches past this run, is left to the fuller
    // update.
    if (marks_.ByteOf(r, c) != edge || c + goneChars > r.count) return false;
    // Characters and bytes change separately: a two-byte letter replaced by "ab" moves later
    // characters by 1 and later bytes by 0.
    MoveAfterRun(top, k, static_cast<int>(letters.size()) - goneChars,
                 static_cast<int>(came) - static_cast<int>(gone.size()));
    chars_.Replaced(r.start + c, goneChars, letters);
    return true;
}

// The next child's state may have a blank of this text pending, with a byte offset that the edit
// would make stale. A blank carried further passes through that state first, so looking at one
// child is enough.
bool TextModel::StatesHoldOver(const Node* top, const Node* text) const {
    if (!states_.Find(top)) return false;
    const auto& kids = body_->ChildNodes();
    const size_t next = static_cast<size_t>(top->IndexInParent()) + 1;
    if (next >= kids.size()) return true;
    const BoundaryState* s = states_.Find(kids[next]);
    return s && s->pending != text;
}

// Finds the last Text run of the node that begins at or before the byte, or -1.
int TextModel::TextRunAt(const Node* text, int at) const {
    int k = -1;
    for (int i = std::max(0, RunAt(First(text))); i < RunCount(); ++i) {
        const StoredRun& s = runs_[static_cast<size_t>(i)];
        if (s.node != text) {
            // Before the node's first run there may be one of another node, such as a pending
            // break; after it, a foreign run ends the search.
            if (k >= 0 || StartOf(i) > End(text)) break;
            continue;
        }
        if (static_cast<int>(s.byteStart) > at) break;
        if (s.kind == TextRun::Text) k = i;
    }
    return k;
}

// Shifts everything behind run k without a rebuild. Later runs and later children of the body take
// the pending shift, but nodes inside top are settled and must be moved one by one. The number of
// runs stays the same, so pendingRuns_ is not touched.
void TextModel::MoveAfterRun(Node* top, int k, int delta, int bytes) {
    const std::vector<StoredRun> runs = RunsOfTextFrom(k, delta, bytes);
    const int a = top->IndexInParent();
    SettleLag(body_->ChildNodes(), a + 1, a + 1);
    const int lag = pendingLen_;
    runs_.Replace(static_cast<size_t>(k), runs.size(), runs,
                  [lag](StoredRun& s, bool forward) { s.start += forward ? lag : -lag; });
    // What follows the run moves by the change: recorded once.
    pendingLen_ += delta;
    length_ += delta;
    const_cast<Element*>(body_)->modelEnd += delta;
    // The walk stops below the body, whose end was moved just above.
    MoveIndexesAfter(top, runs.front().node, delta);
}

// A text laid out as written can have several runs, parted by its newlines. Run k keeps its start
// and first byte, since the edit lies within it; the runs after it move in both.
std::vector<StoredRun> TextModel::RunsOfTextFrom(int k, int delta, int bytes) const {
    std::vector<StoredRun> runs;
    const Node* text = runs_[static_cast<size_t>(k)].node;
    for (int i = k; i < RunCount() && runs_[static_cast<size_t>(i)].node == text; ++i) {
        StoredRun s = runs_[static_cast<size_t>(i)];
        // The copy gets its true start, as the stored one may still lack the pending shift.
        s.start = StartOf(i);
        if (i > k) {
            s.start += delta;
            s.byteStart = static_cast<uint32_t>(static_cast<int>(s.byteStart) + bytes);
        }
        runs.push_back(s);
    }
    return runs;
}

void TextModel::MoveIndexesAfter(Node* top, const Node* edited, int delta) {
    // The edited text and the elements around it keep their start and only end later.
    for (Node* n = const_cast<Node*>(edited); n && n != top->Parent(); n = n->Parent())
        n->modelEnd += delta;
    // The nodes after it in the order of the tree, to the end of `top`.
    bool after = false;
    std::vector<Node*> stack{top};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // This test precedes the next one so that the edited node is not moved here; its ancestors
        // come off the stack earlier still and are also left alone.
        if (after) n->modelFirst += delta, n->modelEnd += delta;
        if (n == edited) after = true;
        if (Element* e = n->AsElement()) {
            const auto& kids = e->ChildNodes();
            // Children are pushed last first, so that they come off the stack in tree order.
            for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]);
        }
    }
}

// Moves the border between settled children and those that take the pending shift, without
// changing any position. With 5 pending, a shift of 7 is stored as 2 plus lag and still reads 7;
// when 3 more are pending it reads 10. Each loop stops at a child already on the right side, so
// the work depends on the distance from the last edit.
void TextModel::SettleLag(const Element::ChildList& kids, int a, int j) {
    for (int k = a - 1; k >= 0; --k) {
        BoundaryState* s = states_.Find(kids[k]);
        if (!s || !s->lag) break;
        s->shift += pendingLen_;
        s->runShift += pendingRuns_;
        s->lag = false;
    }
    for (int k = j; k < static_cast<int>(kids.size()); ++k) {
        BoundaryState* s = states_.Find(kids[k]);
        if (!s) continue;  // rebuilt before it is read
        if (s->lag) break;
        s->shift -= pendingLen_;
        s->runShift -= pendingRuns_;
        s->lag = true;
    }
}

// Gives the child of the body that holds n, or null for the body itself and for nodes outside it.
const Node* TextModel::TopOf(const Node* n) const {
    const Node* t = n;
    while (t && t->Parent() != body_) t = t->Parent();
    return t;
}

// How far the indexes stored under this child lie from the present ones; zero where no state is
// recorded.
int TextModel::ShiftOf(const Node* t) const {
    const BoundaryState* s = t ? states_.Find(t) : nullptr;
    return s ? s->shift + (s->lag ? pendingLen_ : 0) : 0;
}

int TextModel::RunShiftOf(const Node* t) const {
    const BoundaryState* s = t ? states_.Find(t) : nullptr;
    return s ? s->runShift + (s->lag ? pendingRuns_ : 0) : 0;
}

// A recorded state keeps the figures of the time it was taken, so use this copy wherever its len
// or runs matter.
BoundaryState TextModel::StateOf(const Node* top, const BoundaryState& recorded) const {
    BoundaryState s = recorded;
    s.len += ShiftOf(top);
    s.runs += RunShiftOf(top);
    return s;
}

// Runs after the gap are stored without the pending shift, so a raw start must not be read from
// runs_ directly.
int TextModel::StartOf(int k) const {
    const size_t i = static_cast<size_t>(k);
    return runs_[i].start + (runs_.AfterGap(i) ? pendingLen_ : 0);
}

TextRun TextModel::Run(int k) const {
    const StoredRun& s = runs_[static_cast<size_t>(k)];
    const int start = StartOf(k);
    // A run ends where the next one starts, and the last at the model's length.
    const int end = k + 1 < RunCount() ? StartOf(k + 1) : length_;
    return {s.node,
            start,
            end - start,
            static_cast<int>(s.byteStart),
            static_cast<TextRun::Kind>(s.kind),
            s.pre != 0};
}

// Starts rise strictly, as every run has at least one character. With starts 0, 5 and 7, index 6
// leaves lo at 2 and gives run 1. An index outside the model gives -1.
int TextModel::RunAt(int i) const {
    if (i < 0 || i >= Length()) return -1;
    // The last run starting at or before i.
    int lo = 0, hi = RunCount();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (StartOf(mid) <= i)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

int TextModel::ByteOfChar(const TextRun& r, int k) const {
    return marks_.ByteOf(r, k);
}

// Adds exactly r.count characters for a text run, each stretch of blanks as one space unless the
// text is laid out as written.
void TextModel::AppendRunChars(const TextRun& r, std::u32string& out) {
    if (r.kind == TextRun::Break) {
        out += U"\r\n";
        return;
    }
    if (r.kind == TextRun::Object) {
        out += U' ';
        return;
    }
    const std::string_view s = r.node->Data();
    const size_t from = out.size();
    const size_t end = from + static_cast<size_t>(r.count);
    size_t i = static_cast<size_t>(r.byteStart);
    while (i < s.size() && out.size() < end) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!r.pre && IsBlank(c)) {
            while (i < s.size() && IsBlank(static_cast<unsigned char>(s[i]))) ++i;
            out += U' ';
            continue;
        }
        out += winapi::DecodeUtf8(s, i, winapi::ReplacementCharacter);
    }
    // A text changed behind the model's back reads as blanks, never past its run.
    out.resize(end, U' ');
}

int TextModel::IndexOfTextPoint(const Node* text, size_t off) const {
    if (text->IsElement()) return End(text);
    // The node's runs lie among those of its characters.
    const int end = End(text);
    const int at = static_cast<int>(off);
    for (int k = std::max(0, RunAt(First(text))); k < RunCount(); ++k) {
        const TextRun r = Run(k);
        if (r.start >= end) break;
        if (r.node != text) continue;
        // An offset among blanks that were dropped before the run counts as the run's start.
        if (at <= r.byteStart) return r.start;
        const int c = marks_.CharAt(r, at);
        // An offset inside a character counts as after it. In "a   b" starting at index 10, byte 1
        // gives 11, but byte 2, within the blanks, gives 12.
        if (c < r.count) return r.start + c + (ByteOfChar(r, c) < at ? 1 : 0);
    }
    return End(text);
}

// An index at a break fits two places in the tree, and forward chooses between them. With "ab", a
// block break and "cd", index 4 is the start of "cd" forwards and the end of "ab" backwards.
DomPoint TextModel::PointAt(int index, bool forward) const {
    Element* body = doc_.Body();
    index = std::clamp(index, 0, Length());
    if (forward) {
        for (int k = std::max(0, RunAt(index)); k < RunCount(); ++k) {
            const TextRun r = Run(k);
            if (r.start + r.count <= index && r.kind != TextRun::Break) continue;
            if (r.kind == TextRun::Text) {
                // A run that starts beyond the index is entered at its first character.
                int c = std::max(0, index - r.start);
                return {r.node, static_cast<size_t>(ByteOfChar(r, c))};
            }
            if (r.kind == TextRun::Object && r.start >= index)
                return {r.node->Parent(), static_cast<size_t>(r.node->IndexInParent())};
        }
        // No text or object follows, so the point is the end of the body.
        return {body, body->ChildNodes().size()};
    }
    if (index == 0) return {body, 0};
    for (int k = RunAt(index - 1); k >= 0; --k) {
        const TextRun r = Run(k);
        if (r.kind == TextRun::Text) {
            int c = std::min(r.count, index - r.start);
            return {r.node, static_cast<size_t>(ByteOfChar(r, c))};
        }
        if (r.kind == TextRun::Object)
            return {r.node->Parent(), static_cast<size_t>(r.node->IndexInParent() + 1)};
        // Only a BR wholly before the index gives a point of its own, just behind the element;
        // other breaks are passed over to the content before them.
        if (r.kind == TextRun::Break && r.node->AsElement() &&
            r.node->AsElement()->TagName() == "BR" && r.start + r.count <= index)
            return {r.node->Parent(), static_cast<size_t>(r.node->IndexInParent() + 1)};
    }
    return {body, 0};
}

// A point between two children is the start of the next one when forward, else the end of the one
// before. An offset past the last child counts as its end, and a null node as 0.
int TextModel::IndexOfPoint(const DomPoint& p, bool forward) const {
    if (!p.node) return 0;
    if (p.node->IsText()) return IndexOfTextPoint(p.node, p.offset);
    Element* e = p.node->AsElement();
    if (!e) return forward ? First(p.node) : End(p.node);
    const auto& kids = e->ChildNodes();
    if (p.offset < kids.size())
        return forward ? First(kids[p.offset])
                       : (p.offset == 0 ? First(e) : End(kids[p.offset - 1]));
    return kids.empty() ? First(e) : End(kids.back());
}

std::string TextModel::TextBetween(int a, int b, bool keepLetters) const {
    a = std::clamp(a, 0, Length());
    // The lower bound is a, so a reversed range gives an empty text.
    b = std::clamp(b, a, Length());
    std::string utf8;
    for (int i = a; i < b; ++i) winapi::AppendUtf8(utf8, chars_[static_cast<size_t>(i)]);
    return doc_.GetCodec().Encode(utf8, keepLetters);
}

// Finds or starts the marks of a run, replacing the held ones in turn. Address and size of the
// text are part of the key, but an edit in place may keep both, so Edited or Forget has to be
// called after each change.
RunMarks::Marks& RunMarks::For(const TextRun& r) {
    const std::string_view s = r.node->Data();
    for (Marks& m : held_)
        if (m.node == r.node && m.byteStart == r.byteStart && m.pre == r.pre &&
            m.data == s.data() && m.size == s.size())
            return m;
    Marks& m = held_[next_];
    next_ = (next_ + 1) % static_cast<int>(std::size(held_));
    m = {r.node, s.data(), s.size(), r.byteStart, r.pre, {r.byteStart}, false};
    return m;
}

// Entry j of bytes is where character j * Step of the run begins. Marks are added only as far as
// character k needs; whole says that the text ended before another full step.
void RunMarks::MarkTo(Marks& m, std::string_view s, int k) {
    size_t i = static_cast<size_t>(m.bytes.back());
    while (!m.whole && static_cast<int>(m.bytes.size()) * Step <= k) {
        int n = 0;
        for (; n < Step && i < s.size(); ++n) i = NextChar(s, i, m.pre);
        if (n < Step)
            m.whole = true;
        else
            m.bytes.push_back(static_cast<int>(i));
    }
}

void RunMarks::MarkPast(Marks& m, std::string_view s, int byte) {
    // Each turn asks for the first character not yet marked, which adds one mark or finds the end
    // of the text.
    while (!m.whole && m.bytes.back() <= byte)
        MarkTo(m, s, static_cast<int>(m.bytes.size()) * Step);
}

// Starts at the last mark at or before character k and walks fewer than Step characters on, unless
// the text has ended. A negative k gives the run's first byte.
int RunMarks::ByteOf(const TextRun& r, int k) {
    Marks& m = For(r);
    const std::string_view s = r.node->Data();
    MarkTo(m, s, k);
    const size_t j = std::min(m.bytes.size() - 1, static_cast<size_t>(std::max(0, k) / Step));
    size_t i = static_cast<size_t>(m.bytes[j]);
    for (int n = static_cast<int>(j) * Step; n < k && i < s.size(); ++n) i = NextChar(s, i, r.pre);
    return static_cast<int>(i);
}

// Gives the character that holds the byte: 0 for a byte before the run, r.count for one at or past
// its end.
int RunMarks::CharAt(const TextRun& r, int byte) {
    Marks& m = For(r);
    const std::string_view s = r.node->Data();
    MarkPast(m, s, byte);
    // The last mark at or before the byte, then on character by character.
    const auto after = std::upper_bound(m.bytes.begin(), m.bytes.end(), byte);
    const size_t j = static_cast<size_t>(std::max<std::ptrdiff_t>(0, after - m.bytes.begin() - 1));
    size_t i = static_cast<size_t>(m.bytes[j]);
    int c = static_cast<int>(j) * Step;
    for (; c < r.count && i < s.size(); ++c) {
        const size_t next = NextChar(s, i, r.pre);
        if (static_cast<int>(next) > byte) return c;
        i = next;
    }
    return r.count;
}

// Keeps the marks up to the edit, which are still right, and measures the rest again when needed.
// The edit must not lie before the run's first byte, since MarkTo relies on that first mark being
// there.
void RunMarks::Edited(const TextRun& r, int at, size_t oldSize) {
    const std::string_view s = r.node->Data();
    for (Marks& m : held_) {
        if (m.node != r.node) continue;
        // Marks of another run of this node, or of a text of another size, cannot be trimmed and
        // are dropped.
        if (m.byteStart != r.byteStart || m.pre != r.pre || m.size != oldSize) {
            m = {};
            continue;
        }
        const auto after = std::upper_bound(m.bytes.begin(), m.bytes.end(), at);
        m.bytes.erase(after, m.bytes.end());
        m.whole = false;
        // The new address and size let For recognise the trimmed marks again.
        m.data = s.data();
        m.size = s.size();
    }
}

void RunMarks::Forget() {
    for (Marks& m : held_) m = {};
}

size_t ModelChars::size() const {
    return static_cast<size_t>(model_.Length());
}

void ModelChars::Forget() {
    for (Decoded& d : recent_) d = {};
}

// Adjusts the decoded runs to a replacement that lies within one run. Later ones move, and the one
// holding it is patched: "hello" held from 10, with two characters at 12 replaced by "LLL",
// becomes "heLLLo".
void ModelChars::Replaced(int at, int gone, const std::u32string& came) {
    const int delta = static_cast<int>(came.size()) - gone;
    for (Decoded& d : recent_) {
        const int end = d.start + static_cast<int>(d.chars.size());
        if (end <= at) continue;
        if (d.start > at)
            d.start += delta;
        else if (at + gone <= end)
            d.chars.replace(static_cast<size_t>(at - d.start), static_cast<size_t>(gone), came);
        else
            d = {};
    }
}

// The index must lie within the model, as RunAt gives -1 otherwise. The reference is good only
// until a later miss decodes another run into the same place.
const ModelChars::Decoded& ModelChars::Holding(int i) const {
    for (const Decoded& d : recent_)
        if (i >= d.start && i - d.start < static_cast<int>(d.chars.size())) return d;
    // The older of the two runs read last gives way.
    Decoded& d = recent_[next_];
    next_ = 1 - next_;
    const TextRun r = model_.Run(model_.RunAt(i));
    d.start = r.start;
    d.chars.clear();
    TextModel::AppendRunChars(r, d.chars);
    return d;
}

char32_t ModelChars::operator[](size_t i) const {
    // Reading past the end gives 0, so a scan may look one character beyond the last.
    if (i >= size()) return 0;
    const Decoded& d = Holding(static_cast<int>(i));
    return d.chars[i - static_cast<size_t>(d.start)];
}

// Decodes every run afresh without the cache, so the cost grows with the whole text.
ModelChars::operator std::u32string() const {
    std::u32string s;
    s.reserve(size());
    for (int k = 0; k < model_.RunCount(); ++k) TextModel::AppendRunChars(model_.Run(k), s);
    return s;
}

// Builds the full text for each comparison.
bool operator==(const ModelChars& a, const std::u32string& b) {
    return static_cast<std::u32string>(a) == b;
}

}  // namespace html
