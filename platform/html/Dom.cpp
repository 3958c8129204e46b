/*
 * Holds a page as a tree of nodes, along with what is derived from it: the index of elements in
 * document order, the undo history and the marks that tell the text model and the layout what to
 * look at again. Edits go through a few primitives for children, attributes and text, which change
 * the tree, keep the index and the marks in step and record an operation. Undo and redo replay
 * those operations through the same code. No edit frees a node, so the history can point at
 * removed ones. Events are counted by depth, which delays a reload until the outermost handler has
 * returned.
 */
#include "platform/html/Dom.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/html/Ascii.h"
#include "platform/html/Layout.h"
#include "platform/html/TextModel.h"
#include "platform/winapi/Clipboard.h"

namespace html {
namespace {

// The names are views made when compiled: a lookup compares lengths first
// and measures no name (layout asks this for every element of a book).
bool InList(std::string_view tag, std::initializer_list<std::string_view> list) {
    for (std::string_view t : list)
        if (tag == t) return true;
    return false;
}

// Follows the last element child downwards until an element has none. That is the last place e's
// subtree takes in document order, after which IndexInsert puts what follows it.
Element* LastDescendantElementOrSelf(Element* e) {
    for (;;) {
        Element* last = nullptr;
        const auto& kids = e->ChildNodes();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->IsElement()) {
                last = (*it)->AsElement();
                break;
            }
        if (!last) return e;
        e = last;
    }
}

// `stack` is room for the walk, which a caller that walks often keeps.
void CollectElements(Node* n, std::vector<Element*>& out, std::vector<Element*>& stack) {
    if (!n->IsElement()) return;
    // Iterative preorder: books may nest deeply when their markup is broken.
    stack.assign(1, n->AsElement());
    // Children are pushed last to first, so the first is popped next and the result is in document
    // order. The index relies on this: a subtree must come out as one unbroken run.
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        out.push_back(e);
        const auto& kids = e->ChildNodes();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->IsElement()) stack.push_back((*it)->AsElement());
    }
}

void CollectElements(Node* n, std::vector<Element*>& out) {
    std::vector<Element*> stack;
    CollectElements(n, out, stack);
}

}  // namespace

// Compares exactly, as do the two lists below, so the tag must be in upper case: "br" is not
// found.
bool IsVoidTag(std::string_view t) {
    return InList(
        t, {"AREA", "BASE", "BR", "COL", "EMBED", "HR", "IMG", "INPUT", "KEYGEN", "LINK", "META",
            "PARAM", "SOURCE", "TRACK", "WBR", "FRAME", "ISINDEX", "BGSOUND", "SPACER"});
}

// Differs from IsBlockTag: HEAD, TITLE, META, LINK, COLGROUP, FRAMESET and NOFRAMES are here
// alone, and HTML is there alone. A tag added to one list may belong in the other too.
bool IsBlockFormattedTag(std::string_view t) {
    return InList(t,
                  {"ADDRESS", "BLOCKQUOTE", "BODY",  "CAPTION", "CENTER",   "COLGROUP", "DD",
                   "DIR",     "DIV",        "DL",    "DT",      "FIELDSET", "FORM",     "FRAMESET",
                   "H1",      "H2",         "H3",    "H4",      "H5",       "H6",       "HEAD",
                   "HR",      "LI",         "LINK",  "MENU",    "META",     "OL",       "P",
                   "PRE",     "TABLE",      "TBODY", "TD",      "TFOOT",    "TH",       "THEAD",
                   "TITLE",   "TR",         "UL",    "XMP",     "LISTING",  "NOFRAMES"});
}

bool IsBlockTag(std::string_view t) {
    return InList(
        t, {"ADDRESS", "BLOCKQUOTE", "BODY", "CAPTION", "CENTER", "DD", "DIR", "DIV",    "DL",
            "DT",      "FIELDSET",   "FORM", "H1",      "H2",     "H3", "H4",  "H5",     "H6",
            "HR",      "HTML",       "LI",   "MENU",    "OL",     "P",  "PRE", "TABLE",  "TBODY",
            "TD",      "TFOOT",      "TH",   "THEAD",   "TR",     "UL", "XMP", "LISTING"});
}

bool FitsInParent(const Element* parent, const Node* child) {
    const std::string& p = parent->TagName();
    bool table = p == "TABLE", section = p == "TBODY" || p == "THEAD" || p == "TFOOT",
         row = p == "TR", colgroup = p == "COLGROUP";
    // Parents other than table parts take anything.
    if (!table && !section && !row && !colgroup) return true;
    if (child->Kind() == NodeKind::Comment) return true;
    // Text of blanks and line ends fits between table parts, and so does an empty text, for which
    // the loop finds nothing to refuse.
    if (child->IsText()) {
        for (char c : child->Data())
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
        return true;
    }
    const std::string& t = child->AsElement()->TagName();
    // A TD directly in a TABLE is refused, while a TR is accepted without a section around it.
    if (table)
        return t == "CAPTION" || t == "COLGROUP" || t == "COL" || t == "THEAD" || t == "TBODY" ||
               t == "TFOOT" || t == "TR";
    if (section) return t == "TR";
    if (row) return t == "TD" || t == "TH";
    // The parent left over here is a COLGROUP.
    return t == "COL";
}

// ---------------------------------------------------------------- Node

Element* Node::AsElement() {
    return kind_ == NodeKind::Element ? static_cast<Element*>(this) : nullptr;
}
const Element* Node::AsElement() const {
    return kind_ == NodeKind::Element ? static_cast<const Element*>(this) : nullptr;
}

int Node::IndexInParent() const {
    if (!parent_) return -1;
    const auto& kids = parent_->children_;
    // The remembered place is a hint that insertions and removals leave stale; it counts only if
    // the list really has this node there.
    if (indexInParent_ < kids.size() && kids[indexInParent_] == this)
        return static_cast<int>(indexInParent_);
    // Numbers the list from where it changed up to this node: edits that
    // move through a long list pay for the stretch between them.
    for (size_t i = parent_->kidsNumbered_; i < kids.size(); ++i) {
        // kidsNumbered_ counts the leading children whose places hold. With 10 of them and this
        // node at 14, children 10 to 14 are numbered and the count becomes 15.
        kids[i]->indexInParent_ = i;
        if (kids[i] == this) {
            parent_->kidsNumbered_ = i + 1;
            return static_cast<int>(i);
        }
    }
    // The list was changed without the mark (while it was being parsed).
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->indexInParent_ = i;
    parent_->kidsNumbered_ = kids.size();
    // Gives -1 when the parent's list does not hold the node, which RemoveChild takes as nothing
    // to remove.
    return indexInParent_ < kids.size() && kids[indexInParent_] == this
               ? static_cast<int>(indexInParent_)
               : -1;
}

Element::Element(Document* doc, std::string tag)
    : Node(NodeKind::Element, doc), tag_(doc->InternTag(std::move(tag))) {
    isVoid_ = IsVoidTag(*tag_);
}

// Shares the interned tag pointer instead of looking the name up, so `like` must belong to the
// same document; CloneShallow tests that before it comes here.
Element::Element(Document* doc, const Element& like)
    : Node(NodeKind::Element, doc), tag_(like.tag_) {
    known_ = like.known_;
    isVoid_ = like.isVoid_;
    writeEndTag_ = like.writeEndTag_;
}

bool Element::BlockFormatted() const {
    return known_ && IsBlockFormattedTag(*tag_);
}

bool Element::IsAttached() const {
    const Element* e = this;
    while (e->Parent()) e = e->Parent();
    return e == Doc().DocumentElement();
}

bool Element::Contains(const Node* n) const {
    for (; n; n = n->Parent())
        if (n == this) return true;
    return false;
}

// Negative for an element outside the index, such as one not attached to the page.
int Element::SourceIndex() const {
    return static_cast<int>(Doc().order_.IndexOf(this));
}

ElementCollection Element::Children() const {
    std::vector<Element*> v;
    for (Node* n : children_)
        if (n->IsElement()) v.push_back(n->AsElement());
    return ElementCollection(std::move(v));
}

