#include "lrf/LrsPageWriter.h"

#include <string_view>

#include "core/SettingsStore.h"
#include "lrf/BookInformation.h"
#include "lrf/InlineTags.h"
#include "lrf/LrfState.h"
#include "lrf/LrsLinks.h"
#include "lrf/LrsText.h"
#include "lrf/ObjectFragments.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

constexpr const char* PageEnd = "</TextBlock></Page>";

std::string BoldLine(const std::string& line) {
    return "<P><Bold>" + line + "</Bold></P><CR/>";
}

void AddTitleLabel(const std::string& line) {
    LrfState& s = Lrf();
    if (s.LrsTitleText.empty()) {
        AddPageTocLabel(line, s.LrsPageNumber, false, false);
        return;
    }
    if (s.LrsTitleLabelled) return;
    s.LrsTitleLabelled = true;
    AddPageTocLabel(s.LrsTitleText, s.LrsPageNumber, false, false);
}

// Lines with sub- and superscripts, underlines or links stand taller: every
// two units of credit cost one more line.
void CountTallLine(const std::string& line) {
    LrfState& s = Lrf();
    // One look at each tag of the line.
    bool sub = false, sup = false, other = false;
    const std::string_view text(line);
    for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
        const std::string_view tag = text.substr(lt);
        sub = sub || tag.starts_with("<SUB>");
        sup = sup || tag.starts_with("<SUP>");
        other = other || tag.starts_with("<Ahref=") || tag.starts_with("<U>");
    }
    if (sub && sup) s.LrsTallLineCredit += 2;
    if (sub || sup || other) s.LrsTallLineCredit += 1;
    if (s.LrsTallLineCredit >= 2) {
        s.LrsTallLineCredit = 0;
        ++s.LrsLineNumber;
    }
}

// The line has been written: a full page is closed (with its footer) and the
// next one opened.
void CountLine() {
    LrfState& s = Lrf();
    ++s.LrsLineNumber;
    if (s.LrsLineNumber < s.LrfLinesPerPageCount) {
        s.LrsPageIsFresh = false;
        return;
    }
    if (core::Settings().LrfPageFooters != 0) WriteLrsBody(MakeLrsPageFooter());
    WriteLrsBody(CloseLrsPage());
    ++s.LrsPageNumber;
    s.LrsLineNumber = 1;
    WriteLrsBody(OpenLrsPage());
    s.LrsPageOpenedByTitle = false;
    s.LrsPageIsFresh = true;
}

// Writes the line by its kind; false when a title move wrote it already.
bool WriteByKind(std::string& line, const std::string& kind) {
    const auto& settings = core::Settings();
    if (kind == "paragraph") {
        BalanceLrsLineTags(line);
        if (settings.LrfBold != 0)
            WriteLrsBody(BoldLine(line));
        else
            Lrf().LrsBody.append("<P>").append(line).append("</P><CR/>");
        // The heading that opened the page is over: a title after this text
        // begins a chapter of its own.
        Lrf().LrsPageOpenedByTitle = false;
    } else if (kind == "title" || kind == "subtitle") {
        // Every heading has its entry on the page it is written on, in the
        // short contents as in the full ones: a chapter right under its
        // part's heading, and one that came in as a subtitle, too.
        const bool moved = BreakPageBeforeTitle(line, kind == "subtitle");
        if (kind == "title" || Lrf().LrsHeadingSubtitle) AddTitleLabel(line);
        if (moved) return false;
        WriteLrsBody(BoldLine(line));
    }
    return true;
}

void MoveTitleToNewPage(const std::string& title) {
    LrfState& s = Lrf();
    WriteLrsBody(CloseLrsPage());
    ++s.LrsPageNumber;
    s.LrsLineNumber = 2;
    WriteLrsBody(OpenLrsPage());
    WriteLrsBody(BoldLine(title));
    s.LrsPageIsFresh = false;
    s.LrsPageOpenedByTitle = true;
}

std::string TextBlockStart(const std::string& id) {
    return "<TextBlock textstyle=\"ts_p\" objid=\"" + id + "\" blockstyle=\"bs_p\">";
}

std::string PageStart() {
    const LrfState& s = Lrf();
    return "<Page pagestyle=\"ps_gen\" objid=\"pg_" + std::to_string(s.LrsPageNumber) + "\">" +
           s.LrsPageTopSpace;
}

