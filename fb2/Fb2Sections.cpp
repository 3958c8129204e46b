/*
 * Gives the converted body its sections by plain string replacement: no tree is built, so each
 * pass depends on the exact tag spellings the passes before it leave. Fb2InsertSections runs one
 * of two roads, and on both of them blanks are tightened and neighbouring titles merged before
 * BuildSections opens a section at each title or keeps the book's marked ones. One section stays
 * open at the end of the text until CloseLastSection. The body's own title and epigraphs travel
 * through the shared Fb2 state, in BodyHead, under held tag spellings. Fb2AddBodyTitle puts them
 * back in front, and the real tags return only at the very end.
 */
#include "fb2/Fb2Sections.h"

#include <array>
#include <cctype>
#include <vector>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlHead.h"
#include "textlib/Language.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

// One replacement of a rule table. An after-tag rule drops its Replace text
// where it follows a whole tag that begins with Find.
struct Rule {
    // For an after-tag rule this is only the beginning of a tag, such as "<p id=", so the rule
    // holds for every id value.
    const char* Find;
    const char* Replace;
    bool AfterTag = false;
};
using Rules = std::vector<Rule>;

// These are arrays, not pointers, because the scans below take "sizeof EmptyLineTag - 1" as the
// length of the text without its closing null.
const char EmptyLineTag[] = "<empty-line/>";
const char SectionOpen[] = "<section>";
const char SectionClose[] = "</section>";

// The no-break space in the book file's own encoding.
std::string NoBreakSpace() {
    // The no-break space is two bytes in UTF-8, where a lone A0 byte would be malformed; other
    // code pages get the single byte.
    return textlib::GetCurrentCodePage(true) == winapi::Utf8CodePage ? "\xC2\xA0" : "\xA0";
}

// `dropped` goes wherever it follows a tag beginning with `tagStart`.
void DropAfterTag(std::string& text, std::string_view tagStart, std::string_view dropped) {
    core::ReplaceAfterTags(text, tagStart, dropped, "");
}