ElementCollection Element::All() const {
    std::vector<Element*> v;
    for (Node* n : children_) CollectElements(n, v);
    return ElementCollection(std::move(v));
}

// Takes rows directly under this element or directly in its sections, in source order, so a TFOOT
// written first gives its rows first. Rows of a nested table lie deeper, inside cells, and are not
// reached.
ElementCollection Element::Rows() const {
    std::vector<Element*> v;
    for (Node* n : children_) {
        Element* e = n->AsElement();
        if (!e) continue;
        if (e->TagName() == "TR")
            v.push_back(e);
        else if (e->TagName() == "TBODY" || e->TagName() == "THEAD" || e->TagName() == "TFOOT")
            for (Node* r : e->children_)
                if (r->IsElement() && r->AsElement()->TagName() == "TR")
                    v.push_back(r->AsElement());
    }
    return ElementCollection(std::move(v));
}

ElementCollection Element::Cells() const {
    std::vector<Element*> v;
    for (Node* n : children_)
        if (n->IsElement() &&
            (n->AsElement()->TagName() == "TD" || n->AsElement()->TagName() == "TH"))
            v.push_back(n->AsElement());
    return ElementCollection(std::move(v));
}

// ---------------------------------------------------------------- attributes

Attribute::Attribute(const std::string* name, std::string_view value, bool bare)
    : name_(reinterpret_cast<uintptr_t>(name) | (bare ? Bare : 0)) {
    Store(value);
}

// Takes over the name and the bare mark only. Store sets the short mark to suit the new storage,
// so a long value gets a block of its own.
Attribute::Attribute(const Attribute& o) : name_(o.name_ & ~Short) {
    Store(o.Value());
}

Attribute::Attribute(Attribute&& o) noexcept : name_(o.name_), value_(o.value_) {
    // The source becomes an empty short value. Without this both attributes would free the same
    // block.
    o.name_ |= Short;
    o.value_.bytes[ShortRoom] = 0;
}

