// Parsing pages and fragments: gumbo parses, the tree is ours. After the
// parse the tree is brought to the engine's habits (see Document::Load).
#include <gumbo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/html/Ascii.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/QuickBody.h"
#include "platform/html/TextModel.h"
#include "platform/winapi/CodePages.h"

namespace html {
namespace {

bool IsWhitespaceOnly(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
    return true;
}

bool IsTableContext(const std::string& t) {
    return t == "TABLE" || t == "TBODY" || t == "THEAD" || t == "TFOOT" || t == "TR" ||
           t == "COLGROUP";
}

// The parser's own tree lives only until our tree is built from it. Its many
// small blocks come from mapped chunks that go back to the system whole when
// the parse is done: freed one by one, they would stay in the heap, resident,
// for as long as the program runs, and cost a free call each.
class ParseArena {
  public:
    explicit ParseArena(size_t inputBytes) : next_(std::max<size_t>(inputBytes * 4, MinChunk)) {}
    ~ParseArena() {
        for (const Chunk& c : chunks_) munmap(c.base, c.size);
    }
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    GumboOptions Options(const GumboOptions& base) {
        GumboOptions o = base;
        o.allocator = &Allocate;
        o.deallocator = &Deallocate;
        o.userdata = this;
        return o;
    }

  private:
    static constexpr size_t MinChunk = size_t{1} << 16;
    static constexpr size_t Align = alignof(std::max_align_t);
    struct Chunk {
        char* base;
        size_t size;
    };

    static void* Allocate(void* self, size_t size) {
        return static_cast<ParseArena*>(self)->Take(size);
    }
    // Blocks go back with their chunk.
    static void Deallocate(void*, void*) {}

    void* Take(size_t size) {
        size = (std::max<size_t>(size, 1) + Align - 1) & ~(Align - 1);
        if (size > left_ && !Grow(size)) return nullptr;
        void* p = at_;
        at_ += size;
        left_ -= size;
        return p;
    }

    bool Grow(size_t size) {
        const size_t want = std::max(next_, size);
        void* p = mmap(nullptr, want, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) return false;
        chunks_.push_back({static_cast<char*>(p), want});
        at_ = static_cast<char*>(p);
        left_ = want;
        next_ = want * 2;
        return true;
    }

    std::vector<Chunk> chunks_;
    char* at_ = nullptr;
    size_t left_ = 0;
    size_t next_;
};

}  // namespace

struct TreeBuilder {
    Document& doc;
    // Where a page's blank texts are made while it loads: most of them are
    // the page's own formatting, which the tree drops (see
    // TrimFormattingWhitespace), and a big book has one before every block.
    // Those that stay move into the document's pool (see KeepProvisional).
    NodePool* scratch = nullptr;
    std::vector<Node*> provisional;

