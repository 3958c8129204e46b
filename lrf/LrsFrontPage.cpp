#include "lrf/LrsFrontPage.h"

#include "bookdoc/ExportArrangement.h"
#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBodyText.h"
#include "lrf/LrsCentredLines.h"
#include "lrf/LrsItalic.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/LrsText.h"
#include "lrf/ObjectFragments.h"
#include "lrf/WidthTables.h"
#include "mainwin/EbookMakers.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

// A box text on one line, trimmed.
std::string BoxLine(std::string text) {
    core::ReplaceAll(text, CrLf, " ");
    return core::TrimBlanks(text);
}

bool IsBlank(const std::string& text) {
    return textlib::IsEmptyText(text, false, true);
}

// The author box as front-page text; the odd running head is set.
std::string AuthorText(std::string& html, const std::string& authorBox) {
    const std::string author = BoxLine(authorBox);
    if (IsBlank(author)) return {};
    const std::string escaped = EscapeLrsText(author);
    Lrf().LrsOddPageHead = escaped;
    LoadWidthTableForStyle("header");
    bookdoc::ExtractElementById(html, "BookAuthor", true, false);
    return BreakTextWithCR(escaped, false, false);
}

// The title box without an appended series text; the even running head
// keeps the whole title.
std::string TitleText(std::string& html, const std::string& titleBox) {
    const std::string full = BoxLine(titleBox);
    std::string title = full;
    const std::string series = mainwin::EbookMakers().AddedSeriesTag;
    if (!series.empty() && title.size() >= series.size() &&
        title.compare(title.size() - series.size(), series.size(), series) == 0)
        title.resize(title.size() - series.size());
    if (IsBlank(title)) return {};
    LoadWidthTableForStyle("header");
    Lrf().LrsEvenPageHead = EscapeLrsText(full);
    bookdoc::ExtractElementById(html, "BookTitle", true, false);
    return BreakTextWithCR(EscapeLrsText(title), false, false);
}

std::string SubtitleBlock(std::string& html) {
    std::string subtitle = bookdoc::ExtractBookSubtitleSpan(html, true);
    if (subtitle.empty()) return {};
    LoadWidthTableForStyle("title");
    DecodeLrsBookText(subtitle, BookServices()->CurrentCodePage());
    subtitle = BreakTextWithCR(subtitle, false, false);
    return "<TextBlock textstyle=\"ts_t\" objid=\"tb_t0\" blockstyle=\"bs_t\"><P><CR/>" + subtitle +
           "</P></TextBlock>";
}

std::string AnnotationBlock(std::string& html, const std::string& indentPrefix) {
    std::string annotation = bookdoc::ExtractElementById(html, "annotation", true, false);
    if (annotation.empty()) return {};
    LoadWidthTableForStyle("paragraph");
    WriteAnnotationLines(annotation, indentPrefix);
    Lrf().LrfFrontAnnotation = true;
    return Lrf().LrsPageTopSpace +
           "<TextBlock textstyle=\"ts_p\" objid=\"tb_a\" blockstyle=\"bs_p\"><CR/>" + annotation +
           "</TextBlock>";
}

// Removes every copy of the page's header paragraph.
void RemoveHeaderLine(std::string& page) {
    const size_t start = page.find("<P fontsize=");
    if (start == std::string::npos) return;
    const size_t end = page.find("</P>", start);
    if (end == std::string::npos) return;
    const std::string header = page.substr(start, end + 4 - start);
    core::ReplaceAll(page, header, "");
}

// The replacements of the line breaker, tried at each position in the order
// of the one-at-a-time passes (a later find never overlaps an earlier one's
// text, so one scan gives the same text).
struct LineBreakRule {
    std::string_view Find;
    bool Before;
    bool After;
};
constexpr LineBreakRule LineBreakRules[] = {
    {"<P>", true, false},         {"</Page>", true, true}, {"</TextBlock>", true, true},
    {"<TextBlock", true, false},  {"<CR/>", false, true},  {"<BlockSpace", true, false},
    {"<ImageBlock", true, false},
};

}  // namespace