// The plain rules between two after-tag rules go as one table.
void Apply(std::string& text, const Rules& rules) {
    // Plain rows are collected and run just before the next after-tag rule, so the rules take
    // effect in table order. In TightenRules the first three rows run together, then the "<p id="
    // drop, then "<title> ". The call after the loop runs the rows that follow the last after-tag
    // rule.
    std::vector<core::ReplaceRow> plain;
    for (const Rule& rule : rules) {
        if (!rule.AfterTag) {
            plain.push_back({rule.Find, rule.Replace});
            continue;
        }
        core::ReplaceRowsInTurn(text, plain);
        plain.clear();
        DropAfterTag(text, rule.Find, rule.Replace);
    }
    core::ReplaceRowsInTurn(text, plain);
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

void ReplaceFirst(std::string& text, const std::string& find, const std::string& by) {
    const size_t at = text.find(find);
    if (at != std::string::npos) text.replace(at, find.size(), by);
}

// The first "<section>" closes the section that the text's start opens.
void OpenLeadingSection(std::string& text) {
    // The replacement comes before the insertion, or it would find the tag just inserted.
    // "<p>a</p><section>" becomes "<section><p>a</p></section><section>". With no "<section>" in
    // the text, the whole text becomes one section, still open.
    if (StartsWith(text, SectionOpen)) return;
    ReplaceFirst(text, SectionOpen, "</section><section>");
    text.insert(0, SectionOpen);
}

size_t SkipSpaces(const std::string& text, size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

// The element of `name` that starts at `at`: where it ends, or npos.
size_t ElementAt(const std::string& text, size_t at, const std::string& name) {
    // The byte after the name must be ">" or a blank, so a longer tag name that merely begins with
    // `name` is refused. The first closing tag found ends the element; nesting is not counted.
    // `at` must not lie beyond the end of the text.
    const std::string open = "<" + name, close = "</" + name + ">";
    if (text.compare(at, open.size(), open) != 0) return std::string::npos;
    const size_t after = at + open.size();
    if (after >= text.size() || (text[after] != '>' && text[after] != ' '))
        return std::string::npos;
    const size_t end = text.find(close, after);
    return end == std::string::npos ? end : end + close.size();
}

// Where the epigraphs (and the empty lines among them) that open the text
// end.
size_t EpigraphsEnd(const std::string& text) {
    // The result also lies past any blanks and empty lines, even when there is no epigraph. For
    // "<epigraph>a</epigraph><empty-line/><p>" the epigraph ends at 22 and the empty line at 35,
    // so 35 is returned.
    size_t at = SkipSpaces(text, 0);
    for (;;) {
        if (text.compare(at, sizeof EmptyLineTag - 1, EmptyLineTag) == 0) {
            at = SkipSpaces(text, at + sizeof EmptyLineTag - 1);
            continue;
        }
        const size_t end = ElementAt(text, at, "epigraph");
        if (end == std::string::npos) return at;
        at = SkipSpaces(text, end);
    }
}

// The text is taken by value because the empty lines are cut out of it for the test.
bool IsBlankOrEmptyLines(std::string text) {
    core::ReplaceAll(text, EmptyLineTag, "");
    return core::TrimBlanks(text).empty();
}

// The body's own title and epigraphs before its first section (a picture
// before them stays), cut out of the text in the forms the passes leave.
void CutBodyHead(std::string& text) {
    // `start` moves past the pictures and empty lines that open the body; they stay where they
    // are. A picture with no "/>" ends the work with nothing cut.
    size_t start = SkipSpaces(text, 0);
    for (; text.compare(start, 6, "<image") == 0 ||
           text.compare(start, sizeof EmptyLineTag - 1, EmptyLineTag) == 0;
         start = SkipSpaces(text, start)) {
        const size_t end = text.find("/>", start);
        if (end == std::string::npos) return;
        start = end + 2;
    }
    std::string head;
    // `at` runs on over titles, epigraphs and the empty lines among them, but only the elements
    // are copied to `head`. The erase below takes the whole stretch, so those empty lines go.
    size_t at = start;
    for (;;) {
        at = SkipSpaces(text, at);
        if (text.compare(at, sizeof EmptyLineTag - 1, EmptyLineTag) == 0) {
            at += sizeof EmptyLineTag - 1;
            continue;
        }
        size_t end = ElementAt(text, at, "title");
        if (end == std::string::npos) end = ElementAt(text, at, "epigraph");
        if (end == std::string::npos) break;
        head.append(text, at, end - at);
        at = end;
    }
    // Without a title or epigraph nothing is erased, so the empty lines passed over stay in the
    // text.
    if (head.empty()) return;
    text.erase(start, at - start);
    // The held spellings are not named in any rule table, so the section rules pass over the
    // body's head. "<epigraph" is replaced without its bracket, which keeps the attributes of the
    // tag.
    core::ReplaceRowsInTurn(head, {{"<title>", KeptTitleOpen},
                                   {"</title>", KeptTitleClose},
                                   {"<epigraph", KeptEpigraphOpen},
                                   {"</epigraph>", KeptEpigraphClose}});
    Fb2().BodyHead = head;
}

void BuildSections(std::string& text, bool libraryRoad) {
    if (Fb2().HasSectionMarks) {
        // The book's sections are its own: what stands before the first is
        // the body's head, and the blocks after that head a section.
        CutBodyHead(text);
        OpenLeadingSection(text);
        return;
    }
    // Without the book's own marks, sections already in the text are dropped and built anew from
    // the titles alone.
    core::ReplaceAll(text, SectionOpen, "");
    core::ReplaceAll(text, SectionClose, "");
    if (text.find("<title") == std::string::npos) {
        // A body without titles is a single section; its closing tag comes from CloseLastSection.
        text.insert(0, SectionOpen);
        return;
    }
    // Each title closes the section before it and opens its own. The first closing tag has nothing
    // to close, so it is taken out again, and OpenLeadingSection then covers any text before the
    // first title. "<p>a</p><title>" ends as "<section><p>a</p></section><section><title>".
    core::ReplaceAll(text, "<title", "</section><section><title");
    ReplaceFirst(text, SectionClose, "");
    OpenLeadingSection(text);
    if (libraryRoad)
        core::ReplaceAll(text, "<empty-line/></section><section><title",
                         "</section><section><title");
}

void CloseLastSection(std::string& text) {
    // Sections built from titles are never nested, so exactly one is open here. Marked sections
    // can nest and need as many closing tags as are still missing.
    text += Fb2().HasSectionMarks ? SectionCloseTagsFromMarks(text) : "  </section>";
}

void RemoveEmptySections(std::string& text) {
    // The row with the empty line and the bare row are both needed: a section holding one empty
    // line does not match the second.
    Apply(text, {{"<section><empty-line/></section>", ""}, {"<section></section>", ""}});
}

// Blanks around the elements.
const Rules TightenRules = {
    {" <empty-line/>", "<empty-line/>"},
    {"<empty-line/> ", "<empty-line/>"},
    {"<p> ", "<p>"},
    {"<p id=", " ", true},
    {"<title> ", "<title>"},
    {"<title id=", " ", true},
    {"<subtitle> ", "<subtitle>"},
    {"<subtitle id=", " ", true},
};

void SqueezeEmptyLines(std::string& text) {
    // Squeezing comes first, so a paragraph holding a run of empty lines is already down to one
    // when the next rule looks for it.
    Squeeze(text, EmptyLineTag);
    core::ReplaceAll(text, "<p><empty-line/></p>", EmptyLineTag);
}

void Tighten(std::string& text, bool idForms) {
    // The rules below take away a single blank, so runs of blanks have to be squeezed before them.
    Squeeze(text, " ");
    textlib::RemoveBlanksBetweenFb2Tags(text);
    // Without `idForms` the three after-tag rows are left out, and blanks after tags with an id
    // stay.
    Rules rules;
    for (const Rule& rule : TightenRules)
        if (idForms || !rule.AfterTag) rules.push_back(rule);
    Apply(text, rules);
}

// Library road, in the order of its stages.
const Rules MergeTitleRules = {
    {"</title><empty-line/><title>", "<empty-line/>"},
    {"<empty-line/><section>", "<section>"},
    {"</title><empty-line/></section><section><title>", "<empty-line/>"},
    {"</title></section><section><title>", "<empty-line/>"},
    {"</title><title>", "<empty-line/>"},
};
// Order matters, as "<p" also matches "<poem". "</subtitle><poem" first gets an empty line from
// the "</subtitle><p" row, and the later "</subtitle><empty-line/><poem" row takes it out again.
// An epigraph after a paragraph, poem or subtitle starts a new section, since an epigraph may
// stand only near a section's start.
const Rules CheckSectionRules = {
    {"<empty-line/><poem", "<poem"},
    {"</poem><empty-line/>", "</poem>"},
    {"</title><empty-line/><epigraph", "</title><epigraph"},
    {"</epigraph><empty-line/><epigraph", "</epigraph><epigraph"},
    {"</title><empty-line/><subtitle", "</title><subtitle"},
    {"</title><empty-line/><p", "</title><p"},
    {"<section><epigraph><empty-line/>", "<section><epigraph>"},
    {"<section><epigraph id=", "<empty-line/>", true},
    {"</subtitle><epigraph", "</subtitle></section><section><epigraph"},
    {"</p><epigraph", "</p></section><section><epigraph"},
    {"</poem><epigraph", "</poem></section><section><epigraph"},
    {"</subtitle><p", "</subtitle><empty-line/><p"},
    {"</p><subtitle", "</p><empty-line/><subtitle"},
    {"</epigraph></section>", "</epigraph><empty-line/></section>"},
    {"</subtitle><empty-line/><poem", "</subtitle><poem"},
    {"<section><empty-line/><subtitle", "<section><subtitle"},
    {"<section><empty-line/><epigraph", "<section><epigraph"},
};
// The first row turns a section holding one empty line into a bare "<section></section>", which
// the second row removes. A section with only a title gets an empty line as its content when
// another titled section follows.
const Rules CleanSectionRules = {
    {"<section><empty-line/>", "<section>"},
    {"<section></section>", ""},
    {"</title></section><section><title", "</title><empty-line/></section><section><title"},
    {"</title></section><section><subtitle", "</title><subtitle"},
    {"</title></section><section><empty-line/><subtitle", "</title><subtitle"},
    {"<section><empty-line/></section>", ""},
    {"<section></section>", ""},
};
// Joins again what the split at epigraphs took apart. The first row puts an empty line after an
// epigraph that ends its section, so two neighbouring epigraph sections usually meet the fourth
// row, which makes them two epigraphs of one section.
const Rules EpigraphSectionRules = {
    {"</epigraph></section>", "</epigraph><empty-line/></section>"},
    {"</title></section><section><epigraph", "</title><epigraph"},
    {"<section></section>", ""},
    {"</epigraph><empty-line/></section><section><epigraph", "</epigraph><epigraph"},
    {"</epigraph></section><section><epigraph", "</epigraph><epigraph"},
};
const Rules ReplacementRules = {
    {"<section><empty-line/></section>", ""},
    {"<section></section>", ""},
    {"</text-author></poem><p", "</text-author></poem><empty-line/><p"},
    {"<section><empty-line/><p", "<section><p"},
    {"</epigraph></section>", "</epigraph><empty-line/></section>"},
    {"<empty-line/></epigraph>", "</epigraph>"},
    {"<empty-line/></stanza>", "</stanza>"},
    {"<empty-line/></poem>", "</poem>"},
    {"</p><empty-line/><epigraph", "</p></section><section><epigraph"},
};
// The row that moves an empty line from between two epigraphs into the first one stands after the
// row that drops empty lines at an epigraph's end. The other way round, the moved line would be
// lost.
const Rules UnusedEmptyLineRules = {
    {"</section><empty-line/></section>", "</section></section>"},
    {"<section><empty-line/>", "<section>"},
    {"<empty-line/></section>", "</section>"},
    {"<empty-line/><section", "<section"},
    {"</section><empty-line/>", "</section>"},
    {"<empty-line/><title", "<title"},
    {"</title><empty-line/>", "</title>"},
    {"<title><empty-line/>", "<title>"},
    {"<title id=", "<empty-line/>", true},
    {"<empty-line/><poem", "<poem"},
    {"</poem><empty-line/>", "</poem>"},
    {"<empty-line/></epigraph>", "</epigraph>"},
    {"</epigraph><empty-line/><epigraph", "<empty-line/></epigraph><epigraph"},
    {"<empty-line/></stanza>", "</stanza>"},
    {"<empty-line/></poem>", "</poem>"},
};
// UnusedEmptyLineRules also strips the empty line that was the only content after a title or
// epigraph; the last three rows put it back. They must stay last, or the "<empty-line/></section>"
// row would strip it again. "</title><empty-line/></section>" thus loses its line in the table
// before and regains it here.
const Rules LoneContentRules = {
    {"</section><empty-line/></section>", "</section></section>"},
    {"<section><empty-line/>", "<section>"},
    {"<empty-line/></section>", "</section>"},
    {"<empty-line/><section", "<section"},
    {"</section><empty-line/>", "</section>"},
    {"</title></section>", "</title><empty-line/></section>"},
    {"</epigraph></section>", "</epigraph><empty-line/></section>"},
    {"</annotation></section>", "</annotation><empty-line/></section>"},
};

// Needed a second time because Fb2RemoveControlChars, which runs just before, turns characters
// such as tabs into blanks and so can make new runs.
void TightenParagraphs(std::string& text, bool idForms) {
    Squeeze(text, " ");
    core::ReplaceAll(text, "<p> ", "<p>");
    if (idForms) DropAfterTag(text, "<p id=", " ");
}

void LibraryRoad(std::string& text) {
    Tighten(text, true);
    SqueezeEmptyLines(text);
    // Titles must be merged before sections are built, or each of the neighbouring titles would
    // open a section of its own.
    Apply(text, MergeTitleRules);
    BuildSections(text, true);
    RemoveEmptySections(text);
    // Comes after BuildSections, which fills BodyHead and looks for a section at the very start of
    // the text, where "<body>" stands from here on.
    Fb2AddBodyTitle(text);
    Apply(text, CheckSectionRules);
    SqueezeEmptyLines(text);
    Apply(text, CleanSectionRules);
    Fb2SplitSectionsAtEpigraphs(text);
    Apply(text, EpigraphSectionRules);
    // Must come before Fb2RemoveControlChars, which does not count "&nbsp;" as a reference and
    // would write "&amp;nbsp;".
    core::ReplaceAll(text, "&nbsp;", NoBreakSpace());
    Fb2RemoveControlChars(text);
    TightenParagraphs(text, true);
    CloseLastSection(text);
    Apply(text, ReplacementRules);
    Apply(text, UnusedEmptyLineRules);
    Squeeze(text, EmptyLineTag);
    Apply(text, LoneContentRules);
    Squeeze(text, EmptyLineTag);
}

// Normal road: with "multi empty lines" pairs of empty lines survive (a run
// of an even number becomes two, of an odd number three).
void EmptyLineRule(std::string& text, bool multi) {
    if (!multi) {
        SqueezeEmptyLines(text);
        return;
    }
    // A lone empty line holds no pair and stays one.
    Squeeze(text, "<empty-line/><empty-line/>");
    core::ReplaceAll(text, "<p><empty-line/><empty-line/></p>", "<empty-line/><empty-line/>");
}

void MergeTitles(std::string& text, bool multi) {
    // The rows with two empty lines matter only when pairs survive. Two titles joined over a pair
    // keep the pair between their paragraphs.
    if (multi)
        Apply(text,
              {{"</title><empty-line/><empty-line/><title>", "<empty-line/><empty-line/>"},
               {"</title><empty-line/><empty-line/></section><section><title>", "<empty-line/>"}});
    Apply(text, {{"</title><empty-line/><title>", "<empty-line/>"},
                 {"</title><title>", "<empty-line/>"}});
}

std::string CreditLines() {
    // These lines go in after the character pass, so the title, address and date must already be
    // fit for XML.
    return std::string(EmptyLineTag) + "<subtitle>This file was created</subtitle>" +
           "<subtitle>with " + core::ProgramTitle + " program</subtitle>" + "<subtitle>" +
           core::ContactAddress + "</subtitle>" + "<subtitle>" + core::ShortDateText() +
           "</subtitle>";
}

// A reference the file may carry as it is.
bool BeginsReference(const std::string& text, size_t at) {
    // The five names XML knows without a declaration; another name, such as "&copy;", gets its "&"
    // written out.
    static const char* const named[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char* name : named)
        if (text.compare(at, std::char_traits<char>::length(name), name) == 0) return true;
    size_t i = at + 1;
    if (i >= text.size() || text[i] != '#') return false;
    ++i;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    // At least one digit and a closing ";" are required: "&#160;" and "&#xA0;" pass, while "&#;"
    // and "&#12 " do not.
    const size_t digits = i;
    while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                   : std::isdigit(static_cast<unsigned char>(text[i]))))
        ++i;
    return i > digits && i < text.size() && text[i] == ';';
}

}  // namespace

