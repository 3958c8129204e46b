#include "textlib/HtmlHead.h"

#include <algorithm>
#include <cctype>

#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

std::string Normalized(std::string text) {
    CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

// Empties the element found at [start, end) (0-based; end behind its end
// tag of `endTagLength` characters), keeping its tags.
void EmptyElement(std::string& html, size_t start, size_t end, size_t endTagLength) {
    const size_t gt = html.find('>', start);
    const size_t inner = gt + 1, innerEnd = end - endTagLength;
    if (gt == std::string::npos || inner > innerEnd) return;
    html.erase(inner, innerEnd - inner);
}

// The first heading start tag ("<H1" to "<H6", any letter case) at or after
// `from` (0-based), or npos.
size_t FindHeading(const std::string& html, size_t from) {
    for (size_t at = html.find('<', from); at != std::string::npos; at = html.find('<', at + 1)) {
        if (at + 3 < html.size() && (html[at + 1] == 'H' || html[at + 1] == 'h') &&
            html[at + 2] >= '1' && html[at + 2] <= '6' &&
            (html[at + 3] == '>' || html[at + 3] == ' '))
            return at;
    }
    return std::string::npos;
}

}  // namespace

void ExtractHtmlTitle(std::string& html) {
    HtmlTextState& state = HtmlText();
    state.CurrentAuthor.clear();
    state.CurrentTitle.clear();
    state.AuthorTitleFromHtml = false;
    const size_t p = core::FindText(html, "<title", 1, 1);
    if (p == 0 || p > 1000) return;
    int32_t start = 1, end = 0;
    std::string element, titleText;
    GetHtmlElement(html, "<title", "</title>", start, end, element, titleText, true, false, false,
                   false);
    if (start <= 0 || end <= 0 || core::TrimBlanks(titleText).empty()) return;
    state.CurrentAuthor = titleText;
    // The title element loses its text, and the first heading only when it
    // repeats the title: the same words elsewhere in the book stay.
    const size_t titleEnd = static_cast<size_t>(end - 1);
    const size_t heading = FindHeading(html, titleEnd);
    if (heading != std::string::npos) {
        const std::string level = html.substr(heading + 1, 2);
        int32_t hStart = static_cast<int32_t>(heading + 1), hEnd = 0;
        std::string hElement, hText;
        GetHtmlElement(html, "<" + level, "</" + level + ">", hStart, hEnd, hElement, hText, true,
                       false, false, true);
        if (hStart > 0 && hEnd > 0 && hText == Normalized(titleText))
            EmptyElement(html, static_cast<size_t>(hStart - 1), static_cast<size_t>(hEnd - 1), 5);
    }
    EmptyElement(html, static_cast<size_t>(start - 1), titleEnd, 8);
    state.AuthorTitleFromHtml = true;
    const size_t dot = state.CurrentAuthor.rfind('.');
    if (dot != std::string::npos) {
        state.CurrentTitle =
            core::TrimBlanks(std::string_view(state.CurrentAuthor).substr(dot + 1));
        state.CurrentAuthor =
            core::TrimBlanks(std::string_view(state.CurrentAuthor).substr(0, dot));
    }
}

void RemoveHtmlHeadAndBlocks(std::string& html, bool caseSensitive) {
    core::RemoveSpansBetween(html, "<head", "</head>", caseSensitive);
    if (html.find("<!") != std::string::npos)
        html = core::RegExpReplace(html, "<![^>]*>", "", false);
    RemoveTagBlocks(html, "<form", "</form>", caseSensitive, 500, 200, false);
    RemoveTagBlocks(html, "<script", "</script>", caseSensitive, 500, 200, false);
    // A style sheet of the body is no text of the book either.
    RemoveTagBlocks(html, "<style", "</style>", caseSensitive, 500, 200, false);
    if (core::Settings().RemoveTables == 1)
        RemoveTagBlocks(html, "<table", "</table>", caseSensitive, 500, 200, false);
    // Pictures and links stay in the book: nothing of them may run script.
    KeepSafePictureAndLinkTags(html);
}

namespace {

constexpr std::string_view Fb2InlineTags[] = {
    "<strong>", "</strong>", "<emphasis>", "</emphasis>",     "<sup>",           "</sup>",
    "<sub>",    "</sub>",    "</a>",       "<strikethrough>", "</strikethrough>"};

// True when the blank at `at` touches an inline tag or comes before a link.
bool TouchesFb2InlineTag(std::string_view text, size_t at) {
    const std::string_view before = text.substr(0, at), after = text.substr(at + 1);
    if (after.substr(0, 2) == "<a") return true;
    for (std::string_view tag : Fb2InlineTags)
        if (after.substr(0, tag.size()) == tag ||
            (before.size() >= tag.size() && before.substr(before.size() - tag.size()) == tag))
            return true;
    return false;
}

}  // namespace

// One pass over the tag ends: a blank (or stray backspace) between two tags
// goes when it follows an empty-element tag; a blank goes too unless it
// touches an inline tag. Stray backspaces left become blanks.
void RemoveBlanksBetweenFb2Tags(std::string& fb2) {
    std::string out;
    size_t copied = 0;
    for (size_t close = fb2.find('>'); close != std::string::npos && close + 2 < fb2.size();
         close = fb2.find('>', close + 1)) {
        const char blank = fb2[close + 1];
        if ((blank != ' ' && blank != '\b') || fb2[close + 2] != '<') continue;
        const bool afterEmpty = close > 0 && fb2[close - 1] == '/';
        if (!afterEmpty && (blank == '\b' || TouchesFb2InlineTag(fb2, close + 1))) continue;
        if (out.empty()) out.reserve(fb2.size());
        out.append(fb2, copied, close + 1 - copied);
        copied = close + 2;
    }
    if (copied > 0) {
        out.append(fb2, copied, std::string::npos);
        fb2.swap(out);
    }
    std::replace(fb2.begin(), fb2.end(), '\b', ' ');
}

}  // namespace textlib
