/*
 * Writes the program's small HTML pages, adds and removes the signature at the end of a book, lays
 * out HTML source in lines, and works on anchors and the selected picture in the live document.
 * The two signature routines belong together: removal searches for the span and sentence that
 * appending writes, and also knows an older form without the span. The line layouts edit the
 * caller's string and share their first steps. Some of them park escaped angle brackets as single
 * bytes, which ShowLiteralBrackets turns back into entities.
 */
#include "bookdoc/BookPages.h"

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "platform/html/TextRange.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"

namespace bookdoc {

namespace txt = textlib;
using html0::Replace;
using html0::Squeeze;

namespace {

std::string InProgramFolder(const std::string& name) {
    return core::JoinPath(core::Core().ProgramFolder, name);
}

std::string CharsetMetaTag(const std::string& name) {
    return "<meta content=\"text/html; charset=" + name + "\" http-equiv=\"Content-Type\">";
}

}  // namespace

// Counterpart of the replacements in FormatSavedHtmlLines and AddLineEndsAtElements, which leave
// these two bytes in the text.
void ShowLiteralBrackets(std::string& html) {
    Replace(html, "\x8B", "&lt;");
    Replace(html, "\x9B", "&gt;");
}

std::string TodayAsShortDate() {
    return core::ShortDateText();
}

namespace {

// True when what follows the signature sentence is what the program writes
// after it: at most a few short centred lines (address and date) and no other
// visible text.
bool OnlySignatureLinesFollow(const std::string& tail) {
    constexpr int MaxLines = 3;
    constexpr size_t MaxText = 200;
    // A run is a stretch of visible characters without a tag or blank between them, so a line of
    // two words counts as two runs.
    int runs = 0;
    size_t visible = 0;
    // Starts as true because the tail begins inside the line of the signature sentence.
    bool inRun = false, centred = true;
    for (size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '<') {
            const size_t gt = tail.find('>', i);
            if (gt == std::string::npos) return false;
            const std::string tag = core::LowerAnsi(tail.substr(i, gt - i + 1));
            // An opening tag decides by its own alignment, while breaks and spans leave the state
            // alone. The end of a block clears it, so text after "</DIV>" counts as book text
            // until another centred element opens.
            if (tag.compare(0, 2, "</") != 0 && tag.compare(0, 3, "<br") != 0 &&
                tag.compare(0, 5, "<span") != 0)
                centred = tag.find("align=center") != std::string::npos || tag == "<center>";
            else if (tag.compare(0, 2, "</") == 0 && tag != "</span>" && tag != "</font>" &&
                     tag != "</b>" && tag != "</i>")
                centred = false;
            inRun = false;
            i = gt;
            continue;
        }
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\xA0' || c == '\x7F') {
            inRun = false;
            continue;
        }
        if (c == '&' && tail.compare(i, 6, "&nbsp;") == 0) {
            // Five here and one from the loop step over the six characters of the entity.
            i += 5;
            continue;
        }
        if (!centred || ++visible > MaxText) return false;
        if (!inRun && ++runs > MaxLines) return false;
        inRun = true;
    }
    return true;
}

// The kept VuviderBook description that the own-file save appends after the
// signature does not count as book text.
std::string WithoutDescriptionBlock(const std::string& tail) {
    const size_t d = tail.find("<SPAN id=Fb2Description>");
    if (d == std::string::npos) return tail;
    const size_t c = html0::MatchingClose(tail, d, "<SPAN", "</SPAN>");
    // A block that never closes is taken to reach the end, so all of it is left out.
    if (c == std::string::npos) return tail.substr(0, d);
    return tail.substr(0, d) + tail.substr(c + 7);
}

}  // namespace

// A given charset name goes before useDocumentCharset, and bodyOnly leaves out the HTML and meta
// tags. BODY and HTML stay open for the caller to close. The two colours are written without
// quotes, so they must not contain blanks.
std::string MakeHtmlBodyHeader(const std::string& backColor, const std::string& textColor,
                               const std::string& fontSize, const std::string& fontFamily,
                               bool useDocumentCharset, const std::string& fontWeight,
                               const std::string& bottomMargin, const std::string& lineHeight,
                               bool bodyOnly, const std::string& charsetName) {
    std::string head;
    if (!bodyOnly) {
        std::string meta;
        if (!charsetName.empty()) {
            meta = CharsetMetaTag(charsetName);
        } else {
            meta = useDocumentCharset ? textlib::MakeDocumentCharsetMetaTag()
                                      : textlib::MakeCharsetMetaTag(false);
        }
        head = std::string("<HTML>") + CrLf + meta + CrLf;
    }
    head += "<BODY style=\"FONT-WEIGHT:" + fontWeight + "; FONT-SIZE:" + fontSize +
            "; MARGIN-BOTTOM:" + bottomMargin + "; LINE-HEIGHT:" + lineHeight +
            "; FONT-FAMILY:" + fontFamily + "\" text=" + textColor + " bgColor=" + backColor + ">" +
            CrLf;
    return head;
}

