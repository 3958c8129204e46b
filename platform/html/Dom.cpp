#include "platform/html/Dom.h"

#include <algorithm>
#include <cstring>

#include "platform/html/Ascii.h"
#include "platform/html/Clipboard.h"
#include "platform/html/Layout.h"
#include "platform/html/TextModel.h"

namespace html {
namespace {

bool InList(std::string_view tag, std::initializer_list<const char*> list) {
    for (const char* t : list)
        if (tag == t) return true;
    return false;
}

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

void CollectElements(Node* n, std::vector<Element*>& out) {
    if (!n->IsElement()) return;
    // Iterative preorder: books may nest deeply when their markup is broken.
    std::vector<Element*> stack{n->AsElement()};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        out.push_back(e);
        const auto& kids = e->ChildNodes();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->IsElement()) stack.push_back((*it)->AsElement());
    }
}

}  // namespace

bool IsVoidTag(std::string_view t) {
    return InList(
        t, {"AREA", "BASE", "BR", "COL", "EMBED", "HR", "IMG", "INPUT", "KEYGEN", "LINK", "META",
            "PARAM", "SOURCE", "TRACK", "WBR", "FRAME", "ISINDEX", "BGSOUND", "SPACER"});
}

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
    if (!table && !section && !row && !colgroup) return true;
    if (child->Kind() == NodeKind::Comment) return true;
    if (child->IsText()) {
        for (char c : child->Data())
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
        return true;
    }
    const std::string& t = child->AsElement()->TagName();
    if (table)
        return t == "CAPTION" || t == "COLGROUP" || t == "COL" || t == "THEAD" || t == "TBODY" ||
               t == "TFOOT" || t == "TR";
    if (section) return t == "TR";
    if (row) return t == "TD" || t == "TH";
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
    auto it = std::find(kids.begin(), kids.end(), this);
    return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

Element::Element(Document* doc, std::string tag)
    : Node(NodeKind::Element, doc), tag_(std::move(tag)) {
    isVoid_ = IsVoidTag(tag_);
}