std::string WriteLrsFrontPage(std::string& html, const std::string& indentPrefix,
                              const LrfExportRequest& request) {
    LrfState& s = Lrf();
    s.LrsOddPageHead.clear();
    s.LrsEvenPageHead.clear();
    SetLrsTextWidth();
    core::ReplaceAll(html, CrLf, "");
    std::string front = AuthorText(html, request.Author);
    std::string title = TitleText(html, request.Title);
    if (!title.empty()) front += (front.empty() ? "" : "<CR/><CR/>") + title;
    if (front.empty()) return {};
    front =
        "<Page pagestyle=\"ps_gen\" objid=\"pg_h\"><TextBlock textstyle=\"ts_h\" "
        "objid=\"tb_h0\" blockstyle=\"bs_h\"><P>" +
        front + "</P></TextBlock>";
    front += SubtitleBlock(html);
    bookdoc::ExtractFb2DescriptionLink(html, true);
    front += AnnotationBlock(html, indentPrefix);
    return front + "</Page>";
}

std::string OpenSimpleLrsPage(int16_t pageNumber) {
    return OpenSimpleLrsPage(pageNumber, core::Settings().LrfPageNumbers == 1);
}

std::string OpenSimpleLrsPage(int32_t pageNumber, bool pageHeader) {
    const auto& settings = core::Settings();
    const std::string n = std::to_string(pageNumber);
    std::string text = "<Page pagestyle=\"ps_gen\" objid=\"pg_" + n + "\"><BlockSpace xspace=\"" +
                       std::to_string(settings.LrfMarginLR) + "\" yspace=\"" +
                       std::to_string(settings.LrfMarginTB) +
                       "\"/><TextBlock textstyle=\"ts_p\" objid=\"tb_" + n +
                       "\" blockstyle=\"bs_p\">";
    if (pageHeader) text += "<P/>" + MakeLrsPageHeaderLine(pageNumber);
    return text + "<P/><P>";
}

bool LrsLineBreaker::EndsWithBreak(const std::string& out) const {
    const size_t n = out.size() - start_;
    const char last = n >= 1 ? out.back() : before_[1];
    const char previous = n >= 2 ? out[out.size() - 2] : n == 1 ? before_[1] : before_[0];
    return previous == '\r' && last == '\n';
}

void LrsLineBreaker::AppendBreak(std::string& out) const {
    if (!EndsWithBreak(out)) out += CrLf;
}

void LrsLineBreaker::Break(std::string_view text, std::string& out) {
    start_ = out.size();
    for (size_t pos = 0; pos < text.size();) {
        // Plain text up to the next tag or line end goes over as it is.
        const size_t end = core::FindEitherByte(text, '<', '\r', pos);
        if (end != pos) {
            out.append(text, pos, end - pos);
            pos = end;
            continue;
        }
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            AppendBreak(out);
            pos += 2;
            continue;
        }
        const LineBreakRule* rule = nullptr;
        // Most tags match no rule: their second and third bytes tell at once.
        if (text[pos] == '<' && pos + 1 < text.size())
            for (const LineBreakRule& r : LineBreakRules)
                if (r.Find[1] == text[pos + 1] && pos + 2 < text.size() &&
                    r.Find[2] == text[pos + 2] && text.compare(pos, r.Find.size(), r.Find) == 0) {
                    rule = &r;
                    break;
                }
        if (!rule) {
            out += text[pos++];
            continue;
        }
        if (rule->Before) AppendBreak(out);
        out += rule->Find;
        if (rule->After) AppendBreak(out);
        // The last pass gives every closing page tag a second line end.
        if (rule->Find == "</Page>") out += CrLf;
        pos += rule->Find.size();
    }
    const size_t n = out.size() - start_;
    if (n >= 2) {
        before_[0] = out[out.size() - 2];
        before_[1] = out.back();
    } else if (n == 1) {
        before_[0] = before_[1];
        before_[1] = out.back();
    }
}

void BreakLrsLines(std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    LrsLineBreaker().Break(text, out);
    text = std::move(out);
}

void DropEmptyLastPage(std::string& text, bool pageHeaders) {
    const size_t p = text.rfind("<Page pagestyle=");
    if (p == std::string::npos) return;
    const size_t q = text.find("</Page>", p);
    if (q == std::string::npos) return;
    std::string page = text.substr(p, q + 7 - p);
    if (pageHeaders) RemoveHeaderLine(page);
    std::string rest = textlib::ReplaceTags(page, "");
    std::erase(rest, PageTotalMark);
    if (!IsBlank(rest)) return;
    text.resize(p);
    --Lrf().LrsPageNumber;
}

void WriteLrsSignature() {
    Lrf().LrsBody += LineBreak;
    const std::string lines[] = {"This file was created", "with Foliocrafter program",
                                 core::ContactAddress, core::ShortDateText()};
    for (const std::string& line : lines) WriteCentredLrsLines(line, "subtitle");
}

}  // namespace lrf