    Element* MakeElement(const GumboElement& ge) {
        std::string tag;
        bool known = true;
        if (ge.tag == GUMBO_TAG_UNKNOWN) {
            GumboStringPiece piece = ge.original_tag;
            gumbo_tag_from_original_text(&piece);
            tag.assign(piece.data ? piece.data : "", piece.data ? piece.length : 0);
            known = false;
            if (tag.empty()) tag = "UNKNOWN";
        } else {
            tag = UpperAscii(gumbo_normalized_tagname(ge.tag));
        }
        Element* e = doc.CreateElement(tag);
        e->known_ = known;
        if (!known) {
            e->isVoid_ = false;
            // The engine keeps an unknown tag as it was written: an empty
            // element unless its end tag was written too.
            e->writeEndTag_ = ge.original_end_tag.length > 0;
        }
        if (tag == "BASEFONT") e->isVoid_ = false;
        // The lists take the room they need and no more: a big book has
        // tens of thousands of them.
        e->attrs_.reserve(ge.attributes.length);
        e->children_.reserve(ge.children.length);
        for (unsigned i = 0; i < ge.attributes.length; ++i) {
            auto* a = static_cast<GumboAttribute*>(ge.attributes.data[i]);
            const std::string_view name =
                a->original_name.length > 0
                    ? std::string_view(a->original_name.data, a->original_name.length)
                    : std::string_view(a->name);
            bool bare = false;
            if (!*a->value && a->original_name.length > 0) {
                // A bare name: no '=' follows it in the source.
                const char* q = a->original_name.data + a->original_name.length;
                while (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r' || *q == '\f') ++q;
                bare = *q != '=';
            }
            e->attrs_.push_back(Attribute(doc.InternAttributeName(name), a->value, bare));
        }
        return e;
    }

    Node* MakeLeaf(const GumboNode* g) {
        if (g->type == GUMBO_NODE_COMMENT) {
            const GumboText& t = g->v.text;
            std::string src;
            if (t.original_text.length > 0)
                src.assign(t.original_text.data, t.original_text.length);
            else
                src = std::string("<!--") + t.text + "-->";
            return doc.CreateComment(std::move(src));
        }
        if (scratch && g->type == GUMBO_NODE_WHITESPACE) {
            const std::string_view text = g->v.text.text;
            CharacterData* n = scratch->MakeWithRoom<CharacterData>(
                NodeKind::Text, &doc, CharacterData::RoomFor(text.size()));
            n->Assign(text);
            provisional.push_back(n);
            return n;
        }
        return doc.CreateText(g->v.text.text);
    }

    // The blank texts that stayed in the tree, moved from the scratch pool
    // into the document's: each parent's list is walked once.
    void KeepProvisional() {
        std::unordered_map<Node*, Node*> kept;
        std::vector<Element*> parents;
        for (Node* n : provisional) {
            if (!n->parent_) continue;
            if (parents.empty() || parents.back() != n->parent_) parents.push_back(n->parent_);
            kept[n] = doc.CreateText(n->Data());
        }
        provisional.clear();
        std::sort(parents.begin(), parents.end());
        parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
        for (Element* p : parents)
            for (Node*& c : p->children_)
                if (auto it = kept.find(c); it != kept.end()) {
                    it->second->parent_ = p;
                    c = it->second;
                }
    }

    // Builds our copy of a gumbo subtree under `parent` (iteratively: broken
    // markup may nest very deep).
    void Build(const GumboNode* groot, Element* parent) {
        struct Item {
            const GumboNode* g;
            Element* parent;
        };
        std::vector<Item> stack{{groot, parent}};
        while (!stack.empty()) {
            Item it = stack.back();
            stack.pop_back();
            const GumboNode* g = it.g;
            if (g->type == GUMBO_NODE_ELEMENT || g->type == GUMBO_NODE_TEMPLATE) {
                Element* e = MakeElement(g->v.element);
                Append(it.parent, e);
                const GumboVector& kids = g->v.element.children;
                for (unsigned i = kids.length; i-- > 0;)
                    stack.push_back({static_cast<const GumboNode*>(kids.data[i]), e});
            } else if (g->type == GUMBO_NODE_TEXT || g->type == GUMBO_NODE_WHITESPACE ||
                       g->type == GUMBO_NODE_CDATA || g->type == GUMBO_NODE_COMMENT) {
                Append(it.parent, MakeLeaf(g));
            }
        }
    }

    static void Append(Element* parent, Node* n) {
        parent->children_.push_back(n);
        n->parent_ = parent;
    }

    // The engine's habits that the HTML5 rules of the parser do not share.
    void Adjust(Element* top) {
        std::vector<Element*> order;
        {
            std::vector<Element*> stack{top};
            while (!stack.empty()) {
                Element* e = stack.back();
                stack.pop_back();
                order.push_back(e);
                for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it)
                    if ((*it)->IsElement()) stack.push_back((*it)->AsElement());
            }
        }
        // Deepest first, so that hoisted content is itself already adjusted.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Element* e = *it;
            if (!e->known_ && !e->writeEndTag_ && !e->children_.empty()) {
                // An unknown tag without its end tag holds nothing.
                Hoist(e);
            }
            if (e->TagName() == "BASEFONT" && e->parent_) {
                // BASEFONT holds everything after it up to the end of its parent.
                auto& sib = e->parent_->children_;
                auto pos = std::find(sib.begin(), sib.end(), e);
                for (auto k = pos + 1; k != sib.end(); ++k) Append(e, *k);
                sib.erase(pos + 1, sib.end());
            }
        }
        for (Element* e : order) TrimFormattingWhitespace(e);
    }

    static void Hoist(Element* e) {
        Element* p = e->parent_;
        if (!p) return;
        auto& sib = p->children_;
        auto pos = std::find(sib.begin(), sib.end(), e);
        Element::ChildList kids = std::move(e->children_);
        for (Node* k : kids) k->parent_ = p;
        sib.insert(pos + 1, kids.begin(), kids.end());
    }

