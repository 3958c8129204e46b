/*
 * Picks elements, attribute values and plain text out of HTML by searching strings, without
 * building a tree. Positions are 1-based, with 0 for not found, as core::FindText gives them; Sub
 * and Find keep to that convention, and direct indexing has to subtract one. The routines share no
 * state and do not call one another. The lookups answer an empty string when nothing fits, so a
 * caller cannot tell an absent value from an empty one.
 */
#include "bookdoc/Html0TextStandIns.h"

#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace bookdoc::textstand {

namespace {
// The end is exclusive, so the position of a delimiter can be passed as it is: Sub of "abcdef"
// from 2 to 4 gives "bc". An empty or reversed range gives an empty string.
std::string Sub(const std::string& t, size_t from1, size_t toExcl1) {
    // 1-based from, 1-based exclusive end
    if (from1 < 1 || toExcl1 <= from1 || from1 > t.size()) return "";
    return t.substr(from1 - 1, toExcl1 - from1);
}
size_t Find(const std::string& t, const std::string& s, size_t start, bool exact = true) {
    return core::FindText(t, s, start, exact ? 0 : 1);
}
}  // namespace

// Blanks next to inline tags are visible text, so they are parked as the character 8 while the
// remaining blanks between tags are deleted, then turned back. The parking has to come first, or
// the blank between two inline tags would be lost. With paragraphEnd set, a blank between a tag
// and a closing p is not parked and goes too.
void RemoveBlanksBetweenTags(std::string& text, bool exactCase, bool paragraphEnd) {
    const int mode = exactCase ? 0 : 1;
    static const char* const inlineTags[] = {"<B>",   "</B>",   "<I>",  "</I>",  "<SUP>", "</SUP>",
                                             "<SUB>", "</SUB>", "<U>",  "</U>",  "</A>",  "</FONT>"};
    for (const char* tag : inlineTags) {
        text = core::ReplaceText(text, std::string(" ") + tag, std::string("\x08") + tag, mode);
        text = core::ReplaceText(text, std::string(tag) + " ", std::string(tag) + "\x08", mode);
    }
    if (!paragraphEnd) text = core::ReplaceText(text, " </p>", "\x08</p>", 0);
    text = core::ReplaceText(text, " <A", "\x08<A", mode);
    text = core::ReplaceText(text, " <FONT", "\x08<FONT", mode);
    text = core::ReplaceText(text, "> <", "><", 0);
    for (char& c : text)
        if (c == '\x08') c = ' ';
}

// Only the first occurrence of the name is examined, and the characters around it decide which
// form the value has. For a style holding "width: 20px", c1 is a colon and c2 a blank; the value
// runs to the closing quote as "20px", and the unit step below makes it "20".
std::string GetAttributeValue(const std::string& tag, const std::string& name,
                              bool caseSensitive) {
    std::string t = core::ReplaceText(tag, "%20", " ");
    t = core::ReplaceText(t, "\r\n", " ");
    textlib::CollapseRepeatedSymbol(t, " ", "", true);
    const size_t p = Find(t, name, 1, caseSensitive);
    // Position 1 is refused because a name inside a tag has at least the opening bracket before
    // it.
    if (p == 0 || p == 1) return "";
    const size_t k = p + name.size();
    auto at = [&](size_t i) -> char { return i >= 1 && i <= t.size() ? t[i - 1] : '\0'; };
    const char b = at(p - 1), c1 = at(k), c2 = at(k + 1);
    std::string raw;
    if (c1 == '=' && c2 == '\'') {
        size_t e = Find(t, "'", k + 2);
        if (e == 0) return "";
        raw = Sub(t, k + 2, e);
    } else if (c1 == ':' && c2 == ' ') {
        size_t e = Find(t, ";", k);
        if (e == 0) e = Find(t, "'", k);
        if (e == 0 && t.find('"') != std::string::npos) e = Find(t, "\"", k);
        if (e == 0) e = Find(t, ">", k);
        if (e == 0 || e < k + 2) return "";
        raw = Sub(t, k + 2, e);
    } else if (c1 == '=' && c2 == '"') {
        size_t e = Find(t, "\"", k + 2);
        if (e == 0) return "";
        raw = Sub(t, k + 2, e);
    } else if (b == ' ' && c1 == '=') {
        size_t e = Find(t, " ", k + 1);
        if (e == 0) e = Find(t, ">", k + 1);
        if (e == 0) return "";
        raw = Sub(t, k + 1, e);
    } else if (c1 == '"' && !name.empty() && name.back() == '=') {
        // Here the caller's name already ends in the equals sign, so k is the opening quote, and
        // raw keeps both quotes. Values of several words, or with a colon or semicolon, are
        // refused.
        size_t e = Find(t, "\"", k + 2);
        if (e == 0) return "";
        raw = Sub(t, k, e + 1);
        std::string noBlanks = core::ReplaceText(raw, " ", "");
        std::string trimmed = core::TrimBlanks(raw);
        if ((noBlanks.size() > 2 && trimmed.find(' ') != std::string::npos) ||
            raw.find_first_of(":;") != std::string::npos)
            raw.clear();
    } else {
        return "";
    }
    std::string lname = core::LowerAnsi(name);
    // For "id=" the quotes stay part of the result: id="a1" comes back as "a1" with its quotes.
    if (lname != "value" && lname != "id=") raw = core::ReplaceText(raw, "\"", "");
    // A percentage loses its sign, so 50% and a plain 50 read the same to the caller.
    raw = core::ReplaceText(raw, "%", "");
    if (core::FindText(raw, "file:///", 1, 1) != 0) {
        raw = core::ReplaceText(raw, "%20", " ");
        raw = core::ReplaceText(raw, "file:///", "", 1);
        raw = core::ReplaceText(raw, "/", "\\");
    }
    if (Find(name, "href", 1, caseSensitive) != 0) {
        // Only the part after the last # is kept, so book.htm#n5 gives n5; a link without # stays
        // whole.
        size_t h = raw.rfind('#');
        if (h != std::string::npos) raw = raw.substr(h + 1);
        raw = core::ReplaceText(raw, "#", "");
    }
    if (lname == "width" || lname == "height") {
        raw = core::ReplaceText(raw, "px", "", 1);
        raw = core::TrimBlanks(raw);
    }
    return raw;
}