Attribute& Attribute::operator=(const Attribute& o) {
    if (this != &o) {
        // Copies first and moves afterwards: if the allocation throws, this attribute still has
        // its old value.
        Attribute copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Attribute& Attribute::operator=(Attribute&& o) noexcept {
    if (this != &o) {
        Release();
        name_ = o.name_;
        value_ = o.value_;
        o.name_ |= Short;
        o.value_.bytes[ShortRoom] = 0;
    }
    return *this;
}

void Attribute::Set(std::string_view value, bool bare) {
    // The old block is freed before the new value is copied, so `value` must not be a view into
    // this attribute.
    Release();
    name_ = (name_ & ~Flags) | (bare ? Bare : 0);
    Store(value);
}

// Writes the value into the attribute or a new block; the short mark says
// which.
void Attribute::Store(std::string_view value) {
    if (value.size() <= ShortRoom) {
        // The byte after the text holds the length, so a value of up to ShortRoom bytes needs no
        // allocation.
        name_ |= Short;
        if (!value.empty()) std::memcpy(value_.bytes, value.data(), value.size());
        value_.bytes[ShortRoom] = static_cast<char>(value.size());
        return;
    }
    if (value.size() > UINT32_MAX) throw std::length_error("attribute value too long");
    const auto size = static_cast<uint32_t>(value.size());
    // The block is a four-byte length followed by the text, with no terminator.
    char* block = static_cast<char*>(std::malloc(sizeof size + value.size()));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, value.data(), value.size());
    name_ &= ~Short;
    value_.block = block;
}

void Attribute::Release() {
    if (!(name_ & Short)) std::free(value_.block);
    // Leaves an empty short value, so a second Release finds nothing to free.
    name_ |= Short;
    value_.bytes[ShortRoom] = 0;
}

// Compares names without regard to case, and the first match wins. The view points into the
// attribute itself and holds only until that attribute or the list changes.
std::optional<std::string_view> Element::FindAttributeUtf8(std::string_view name) const {
    for (const auto& a : attrs_)
        if (EqualNoCase(a.Name(), name)) return a.Value();
    return std::nullopt;
}

bool Element::HasAttribute(std::string_view name) const {
    return FindAttributeUtf8(name).has_value();
}

// A missing attribute and an empty one both give an empty string; HasAttribute tells them apart.
std::string Element::GetAttribute(std::string_view name) const {
    const auto v = FindAttributeUtf8(name);
    return v ? Doc().FromUtf8(*v) : std::string();
}

bool Element::SetAttribute(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    Document& d = Doc();
    // The step makes this call one entry in the undo history, or a part of the outer step when a
    // caller has already begun one.
    d.BeginStep();
    d.SetAttributeUtf8(this, name, d.ToUtf8(value));
    d.EndStep();
    return true;
}

bool Element::RemoveAttribute(std::string_view name) {
    if (!HasAttribute(name)) return false;
    Document& d = Doc();
    d.BeginStep();
    d.SetAttributeUtf8(this, name, std::nullopt);
    d.EndStep();
    return true;
}

// ---------------------------------------------------------------- events

int EventTarget::On(std::string type, EventHandler handler) {
    type = LowerAscii(type);
    // "onClick", "CLICK" and "click" all end up as "click"; Fire does the same to the event's
    // type, so the two must stay alike.
    if (type.rfind("on", 0) == 0) type.erase(0, 2);
    entries_.push_back({nextId_, std::move(type), std::move(handler)});
    return nextId_++;
}

void EventTarget::Off(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
}

bool EventTarget::Fire(Event& e) {
    std::string type = e.Type;
    type = LowerAscii(type);
    if (type.rfind("on", 0) == 0) type.erase(0, 2);
    // A handler may fire another event on this target; the outer event is put back as the current
    // one when the inner is done.
    Event* saved = current_;
    current_ = &e;
    // A handler may subscribe or unsubscribe others: run over a copy.
    std::vector<EventHandler> handlers;
    for (const auto& en : entries_)
        if (en.type == type) handlers.push_back(en.handler);
    // A handler that an earlier one has just unsubscribed still runs this time, and one just added
    // waits for the next event.
    for (auto& h : handlers) h(e);
    current_ = saved;
    return !e.Cancelled();
}

void Window::ScrollTo(int x, int y) {
    LayoutSurface& s = doc_->Surface();
    int oldTop = s.ScrollTop(*doc_), oldLeft = s.ScrollLeft(*doc_);
    s.ScrollTo(*doc_, x, y);
    // Compares where the surface ended up, not what was asked: a scroll held back at the edge of
    // the page fires no event.
    if (s.ScrollTop(*doc_) != oldTop || s.ScrollLeft(*doc_) != oldLeft) {
        Event e;
        e.Type = "scroll";
        doc_->FireWindowEvent(e);
    }
}

winapi::IClipboard& Window::ClipboardData() const {
    return winapi::Clipboard();
}

void Window::ScrollBy(int dx, int dy) {
    LayoutSurface& s = doc_->Surface();
    ScrollTo(s.ScrollLeft(*doc_) + dx, s.ScrollTop(*doc_) + dy);
}

// ---------------------------------------------------------------- document

Document::Document(int codePage) : codec_(codePage) {
    // Passes the codec's number and not `codePage`, because the codec may have fallen back to
    // another code page.
    Load("<HTML><HEAD></HEAD><BODY></BODY></HTML>", codec_.CodePage());
}

Document::~Document() = default;

template <class T, class... A>
T* Document::Make(A&&... a) {
    return arena_.Make<T>(std::forward<A>(a)...);
}

const std::string* Document::InternTag(std::string tag) {
    // Elements keep the address of the string in this set, so its names must never be erased or
    // moved.
    const auto [it, added] = tagNames_.insert(std::move(tag));
    if (added) NoteTagKeys(*it);
    return &*it;
}

// An element's key is that of its tag name, or (unknown tags) of the name in
// upper case.
void Document::NoteTagKeys(const std::string& tag) {
    // For a name already in upper case both keys are the same, and the second round finds its own
    // entry.
    for (const uint32_t key : {ElementOrder::KeyOf(tag), ElementOrder::KeyOf(UpperAscii(tag))}) {
        const auto [at, added] = tagOfKey_.emplace(key, &tag);
        // Two different names have met on one key. The null tells GetElementsByTagName that the
        // key alone does not prove the tag.
        if (!added && at->second != &tag) at->second = nullptr;
    }
}

const std::string* Document::InternAttributeName(std::string_view name) {
    std::string key(name);
    auto it = attributeNames_.find(key);
    if (it == attributeNames_.end()) it = attributeNames_.insert(std::move(key)).first;
    return &*it;
}

namespace {
std::byte* AlignUp(std::byte* p, size_t align) {
    // Address 13 with alignment 8 gets 8 - 5 = 3 and becomes 16; the outer remainder turns the 8
    // that an aligned address would get into 0.
    return p + (align - reinterpret_cast<uintptr_t>(p) % align) % align;
}
}  // namespace

// The nodes lie one after another in each chunk, after its header, each at
// its type's alignment; their kinds give their sizes.
void NodePool::Clear() {
    static_assert(alignof(Element) == alignof(CharacterData));
    // Take writes `used` only when it leaves a chunk for the next, so the chunk still open has to
    // be closed here.
    if (!chunks_.empty())
        chunks_.back().used = static_cast<size_t>(next_ - chunks_.back().bytes.get());
    for (Chunk& c : chunks_) {
        std::byte* const end = c.bytes.get() + c.used;
        // Walks the chunk by the same steps with which Take filled it. A node type with another
        // alignment, or a size not worked out here, would throw the walk off every node after it.
        for (std::byte* p = AlignUp(c.bytes.get() + HeaderBytes, alignof(Element)); p < end;
             p = AlignUp(p, alignof(Element))) {
            Node* n = reinterpret_cast<Node*>(p);
            if (n->IsElement()) {
                static_cast<Element*>(n)->~Element();
                p += sizeof(Element);
            } else {
                // Read before the destructor runs, since the way to the next node depends on it.
                const size_t room = static_cast<CharacterData*>(n)->inlineRoom_;
                static_cast<CharacterData*>(n)->~CharacterData();
                p += CharacterData::HeaderBytes + room;
            }
        }
    }
    chunks_.clear();
    next_ = nullptr;
    left_ = 0;
    count_ = 0;
}

void NodePool::FreeChunk::operator()(std::byte* p) const {
    std::free(p);
}

void* NodePool::Take(size_t size, size_t align) {
    // The bytes to skip before the next aligned address. It is worked out again below when a new
    // chunk is opened, as that starts at another address.
    size_t skip = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
    // The request has to fit an empty chunk, as no second test follows once the new one is opened.
    if (!next_ || skip + size > left_) {
        if (!chunks_.empty())
            chunks_.back().used = static_cast<size_t>(next_ - chunks_.back().bytes.get());
        // Aligned to its own size, so the start of the chunk, where the owner's address is
        // written, can be found from any address inside it by rounding down.
        void* raw = std::aligned_alloc(ChunkBytes, ChunkBytes);
        if (!raw) throw std::bad_alloc();
        std::unique_ptr<std::byte, FreeChunk> bytes(static_cast<std::byte*>(raw));
        *reinterpret_cast<Document**>(raw) = owner_;
        chunks_.push_back({std::move(bytes), 0});
        next_ = chunks_.back().bytes.get() + HeaderBytes;
        left_ = ChunkBytes - HeaderBytes;
        skip = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
    }
    void* at = next_ + skip;
    next_ += skip + size;
    left_ -= skip + size;
    return at;
}

Element* Document::CreateElement(std::string_view upperTag) {
    return Make<Element>(this, std::string(upperTag));
}

Node* Document::CreateText(std::string_view utf8) {
    // The room for the text lies right behind the node, so Assign needs a block of its own only
    // for a text that does not fit there.
    CharacterData* n = arena_.MakeWithRoom<CharacterData>(NodeKind::Text, this,
                                                          CharacterData::RoomFor(utf8.size()));
    n->Assign(utf8);
    return n;
}

Node* Document::CreateComment(std::string_view source) {
    CharacterData* n = arena_.MakeWithRoom<CharacterData>(NodeKind::Comment, this,
                                                          CharacterData::RoomFor(source.size()));
    n->Assign(source);
    return n;
}

CharacterData::CharacterData(NodeKind kind, Document* doc, size_t room) : Node(kind, doc) {
    // Kept in 16 bits, so RoomFor must not give more than 65535. NodePool::Clear steps over the
    // node by this number.
    inlineRoom_ = static_cast<uint16_t>(room);
}

CharacterData::~CharacterData() {
    if (ownsBlock_) std::free(Block());
}

void CharacterData::Assign(std::string_view text) {
    if (text.size() > UINT32_MAX) throw std::length_error("text too long");
    // A block far bigger than its text (a long paragraph split where a word
    // was replaced) gives its room back: a whole-book replace would keep a
    // paragraph's room for every piece it leaves.
    const bool shrinks = ownsBlock_ && Capacity() > 256 && text.size() < Capacity() / 4;
    // With a block of 1000 bytes a text of 300 is written in place, while one of 200, less than a
    // quarter, goes on to give the block back.
    if (text.size() <= Capacity() && !shrinks) {
        // memmove, because the text may be a part of this node's own bytes.
        if (!text.empty()) std::memmove(MutableBytes(), text.data(), text.size());
        size_ = static_cast<uint32_t>(text.size());
        return;
    }
    if (shrinks && text.size() <= inlineRoom_) {
        // The block's address is stored in the inline bytes, which the copy below overwrites; it
        // has to be read first.
        char* block = Block();
        if (!text.empty()) std::memcpy(Inline(), text.data(), text.size());
        std::free(block);
        ownsBlock_ = false;
        size_ = static_cast<uint32_t>(text.size());
        return;
    }
    // A text that grows is likely to grow again (typing): some room to spare.
    const auto room =
        static_cast<uint32_t>(std::min<size_t>(UINT32_MAX, text.size() + text.size() / 8 + 16));
    // A text of 800 bytes gets a block of 916: its size, an eighth more, and 16.
    char* block = static_cast<char*>(std::malloc(room));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, text.data(), text.size());
    // Freed only after the copy, since `text` may point into the old block, and before its address
    // is overwritten on the next line.
    if (ownsBlock_) std::free(Block());
    // The address and the size of the block take over the start of the inline room, which
    // therefore must never be smaller than the two together.
    std::memcpy(Inline(), &block, sizeof block);
    std::memcpy(Inline() + sizeof block, &room, sizeof room);
    ownsBlock_ = true;
    size_ = static_cast<uint32_t>(text.size());
}

// `at + count` must lie within the text: both callers clamp the two numbers before they call, and
// the sizes here would wrap round otherwise.
void CharacterData::Splice(size_t at, size_t count, std::string_view piece) {
    const size_t size = size_ - count + piece.size();
    const char* bytes = Bytes();
    const bool own = piece.data() >= bytes && piece.data() < bytes + size_;
    const bool shrinks = ownsBlock_ && Capacity() > 256 && size < Capacity() / 4;
    // A piece taken from this very text would be moved or overwritten while it is being put in, so
    // it goes through a copy.
    if (own || shrinks || size > Capacity()) {
        std::string text(Text());
        text.replace(at, count, piece);
        Assign(text);
        return;
    }
    char* room = MutableBytes();
    // The tail moves before the piece is written. In "abcdef" with 1, 2 and "XYZ", the "def" goes
    // from 3 to 4 and the piece fills the gap: "aXYZdef".
    std::memmove(room + at + piece.size(), room + at + count, size_ - at - count);
    if (!piece.empty()) std::memcpy(room + at, piece.data(), piece.size());
    size_ = static_cast<uint32_t>(size);
}

Element* Document::Head() const {
    for (Node* n : root_->children_)
        if (n->IsElement() && n->AsElement()->TagName() == "HEAD") return n->AsElement();
    return nullptr;
}

