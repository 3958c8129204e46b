#include "hyphen/DeviceFitting.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "hyphen/LetterClasses.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

constexpr char LineEnd[] = "\r\n";
constexpr char PlainTag[] = "<DIV>";
constexpr char EndTag[] = "</DIV>";
constexpr char TagMarker = '\0';
constexpr char KeptBlank = '\x1D';
constexpr char NoBreakSpace = '\xA0';
constexpr char PalmGap[] = "\\a160";
constexpr int RocketPortraitWidth = 314;
constexpr int RocketLandscapeWidth = 474;

enum class IndentRule { NoBreakSpaces, Spaces };
enum class GapStyle { NoBreakSpace, PalmEscape, DashOnly };

// How one device differs from the others.
struct MemberDescription {
    bool RewriteJustified = true;
    bool AppendBlank = false;
    bool EmphasisTags = false;
    IndentRule Indent = IndentRule::NoBreakSpaces;
    std::vector<const char*> StopTags = {};
    bool StopOnBoldUnlessBoldFont = false;
    const char* OpenTag = PlainTag;
    bool WriteIndent = true;
    GapStyle Gap = GapStyle::NoBreakSpace;
    int LineLimit = 0;  // 0: none
};

const MemberDescription& Describe(DeviceMember member) {
    static const MemberDescription franklin{
        true, false,    false, IndentRule::NoBreakSpaces, {"<S", "<I"},
        true, PlainTag, true,  GapStyle::NoBreakSpace,    4000};
    static const MemberDescription palm{false, true,     false, IndentRule::Spaces,   {"<B>"},
                                        false, PlainTag, true,  GapStyle::PalmEscape, 0};
    static const MemberDescription rocket{true,
                                          false,
                                          true,
                                          IndentRule::NoBreakSpaces,
                                          {"<B>", "<I>", "<IMG", "href=#", "<H"},
                                          false,
                                          "<DIV align=justify>",
                                          false,
                                          GapStyle::DashOnly,
                                          0};
    switch (member) {
        case DeviceMember::PalmReader:
            return palm;
        case DeviceMember::Rocket:
            return rocket;
        default:
            return franklin;
    }
}

int CharWidth(const WidthTable& table, char c) {
    return table[static_cast<std::uint8_t>(c)];
}

void RightTrimBlanks(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

void SqueezeBlanks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
}

void ReplaceNoCase(std::string& text, const std::string& find, const std::string& replacement) {
    text = core::ReplaceText(text, find, replacement, 1);
}

void Normalise(std::string& html, const MemberDescription& m) {
    if (m.RewriteJustified) ReplaceNoCase(html, "<DIV align=justify>", PlainTag);
    ReplaceNoCase(html, EndTag, EndTag);
    if (m.EmphasisTags) {
        for (const char* tag : {"<B>", "</B>", "<I>", "</I>"}) ReplaceNoCase(html, tag, tag);
        ReplaceNoCase(html, "<STRONG>", "<B>");
        ReplaceNoCase(html, "</STRONG>", "</B>");
        ReplaceNoCase(html, "<EM>", "<I>");
        ReplaceNoCase(html, "</EM>", "</I>");
    }
    core::ReplaceAll(html, "<A", " <A");
    core::ReplaceAll(html, "</A>", "</A> ");
    html.erase(std::remove(html.begin(), html.end(), SoftHyphen), html.end());
    SqueezeBlanks(html);
    if (m.AppendBlank) html += ' ';
}

bool LineStopsFitting(const DeviceFitting& f, const std::string& line) {
    const MemberDescription& m = Describe(f.Member);
    for (const char* tag : m.StopTags) {
        if (line.find(tag) != std::string::npos) return true;
    }
    return m.StopOnBoldUnlessBoldFont && f.Options.FranklinFontStyle != 2 &&
           line.find("<B>") != std::string::npos;
}

bool WordStopsFitting(const std::string& word) {
    const bool entity = word.find('&') != std::string::npos && word.find(';') != std::string::npos;
    return entity || word.find_first_of("<>") != std::string::npos;
}

