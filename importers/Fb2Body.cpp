/*
 * Rewrites the bodies of a VuviderBook text into the editor's HTML by a chain of replacements over
 * the whole string. ConvertFb2BodyToHtml0 runs the chain, and its order is binding, because a pass
 * searches for the exact tags that earlier passes left: flattening comes first, then breaks,
 * anchors and poems, then links and titles, and last the blocks with their colours from
 * core::Settings(). BodyMarkup carries the choices of one conversion to the passes that need them.
 * PlainUnknownFb2Elements is a separate entry that works on the format's own tags and turns
 * elements outside the known vocabulary into paragraphs or drops their tags.
 */
#include "importers/Fb2Body.h"

#include <map>
#include <regex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Vocabulary.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace importers {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The forms that keep a poem's parts apart through the book's dialect: a
// stanza's own title, and the poem's date among its text authors.
constexpr const char* StanzaTitleTag = "<title class=stanza>";
// The class keeps this opening tag apart from a plain "<text-author>", so WriteBlocks can give it
// a SPAN of its own; both share the end tag "</text-author>".
constexpr const char* PoemDateTag = "<text-author class=date>";

// What one conversion writes for the marks and the coloured spans.
struct BodyMarkup {
    // Both stay empty when Sections is false, so the section tags replaced by them simply vanish.
    std::string SectionMark, SectionEndMark;
    bool Fragment = false, PlainTitles = false, Sections = false;
};

BodyMarkup MakeMarkup(bool fragment, bool plainTitles) {
    BodyMarkup m;
    m.Fragment = fragment;
    m.PlainTitles = plainTitles;
    // The main body always keeps its sections as marks: without them a part
    // and its first chapter read as one title of two lines. The setting
    // "section import" decides whether the editor shows them.
    m.Sections = !fragment && !plainTitles;
    if (m.Sections) {
        m.SectionMark = "<SPAN id=FbSection></SPAN>";
        m.SectionEndMark = "<SPAN id=FbSectionEnd></SPAN>";
    }
    return m;
}

// The pairs run in order, each over the result of the one before, so a longer text must stand
// ahead of a shorter one that it contains.
void ReplacePairs(std::string& text, const Pairs& pairs) {
    for (const auto& [find, replacement] : pairs) core::ReplaceAll(text, find, replacement);
}

// Runs in order like ReplacePairs, but the replacement may take over a group of the pattern as $1.
void ReplacePatterns(std::string& text, const Pairs& pairs) {
    for (const auto& [pattern, replacement] : pairs)
        text = core::RegExpReplace(text, pattern, replacement, true);
}

