/*
 * Turns the book's html into the content document the publisher compiles. MobiBookDocument passes
 * one string through a fixed chain: cleaning and chapter headings, block tags, links, empty lines,
 * indents, tables, the outer page with its credit block, and last the pictures. The early steps
 * reduce paragraphs and headings to a few exact tag strings, and the later steps find them by
 * plain comparison, so neither the order nor those strings can change alone. Pictures are made
 * into the target folder on the way, and MobiPrepareBookHtml writes the finished text beside them.
 */
#include "palmlit/MobiText.h"

#include <algorithm>
#include <cctype>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "hyphen/MobiFitting.h"
#include "importers/Fb2Kept.h"
#include "palmlit/PalmFitting.h"
#include "palmlit/PalmMessages.h"
#include "palmlit/PalmText.h"
#include "pictures/PalmPictures.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

const std::string MobiNbsp = "\xA0";
const std::string MobiCrLf = "\r\n";
// This and the next two strings are both output and search keys: MobiBlocks writes them, while
// MobiEmptyLines and MobiIndents look for them letter for letter.
const std::string MobiJustified = "<DIV align=justify>";
const std::string MobiCentred = "<DIV align=center>";
const std::string MobiHeading = "<H2 align=center>";

void MobiCollapse(std::string& html, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(html, symbol, "", true);
}

bool MobiIsHeadingTag(std::string_view tag) {
    // The name starts at 1, or at 2 after a slash. For "</H2>" that gives 'H' at 2 and the digit
    // at 3. The digit test keeps "<HR>" and "<HTML>" out.
    const size_t at = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
    return tag.size() > at + 1 && (tag[at] == 'H' || tag[at] == 'h') && tag[at + 1] >= '1' &&
           tag[at + 1] <= '6';
}

// True when the markup holds text a reader sees, headings aside.
bool MobiHoldsText(std::string_view markup) {
    bool inHeading = false;
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        if (c == '<') {
            const size_t end = markup.find('>', i);
            // An unclosed tag swallows the rest of the markup, so nothing after it counts as text.
            if (end == std::string_view::npos) return false;
            const std::string_view tag = markup.substr(i, end + 1 - i);
            // Only heading tags move this flag; other tags inside a heading leave it set, so a
            // bold title is still not taken for text.
            if (MobiIsHeadingTag(tag)) inHeading = tag[1] != '/';
            i = end;
        } else if (markup.compare(i, 6, "&nbsp;") == 0) {
            // Five here and one from the loop step over the six characters of the entity.
            i += 5;
        } else if (!inHeading && !std::isspace(static_cast<unsigned char>(c)) &&
                   static_cast<unsigned char>(c) != 0xA0) {
            return true;
        }
    }
    return false;
}

// The lines of a title span as one heading's: its paragraphs apart by line
// breaks.
std::string MobiHeadingLines(std::string inner) {
    // Opening DIV tags are dropped and closing ones become breaks: "<DIV>One</DIV><DIV>Two</DIV>"
    // gives "One<BR>Two<BR>", and the trimming at the end leaves "One<BR>Two". Other tags pass
    // through unchanged.
    std::string out;
    for (size_t at = 0; at < inner.size();) {
        const size_t open = core::FindNoCaseAscii(inner, "<DIV", at);
        const size_t close = core::FindNoCaseAscii(inner, "</DIV>", at);
        // A tag that is not found is npos, the largest value, so the smaller position is the next
        // tag there is, and npos means neither is left.
        const size_t next = std::min(open, close);
        out.append(inner, at, next == std::string::npos ? std::string::npos : next - at);
        if (next == std::string::npos) break;
        if (next == close) {
            out += "<BR>";
            at = close + 6;
        } else {
            const size_t end = inner.find('>', open);
            at = end == std::string::npos ? inner.size() : end + 1;
        }
    }
    out = core::TrimBlanks(core::ReplaceAllCopy(core::ReplaceAllCopy(out, "\r", ""), "\n", ""));
    while (out.size() >= 4 && out.compare(out.size() - 4, 4, "<BR>") == 0)
        out.resize(out.size() - 4);
    return core::TrimBlanks(out);
}

void MobiGeneralCleaning(std::string& html, const PalmMakeOptions& options) {
    importers::InsertFb2Description(core::Session(), html, false);
    // The link to the kept description is the editor's: the book has no use for it.
    bookdoc::ExtractFb2DescriptionLink(html, true);
    bookdoc::RemoveSignatureBlock(html);
    // Headings are made before MobiBlocks runs, since the "<HR>" tags put in front of them still
    // have to become page breaks there.
    MobiChapterHeadings(html);
    bookdoc::ArrangeHtmlForExport(html, bookdoc::ExportRows::MobiPocket);
    WithPalmLongDashes(options.UseLongDashes, core::PalmReplaceDashes, html);
}

