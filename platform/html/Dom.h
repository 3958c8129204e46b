#pragma once
// The book's document model: a mutable element tree with the habits of the
// HTML engine that the editor was written against. The tree holds UTF-8; every
// text that crosses this interface is a byte string in the document's code
// page. Elements are owned by their document and stay valid (possibly
// detached) until the document is destroyed, so that a caller may keep an
// element across edits, as it could with the engine's objects.
//
// Every change made through this interface is one step of the document's undo
// stack; a step records only what it changed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/html/Codec.h"
#include "platform/html/ElementOrder.h"
#include "platform/html/NodePool.h"
#include "platform/html/SmallList.h"

namespace winapi {
class IClipboard;
}

namespace html {

class Document;
class Element;
class LayoutSurface;
struct PageCuts;
struct ElementEdit;
class TextModel;

enum class NodeKind : uint8_t { Element, Text, Comment };

// A node has no virtual table: its kind says what it is (an Element, or a
// CharacterData for text and comments), and the document's pool destroys it
// as that. A big book has hundreds of thousands of nodes.
class Node {
  public:
    NodeKind Kind() const { return kind_; }
    bool IsElement() const { return kind_ == NodeKind::Element; }
    bool IsText() const { return kind_ == NodeKind::Text; }
    Element* Parent() const { return parent_; }
    Document& Doc() const { return *NodePool::OwnerOf(this); }
    Element* AsElement();
    const Element* AsElement() const;
    // Text or comment content (UTF-8); a comment keeps its whole source form;
    // empty for an element. Valid until the node's text changes.
    std::string_view Data() const;
    // Position among the parent's children; -1 when detached. Remembered and
    // checked, so that it costs nothing while the parent's list is unchanged.
    int IndexInParent() const;

  protected:
    // Made by the document's pool only, which knows the document.
    Node(NodeKind kind, Document*) : kind_(kind) {}

  private:
    friend class Document;
    friend class Element;
    friend struct TreeBuilder;
    // The small fields first, packed together: a big book has hundreds of
    // thousands of nodes.
    NodeKind kind_;

  protected:
    // An element's flags (see Element), kept in the room beside the kind,
    // which the alignment of what follows leaves free anyway.
    bool known_ : 1 = true;        // a tag of the engine's vocabulary
    bool isVoid_ : 1 = false;      // no content and no end tag
    bool writeEndTag_ : 1 = true;  // unknown tags keep the form they were written in
    // A text's characters lie in a block of their own (see CharacterData).
    bool ownsBlock_ : 1 = false;
    // A text's room for its characters right after the node (see CharacterData).
    uint16_t inlineRoom_ = 0;

  private:
    mutable uint32_t indexInParent_ = 0;
    Element* parent_ = nullptr;

  public:
    // Place in the document's character model (see TextModel.h); for the
    // body's children, as written: the model keeps how far they moved since.
    int modelFirst = 0, modelEnd = 0;
    // Its place in the model's list of builder states (see ChildStates.h).
    int modelSlot = -1;
    // Its place in the headless layout's list of figures (see Layout.h). The
    // figures live there, so that a node shown by the visible view, which
    // measures itself, carries none of them.
    int layoutSlot = -1;
};

// A text or comment node: the node with its characters. Elements carry none.
// The characters a text is made with lie right after its size, in the room
// the pool gave it (a big book has a text node for every stretch of text,
// and most are a line or two long); a text that outgrows its room takes a
// block of its own, whose address and size then stand in that room.
class CharacterData : public Node {
  public:
    std::string_view Text() const { return {Bytes(), size_}; }
    // The most bytes a node holds beside itself.
    static constexpr size_t MaxInlineRoom = 1024;
    // Where the room starts: the node's size is this plus its room.
    static constexpr size_t HeaderBytes = sizeof(Node) + sizeof(uint32_t);
    // The room a text of that many bytes is made with: never less than a
    // block's address and size, and such that the node ends where the next
    // one may start.
    static size_t RoomFor(size_t bytes) {
        constexpr size_t align = alignof(Node);
        if (bytes > MaxInlineRoom) bytes = 0;
        const size_t room = std::max(bytes, BlockRoom);
        return (HeaderBytes + room + align - 1) / align * align - HeaderBytes;
    }