std::string SectionCloseTagsFromMarks(const std::string& text) {
    const int32_t open = core::CountSubstring(text, SectionOpen, true);
    const int32_t closed = core::CountSubstring(text, SectionClose, true);
    std::string tags;
    // Three opened and one closed give two tags; when as many or more are closed, the result is
    // empty.
    for (int32_t i = closed; i < open; ++i) tags += SectionClose;
    return tags;
}

void Fb2RemoveControlChars(std::string& text) {
    // The bytes that change; the runs between them are copied whole.
    static const auto changes = [] {
        std::array<bool, 256> t{};
        // The two held angles are below 32 as well, so this range brings them to the branches
        // below.
        for (int c = 0; c < 32; ++c) t[c] = c != '\r' && c != '\n';
        t['&'] = true;
        return t;
    }();
    std::string out;
    out.reserve(text.size() + text.size() / 64);
    size_t copied = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A plain char may be negative for bytes above 127 and could not index the table.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!changes[c]) continue;
        out.append(text, copied, i - copied);
        copied = i + 1;
        // A reference keeps its "&", so a second run changes nothing: "a&b" becomes "a&amp;b" and
        // then stays.
        if (c == '&')
            out += BeginsReference(text, i) ? "&" : "&amp;";
        else if (c == LessThanHold)
            out += "&lt;";
        else if (c == GreaterThanHold)
            out += "&gt;";
        else
            out += ' ';
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