bool MakeBlankPageFile(const std::string& path) {
    std::string text =
        "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV></BODY></HTML>";
    std::string target = path;
    const std::string clipPage = InProgramFolder("FcClipEmpty.htm");
    // The clip pages get a body with nothing in it; other pages get a paragraph of four hard
    // blanks. The test for an empty path keeps it from matching a ClipEmptyPage that is not set.
    if (!path.empty() && (path == clipPage || path == core::Globals().ClipEmptyPage))
        text = "<HTML><BODY></BODY></HTML>";
    if (path.empty()) target = InProgramFolder("FoliocrafterBlank.htm");
    return core::WriteWholeFile(target, text);
}

bool MakeEmptyBookFile() {
    const std::string head = MakeHtmlBodyHeader("#FFFFFF", "#000000", "3", "Times New Roman", false,
                                                "normal", "245px", "normal", false, "");
    // The header leaves its tags open, so they are closed here after the first and last paragraph.
    const std::string text =
        head + FirstParagraphMarkup() + CrLf + LastParagraphMarkup + CrLf + "</BODY></HTML>";
    const std::string path = InProgramFolder("NewBook.html0");
    core::FileOperation(0, path);
    return core::WriteWholeFile(path, text);
}

// RemoveSignatureBlock looks for this span and for the sentence in its centred DIV, so a change of
// the markup here must be matched there. Without lineEnds the block is one line except for the
// break after the date, which is always written.
void AppendSignatureBlock(std::string& text, bool lineEnds) {
    const std::string le = lineEnds ? CrLf : "";
    text += std::string("<BR><SPAN id=FCSIGN>") + le;
    text += std::string("<DIV align=center>") + SignatureSentence + "</DIV>" + le;
    text += std::string("<DIV align=center>") + core::ContactAddress + "</DIV>" + le;
    text += "<DIV align=center>" + Html0Queries()->ShortDate() + "</DIV>" + CrLf;
    text += std::string("</SPAN>") + le;
    text += LastParagraphMarkup;
    text += le;
}

void RemoveSignatureBlock(std::string& text) {
    // Both forms hold the sentence; a book without it is not copied.
    if (core::FindText(text, "This file was created", 1, 1) == 0) return;
    // The span form: the last FCSIGN span that holds the program's sentence.
    const std::string lower = core::LowerAnsi(text);
    const std::string spanLower = core::LowerAnsi(SignatureSpanOpen);
    const std::string sentenceLower = core::LowerAnsi("This file was created");
    size_t s = lower.rfind(spanLower);
    // Goes backwards through the signature spans and passes over those without the sentence. Just
    // the span itself is cut; the text before and after it stays.
    while (s != std::string::npos) {
        const size_t c = lower.find("</span>", s);
        if (c != std::string::npos &&
            lower.substr(s, c - s).find(sentenceLower) != std::string::npos) {
            text.erase(s, c + 7 - s);
            return;
        }
        // At 0, s - 1 would wrap to the largest value and the search would start again from the
        // end.
        if (s == 0) break;
        s = lower.rfind(spanLower, s - 1);
    }
    // Books signed before the span existed: the signature lines end the book.
    const std::string lineLower =
        core::LowerAnsi(std::string("<DIV align=center>") + SignatureSentence);
    const std::string bareLower = core::LowerAnsi(SignatureSentence);
    size_t cut = lower.rfind(lineLower);
    if (cut == std::string::npos) {
        cut = lower.rfind(bareLower);
        if (cut == std::string::npos) return;
        // Take the opening tag the sentence stands in along with it.
        if (cut > 0 && text[cut - 1] == '>') {
            const size_t lt = text.rfind('<', cut - 1);
            // A closing tag before the sentence belongs to earlier text and is not taken along.
            if (lt != std::string::npos && text[lt + 1] != '/') cut = lt;
        }
    }
    // When the whole centred line was found, the sentence starts 18 characters after cut, behind
    // the opening tag. When the bare sentence was found with no tag taken along, both positions
    // are equal.
    const size_t sentence = lower.find(bareLower, cut);
    // The sentence must begin its own line and close the book.
    if (sentence != cut && text[sentence - 1] != '>') return;
    std::string tail = WithoutDescriptionBlock(text.substr(sentence + bareLower.size()));
    // FindText counts from 1 and gives 0 for no match, hence the minus 1 below. The check starts
    // at the first end tag, so the rest of the sentence's own line is not judged.
    const size_t lineEnd = core::FindText(tail, "</", 1, 0);
    if (lineEnd == 0 || !OnlySignatureLinesFollow(tail.substr(lineEnd - 1)))
        return;  // book text follows: the sentence is quoted, not a signature
    text.erase(cut);
}

void FormatSavedHtmlLines(std::string& text) {
    // Escaped brackets become single bytes for the layout and are still so on return; the caller
    // has to restore them.
    Replace(text, "&lt;", "\x8B");
    Replace(text, "&gt;", "\x9B");
    Squeeze(text, " ");
    Squeeze(text, CrLf);
    Squeeze(text, " ");
    txt::RemoveBlanksBetweenTags(text, true, true);
    // A line break right after the tag name is joined again, so that searches for openings such as
    // "<SPAN id=" find them.
    Replace(text, "<SPAN \r\n", "<SPAN ");
    Replace(text, "<DIV \r\n", "<DIV ");
    Replace(text, "<H2 \r\n", "<H2 ");
    Replace(text, "</H2>", "</H2>\r\n");
    Replace(text, "</DIV>", "</DIV>\r\n");
    Replace(text, "<BR>", "\r\n<BR>\r\n");
    // Neighbouring elements each bring their own line end: "</DIV><BR>" has two in a row by now,
    // and the squeeze leaves one.
    Squeeze(text, CrLf);
}

