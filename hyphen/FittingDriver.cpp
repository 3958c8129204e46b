#include "hyphen/FittingDriver.h"

#include <algorithm>

#include "core/MainWindowHost.h"
#include "core/StringHelpers.h"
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
    core::ShowStatusBusy("...inserting hyphenations..." + std::to_string(percent) + "%");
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
    text = core::ReplaceText(text, find, replacement, 1);
}

std::string UnwrapDivision(std::string paragraph) {
    const size_t open = paragraph.find(PlainDivision);
    if (open != std::string::npos) paragraph.erase(open, sizeof(PlainDivision) - 1);
    const size_t close = paragraph.find(DivisionEnd);
    if (close != std::string::npos) paragraph.erase(close, sizeof(DivisionEnd) - 1);
    return paragraph;
}

}  // namespace hyphen
