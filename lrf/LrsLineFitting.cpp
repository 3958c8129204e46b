#include "lrf/LrsLineFitting.h"

#include <algorithm>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LineFitter.h"
#include "hyphen/SoftHyphenPass.h"
#include "hyphen/WidthTableFile.h"
#include "lrf/InlineTags.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBodyText.h"
#include "lrf/LrsHyphenation.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/LrsText.h"
#include "lrf/WidthTables.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

constexpr char Bullet = '\x95';
const std::string FittedLineKind = "paragraph";

// Removes every start tag that begins with `open` (up to its ">").
void RemoveStartTags(std::string& text, std::string_view open) {
    std::string out;
    size_t copied = 0;
    for (size_t lt = text.find(open); lt != std::string::npos; lt = text.find(open, copied)) {
        const size_t gt = text.find('>', lt + open.size());
        if (gt == std::string::npos) break;
        out.append(text, copied, lt - copied);
        copied = gt + 1;
    }
    if (copied == 0) return;
    out.append(text, copied);
    text = std::move(out);
}

// The division and span tags of the book go (only in the book's upper case);
// blanks are squeezed and trimmed.
// The division and span tags of a paragraph whose every "<" closes with a
// ">" before the next "<" (as the book's prepared text does), removed in one
// pass: a tag then never runs into another, and no removal can make a new
// one, so the pass gives what the removals one after the other give. False,
// with the text untouched, for a paragraph with a "<" that does not close so.
bool RemoveBlockTagsOfWholeTags(std::string& text) {
    const std::string_view view(text);
    for (size_t lt = view.find('<'); lt != std::string_view::npos;) {
        const size_t gt = LrsTagEnd(view, lt + 1);
        const size_t next = view.find('<', lt + 1);
        if (gt == std::string_view::npos || next < gt) return false;
        lt = next;
    }
    std::string out;
    size_t copied = 0;
    for (size_t lt = view.find('<'); lt != std::string_view::npos; lt = view.find('<', lt + 1)) {
        const std::string_view tag = view.substr(lt, LrsTagEnd(view, lt + 1) + 1 - lt);
        const bool block = tag.starts_with("<DIV") || tag.starts_with("<SPAN") || tag == "</DIV>" ||
                           tag == "</SPAN>";
        if (!block) continue;
        if (out.empty()) out.reserve(text.size());
        out.append(view, copied, lt - copied);
        copied = lt + tag.size();
    }
    if (copied == 0) return true;
    out.append(view, copied);
    text = std::move(out);
    return true;
}