  private:
    friend class Node;
    friend class NodePool;
    friend class Document;
    friend struct TreeBuilder;
    CharacterData(NodeKind kind, Document* doc, size_t room);
    ~CharacterData();
    CharacterData(const CharacterData&) = delete;
    CharacterData& operator=(const CharacterData&) = delete;
    static constexpr size_t BlockRoom = sizeof(char*) + sizeof(uint32_t);
    const char* Inline() const { return reinterpret_cast<const char*>(this) + HeaderBytes; }
    char* Inline() { return reinterpret_cast<char*>(this) + HeaderBytes; }
    char* Block() const {
        char* block;
        std::memcpy(&block, Inline(), sizeof block);
        return block;
    }
    uint32_t Capacity() const {
        if (!ownsBlock_) return inlineRoom_;
        uint32_t cap;
        std::memcpy(&cap, Inline() + sizeof(char*), sizeof cap);
        return cap;
    }
    const char* Bytes() const { return ownsBlock_ ? Block() : Inline(); }
    char* MutableBytes() { return const_cast<char*>(Bytes()); }
    void Assign(std::string_view text);
    // Replaces `count` bytes from `at` with `piece`: in place when the room
    // holds the result, so that a word changed in a long paragraph moves
    // only the bytes after it.
    void Splice(size_t at, size_t count, std::string_view piece);
    void Truncate(size_t size) {
        if (size < size_) size_ = static_cast<uint32_t>(size);
    }
    uint32_t size_ = 0;
};
// The size is the last field, and the room begins in the padding after it.
static_assert(sizeof(CharacterData) == CharacterData::HeaderBytes + sizeof(uint32_t));

inline std::string_view Node::Data() const {
    return kind_ == NodeKind::Element ? std::string_view()
                                      : static_cast<const CharacterData*>(this)->Text();
}

// An attribute of an element: its name as written (held once by the
// document however many elements carry it), its value, and whether it was
// written as a bare name. The flag rides in the low bits of the name's
// address, which alignment leaves free, beside the mark of a short value: a
// value of up to seven bytes (most are: "justify", "#001950") lies in the
// attribute itself, a longer one in a block of its own. A big book has an
// attribute on nearly every block.
class Attribute {
  public:
    Attribute(const std::string* name, std::string_view value, bool bare);
    Attribute(const Attribute& o);
    Attribute(Attribute&& o) noexcept;
    Attribute& operator=(const Attribute& o);
    Attribute& operator=(Attribute&& o) noexcept;
    ~Attribute() { Release(); }
    const std::string& Name() const {
        return *reinterpret_cast<const std::string*>(name_ & ~Flags);
    }
    std::string_view Value() const {  // UTF-8
        if (name_ & Short) return {value_.bytes, static_cast<size_t>(value_.bytes[ShortRoom])};
        uint32_t size;
        std::memcpy(&size, value_.block, sizeof size);
        return {value_.block + sizeof size, size};
    }
    bool NoValue() const { return (name_ & Bare) != 0; }
    void Set(std::string_view value, bool bare);

  private:
    static constexpr uintptr_t Bare = 1, Short = 2, Flags = Bare | Short;
    static constexpr size_t ShortRoom = 7;  // the eighth byte holds the size
    static_assert(alignof(std::string) > Flags);
    void Store(std::string_view value);
    void Release();
    uintptr_t name_;
    union {
        char* block;  // the size (4 bytes), then the value
        char bytes[8];
    } value_;
};

struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const Rect&) const = default;
};

// A snapshot of elements in document order.
class ElementCollection {
  public:
    ElementCollection() = default;
    explicit ElementCollection(std::vector<Element*> items) : items_(std::move(items)) {}
    int Length() const { return static_cast<int>(items_.size()); }
    Element* Item(int i) const { return i >= 0 && i < Length() ? items_[i] : nullptr; }
    bool Empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<Element*>& Items() { return items_; }

  private:
    std::vector<Element*> items_;
};

// The inline style of an element, read and written as the engine reports it:
// property names upper case in cssText, colours as "#rrggbb".
class Style {
  public:
    explicit Style(Element* e) : e_(e) {}
    std::string CssText() const;
    bool SetCssText(std::string_view css);
    // `name` either as in CSS ("background-color") or in script form
    // ("backgroundColor"); "" when not set.
    std::string Get(std::string_view name) const;
    bool Set(std::string_view name, std::string_view value);
    std::string BackgroundColor() const { return Get("background-color"); }
    bool SetBackgroundColor(std::string_view v) { return Set("background-color", v); }
    std::string Color() const { return Get("color"); }

  private:
    Element* e_;
};