// Later passes look for neighbouring tags such as "</stanza><stanza>" and for exact forms such as
// "<p/>", so line ends, tabs and the blanks before a closing bracket have to go first.
void FlattenLines(std::string& text) {
    core::ReplaceAll(text, "\t", "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    ReplacePairs(text, {{"\r\n", ""}, {"\r", ""}, {"\n", ""}, {" />", "/>"}, {" >", ">"}});
    ReplacePatterns(text, {{"<body[^>]*>", ""}});
    core::ReplaceAll(text, "</body>", "");
    core::RemoveSpansBetween(text, "<h2 xmlns=", "</h2>", true);
    textlib::RemoveBlanksBetweenFb2Tags(text);
    // A section with nothing but a namespace declaration must become a plain "<section>";
    // otherwise MakeAnchorsFromIds would take the declaration for an id and write an anchor from
    // it. The declaration is cut where it is the first attribute.
    ReplacePatterns(text, {{"<section xmlns:l=\"[^\"]*\"", "<section"},
                           {"<section xmlns:xlink=\"[^\"]*\"", "<section"},
                           {"<section xmlns=\"[^\"]*\"", "<section"}});
    core::ReplaceAll(text, " >", ">");
}

enum class Fb2Kind { Text, Inline, Block, Table, Unknown };

// What an element of the body is to the conversion. The book's own markup
// that the import has put in by now (picture lines, a description's
// paragraphs) counts as known.
Fb2Kind KindOfElement(const std::string& name) {
    // Built once, at the first call. The lookup minds letter case: the format's own names are in
    // lower case, while "IMG", "DIV" and the like are markup of the book's HTML.
    static const std::unordered_map<std::string, Fb2Kind> kinds = [] {
        std::unordered_map<std::string, Fb2Kind> k;
        // A date in a body is a poem's.
        for (const char* n : {"p", "v", "subtitle", "text-author", "date"}) k[n] = Fb2Kind::Text;
        for (const char* n :
             {"strong", "emphasis", "style", "a", "strikethrough", "sub", "sup", "code", "image",
              "A", "B", "I", "U", "SUP", "SUB", "FONT", "IMG", "BR", "SPAN"})
            k[n] = Fb2Kind::Inline;
        for (const char* n : {"body", "section", "title", "epigraph", "annotation", "history",
                              "poem", "stanza", "cite", "empty-line", "VuviderBook", "DIV", "H2"})
            k[n] = Fb2Kind::Block;
        for (const char* n : {"table", "tr", "td", "th"}) k[n] = Fb2Kind::Table;
        return k;
    }();
    const auto found = kinds.find(name);
    return found == kinds.end() ? Fb2Kind::Unknown : found->second;
}

// Elements the book's dialect has no place for (a list and its items)
// become paragraphs of their text where they stand
// between blocks, and go with their text kept inside a paragraph.
class UnknownElementWalk {
  public:
    // The extra thirty-second part leaves room for the added paragraph tags: 3200 bytes of input
    // reserve 3300.
    explicit UnknownElementWalk(size_t size) { out_.reserve(size + size / 32); }
    void Text(std::string_view text) {
        // Blanks between two tags open no paragraph, or an unknown element would gain empty ones;
        // they are still copied.
        if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) OpenParagraph();
        out_ += text;
    }
    // Markup that is no text of the book and goes over as it is.
    void Raw(std::string_view markup) { out_ += markup; }
    // Expects a whole tag with both brackets. The name ends at a blank, a slash or the bracket, so
    // "</item>" gives "item" and "<empty-line/>" gives "empty-line".
    void Tag(std::string_view tag) {
        const bool end = tag.size() > 1 && tag[1] == '/';
        const size_t from = end ? 2 : 1;
        const size_t stop = tag.find_first_of(" />", from);
        const std::string name(tag.substr(from, stop - from));
        switch (KindOfElement(name)) {
            case Fb2Kind::Text:
                CloseParagraph();
                // A start tag counts one up, a self-closed tag leaves the count, and an end tag
                // counts down but not below zero, so a stray end tag cannot spoil the count for
                // the paragraphs after it.
                texts_ += end ? (texts_ > 0 ? -1 : 0) : (tag.back() == '/' ? 0 : 1);
                out_ += tag;
                return;
            case Fb2Kind::Inline:
                // Bold or linked words may begin a loose text, so the paragraph has to open before
                // their tag; an end tag belongs to something already open and starts nothing.
                if (!end) OpenParagraph();
                out_ += tag;
                return;
            case Fb2Kind::Block:
                CloseParagraph();
                out_ += tag;
                return;
            case Fb2Kind::Table:
                CloseParagraph();
                out_ += tag;
                // A cell holds text.
                if (name == "td" || name == "th") texts_ += end ? (texts_ > 0 ? -1 : 0) : 1;
                return;
            case Fb2Kind::Unknown:
                Unknown(end, tag.back() == '/');
                return;
        }
    }
    std::string Finish() {
        // An unknown element left open at the end of the text may still hold a paragraph. The
        // result is moved out, so the walk must not be used after this.
        CloseParagraph();
        return std::move(out_);
    }

  private:
    // Between blocks "<list><item>One</item></list>" raises unknown_ to 2, the word opens a
    // paragraph, "</item>" closes it, and the outcome is "<p>One</p>". Inside a paragraph
    // "<p>a<x>b</x></p>" becomes "<p>ab</p>", because texts_ is 1 and the tags are dropped at
    // once.
    void Unknown(bool end, bool empty) {
        if (texts_ > 0 || empty) return;  // in a paragraph it goes, its text stays
        CloseParagraph();
        if (end)
            unknown_ = unknown_ > 0 ? unknown_ - 1 : 0;
        else
            ++unknown_;
    }
    void OpenParagraph() {
        // A paragraph is added for text inside an unknown element and outside the book's own text
        // elements; loose text directly in a section passes unchanged.
        if (texts_ > 0 || unknown_ == 0 || open_) return;
        out_ += "<p>";
        open_ = true;
    }
    void CloseParagraph() {
        // Does nothing when no added paragraph is open, so the tag cases can call it without
        // asking.
        if (!open_) return;
        out_ += "</p>";
        open_ = false;
    }
    std::string out_;
    int texts_ = 0;    // open elements that hold text
    int unknown_ = 0;  // open unknown elements between blocks
    bool open_ = false;
};