std::string CleanParagraph(const std::string& text) {
    std::string s = text;
    if (!RemoveBlockTagsOfWholeTags(s)) {
        RemoveStartTags(s, "<DIV");
        RemoveStartTags(s, "<SPAN");
        core::ReplaceAll(s, "</DIV>", "");
        core::ReplaceAll(s, "</SPAN>", "");
    }
    if (s.find("  ") != std::string::npos) textlib::CollapseRepeatedSymbol(s, " ", "", true);
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    s.resize(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
    return s;
}

void TrimTrailingBlanks(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// The marks whose blank stays single on a paragraph's first line: a leading
// bullet and the first footnote mark. Returns how many were kept.
int KeepBlanksAfterMarks(std::string& line) {
    int kept = 0;
    if (line.size() >= 2 && line[0] == Bullet && line[1] == ' ') {
        line[1] = hyphen::KeptBlank;
        ++kept;
    }
    size_t mark = line.find("] ");
    size_t blank = mark == std::string::npos ? mark : mark + 1;
    if (mark == std::string::npos) {
        mark = line.find("]</A> ");
        blank = mark == std::string::npos ? mark : mark + 5;
    }
    if (blank == std::string::npos) return kept;
    line[blank] = hyphen::KeptBlank;
    return kept + 1;
}

// A byte that the scan measures as itself: no tag, reference or blank
// starts with it.
bool IsLetterByte(char c) {
    return c != '<' && c != '&' && c != ' ';
}

class ParagraphFitter {
  public:
    ParagraphFitter(const std::string& text, const LrsParagraphRequest& request)
        : text_(text), request_(request), s_(Lrf()), widths_(hyphen::TtfCharWidths()) {}
    void Run();

  private:
    float Measure(unsigned char code) const { return widths_[code] * s_.WidthFactor; }
    size_t TakeLetters(size_t pos);
    void TakeTag(size_t pos, size_t length);
    void RecordBlank(size_t pos);
    void BreakOverflow(const LrsTextUnit& unit, size_t pos);
    void BreakWord();
    void Emit();
    void Finish();
    // The line as it is written, taken out of the cursor.
    std::string TakePrefixed() {
        if (lineNo_ == 1 && !request_.FirstLinePrefix.empty())
            cursor_.Line.insert(0, request_.FirstLinePrefix);
        return std::move(cursor_.Line);
    }

    const std::string& text_;
    const LrsParagraphRequest& request_;
    LrfState& s_;
    const hyphen::WidthBlock& widths_;
    LrsLineCursor cursor_;
    int visible_ = 0;
    int lineNo_ = 1;
};

void ParagraphFitter::Run() {
    s_.WidthFactor = s_.NormalWidthFactor;
    LoadParagraphWidthTable();
    cursor_.Width =
        static_cast<float>(widths_[' ']) * static_cast<float>(core::Settings().ParIndent);
    const size_t length = text_.size();
    size_t pos = 0;
    while (pos < length) {
        if (IsLetterByte(text_[pos])) {
            pos = TakeLetters(pos);
            continue;
        }
        // A blank is a unit of one byte that reads as itself.
        const LrsTextUnit unit =
            text_[pos] == ' ' ? LrsTextUnit{1, ' ', false, false} : ReadLrsTextUnit(text_, pos);
        if (unit.Tag) {
            TakeTag(pos, unit.Length);
            pos += unit.Length;
            continue;
        }
        const bool blank = !unit.Reference && unit.Code == ' ';
        if (blank && visible_ == 0) {
            ++pos;  // a line never begins with a blank
            continue;
        }
        if (blank) RecordBlank(pos);
        cursor_.Width += Measure(unit.Code);
        ++visible_;
        if (unit.Length == 1)
            cursor_.Line += text_[pos];
        else
            cursor_.Line.append(text_, pos, unit.Length);
        cursor_.ScanPos = pos + unit.Length;
        // The first character stays on the line even when the line is
        // narrower: given back, it would overflow the next line forever.
        if (visible_ > 1 && cursor_.Width > static_cast<float>(s_.LrfTextWidth)) {
            BreakOverflow(unit, pos);
            Emit();
        }
        pos = cursor_.ScanPos;
    }
    Finish();
}

// A run of bytes that are neither tag, reference nor blank, measured one by
// one as the scan measures them but taken onto the line in one piece, up to
// the first that overflows it.
size_t ParagraphFitter::TakeLetters(size_t pos) {
    // Kept in locals, the width and the count stay in registers: a store to
    // the cursor's width could otherwise change the width factor.
    const float limit = static_cast<float>(s_.LrfTextWidth), factor = s_.WidthFactor;
    const char* data = text_.data();
    const size_t size = text_.size();
    float width = cursor_.Width;
    int visible = visible_;
    size_t end = pos;
    bool overflow = false;
    while (end < size && IsLetterByte(data[end]) && !overflow) {
        width += static_cast<float>(widths_[static_cast<unsigned char>(data[end])]) * factor;
        ++visible;
        ++end;
        overflow = visible > 1 && width > limit;
    }
    cursor_.Width = width;
    visible_ = visible;
    cursor_.Line.append(text_, pos, end - pos);
    cursor_.ScanPos = end;
    if (overflow) {
        BreakOverflow({1, static_cast<unsigned char>(text_[end - 1]), false, false}, end - 1);
        Emit();
    }
    return cursor_.ScanPos;
}

void ParagraphFitter::TakeTag(size_t pos, size_t length) {
    cursor_.Line.append(text_, pos, length);
    UpdateOpenTags(std::string_view(text_).substr(pos, length));
    const bool bold = core::Settings().LrfBold == 1 || s_.LrsBoldDepth > 0;
    s_.WidthFactor = bold ? s_.BoldWidthFactor : s_.NormalWidthFactor;
}

void ParagraphFitter::RecordBlank(size_t pos) {
    cursor_.BlankPos = pos;
    cursor_.BlankWidth = Measure(' ');
    cursor_.WidthAtBlank = cursor_.Width + cursor_.BlankWidth;
    cursor_.BlankPosInLine = cursor_.Line.size() + 1;
    SaveTagStateAtBlank();
}

void ParagraphFitter::BreakOverflow(const LrsTextUnit& unit, size_t pos) {
    const bool plain = !unit.Reference;
    if (plain &&
        (unit.Code == ' ' || unit.Code == static_cast<unsigned char>(hyphen::NoBreakSpace))) {
        TrimTrailingBlanks(cursor_.Line);
        cursor_.Width -= Measure(unit.Code);
        cursor_.BlankPos = pos;
        return;
    }
    const std::string& hanging = hyphen::Alphabet().WordEndMarks;
    if (hanging.find(static_cast<char>(unit.Code)) != std::string::npos &&
        RoundEven(cursor_.Width) == s_.LrfTextWidth)
        return;  // overhangs by half a pixel at most
    if (cursor_.BlankPosInLine == 0) {
        cursor_.Line.resize(cursor_.Line.size() - unit.Length);
        cursor_.ScanPos = pos;
        return;
    }
    if (core::Settings().LrfHyphenate == 0) return BreakAtLastBlank(cursor_);
    BreakWord();
}

void ParagraphFitter::BreakWord() {
    const std::string word = hyphen::GetNextHyphenationWord(text_, cursor_.BlankPos + 1).Word;
    // Tags and character references stay whole.
    if (word.find_first_of("<>&") != std::string::npos || textlib::IsEmptyText(word, false, true))
        return BreakAtLastBlank(cursor_);
    HyphenateLrsWord(word, cursor_, widths_, s_.LrfTextWidth);
}

void ParagraphFitter::Emit() {
    JustifyLrsLine(cursor_.Line, cursor_.Width, lineNo_);
    const size_t written = cursor_.Line.size();
    WriteLrsLine(TakePrefixed(), FittedLineKind);
    const size_t next = cursor_.ScanPos;
    cursor_ = LrsLineCursor();
    cursor_.ScanPos = next;
    // The next line is about as long: it grows without a copy of itself.
    cursor_.Line.reserve(written + written / 4);
    visible_ = 0;
    ++lineNo_;
}

void ParagraphFitter::Finish() {
    if (!textlib::IsTagOnlyLine(cursor_.Line)) {
        WriteLrsLine(TakePrefixed(), FittedLineKind);
        return;
    }
    if (s_.oTagsL.empty()) s_.LrsCarriedTags.clear();
    if (request_.EndsParagraph || !request_.Prepared) WriteLrsLine("", "empty");
}

}  // namespace

LrsTextUnit ReadLrsTextUnit(std::string_view text, size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == '<') {
        const size_t gt = LrsTagEnd(text, pos + 1);
        if (gt != std::string_view::npos) return {gt - pos + 1, 0, true, false};
    } else if (c == '&') {
        const size_t n = LrsReferenceLength(text, pos);
        if (n > 0) {
            const unsigned char code =
                LrsReferenceByte(text.substr(pos, n), BookServices()->CurrentCodePage());
            return {n, code, false, true};
        }
    }
    return {1, c, false, false};
}