class Element : public Node {
  public:
    // Tag name as the engine reports it: upper case, unknown tags as written.
    const std::string& TagName() const { return *tag_; }
    const std::string& NodeName() const { return *tag_; }
    bool Is(std::string_view upperTag) const { return *tag_ == upperTag; }

    std::string Id() const { return GetAttribute("id"); }
    bool SetId(std::string_view v) { return SetAttribute("id", v); }
    std::string Name() const { return GetAttribute("name"); }
    std::string ClassName() const { return GetAttribute("class"); }

    // Attributes (names compared ignoring case; values in the code page).
    bool HasAttribute(std::string_view name) const;
    std::string GetAttribute(std::string_view name) const;
    bool SetAttribute(std::string_view name, std::string_view value);
    bool RemoveAttribute(std::string_view name);
    // Most elements of a book have no attributes: the list is one pointer.
    using AttributeList = SmallList<Attribute, 0, true>;
    const AttributeList& Attributes() const { return attrs_; }
    std::optional<std::string_view> FindAttributeUtf8(std::string_view name) const;

    Style GetStyle() { return Style(this); }

    std::string InnerHtml() const;
    bool SetInnerHtml(std::string_view html);
    std::string OuterHtml() const;
    // The markup with every line break inside text (outside preformatted
    // and raw-text elements) written as the blank it shows as: a writer that
    // drops the engine's own line ends before block elements then never
    // joins two words.
    std::string OuterHtmlBlankBreaks() const;
    // "" removes the element; the element object is then detached.
    bool SetOuterHtml(std::string_view html);
    // The text of the element in the document's code page; a letter the
    // page lacks is "?", as the engine's text reaches a byte string, or with
    // `keepLetters` its numeric reference, as a book's text keeps it (what
    // shows the text or writes it into the book takes that).
    std::string InnerText(bool keepLetters = false) const;
    bool SetInnerText(std::string_view text);
    std::string OuterText() const { return InnerText(); }
    bool SetOuterText(std::string_view text);
    // where: "beforeBegin", "afterBegin", "beforeEnd", "afterEnd" (any case).
    bool InsertAdjacentHtml(std::string_view where, std::string_view html);
    bool InsertAdjacentText(std::string_view where, std::string_view text);

    // Index in the document's `all` collection; -1 when detached.
    int SourceIndex() const;
    Element* ParentElement() const { return Parent(); }
    ElementCollection Children() const;
    ElementCollection All() const;
    // A table's rows (through its sections) and a row's cells.
    ElementCollection Rows() const;
    ElementCollection Cells() const;
    // One child is held without a block of its own.
    using ChildList = SmallList<Node*, 1>;
    const ChildList& ChildNodes() const { return children_; }
    bool Contains(const Node* n) const;
    bool IsAttached() const;

    // Layout figures from the document's surface (pixels, relative to the body).
    int OffsetTop() const;
    int OffsetLeft() const;
    int OffsetWidth() const;
    int OffsetHeight() const;
    Rect BoundingRect() const;
    // For the body these are the view's; for other elements their box.
    int ScrollTop() const;
    bool SetScrollTop(int v);
    int ScrollLeft() const;
    bool SetScrollLeft(int v);
    int ScrollHeight() const;
    int ScrollWidth() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void ScrollIntoView(bool alignTop = true);

    // Flags of the element's form in markup.
    bool IsVoid() const { return isVoid_; }
    bool IsKnown() const { return known_; }

  private:
    friend class Document;
    friend class Node;
    friend struct TreeBuilder;
    friend class Style;
    friend class ElementOrder;
    friend class NodePool;
    friend void EditInTurn(Document& doc, const std::vector<ElementEdit>& edits);
    Element(Document* doc, std::string tag);
    // Of the same tag and form as `like`, an element of the same document
    // (a copy takes its interned tag as it is); no attributes, no children.
    Element(Document* doc, const Element& like);
    // The shared steps of the inner, outer and adjacent edits: one undo step
    // each, refused (false) when table parts would take what does not belong.
    bool ReplaceChildrenWith(const std::vector<Node*>& nodes);
    bool ReplaceSelfWith(const std::vector<Node*>& nodes);
    // The parent and index that an adjacent insertion goes to; false for an
    // unknown place or one this element cannot give.
    bool AdjacentPlace(std::string_view where, Element*& target, size_t& pos);
    // Interned by the document: the same tag is one string however many
    // elements carry it.
    const std::string* tag_;
    AttributeList attrs_;
    ChildList children_;
    // Place in the document's `all` sequence (null when not in it).
    mutable OrderBlock* orderBlock_ = nullptr;
    mutable uint32_t orderPos_ = 0;
    // Children before this one have a remembered index that is still right.
    mutable uint32_t kidsNumbered_ = 0;
    bool BlockFormatted() const;
    // The element is a PRE or stands in one.
    bool InPre() const;
};

