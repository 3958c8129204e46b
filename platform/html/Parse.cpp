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
#include "platform/html/PagePieces.h"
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

// The parser's body of a parse, when it comes of the page's own start tag at `tag`.
const GumboNode* ParsedBody(const GumboOutput* out, const char* tag) {
    if (!out || !out->root || out->root->type != GUMBO_NODE_ELEMENT) return nullptr;
    const GumboVector& kids = out->root->v.element.children;
    for (unsigned i = 0; i < kids.length; ++i) {
        const auto* n = static_cast<const GumboNode*>(kids.data[i]);
        if (n->type == GUMBO_NODE_ELEMENT && n->v.element.tag == GUMBO_TAG_BODY)
            return n->v.element.original_tag.data == tag ? n : nullptr;
    }
    return nullptr;
}

// The body's child `i` is an element of the start tag at `tag`.
bool ElementOfTag(const GumboVector& kids, unsigned i, const char* tag) {
    if (i >= kids.length) return false;
    const auto* n = static_cast<const GumboNode*>(kids.data[i]);
    return n->type == GUMBO_NODE_ELEMENT && n->v.element.original_tag.data == tag;
}

// The cut's mark written at `mark`, when the parser put it straight into the
// body as it stands (nothing was open there): the body's last child, a normal
// element, empty (beside an open table it would stand before the table).
const GumboNode* CleanCutMark(const GumboNode* body, const char* mark) {
    const GumboVector& kids = body->v.element.children;
    if (kids.length == 0 || !ElementOfTag(kids, kids.length - 1, mark)) return nullptr;
    const auto* n = static_cast<const GumboNode*>(kids.data[kids.length - 1]);
    const bool alone =
        n->parse_flags == GUMBO_INSERTION_NORMAL && n->v.element.children.length == 0;
    return alone ? n : nullptr;
}

// One parse of a piece's text: its body, and (when `marked`) the cut's mark
// written at `markAt` when it stands clean there.
struct PieceParse {
    ParseArena arena;
    GumboOutput* out = nullptr;
    const GumboNode* body = nullptr;
    const GumboNode* mark = nullptr;
    PieceParse(const std::string& text, size_t bodyTag, size_t markAt, bool marked)
        : arena(text.size()) {
        const GumboOptions options = arena.Options(kGumboDefaultOptions);
        out = gumbo_parse_with_options(&options, text.data(), text.size());
        body = ParsedBody(out, text.data() + bodyTag);
        mark = body && marked ? CleanCutMark(body, text.data() + markAt) : nullptr;
    }
};

}  // namespace

struct TreeBuilder {
    Document& doc;
    // Where a page's blank texts are made while it loads: most of them are
    // the page's own formatting, which the tree drops (see
    // TrimFormattingWhitespace), and a big book has one before every block.
    // Those that stay move into the document's pool (see KeepProvisional).
    NodePool* scratch = nullptr;
    std::vector<Node*> provisional = {};
    // A node that Build leaves out (the mark of a cut): where it stood.
    const GumboNode* cut = nullptr;
    Element* cutParent = nullptr;
    size_t cutIndex = 0;
    // The tree's root while a page is built in pieces, and the runs built.
    Element* html = nullptr;
    size_t runs = 0;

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
            if (g == cut) {
                cutParent = it.parent;
                cutIndex = it.parent->children_.size();
                continue;
            }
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

    // The page's tree under `holder`: read directly when `quick` and its body
    // is plain blocks, else in pieces at the cuts when given, else by the
    // general parser whole; false when the pieces could not be taken.
    bool BuildPageTree(Element* holder, std::string_view utf8, const PageCuts* cuts, bool quick) {
        if (quick) {
            ParseArena arena(utf8.size());
            const GumboOptions options = arena.Options(kGumboDefaultOptions);
            std::string skeleton;
            if (GumboOutput* out = ParseQuickBodyPage(options, utf8, skeleton)) {
                Build(out->root, holder);
                return true;
            }
        }
        if (cuts) return BuildInPieces(holder, utf8, *cuts);
        ParseArena arena(utf8.size());
        const GumboOptions options = arena.Options(kGumboDefaultOptions);
        Build(gumbo_parse_with_options(&options, utf8.data(), utf8.size())->root, holder);
        return true;
    }

    // The page up to its first cut, then each run of pieces after the page's
    // head, built into the tree's body in order; false when no first cut, or
    // no cut after a run, was one where the parser had nothing but the body
    // open (the tree is then unfinished). A run whose end is not such a cut
    // takes in the next pieces, twice as many each time; the last runs to the
    // page's end.
    bool BuildInPieces(Element* holder, std::string_view utf8, const PageCuts& cuts) {
        const size_t n = cuts.At.size();
        size_t k = BuildFirst(holder, utf8, cuts);
        if (k == std::string_view::npos) return false;
        size_t index = cutIndex;
        std::string piece;
        // The runs parsed for nothing (their end was not clean) cost at most
        // a quarter of the page: then the rest is one run.
        size_t lost = 0;
        while (k < n) {
            size_t j = k + 1;
            while (!BuildRun(utf8, cuts, k, j, index, piece)) {
                if (j == n) return false;
                lost += cuts.At[j] - cuts.At[k];
                j = lost > utf8.size() / 4 ? n : std::min(n, k + 2 * (j - k));
            }
            ++runs;
            k = j;
        }
        return true;
    }

