#include "fb2/Fb2PlainElements.h"

#include <string_view>
#include <unordered_map>

#include "core/StringHelpers.h"

namespace fb2 {
namespace {

enum class TagKind {
    Kept,       // the book's dialect: passes as it is
    Paragraph,  // DIV and P
    Item,       // a block of its own: a list item, a table row
    Container,  // holds items: a list, a table
    Cell,       // a table cell: its end parts it from the next
    Foreign,    // an unknown tag: it goes, its text stays
};

bool Among(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

const std::unordered_map<std::string_view, TagKind>& KindTable() {
    static const std::unordered_map<std::string_view, TagKind> table = [] {
        std::unordered_map<std::string_view, TagKind> t;
        for (std::string_view n : {"DIV", "P"}) t[n] = TagKind::Paragraph;
        for (std::string_view n :
             {"HTML", "HEAD",  "TITLE",  "META", "BODY",      "BASEFONT", "SPAN",      "FONT",
              "H1",   "H2",    "H3",     "H4",   "H5",        "H6",       "B",         "I",
              "U",    "EM",    "STRONG", "SUP",  "SUB",       "BR",       "HR",        "IMG",
              "A",    "STYLE", "SCRIPT", "LINK", "BCONTENTS", "FCSIGN",   "FB2TEXTEND"})
            t[n] = TagKind::Kept;
        for (std::string_view n : {"TD", "TH"}) t[n] = TagKind::Cell;
        for (std::string_view n :
             {"TR",          "CAPTION",    "LI",         "ITEM",    "DT",
              "DD",          "PRE",        "BLOCKQUOTE", "ADDRESS", "CENTER",
              "DATE",        "FIGCAPTION", "LEGEND",     "SUMMARY", "V",
              "TEXT-AUTHOR", "SUBTITLE",   "LISTING",    "XMP",     "PLAINTEXT"})
            t[n] = TagKind::Item;
        for (std::string_view n :
             {"TABLE",    "TBODY",   "THEAD",  "TFOOT",  "COLGROUP", "COL",      "UL",
              "OL",       "LIST",    "DL",     "MENU",   "DIR",      "SECTION",  "ARTICLE",
              "ASIDE",    "HEADER",  "FOOTER", "NAV",    "FIGURE",   "MAIN",     "FORM",
              "FIELDSET", "DETAILS", "POEM",   "STANZA", "CITE",     "EPIGRAPH", "ANNOTATION"})
            t[n] = TagKind::Container;
        return t;
    }();
    return table;
}

// The name is upper-cased.
TagKind KindOf(std::string_view name) {
    const auto found = KindTable().find(name);
    if (found != KindTable().end()) return found->second;
    // The program's own marks and placeholders.
    if (name.rfind("PAGEWALKER", 0) == 0 || name.rfind("INSERT", 0) == 0) return TagKind::Kept;
    return TagKind::Foreign;
}

struct Tag {
    std::string Name;  // upper-cased
    bool End = false;
};

// The tag from "<" to ">"; an empty name for a comment, a declaration or a
// processing instruction, which pass as they are.
Tag ReadTag(std::string_view tag) {
    Tag t;
    size_t at = 1;
    if (at < tag.size() && tag[at] == '/') {
        t.End = true;
        ++at;
    }
    const size_t start = at;
    while (at < tag.size() && tag[at] != ' ' && tag[at] != '>' && tag[at] != '/' &&
           tag[at] != '\r' && tag[at] != '\n' && tag[at] != '\t')
        ++at;
    const std::string_view name = tag.substr(start, at - start);
    if (name.empty() || name.front() == '!' || name.front() == '?') return t;
    t.Name = core::UpperAscii(std::string(name));
    return t;
}

constexpr std::string_view ParagraphStart = "<DIV align=justify>";
constexpr std::string_view ParagraphEnd = "</DIV>";

// The rewritten text with the paragraphs that the walk has open.
class PlainWalk {
  public:
    explicit PlainWalk(size_t size) { out_.reserve(size + size / 16); }
    void Text(std::string_view text) { out_ += text; }
    void OnTag(std::string_view tag, const Tag& t);
    std::string Finish() {
        CloseOwn();
        return std::move(out_);
    }

  private:
    // The end of a paragraph, after the blank that its last cell left.
    void EndParagraph() {
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
        out_ += ParagraphEnd;
    }
    // A paragraph ends here and the next starts: nothing is made of one that
    // would hold nothing.
    void Break() {
        if (out_.size() >= ParagraphStart.size() &&
            out_.compare(out_.size() - ParagraphStart.size(), ParagraphStart.size(),
                         ParagraphStart) == 0)
            return;
        EndParagraph();
        out_ += ParagraphStart;
    }
    void CloseOwn() {
        if (!own_) return;
        if (out_.size() >= ParagraphStart.size() &&
            out_.compare(out_.size() - ParagraphStart.size(), ParagraphStart.size(),
                         ParagraphStart) == 0)
            out_.erase(out_.size() - ParagraphStart.size());
        else
            EndParagraph();
        own_ = false;
        --depth_;
    }
    void ItemStart() {
        if (own_ || depth_ > 0) {
            Break();
            return;
        }
        out_ += ParagraphStart;
        own_ = true;
        ++depth_;
    }
    void ItemEnd() {
        if (own_)
            CloseOwn();
        else if (depth_ > 0)
            Break();
    }
    void ContainerEdge() {
        if (own_)
            CloseOwn();
        else if (depth_ > 0)
            Break();
    }
    void Paragraph(std::string_view tag, bool end);

    std::string out_;
    int depth_ = 0;     // open paragraphs, the walk's own among them
    bool own_ = false;  // the innermost open paragraph is the walk's own
    int tables_ = 0;    // open tables
};

void PlainWalk::Paragraph(std::string_view tag, bool end) {
    // Inside a table a paragraph is part of its cell's text.
    if (tables_ > 0) {
        out_ += ' ';
        return;
    }
    if (!end) {
        CloseOwn();  // paragraphs do not nest in the walk's own
        out_ += tag;
        ++depth_;
        return;
    }
    if (own_) CloseOwn();
    if (depth_ > 0) --depth_;
    out_ += tag;
}

void PlainWalk::OnTag(std::string_view tag, const Tag& t) {
    if (t.Name.empty()) {
        out_ += tag;
        return;
    }
    switch (KindOf(t.Name)) {
        case TagKind::Kept:
            if (tables_ > 0 && Among(t.Name, {"SPAN", "BR", "H1", "H2", "H3", "H4", "H5", "H6"})) {
                out_ += ' ';
            } else {
                // A structure span does not start inside the walk's own paragraph.
                if (t.Name == "SPAN") CloseOwn();
                out_ += tag;
            }
            return;
        case TagKind::Paragraph:
            Paragraph(tag, t.End);
            return;
        case TagKind::Item:
            if (t.End)
                ItemEnd();
            else
                ItemStart();
            return;
        case TagKind::Container:
            if (t.Name == "TABLE") tables_ += t.End ? (tables_ > 0 ? -1 : 0) : 1;
            ContainerEdge();
            return;
        case TagKind::Cell:
            if (t.End) out_ += ' ';
            return;
        case TagKind::Foreign:
            return;
    }
}

}  // namespace

void PlainForeignElements(std::string& book) {
    PlainWalk walk(book.size());
    size_t done = 0;
    for (size_t lt = book.find('<'); lt != std::string::npos; lt = book.find('<', done)) {
        if (book.compare(lt, 4, "<!--") == 0) {
            const size_t close = book.find("-->", lt + 4);
            const size_t end = close == std::string::npos ? book.size() : close + 3;
            walk.Text(std::string_view(book).substr(done, end - done));
            done = end;
            continue;
        }
        const size_t gt = book.find('>', lt);
        if (gt == std::string::npos) break;
        walk.Text(std::string_view(book).substr(done, lt - done));
        const std::string_view tag = std::string_view(book).substr(lt, gt + 1 - lt);
        walk.OnTag(tag, ReadTag(tag));
        done = gt + 1;
    }
    walk.Text(std::string_view(book).substr(done));
    book = walk.Finish();
}

}  // namespace fb2