// An event as the handlers see it. Setting returnValue to false cancels the
// engine's default action.
struct Event {
    std::string Type;
    int X = 0, Y = 0, ClientX = 0, ClientY = 0;
    int Button = 0;  // 1 left, 2 right, 4 middle
    bool AltKey = false, CtrlKey = false, ShiftKey = false;
    int KeyCode = 0;
    // The character a key gives with its modifiers ("<" for Shift+comma on a
    // US layout); empty for keys without one.
    std::string Key;
    Element* SrcElement = nullptr;
    std::optional<bool> ReturnValue;
    bool Cancelled() const { return ReturnValue.has_value() && !*ReturnValue; }
};

using EventHandler = std::function<void(Event&)>;

// Subscriptions by event name ("keydown", "mousedown", ...; no "on" prefix).
class EventTarget {
  public:
    int On(std::string type, EventHandler handler);
    void Off(int id);
    // Runs the handlers in subscription order; true when the default action
    // may go ahead.
    bool Fire(Event& e);
    Event* CurrentEvent() const { return current_; }

  private:
    struct Entry {
        int id;
        std::string type;
        EventHandler handler;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    Event* current_ = nullptr;
};

class Window : public EventTarget {
  public:
    explicit Window(Document* d) : doc_(d) {}
    // window.clipboardData: the platform's clipboard (text is UTF-8).
    winapi::IClipboard& ClipboardData() const;
    void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy);
    Event* CurrentEventObject() const { return CurrentEvent(); }

  private:
    Document* doc_;
};

class Document : public EventTarget {
  public:
    explicit Document(int codePage = 1251);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Replaces the whole content with a parsed page. With codePage 0 the page's
    // charset meta tag decides (the system code page when there is none).
    void Load(std::string_view bytes, int codePage = 0);
    // Off, every page goes through the general parser, also one whose body
    // of plain blocks is otherwise read directly (the same tree, many times
    // as fast): the tests compare the two readings.
    void SetQuickBodyReading(bool on) { quickBody_ = on; }
    // Load of the file's bytes that takes them and lets them go once they are
    // decoded: the book is then held once while it is parsed.
    void LoadTaking(std::string&& bytes, int codePage = 0);
    // A long page is parsed in pieces of about this many bytes (0: whole),
    // where it can be (see PagePieces.h): the parser's own tree of the whole
    // book, many times its size, is never held at once. The tests make the
    // pieces small to compare the two readings.
    static constexpr size_t PieceBytes = size_t{1} << 18;
    void SetPieceBytes(size_t bytes) { pieceBytes_ = bytes; }
    // The last page loaded was parsed in more than one run of pieces.
    bool ReadInPieces() const { return readInPieces_; }
    int CodePage() const { return codec_.CodePage(); }
    const Codec& GetCodec() const { return codec_; }
    // The charset as the engine reports it ("windows-1251").
    std::string Charset() const;
    bool SetCharset(std::string_view name);

    Element* DocumentElement() const { return root_; }
    Element* Head() const;
    Element* Body() const;

    // The `all` collection.
    int AllLength() const;
    Element* All(int sourceIndex) const;
    // all(name): elements whose id or name is `name`.
    ElementCollection AllNamed(std::string_view name) const;
    // all.tags(name)
    ElementCollection Tags(std::string_view tagName) const { return GetElementsByTagName(tagName); }
    Element* GetElementById(std::string_view id) const;
    // As in the engine, finds elements by id as well as by name.
    ElementCollection GetElementsByName(std::string_view name) const;
    ElementCollection GetElementsByTagName(std::string_view tagName) const;
    ElementCollection Anchors() const;
    ElementCollection Links() const;
    ElementCollection Images() const;

