#include "fb2/Fb2PlainElements.h"

#include <string_view>
#include <unordered_map>

#include "core/StringHelpers.h"
#include "fb2/Fb2Sections.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"

namespace fb2 {
namespace {

enum class TagKind {
    Kept,       // the book's dialect: passes as it is
    Paragraph,  // DIV and P
    Item,       // a block of its own: a list item, a table row
    Container,  // holds items: a list, a table
    Cell,       // a table cell: its end parts it from the next
    Table,      // a table: it stays one, rows and cells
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
             {"HTML", "HEAD", "TITLE",     "META",   "BODY",       "BASEFONT", "SPAN",
              "FONT", "H1",   "H2",        "H3",     "H4",         "H5",       "H6",
              "B",    "I",    "U",         "EM",     "STRONG",     "SUP",      "SUB",
              "S",    "DEL",  "STRIKE",    "CODE",   "BR",         "HR",       "IMG",
              "A",    "LINK", "BCONTENTS", "FCSIGN", "FB2TEXTEND", "STYLE",    "SCRIPT"})
            t[n] = TagKind::Kept;
        for (std::string_view n : {"TD", "TH"}) t[n] = TagKind::Cell;
        t["TABLE"] = TagKind::Table;
        for (std::string_view n :
             {"TR",          "CAPTION",    "LI",         "ITEM",    "DT",
              "DD",          "PRE",        "BLOCKQUOTE", "ADDRESS", "CENTER",
              "DATE",        "FIGCAPTION", "LEGEND",     "SUMMARY", "V",
              "TEXT-AUTHOR", "SUBTITLE",   "LISTING",    "XMP",     "PLAINTEXT"})
            t[n] = TagKind::Item;
        for (std::string_view n :
             {"TBODY",   "THEAD",  "TFOOT",  "COLGROUP", "COL",      "UL",        "OL",
              "LIST",    "DL",     "MENU",   "DIR",      "SECTION",  "ARTICLE",   "ASIDE",
              "HEADER",  "FOOTER", "NAV",    "FIGURE",   "MAIN",     "FORM",      "FIELDSET",
              "DETAILS", "POEM",   "STANZA", "CITE",     "EPIGRAPH", "ANNOTATION"})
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
    void Table(bool end);
    bool TablePart(std::string_view tag, const Tag& t);
    void EndCell() {
        if (cell_.empty()) return;
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
        out_ += "</" + cell_ + ">";
        cell_.clear();
    }
    void EndRow() {
        EndCell();
        if (row_) out_ += "</TR>";
        row_ = false;
    }
    void StartCell(std::string_view tag, const std::string& name);