namespace {
// The openings are matched as whole tags, so a span with a further attribute gets no line end
// before it.
const char* const LineSpanOpenings[] = {"<SPAN id=title>",    "<SPAN id=subtitle>",
                                        "<SPAN id=epigraph>", "<SPAN id=cite>",
                                        "<SPAN id=verse>",    "<SPAN id=txtaut>"};

// Blanks squeezed, and line ends put before the line spans and around span
// ends and breaks: the first steps of both line layouts of the source.
void LineEndsAroundSpansAndBreaks(std::string& text) {
    Squeeze(text, " ");
    txt::RemoveBlanksBetweenTags(text, true, true);
    // Blanks were squeezed before, so at most one follows a line end and one pass is enough.
    Replace(text, "\r\n ", "\r\n");
    for (const char* o : LineSpanOpenings) Replace(text, o, std::string(CrLf) + o);
    Replace(text, "</SPAN>", "\r\n</SPAN>\r\n");
    Replace(text, "<BR>", "\r\n<BR>\r\n");
}
// Every end tag that begins "</H" in either case gets a line end before and
// after it: what the expression "(</H[^>]*>)" replaced by "\r\n$1\r\n" does.
void LineEndsAroundHeadingEnds(std::string& text) {
    // The text is rebuilt in one pass, with copied marking how far it has been taken over.
    // "a</H2>b" becomes "a", "</H2>" and "b" on three lines; "</HEAD>" and "</HTML>" match too.
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindNoCaseAscii(text, "</h"); at != std::string::npos;
         at = core::FindNoCaseAscii(text, "</h", copied)) {
        const size_t gt = text.find('>', at + 3);
        if (gt == std::string::npos) break;  // no later tag can close either
        if (out.empty()) out.reserve(text.size() + text.size() / 16);
        out.append(text, copied, at - copied);
        out += CrLf;
        out.append(text, at, gt + 1 - at);
        out += CrLf;
        copied = gt + 1;
    }
    // No end tag was found, and the text stays untouched.
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

}  // namespace

void AddLineEndsAtElements(std::string& text, bool keepEntities) {
    if (!keepEntities) {
        Replace(text, "&lt;", "\x8B");
        Replace(text, "&gt;", "\x9B");
    }
    LineEndsAroundSpansAndBreaks(text);
    LineEndsAroundHeadingEnds(text);
    Replace(text, "</DIV>", "</DIV>\r\n");
    // Must come last, because the steps above add line ends without looking at those already
    // there.
    Squeeze(text, CrLf);
}

// Changes the caller's text and returns a copy of the result as well. Unlike
// AddLineEndsAtElements, it puts the break before an opening DIV and not after its end.
std::string FormatHtml0SourceLines(std::string& text) {
    LineEndsAroundSpansAndBreaks(text);
    Replace(text, "<DIV", "\r\n<DIV");
    Squeeze(text, CrLf);
    // Hard blanks become entities first, so the next replacement also catches a blank that stood
    // between a raw 0xA0 byte and "</DIV>".
    Replace(text, "\xA0", "&nbsp;");
    Replace(text, "&nbsp; </DIV>", "&nbsp;</DIV>");
    return text;
}

void RemoveAnchorStyles() {
    html::Document* doc = LiveDocHooks().FileDoc();
    if (!doc) return;
    for (html::Element* a : doc->Anchors())
        if (a && a->HasAttribute("style")) a->RemoveAttribute("style");
}

std::string GetSelectedPicturePath() {
    html::Document* doc = LiveDocHooks().FileDoc();
    if (!doc) return "";
    html::Selection sel = html::GetSelection(doc);
    std::string markup;
    // A picture selected as an object gives its own markup. In a text selection the first IMG
    // inside the range is taken.
    if (html::Element* control = sel.ControlItem())
        markup = control->OuterHtml();
    else
        markup = sel.CreateRange().HtmlText();
    Replace(markup, " \r\n", " ");
    const size_t p = markup.find("<IMG");
    if (p == std::string::npos) return "";
    const size_t gt = markup.find('>', p);
    if (gt == std::string::npos) return "";
    std::string tag = markup.substr(p, gt - p + 1);
    // Blanks are decoded before the source is resolved, because the path is looked up on the disk.
    Replace(tag, "%20", " ");
    const std::string src = txt::GetAttributeValue(tag, "src", false);
    if (src.empty()) return "";
    const std::string path = txt::ResolvePicturePath(core::Session(), src, false, "", false, "");
    // A source that leads to no existing file gives "", the same answer as no picture.
    return !path.empty() && core::FileExists(path) ? path : "";
}

}  // namespace bookdoc
