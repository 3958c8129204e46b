// Export text shaping: dash styles, paragraph indents, paragraph separation and
// the cut of a test book, as fixed sequences of literal replacements.
#include <string_view>
#include <utility>
#include <vector>

#include "core/MainWindowHost.h"
#include "core/StringHelpers.h"
#include "editops/EditopsMessages.h"
#include "editops/Transforms.h"
#include "textlib/TextPrimitives.h"

namespace editops {
namespace {

// Paragraphs are recognised by this exact opening tag, so one with another alignment or a further
// attribute passes through the rules built on it unchanged.
const std::string Par = "<DIV align=justify>";
const std::string Nbsp = "&nbsp;";
// The dash and ellipsis codes are single bytes of the Windows code pages. In UTF-8 the same values
// occur inside longer characters, so the text has to be in its one-byte form here.
const char EnDash[] = "\x96";
const char EmDash[] = "\x97";
const char Ellipsis[] = "\x85";

using Rule = std::pair<std::string, std::string>;

// Each rule runs over the whole text before the next one starts, so a later rule sees what the
// earlier ones wrote and the order of the list matters.
void ApplyRules(std::string& text, const std::vector<Rule>& rules) {
    for (const Rule& r : rules) core::ReplaceAll(text, r.first, r.second);
}

void SqueezeBlanks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
}

// The dialogue and punctuation rules of the dash styles, with D the style's
// dash and E the ellipsis.
std::vector<Rule> DashRules(const std::string& d) {
    const std::string e = Ellipsis;
    // Longer patterns come before their own beginnings. Were the bare "-" rule to run before "- ",
    // the blank would be left standing after the &nbsp;. With an ellipsis, " … - Yes" at a
    // paragraph start becomes "… - Yes", then "…- Yes", then the ellipsis, the dash and
    // "&nbsp;Yes".
    std::vector<Rule> rules = {
        {Par + " " + e, Par + e},
        {Par + e + " -", Par + e + "-"},
        {Par + e + "- ", Par + e + d + Nbsp},
        {Par + e + "-", Par + e + d + Nbsp},
        {Par + "- ", Par + d + Nbsp},
        {Par + "-&nbsp;", Par + d + Nbsp},
        {Par + "-", Par + d + Nbsp},
        {" -</DIV>", " " + d + "</DIV>"},
    };
    for (const char* wrap : {"<I>", "<B>"}) {
        rules.push_back({Par + wrap + "- ", Par + wrap + d + Nbsp});
        rules.push_back({Par + wrap + "-&nbsp;", Par + wrap + d + Nbsp});
    }
    rules.push_back({Par + "<I><B>-&nbsp;", Par + "<I><B>" + d + Nbsp});
    rules.push_back({Par + "<I><B>- ", Par + "<I><B>" + d + Nbsp});
    rules.push_back({Par + "<B><I>- ", Par + "<B><I>" + d + Nbsp});
    rules.push_back({Par + "<B><I>-&nbsp;", Par + "<B><I>" + d + Nbsp});
    // Inside a line a hyphen needs a blank or &nbsp; on both sides to become a dash, so the one in
    // "well-known" stays.
    rules.push_back({" - ", " " + d + " "});
    rules.push_back({"&nbsp;- ", Nbsp + d + " "});
    rules.push_back({" -&nbsp;", " " + d + Nbsp});
    for (const char* mark : {",", ".", "?", "!"}) {
        rules.push_back({std::string(mark) + "- ", mark + d + " "});
        rules.push_back({std::string(mark) + "-&nbsp;", mark + d + Nbsp});
    }
    // A mark, blank, hyphen and blank were already taken by the " - " rule. What is left here is a
    // hyphen stuck to the next word: ", -yes" gets the dash and a blank after it.
    for (const char* mark : {",", ".", "?", "!"})
        rules.push_back({std::string(mark) + " -", std::string(mark) + " " + d + " "});
    return rules;
}

// The paragraph opening followed by each inline wrapper form: "", "<I>",
// "<B>", "<I><B>", "<B><I>".
const std::vector<std::string>& Wrappers() {
    static const std::vector<std::string> forms = {"", "<I>", "<B>", "<I><B>", "<B><I>"};
    return forms;
}

void RemoveIndents(std::string& text) {
    // Groups of four go everywhere in the text, not just at paragraph starts. Of six leading
    // &nbsp; this takes four and leaves two for the loop below.
    core::ReplaceAll(text, "&nbsp;&nbsp;&nbsp;&nbsp;", "");
    for (const std::string& wrap : Wrappers()) core::ReplaceAll(text, Par + " " + wrap, Par + wrap);
    const std::string leadingNbsp = Par + Nbsp;
    for (int pass = 0; pass < 7 && text.find(leadingNbsp) != std::string::npos; ++pass)
        core::ReplaceAll(text, leadingNbsp, Par);
}

}  // namespace