// Looks only at the root's own children. A page of frames has its FRAMESET taken as the body, and
// the result is null when neither is there, which callers test.
Element* Document::Body() const {
    for (Node* n : root_->children_)
        if (n->IsElement() &&
            (n->AsElement()->TagName() == "BODY" || n->AsElement()->TagName() == "FRAMESET"))
            return n->AsElement();
    return nullptr;
}

std::string Document::Charset() const {
    return CharsetFromCodePage(codec_.CodePage());
}

bool Document::SetCharset(std::string_view name) {
    int cp = CodePageFromCharset(name);
    if (!cp) return false;
    // Changes the translation alone: the tree is UTF-8 and its text stays as it was decoded.
    codec_ = Codec(cp);
    return true;
}

// ---- the `all` index

void Document::RebuildIndex() {
    std::vector<Element*> all;
    CollectElements(root_, all);
    order_.Assign(all);
}

// The nodes must be neighbours in one list, because their subtrees are erased as a single run that
// starts at the first element found.
void Document::IndexRemove(Node* const* nodes, size_t count) {
    std::vector<Element*> removed;
    for (size_t i = 0; i < count; ++i) CollectElements(nodes[i], removed);
    if (removed.empty()) return;
    long pos = order_.IndexOf(removed.front());
    if (pos < 0) return;
    order_.Erase(static_cast<size_t>(pos), removed.size());
}

void Document::IndexInsert(Element* parent, size_t pos, size_t count) {
    // A parent outside the index is in a detached tree, whose elements are indexed when the tree
    // itself is inserted.
    if (order_.IndexOf(parent) < 0) return;
    std::vector<Element*> added;
    const auto& kids = parent->children_;
    for (size_t i = pos; i < pos + count; ++i) CollectElements(kids[i], added);
    if (added.empty()) return;
    // The element that precedes them in document order.
    Element* prev = parent;
    // The nearest element sibling before them decides, by the last element of its subtree: after
    // <P><B></B></P> the new ones follow the B. With no such sibling they follow the parent.
    for (size_t i = pos; i-- > 0;)
        if (kids[i]->IsElement()) {
            prev = LastDescendantElementOrSelf(kids[i]->AsElement());
            break;
        }
    order_.Insert(static_cast<size_t>(order_.IndexOf(prev)) + 1, added);
}

bool Document::IndexReplace(Node* const* nodes, size_t count, const std::vector<Node*>& added) {
    // The lists live in the document and are reused, so replacing thousands of marks does not
    // allocate for each.
    IndexRoom& r = indexRoom_;
    r.removed.clear();
    r.fresh.clear();
    for (size_t i = 0; i < count; ++i) CollectElements(nodes[i], r.removed, r.walk);
    // False is returned before the index is touched, so the caller can remove and insert in the
    // ordinary way instead.
    if (r.removed.empty() || order_.IndexOf(r.removed.front()) < 0) return false;
    for (Node* n : added) CollectElements(n, r.fresh, r.walk);
    if (r.fresh.empty()) return false;
    // The elements both have take the old places; the rest are taken out or
    // put in after them.
    const size_t common = std::min(r.removed.size(), r.fresh.size());
    // With three elements removed and two fresh, the third is erased and two places are
    // overwritten; with two removed and three fresh, two are overwritten and the third is inserted
    // after them.
    if (r.removed.size() > common)
        order_.Erase(static_cast<size_t>(order_.IndexOf(r.removed[common])),
                     r.removed.size() - common);
    r.rest.assign(r.fresh.begin() + static_cast<long>(common), r.fresh.end());
    r.fresh.resize(common);
    order_.Overwrite(r.removed.front(), r.fresh);
    // Has to follow Overwrite: the last fresh element has a place to be found at only from then
    // on.
    if (!r.rest.empty())
        order_.Insert(static_cast<size_t>(order_.IndexOf(r.fresh.back())) + 1, r.rest);
    return true;
}

int Document::AllLength() const {
    return static_cast<int>(order_.Size());
}

Element* Document::All(int i) const {
    return i >= 0 ? order_.At(static_cast<size_t>(i)) : nullptr;
}

ElementCollection Document::AllNamed(std::string_view name) const {
    std::string u = ToUtf8(name);
    std::vector<Element*> v;
    // Different names may share a key, so each element found is compared by its id and name below.
    order_.ForEachNameKey(ElementOrder::KeyOf(u), [&](Element* e) { v.push_back(e); });
    // The key's elements are read some ahead of each other, so that their
    // fetches overlap: a big book's elements lie beyond the processor's caches.
    constexpr size_t ahead = 8;
    size_t kept = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // The element is fetched eight ahead and its attributes four ahead, by which time the
        // element that holds their address should have arrived.
        if (i + ahead < v.size()) __builtin_prefetch(v[i + ahead]);
        if (i + ahead / 2 < v.size()) __builtin_prefetch(v[i + ahead / 2]->Attributes().data());
        const auto id = v[i]->FindAttributeUtf8("id");
        const auto nm = v[i]->FindAttributeUtf8("name");
        // Matches are moved to the front of the same list, where `kept` never passes `i`.
        if ((id && *id == u) || (nm && *nm == u)) v[kept++] = v[i];
    }
    v.resize(kept);
    return ElementCollection(std::move(v));
}

Element* Document::GetElementById(std::string_view id) const {
    std::string u = ToUtf8(id);
    Element* found = nullptr;
    order_.ForEachNameKey(ElementOrder::KeyOf(u), [&](Element* e) {
        // The walk has no early end, so elements after the first match are passed over. The key
        // list also holds elements known by their name, which the test of "id" leaves out.
        if (found) return;
        const auto v = e->FindAttributeUtf8("id");
        if (v && *v == u) found = e;
    });
    return found;
}

ElementCollection Document::GetElementsByName(std::string_view name) const {
    return AllNamed(name);
}

ElementCollection Document::GetElementsByTagName(std::string_view tagName) const {
    if (tagName == "*") return ElementCollection(order_.Flat());
    std::vector<Element*> v;
    std::string u = UpperAscii(tagName);
    const uint32_t key = ElementOrder::KeyOf(u);
    const auto owner = tagOfKey_.find(key);
    // Keys are noted when a tag is interned, so a missing key means that no element of that name
    // was ever made here.
    if (owner == tagOfKey_.end()) return {};
    // A big book's elements lie beyond the processor's caches, the keys not.
    if (owner->second && *owner->second == u) {
        // The key belongs to this one name, so its elements are taken without reading them.
        order_.ForEachTagKey(key, [&](Element* e) { v.push_back(e); });
        return ElementCollection(std::move(v));
    }
    // Reached when two names share the key or the tag was kept in another case. An unknown tag
    // keeps the spelling it was given, so "foo" is also found as "FOO".
    order_.ForEachTagKey(key, [&](Element* e) {
        if (e->TagName() == u || (!e->known_ && EqualNoCase(e->TagName(), u))) v.push_back(e);
    });
    return ElementCollection(std::move(v));
}

ElementCollection Document::Anchors() const {
    std::vector<Element*> v;
    order_.ForEach([&](Element* e) {
        if (e->TagName() == "A" && (e->HasAttribute("name") || e->HasAttribute("id")))
            v.push_back(e);
    });
    return ElementCollection(std::move(v));
}

ElementCollection Document::Links() const {
    std::vector<Element*> v;
    order_.ForEach([&](Element* e) {
        if ((e->TagName() == "A" || e->TagName() == "AREA") && e->HasAttribute("href"))
            v.push_back(e);
    });
    return ElementCollection(std::move(v));
}

ElementCollection Document::Images() const {
    return GetElementsByTagName("IMG");
}

std::string Document::BgColor() const {
    Element* b = Body();
    const auto v = b ? b->FindAttributeUtf8("bgcolor") : std::nullopt;
    return v ? NormalizeColor(*v) : std::string("#ffffff");
}

bool Document::SetBgColor(std::string_view v) {
    Element* b = Body();
    if (!b) return false;
    // An attribute already there is found whatever its case and keeps its spelling; a new one is
    // written as "bgColor".
    return b->SetAttribute(b->HasAttribute("bgcolor") ? "bgcolor" : "bgColor", v);
}