// The fitter's state within one paragraph; positions are 1-based and name the
// last character taken.
struct ParagraphWalk {
    const DeviceFitting& Fitting;
    const WidthTable& Widths;
    std::string Text;
    std::string Line = {};
    std::string Out = {};
    int Pos = 0;
    int Width = 0;
    int Chars = 0;
    int LastBlank = 0;
    int LastBlankIndex = 0;
    int LineStart = 1;
    int LineNumber = 1;

    void StopHere() {
        Out += Text.substr(static_cast<size_t>(std::min<int>(LineStart - 1, Text.size())));
        Out += LineEnd;
    }
    void NextLine() {
        Line.clear();
        Width = 0;
        Chars = 0;
        LastBlank = 0;
        LastBlankIndex = 0;
        LineWidths().WidthToLastBlank = 0;
        LineStart = Pos + 1;
        ++LineNumber;
    }
};

std::string PrepareParagraphText(const std::string& paragraph) {
    std::string s = paragraph;
    core::ReplaceAll(s, PlainTag, "");
    core::ReplaceAll(s, EndTag, "");
    core::ReplaceAll(s, LineEnd, " ");
    std::replace(s.begin(), s.end(), NoBreakSpace, ' ');
    SqueezeBlanks(s);
    return core::TrimBlanks(s);
}

// Takes the character (or tag) after the position into the line; false at the
// end of the text.
bool TakeNext(ParagraphWalk& w) {
    ++w.Pos;
    if (w.Pos > static_cast<int>(w.Text.size())) return false;
    const char ch = w.Text[w.Pos - 1];
    if (ch == '<') {
        const size_t close = w.Text.find('>', static_cast<size_t>(w.Pos));
        if (close != std::string::npos) {
            w.Line.append(w.Text, static_cast<size_t>(w.Pos - 1), close - (w.Pos - 1) + 1);
            w.Pos = static_cast<int>(close) + 1;
            return true;
        }
    }
    if (ch == ' ' && w.Chars == 0) return true;
    if (ch == ' ') {
        w.LastBlank = w.Pos;
        LineWidths().WidthToLastBlank =
            static_cast<std::int16_t>(w.Width + LineWidths().SpaceWidth);
        w.LastBlankIndex = static_cast<int>(w.Line.size()) + 1;
    }
    w.Width += CharWidth(w.Widths, ch);
    ++w.Chars;
    w.Line += ch;
    return true;
}

enum class BreakOutcome { Broken, Stop };

// Ends a full line at a blank, a syllable or the cut of a long word.
BreakOutcome BreakFullLine(ParagraphWalk& w) {
    const char ch = w.Text[w.Pos - 1];
    if (ch == ' ') {
        RightTrimBlanks(w.Line);
        w.Width -= LineWidths().SpaceWidth;
    } else if (w.LastBlankIndex > 0) {
        size_t end = w.Text.find(' ', static_cast<size_t>(w.LastBlank));
        if (end == std::string::npos) end = w.Text.size();
        const std::string word =
            w.Text.substr(static_cast<size_t>(w.LastBlank), end - static_cast<size_t>(w.LastBlank));
        if (WordStopsFitting(word)) return BreakOutcome::Stop;
        const LineSplitRequest request{word,        LineWidths().WidthToLastBlank,
                                       w.LastBlank, w.LastBlankIndex,
                                       &w.Widths,   w.Fitting.LineWidth};
        const LineSplitResult r = word.empty() ? KeepWordOnNextLine(w.Line, request)
                                               : SplitWordAtLineEnd(w.Line, request);
        w.Width = r.LineWidth;
        w.Pos = r.NextPos;
    } else {
        w.Line.pop_back();
        w.Width -= CharWidth(w.Widths, ch);
        --w.Pos;
    }
    return w.Pos < w.LineStart ? BreakOutcome::Stop : BreakOutcome::Broken;
}