    std::string BgColor() const;
    bool SetBgColor(std::string_view v);
    std::string FgColor() const;
    bool SetFgColor(std::string_view v);
    std::string Title() const;
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }

    // "On" / "Off". Switching it makes the engine load the document again: the
    // ready state goes "loading" and back to "complete" (readystatechange) and
    // the window gets "load"; inside an event handler this happens after the
    // outermost handler has returned.
    const std::string& DesignMode() const { return designMode_; }
    void SetDesignMode(std::string_view mode);
    const std::string& ReadyState() const { return readyState_; }

    Window& GetWindow() { return window_; }

    // Layout.
    void SetSurface(LayoutSurface* surface);  // null: the headless one
    LayoutSurface& Surface() const;
    Element* ElementFromPoint(int clientX, int clientY) const;

    // The character model of the body, rebuilt after changes.
    const TextModel& Model() const;

    // The selection: model positions, or one element selected as a control.
    struct SelectionState {
        bool Active = false;
        int Start = 0, End = 0;
        Element* Control = nullptr;
    } Sel;
    // The last undo step changed attributes only (the engine calls it a
    // property change).
    bool LastUndoIsPropertyChange() const;
    Element* CloneShallow(const Element* e);
    // A copy of a node with everything under it; new and detached.
    Node* CloneDeep(const Node* n);

    // Undo: one step per change made through this interface.
    bool CanUndo() const { return undoPos_ > 0; }
    bool CanRedo() const { return undoPos_ < undo_.size(); }
    bool Undo();
    bool Redo();
    void ClearUndo();
    // Forgets the steps an undo took back (a change the program made and
    // took back itself leaves nothing to redo).
    void DropRedo() {
        undo_.resize(undoPos_);
        stepIds_.resize(undoPos_);
    }
    size_t UndoDepth() const { return undoPos_; }
    // The step at a depth of the history (1 the oldest) by a number no other
    // step of the document's life has; 0 when there is none. A step that
    // still has its number is the step it was, and so is every one below it.
    uint64_t StepId(size_t depth) const {
        return depth >= 1 && depth <= stepIds_.size() ? stepIds_[depth - 1] : 0;
    }
    // Groups the changes of a composite command into one step.
    void BeginStep();
    void EndStep();
    // A composite command is changing the document (its step is open).
    bool InStep() const { return stepDepth_ > 0; }
    // A passing change kept out of the undo history (a mark the program sets
    // and takes away again): its changes are recorded apart, and taking it
    // back restores the tree exactly, so that the history's steps still find
    // the nodes they were made on. One at a time; a new one forgets the old.
    void BeginAsideChange();
    void EndAsideChange();
    // Takes the last aside change back; false (and nothing done) when a
    // child list or a text of the document has changed since (attributes
    // may have), or there is none.
    bool RevertAsideChange();
    // Leaves the last aside change as it stands (it is not to be taken back).
    void ForgetAsideChange() { asideStep_.clear(); }
    // Changes of attributes that no one takes back (the view's look put on
    // the book): recorded nowhere. A child list or a text changed so would
    // leave the history's steps on a tree they do not know.
    void BeginUntracked() { ++untrackedDepth_; }
    void EndUntracked() {
        if (untrackedDepth_ > 0) --untrackedDepth_;
    }
    // Nodes the document has made since it was loaded (live, detached or
    // kept by the undo stack).
    size_t AllocatedNodes() const { return arena_.Size(); }
    // Number of changes since load; surfaces re-measure when it moves.
    uint64_t Version() const { return version_; }
    // Number of changes of child lists and texts since load: a character's
    // place in the text holds while it stands (attributes may change).
    uint64_t ShapeVersion() const { return shapeVersion_; }
    // Which builder last wrote the nodes' model and layout figures: a model
    // or surface that finds another's mark there builds anew.
    mutable uint64_t ModelWriter = 0, LayoutWriter = 0;
    uint64_t NewWriterMark() const { return ++writerMarks_; }

    // Conversions at the interface.
    std::string ToUtf8(std::string_view bytes) const { return codec_.Decode(bytes); }
    // A text's bytes with the letters the page lacks kept as references, as
    // innerText gives and takes them, as UTF-8 with those letters.
    std::string KeptTextToUtf8(std::string_view bytes) const { return codec_.DecodeKept(bytes); }
    std::string FromUtf8(std::string_view utf8) const { return codec_.Encode(utf8, true); }

    // Event dispatch with the engine's queued re-load after designMode.
    bool FireEvent(Event& e);
    // A pointer or key event at a client point, as the view would send it:
    // x/y and clientX/clientY, and srcElement from the hit test.
    bool FirePointerEvent(const std::string& type, int clientX, int clientY, int button = 1,
                          bool shift = false, bool ctrl = false, bool alt = false);
    bool FireWindowEvent(Event& e);
    // Handlers of the host control (BeforeNavigate2, DocumentComplete) run
    // inside such a scope, so that a re-load they start comes after them.
    void EnterDispatch() { ++dispatchDepth_; }
    void LeaveDispatch();
    // A handler of the document is running.
    bool InDispatch() const { return dispatchDepth_ > 0; }

    // --- tree primitives (used by the layer itself) ---
    Element* CreateElement(std::string_view upperTag);
    Node* CreateText(std::string_view utf8);
    Node* CreateComment(std::string_view source);
    void InsertChild(Element* parent, size_t pos, Node* child);
    void RemoveChild(Node* child);
    // One change of a child list: `removeCount` children from `pos` give way
    // to `nodes` (detached nodes).
    struct Splice {
        size_t pos = 0;
        size_t removeCount = 0;
        std::vector<Node*> nodes;
    };
    // Several changes of one element's children made in one pass over its
    // list (positions in the list as it was, ascending, not overlapping);
    // one undo record however long the list.
    void SpliceChildren(Element* parent, std::vector<Splice> splices);
    // Puts each element's replacement in its place, as replacing them one
    // after another from the last to the first would, each one undo step;
    // each parent's children change in one pass. The elements are attached,
    // distinct and in document order.
    void ReplaceEach(const std::vector<Element*>& elements,
                     std::vector<std::vector<Node*>> replacements);
    // Changes of child lists as made one after another in the given order,
    // each one undo step, with each parent's list changed in one pass. The
    // changes of one parent come with positions (in its list as it was) that
    // do not go down, and do not overlap.
    struct ChildChange {
        Element* parent;
        Splice splice;
    };
    void SpliceInTurn(std::vector<ChildChange> changes);
    void SetAttributeUtf8(Element* e, std::string_view name, std::optional<std::string> value);
    void SetTextUtf8(Node* text, std::string utf8);
    // Replaces `count` bytes from byte `at` of a text with `utf8`. The text
    // model takes such a change on by what it changes (see
    // TextModel::UpdateText) where a whole new text makes it read the text
    // again.
    void ReplaceTextUtf8(Node* text, size_t at, size_t count, std::string_view utf8);
    // Parses a fragment in the context of `context` (its tag decides the
    // parsing rules); the nodes are new and detached.
    std::vector<Node*> ParseFragment(std::string_view utf8, const Element* context);
    // With `blankBreaks`, text outside preformatted and raw-text elements
    // writes its line breaks as blanks.
    void SerializeNode(const Node* n, std::string& out, bool blankBreaks) const;
    void SerializeChildren(const Element* e, std::string& out) const;

  private:
    friend class Element;
    friend struct TreeBuilder;
    // A splice as done: what left the list and what came in (most splices
    // of a whole-book command take one node and put one, held without a
    // block of their own).
    struct SpliceDone {
        size_t pos = 0;
        Element::ChildList removed, inserted;
    };
    using SplicesDone = std::shared_ptr<std::vector<SpliceDone>>;
    // The name and the values of an Attr op; of a Text op, the bytes that
    // changed (from the op's pos on) before and after.
    struct UndoValues {
        std::string name;
        std::optional<std::string> before, after;
    };
    struct UndoOp {
        enum Kind : uint8_t { Insert, Remove, Attr, Text, Splices } kind;
        // Of a Splices op: how many splices, from `splices` on.
        uint32_t spliceCount = 0;
        Element* parent = nullptr;
        size_t pos = 0;
        Node* node = nullptr;
        // Apart: the ops of a whole-book command's steps are mostly splices,
        // which carry none.
        std::unique_ptr<const UndoValues> values;
        // The first of a Splices op's splices, in a list that the steps of
        // one command share: a step per replaced element costs no list of
        // its own.
        std::shared_ptr<const SpliceDone> splices;
    };
    // The op of a text's change to `after`: at `pos` the bytes `before` gave
    // way to `after`.
    static UndoOp TextOp(Node* text, std::string_view after);
    // The op of `count` splices from list[first] on.
    static UndoOp SplicesOp(Element* parent, const SplicesDone& list, size_t first, size_t count);
    // The operations of one step, in order. Most steps hold one (a
    // whole-book command makes a step for each element it replaces), which
    // lies in the step itself: an empty deque already takes two blocks. The
    // others go to a deque, which a step of hundreds of thousands grows
    // without moving any.
    class UndoStep {
      public:
        UndoStep() = default;
        // A step moved away leaves an empty one.
        UndoStep(UndoStep&& o) noexcept : first_(std::move(o.first_)), rest_(std::move(o.rest_)) {
            o.first_.reset();
        }
        UndoStep& operator=(UndoStep&& o) noexcept {
            first_ = std::move(o.first_);
            rest_ = std::move(o.rest_);
            o.first_.reset();
            return *this;
        }
        bool empty() const { return !first_; }
        void push_back(UndoOp op) {
            if (!first_) {
                first_.emplace(std::move(op));
                return;
            }
            if (!rest_) rest_ = std::make_unique<std::deque<UndoOp>>();
            rest_->push_back(std::move(op));
        }
        void clear() {
            first_.reset();
            rest_.reset();
        }
        template <class F>
        bool AllOf(F&& f) const {
            if (first_ && !f(*first_)) return false;
            return !rest_ || std::all_of(rest_->begin(), rest_->end(), f);
        }
        template <class F>
        void ForEach(F&& f) const {
            if (first_) f(*first_);
            if (rest_)
                for (const UndoOp& op : *rest_) f(op);
        }
        template <class F>
        void ForEachBackwards(F&& f) const {
            if (rest_)
                for (auto it = rest_->rbegin(); it != rest_->rend(); ++it) f(*it);
            if (first_) f(*first_);
        }

      private:
        std::optional<UndoOp> first_;
        std::unique_ptr<std::deque<UndoOp>> rest_;
    };

    template <class T, class... A>
    T* Make(A&&... a);
    void ApplyOp(const UndoOp& op, bool forward);
    std::string DecodePage(std::string_view bytes, int codePage);
    void LoadEmptyPage(int codePage);
    void ParsePage(std::string utf8);
    void ClearForLoad();
    // Builds the tree of the page, in pieces at the cuts given unless its body reads
    // directly; false when a cut could not be taken (then it is built again whole).
    bool BuildPage(std::string_view utf8, const PageCuts* cuts);
    void Record(UndoOp op);
    // A change now is recorded somewhere (Record keeps it).
    bool Recording() const {
        return !inUndo_ && untrackedDepth_ == 0 && (asideDepth_ > 0 || stepDepth_ > 0);
    }
    // The `all` sequence follows the children nodes[0..count) of an element:
    // their elements leave it, or enter it where they now stand.
    void IndexRemove(Node* const* nodes, size_t count);
    void IndexInsert(Element* parent, size_t pos, size_t count);
    // Puts the elements of `added` in the places of those of the removed
    // nodes; false (nothing done) when either has none.
    bool IndexReplace(Node* const* nodes, size_t count, const std::vector<Node*>& added);
    // Room that IndexReplace fills and empties again for each replaced
    // element of a whole-book command.
    struct IndexRoom {
        std::vector<Element*> walk, removed, fresh, rest;
    } indexRoom_;
    void RebuildIndex();
    std::vector<SpliceDone> ApplySplices(Element* parent, std::vector<Splice>& splices);
    // The phases of ApplySplices that change the list: in place, when each
    // splice (in order, apart) puts as many nodes as it takes, or as a new
    // list. `placed` gets where each splice's nodes now stand.
    static bool EachPutsWhatItTakes(const std::vector<Splice>& splices);
    // The record of a splice at `pos` that took [from, to) and put `inserted`.
    static SpliceDone Done(size_t pos, Node* const* from, Node* const* to,
                           const std::vector<Node*>& inserted);
    void OverwriteChildren(Element* parent, std::vector<Splice>& splices,
                           std::vector<SpliceDone>& done,
                           std::vector<std::pair<size_t, size_t>>& placed);
    void RebuildChildren(Element* parent, std::vector<Splice>& splices,
                         std::vector<SpliceDone>& done,
                         std::vector<std::pair<size_t, size_t>>& placed);
    Element::ChildList spliceRoom_;
    // The places of children of `parent`, given in the order they stand in
    // its list (others are looked up one by one).
    static std::vector<size_t> PlacesOf(const Element* parent,
                                        const std::vector<const Node*>& kids);
    void MarkSpliced(Element* parent, size_t pos, size_t count);
    // Attribute changes leave the shape of the tree (its child lists and
    // texts) as it was.
    void Touch(bool shape = true) {
        ++version_;
        if (shape) ++shapeVersion_;
    }
    void FlushPending();

    Codec codec_;
    // Each tag name once (elements point at it); kept across loads.
    std::unordered_set<std::string> tagNames_;
    const std::string* InternTag(std::string tag);
    // The tag name each key of the `all` sequence stands for, null where two
    // tag names give one key: where it is sure, a lookup by tag takes the
    // key's elements without reading them.
    std::unordered_map<uint32_t, const std::string*> tagOfKey_;
    void NoteTagKeys(const std::string& tag);
    // False when the document has never made an element of the tag.
    bool MayHoldTag(std::string_view upperTag) const {
        return tagOfKey_.count(ElementOrder::KeyOf(upperTag)) > 0;
    }
    // Each attribute name once, as written (attributes point at it); kept
    // across loads, as the tag names are.
    std::unordered_set<std::string> attributeNames_;
    const std::string* InternAttributeName(std::string_view name);
    NodePool arena_{this};
    Element* root_ = nullptr;
    std::string url_;
    std::string designMode_ = "Off";
    bool quickBody_ = true;
    size_t pieceBytes_ = PieceBytes;
    bool readInPieces_ = false;
    std::string readyState_ = "complete";
    Window window_{this};
    ElementOrder order_;
    mutable uint64_t writerMarks_ = 0;
    // A deque too: a whole-book command makes a step per element it
    // replaces, and a vector would move every earlier step as it grows.
    std::deque<UndoStep> undo_;
    std::deque<uint64_t> stepIds_;
    uint64_t lastStepId_ = 0;
    size_t undoPos_ = 0;
    int stepDepth_ = 0;
    bool inUndo_ = false;
    UndoStep pendingStep_;
    int asideDepth_ = 0, untrackedDepth_ = 0;
    UndoStep asideStep_;
    uint64_t asideVersion_ = 0, shapeVersion_ = 0;
    uint64_t version_ = 0;
    int dispatchDepth_ = 0;
    bool reloadPending_ = false;
    LayoutSurface* surface_ = nullptr;
    std::unique_ptr<LayoutSurface> ownSurface_;
    mutable std::unique_ptr<TextModel> model_;
    mutable uint64_t modelVersion_ = ~0ull;
    // Children of the body whose text changed since the model was built.
    // Past this many changed children of the body, the character model and
    // the layout are built anew rather than patched.
    static constexpr size_t DirtyLimit = 256;
    mutable std::vector<Node*> modelDirty_;
    mutable bool modelFull_ = true;
    // The one text replacement made since the model was last current (none
    // when anything else changed since): what it replaced, to be taken on
    // in place by the model.
    struct TextEdit {
        Node* node = nullptr;
        size_t at = 0;
        std::string gone;
        size_t came = 0;
        uint64_t version = 0;
    };
    mutable TextEdit textEdit_;
    bool TakeTextEdit() const;
    mutable std::vector<Node*> layoutDirty_;
    mutable bool layoutFull_ = true;
    void MarkText(Node* n, bool text = true);
    void MarkBodyLevel(Node* a, Node* b, Node* c);

  public:
    // Children of the body whose layout may have changed since the last call
    // (the surface's incremental layout); true when everything may have.
    bool TakeLayoutChanges(std::vector<Node*>& out) const;

  private:
};

