/*
 * Fits a paragraph into lines by adding up character widths, and fills finished lines with extra
 * gaps. Fit drives the walk: TakeNext adds one character or one whole tag, BreakFullLine cuts a
 * line that grew past MaxWidth, and WriteFullLine puts it out before NextLine clears the line
 * state. Pos, LineStart and LastBlank count in Text, while LastBlankIndex counts in Line. The
 * blank's width and WidthToLastBlank sit in the shared LineWidths(), whose widths must be set
 * before Fit runs.
 */
#include "hyphen/LineFitter.h"

#include <algorithm>
#include <vector>

#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

// Holds one tag's place while blanks are counted and widened, so blanks inside a tag take no part
// in either.
constexpr char TagMarker = '\0';

struct TakenTags {
    std::vector<std::string> Tags = {};
};

TakenTags TakeLineTagsOut(std::string& line) {
    TakenTags taken;
    size_t from = 0;
    for (;;) {
        const size_t open = line.find('<', from);
        if (open == std::string::npos) break;
        const size_t close = line.find('>', open);
        // A "<" without a later ">" ends the scan and stays in the line as text.
        if (close == std::string::npos) break;
        taken.Tags.push_back(line.substr(open, close - open + 1));
        line.replace(open, close - open + 1, 1, TagMarker);
        from = open + 1;
    }
    return taken;
}

// The nth marker gets the nth tag, so the markers must keep their order in between. The kept blank
// becomes a plain one again here.
void PutTagsBack(std::string& line, const TakenTags& taken) {
    std::string out;
    out.reserve(line.size());
    size_t next = 0;
    for (const char c : line) {
        if (c == TagMarker && next < taken.Tags.size()) {
            out += taken.Tags[next++];
        } else {
            out += c == KeptBlank ? ' ' : c;
        }
    }
    line = std::move(out);
}

}  // namespace

// Marks the blank after a leading dash of a paragraph's first line as kept;
// true when it did.
bool KeepDashBlank(std::string& line, int lineNumber, bool longDashes) {
    const char dash = longDashes ? '\x97' : '-';
    if (lineNumber != 1 || line.size() < 2 || line[0] != dash || line[1] != ' ') return false;
    line[1] = KeptBlank;
    return true;
}

std::string WidenBlanks(const std::string& line, int extra, int blanks, const std::string& unit) {
    const int per = extra / blanks;
    // With extra 7 and 3 blanks, per is 2 and rest 1, so the gaps get 3, 2 and 2 units. The
    // argument blanks must not be 0 and must match the plain blanks in the line, or the shares
    // don't add up to extra.
    int rest = extra - per * blanks;
    std::string out;
    out.reserve(line.size() + static_cast<size_t>(extra) * unit.size());
    // The text between the blanks goes over whole.
    size_t copied = 0;
    for (size_t blank = line.find(' '); blank != std::string::npos;
         blank = line.find(' ', blank + 1)) {
        out.append(line, copied, blank + 1 - copied);
        copied = blank + 1;
        const int count = per + (rest > 0 ? 1 : 0);
        if (rest > 0) --rest;
        if (unit.size() == 1)
            out.append(static_cast<size_t>(std::max(count, 0)), unit[0]);
        else
            for (int i = 0; i < count; ++i) out += unit;
    }
    out.append(line, copied, std::string::npos);
    return out;
}

int CharWidth(const WidthTable& table, char c) {
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    return table[static_cast<std::uint8_t>(c)];
}