std::string Document::FgColor() const {
    Element* b = Body();
    const auto v = b ? b->FindAttributeUtf8("text") : std::nullopt;
    return v ? NormalizeColor(*v) : std::string("#000000");
}

bool Document::SetFgColor(std::string_view v) {
    Element* b = Body();
    return b && b->SetAttribute("text", v);
}

std::string Document::Title() const {
    Element* title = nullptr;
    order_.ForEach([&](Element* e) {
        if (!title && e->TagName() == "TITLE") title = e;
    });
    return title ? title->InnerText() : "";
}

// ---- design mode and dispatch

void Document::SetDesignMode(std::string_view mode) {
    std::string m = EqualNoCase(mode, "on") ? "On" : "Off";
    // Setting the same mode again must not reload, since a reload clears the undo history.
    if (m == designMode_) return;
    designMode_ = m;
    readyState_ = "loading";
    reloadPending_ = true;
    // Inside a handler the reload waits, and LeaveDispatch starts it when the outermost handler is
    // done.
    if (dispatchDepth_ == 0) FlushPending();
}

void Document::FlushPending() {
    while (reloadPending_) {
        // Cleared before the events fire: FireEvent ends in LeaveDispatch, which comes back here
        // at depth zero and would reload without end. A handler that switches the mode again sets
        // the flag anew and gets its own reload.
        reloadPending_ = false;
        // The engine loads the page anew: its undo history goes with it.
        ClearUndo();
        // Set before the events, so that their handlers already read "complete".
        readyState_ = "complete";
        Event rs;
        rs.Type = "readystatechange";
        FireEvent(rs);
        Event ld;
        ld.Type = "load";
        FireWindowEvent(ld);
    }
}

void Document::LeaveDispatch() {
    // Each call must match one EnterDispatch; a missing one would hold pending reloads back for
    // good.
    if (--dispatchDepth_ == 0) FlushPending();
}

bool Document::FireEvent(Event& e) {
    EnterDispatch();
    bool ok = Fire(e);
    LeaveDispatch();
    return ok;
}

bool Document::FirePointerEvent(const std::string& type, int clientX, int clientY, int button,
                                bool shift, bool ctrl, bool alt) {
    Event e;
    e.Type = type;
    e.X = e.ClientX = clientX;
    e.Y = e.ClientY = clientY;
    e.Button = button;
    e.ShiftKey = shift;
    e.CtrlKey = ctrl;
    e.AltKey = alt;
    e.SrcElement = ElementFromPoint(clientX, clientY);
    return FireEvent(e);
}

bool Document::FireWindowEvent(Event& e) {
    // Window events go to the window's own subscribers but count in the document's depth, so a
    // reload waits for these handlers too.
    EnterDispatch();
    bool ok = window_.Fire(e);
    LeaveDispatch();
    return ok;
}

// ---- layout

void Document::SetSurface(LayoutSurface* surface) {
    // The surface is not owned and must outlive its use here; null brings back the document's own
    // headless one.
    surface_ = surface;
    if (surface_) surface_->Invalidate(*this);
}

LayoutSurface& Document::Surface() const {
    if (surface_) return *surface_;
    auto* self = const_cast<Document*>(this);
    // Made at the first request, so a document that is given a surface in time never builds one.
    if (!self->ownSurface_) self->ownSurface_ = std::make_unique<HeadlessSurface>();
    return *ownSurface_;
}

Element* Document::ElementFromPoint(int clientX, int clientY) const {
    return Surface().ElementFromPoint(*const_cast<Document*>(this), clientX, clientY);
}

// ---- tree primitives and undo

void Document::InsertChild(Element* parent, size_t pos, Node* child) {
    // A move is a removal and an insertion, recorded as two operations. `pos` counts in the list
    // after the removal, which matters when the child moves within one parent.
    if (child->parent_) RemoveChild(child);
    pos = std::min(pos, parent->children_.size());
    parent->children_.insert(parent->children_.begin() + static_cast<long>(pos), child);
    // Children from `pos` on have shifted, so only the places before it still hold. The mark is
    // lowered here and never raised.
    parent->kidsNumbered_ = static_cast<uint32_t>(std::min<size_t>(parent->kidsNumbered_, pos));
    child->parent_ = parent;
    // Needs the child already in the list, as it reads the new nodes and their neighbours from
    // there.
    IndexInsert(parent, pos, 1);
    MarkSpliced(parent, pos, 1);
    Touch();
    Record({UndoOp::Insert, 0, parent, pos, child, {}, {}});
}

void Document::RemoveChild(Node* child) {
    Element* parent = child->parent_;
    if (!parent) return;
    auto& kids = parent->children_;
    int at = child->IndexInParent();
    if (at < 0) return;
    size_t pos = static_cast<size_t>(at);
    // Marks and index come before the erase, while the child and its neighbours can still be read
    // from the list.
    MarkSpliced(parent, pos, 1);
    IndexRemove(&kids[pos], 1);
    kids.erase(kids.begin() + at);
    parent->kidsNumbered_ = static_cast<uint32_t>(std::min<size_t>(parent->kidsNumbered_, pos));
    child->parent_ = nullptr;
    Touch();
    Record({UndoOp::Remove, 0, parent, pos, child, {}, {}});
}

// Children pos..pos+count of `parent` are new or about to go: the character
// model and the layout look at them and their neighbours again.
void Document::MarkSpliced(Element* parent, size_t pos, size_t count) {
    if (modelFull_ && layoutFull_) return;  // both are built anew anyway
    // Below the body's own level, the body child that contains the parent is marked instead.
    if (parent != Body()) {
        MarkText(parent);
        return;
    }
    const auto& k = parent->children_;
    // Marking would add up to `count` nodes and two neighbours; past the limit a full rebuild is
    // noted at once.
    if (count + 2 > DirtyLimit) {
        modelFull_ = layoutFull_ = true;
        return;
    }
    MarkBodyLevel(pos > 0 ? k[pos - 1] : nullptr, pos + count < k.size() ? k[pos + count] : nullptr,
                  nullptr);
    for (size_t i = pos; i < pos + count && i < k.size(); ++i)
        MarkBodyLevel(k[i], nullptr, nullptr);
}

// Makes one undo operation of all the splices. Their places count in the list as it stands before
// the first of them and must ascend.
void Document::SpliceChildren(Element* parent, std::vector<Splice> splices) {
    if (splices.empty()) return;
    auto done = std::make_shared<std::vector<SpliceDone>>(ApplySplices(parent, splices));
    Touch();
    Record(SplicesOp(parent, done, 0, done->size()));
}

Document::UndoOp Document::SplicesOp(Element* parent, const SplicesDone& list, size_t first,
                                     size_t count) {
    // The pointer names one entry but shares ownership of the whole list, so many steps can use
    // one list without copying it. That list must not be resized afterwards.
    return {UndoOp::Splices,
            static_cast<uint32_t>(count),
            parent,
            0,
            nullptr,
            {},
            std::shared_ptr<const SpliceDone>(list, list->data() + first)};
}

std::vector<size_t> Document::PlacesOf(const Element* parent,
                                       const std::vector<const Node*>& kids) {
    const auto& list = parent->children_;
    std::vector<size_t> places;
    places.reserve(kids.size());
    bool remembered = true;
    for (const Node* n : kids) {
        // One stale hint is enough to spoil the shortcut; every place gathered here is then
        // overwritten below.
        remembered = remembered && n->indexInParent_ < list.size() && list[n->indexInParent_] == n;
        places.push_back(n->indexInParent_);
    }
    if (remembered) return places;
    // One pass over the list reads only its pointers, where asking each child
    // would number (and so touch) every child from the last change on: in a
    // big book's body, all of them.
    size_t j = 0;
    // Finds the children in one pass if they come in the order of the list. One that is out of
    // order stops `j`, and the loop after this asks for the rest one by one.
    for (size_t k = 0; k < list.size() && j < kids.size(); ++k)
        if (list[k] == kids[j]) places[j++] = k;
    for (; j < kids.size(); ++j) places[j] = static_cast<size_t>(kids[j]->IndexInParent());
    return places;
}