// A tag that may open a script or a style sheet (most tags are read no
// further).
bool MayBeCode(std::string_view tag) {
    // Looks at the tag up to its first blank. The format's inline "style" passes this test too,
    // and IsCodeStart then decides.
    const std::string lower = core::LowerAscii(std::string(tag.substr(0, tag.find(' '))));
    return lower.find("script") != std::string::npos || lower.find("style") != std::string::npos;
}

// The start of a script or a style sheet with content at `lt`.
bool IsCodeStart(const std::string& text, size_t lt) {
    textlib::MarkupTag tag;
    // ReadMarkupAt must come first, since it fills the tag that the other conditions read. A
    // self-closed element has no content to protect and is left to the ordinary walk.
    return textlib::ReadMarkupAt(text, lt, tag, textlib::MarkupSyntax::Xml) && tag.Closed &&
           tag.Kind == textlib::MarkupKind::StartTag && !tag.SelfClosing && IsFb2CodeElement(tag);
}

void PlainUnknownElements(std::string& text) {
    // `done` marks the end of what the walk has received. Each round hands over the text before a
    // tag and then the tag itself, so nothing is lost or given twice.
    UnknownElementWalk walk(text.size());
    size_t done = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', done)) {
        const size_t gt = text.find('>', lt);
        // A "<" with no ">" after it ends the search, and everything from `done` on is handed over
        // as text below the loop.
        if (gt == std::string::npos) break;
        walk.Text(std::string_view(text).substr(done, lt - done));
        const std::string_view tag = std::string_view(text).substr(lt, gt + 1 - lt);
        if (tag.size() > 2 && (tag[1] == '!' || tag[1] == '?')) {
            walk.Raw(tag);  // a comment or declaration stays as it is
        } else if (MayBeCode(tag) && IsCodeStart(text, lt)) {
            // A script or a style sheet stays whole, for the format's markup
            // to take with its content: it is no text of the book.
            textlib::MarkupTag code;
            textlib::ReadMarkupAt(text, lt, code, textlib::MarkupSyntax::Xml);
            const size_t close = textlib::RawTextEnd(text, code.End, code.Name);
            const size_t end = close == std::string::npos ? close : text.find('>', close);
            // When no end tag is found, the rest of the text counts as the code's content and is
            // passed on raw.
            const size_t stop = end == std::string::npos ? text.size() : end + 1;
            walk.Raw(std::string_view(text).substr(lt, stop - lt));
            // The search resumes behind the whole element, so angle brackets inside a script are
            // not read as tags.
            done = stop;
            continue;
        } else {
            walk.Tag(tag);
        }
        done = gt + 1;
    }
    walk.Text(std::string_view(text).substr(done));
    text = walk.Finish();
}

// The format's table in the tags of the book's dialect.
void TablesOfTheDialect(std::string& text) {
    if (text.find("<table") == std::string::npos) return;
    for (const char* name : {"table", "tr", "td", "th"})
        for (const char* form : {"<", "</"}) {
            // The name is matched together with the bracket or blank that follows it, so "<th"
            // does not hit a longer name that begins alike. Attributes keep their letter case.
            const std::string tag = form + std::string(name);
            core::ReplaceAll(text, tag + ">", core::UpperAscii(tag) + ">");
            core::ReplaceAll(text, tag + " ", core::UpperAscii(tag) + " ");
        }
}

}  // namespace

void PlainUnknownFb2Elements(std::string& text) {
    // The work is limited to the stretch from the first "<body" to the first "<binary" after it,
    // or to the end; the description before it and the binary data behind it stay untouched. Text
    // without a body is left alone.
    const size_t from = text.find("<body");
    if (from == std::string::npos) return;
    const size_t binary = text.find("<binary", from);
    const size_t to = binary == std::string::npos ? text.size() : binary;
    std::string bodies = text.substr(from, to - from);
    PlainUnknownElements(bodies);
    text.replace(from, to - from, bodies);
}

