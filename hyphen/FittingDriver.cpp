#include "hyphen/FittingDriver.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "hyphen/HyphenMessages.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

FittingProgress::FittingProgress(size_t total, bool quiet)
    : total_(std::max<size_t>(total, 1)), quiet_(quiet) {}

void FittingProgress::Step() {
    ++step_;
    if (quiet_) return;
    const size_t percent = step_ * 100 / total_;
    if (percent == shown_) return;
    shown_ = percent;
    core::ShowStatusBusy(
        StatusText(HyphenStatus::InsertingHyphenationsPercent, std::to_string(percent)));
}

std::string WalkParagraphs(const ParagraphWalkRequest& request, ParagraphWalker& walker) {
    const std::string& text = *request.Text;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    FittingProgress progress(request.Count, request.Quiet);
    const size_t endLength = sizeof(DivisionEnd) - 1;
    size_t pos = 0;
    for (;;) {
        progress.Step();
        const size_t p = text.find(request.OpenTag, pos);
        if (p == std::string::npos) break;
        out += walker.Between(text.substr(pos, p - pos));
        const size_t e = text.find(DivisionEnd, p);
        if (e == std::string::npos) {
            pos = p;
            break;
        }
        out += walker.Paragraph(text.substr(p, e + endLength - p));
        pos = e + endLength;
    }
    out += walker.Tail(text.substr(pos));
    return out;
}

void SqueezeBlanks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
}

void SqueezeLineEnds(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, "\r\n", "", true);
}

void ReplaceNoCase(std::string& text, const std::string& find, const std::string& replacement) {
    // In place: the toolkit writes over the book itself where the replacement
    // is no longer than what it replaces, so a pass copies no book for it.
    core::ReplaceAll(text, find, replacement, core::AnsiLowerTable());
}

namespace {

std::string Escaped(const std::string& tag) {
    return "&lt;" + tag.substr(1, tag.size() - 2) + "&gt;";
}

}  // namespace

void KeepOnlyParagraphTags(std::string& text) {
    text = core::RegExpReplace(text, "<H[1-6][^>]*>", Escaped(CenteredDivision), false);
    text = core::RegExpReplace(text, "<HR[^>]*>", Escaped("<BR>"), false);
    ReplaceNoCase(text, CenteredDivision, Escaped(CenteredDivision));
    text = core::RegExpReplace(text, "<DIV[^>]*>", Escaped(PlainDivision), false);
    text = core::RegExpReplace(text, "</H[1-6][^>]*>", Escaped(DivisionEnd), false);
    ReplaceNoCase(text, DivisionEnd, Escaped(DivisionEnd));
    ReplaceNoCase(text, "<BR>", Escaped("<BR>"));
    text = textlib::StripMarkup(text, " ");
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
}

void MarkEmptyLines(std::string& text) {
    for (const char* empty : {"<DIV align=center></DIV>", "<DIV align=center> </DIV>",
                              "<DIV></DIV>", "<DIV> </DIV>", "<BR>"})
        core::ReplaceAll(text, empty, "<DIV BR></DIV>");
}

void OneLineEndAtTheEdges(std::string& text) {
    constexpr size_t MostEdgeLineEnds = 11;
    const std::string pair = "\r\n";
    size_t lead = 0;
    while (lead < MostEdgeLineEnds && text.compare(lead * 2, 2, pair) == 0) ++lead;
    if (lead > 1) text.erase(0, (lead - 1) * 2);
    size_t trail = 0;
    while (trail < MostEdgeLineEnds && text.size() >= (trail + 1) * 2 &&
           text.compare(text.size() - (trail + 1) * 2, 2, pair) == 0)
        ++trail;
    if (trail > 1) text.erase(text.size() - (trail - 1) * 2);
}

std::array<std::string, 4> CreditTexts(const std::string& date) {
    const std::string when = date.empty() ? core::DateTimeText() : date;
    return {MessageText(HyphenMsg::CreditCreated), MessageText(HyphenMsg::CreditProgram),
            MessageText(HyphenMsg::CreditContact), when};
}

std::string UnwrapDivision(std::string paragraph) {
    const size_t open = paragraph.find(PlainDivision);
    if (open != std::string::npos) paragraph.erase(open, sizeof(PlainDivision) - 1);
    const size_t close = paragraph.find(DivisionEnd);
    if (close != std::string::npos) paragraph.erase(close, sizeof(DivisionEnd) - 1);
    return paragraph;
}

}  // namespace hyphen