// Only P and H1..H6 tags are rewritten: a PRE, HEAD or HTML tag must not
// become a paragraph or a heading that swallows the book.
void MobiBlocks(std::string& html) {
    // The entity becomes a single byte, the form the later comparisons with MobiNbsp expect.
    PalmReplace(html, "&nbsp;", MobiNbsp);
    MobiPageBreaks(html);
    // Centred paragraphs go first, because the general pattern for P below would match them too
    // and make them justified.
    PalmReplaceAnyCase(html, "<P align=center>", MobiCentred);
    PalmReplaceAnyCase(html, "</P>", "</DIV>");
    PalmRegReplace(html, "<P(\\s[^>]*)?>", MobiJustified);
    // All six levels get the same tag string, so that MobiEmptyLines can find every heading by one
    // comparison.
    PalmRegReplace(html, "<H[1-6](\\s[^>]*)?>", MobiHeading);
    PalmRegReplace(html, "</H[1-6]\\s*>", "</H2>");
}

bool MobiKeepsItsLinks() {
    // For such a book, taken from a LIT file and not reformatted, MobiBookDocument leaves out the
    // link pass and the tags stay as they are.
    return core::EqualsNoCase(core::Session().InputExtension, "lit") &&
           !core::Settings().ReformatHTML;
}

void MobiEmptyLines(std::string& html, const PalmMakeOptions& options) {
    core::ShowStatusBusy(StatusText(PalmStatus::RemovingUnusedTags));
    PalmReplace(html, "&nbsp;", MobiNbsp);
    // Runs of no-break spaces are reduced first, so a blank paragraph needs only two forms below,
    // with one such space or with none, and MobiIndents has one leading space to replace.
    MobiCollapse(html, MobiNbsp);
    for (const std::string& empty : {MobiJustified + MobiNbsp + "</DIV>", MobiJustified + "</DIV>",
                                     MobiCentred + MobiNbsp + "</DIV>", MobiCentred + "</DIV>"})
        PalmReplace(html, empty, "<BR>");
    PalmReplace(html, "</H2>", "</H2><BR>");
    html = core::ReplaceText(html, MobiHeading, "<BR>" + MobiHeading, 0, 1);
    core::ShowStatusBusy(StatusText(PalmStatus::ArrangingFontTags));
    // This comes after the blank paragraphs and the space around headings have become <BR>, so it
    // removes those as well. The credit block is added later and keeps its breaks.
    if (options.RemoveEmptyLines) PalmReplaceAnyCase(html, "<BR>", " ");
}

void MobiIndents(std::string& html, const PalmMakeOptions& options, const std::string& indent) {
    // The hyphenation receives the indent through its options, so this branch returns before the
    // replacement below could put it in a second time.
    if (options.Hyphenate) {
        hyphen::DeviceFitOptions fit = PalmFitOptions(options);
        fit.IndentText = indent;
        hyphen::HyphenateForMobi(html, fit);
        return;
    }
    // Only a justified paragraph that opens with a no-break space is indented. With an indent of
    // three, that one space becomes three; with an empty indent it disappears.
    PalmReplace(html, MobiJustified + MobiNbsp, MobiJustified + indent);
    MobiCollapse(html, MobiCrLf);
}

std::string MobiCreditBlock() {
    return "<BR>" + MobiCrLf + MobiCentred + "This file was created with<BR>" + MobiCrLf +
           core::ProgramTitle + " program<BR>" + MobiCrLf + core::ContactAddress + "<BR>" +
           MobiCrLf + core::ShortDateText() + "</DIV>";
}

// The replacement of one link tag.
std::string MobiBareLink(const std::string& tag) {
    const std::string name = textlib::GetAttributeValue(tag, "name", true);
    std::string href = textlib::GetAttributeValue(tag, "href", true);
    // Only the part after the last '#' is kept: "book.htm#n7" gives "n7", and "book.htm#" gives
    // nothing and so no link. An href without '#' is kept whole.
    if (const size_t hash = href.rfind('#'); hash != std::string::npos) href.erase(0, hash + 1);
    std::string out;
    // A tag with a name alone stays open, since its own "</A>" follows in the text. With both, the
    // anchor is closed at once and the "</A>" serves the link: name n5 and href "#n7" give <A
    // NAME=n5></A><A HREF="#n7">.
    if (!name.empty()) out = "<A NAME=" + name + (href.empty() ? ">" : "></A>");
    if (!href.empty()) out += "<A HREF=\"#" + href + "\">";
    return out;
}