std::string WrapParagraph(const DeviceFitting& f, const std::string& lines) {
    const MemberDescription& m = Describe(f.Member);
    const std::string indent = m.WriteIndent ? f.Options.IndentText : "";
    if (f.Member == DeviceMember::Franklin && f.Options.FranklinFontStyle == 2)
        return std::string(PlainTag) + "<B>" + indent + lines + "</B>" + EndTag;
    return m.OpenTag + indent + lines + EndTag;
}

struct TakenTags {
    std::vector<std::string> Tags;
};

TakenTags TakeTagsOut(std::string& line) {
    TakenTags taken;
    size_t from = 0;
    for (;;) {
        const size_t open = line.find('<', from);
        if (open == std::string::npos) break;
        const size_t close = line.find('>', open);
        if (close == std::string::npos) break;
        taken.Tags.push_back(line.substr(open, close - open + 1));
        line.replace(open, close - open + 1, 1, TagMarker);
        from = open + 1;
    }
    return taken;
}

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

// Marks the blank after a leading dash of a paragraph's first line as kept;
// true when it did.
bool KeepDashBlank(std::string& line, int lineNumber, bool longDashes) {
    const char dash = longDashes ? '\x97' : '-';
    if (lineNumber != 1 || line.size() < 2 || line[0] != dash || line[1] != ' ') return false;
    line[1] = KeptBlank;
    return true;
}

// Every blank followed by its share of `extra` gap units, the leftmost gaps
// taking the remainder first.
std::string WidenBlanks(const std::string& line, int extra, int blanks, const std::string& unit) {
    const int per = extra / blanks;
    int rest = extra - per * blanks;
    std::string out;
    for (const char c : line) {
        out += c;
        if (c != ' ') continue;
        int count = per + (rest > 0 ? 1 : 0);
        if (rest > 0) --rest;
        for (int i = 0; i < count; ++i) out += unit;
    }
    return out;
}

void JustifyWithGaps(const DeviceFitting& f, std::string& line, int width, int lineNumber) {
    const int nbsp = LineWidths().NoBreakSpaceWidth;
    if (nbsp <= 0 || nbsp + width > f.LineWidth) return;
    const TakenTags taken = TakeTagsOut(line);
    int blanks = static_cast<int>(std::count(line.begin(), line.end(), ' '));
    if (blanks > 0 && KeepDashBlank(line, lineNumber, f.Options.UseLongDashes)) --blanks;
    if (blanks > 0) {
        const bool palm = Describe(f.Member).Gap == GapStyle::PalmEscape;
        line = WidenBlanks(line, (f.LineWidth - width) / nbsp, blanks,
                           palm ? std::string(PalmGap) : std::string(1, NoBreakSpace));
        if (palm) {
            core::ReplaceAll(line, " ", PalmGap);
            core::ReplaceAll(line, std::string(1, KeptBlank), PalmGap);
        }
    }
    PutTagsBack(line, taken);
}

std::string FitParagraphText(const DeviceFitting& f, const std::string& paragraph) {
    ParagraphWalk w{f, *f.Options.Widths, PrepareParagraphText(paragraph)};
    w.Width = LineWidths().FirstLineIndentWidth;
    LineWidths().WidthToLastBlank = 0;
    const int lineLimit = Describe(f.Member).LineLimit;
    while (TakeNext(w)) {
        if (w.Width <= f.LineWidth) continue;
        if (LineStopsFitting(f, w.Line) || BreakFullLine(w) == BreakOutcome::Stop) {
            w.StopHere();
            return w.Out;
        }
        JustifyDeviceLine(f, w.Line, w.Width, w.LineNumber);
        w.Out += w.Line + LineEnd;
        w.NextLine();
        if (lineLimit > 0 && w.LineNumber > lineLimit) {
            w.StopHere();
            return w.Out;
        }
    }
    if (!textlib::IsEmptyText(w.Line, false, false)) w.Out += w.Line;
    return w.Out;
}

int FittingWidth(DeviceMember member, const DeviceFitOptions& o) {
    if (member == DeviceMember::Rocket)
        return o.RocketOrientation == "landscape" ? RocketLandscapeWidth : RocketPortraitWidth;
    int width = o.ScreenWidth - 2;
    if (o.MarginsVisible) {
        std::string margins = o.MarginsText;
        width -= core::ParseLooseInteger(margins);
    }
    return width;
}