std::string GetHtmlElementById(const std::string& html, const std::string& id,
                               bool caseSensitive) {
    const size_t p = Find(html, "id=" + id, 1, caseSensitive);
    if (p == 0) return "";
    // p is 1-based, so p - 1 is the offset of the id itself, and the backward search lands on the
    // bracket that opens its tag.
    const size_t ltIdx = html.rfind('<', p - 1);
    if (ltIdx == std::string::npos) return "";
    const size_t lt = ltIdx + 1;
    const size_t gt = Find(html, ">", p);
    const size_t sp = Find(html, " ", lt);
    if (gt == 0 || sp == 0) return "";
    const std::string name = core::TrimBlanks(Sub(html, lt + 1, sp));
    const std::string close = "</" + name + ">";
    // The first closing tag of that name ends the element. With caseSensitive set, it must repeat
    // the letter case of the start tag.
    const size_t e = Find(html, close, lt, caseSensitive);
    if (e == 0) return "";
    return Sub(html, lt, e + close.size());
}

std::string HtmlToPlainText(const std::string& html, bool joinLines) {
    std::string t = html;
    if (joinLines) {
        t = core::ReplaceText(t, "\r\n", " ");
        t = core::ReplaceText(t, "\r", " ");
        t = core::ReplaceText(t, "\n", " ");
        textlib::CollapseRepeatedSymbol(t, " ", "", true);
    }
    // Brackets are decoded before tags are stripped, so a tag written with escaped brackets is
    // removed like a real one.
    t = core::ReplaceText(t, "&lt;", "<");
    t = core::ReplaceText(t, "&gt;", ">");
    t = core::RegExpReplace(t, "<[^>]*>", "", true);
    // Has to precede the last replacement, which drops the remaining short entities without
    // decoding them: "a&amp;b" becomes "ab".
    t = core::ReplaceText(t, "&nbsp;", " ");
    t = core::ReplaceText(t, "\xA0", " ");
    t = core::RegExpReplace(t, "&[^;]{0,8};", "", false);
    return t;
}

void RemoveHtmlHeadAndBlocks(std::string& html, bool caseSensitive) {
    core::RemoveSpansBetween(html, "<HEAD", "</HEAD>", caseSensitive);
    // Comments go before the general declaration pattern below, which stops at the first closing
    // bracket and would leave the rest of a comment that contains one.
    core::RemoveSpansBetween(html, "<!--", "-->", true);
    core::RemoveSpansBetween(html, "<SCRIPT", "</SCRIPT>", caseSensitive);
    core::RemoveSpansBetween(html, "<STYLE", "</STYLE>", caseSensitive);
    core::RemoveSpansBetween(html, "<FORM", "</FORM>", caseSensitive);
    html = core::RegExpReplace(html, "<![^>]*>", "", true);
    html = core::RegExpReplace(html, "<\\?[^>]*>", "", true);
}

}  // namespace bookdoc::textstand