// The picture tag's replacement: the picture made as "im__N.png", or nothing.
std::string MobiPictureTag(const std::string& tag, int number, const std::string& folder,
                           const PalmMakeOptions& options) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path =
        src.empty() ? src : textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    // An empty result makes the caller drop the tag, so the document shows no picture that has no
    // file.
    if (path.empty() || !core::FileExists(path)) return {};
    const std::string name = "im__" + std::to_string(number) + ".png";
    pictures::PalmPictureRequest request;
    request.Source = path;
    request.Output = core::JoinPath(folder, name);
    request.Device = options.DeviceType;
    request.Fit = !options.KeepPictureSize;
    std::string width = textlib::GetAttributeValue(tag, "WIDTH", false);
    std::string height = textlib::GetAttributeValue(tag, "HEIGHT", false);
    request.Width = core::ParseLooseSingle(width);
    request.Height = core::ParseLooseSingle(height);
    // The tag's size counts only when both numbers are above zero; a width alone is not enough.
    request.UseGivenSize = request.Width > 0 && request.Height > 0;
    request.Grey = PalmBlackWhite(options);
    if (!pictures::MakeMobiPicture(request) || !core::FileExists(request.Output)) return {};
    return "<IMG src=\"" + name + "\">";
}

// The markup between `from` and `to` after its last page break (a rule):
// a heading whose page the book has broken already needs no break of its own.
std::string_view SinceLastPageBreak(std::string_view html, size_t from, size_t to) {
    const std::string_view part = html.substr(from, to - from);
    size_t after = 0;
    for (size_t at = core::FindNoCaseAscii(part, "<HR"); at != std::string_view::npos;
         at = core::FindNoCaseAscii(part, "<HR", at + 3)) {
        // The character after "<HR" must be a blank or '>', so that a longer tag name is not taken
        // for a rule. At the very end of the part it is treated as '>'.
        const char next = at + 3 < part.size() ? part[at + 3] : '>';
        const size_t end = part.find('>', at);
        if (next == '>' || std::isspace(static_cast<unsigned char>(next)))
            after = end == std::string_view::npos ? part.size() : end + 1;
    }
    return part.substr(after);
}

}  // namespace

