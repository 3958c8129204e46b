#include "lrf/LrsCentredLines.h"

#include <algorithm>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "hyphen/WidthTableFile.h"
#include "lrf/InlineTags.h"
#include "lrf/LrfState.h"
#include "lrf/LrsLineFitting.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/LrsText.h"
#include "lrf/WidthTables.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

// Every tag goes except link start tags ("<A...>") and "</A>".
std::string KeepOnlyLinkTags(const std::string& text) {
    std::string out;
    size_t copied = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', copied)) {
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string::npos) break;
        const std::string_view tag(text.data() + lt, gt - lt + 1);
        const bool link = tag.rfind("<A", 0) == 0 || tag == "</A>";
        out.append(text, copied, link ? gt + 1 - copied : lt - copied);
        copied = gt + 1;
    }
    out.append(text, copied);
    return out;
}

struct BrokenLine {
    std::string Text;
    int Width = 0;  // whole pixels
    bool Centred = false;
    bool Last = false;
};

// The scan that both breakers share: lines end at the last blank, or inside
// a word that has none before the edge.
class BlankBreaker {
  public:
    BlankBreaker(const std::string& text, float factor, bool keepTags)
        : text_(text), factor_(factor), keepTags_(keepTags), widths_(hyphen::TtfCharWidths()) {}
    template <class OnLine>
    void Run(OnLine onLine);

  private:
    void Reset() {
        line_.clear();
        width_ = 0;
        visible_ = 0;
        blankInLine_ = 0;
    }
    template <class OnLine>
    void Overflow(const LrsTextUnit& unit, size_t pos, OnLine& onLine);

    const std::string& text_;
    float factor_ = 1;
    bool keepTags_ = false;
    const hyphen::WidthBlock& widths_;
    std::string line_;
    float width_ = 0;
    int visible_ = 0;
    size_t blankPos_ = 0;
    float widthAtBlank_ = 0;
    size_t blankInLine_ = 0;  // 1-based; 0: no blank yet
    size_t next_ = 0;
};

template <class OnLine>
void BlankBreaker::Run(OnLine onLine) {
    const float blank = static_cast<float>(widths_[' ']) * factor_;
    const int textWidth = Lrf().LrfTextWidth;
    for (size_t pos = 0; pos < text_.size(); pos = next_) {
        LrsTextUnit unit = ReadLrsTextUnit(text_, pos);
        next_ = pos + unit.Length;
        if (unit.Tag && keepTags_) {
            line_.append(text_, pos, unit.Length);
            continue;
        }
        const bool isBlank = !unit.Reference && unit.Code == ' ';
        if (isBlank && visible_ == 0) continue;
        if (isBlank) {
            blankPos_ = pos;
            widthAtBlank_ = width_ + blank;
            blankInLine_ = line_.size() + 1;
        }
        width_ += static_cast<float>(widths_[unit.Code]) * factor_;
        line_.append(text_, pos, unit.Length);
        ++visible_;
        // The first character stays on the line even when the line is
        // narrower: given back, it would overflow the next line forever.
        if (visible_ > 1 && RoundEven(width_) > textWidth) Overflow(unit, pos, onLine);
    }
    if (!textlib::IsEmptyText(line_, false, true))
        onLine(BrokenLine{line_, RoundEven(width_), true, true});
}

template <class OnLine>
void BlankBreaker::Overflow(const LrsTextUnit& unit, size_t pos, OnLine& onLine) {
    const float blank = static_cast<float>(widths_[' ']) * factor_;
    if (blankInLine_ == 0) {
        line_.resize(line_.size() - unit.Length);
        next_ = pos;
        onLine(BrokenLine{line_, RoundEven(width_), false, false});
    } else {
        line_.resize(std::min(blankInLine_ - 1, line_.size()));
        // An overflowing blank is the last blank; blanks in a row before it
        // go too.
        while (!line_.empty() && line_.back() == ' ') line_.pop_back();
        onLine(BrokenLine{line_, RoundEven(widthAtBlank_ - blank), true, false});
        next_ = blankPos_ + 1;
    }
    Reset();
}

std::string Padding(int lineWidth, float blank) {
    const int twoBlanks = RoundEven(2 * blank);
    const int free = Lrf().LrfTextWidth - lineWidth;
    if (twoBlanks <= 0 || free <= 0) return {};
    return std::string(static_cast<size_t>(free / twoBlanks), ' ');
}

}  // namespace

void WriteCentredLrsLines(const std::string& text, const std::string& style, bool heading) {
    LrfState& s = Lrf();
    ResetLrsTagStacks();
    LoadWidthTableForStyle("title");
    s.WidthFactor = s.BoldWidthFactor;
    const float blank = static_cast<float>(hyphen::TtfCharWidths()[' ']) * s.WidthFactor;
    const bool keepLinks = core::Settings().LrfLinks == 1 && text.find("<A") != std::string::npos;
    const std::string plain =
        core::TrimBlanks(keepLinks ? KeepOnlyLinkTags(text) : textlib::ReplaceTags(text, ""));
    if (textlib::IsEmptyText(plain, false, true)) WriteLrsLine("", "empty");
    if (heading && style == "title") s.LrsTitleSeen = true;
    s.LrsHeadingSubtitle = heading && style == "subtitle" && s.LrsTitleSeen &&
                           textlib::HasTextBesidesSeparators(plain);
    if (style == "title" || s.LrsHeadingSubtitle) {
        s.LrsTitleText = keepLinks ? textlib::ReplaceTags(plain, "") : plain;
        s.LrsTitleLabelled = false;
    }
    BlankBreaker(plain, s.WidthFactor, keepLinks).Run([&](const BrokenLine& line) {
        WriteLrsLine(line.Centred ? Padding(line.Width, blank) + line.Text : line.Text, style);
    });
    s.LrsTitleText.clear();
    s.LrsHeadingSubtitle = false;
}

std::string BreakTextWithCR(const std::string& text, bool crBefore, bool crAfter) {
    const std::string plain = core::TrimBlanks(textlib::ReplaceTags(text, ""));
    if (textlib::IsEmptyText(plain, false, true)) return {};
    std::string out = crBefore ? LineBreak : "";
    BlankBreaker(plain, 1.0f, false).Run([&](const BrokenLine& line) {
        out += line.Text;
        if (!line.Last) out += LineBreak;
    });
    if (crAfter) out += LineBreak;
    return out;
}

}  // namespace lrf