void Fb2AddBodyTitle(std::string& text) {
    Fb2State& s = Fb2();
    // A body with a title of its own keeps it, and one of an opened file that
    // had none gets none. The series line of the heading belongs to the
    // description's sequence.
    std::string title;
    // Author and title each become a paragraph, with an empty line between them only when both are
    // there: "A" and "B" give "<title><p>A</p><empty-line/><p>B</p></title>".
    if (!s.NoBodyTitle && s.BodyHead.find(KeptTitleOpen) == std::string::npos)
        for (const std::string* part : {&s.HeadingAuthor, &s.HeadingTitle}) {
            if (part->empty()) continue;
            if (!title.empty()) title += EmptyLineTag;
            title += "<p>" + *part + "</p>";
        }
    // The kept head follows the made title, because epigraphs belong after the title of a body.
    s.BodyTitle = (title.empty() ? "" : "<title>" + title + "</title>") + s.BodyHead;
    const size_t imageAt = s.HeadingPictureTaken ? text.find("<image") : std::string::npos;
    const size_t imageEnd = imageAt == std::string::npos ? imageAt : text.find('>', imageAt);
    if (imageEnd != std::string::npos) {
        std::string image = text.substr(imageAt, imageEnd - imageAt + 1);
        textlib::CollapseRepeatedSymbol(image, " ", "", true);
        image = core::TrimBlanks(image);
        core::ReplaceAll(text, image, "");
        // A copy takes the empty line that parts picture and title; the state keeps the body title
        // without it.
        std::string bodyTitle = s.BodyTitle;
        ReplaceFirst(bodyTitle, "<title>", "<title><empty-line/>");
        text = "<body>" + image + bodyTitle + text;
        return;
    }
    text = "<body>" + s.BodyTitle + text;
}