// A page break opens each heading that follows text, so that a subtitle and
// the title below it begin one page.
void MobiChapterHeadings(std::string& html) {
    // Copies html into out piece by piece; "copied" is the first position not yet taken over. Each
    // span found is replaced by a heading, and a missing closing tag ends the pass with the
    // remainder copied as it stands.
    static const std::string Title = "<SPAN id=title>", Subtitle = "<SPAN id=subtitle>";
    std::string out;
    size_t copied = 0;
    for (;;) {
        const size_t title = html.find(Title, copied), subtitle = html.find(Subtitle, copied);
        const size_t at = std::min(title, subtitle);
        if (at == std::string::npos) break;
        const size_t innerAt = at + (at == title ? Title.size() : Subtitle.size());
        const size_t end = html.find("</SPAN>", innerAt);
        if (end == std::string::npos) break;
        const std::string inner = html.substr(innerAt, end - innerAt);
        // A subtitle without real text, such as "* * *", is no heading. Its opening tag is copied
        // and the search resumes inside it, so its characters count as text before the next
        // heading.
        if (at == subtitle && !textlib::HasTextBesidesSeparators(textlib::StripMarkup(inner, ""))) {
            // A separator line stays a centred line of the text.
            out.append(html, copied, innerAt - copied);
            copied = innerAt;
            continue;
        }
        // Only the stretch since the last heading or rule is looked at. A subtitle straight after
        // its title has nothing but markup and blanks before it, so it gets no second break and
        // stays on the title's page.
        const bool afterText = MobiHoldsText(SinceLastPageBreak(html, copied, at));
        out.append(html, copied, at - copied);
        if (afterText) out += "<HR>";
        out += MobiHeading + MobiHeadingLines(inner) + "</H2>" + MobiCrLf;
        // Seven is the length of "</SPAN>".
        copied = end + 7;
    }
    // Nothing was taken over, so html is left as it is instead of being replaced by the empty out.
    if (copied == 0) return;
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

void MobiPageBreaks(std::string& html) {
    PalmRegReplace(html, "<HR(\\s[^>]*)?>", "<mbp:pagebreak/>");
    // A page break the book has before a title is the title's own.
    PalmRegReplace(html, "<mbp:pagebreak/>(\\s*<mbp:pagebreak/>)+", "<mbp:pagebreak/>");
}

void MobiMakeBookmarksPublisher(std::string& html) {
    if (html.empty() || core::FindText(html, "<A ", 1, 1) == 0) return;
    // The divisor for the progress figure counts every tag, not just links, so the percentage
    // cannot pass 100 and usually stops well below it. The third link among 200 tags shows 1%.
    const int64_t tags = core::CountSubstring(html, "<", true);
    if (tags == 0) return;
    std::string out;
    out.reserve(html.size());
    size_t position = 0;
    int64_t shown = -1;
    for (int64_t k = 1;; ++k) {
        const size_t start = html.find("<A ", position);
        if (start == std::string::npos) break;
        // The status line changes only when the whole percentage does, not for each link.
        if (const int64_t percent = k * 100 / tags; percent != shown) {
            shown = percent;
            core::ShowStatusBusy(StatusText(PalmStatus::PreparingBookmarks) +
                                 std::to_string(percent) + "%");
        }
        const size_t end = html.find('>', start);
        if (end == std::string::npos) break;
        out.append(html, position, start - position);
        out += MobiBareLink(html.substr(start, end - start + 1));
        position = end + 1;
    }
    out.append(html, position, std::string::npos);
    html = std::move(out);
}

void MobiPrepareTables(std::string& html) {
    // The old attributes go with the old tag; only the border and the inline mark remain.
    PalmRegReplace(html, "<TABLE[^>]*>", "<TABLE border=1 inline=\"true\">");
    PalmReplace(html, "<TR align=middle>", "<TR align=center>");
    PalmReplace(html, "<TD align=middle>", "<TD align=center>");
}

void MobiArrangePictures(std::string& html, const std::string& folder,
                         const PalmMakeOptions& options) {
    // FindText counts from 1 and returns 0 for "not found", while html.find counts from 0; hence
    // the "- 1" and "+ 1" on the positions below.
    size_t at = core::FindText(html, "<IMG ", 1, 1);
    if (at == 0) return;
    std::string out;
    out.reserve(html.size());
    size_t position = 0;
    for (int number = 1; at != 0; ++number) {
        const size_t end = html.find('>', at - 1);
        if (end == std::string::npos) break;
        core::ShowStatusBusy(StatusText(PalmStatus::PreparingPictures) + std::to_string(number));
        out.append(html, position, at - 1 - position);
        // The tag runs from at - 1 to end, both included, which is end - at + 2 characters: with
        // at 11 and end 30, the 21 characters from 10 to 30.
        out += MobiPictureTag(html.substr(at - 1, end - at + 2), number, folder, options);
        position = end + 1;
        at = core::FindText(html, "<IMG ", position + 1, 1);
    }
    out.append(html, position, std::string::npos);
    html = std::move(out);
}

std::string MobiBookDocument(std::string html, const PalmMakeOptions& options,
                             const std::string& indentText, const std::string& folder) {
    MobiGeneralCleaning(html, options);
    MobiBlocks(html);
    if (!MobiKeepsItsLinks()) MobiMakeBookmarksPublisher(html);
    MobiEmptyLines(html, options);
    MobiIndents(html, options, indentText);
    MobiPrepareTables(html);
    // The frame goes on after the empty-line and indent steps, so these do not alter the credit
    // block.
    html = "<HTML><BODY>" + MobiCrLf + html + MobiCrLf + MobiCreditBlock() + "</BODY></HTML>";
    MobiCollapse(html, MobiCrLf);
    core::ShowStatusBusy(StatusText(PalmStatus::ArrangingImages));
    MobiArrangePictures(html, folder, options);
    return html;
}

bool MobiPrepareBookHtml(const PalmMakeOptions& options, const std::string& indentText,
                         const std::string& folder) {
    // The pictures are already in the folder when the page is written, so a failed write can leave
    // them there without it. The folder must exist beforehand.
    const std::string html =
        MobiBookDocument(core::ReadWholeFile(core::CurrentBookFile()), options, indentText, folder);
    if (core::WriteWholeFile(core::JoinPath(folder, "mobitmp.htm"), html)) return true;
    core::WriteErrorLog("cannot write mobitmp.htm in " + folder);
    return false;
}

}  // namespace palmlit