// A division with attributes inside is written unfitted, without its first
// "<DIV>" and "</DIV>".
std::string Unwrap(std::string paragraph) {
    const size_t open = paragraph.find(PlainTag);
    if (open != std::string::npos) paragraph.erase(open, sizeof(PlainTag) - 1);
    const size_t close = paragraph.find(EndTag);
    if (close != std::string::npos) paragraph.erase(close, sizeof(EndTag) - 1);
    return paragraph;
}

class Progress {
  public:
    Progress(size_t total, bool quiet) : total_(std::max<size_t>(total, 1)), quiet_(quiet) {}
    void Step() {
        ++step_;
        if (quiet_) return;
        const size_t percent = step_ * 100 / total_;
        if (percent == shown_) return;
        shown_ = percent;
        core::ShowStatusBusy("...inserting hyphenations..." + std::to_string(percent) + "%");
    }

  private:
    size_t total_;
    bool quiet_;
    size_t step_ = 0;
    size_t shown_ = static_cast<size_t>(-1);
};

std::string FitParagraphs(const DeviceFitting& f, const std::string& text, size_t count) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    Progress progress(count, f.Options.Quiet);
    size_t pos = 0;
    for (;;) {
        progress.Step();
        const size_t p = text.find(PlainTag, pos);
        if (p == std::string::npos) break;
        out.append(text, pos, p - pos);
        const size_t e = text.find(EndTag, p);
        if (e == std::string::npos) {
            pos = p;
            break;
        }
        const std::string paragraph = text.substr(p, e + sizeof(EndTag) - 1 - p);
        out += paragraph.find("<DIV ") != std::string::npos ? Unwrap(paragraph)
                                                            : FitDeviceParagraph(f, paragraph);
        pos = e + sizeof(EndTag) - 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// The span and division elements of a Rocket book that are not fitted keep
// their divisions justified.
std::string JustifiedDivisions(std::string element) {
    core::ReplaceAll(element, std::string(PlainTag) + LineEnd + PlainTag,
                     std::string(PlainTag) + PlainTag);
    core::ReplaceAll(element, PlainTag, "<DIV align=justify>");
    return element;
}

bool IsSpecialSpan(const std::string& span) {
    for (const char* id : {"id=epigraph", "id=verse", "id=txtaut", "id=cite"}) {
        if (span.find(id) != std::string::npos) return true;
    }
    return false;
}

struct ElementRead {
    std::string Text;
    size_t Next = 0;  // 0-based position after the end tag
};

ElementRead ReadWhole(const std::string& text, size_t start, const std::string& open,
                      const std::string& close) {
    ElementRead r;
    std::int32_t endPos = static_cast<std::int32_t>(start + open.size());
    core::ReadElementAsParagraph(static_cast<std::int32_t>(start) + 1, endPos, r.Text, text, open,
                                 close);
    r.Next = std::min(text.size(), static_cast<size_t>(endPos) - 1 + close.size());
    return r;
}

std::string RocketElement(const DeviceFitting& f, const std::string& text, const std::string& tag,
                          const RocketSpanMaker& makeSpan, size_t& pos) {
    const size_t lt = pos;
    if (tag.rfind("<SPAN", 0) == 0) {
        const ElementRead span = ReadWhole(text, lt, "<SPAN", "</SPAN>");
        pos = span.Next;
        if (!IsSpecialSpan(span.Text)) return JustifiedDivisions(span.Text);
        return makeSpan ? makeSpan(span.Text) : span.Text;
    }
    if (tag != PlainTag) {
        pos = lt + tag.size();
        return tag;
    }
    const ElementRead div = ReadWhole(text, lt, "<DIV", EndTag);
    pos = div.Next;
    if (div.Text.find("<SPAN") != std::string::npos) return JustifiedDivisions(div.Text);
    if (div.Text.find("<DIV ") != std::string::npos) return Unwrap(div.Text);
    return FitDeviceParagraph(f, div.Text);
}

std::string FitRocketTags(const DeviceFitting& f, const std::string& text, size_t count,
                          const RocketSpanMaker& makeSpan) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    Progress progress(count, f.Options.Quiet);
    size_t pos = 0;
    for (;;) {
        progress.Step();
        const size_t lt = text.find('<', pos);
        if (lt == std::string::npos) break;
        out.append(text, pos, lt - pos);
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) {
            pos = lt;
            break;
        }
        pos = lt;
        out += RocketElement(f, text, text.substr(lt, gt - lt + 1), makeSpan, pos);
    }
    out.append(text, pos, std::string::npos);
    return out;
}