void Fb2SplitSectionsAtEpigraphs(std::string& text) {
    const std::string titleEnd = "</title>";
    if (text.find(titleEnd) == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    size_t done = 0;
    for (size_t end = text.find(titleEnd); end != std::string::npos;
         end = text.find(titleEnd, done)) {
        const size_t after = end + titleEnd.size();
        out.append(text, done, after - done);
        done = after;
        size_t section = text.find(SectionOpen, after);
        // A section right after the title is passed over.
        if (section != std::string::npos &&
            core::TrimBlanks(std::string_view(text).substr(after, section - after)).empty())
            section = text.find(SectionOpen, section + 1);
        if (section == std::string::npos) break;
        std::string chunk = text.substr(after, section - after);
        // With no closing tag before the next section, that section is nested in the titled one. A
        // section holds either sections or content, so content in between needs a section of its
        // own.
        if (chunk.find(SectionClose) == std::string::npos) {
            // The epigraphs right after the title are the section's own; what
            // stands after them before the nested section is content.
            const size_t own = EpigraphsEnd(chunk);
            std::string rest = chunk.substr(own);
            if (!IsBlankOrEmptyLines(rest)) {
                // Text that holds a further title is not wrapped as a whole.
                if (rest.find(titleEnd) == std::string::npos)
                    rest = SectionOpen + rest + SectionClose;
                // Each epigraph is cut off from what stands before and after it.
                // "<p>x</p><epigraph>e</epigraph><p>y</p>", wrapped above, becomes three sections,
                // the middle one with an empty line after its epigraph.
                core::ReplaceAll(rest, "<epigraph", "</section><section><epigraph");
                core::ReplaceAll(rest, "</epigraph>",
                                 "</epigraph><empty-line/></section><section>");
                chunk = chunk.substr(0, own) + rest;
            }
        } else {
            // This also cuts an epigraph off from a title right before it; on the library road
            // EpigraphSectionRules joins the two again.
            core::ReplaceAll(chunk, "<epigraph", "</section><section><epigraph");
        }
        out += chunk;
        done = section;
    }
    out.append(text, done, std::string::npos);
    text.swap(out);
}

void Fb2CleanBook(std::string& text, const OptionBoxes& boxes) {
    const bool multi = boxes.MultiEmptyLines == 1;
    Tighten(text, false);
    EmptyLineRule(text, multi);
    MergeTitles(text, multi);
    BuildSections(text, false);
    RemoveEmptySections(text);
    Fb2AddBodyTitle(text);
    // Removing empty sections can bring empty lines together, so the rule runs once more.
    EmptyLineRule(text, multi);
    core::ReplaceAll(text, "&nbsp;", NoBreakSpace());
    // A dialogue dash keeps its word on its line.
    if (textlib::BookCharset() != "Win1252")
        core::ReplaceAll(text, "<p>- ", "<p>-" + NoBreakSpace());
    Fb2RemoveControlChars(text);
    TightenParagraphs(text, false);
    CloseLastSection(text);
    // The credit lines end the book's last section, however deep it lies:
    // before the section ends (and the empty lines among them) at its end.
    size_t at = text.size();
    for (;;) {
        while (at > 0 && text[at - 1] == ' ') --at;
        bool stepped = false;
        for (const std::string_view end :
             {std::string_view(SectionClose), std::string_view(EmptyLineTag)}) {
            // The size test keeps the subtraction from going below zero. For
            // "<p>z</p><empty-line/>  </section>" the loop steps back to just after "</p>".
            if (at >= end.size() && text.compare(at - end.size(), end.size(), end) == 0) {
                at -= end.size();
                stepped = true;
                break;
            }
        }
        if (!stepped) break;
    }
    text.insert(at, CreditLines());
}

void Fb2InsertSections(std::string& text, const OptionBoxes& boxes) {
    if (boxes.BookForLibrary != 0)
        LibraryRoad(text);
    else
        Fb2CleanBook(text, boxes);
    // Done last on both roads, when no rule can touch the body's head any more. Fb2CleanBook
    // called by itself leaves the held spellings in the text.
    core::ReplaceAll(text, KeptTitleOpen, "<title>");
    core::ReplaceAll(text, KeptTitleClose, "</title>");
    core::ReplaceAll(text, KeptEpigraphOpen, "<epigraph");
    core::ReplaceAll(text, KeptEpigraphClose, "</epigraph>");
}

}  // namespace fb2
