/*
 * Frames the LRS book text: pages and text blocks are opened and closed by appending tags to the
 * caller's string, while the shared writer state remembers what is open. Pages and blocks are
 * tracked apart, so closing a page does not close a block still open in it; the block has to be
 * closed first. The remaining routines test markup and re-flow long centred titles. Widths are
 * measured against ReaderTextWidth, which must be set before shifts or titles are written.
 */
#include "reader2/WriterRoutines.h"

#include <algorithm>

#include "core/ReaderRecords.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterState.h"
#include "textlib/Language.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

// A shift of "10" with a text width of 500 gives an xspace of 50.
std::string BlockSpace(const std::string& shift) {
    const double percent = core::LeadingNumber(shift);
    const int32_t xspace = lrf::RoundEven(percent * ReaderWriter().ReaderTextWidth * 0.01);
    return "<BlockSpace xspace=\"" + std::to_string(xspace) + "\"/>";
}

// Characters as the reader shows them: a reference counts one.
size_t VisibleLength(const std::string& text) {
    size_t count = 0;
    // The minimum of 1 moves the scan on where no reference starts.
    for (size_t i = 0; i < text.size(); ++count)
        i += std::max<size_t>(lrf::LrsReferenceLength(text, i), 1);
    return count;
}

// One line of the re-flowed title: the trimmed text as a paragraph.
void AppendLine(std::string& result, const std::string& text) {
    result += "<P>" + core::TrimBlanks(text) + "</P>";
}

// Breaks one part of the title into lines; false when a break fails.
bool FlowPart(const std::string& part, float w, std::string& result) {
    const int32_t limit = ReaderWriter().ReaderTextWidth;
    // Capitals, digits, blanks and marks are wider than small letters.
    const std::string upper = core::UpperInCodePage(part, textlib::GetCurrentCodePage(true));
    // Holds exactly the bytes of `part` since the last break, tags included; the step back after a
    // break relies on this.
    std::string buffer;
    int32_t width = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '<') {
            const size_t close = part.find('>', i + 1);
            // A tag without its end stops the whole re-flow.
            if (close == std::string::npos) return false;
            buffer.append(part, i, close - i + 1);
            i = close;
            continue;
        }
        // A reference ("&amp;") is one character of the reader's line.
        const size_t length = std::max<size_t>(lrf::LrsReferenceLength(part, i), 1);
        // With w = 10, "Ab" takes 14 + 10 = 24. A reference takes the wide step whatever character
        // it names.
        const double step = length == 1 && part[i] != upper[i] ? w : w * 1.4;
        width = lrf::RoundEven(width + step);
        buffer.append(part, i, length);
        i += length - 1;
        if (width < limit) continue;
        if (part[i] == ' ') {
            AppendLine(result, buffer);
        } else {
            const size_t blank = buffer.rfind(' ');
            if (blank == std::string::npos) return false;
            AppendLine(result, buffer.substr(0, blank));
            // Steps back to the blank, and the loop's increment then starts the next line after
            // it. With "one two" in the buffer and i = 6, the blank is at 3, so i becomes 6 - (7 -
            // 3 - 1) = 3 and reading resumes at the "t".
            i -= buffer.size() - blank - 1;
        }
        buffer.clear();
        width = 0;
    }
    if (!core::TrimBlanks(buffer).empty()) AppendLine(result, buffer);
    return true;
}

}  // namespace

void OpenTextBlock(std::string& out, const std::string& style, const std::string& shift,
                   bool newBlock) {
    ReaderWriterState& s = ReaderWriter();
    // Closing clears OpenBlockStyle, so the new style is stored after it.
    if (newBlock || s.OpenBlockStyle != style) CloseTextBlock(out);
    s.OpenBlockStyle = style;
    // A block still open here has the same style and goes on; the shift is not written again.
    if (s.BlockOpen) return;
    ++s.LrsBlockCount;
    s.BlockOpen = true;
    if (shift != "0") out += BlockSpace(shift);
    s.CurrentBlockId = "tb_" + std::to_string(s.LrsBlockCount);
    out += "<TextBlock textstyle=\"ts_" + style + "\" objid=\"" + s.CurrentBlockId +
           "\" blockstyle=\"bs_" + style + "\">";
}