void WriteFittedLrsParagraph(const std::string& text, const LrsParagraphRequest& request) {
    if (request.Prepared) {
        ParagraphFitter(text, request).Run();
        return;
    }
    const std::string cleaned = CleanParagraph(text);
    ParagraphFitter(cleaned, request).Run();
}

void JustifyLrsLine(std::string& line, float lineWidth, int lineNo) {
    const int blank = hyphen::TtfCharWidths()[' '];
    const int gap = RoundEven(static_cast<float>(Lrf().LrfTextWidth) - lineWidth);
    // A line one blank short keeps its no-break spaces.
    if (gap == blank) return;
    int blanks = 0;
    for (char& c : line) {
        if (c == hyphen::NoBreakSpace)
            c = hyphen::KeptBlank;
        else
            blanks += c == ' ';
    }
    if (blanks > 0 && lineNo == 1) blanks -= KeepBlanksAfterMarks(line);
    if (blanks > 0 && blank > 0 && gap >= blank)
        line = hyphen::WidenBlanks(line, gap / blank, blanks, " ");
    // Kept blanks are few: the byte search passes over the rest.
    core::ReplaceByte(line, hyphen::KeptBlank, ' ');
}

void BreakAtLastBlank(LrsLineCursor& cursor) {
    if (cursor.BlankPosInLine == 0) return;
    cursor.Line.resize(std::min(cursor.BlankPosInLine - 1, cursor.Line.size()));
    cursor.Width = cursor.WidthAtBlank - cursor.BlankWidth;
    cursor.ScanPos = cursor.BlankPos + 1;
    RestoreTagStateAtBlank();
}

}  // namespace lrf