bool PageHeadersOn() {
    return core::Settings().LrfPageNumbers != 0;
}

}  // namespace

void WriteLrsBody(const std::string& text) {
    Lrf().LrsBody += text;
}

void StartLrsBody() {
    LrfState& s = Lrf();
    s.LrsBody.clear();
    s.LrsPageNumber = 1;
    s.LrsLineNumber = 1;
    s.LrsPageIsFresh = true;
    s.LrsPageOpenedByTitle = false;
    s.LrsHeadingSubtitle = false;
    s.LrsTitleSeen = false;
    s.LrsBlockCount = 0;
    s.LrsTallLineCredit = 0;
    s.LrsTitleText.clear();
}

void WriteLrsLine(std::string line, const std::string& kind) {
    LrfState& s = Lrf();
    if (kind == "empty" || textlib::IsTagOnlyLine(line)) {
        // A page never begins with an empty line.
        if (s.LrsPageIsFresh) return;
        WriteLrsBody(LineBreak);
        CountLine();
        return;
    }
    CountTallLine(line);
    if (core::Settings().LrfLinks != 0) ConvertLineLinks(line);
    if (WriteByKind(line, kind)) CountLine();
}

bool BreakPageBeforeTitle(const std::string& title, bool subtitle) {
    LrfState& s = Lrf();
    if (core::Settings().LrfPageBreaks == 0) return false;
    if (!subtitle && s.LrsLineNumber == 1) {
        s.LrsPageIsFresh = false;
        s.LrsPageOpenedByTitle = true;
        return false;
    }
    bool move = s.LrsLineNumber >= s.LrfLinesPerPageCount - 2;
    if (!move && subtitle) return false;
    // The title belongs to the heading that opened the page.
    if (!move && s.LrsPageOpenedByTitle) return false;
    if (!move) move = !s.LrsPageIsFresh && s.LrsPageNumber != 1;
    if (move) MoveTitleToNewPage(title);
    return move;
}

std::string OpenLrsPage() {
    LrfState& s = Lrf();
    std::string text =
        PageStart() + TextBlockStart("tb_" + std::to_string(s.LrsPageNumber)) + "<P/>";
    if (PageHeadersOn()) text += MakeLrsPageHeader(false) + "<P/>";
    s.LrsBlockCount = 1;
    s.LrsTallLineCredit = 0;
    return text;
}

std::string OpenLrsPageForPicture() {
    LrfState& s = Lrf();
    std::string text = PageStart();
    s.LrsTallLineCredit = 0;
    if (!PageHeadersOn()) return text;
    text += TextBlockStart("tb_" + std::to_string(s.LrsPageNumber)) + "<P/>" +
            MakeLrsPageHeader(true) + "<P/>" + "</TextBlock>";
    s.LrsBlockCount = 1;
    return text;
}

std::string OpenLrsTextBlock() {
    LrfState& s = Lrf();
    std::string id = "tb_" + std::to_string(s.LrsPageNumber);
    if (s.LrsBlockCount != 0) id += "_" + std::to_string(s.LrsBlockCount);
    ++s.LrsBlockCount;
    return s.LrsBlockSpace + TextBlockStart(id);
}

std::string CloseLrsPage() {
    Lrf().LrsBlockCount = 0;
    return PageEnd;
}

std::string MakeLrsPageFooter() {
    const std::string& footer = Lrf().LrsFooterText;
    if (footer.empty() || core::Settings().LrfPageFooters == 0) return {};
    return "<CR/><P fontsize=\"75\" fontwidth=\"75\"><Italic>" + footer + "</Italic></P>";
}

std::string MakeLrsPageHeader(bool noExtraBreak) {
    // The header line of the page fragments ends with the extra break.
    std::string header = MakeLrsPageHeaderLine(Lrf().LrsPageNumber);
    if (noExtraBreak) header.resize(header.size() - std::string(LineBreak).size());
    return header;
}

void ResetLrsLinkAndTagLists() {
    LrfState& s = Lrf();
    s.oTagsL.clear();
    s.oTagsLnL.clear();
    s.Refs.clear();
    s.RefsId.clear();
    s.Names.clear();
    s.NamesPg.clear();
    s.LrsCarriedTags.clear();
}

}  // namespace lrf