// SetOuterHtml for each element (in document order) with the markup of the
// same place, as calls from the last element to the first would do it (each
// one undo step; a refused one is left as it is), but costing one pass over
// each parent's children.
void SetOuterHtmlEach(Document& doc, const std::vector<Element*>& elements,
                      const std::vector<std::string>& markup);

// Edits made one after another in the given order, as the calls
// SetOuterHtml(markup) (where "outerHTML") or InsertAdjacentHtml(where,
// markup) would make them (each one undo step; a refused one is left out),
// but costing one pass over each parent's children however many edits it
// takes. The edits of one parent's children come in document order.
struct ElementEdit {
    Element* element;
    std::string where;
    std::string markup;
};
void EditInTurn(Document& doc, const std::vector<ElementEdit>& edits);

// A colour as the engine reports it: "#rrggbb" (lower case) for hex and rgb()
// forms, other values (names) lower-cased.
std::string NormalizeColor(std::string_view value);

// Whether `child` may stand directly in `parent` as the engine's tables allow
// (rows in sections, cells in rows); anything may stand in other elements.
bool FitsInParent(const Element* parent, const Node* child);

// Tag classes of the engine's vocabulary.
bool IsVoidTag(std::string_view upperTag);
// Elements before whose start tag the engine writes CR LF.
bool IsBlockFormattedTag(std::string_view upperTag);
// Elements laid out as blocks.
bool IsBlockTag(std::string_view upperTag);

}  // namespace html