// Any other style name returns before the message and leaves the text as it is.
void ChangeDashStyle(std::string& text, const std::string& style, bool quiet) {
    if (style != "short" && style != "middle" && style != "long") return;
    if (!quiet) core::ShowStatusBusy(Msg(MsgId::ChangingDashes), false, false);
    // Existing dashes are first reduced to hyphens, so the rules need to know one sign and a text
    // can go from one style to another. A dash between digits, as in a range of years, matches no
    // rule afterwards and stays a hyphen.
    core::ReplaceAll(text, EnDash, "-");
    core::ReplaceAll(text, EmDash, "-");
    if (style == "short") return;
    core::ReplaceAll(text, "...", Ellipsis);
    ApplyRules(text, DashRules(style == "middle" ? EnDash : EmDash));
    SqueezeBlanks(text);
}

// A count of zero or less, or an empty unit, still removes the old indents unless keepExisting is
// set. With keepExisting the new units go in front of the old ones.
void SetParagraphIndent(std::string& text, int16_t count, const std::string& unit,
                        bool keepExisting) {
    if (!keepExisting) RemoveIndents(text);
    if (unit.empty() || count <= 0) return;
    std::string indent;
    for (int16_t i = 0; i < count; ++i) indent += unit;
    core::ReplaceAll(text, Par, Par + indent);
}

void ReplaceEmptyParagraphsWithBr(std::string& text, bool quiet) {
    if (!quiet) core::ShowStatusBusy(Msg(MsgId::EmptyParagraphs), false, false);
    SqueezeBlanks(text);
    for (const char* inner : {"", " ", "<I></I>", "<B></B>", "<I><B></B></I>", "<B></I><I></B>"})
        core::ReplaceAll(text, Par + inner + "</DIV>", "<BR>");
}

void SeparateParagraphsWithBr(std::string& text, bool quiet) {
    if (!quiet) core::ShowStatusBusy(Msg(MsgId::SeparatingParagraphs), false, false);
    SqueezeBlanks(text);
    // Closing the gap first lets one rule serve both forms. Paragraphs already parted by <BR> no
    // longer match it, so a second run adds nothing.
    core::ReplaceAll(text, "</DIV> " + Par, "</DIV>" + Par);
    core::ReplaceAll(text, "</DIV>" + Par, "</DIV><BR>" + Par);
}

void TrimParagraphStarts(std::string& text) {
    SqueezeBlanks(text);
    ApplyRules(text, {{Par + " ", Par},
                      {Par + "<I> ", Par + "<I>"},
                      {Par + "<B> ", Par + "<B>"},
                      {Par + "<I> <B>", Par + "<I><B>"},
                      {Par + "<B> <I> ", Par + "<B><I>"},
                      {Par + "<I><B> ", Par + "<I><B>"},
                      {Par + "<B><I> ", Par + "<B><I>"}});
    SqueezeBlanks(text);
    // The blank after a leading hyphen becomes &nbsp;, which keeps the hyphen on the same line as
    // the first word.
    for (const std::string& wrap : Wrappers())
        core::ReplaceAll(text, Par + wrap + "- ", Par + wrap + "-&nbsp;");
}

// Positions count from 1 and 0 means not found. The cut falls before the first paragraph found
// from startPosition on: a hit at 101 keeps 100 characters. Without a hit the text stays whole.
void BalanceSpansAtEnd(std::string& text, int32_t startPosition) {
    if (startPosition < 1) return;
    const size_t cut = core::FindText(text, Par, static_cast<size_t>(startPosition));
    if (cut == 0) return;
    text.resize(cut - 1);
    core::ReplaceAll(text, "</BODY>", "");
    core::ReplaceAll(text, "</HTML>", "");
    // The closing tags of the page are gone by now, so the added </SPAN> tags land inside the
    // body. Three opened and one closed give two more; a surplus of closing tags adds none.
    const int32_t open = core::CountSubstring(text, "<SPAN", true);
    const int32_t closed = core::CountSubstring(text, "</SPAN>", true);
    for (int32_t i = closed; i < open; ++i) text += "</SPAN>";
    text += "</BODY></HTML>";
}

}  // namespace editops