    // The page up to one of its first cuts, with the mark at its end: the
    // cut's index, npos when none of the first was clean.
    size_t BuildFirst(Element* holder, std::string_view utf8, const PageCuts& cuts) {
        for (size_t f : {0, 1, 3}) {
            if (f + 1 >= cuts.At.size()) break;
            const size_t first = cuts.At[f];
            std::string start;
            start.reserve(first + PieceCutMark.size());
            start.append(utf8.substr(0, first)).append(PieceCutMark);
            const PieceParse p(start, cuts.BodyTag, first, true);
            if (!p.mark) continue;
            cut = p.mark;
            Build(p.out->root, holder);
            // The mark goes with its parse: a node of a later one may take its place.
            cut = nullptr;
            if (!cutParent) return std::string_view::npos;
            html = holder->children_.front()->AsElement();
            return f;
        }
        return std::string_view::npos;
    }

    // The pieces from cut k to cut j (to the page's end when j is past the
    // last) into the body at `index`; false (nothing built) when cut j is not
    // clean or the run's first tag does not make the body's first element
    // (as in the whole page, where the text before the cut ends there).
    bool BuildRun(std::string_view utf8, const PageCuts& cuts, size_t k, size_t j, size_t& index,
                  std::string& piece) {
        const bool toEnd = j == cuts.At.size();
        const size_t from = cuts.At[k], to = toEnd ? utf8.size() : cuts.At[j];
        piece.assign(utf8.substr(0, cuts.Content)).append(utf8.substr(from, to - from));
        if (!toEnd) piece.append(PieceCutMark);
        const PieceParse p(piece, cuts.BodyTag, cuts.Content + (to - from), !toEnd);
        if (!p.body || (!toEnd && !p.mark)) return false;
        const GumboVector& kids = p.body->v.element.children;
        if (!ElementOfTag(kids, 0, piece.data() + cuts.Content)) return false;
        Element gathered(&doc, "#PIECE");
        for (unsigned i = 0; i < kids.length - (toEnd ? 0 : 1); ++i)
            Build(static_cast<const GumboNode*>(kids.data[i]), &gathered);
        auto& dest = cutParent->children_;
        for (Node* c : gathered.children_) c->parent_ = cutParent;
        dest.insert(dest.begin() + static_cast<std::ptrdiff_t>(index), gathered.children_.begin(),
                    gathered.children_.end());
        index += gathered.children_.size();
        gathered.children_.clear();
        if (toEnd) BuildAfterBody(p);
        return true;
    }

    // What the last run has after the body (comments after its end) goes
    // after the tree's body.
    void BuildAfterBody(const PieceParse& p) {
        const GumboVector& top = p.out->root->v.element.children;
        bool after = false;
        for (unsigned i = 0; i < top.length; ++i) {
            const auto* n = static_cast<const GumboNode*>(top.data[i]);
            if (after) Build(n, html);
            after = after || n == p.body;
        }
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
        ParsePage(DecodePage(bytes, codePage));
    } catch (const std::exception&) {
        LoadEmptyPage(codePage);
    }
}

void Document::LoadTaking(std::string&& bytes, int codePage) {
    try {
        std::string utf8 = DecodePage(bytes, codePage);
        // The decoded page is the one copy of the book from here on.
        std::string().swap(bytes);
        ParsePage(std::move(utf8));
    } catch (const std::exception&) {
        LoadEmptyPage(codePage);
    }
}

// A page that cannot be held loads as an empty one.
void Document::LoadEmptyPage(int codePage) {
    ParsePage(DecodePage("<HTML><BODY></BODY></HTML>", codePage ? codePage : winapi::AnsiCodePage));
}

std::string Document::DecodePage(std::string_view bytes, int codePage) {
    if (codePage == 0) {
        codePage = CodePageFromCharset(DeclaredCharset(bytes));
        if (codePage == 0) codePage = winapi::AnsiCodePage;
    }
    codec_ = Codec(codePage);
    return codec_.Decode(bytes);
}

void Document::ParsePage(std::string utf8) {
    const PageCuts cuts = CutPage(utf8, pieceBytes_);
    if (!BuildPage(utf8, cuts.At.empty() ? nullptr : &cuts)) BuildPage(utf8, nullptr);
    if (surface_) surface_->Invalidate(*this);
}

void Document::ClearForLoad() {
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
}

bool Document::BuildPage(std::string_view utf8, const PageCuts* cuts) {
    ClearForLoad();
    NodePool scratch(this);
    TreeBuilder b{*this, &scratch, {}};
    Element holderElement(this, "#HOLDER");
    Element* holder = &holderElement;
    if (!b.BuildPageTree(holder, utf8, cuts, quickBody_)) {
        for (Node* n : holder->children_) n->parent_ = nullptr;
        holder->children_.clear();
        return false;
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
    readInPieces_ = b.runs > 1;
    return true;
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