void SqueezeLineEnds(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, LineEnd, "", true);
}

bool RunPass(std::string& html, const std::function<std::string(const std::string&)>& pass) {
    try {
        html = pass(html);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool HyphenateParagraphBook(std::string& html, DeviceMember member,
                            const DeviceFitOptions& options) {
    return RunPass(html, [&](const std::string& book) {
        std::string text = book;
        Normalise(text, Describe(member));
        const size_t count = static_cast<size_t>(core::CountSubstring(text, PlainTag, true));
        if (count == 0 || options.Widths == nullptr) return text;
        SetHyphenationAlphabet();
        std::string out = FitParagraphs(StartDeviceFitting(member, options), text, count);
        SqueezeLineEnds(out);
        return out;
    });
}

}  // namespace

DeviceFitting StartDeviceFitting(DeviceMember member, const DeviceFitOptions& options) {
    DeviceFitting f{member, options, FittingWidth(member, options)};
    LineFittingWidths& lw = LineWidths();
    const WidthTable empty{};
    const WidthTable& t = options.Widths != nullptr ? *options.Widths : empty;
    lw.HyphenWidth = t['-'];
    lw.SpaceWidth = t[' '];
    lw.NoBreakSpaceWidth = t[0xA0];
    const int step =
        Describe(member).Indent == IndentRule::Spaces ? lw.SpaceWidth : lw.NoBreakSpaceWidth;
    lw.FirstLineIndentWidth = static_cast<std::int16_t>(step * options.IndentText.size());
    lw.WidthToLastBlank = 0;
    return f;
}

std::string FitDeviceParagraph(const DeviceFitting& fitting, const std::string& paragraph) {
    if (fitting.Options.Widths == nullptr) return paragraph;
    return WrapParagraph(fitting, FitParagraphText(fitting, paragraph));
}

void JustifyDeviceLine(const DeviceFitting& fitting, std::string& line, int width, int lineNumber) {
    if (Describe(fitting.Member).Gap != GapStyle::DashOnly) {
        JustifyWithGaps(fitting, line, width, lineNumber);
        return;
    }
    if (lineNumber == 1 && line.rfind("- ", 0) == 0) line[1] = NoBreakSpace;
}

bool HyphenateForFranklin(std::string& html, const DeviceFitOptions& options) {
    return HyphenateParagraphBook(html, DeviceMember::Franklin, options);
}

bool HyphenateForPalmReader(std::string& html, const DeviceFitOptions& options) {
    return HyphenateParagraphBook(html, DeviceMember::PalmReader, options);
}

bool HyphenateForRocket(std::string& html, const DeviceFitOptions& options,
                        const RocketSpanMaker& makeSpan) {
    return RunPass(html, [&](const std::string& book) {
        std::string text = book;
        Normalise(text, Describe(DeviceMember::Rocket));
        const double half = static_cast<double>(std::count(text.begin(), text.end(), '<')) / 2.0;
        const size_t count = static_cast<size_t>(std::nearbyint(half));
        if (count < 1 || options.Widths == nullptr) return text;
        SetHyphenationAlphabet();
        const DeviceFitting f = StartDeviceFitting(DeviceMember::Rocket, options);
        std::string out = FitRocketTags(f, text, count, makeSpan);
        out = core::RegExpReplace(out, "<SPAN[^>]*>", "", true);
        core::ReplaceAll(out, "</SPAN>", "");
        SqueezeLineEnds(out);
        return out;
    });
}

}  // namespace hyphen