void Document::ReplaceEach(const std::vector<Element*>& elements,
                           std::vector<std::vector<Node*>> replacements) {
    // The splices of each parent, and which element each one stands for.
    std::vector<Element*> parents, parentOf(elements.size());
    std::unordered_map<Element*, std::vector<size_t>> byParent;
    for (size_t i = 0; i < elements.size(); ++i) {
        Element* p = parentOf[i] = elements[i]->parent_;
        // An element without a parent cannot be replaced: it is left out and gets no undo step.
        if (!p) continue;
        auto& list = byParent[p];
        if (list.empty()) parents.push_back(p);
        list.push_back(i);
    }
    auto done = std::make_shared<std::vector<SpliceDone>>(elements.size());
    for (Element* p : parents) {
        std::vector<size_t>& list = byParent[p];
        std::vector<const Node*> kids;
        for (size_t i : list) kids.push_back(elements[i]);
        std::vector<size_t> places = PlacesOf(p, kids);
        std::vector<Splice> splices;
        splices.reserve(list.size());
        for (size_t k = 0; k < list.size(); ++k)
            splices.push_back(Splice{places[k], 1, std::move(replacements[list[k]])});
        std::vector<size_t> order(list.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        // ApplySplices needs ascending places, so an order of indexes is sorted. Elements at
        // places 7 and 3 give the order 1, 0.
        std::sort(order.begin(), order.end(),
                  [&](size_t x, size_t y) { return splices[x].pos < splices[y].pos; });
        std::vector<Splice> sorted;
        sorted.reserve(order.size());
        for (size_t k : order) sorted.push_back(std::move(splices[k]));
        std::vector<SpliceDone> made = ApplySplices(p, sorted);
        // Puts each result back under the number of its element, since the steps below are
        // recorded by element and not by place.
        for (size_t k = 0; k < order.size(); ++k) (*done)[list[order[k]]] = std::move(made[k]);
    }
    Touch();
    // Recorded last to first, because the places count in the list before any replacement. With
    // elements at 2 and 5, each replaced by two nodes, undo first restores place 2, and then place
    // 5 is right again. This holds when the elements of a parent are given in list order.
    for (size_t i = elements.size(); i-- > 0;) {
        if (!parentOf[i]) continue;
        BeginStep();
        Record(SplicesOp(parentOf[i], done, i, 1));
        EndStep();
    }
}

// Applies all changes at once yet leaves one undo step for each, in the order given. The changes
// of one parent must ascend, with places counted before any of them.
void Document::SpliceInTurn(std::vector<ChildChange> changes) {
    // Each parent's splices are applied together; `byParent` lists which
    // changes they are.
    std::unordered_map<Element*, std::vector<size_t>> byParent;
    std::vector<Element*> parents;
    for (size_t i = 0; i < changes.size(); ++i) {
        auto& list = byParent[changes[i].parent];
        if (list.empty()) parents.push_back(changes[i].parent);
        list.push_back(i);
    }
    auto done = std::make_shared<std::vector<SpliceDone>>(changes.size());
    for (Element* p : parents) {
        const std::vector<size_t>& list = byParent[p];
        std::vector<Splice> splices;
        splices.reserve(list.size());
        for (size_t i : list) splices.push_back(std::move(changes[i].splice));
        std::vector<SpliceDone> made = ApplySplices(p, splices);
        // A step's place is where the list stood after the steps before it.
        long moved = 0;
        for (size_t k = 0; k < list.size(); ++k) {
            SpliceDone& d = made[k];
            const long delta =
                static_cast<long>(d.inserted.size()) - static_cast<long>(d.removed.size());
            // If a first splice at 2 put three nodes for one, a second given at 5 is recorded at
            // 7. Undo takes the second back while the first still stands, so 7 is where its nodes
            // are.
            d.pos = static_cast<size_t>(static_cast<long>(d.pos) + moved);
            moved += delta;
            (*done)[list[k]] = std::move(d);
        }
    }
    Touch();
    for (size_t i = 0; i < changes.size(); ++i) {
        BeginStep();
        Record(SplicesOp(changes[i].parent, done, i, 1));
        EndStep();
    }
}

Document::SpliceDone Document::Done(size_t pos, Node* const* from, Node* const* to,
                                    const std::vector<Node*>& inserted) {
    SpliceDone d;
    d.pos = pos;
    d.removed.insert(d.removed.end(), from, to);
    d.inserted.insert(d.inserted.end(), inserted.begin(), inserted.end());
    return d;
}

bool Document::EachPutsWhatItTakes(const std::vector<Splice>& splices) {
    size_t at = 0;
    for (const Splice& sp : splices) {
        // Ascending splices that each put as many nodes as they take leave the list's length
        // alone, so no other child moves.
        if (sp.pos < at || sp.nodes.size() != sp.removeCount) return false;
        at = sp.pos + sp.removeCount;
    }
    return true;
}

// The list stays where it lies, and so do the places of the children that
// stay: only the new ones learn theirs.
void Document::OverwriteChildren(Element* parent, std::vector<Splice>& splices,
                                 std::vector<SpliceDone>& done,
                                 std::vector<std::pair<size_t, size_t>>& placed) {
    auto& kids = parent->children_;
    for (Splice& sp : splices) {
        const auto from = kids.begin() + static_cast<long>(sp.pos);
        // Notes the old nodes before the loop overwrites their slots.
        SpliceDone d = Done(sp.pos, from, from + static_cast<long>(sp.removeCount), sp.nodes);
        for (size_t i = 0; i < sp.nodes.size(); ++i) {
            kids[sp.pos + i]->parent_ = nullptr;
            kids[sp.pos + i] = sp.nodes[i];
            sp.nodes[i]->parent_ = parent;
            // With the new places written here and the others unchanged, kidsNumbered_ need not be
            // lowered.
            sp.nodes[i]->indexInParent_ = static_cast<uint32_t>(sp.pos + i);
        }
        placed.emplace_back(sp.pos, sp.nodes.size());
        done.push_back(std::move(d));
    }
}

// One pass builds the new list, in the room the last list given up left
// (a big body's list is fresh memory otherwise, each page of it a fault).
void Document::RebuildChildren(Element* parent, std::vector<Splice>& splices,
                               std::vector<SpliceDone>& done,
                               std::vector<std::pair<size_t, size_t>>& placed) {
    auto& kids = parent->children_;
    Element::ChildList out = std::move(spliceRoom_);
    out.clear();
    out.reserve(kids.size());
    size_t at = 0;
    for (Splice& sp : splices) {
        if (sp.pos < at) sp.pos = at;  // overlapping: taken as following on
        out.insert(out.end(), kids.begin() + static_cast<long>(at),
                   kids.begin() + static_cast<long>(sp.pos));
        // `at` may have pushed the place forward, so the end is clamped again to the list.
        size_t end = std::min(kids.size(), sp.pos + sp.removeCount);
        SpliceDone d = Done(sp.pos, kids.begin() + static_cast<long>(sp.pos),
                            kids.begin() + static_cast<long>(end), sp.nodes);
        for (Node* n : d.removed) n->parent_ = nullptr;
        // This is the place in the new list, for the index and the marks; the record in `d` keeps
        // the place in the old one.
        placed.emplace_back(out.size(), sp.nodes.size());
        for (Node* n : sp.nodes) {
            n->parent_ = parent;
            out.push_back(n);
        }
        done.push_back(std::move(d));
        at = end;
    }
    out.insert(out.end(), kids.begin() + static_cast<long>(at), kids.end());
    kids.swap(out);
    out.clear();
    // The storage of the replaced list is kept for the next rebuild.
    spliceRoom_ = std::move(out);
    // Children before the first splice have not moved, so their places still hold.
    // EachPutsWhatItTakes is true for an empty list, so there is a first splice here.
    parent->kidsNumbered_ =
        static_cast<uint32_t>(std::min<size_t>(parent->kidsNumbered_, splices.front().pos));
}

std::vector<Document::SpliceDone> Document::ApplySplices(Element* parent,
                                                         std::vector<Splice>& splices) {
    // Nodes that still hang somewhere are taken out first, each as a removal of its own. If they
    // come from this same parent, the places given must already count without them.
    for (Splice& sp : splices)
        for (Node* n : sp.nodes)
            if (n->parent_) RemoveChild(n);
    auto& kids = parent->children_;
    std::vector<SpliceDone> done;
    done.reserve(splices.size());
    // A splice that takes elements and puts others (a replaced mark) updates
    // the index in place: only the difference of their counts makes or
    // closes room in it.
    std::vector<bool> indexed(splices.size(), false);
    // Everything in this loop reads the old children, so it has to finish for all splices before
    // the list changes.
    for (size_t s = 0; s < splices.size(); ++s) {
        Splice& sp = splices[s];
        sp.pos = std::min(sp.pos, kids.size());
        sp.removeCount = std::min(sp.removeCount, kids.size() - sp.pos);
        MarkSpliced(parent, sp.pos, sp.removeCount);
        indexed[s] = IndexReplace(kids.data() + sp.pos, sp.removeCount, sp.nodes);
        if (!indexed[s]) IndexRemove(kids.data() + sp.pos, sp.removeCount);
    }
    std::vector<std::pair<size_t, size_t>> placed;  // where each splice's nodes now stand
    if (EachPutsWhatItTakes(splices))
        OverwriteChildren(parent, splices, done, placed);
    else
        RebuildChildren(parent, splices, done, placed);
    for (size_t s = 0; s < placed.size(); ++s) {
        const auto& [pos, count] = placed[s];
        // Goes in list order, so the sibling before the new nodes, which IndexInsert looks for, is
        // already in the index even if an earlier splice brought it.
        if (!indexed[s]) IndexInsert(parent, pos, count);
        MarkSpliced(parent, pos, count);
    }
    return done;
}

void Document::SetAttributeUtf8(Element* e, std::string_view name,
                                std::optional<std::string> value) {
    auto& attrs = e->attrs_;
    size_t pos = attrs.size();
    for (size_t i = 0; i < attrs.size(); ++i)
        if (EqualNoCase(attrs[i].Name(), name)) {
            pos = i;
            break;
        }
    // Removing what is not there leaves no mark and no undo operation.
    if (!value && pos == attrs.size()) return;
    // The place is kept so that undoing a removal puts the attribute back among its neighbours
    // where it was.
    UndoOp op{UndoOp::Attr, 0, nullptr, pos, e, {}, {}};
    if (Recording()) {
        auto v = std::make_unique<UndoValues>();
        v->name = name;
        if (pos < attrs.size()) {
            v->name = attrs[pos].Name();
            v->before = std::string(attrs[pos].Value());
            // A leading NUL marks a name written without a value, which an empty value could not
            // tell apart; ApplyOp takes it off again.
            if (attrs[pos].NoValue()) v->before->insert(v->before->begin(), '\0');  // a bare name
        }
        v->after = value;
        op.values = std::move(v);
    }
    if (value) {
        if (pos < attrs.size())
            attrs[pos].Set(*value, false);
        else
            attrs.push_back(Attribute(InternAttributeName(name), *value, false));
    } else {
        attrs.erase(attrs.begin() + static_cast<long>(pos));
    }
    // The id or the name may have changed, and lookups go by the keys made from them.
    order_.Rekey(e);
    // An attribute leaves the characters alone, so only the layout is marked.
    MarkText(e, false);
    Touch(false);
    Record(std::move(op));
}

Document::UndoOp Document::TextOp(Node* text, std::string_view after) {
    // Only what changed is kept, from the first byte that differs to the
    // last: a replacement in a long paragraph keeps the words it replaced,
    // not the paragraph twice.
    const std::string_view before = text->Data();
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0, tail = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    // The bound keeps the tail from running into the head. From "the red cat" to "the blue cat"
    // the head is 4 and the tail 4, so "red" and "blue" are kept; from "aa" to "aaa" the head is
    // 2, the tail 0, and one "a" is kept.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    UndoOp op{UndoOp::Text, 0, nullptr, head, text, {}, {}};
    op.values = std::make_unique<const UndoValues>(
        UndoValues{{},
                   std::string(before.substr(head, before.size() - head - tail)),
                   std::string(after.substr(head, after.size() - head - tail))});
    return op;
}

void Document::SetTextUtf8(Node* text, std::string utf8) {
    if (text->IsElement()) return;  // an element has no text of its own
    UndoOp op{UndoOp::Text, 0, nullptr, 0, text, {}, {}};
    // Has to come before Assign, as it compares the new text with the old.
    if (Recording()) op = TextOp(text, utf8);
    MarkText(text);
    static_cast<CharacterData*>(text)->Assign(utf8);
    Touch();
    Record(std::move(op));
}

void Document::ReplaceTextUtf8(Node* text, size_t at, size_t count, std::string_view utf8) {
    if (text->IsElement()) return;
    const std::string_view before = text->Data();
    at = std::min(at, before.size());
    count = std::min(count, before.size() - at);
    // Asked before the marks below: only a model with nothing else pending can take this edit
    // alone.
    const bool modelCurrent =
        model_ && !modelFull_ && modelVersion_ == version_ && modelDirty_.empty();
    // Copies the bytes about to go, which Splice overwrites.
    TextEdit edit{text, at, std::string(before.substr(at, count)), utf8.size(), 0};
    UndoOp op{UndoOp::Text, 0, nullptr, at, text, {}, {}};
    if (Recording())
        op.values =
            std::make_unique<const UndoValues>(UndoValues{{}, edit.gone, std::string(utf8)});
    MarkText(text);
    static_cast<CharacterData*>(text)->Splice(at, count, utf8);
    Touch();
    Record(std::move(op));
    // Taken after Touch, so that TakeTextEdit can tell whether anything else has changed since.
    edit.version = version_;
    textEdit_ = modelCurrent ? std::move(edit) : TextEdit{};
}

bool Document::TakeTextEdit() const {
    // The edit is used up whatever the outcome; if one of the tests fails, Model falls back on the
    // marks.
    TextEdit edit = std::move(textEdit_);
    textEdit_ = {};
    return edit.node && edit.version == version_ && modelDirty_.size() == 1 &&
           model_->UpdateText(edit.node, edit.at, edit.gone, edit.came);
}

void Document::Record(UndoOp op) {
    if (!Recording()) return;
    (asideDepth_ > 0 ? asideStep_ : pendingStep_).push_back(std::move(op));
}

void Document::BeginAsideChange() {
    // Only the outermost change starts a new list; inner ones add to it.
    if (asideDepth_++ == 0) asideStep_.clear();
}

void Document::EndAsideChange() {
    // Remembers the shape of the tree as the change left it, for RevertAsideChange to compare.
    if (asideDepth_ > 0 && --asideDepth_ == 0) asideVersion_ = shapeVersion_;
}

bool Document::RevertAsideChange() {
    // The recorded places fit only the tree they were made in, so a change of shape since then
    // makes the list useless and it is dropped.
    if (asideDepth_ > 0 || asideStep_.empty() || asideVersion_ != shapeVersion_) {
        asideStep_.clear();
        return false;
    }
    inUndo_ = true;
    asideStep_.ForEachBackwards([&](const UndoOp& op) { ApplyOp(op, false); });
    inUndo_ = false;
    asideStep_.clear();
    return true;
}

void Document::BeginStep() {
    ++stepDepth_;
}

void Document::EndStep() {
    // Inner steps join the outermost one, and an EndStep without its BeginStep is ignored.
    if (stepDepth_ == 0 || --stepDepth_ > 0) return;
    if (pendingStep_.empty()) return;
    // Drops the steps that could have been redone. With five steps and undoPos_ at 3, the last two
    // go and the new step becomes the fourth.
    undo_.resize(undoPos_);
    undo_.push_back(std::move(pendingStep_));
    stepIds_.resize(undoPos_);
    // Runs beside undo_, entry for entry. Ids are not used twice, so a step that replaces a
    // dropped one at the same place can be told from it.
    stepIds_.push_back(++lastStepId_);
    pendingStep_.clear();
    ++undoPos_;
}

void Document::ApplyOp(const UndoOp& op, bool forward) {
    switch (op.kind) {
        // `forward` means redo. Both directions use the ordinary primitives, so the index and the
        // marks are kept without code of their own here.
        case UndoOp::Insert:
            if (forward)
                InsertChild(op.parent, op.pos, op.node);
            else
                RemoveChild(op.node);
            break;
        case UndoOp::Remove:
            if (forward)
                RemoveChild(op.node);
            else
                InsertChild(op.parent, op.pos, op.node);
            break;
        case UndoOp::Attr: {
            Element* e = op.node->AsElement();
            MarkText(e, false);
            const UndoValues& values = *op.values;
            // No value stands for an attribute that was absent on that side of the change.
            const auto& v = forward ? values.after : values.before;
            auto& attrs = e->attrs_;
            auto it = std::find_if(attrs.begin(), attrs.end(), [&](const Attribute& a) {
                return EqualNoCase(a.Name(), values.name);
            });
            if (!v) {
                if (it != attrs.end()) attrs.erase(it);
            } else {
                bool bare = !v->empty() && (*v)[0] == '\0';
                std::string value = bare ? v->substr(1) : *v;
                if (it != attrs.end()) {
                    it->Set(std::move(value), bare);
                } else {
                    // Used when the attribute has to be put back; the place is held within the
                    // list as it is now.
                    size_t pos = std::min(op.pos, attrs.size());
                    attrs.insert(
                        attrs.begin() + static_cast<long>(pos),
                        Attribute(InternAttributeName(values.name), std::move(value), bare));
                }
            }
            order_.Rekey(e);
            Touch(false);
            break;
        }
        case UndoOp::Text: {
            MarkText(op.node);
            // Only the stretch that differed was recorded, so it is replaced at its place and the
            // text around it stays.
            const std::string& gone = forward ? *op.values->before : *op.values->after;
            const std::string& in = forward ? *op.values->after : *op.values->before;
            // The text is as the op left it (a change kept out of the history
            // would break that: it is kept within the text, never past it).
            const size_t size = op.node->Data().size(), at = std::min(op.pos, size);
            static_cast<CharacterData*>(op.node)->Splice(at, std::min(gone.size(), size - at), in);
            Touch();
            break;
        }
        case UndoOp::Splices: {
            // Backwards: each splice's new nodes give way to the old ones,
            // at the place they came to after the splices before it.
            std::vector<Splice> again;
            long moved = 0;
            again.reserve(op.spliceCount);
            for (const SpliceDone* d = op.splices.get(); d != op.splices.get() + op.spliceCount;
                 ++d) {
                if (forward) {
                    again.push_back(
                        {d->pos, d->removed.size(), {d->inserted.begin(), d->inserted.end()}});
                } else {
                    // Recorded places count before the splices of this operation, but all of them
                    // stand in the list now. If the first put three nodes for one at 2, the
                    // second, recorded at 5, is taken back at 7.
                    again.push_back({static_cast<size_t>(static_cast<long>(d->pos) + moved),
                                     d->inserted.size(),
                                     {d->removed.begin(), d->removed.end()}});
                    moved += static_cast<long>(d->inserted.size()) -
                             static_cast<long>(d->removed.size());
                }
            }
            ApplySplices(op.parent, again);
            Touch();
            break;
        }
    }
}

bool Document::Undo() {
    if (!CanUndo()) return false;
    inUndo_ = true;
    // Newest operation first: each place recorded is right only in the tree as it stood just after
    // that operation.
    undo_[--undoPos_].ForEachBackwards([&](const UndoOp& op) { ApplyOp(op, false); });
    inUndo_ = false;
    return true;
}

bool Document::Redo() {
    if (!CanRedo()) return false;
    inUndo_ = true;
    undo_[undoPos_++].ForEach([&](const UndoOp& op) { ApplyOp(op, true); });
    inUndo_ = false;
    return true;
}

bool Document::LastUndoIsPropertyChange() const {
    if (!CanUndo()) return false;
    // A step that mixes attributes with text or nodes does not count.
    return undo_[undoPos_ - 1].AllOf([](const UndoOp& op) { return op.kind == UndoOp::Attr; });
}

Element* Document::CloneShallow(const Element* e) {
    Element* c = nullptr;
    // Within one document the tag pointer is shared; for another the name is interned there, and
    // the flags are copied by hand because they may differ from what the name alone gives.
    if (&e->Doc() == this) {
        c = Make<Element>(this, *e);
    } else {
        c = CreateElement(e->TagName());
        c->known_ = e->known_;
        c->isVoid_ = e->isVoid_;
        c->writeEndTag_ = e->writeEndTag_;
    }
    c->attrs_ = e->attrs_;
    return c;
}

Node* Document::CloneDeep(const Node* n) {
    if (n->IsText()) return CreateText(n->Data());
    if (!n->IsElement()) return CreateComment(n->Data());
    // Iterative: broken markup may nest very deep.
    Element* top = CloneShallow(n->AsElement());
    std::vector<std::pair<const Element*, Element*>> stack{{n->AsElement(), top}};
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        for (const Node* c : from->children_) {
            Node* copy = c->IsElement() ? CloneShallow(c->AsElement())
                         : c->IsText()  ? CreateText(c->Data())
                                        : CreateComment(c->Data());
            // Links the copy directly, without index, marks or history: it is a detached tree, and
            // inserting its top does all of that for the whole of it.
            to->children_.push_back(copy);
            copy->parent_ = to;
            if (c->IsElement()) stack.emplace_back(c->AsElement(), copy->AsElement());
        }
    }
    return top;
}