bool Element::BlockFormatted() const {
    return known_ && IsBlockFormattedTag(tag_);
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

int Element::SourceIndex() const {
    if (!IsAttached()) return -1;
    Doc().RefreshIndexTo(this);
    return srcIdx_;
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

ElementCollection Element::Rows() const {
    std::vector<Element*> v;
    for (Node* n : children_) {
        Element* e = n->AsElement();
        if (!e) continue;
        if (e->tag_ == "TR")
            v.push_back(e);
        else if (e->tag_ == "TBODY" || e->tag_ == "THEAD" || e->tag_ == "TFOOT")
            for (Node* r : e->children_)
                if (r->IsElement() && r->AsElement()->tag_ == "TR") v.push_back(r->AsElement());
    }
    return ElementCollection(std::move(v));
}

ElementCollection Element::Cells() const {
    std::vector<Element*> v;
    for (Node* n : children_)
        if (n->IsElement() && (n->AsElement()->tag_ == "TD" || n->AsElement()->tag_ == "TH"))
            v.push_back(n->AsElement());
    return ElementCollection(std::move(v));
}

// ---------------------------------------------------------------- attributes

const std::string* Element::FindAttributeUtf8(std::string_view name) const {
    for (const auto& a : attrs_)
        if (EqualNoCase(a.Name, name)) return &a.Value;
    return nullptr;
}

bool Element::HasAttribute(std::string_view name) const {
    return FindAttributeUtf8(name) != nullptr;
}

std::string Element::GetAttribute(std::string_view name) const {
    const std::string* v = FindAttributeUtf8(name);
    return v ? Doc().FromUtf8(*v) : std::string();
}

bool Element::SetAttribute(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    Document& d = Doc();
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
    Event* saved = current_;
    current_ = &e;
    // A handler may subscribe or unsubscribe others: run over a copy.
    std::vector<EventHandler> handlers;
    for (const auto& en : entries_)
        if (en.type == type) handlers.push_back(en.handler);
    for (auto& h : handlers) h(e);
    current_ = saved;
    return !e.Cancelled();
}

void Window::ScrollTo(int x, int y) {
    LayoutSurface& s = doc_->Surface();
    int oldTop = s.ScrollTop(*doc_), oldLeft = s.ScrollLeft(*doc_);
    s.ScrollTo(*doc_, x, y);
    if (s.ScrollTop(*doc_) != oldTop || s.ScrollLeft(*doc_) != oldLeft) {
        Event e;
        e.Type = "scroll";
        doc_->FireWindowEvent(e);
    }
}

Clipboard& Window::ClipboardData() const {
    return ActiveClipboard();
}

void Window::ScrollBy(int dx, int dy) {
    LayoutSurface& s = doc_->Surface();
    ScrollTo(s.ScrollLeft(*doc_) + dx, s.ScrollTop(*doc_) + dy);
}

// ---------------------------------------------------------------- document

Document::Document(int codePage) : codec_(codePage) {
    Load("<HTML><HEAD></HEAD><BODY></BODY></HTML>", codec_.CodePage());
}

Document::~Document() = default;

template <class T, class... A>
T* Document::Make(A&&... a) {
    arena_.push_back(std::unique_ptr<Node>(new T(std::forward<A>(a)...)));
    return static_cast<T*>(arena_.back().get());
}

Element* Document::CreateElement(std::string_view upperTag) {
    return Make<Element>(this, std::string(upperTag));
}

Node* Document::CreateText(std::string utf8) {
    struct TextNode : Node {
        TextNode(Document* d) : Node(NodeKind::Text, d) {}
    };
    Node* n = Make<TextNode>(this);
    n->data_ = std::move(utf8);
    return n;
}

Node* Document::CreateComment(std::string source) {
    struct CommentNode : Node {
        CommentNode(Document* d) : Node(NodeKind::Comment, d) {}
    };
    Node* n = Make<CommentNode>(this);
    n->data_ = std::move(source);
    return n;
}

Element* Document::Head() const {
    for (Node* n : root_->children_)
        if (n->IsElement() && n->AsElement()->tag_ == "HEAD") return n->AsElement();
    return nullptr;
}

Element* Document::Body() const {
    for (Node* n : root_->children_)
        if (n->IsElement() &&
            (n->AsElement()->tag_ == "BODY" || n->AsElement()->tag_ == "FRAMESET"))
            return n->AsElement();
    return nullptr;
}

std::string Document::Charset() const {
    return CharsetFromCodePage(codec_.CodePage());
}

bool Document::SetCharset(std::string_view name) {
    int cp = CodePageFromCharset(name);
    if (!cp) return false;
    codec_ = Codec(cp);
    return true;
}

// ---- the `all` index

void Document::RebuildIndex() {
    all_.clear();
    CollectElements(root_, all_);
    for (size_t i = 0; i < all_.size(); ++i) all_[i]->srcIdx_ = static_cast<int>(i);
    indexValid_ = all_.size();
}

void Document::RefreshIndex() const {
    for (size_t i = indexValid_; i < all_.size(); ++i) all_[i]->srcIdx_ = static_cast<int>(i);
    indexValid_ = all_.size();
}

// Numbers the index only as far as `e`: edits that move forward through the
// book then cost what lies between them, not the rest of the book each time.
void Document::RefreshIndexTo(const Element* e) const {
    int k = e->srcIdx_;
    if (k >= 0 && static_cast<size_t>(k) < indexValid_ && all_[static_cast<size_t>(k)] == e) return;
    for (size_t i = indexValid_; i < all_.size(); ++i) {
        all_[i]->srcIdx_ = static_cast<int>(i);
        if (all_[i] == e) {
            indexValid_ = i + 1;
            return;
        }
    }
    indexValid_ = all_.size();
}

void Document::IndexInsert(Node* subtree) {
    if (!subtree->IsElement()) return;
    Element* e = subtree->AsElement();
    if (!e->IsAttached()) return;
    // The element that precedes the subtree in document order.
    Element* parent = e->parent_;
    Element* prev = parent;
    const auto& kids = parent->children_;
    auto it = std::find(kids.begin(), kids.end(), subtree);
    while (it != kids.begin()) {
        --it;
        if ((*it)->IsElement()) {
            prev = LastDescendantElementOrSelf((*it)->AsElement());
            break;
        }
    }
    RefreshIndexTo(prev);
    size_t pos = static_cast<size_t>(prev->srcIdx_) + 1;
    std::vector<Element*> added;
    CollectElements(subtree, added);
    all_.insert(all_.begin() + static_cast<long>(pos), added.begin(), added.end());
    indexValid_ = std::min(indexValid_, pos);
}

void Document::IndexRemove(Node* subtree) {
    if (!subtree->IsElement()) return;
    Element* e = subtree->AsElement();
    if (!e->IsAttached()) return;
    RefreshIndexTo(e);
    size_t pos = static_cast<size_t>(e->srcIdx_);
    std::vector<Element*> removed;
    CollectElements(subtree, removed);
    for (Element* r : removed) r->srcIdx_ = -1;
    all_.erase(all_.begin() + static_cast<long>(pos),
               all_.begin() + static_cast<long>(pos + removed.size()));
    indexValid_ = std::min(indexValid_, pos);
}

int Document::AllLength() const {
    return static_cast<int>(all_.size());
}

Element* Document::All(int i) const {
    return i >= 0 && i < AllLength() ? all_[i] : nullptr;
}

ElementCollection Document::AllNamed(std::string_view name) const {
    std::string u = ToUtf8(name);
    std::vector<Element*> v;
    for (Element* e : all_) {
        const std::string* id = e->FindAttributeUtf8("id");
        const std::string* nm = e->FindAttributeUtf8("name");
        if ((id && *id == u) || (nm && *nm == u)) v.push_back(e);
    }
    return ElementCollection(std::move(v));
}

Element* Document::GetElementById(std::string_view id) const {
    std::string u = ToUtf8(id);
    for (Element* e : all_) {
        const std::string* v = e->FindAttributeUtf8("id");
        if (v && *v == u) return e;
    }
    return nullptr;
}

ElementCollection Document::GetElementsByName(std::string_view name) const {
    std::string u = ToUtf8(name);
    std::vector<Element*> v;
    for (Element* e : all_) {
        const std::string* nm = e->FindAttributeUtf8("name");
        const std::string* id = e->FindAttributeUtf8("id");
        if ((nm && *nm == u) || (id && *id == u)) v.push_back(e);
    }
    return ElementCollection(std::move(v));
}

ElementCollection Document::GetElementsByTagName(std::string_view tagName) const {
    std::vector<Element*> v;
    if (tagName == "*") return ElementCollection(all_);
    std::string u = UpperAscii(tagName);
    for (Element* e : all_)
        if (e->tag_ == u || (!e->known_ && EqualNoCase(e->tag_, u))) v.push_back(e);
    return ElementCollection(std::move(v));
}

ElementCollection Document::Anchors() const {
    std::vector<Element*> v;
    for (Element* e : all_)
        if (e->tag_ == "A" && (e->HasAttribute("name") || e->HasAttribute("id"))) v.push_back(e);
    return ElementCollection(std::move(v));
}

ElementCollection Document::Links() const {
    std::vector<Element*> v;
    for (Element* e : all_)
        if ((e->tag_ == "A" || e->tag_ == "AREA") && e->HasAttribute("href")) v.push_back(e);
    return ElementCollection(std::move(v));
}

ElementCollection Document::Images() const {
    return GetElementsByTagName("IMG");
}

std::string Document::BgColor() const {
    Element* b = Body();
    const std::string* v = b ? b->FindAttributeUtf8("bgcolor") : nullptr;
    return v ? NormalizeColor(*v) : std::string("#ffffff");
}

bool Document::SetBgColor(std::string_view v) {
    Element* b = Body();
    if (!b) return false;
    const std::string* old = b->FindAttributeUtf8("bgcolor");
    return b->SetAttribute(old ? "bgcolor" : "bgColor", v);
}

std::string Document::FgColor() const {
    Element* b = Body();
    const std::string* v = b ? b->FindAttributeUtf8("text") : nullptr;
    return v ? NormalizeColor(*v) : std::string("#000000");
}

bool Document::SetFgColor(std::string_view v) {
    Element* b = Body();
    return b && b->SetAttribute("text", v);
}

std::string Document::Title() const {
    for (Element* e : all_)
        if (e->tag_ == "TITLE") return e->InnerText();
    return "";
}

// ---- design mode and dispatch

void Document::SetDesignMode(std::string_view mode) {
    std::string m = EqualNoCase(mode, "on") ? "On" : "Off";
    if (m == designMode_) return;
    designMode_ = m;
    readyState_ = "loading";
    reloadPending_ = true;
    if (dispatchDepth_ == 0) FlushPending();
}

void Document::FlushPending() {
    while (reloadPending_) {
        reloadPending_ = false;
        // The engine loads the page anew: its undo history goes with it.
        ClearUndo();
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
    EnterDispatch();
    bool ok = window_.Fire(e);
    LeaveDispatch();
    return ok;
}

// ---- layout

void Document::SetSurface(LayoutSurface* surface) {
    surface_ = surface;
    if (surface_) surface_->Invalidate(*this);
}

LayoutSurface& Document::Surface() const {
    if (surface_) return *surface_;
    auto* self = const_cast<Document*>(this);
    if (!self->ownSurface_) self->ownSurface_ = std::make_unique<HeadlessSurface>();
    return *ownSurface_;
}

Element* Document::ElementFromPoint(int clientX, int clientY) const {
    return Surface().ElementFromPoint(*const_cast<Document*>(this), clientX, clientY);
}

// ---- tree primitives and undo

void Document::InsertChild(Element* parent, size_t pos, Node* child) {
    if (child->parent_) RemoveChild(child);
    pos = std::min(pos, parent->children_.size());
    parent->children_.insert(parent->children_.begin() + static_cast<long>(pos), child);
    child->parent_ = parent;
    IndexInsert(child);
    if (parent == Body()) {
        const auto& k = parent->children_;
        MarkBodyLevel(child, pos > 0 ? k[pos - 1] : nullptr,
                      pos + 1 < k.size() ? k[pos + 1] : nullptr);
    } else {
        MarkText(parent);
    }
    Touch();
    Record({UndoOp::Insert, parent, pos, child, {}, {}, {}});
}

void Document::RemoveChild(Node* child) {
    Element* parent = child->parent_;
    if (!parent) return;
    auto& kids = parent->children_;
    auto it = std::find(kids.begin(), kids.end(), child);
    if (it == kids.end()) return;
    size_t pos = static_cast<size_t>(it - kids.begin());
    if (parent == Body()) {
        MarkBodyLevel(child, pos > 0 ? kids[pos - 1] : nullptr,
                      pos + 1 < kids.size() ? kids[pos + 1] : nullptr);
    } else {
        MarkText(parent);
    }
    IndexRemove(child);
    kids.erase(it);
    child->parent_ = nullptr;
    Touch();
    Record({UndoOp::Remove, parent, pos, child, {}, {}, {}});
}

void Document::SetAttributeUtf8(Element* e, std::string_view name,
                                std::optional<std::string> value) {
    auto& attrs = e->attrs_;
    size_t pos = attrs.size();
    for (size_t i = 0; i < attrs.size(); ++i)
        if (EqualNoCase(attrs[i].Name, name)) {
            pos = i;
            break;
        }
    UndoOp op{UndoOp::Attr, nullptr, pos, e, std::string(name), {}, {}};
    if (pos < attrs.size()) {
        op.name = attrs[pos].Name;
        op.before = attrs[pos].Value;
        if (attrs[pos].NoValue) op.before->insert(op.before->begin(), '\0');  // marks a bare name
    }
    op.after = value;
    if (value) {
        if (pos < attrs.size()) {
            attrs[pos].Value = *value;
            attrs[pos].NoValue = false;
        } else {
            attrs.push_back({std::string(name), *value, false});
        }
    } else if (pos < attrs.size()) {
        attrs.erase(attrs.begin() + static_cast<long>(pos));
    } else {
        return;
    }
    MarkText(e, false);
    Touch();
    Record(std::move(op));
}

void Document::SetTextUtf8(Node* text, std::string utf8) {
    UndoOp op{UndoOp::Text, nullptr, 0, text, {}, text->data_, utf8};
    MarkText(text);
    text->data_ = std::move(utf8);
    Touch();
    Record(std::move(op));
}

void Document::Record(UndoOp op) {
    if (inUndo_ || stepDepth_ == 0) return;
    pendingStep_.push_back(std::move(op));
}

void Document::BeginStep() {
    ++stepDepth_;
}

void Document::EndStep() {
    if (stepDepth_ == 0 || --stepDepth_ > 0) return;
    if (pendingStep_.empty()) return;
    undo_.resize(undoPos_);
    undo_.push_back(std::move(pendingStep_));
    pendingStep_.clear();
    ++undoPos_;
}

void Document::ApplyOp(const UndoOp& op, bool forward) {
    switch (op.kind) {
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
            const auto& v = forward ? op.after : op.before;
            auto& attrs = e->attrs_;
            auto it = std::find_if(attrs.begin(), attrs.end(), [&](const Attribute& a) {
                return EqualNoCase(a.Name, op.name);
            });
            if (!v) {
                if (it != attrs.end()) attrs.erase(it);
            } else {
                bool bare = !v->empty() && (*v)[0] == '\0';
                std::string value = bare ? v->substr(1) : *v;
                if (it != attrs.end()) {
                    it->Value = value;
                    it->NoValue = bare;
                } else {
                    size_t pos = std::min(op.pos, attrs.size());
                    attrs.insert(attrs.begin() + static_cast<long>(pos),
                                 Attribute{op.name, value, bare});
                }
            }
            Touch();
            break;
        }
        case UndoOp::Text:
            MarkText(op.node);
            op.node->data_ = forward ? *op.after : *op.before;
            Touch();
            break;
    }
}

bool Document::Undo() {
    if (!CanUndo()) return false;
    inUndo_ = true;
    const UndoStep& step = undo_[--undoPos_];
    for (auto it = step.rbegin(); it != step.rend(); ++it) ApplyOp(*it, false);
    inUndo_ = false;
    return true;
}

bool Document::Redo() {
    if (!CanRedo()) return false;
    inUndo_ = true;
    const UndoStep& step = undo_[undoPos_++];
    for (const auto& op : step) ApplyOp(op, true);
    inUndo_ = false;
    return true;
}

bool Document::LastUndoIsPropertyChange() const {
    if (!CanUndo()) return false;
    for (const auto& op : undo_[undoPos_ - 1])
        if (op.kind != UndoOp::Attr) return false;
    return true;
}

Element* Document::CloneShallow(const Element* e) {
    Element* c = CreateElement(e->tag_);
    c->attrs_ = e->attrs_;
    c->known_ = e->known_;
    c->isVoid_ = e->isVoid_;
    c->writeEndTag_ = e->writeEndTag_;
    return c;
}

const TextModel& Document::Model() const {
    if (!model_ || modelFull_) {
        model_ = std::make_unique<TextModel>(*this);
    } else if (modelVersion_ != version_ && !modelDirty_.empty()) {
        if (!model_->Update(modelDirty_)) model_ = std::make_unique<TextModel>(*this);
    }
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
    if (!top) return;
    if (text && !modelFull_) {
        modelDirty_.push_back(top);
        if (modelDirty_.size() > 256) modelFull_ = true;
    }
    if (!layoutFull_) {
        layoutDirty_.push_back(top);
        if (layoutDirty_.size() > 256) layoutFull_ = true;
    }
}

void Document::MarkBodyLevel(Node* a, Node* b, Node* c) {
    for (Node* n : {a, b, c}) {
        if (!n) continue;
        if (!modelFull_) modelDirty_.push_back(n);
        if (!layoutFull_) layoutDirty_.push_back(n);
    }
    if (modelDirty_.size() > 256) modelFull_ = true;
    if (layoutDirty_.size() > 256) layoutFull_ = true;
}

bool Document::TakeLayoutChanges(std::vector<Node*>& out) const {
    bool full = layoutFull_;
    out.swap(layoutDirty_);
    layoutDirty_.clear();
    layoutFull_ = false;
    return full;
}

void Document::ClearUndo() {
    undo_.clear();
    undoPos_ = 0;
    pendingStep_.clear();
}

}  // namespace html