void RightTrimBlanks(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

bool WordStopsFitting(const std::string& word) {
    const bool entity = word.find('&') != std::string::npos && word.find(';') != std::string::npos;
    return entity || word.find_first_of("<>") != std::string::npos;
}

bool JustifyWithGaps(std::string& line, const GapRequest& request) {
    const int nbsp = LineWidths().NoBreakSpaceWidth;
    // There must be room for at least one gap; leaving before the tags are taken out keeps the
    // line untouched.
    if (nbsp <= 0 || nbsp + request.Width > request.LineWidth) return false;
    const TakenTags taken = TakeLineTagsOut(line);
    int blanks = static_cast<int>(std::count(line.begin(), line.end(), ' '));
    // The kept blank no longer matches ' ' in WidenBlanks, so it has to leave the count as well.
    if (blanks > 0 && KeepDashBlank(line, request.LineNumber, request.LongDashes)) --blanks;
    const bool widen = blanks > 0;
    if (widen) {
        line = WidenBlanks(line, (request.LineWidth - request.Width) / nbsp, blanks, request.Unit);
        if (!request.BlankAfter.empty()) {
            core::ReplaceAll(line, " ", request.BlankAfter);
            core::ReplaceAll(line, std::string(1, KeptBlank), request.BlankAfter);
        }
    }
    // Needed even when nothing was widened: the tags are still out and the dash blank may still be
    // marked.
    PutTagsBack(line, taken);
    return widen;
}

std::string LineFitter::Fit(std::string text, int startWidth) {
    // Out, Pos and Line are not reset, so a fitter object serves one paragraph. The start width
    // counts for the first line only, as NextLine begins again at 0.
    Text = std::move(text);
    Width = startWidth;
    LineWidths().WidthToLastBlank = 0;
    for (;;) {
        const Taken taken = TakeNext();
        if (taken == Taken::End) {
            const EndOutcome end = AtEnd();
            if (end == EndOutcome::Finish) WriteLastLine();
            if (end == EndOutcome::Stop) StopHere();
            // On Continue, AtEnd has already broken the line, so control falls through to writing
            // it.
            if (end != EndOutcome::Continue) break;
        } else if (taken == Taken::Skipped || Width <= MaxWidth) {
            continue;
        } else if (LineStops() || BreakFullLine() == BreakOutcome::Stop) {
            StopHere();
            break;
        }
        WriteAndStartNextLine();
        if (LineLimitReached()) {
            StopHere();
            break;
        }
    }
    return Out;
}

LineFitter::Taken LineFitter::TakeNext() {
    ++Pos;
    if (Pos > static_cast<int>(Text.size())) return Taken::End;
    const char ch = Text[Pos - 1];
    if (ch == '<') {
        const size_t close = Text.find('>', static_cast<size_t>(Pos));
        if (close != std::string::npos) {
            const std::string tag =
                Text.substr(static_cast<size_t>(Pos - 1), close - (Pos - 1) + 1);
            Line += tag;
            // Pos lands on the ">" in 1-based counting: for "<B>x", close is 2 and Pos becomes 3,
            // so "x" comes next.
            Pos = static_cast<int>(close) + 1;
            TakeTag(tag);
            return Taken::Skipped;
        }
    }
    // Chars doesn't count tags, so a blank that follows only tags at the line's start is dropped
    // too.
    if (ch == ' ' && Chars == 0) return Taken::Skipped;
    if (ch == ' ') {
        LastBlank = Pos;
        // This width includes the blank itself, which is added to Width only below.
        LineWidths().WidthToLastBlank = static_cast<std::int16_t>(Width + LineWidths().SpaceWidth);
        LastBlankIndex = static_cast<int>(Line.size()) + 1;
    }
    Width += CharWidth(Widths, ch);
    ++Chars;
    Line += ch;
    return Taken::Char;
}

void LineFitter::WriteAndStartNextLine() {
    WriteFullLine();
    NextLine();
}

void LineFitter::NextLine() {
    Line.clear();
    Width = 0;
    Chars = 0;
    LastBlank = 0;
    LastBlankIndex = 0;
    LineWidths().WidthToLastBlank = 0;
    // Relies on the break having left Pos on the last character used up by the old line.
    LineStart = Pos + 1;
    ++LineNumber;
}

void LineFitter::StopHere() {
    // Starts again from the text, so what was gathered in Line is dropped, not written twice. The
    // clamp keeps substr within range when LineStart lies past the end.
    Out += Text.substr(static_cast<size_t>(std::clamp<int>(LineStart - 1, 0, Text.size())));
    Out += LineEnd;
}

void LineFitter::WriteLastLine() {
    if (!textlib::IsEmptyText(Line, false, false)) Out += Line;
}

std::string LineFitter::WordAtLineEnd() const {
    // LastBlank is 1-based, so as an index it already names the character after the blank: in "ab
    // cde f" it is 3 and the word is "cde".
    size_t end = Text.find(' ', static_cast<size_t>(LastBlank));
    if (end == std::string::npos) end = Text.size();
    return Text.substr(static_cast<size_t>(LastBlank), end - static_cast<size_t>(LastBlank));
}

LineSplitRequest LineFitter::SplitRequest(const std::string& word) const {
    LineSplitRequest request;
    request.Word = word;
    request.WidthBefore = LineWidths().WidthToLastBlank;
    request.WordStart = LastBlank;
    request.LineLenBefore = LastBlankIndex;
    request.Widths = &Widths;
    request.MaxWidth = MaxWidth;
    return request;
}

void LineFitter::ApplySplit(const LineSplitResult& result) {
    Width = result.LineWidth;
    Pos = result.NextPos;
}

BreakOutcome LineFitter::BreakWord() {
    const std::string word = WordAtLineEnd();
    if (WordStopsFitting(word)) return BreakOutcome::Stop;
    const LineSplitRequest request = SplitRequest(word);
    ApplySplit(word.empty() ? KeepWordOnNextLine(Line, request)
                            : SplitWordAtLineEnd(Line, request));
    return BreakOutcome::Broken;
}

BreakOutcome LineFitter::BreakFullLine() {
    const char ch = Text[static_cast<size_t>(Pos - 1)];
    if (ch == ' ') {
        RightTrimBlanks(Line);
        Width -= LineWidths().SpaceWidth;
    } else if (LastBlankIndex > 0) {
        if (BreakWord() == BreakOutcome::Stop) return BreakOutcome::Stop;
    } else {
        Line.pop_back();
        Width -= CharWidth(Widths, ch);
        --Pos;
    }
    // One character wider than the line moves Pos back before LineStart; stopping here keeps the
    // walk from taking it again forever.
    return Pos < LineStart ? BreakOutcome::Stop : BreakOutcome::Broken;
}

}  // namespace hyphen