void CloseTextBlock(std::string& out) {
    ReaderWriterState& s = ReaderWriter();
    if (!s.BlockOpen) return;
    s.OpenBlockStyle.clear();
    s.CurrentBlockId.clear();
    s.BlockOpen = false;
    out += "</TextBlock>";
}

void CloseTextBlockBeforeLink(std::string& out, const std::string& piece, bool flag) {
    if (flag && piece.find("<A") != std::string::npos) CloseTextBlock(out);
}

// Does not close a page that is still open; the caller does that first.
void OpenLrsPage(std::string& out) {
    ReaderWriterState& s = ReaderWriter();
    const core::ReaderOptionRecord& options = core::ReaderRecords().ReaderOptions;
    s.LastRunningTitle.clear();
    s.PageTitleCount = 0;
    s.PageOpen = true;
    s.CurrentPageId = "pg_" + std::to_string(++s.LrsPageCount);
    s.CurrentPageTag = "<Page pagestyle=\"ps_gen\" objid=\"" + s.CurrentPageId + "\"";
    if (!s.HeaderTitleText.empty() && options.PageHeaders == 1)
        s.CurrentPageTag += " oddheaderid=\"header_1\" evenheaderid=\"header_1\"";
    s.CurrentPageTag += ">";
    if (options.PageFooters == 1) s.PageTagList.push_back(s.CurrentPageTag);
    out += s.CurrentPageTag;
}

void CloseLrsPage(std::string& out) {
    ReaderWriterState& s = ReaderWriter();
    if (!s.PageOpen) return;
    s.PageOpen = false;
    s.CurrentPageId.clear();
    out += "</Page>";
    // A page that got no footer text leaves the footer list one short. With 3 page tags and 2
    // footers, an empty third footer keeps the two lists matched by index.
    if (core::ReaderRecords().ReaderOptions.PageFooters == 1 && !s.PageTagList.empty() &&
        s.PageTagList.size() == s.FooterTextList.size() + 1)
        s.FooterTextList.emplace_back();
}

bool IsBlankMarkup(const std::string& text) {
    std::string rest = textlib::StripMarkup(text, "");
    rest = core::ReplaceText(rest, "nbsp;", "");
    return rest.find_first_not_of(' ') == std::string::npos;
}

// Both tags come back empty for a style without "italic", so callers can add them unconditionally.
void ItalicTagsForStyle(const std::string& style, std::string& open, std::string& close) {
    const bool italic = style.find("italic") != std::string::npos;
    open = italic ? "<Italic>" : "";
    close = italic ? "</Italic>" : "";
}

bool BreakLongCenteredTitle(std::string& piece, float charWidth, const std::string& alignment) {
    if (core::ReaderRecords().ReaderOptions.SplitLongTitles != 1 || alignment != "center")
        return false;
    const std::string visible = textlib::StripMarkup(piece, "");
    // Takes every character as a wide one: at charWidth 12 and a text width of 500, 29 characters
    // (487.2) are left alone and 30 (504) go on to the re-flow.
    if (VisibleLength(visible) * charWidth * 1.4 < ReaderWriter().ReaderTextWidth) return false;
    std::string t = core::RegExpReplace(piece, "<SPAN[^>]*>", "", true);
    t = core::ReplaceText(t, "</SPAN>", "");
    t = core::RegExpReplace(t, "<P[^>]*>", "", true);
    // Paragraph ends become "\r", which keeps the title's own line breaks as borders between the
    // parts flowed below.
    t = core::ReplaceText(t, "</P>", "\r");
    if (t.find(' ') == std::string::npos) return false;
    std::string result;
    for (const std::string& raw : core::SplitAt(t, '\r')) {
        const std::string part = core::TrimBlanks(raw);
        // One part that cannot be broken gives up the whole title, with `piece` still untouched.
        if (!part.empty() && !FlowPart(part, charWidth, result)) return false;
    }
    // From here `piece` is changed even if the answer is false, which happens when all the text
    // fitted one paragraph.
    piece = result;
    return piece.find("</P><P>") != std::string::npos;
}

void AppendBlockSpaceForShift(const std::string& shift, std::string& lrs) {
    if (shift != "0") lrs += BlockSpace(shift) + CrLf;
}

bool HasTextBesidesSeparators(const std::string& text) {
    return textlib::HasTextBesidesSeparators(text);
}

}  // namespace reader2