namespace {

// A poem's date, its last line of attribution, rides as a text author of
// its own kind.
void MarkPoemDates(std::string& text) {
    if (text.find("<date") == std::string::npos) return;
    // Self-closed dates are removed first, because the second pattern matches them as well and
    // would leave an opened author line that nothing closes.
    ReplacePatterns(text, {{"<date[^>]*/>", ""}, {"<date[^>]*>", PoemDateTag}});
    core::ReplaceAll(text, "</date>", "</text-author>");
}

void MarkBlockBreaks(std::string& text) {
    // The opening is matched without its bracket, so a verse with attributes is caught too, and an
    // empty "<v/>" becomes "<p/>", which turns into a break below.
    ReplacePairs(text, {{"<v", "<p"}, {"</v>", "</p>"}});
    // Sections and poems are set apart with "<empty-line/>", the break sign of this pass until its
    // last pair writes it as "<BR>".
    ReplacePairs(text,
                 {{"<section", "<empty-line/><section"},
                  {"</section>", "</section><empty-line/>"},
                  {"<poem", "<empty-line/><poem"},
                  {"</poem>", "</poem><empty-line/>"},
                  {"</epigraph><epigraph", "</epigraph><empty-line/><epigraph"},
                  {"<empty-line/></epigraph><epigraph", "</epigraph><empty-line/><epigraph"}});
    textlib::CollapseRepeatedSymbol(text, "<empty-line/>", "", true);
    // The stanza pairs search for "<empty-line/>" and so must stand before the pair that turns it
    // into "<BR>". They bring a poem's author directly under its last verse.
    ReplacePairs(text,
                 {{"</stanza><empty-line/><empty-line/><text-author>", "</stanza><text-author>"},
                  {"</stanza><empty-line/><text-author>", "</stanza><text-author>"},
                  {"<p/>", "<BR>"},
                  {"<empty-line/>", "<BR>"}});
}

void MakeAnchorsFromIds(std::string& text, const BodyMarkup& m) {
    // The id becomes the name of an anchor: "<p id="n1">" turns into "<p name="n1">" and then into
    // "<p><A name="n1"></A>". The blank in a pattern such as "<p " keeps it off "<poem".
    core::ReplaceAll(text, " id=\"", " name=\"");
    // Paragraphs and titles come first, because the later patterns look for a plain "<p>" or
    // "<title>" behind a stanza, poem or section. For the same reason stanza stands before poem,
    // and the general section pattern last, where it takes what the two special ones left.
    ReplacePatterns(text, {{"<p ([^>]*>)", "<p><A $1</A>"},
                           {"<title ([^>]*>)", "<title><A $1</A>"},
                           {"<subtitle ([^>]*>)", "<subtitle><A $1</A>"},
                           {"<cite ([^>]*>)", "<cite><A $1</A>"},
                           {"<stanza ([^>]*>)<p>", "<stanza><p><A $1</A>"},
                           {"<poem ([^>]*>)<stanza><p>", "<poem><stanza><p><A $1</A>"},
                           {"<section ([^>]*>)<title>", m.SectionMark + "<title><A $1</A>"},
                           {"<section ([^>]*>)<p>", m.SectionMark + "<p><A $1</A>"},
                           {"<section ([^>]*>)", m.SectionMark + "<A $1</A>"}});
    // Sections without attributes were not touched by the patterns and become bare marks here.
    // Links get the upper-case "<A " under which the link pass looks for them.
    ReplacePairs(text, {{"<section>", m.SectionMark},
                        {"</section>", m.SectionEndMark},
                        {"<a ", "<A "},
                        {"</a>", "</A>"}});
}

void JoinPoemsAndInline(std::string& text) {
    // A stanza's own title stays apart from the poem's.
    ReplacePatterns(text, {{"(<stanza[^>]*>)<title>", "$1" + std::string(StanzaTitleTag)}});
    // Adjoining stanzas are joined by one break. With verses a and b in two stanzas, the poem ends
    // as "<stanza><p>a</p><BR><p>b</p></stanza>".
    ReplacePairs(text, {{"</stanza> <stanza>", "<BR>"}, {"</stanza><stanza>", "<BR>"}});
    ReplacePatterns(text, {{"<stanza[^>]*>", ""}});
    core::ReplaceAll(text, "</stanza>", "");
    // The poem takes over the stanza's tag, so this may run just after the stanzas' own tags are
    // gone; from here on "<stanza>" means a whole poem, and WriteBlocks styles it as one.
    ReplacePatterns(text, {{"<poem[^>]*>", "<stanza>"}});
    ReplacePairs(text, {{"</poem>", "</stanza>"},
                        {"<strong>", "<B>"},
                        {"</strong>", "</B>"},
                        {"<emphasis>", "<I>"},
                        {"</emphasis>", "</I>"},
                        {"<sup>", "<SUP>"},
                        {"</sup>", "</SUP>"},
                        {"<sub>", "<SUB>"},
                        {"</sub>", "</SUB>"},
                        {"<strikethrough>", "<S>"},
                        {"</strikethrough>", "</S>"}});
    // The tags of a named style go and its text stays.
    ReplacePatterns(text, {{"<style[^>]*>", ""}});
    core::ReplaceAll(text, "</style>", "");
}

// The href as the tag writes it, "" when it has none.
std::string HrefAsWritten(const std::string& tag) {
    // Group 2 holds an address in double quotes and group 3 one in single quotes; an address
    // without quotes does not match and gives "".
    static const std::regex href("href=(\"([^\"]*)\"|'([^']*)')");
    std::smatch found;
    if (!std::regex_search(tag, found, href)) return "";
    return found[2].matched ? found[2].str() : found[3].str();
}

std::string RewriteLinkTag(const std::string& tag) {
    // "<A type="note" href="#n1">" comes out as "<A href="#n1">": the address and the name
    // survive, other attributes are dropped. A tag with neither is returned unchanged.
    const std::string written = HrefAsWritten(tag);
    // An address outside the book stays as it is; only a target inside the
    // book is one of its anchors.
    const bool outer = !written.empty() && written.front() != '#';
    std::string href = outer ? written : textlib::GetAttributeValue(tag, "href", true);
    // An inner target loses its "#" here and regains one in `target`, so it has exactly one in
    // front whether or not the tag wrote it.
    if (!outer) core::ReplaceAll(href, "#", "");
    const std::string target = outer ? href : "#" + href;
    std::string name = textlib::GetAttributeValue(tag, "name", true);
    core::ReplaceAll(name, "\"", "");
    if (!href.empty() && !name.empty()) return "<A href=\"" + target + "\" name=" + name + ">";
    if (!href.empty()) return "<A href=\"" + target + "\">";
    if (!name.empty()) return "<A name=" + name + ">";
    return tag;
}

// Every tag that begins as `open` and ends at the next `close` is rewritten
// once; the same tag text met again takes the remembered result, so the
// pass is linear in the text and gives what replacing each tag everywhere
// would give.
template <typename Rewrite>
void RewriteElements(std::string& text, const std::string& open, const std::string& close,
                     Rewrite rewrite) {
    std::map<std::string, std::string> done;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t start = text.find(open, pos);
        if (start == std::string::npos) break;
        size_t end = text.find(close, start + open.size());
        // An element that is never closed ends the pass; it and all text after it are copied
        // unchanged.
        if (end == std::string::npos) break;
        end += close.size();
        std::string element = text.substr(start, end - start);
        auto it = done.find(element);
        // The remembered result stands for every equal element, so `rewrite` must depend on the
        // element's text and on nothing that changes during the pass.
        if (it == done.end()) it = done.emplace(element, rewrite(element)).first;
        out.append(text, pos, start - pos);
        // Results go to a separate string and are not searched again, so a rewritten tag may
        // itself begin with `open`, as the links do.
        out += it->second;
        pos = end;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

std::string TitleLineOpen(const BodyMarkup& m, bool stanza) {
    // A plain title has no SPAN and no colour; the other form carries the id "title", and a class
    // when it belongs to a stanza.
    if (m.PlainTitles) return "<BR><DIV align=center><B>";
    return std::string(stanza ? "<BR><SPAN id=title class=stanza>" : "<BR><SPAN id=title>") +
           "<DIV align=center><FONT color=" + core::Settings().TitleColor + "><B>";
}

std::string TitleLineEnd(const BodyMarkup& m) {
    // Closes in reverse order what TitleLineOpen opened for the same PlainTitles; a change to one
    // of the two needs the matching change in the other.
    return m.PlainTitles ? "</B></DIV><BR>" : "</B></FONT></DIV></SPAN><BR>";
}

// Each paragraph of the title becomes a line with its own wrapping, so a title of two paragraphs
// gives two title blocks. An empty title gives "".
std::string RewriteTitle(const std::string& element, const BodyMarkup& m) {
    std::string inner = element;
    // Asked before the replacements below, which remove the tag that tells a stanza's title from
    // others.
    const bool stanza = inner.rfind(StanzaTitleTag, 0) == 0;
    ReplacePairs(inner, {{StanzaTitleTag, ""},
                         {"<title>", ""},
                         {"</title>", ""},
                         {"<strong>", ""},
                         {"</strong>", ""}});
    inner = core::TrimBlanks(inner);
    size_t firstP = inner.find("<p>");
    // A title of bare text is one line.
    if (firstP == std::string::npos && !inner.empty()) inner = "<p>" + inner + "</p>";
    // An anchor made from the title's id stands before the first paragraph and is moved into it:
    // "<A name=x></A><p>Part</p>" becomes "<p><A name=x></A>Part</p>". Left outside, it would fall
    // before the title's wrapping.
    if (firstP != std::string::npos && firstP > 0)
        inner = "<p>" + inner.substr(0, firstP) + inner.substr(firstP + 3);
    ReplacePairs(inner, {{"<p>", TitleLineOpen(m, stanza)}, {"</p>", TitleLineEnd(m)}});
    return inner;
}

void ReplaceNamedEntities(std::string& text) {
    static const std::pair<const char*, unsigned char> Entities[] = {
        {"&quot;", 34},  {"&iexcl;", 161},  {"&cent;", 162}, {"&pound;", 163}, {"&curren;", 164},
        {"&yen;", 165},  {"&brvbar;", 166}, {"&sect;", 167}, {"&uml;", 168},   {"&copy;", 169},
        {"&ordf;", 170}, {"&laquo;", 171},  {"&not;", 172},  {"&reg;", 174},   {"&macr;", 175},
        {"&deg;", 176},  {"&plusmn;", 177}, {"&sup2;", 178}, {"&sup3;", 179},  {"&raquo;", 187}};
    if (text.find('&') == std::string::npos) return;
    // Each reference becomes a single byte. References to angle brackets and the ampersand are not
    // in the table and stay, since a bare "<" would read as markup to the passes that follow.
    for (const auto& [entity, code] : Entities)
        core::ReplaceAll(text, entity, std::string(1, static_cast<char>(code)));
}

// Takes the tags and keeps what they enclose. It has to follow the title pass, which needs the
// title tags to find its elements.
void RemoveLeftoverTags(std::string& text) {
    ReplacePatterns(text, {{"<title[^>]*>", ""}, {"<section[^>]*>", ""}});
    for (const char* tag :
         {"</title>", "</section>", "</body>", "</VuviderBook>", "<VuviderBook>", "<annotation>",
          "</annotation>", "<empty-line/>", "<history>", "</history>"})
        core::ReplaceAll(text, tag, "");
}

void TidyBreaksAndDialogs(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, "<BR><BR>", "", true);
    const std::string bullet(1, static_cast<char>(149));
    // The double break is tried before the single one, or a poem or epigraph that starts with two
    // breaks would keep one of them.
    ReplacePairs(text, {{"<epigraph><BR><BR>", "<epigraph>"},
                        {"<epigraph><BR>", "<epigraph>"},
                        {"<BR><BR></epigraph>", "</epigraph>"},
                        {"<BR></epigraph>", "</epigraph>"},
                        {"<stanza><BR><BR>", "<stanza>"},
                        {"<stanza><BR>", "<stanza>"},
                        {"<p> -", "<p>-"},
                        {"<p>- ", "<p>-&nbsp;"},
                        {"<p>" + bullet + " ", "<p>" + bullet + "&nbsp;"}});
}

void WriteBlocks(std::string& text) {
    // The colours are written into the text as they are set now; a later change of the settings
    // does not reach a book already converted.
    const core::SettingsState& s = core::Settings();
    textlib::ShowStatusBusy(StatusText(ImportStatus::LookingForParagraphs));
    // The paragraph is closed with "</DIV>", so ParagraphOpen has to open exactly one DIV; the
    // author lines below rely on the same.
    ReplacePairs(text, {{"<p>", ParagraphOpen}, {"</p>", "</DIV>"}, {"<empty-line/>", "<BR>"}});
    textlib::ShowStatusBusy(StatusText(ImportStatus::LookingForEpigraphs));
    ReplacePairs(text, {{"<v>", ParagraphOpen}, {"</v>", "</DIV>"}});
    textlib::ShowStatusBusy(StatusText(ImportStatus::LookingForStyles));
    ReplacePairs(text, {{"<subtitle>", "<BR><SPAN id=subtitle><DIV align=center><FONT color=" +
                                           s.SubtitleColor + "><B>"},
                        {"</subtitle>", "</B></FONT></DIV></SPAN><BR>"},
                        {"<stanza>", "<BR><SPAN id=verse><I><FONT color=" + s.VerseColor + ">"},
                        {"</stanza>", "</FONT></I></SPAN><BR>"},
                        {"<epigraph>", "<SPAN id=epigraph><I><FONT color=" + s.EpigraphColor + ">"},
                        {"</epigraph>", "</FONT></I></SPAN><BR>"},
                        {"<cite>", "<SPAN id=cite><FONT color=" + s.CiteColor + ">"},
                        {"</cite>", "</FONT></SPAN><BR>"},
                        {"<text-author>", std::string("<SPAN id=txtaut>") + ParagraphOpen +
                                              "<FONT color=" + s.TextAuthorColor + ">"},
                        {PoemDateTag, std::string("<SPAN id=txtaut class=date>") + ParagraphOpen +
                                          "<FONT color=" + s.TextAuthorColor + ">"},
                        {"</text-author>", "</FONT></DIV></SPAN>"}});
}

void FinishMarks(std::string& text, const BodyMarkup& m) {
    if (!m.Fragment) textlib::ShowStatusBusy(StatusText(ImportStatus::Cleaning));
    // Doubled bold is merged when its openings and endings occur equally often. "<B><B>x</B>
    // y</B>" has one doubled opening and no doubled ending, and dropping a tag there would leave
    // the bold unbalanced.
    if (core::CountOccurrencesByInStr(text, "<B><B>", true) ==
        core::CountOccurrencesByInStr(text, "</B></B>", true))
        ReplacePairs(text, {{"<B><B>", "<B>"}, {"</B></B>", "</B>"}});
    // A title line begins with a break, so the section mark is moved behind it and stands directly
    // before the title's SPAN.
    if (m.Sections) core::ReplaceAll(text, m.SectionMark + "<BR>", "<BR>" + m.SectionMark);
}

}  // namespace