    std::string out_;
    int depth_ = 0;        // open paragraphs, the walk's own among them
    bool own_ = false;     // the innermost open paragraph is the walk's own
    int tables_ = 0;       // open tables
    bool row_ = false;     // the outermost table's open row
    std::string cell_;     // its open cell's name, "" when none
    bool parted_ = false;  // the table parted a paragraph, which goes on after it
};

// The table keeps its rows and cells; a table inside a cell gives its text
// to the cell, and a paragraph around a table goes on after it.
void PlainWalk::Table(bool end) {
    if (!end) {
        if (tables_++ > 0) {
            out_ += ' ';
            return;
        }
        CloseOwn();
        parted_ = depth_ > 0;
        if (parted_) out_ += ParagraphEnd;
        out_ += "<TABLE>";
        return;
    }
    if (tables_ == 0) return;
    if (--tables_ > 0) {
        out_ += ' ';
        return;
    }
    EndRow();
    out_ += "</TABLE>";
    if (parted_) out_ += ParagraphStart;
    parted_ = false;
}

// A cell's start with the attributes the format gives a cell.
void PlainWalk::StartCell(std::string_view tag, const std::string& name) {
    if (!row_) out_ += "<TR>";
    row_ = true;
    EndCell();
    cell_ = name;
    out_ += "<" + name;
    const std::string written(tag);
    for (const char* attribute : {"colspan", "rowspan", "align", "valign"}) {
        const std::string value = textlib::GetAttributeValue(written, attribute, false);
        if (!value.empty() && value.find_first_of("\"<>&") == std::string::npos)
            out_ += std::string(" ") + attribute + "=\"" + value + "\"";
    }
    out_ += '>';
}

// The parts of the outermost table; false for a tag outside one.
bool PlainWalk::TablePart(std::string_view tag, const Tag& t) {
    if (t.Name == "TABLE") {
        Table(t.End);
        return true;
    }
    if (tables_ == 0) return false;
    const bool part = t.Name == "TR" || t.Name == "TD" || t.Name == "TH" || t.Name == "CAPTION";
    const bool frame = t.Name == "TBODY" || t.Name == "THEAD" || t.Name == "TFOOT" ||
                       t.Name == "COLGROUP" || t.Name == "COL";
    if (!part && !frame) return false;
    if (frame) return true;
    if (tables_ > 1) {
        out_ += ' ';
        return true;
    }
    if (t.Name == "TR") {
        if (t.End)
            EndRow();
        else {
            EndRow();
            out_ += "<TR>";
            row_ = true;
        }
    } else if (t.Name == "CAPTION") {
        // A caption is a row of its own.
        EndRow();
        if (!t.End) StartCell("", "TD");
    } else if (t.End) {
        EndCell();
    } else {
        StartCell(tag, t.Name);
    }
    if (t.Name == "CAPTION" && t.End) EndRow();
    return true;
}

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
    if (TablePart(tag, t)) return;
    const TagKind kind = KindOf(t.Name);
    // Inside a table every block is part of its cell's text.
    if (tables_ > 0 && (kind == TagKind::Item || kind == TagKind::Container)) {
        out_ += ' ';
        return;
    }
    switch (kind) {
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
            ContainerEdge();
            return;
        case TagKind::Table:
            return;
        case TagKind::Cell:
            if (t.End) out_ += ' ';
            return;
        case TagKind::Foreign:
            return;
    }
}

// The text between tags with its angles held.
void AppendHeldText(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            out += LessThanHold;
        } else if (c == '>') {
            out += GreaterThanHold;
        } else if (c == '&' && text.compare(i, 4, "&lt;") == 0) {
            out += LessThanHold;
            i += 3;
        } else if (c == '&' && text.compare(i, 4, "&gt;") == 0) {
            out += GreaterThanHold;
            i += 3;
        } else {
            out += c;
        }
    }
}

// Where the page's body starts: after the end of its head, or 0.
size_t BodyStart(const std::string& book) {
    const size_t head = core::FindNoCaseAscii(book, "</HEAD>");
    return head == std::string::npos ? 0 : head + 7;
}

// A raw-text element from its start tag: its content up to its end tag goes
// as text (a title, a listing) or with it (a script, a style sheet); the
// position after its end tag.
size_t TakeRawText(const std::string& book, const textlib::MarkupTag& tag, std::string& out) {
    const size_t end = textlib::RawTextEnd(book, tag.End, tag.Name);
    const size_t stop = end == std::string::npos ? book.size() : end;
    if (tag.Name == "title" || tag.Name == "xmp" || tag.Name == "textarea")
        AppendHeldText(out, std::string_view(book).substr(tag.End, stop - tag.End));
    if (end == std::string::npos) return book.size();
    const size_t gt = book.find('>', end);
    return gt == std::string::npos ? book.size() : gt + 1;
}

}  // namespace

void HoldBookText(std::string& book) {
    std::string out;
    out.reserve(book.size() + book.size() / 64);
    size_t pos = BodyStart(book);
    while (pos < book.size()) {
        const size_t lt = book.find('<', pos);
        const size_t stop = lt == std::string::npos ? book.size() : lt;
        AppendHeldText(out, std::string_view(book).substr(pos, stop - pos));
        if (lt == std::string::npos) break;
        textlib::MarkupTag tag;
        if (!textlib::ReadMarkupAt(book, lt, tag) || !tag.Closed) {
            out += LessThanHold;
            pos = lt + 1;
            continue;
        }
        if (tag.Kind == textlib::MarkupKind::StartTag &&
            (textlib::IsRawTextElement(tag.Name) || textlib::IsEscapableRawTextElement(tag.Name))) {
            pos = TakeRawText(book, tag, out);
            continue;
        }
        if (tag.Kind == textlib::MarkupKind::StartTag || tag.Kind == textlib::MarkupKind::EndTag)
            out.append(book, tag.Start, tag.End - tag.Start);
        pos = tag.End;
    }
    book.swap(out);
}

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