    // The line end before a block start tag is the engine's own formatting:
    // the serializer writes it again, so the tree does not keep it.
    static void TrimFormattingWhitespace(Element* e) {
        auto& kids = e->children_;
        bool table = IsTableContext(e->TagName());
        size_t kept = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            Node* n = kids[i];
            if (n->IsText()) {
                if (table && IsWhitespaceOnly(n->Data())) {
                    n->parent_ = nullptr;
                    continue;
                }
                Node* next = i + 1 < kids.size() ? kids[i + 1] : nullptr;
                if (next && next->IsElement() && next->AsElement()->BlockFormatted() &&
                    !n->Data().empty() && n->Data().back() == '\n')
                    static_cast<CharacterData*>(n)->Truncate(n->Data().size() - 1);
                if (!next && e->TagName() == "BODY" && IsWhitespaceOnly(n->Data()))
                    static_cast<CharacterData*>(n)->Truncate(0);
                if (n->Data().empty()) {
                    n->parent_ = nullptr;
                    continue;
                }
            }
            kids[kept++] = n;
        }
        // The list gives back what the dropped texts took (a block left with
        // one child holds it without a block of its own).
        if (kept < kids.size()) {
            kids.erase(kids.begin() + kept, kids.end());
            kids.shrink_to_fit();
        }
    }
};

void Document::Load(std::string_view bytes, int codePage) {
    try {
        LoadPage(bytes, codePage);
    } catch (const std::exception&) {
        // A page that cannot be held loads as an empty one.
        LoadPage("<HTML><BODY></BODY></HTML>", codePage ? codePage : winapi::AnsiCodePage);
    }
}

void Document::LoadPage(std::string_view bytes, int codePage) {
    if (codePage == 0) {
        codePage = CodePageFromCharset(DeclaredCharset(bytes));
        if (codePage == 0) codePage = winapi::AnsiCodePage;
    }
    codec_ = Codec(codePage);
    std::string utf8 = codec_.Decode(bytes);

    order_.Clear();
    arena_.Clear();
    undo_.clear();
    stepIds_.clear();
    undoPos_ = 0;
    pendingStep_.clear();
    asideStep_.clear();
    Sel = SelectionState{};
    model_.reset();
    modelDirty_.clear();
    modelFull_ = true;
    layoutDirty_.clear();
    layoutFull_ = true;
    Touch();

    NodePool scratch(this);
    TreeBuilder b{*this, &scratch, {}};
    Element holderElement(this, "#HOLDER");
    Element* holder = &holderElement;
    {
        ParseArena arena(utf8.size());
        const GumboOptions options = arena.Options(kGumboDefaultOptions);
        std::string skeleton;
        GumboOutput* out = quickBody_ ? ParseQuickBodyPage(options, utf8, skeleton) : nullptr;
        if (!out) out = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
        b.Build(out->root, holder);
    }
    root_ =
        holder->children_.empty() ? CreateElement("HTML") : holder->children_.front()->AsElement();
    root_->parent_ = nullptr;
    holder->children_.clear();
    if (!Head()) {
        Element* h = CreateElement("HEAD");
        root_->children_.insert(root_->children_.begin(), h);
        h->parent_ = root_;
    }
    if (!Body()) {
        Element* bd = CreateElement("BODY");
        TreeBuilder::Append(root_, bd);
    }
    b.Adjust(root_);
    b.KeepProvisional();
    RebuildIndex();
    if (surface_) surface_->Invalidate(*this);
}

std::vector<Node*> Document::ParseFragment(std::string_view utf8, const Element* context) {
    GumboOptions options = kGumboDefaultOptions;
    GumboTag ctx = GUMBO_TAG_BODY;
    if (context && context->known_) {
        std::string lower = LowerAscii(context->TagName());
        ctx = gumbo_tag_enum(lower.c_str());
        if (ctx == GUMBO_TAG_UNKNOWN || ctx == GUMBO_TAG_HTML) ctx = GUMBO_TAG_BODY;
    } else if (context) {
        ctx = GUMBO_TAG_DIV;
    }
    options.fragment_context = ctx;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    std::string buf(utf8);
    ParseArena arena(buf.size());
    options = arena.Options(options);
    GumboOutput* out = gumbo_parse_with_options(&options, buf.data(), buf.size());
    TreeBuilder b{*this};
    // The holder stands for the context; it is not part of the document.
    Element holderElement(this, context ? context->TagName() : std::string("BODY"));
    Element* holder = &holderElement;
    holder->known_ = context ? context->known_ : true;
    const GumboNode* root = out->root;
    if (root && root->type == GUMBO_NODE_ELEMENT) {
        const GumboVector& kids = root->v.element.children;
        for (unsigned i = 0; i < kids.length; ++i)
            b.Build(static_cast<const GumboNode*>(kids.data[i]), holder);
    }
    b.Adjust(holder);
    std::vector<Node*> nodes(holder->children_.begin(), holder->children_.end());
    holder->children_.clear();
    for (Node* n : nodes) n->parent_ = nullptr;
    return nodes;
}

}  // namespace html