const TextModel& Document::Model() const {
    if (!model_ || modelFull_) {
        model_ = std::make_unique<TextModel>(*this);
    } else if (modelVersion_ != version_ && !modelDirty_.empty()) {
        // Tries the cheapest way first: one text edit, then the marked children, and a new model
        // when Update refuses.
        if (!TakeTextEdit() && !model_->Update(modelDirty_))
            model_ = std::make_unique<TextModel>(*this);
    }
    // The model now matches the tree, so what was pending is forgotten; keeping it would apply a
    // change twice.
    textEdit_ = {};
    modelDirty_.clear();
    modelFull_ = false;
    modelVersion_ = version_;
    return *model_;
}

void Document::MarkText(Node* n, bool text) {
    if (modelFull_ && layoutFull_) return;
    Element* body = Body();
    Node* top = n;
    while (top && top->parent_ != body) top = top->parent_;
    // The climb looks for the body child that holds the node. A node in the head or in a detached
    // tree ends at null and needs no mark.
    if (!top) return;
    if (text && !modelFull_) {
        modelDirty_.push_back(top);
        // Past the limit a full build is noted, and further marks are no longer gathered.
        if (modelDirty_.size() > DirtyLimit) modelFull_ = true;
    }
    if (!layoutFull_) {
        layoutDirty_.push_back(top);
        if (layoutDirty_.size() > DirtyLimit) layoutFull_ = true;
    }
}

void Document::MarkBodyLevel(Node* a, Node* b, Node* c) {
    // Null entries stand for neighbours that do not exist at either end of the list.
    for (Node* n : {a, b, c}) {
        if (!n) continue;
        if (!modelFull_) modelDirty_.push_back(n);
        if (!layoutFull_) layoutDirty_.push_back(n);
    }
    if (modelDirty_.size() > DirtyLimit) modelFull_ = true;
    if (layoutDirty_.size() > DirtyLimit) layoutFull_ = true;
}

bool Document::TakeLayoutChanges(std::vector<Node*>& out) const {
    // True tells the caller to lay out everything, as the list handed over may then be incomplete.
    // Taking the changes resets them, so they are given out once.
    bool full = layoutFull_;
    out.swap(layoutDirty_);
    layoutDirty_.clear();
    layoutFull_ = false;
    return full;
}

// Leaves lastStepId_ alone, so ids given before the clearing do not come back for new steps.
void Document::ClearUndo() {
    undo_.clear();
    stepIds_.clear();
    undoPos_ = 0;
    pendingStep_.clear();
    asideStep_.clear();
}

}  // namespace html
