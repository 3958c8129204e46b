/*
 * Reduces pasted HTML to the book's own simple paragraphs, in place. Blocks whose text must not
 * show go first, then line breaks become CR and the few tags worth keeping are hidden behind
 * control bytes, so that the general tag removal passes them by. What is left is a run of lines
 * divided by CR, and these are wrapped one by one as a title, a justified paragraph or an empty
 * line. The steps depend on their order, since each relies on the marks left by those before it.
 */
#include "textlib/ClipboardHtml.h"

#include <algorithm>

#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextlibMessages.h"

namespace textlib {
namespace {

constexpr char KeptOpen = '\x01', KeptClose = '\x02', TitleMark = '\x03';
const char* const Indent = "&nbsp;&nbsp;&nbsp;&nbsp;";

using core::ReplaceAll;

// The character after the name must end it, otherwise ABBR would pass for the link tag A.
bool IsTagNameEnd(char c) {
    return c == ' ' || c == '>' || c == '\r' || c == '\n' || c == '\t' || c == '/';
}

// IMG and A start tags are kept (with their safe attributes only); every
// other tag is left for the tag removal.
std::string KeepPictureAndLinkTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        size_t nameLength = 0;
        if (text.compare(lt + 1, 3, "IMG") == 0 && lt + 4 < text.size() &&
            IsTagNameEnd(text[lt + 4]))
            nameLength = 3;
        else if (text.compare(lt + 1, 1, "A") == 0 && lt + 2 < text.size() &&
                 IsTagNameEnd(text[lt + 2]))
            nameLength = 1;
        if (nameLength == 0) continue;
        const size_t gt = text.find('>', lt + 1);
        // A tag that is never closed ends the scan; the text from there on is copied unchanged by
        // the last append.
        if (gt == std::string::npos) break;
        out.append(text, copied, lt - copied);
        out += KeptOpen;
        out += KeepSafeTagAttributes(text.substr(lt + 1, gt - lt - 1));
        out += KeptClose;
        copied = gt + 1;
        lt = gt;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

void SqueezeAndTrim(std::string& text) {
    CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
}

}  // namespace

void FormatClipboardHtml(std::string& html) {
    std::string& t = html;
    // Escaped brackets become single angle quotes before entities are decoded, so that literal
    // text such as "a &lt; b" is not taken for a tag later.
    ReplaceAll(t, "&lt;", "\x8B");
    ReplaceAll(t, "&gt;", "\x9B");
    ReplaceAll(t, "&nbsp;", " ");
    std::replace(t.begin(), t.end(), '\xA0', ' ');
    ShowStatusBusy(StatusText(TextStatus::ClipboardBadTags));
    // The tag removal further down drops tags but leaves the text between them, so whole blocks
    // have to go here.
    core::RemoveSpansBetween(t, "<HEAD", "</HEAD>", false);
    t = core::RegExpReplace(t, "<![^>]*>", "", false);
    RemoveTagBlocks(t, "<FORM", "</FORM>", false, 500, 200, false);
    RemoveScriptBlocks(t);
    ShowStatusBusy(StatusText(TextStatus::ClipboardEntities));
    ReplaceHtmlEntities(t);

    ShowStatusBusy(StatusText(TextStatus::ClipboardStyles));
    // Clears the marker bytes from the incoming text, after entity replacement and before the
    // first marker is written, so that those found later were set below.
    std::erase_if(t, [](char c) { return c == KeptOpen || c == KeptClose || c == TitleMark; });
    ReplaceAll(t, "\r\n", "\r");
    // A break after a blank is mere source wrapping: "one", blank, CR, "two" becomes "one two". A
    // CR without a blank before it stays and divides paragraphs.
    ReplaceAll(t, " \r", " ");
    std::erase(t, '\n');
    if (core::Settings().KeepEmptyLinesOnPaste == 1)
        ReplaceAll(t, "</P>", "\r", core::AnsiLowerTable());
    t = core::RegExpReplace(t, "<BR[^>]*>", "\r", false);
    t = core::RegExpReplace(t, "<HR[^>]*>", "\r", false);
    // The literals with B are split because B is a hex digit and would be read as part of the
    // escape before it.
    static const char* const inlineTags[][2] = {{"<STRONG>",
                                                 "\x01"
                                                 "B\x02"},
                                                {"</STRONG>", "\x01/B\x02"},
                                                {"<EM>", "\x01I\x02"},
                                                {"</EM>", "\x01/I\x02"},
                                                {"<B>",
                                                 "\x01"
                                                 "B\x02"},
                                                {"</B>", "\x01/B\x02"},
                                                {"<I>", "\x01I\x02"},
                                                {"</I>", "\x01/I\x02"},
                                                {"<SUB>", "\x01SUB\x02"},
                                                {"</SUB>", "\x01/SUB\x02"},
                                                {"<SUP>", "\x01SUP\x02"},
                                                {"</SUP>", "\x01/SUP\x02"},
                                                {"<U>", "\x01U\x02"},
                                                {"</U>", "\x01/U\x02"}};
    for (const auto& tag : inlineTags) ReplaceAll(t, tag[0], tag[1]);
    t = KeepPictureAndLinkTags(t);
    ReplaceAll(t, "</A>", "\x01/A\x02");
    for (const char* heading : {"<H1", "<H2", "<H3", "<H4", "<H5", "<H6"})
        ReplaceAll(t, heading, "\x03<H");
    // Closes the tag early, puts the title mark outside it and opens a new tag with the remaining
    // attributes, so the mark survives the tag removal.
    ReplaceAll(t, " align=center", ">\x03<");
    ReplaceAll(t, " align=\"center\"", ">\x03<");
    t = ReplaceTags(t, "");
    std::replace(t.begin(), t.end(), KeptOpen, '<');
    std::replace(t.begin(), t.end(), KeptClose, '>');
    SqueezeAndTrim(t);
    // Works after the squeeze, which leaves a single blank at most before a CR.
    ReplaceAll(t, " \r", "\r");
    CollapseRepeatedSymbol(t, "\r\r", "", true);
    SqueezeAndTrim(t);

    if (t.size() < 20 && IsEmptyText(t, false, true)) {
        t.clear();
    } else if (t.find('\r') == std::string::npos) {
        t = std::string("<DIV align=justify>") + Indent + t + "</DIV>";
    } else {
        // En and em dashes become hyphens, which the dash pairs below look for.
        std::replace(t.begin(), t.end(), '\x96', '-');
        std::replace(t.begin(), t.end(), '\x97', '-');
        ShowStatusBusy(StatusText(TextStatus::ClipboardElements));
        const std::string titleColor =
            core::Settings().TitleColor.empty() ? "#001950" : core::Settings().TitleColor;
        std::string out;
        out.reserve(t.size() + t.size() / 4);
        size_t from = 0;
        for (;;) {
            const size_t cr = t.find('\r', from);
            // The last line has no CR, so it runs to the end of the text. "a", CR, CR, "b" gives
            // three lines, the middle one empty.
            const std::string line = core::TrimBlanks(
                std::string_view(t).substr(from, cr == std::string::npos ? cr : cr - from));
            if (IsEmptyText(line, false, true)) {
                out += "<BR>";
            } else if (line.find(TitleMark) != std::string::npos) {
                out += "<SPAN id=title><DIV align=center><FONT color=" + titleColor + "><B>" +
                       line + "</B></FONT></DIV></SPAN>";
            } else {
                out += "<DIV align=justify>";
                out += Indent;
                out += line;
                out += "</DIV>";
            }
            if (cr == std::string::npos) break;
            from = cr + 1;
        }
        t = std::move(out);
        // Marks go before the tidying, as one standing between an indent and a tag would keep a
        // pair from matching.
        std::erase(t, TitleMark);
        // Ties an opening dialogue dash to its first word and drops blanks around a leading bold
        // or italic tag, which would widen the indent.
        static const char* const tidy[][2] = {
            {"&nbsp;&nbsp;&nbsp;&nbsp;- ", "&nbsp;&nbsp;&nbsp;&nbsp;-&nbsp;"},
            {"&nbsp; <B>", "&nbsp;<B>"},
            {"<B> -&nbsp;", "<B>-&nbsp;"},
            {"&nbsp;<B> ", "&nbsp;<B>"},
            {"&nbsp; <I>", "&nbsp;<I>"},
            {"<I> -&nbsp;", "<I>-&nbsp;"},
            {"&nbsp;<I> ", "&nbsp;<I>"}};
        for (const auto& pair : tidy) ReplaceAll(t, pair[0], pair[1]);
    }
    std::erase(t, TitleMark);
    // Runs of empty lines are collapsed while they still have this fixed form, before the
    // configured markup replaces it.
    CollapseRepeatedSymbol(t, "<BR>", "", true);
    ReplaceAll(t, "<BR>", HtmlText().EmptyParagraphMarkup);
}

}  // namespace textlib