// Works in the caller's string and returns a copy of it, so `text` holds the HTML afterwards as
// well.
std::string ConvertFb2BodyToHtml0(std::string& text, bool fragment, bool plainTitles) {
    const BodyMarkup m = MakeMarkup(fragment, plainTitles);
    FlattenLines(text);
    MarkPoemDates(text);
    TablesOfTheDialect(text);
    MarkBlockBreaks(text);
    MakeAnchorsFromIds(text, m);
    JoinPoemsAndInline(text);
    // In a fragment the link tags keep the form that MakeAnchorsFromIds gave them.
    if (!fragment) {
        textlib::ShowStatusBusy(StatusText(ImportStatus::RestoringBookmarks));
        RewriteElements(text, "<A ", ">", RewriteLinkTag);
    }
    textlib::ShowStatusBusy(StatusText(ImportStatus::LookingForTitles));
    // The opening is searched without its bracket, so that titles marked with the stanza class are
    // found as well.
    RewriteElements(text, "<title", "</title>",
                    [&m](const std::string& element) { return RewriteTitle(element, m); });
    textlib::ShowStatusBusy(StatusText(ImportStatus::ReplacingEntities));
    ReplaceNamedEntities(text);
    textlib::ShowStatusBusy(StatusText(ImportStatus::ReplacingBadSymbols));
    RemoveLeftoverTags(text);
    textlib::ShowStatusBusy(StatusText(ImportStatus::LookingForDialogs));
    // Must precede WriteBlocks: it recognises epigraphs, poems and dialogue lines by tags that
    // WriteBlocks replaces.
    TidyBreaksAndDialogs(text);
    WriteBlocks(text);
    FinishMarks(text, m);
    return text;
}

}  // namespace importers
