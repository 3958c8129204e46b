/*
 * Collects a footer text for each page while titles are met, then writes the footers and the
 * header as objects. AddRunningTitle keeps FooterTextList in step with PageTagList, one text per
 * listed page, and lets later titles change the last text according to the footer mode. After the
 * pages are written, AddPageFooters pairs the two lists by position and rewrites the page start
 * tags. The objects themselves go to the writer state's LrsObjectsText.
 */
#include "reader2/RunningHeads.h"

#include <unordered_map>

#include "core/ReaderRecords.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "reader2/ReaderShared.h"
#include "reader2/StyleSection.h"
#include "reader2/WriterRoutines.h"
#include "reader2/WriterState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

std::string TitleText(const std::string& title) {
    // The entities become blanks before the collapse, so that a run of them shrinks to one blank
    // and those at the ends are trimmed.
    std::string text = core::ReplaceText(title, "&nbsp;", " ");
    text = textlib::StripMarkup(text, "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

std::string Joined(const std::string& first, const std::string& second) {
    // "Part 1" and "Intro" give "Part 1. Intro", and so do "Part 1." and "Intro".
    return first + (first.ends_with(".") ? " " : ". ") + second;
}

void ReplaceLast(std::vector<std::string>& list, const std::string& text) {
    // The list must not be empty; AddRunningTitle checks this before it gets here.
    list.pop_back();
    list.push_back(text);
}

// A later title of the page, by the footer mode.
void AddLaterTitle(const std::string& text) {
    ReaderWriterState& s = ReaderWriter();
    const std::string& mode = Options().FooterTxt;
    std::string& last = s.FooterTextList.back();
    if (mode == "auto") {
        // The longest title wins, measured against the last one accepted: "The Voyage" replaces
        // "Part 1", but a title of equal length does not.
        if (text.size() > s.LastRunningTitle.size())
            ReplaceLast(s.FooterTextList, text);
        else
            return;
    } else if (mode == "auto (add)") {
        if (last.empty()) return;
        // `last` refers into the list; the joined text is complete before ReplaceLast removes that
        // entry.
        ReplaceLast(s.FooterTextList, Joined(last, text));
    } else if (mode == "title 2") {
        if (s.PageTitleCount != 2) return;
        ReplaceLast(s.FooterTextList, text);
    } else if (mode == "title 2 (add)") {
        // An empty text means a page without a footer, so nothing is joined to it.
        if (s.PageTitleCount != 2 || last.empty()) return;
        ReplaceLast(s.FooterTextList, Joined(last, text));
    } else {
        return;
    }
    s.LastRunningTitle = text;
}

// The header and footer paragraph; the references of the text are the
// book's, escaped already.
std::string Paragraph(const std::string& text) {
    return Options().HeaderFooterStyle == "italic" ? "<P><Italic>" + text + "</Italic></P>"
                                                   : "<P>" + text + "</P>";
}

std::string FrameObject(const std::string& element, const std::string& id, const std::string& block,
                        const char* y) {
    return std::string(CrLf) + "<" + element + " objid=\"" + id + "\" layout=\"" +
           GetLayoutDirection(Options().PageOrientation) +
           "\" framemode=\"square\" framewidth=\"0\" framecolor=\"0x00000000\">" + CrLf +
           "<PutObj x1=\"0\" y1=\"" + y + "\" refobj=\"" + block + "\"/>" + CrLf + "</" + element +
           ">" + CrLf + CrLf;
}

std::string TextBlockObject(const std::string& id, const std::string& text) {
    return std::string(CrLf) + "<TextBlock objid=\"" + id +
           "\" textstyle=\"ts_header\" blockstyle=\"bs_header\">" + CrLf + Paragraph(text) + CrLf +
           "</TextBlock>" + CrLf;
}

// The page's new start tag, and the footer objects when it has a text.
std::string FooterPageTag(const std::string& tag, const std::string& text, size_t number) {
    // A page without a text is switched to the style without a footer and gets no objects.
    if (text.empty())
        return core::ReplaceText(tag, "<Page pagestyle=\"ps_gen\"",
                                 "<Page pagestyle=\"ps_no_footer\"", 0, 1);
    const std::string m = std::to_string(number);
    ReaderWriter().LrsObjectsText += TextBlockObject("tb_footer_" + m, text) +
                                     FrameObject("Footer", "footer_" + m, "tb_footer_" + m, "10");
    // The tag's closing bracket is taken off so that the two footer attributes can be added inside
    // it.
    return core::ReplaceText(tag, ">", "") + " oddfooterid=\"footer_" + m +
           "\" evenfooterid=\"footer_" + m + "\">";
}

}  // namespace

void AddRunningTitle(const std::string& title, bool separatorCheck) {
    ReaderWriterState& s = ReaderWriter();
    if (Options().PageFooters == 0) return;
    // The number of listed pages still without a text: 1 means the current page waits for its
    // first title, 0 that a later title may still change it. Any other value means the lists are
    // out of step. Signed, as an unsigned difference would wrap when there are more texts than
    // pages.
    const int64_t d =
        static_cast<int64_t>(s.PageTagList.size()) - static_cast<int64_t>(s.FooterTextList.size());
    if (Options().FooterTxt == "title 1" ? d != 1 : d != 0 && d != 1) return;
    const std::string text = TitleText(title);
    if (++s.PageTitleCount == 1) {
        if (separatorCheck && !HasTextBesidesSeparators(text)) return;
        s.FooterTextList.push_back(text);
        s.LastRunningTitle = text;
        return;
    }
    if (Options().FooterTxt == "title 1" || s.FooterTextList.empty()) return;
    // With both positions known, a later title counts only near the top of its page: for a page
    // starting at 1000, one at 1300 is taken and one at 1301 is not.
    if (s.PageStartPos >= 1 && s.CurrentTitlePos >= 1 && s.CurrentTitlePos - s.PageStartPos > 300)
        return;
    if (separatorCheck && !HasTextBesidesSeparators(text)) return;
    AddLaterTitle(text);
}

void AddPageFooters(std::string& pages) {
    const ReaderWriterState& s = ReaderWriter();
    // The lists are paired by index, so with unequal lengths the pages are left as they are rather
    // than given another page's footer.
    if (Options().PageFooters == 0 || s.PageTagList.empty() ||
        s.PageTagList.size() != s.FooterTextList.size())
        return;
    // Each listed tag is the start tag of one written page, in page order:
    // rewrite it where it stands.
    std::string out;
    out.reserve(pages.size() + pages.size() / 32);
    size_t cursor = 0;
    for (size_t k = 0; k < s.PageTagList.size(); ++k) {
        const std::string& tag = s.PageTagList[k];
        // Footer numbers start at 2, so the first listed page gets footer_2.
        const std::string replacement = FooterPageTag(tag, s.FooterTextList[k], k + 2);
        // Searching from the end of the previous match keeps page order and leaves tags already
        // rewritten alone.
        const size_t at = pages.find(tag, cursor);
        if (at == std::string::npos) continue;  // an empty page the conversion removed
        out.append(pages, cursor, at - cursor);
        out += replacement;
        cursor = at + tag.size();
    }
    out.append(pages, cursor);
    pages = std::move(out);
}

void AddPageHeader() {
    const ReaderWriterState& s = ReaderWriter();
    if (s.HeaderText.empty() || Options().PageHeaders == 0) return;
    // The frame refers to the text block by its id, so "tb_header" must be the same in both calls.
    ReaderWriter().LrsObjectsText += TextBlockObject("tb_header", s.HeaderText) +
                                     FrameObject("Header", "header_1", "tb_header", "0");
}

}  // namespace reader2
