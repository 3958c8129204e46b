/*
 * Turns a book's markup into plain fitted lines with centred titles and a credit block.
 * HyphenateForLrs prepares the text, starts a run, and lets LrsParagraphs send body paragraphs to
 * LrsLineFitter and centred ones to Centring, then tidies the line ends. The writer loads a style
 * into the shared TtfCharWidths(), and the run works on its own copy in Widths. StartLrsFitting
 * must come before any fitting, because it also fills the shared LineWidths().
 */
#include "hyphen/LrsFitting.h"

#include <algorithm>
#include <cmath>

#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "hyphen/FittingDriver.h"
#include "hyphen/HyphenMessages.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LineFitter.h"
#include "hyphen/WidthTableFile.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

constexpr char CentredMark[] = "<c>";
// Ends each credit line and opens a subtitle; its width is set to 0 so that it doesn't shift the
// centring.
constexpr char CreditEnd = '\x07';
constexpr int MostLrsCentredLines = 101;
// Used in the very simple style, where no title table is loaded: a width of 100 counts as 98.
constexpr float VerySimpleWidthFactor = 0.98f;

void LoadStyle(LrsFitting& f, const char* style) {
    f.Writer->LoadWidthTableForStyle(style);
    std::copy_n(TtfCharWidths().begin(), f.Widths.size(), f.Widths.begin());
    // The copy has just overwritten this entry, so it has to be cleared after each load.
    f.Widths[static_cast<size_t>(CreditEnd)] = 0;
}

std::string ParagraphText(const std::string& paragraph) {
    std::string s = paragraph;
    for (const char* tag : {PlainDivision, CenteredDivision, DivisionEnd})
        core::ReplaceAll(s, tag, "");
    SqueezeBlanks(s);
    s = core::TrimBlanks(s);
    // Emptiness is tested without the no-break spaces, but the length limit and the returned text
    // keep them. A long run of them therefore still counts as a paragraph.
    std::string withoutNbsp = s;
    std::erase(withoutNbsp, NoBreakSpace);
    if (textlib::IsEmptyText(withoutNbsp, false, false) && s.size() < 20) return {};
    return s;
}

class LrsLineFitter : public LineFitter {
  public:
    explicit LrsLineFitter(const LrsFitting& f) : LineFitter(f.Widths, f.LineWidth), fitting_(f) {}

  protected:
    BreakOutcome BreakWord() override {
        if (fitting_.Options.Hyphenate) return LineFitter::BreakWord();
        // Without hyphenation the crossing word moves down whole, and the entity and bracket check
        // of the base class is passed over.
        ApplySplit(KeepWordOnNextLine(Line, SplitRequest(WordAtLineEnd())));
        return BreakOutcome::Broken;
    }
    void WriteFullLine() override {
        JustifyLrsLine(fitting_, Line, Width, LineNumber);
        Out += core::TrimBlanks(Line) + LineEnd;
    }
    void WriteLastLine() override {
        // The last line is not justified and brings its own line end, so FitLrsParagraph adds
        // none.
        if (!textlib::IsEmptyText(Line, false, false)) Out += Line + LineEnd;
    }

  private:
    const LrsFitting& fitting_;
};

int Rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// The centring walk on real widths.
class Centring {
  public:
    Centring(const LrsFitting& f, float factor) : f_(f), factor_(factor) {
        blank_ = f.Widths[' '] * factor;
    }
    std::string Run(const std::string& s);

  private:
    float Width(char c) const { return f_.Widths[static_cast<unsigned char>(c)] * factor_; }
    std::string Padding(float width) const {
        const int twoBlanks = Rounded(2 * blank_);
        const int free = f_.LineWidth - Rounded(width);
        if (twoBlanks <= 0 || free <= 0) return {};
        // Half of the free room goes to the left: with 200 free and a blank of 10, 200 / 20 gives
        // 10 blanks.
        return std::string(static_cast<size_t>(free / twoBlanks), ' ');
    }

    const LrsFitting& f_;
    float factor_;
    float blank_ = 0;
};

// Gathers characters until the rounded width passes the line width, then cuts at the last blank
// or, without one, before the character that didn't fit. The line is an exact copy of the text
// from lineStart, so an index in one converts directly to the other.
std::string Centring::Run(const std::string& s) {
    std::string out, line;
    float wr = 0, widthAtBlank = 0;
    size_t blankInLine = std::string::npos, lineStart = 0;
    int lines = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == ' ' && line.empty()) {
            lineStart = i + 1;
            continue;
        }
        if (ch == ' ') {
            blankInLine = line.size();
            // Taken before the blank's own width is added, so the padding is worked out for the
            // visible text alone.
            widthAtBlank = wr;
        }
        wr += Width(ch);
        line += ch;
        if (Rounded(wr) <= f_.LineWidth) continue;
        if (blankInLine != std::string::npos) {
            out += Padding(widthAtBlank) + line.substr(0, blankInLine) + LineEnd;
            // Puts i on the blank, and the loop's step moves past it: for "ab cd" with lineStart 0
            // and the blank at 2, the next character is at 3.
            i = lineStart + blankInLine;
        } else {
            line.pop_back();
            if (line.empty()) break;  // one character wider than the line
            out += line + LineEnd;
            // The character that didn't fit is taken again for the next line. i is at least 1
            // here, since a line of one character has left the loop above.
            i -= 1;
        }
        line.clear();
        wr = 0;
        blankInLine = std::string::npos;
        lineStart = i + 1;
        if (++lines >= MostLrsCentredLines) break;
    }
    // After the line limit, or a character wider than the line, the rest goes out unfitted from
    // lineStart.
    if (lineStart < s.size() && (lines >= MostLrsCentredLines || line.empty()))
        return out + s.substr(lineStart);
    if (!line.empty()) out += Padding(wr) + line;
    return out;
}

void PrepareLrsText(std::string& text, bool verySimple) {
    // The book's own angle brackets become single bytes first, so the tag removal below can't
    // mistake them for markup.
    core::ReplaceAll(text, "&lt;", "\x8B");
    core::ReplaceAll(text, "&gt;", "\x9B");
    core::ReplaceAll(text, "\x85", "...");
    core::ReplaceAll(text, "&nbsp;", " ");
    text = core::RegExpReplace(text, "<HTML[^>]*>", "", false);
    text = core::RegExpReplace(text, "</HTML[^>]*>", "", false);
    core::ReplaceAll(text, LineEnd, "");
    SqueezeBlanks(text);
    // Has to run while the SPAN is still in the text, before KeepOnlyParagraphTags deals with the
    // tags.
    if (!verySimple)
        core::ReplaceAll(text, "<SPAN id=subtitle><DIV align=center>",
                         std::string(CenteredDivision) + CreditEnd);
    KeepOnlyParagraphTags(text);
    // Removed tags can leave two blanks side by side, so the runs are squeezed a second time.
    SqueezeBlanks(text);
    std::erase(text, SoftHyphen);
    textlib::RemoveBlanksBetweenTags(text, true, true);
    MarkEmptyLines(text);
}

class LrsParagraphs : public ParagraphWalker {
  public:
    explicit LrsParagraphs(LrsFitting& f) : f_(f) {}
    std::string Between(const std::string& text) override {
        if (textlib::IsEmptyHtmlText(text, false, true)) return {};
        return f_.Options.LinePrefix + core::TrimBlanks(text) + LineEnd;
    }
    std::string Paragraph(const std::string& element) override {
        if (element.rfind(EmptyLineOpen, 0) == 0) return LineEnd;
        std::string inner = element;
        core::ReplaceAll(inner, EmptyLineOpen, "");
        if (inner.rfind(CenteredDivision, 0) != 0) {
            const std::string fitted = FitLrsParagraph(f_, inner);
            return fitted.empty() ? LineEnd : fitted;
        }
        const std::string c = CenterLrsParagraph(f_, inner, false, false);
        // Asks for wide spacing around a title; FinishLrsText later cuts longer runs of line ends
        // down to two.
        return c.empty() ? LineEnd : std::string(LineEnd) + LineEnd + c + LineEnd + LineEnd;
    }
    std::string Tail(const std::string& text) override {
        const std::string rest = core::TrimBlanks(text);
        return rest.empty() ? std::string() : f_.Options.LinePrefix + rest + LineEnd;
    }

  private:
    LrsFitting& f_;
};

void FinishLrsText(std::string& text, const std::string& prefix) {
    const std::string end = LineEnd;
    core::ReplaceAll(text, EmptyLineOpen, "");
    core::ReplaceAll(text, DivisionEnd, "");
    // Comes before the runs are shortened, so that lines holding just the prefix count as empty
    // ones.
    if (!prefix.empty()) core::ReplaceAll(text, prefix + end, end);
    // Five line ends become three here and two in the next step.
    core::ReplaceAll(text, end + end + end + end, end + end);
    core::ReplaceAll(text, end + end + end, end + end);
    OneLineEndAtTheEdges(text);
}

std::string CreditBlock(LrsFitting& f) {
    std::string out;
    bool first = true;
    for (const std::string& line : CreditTexts(f.Options.CreditDate)) {
        out += CenterLrsParagraph(f, line + CreditEnd, !first, false);
        first = false;
    }
    return out;
}

}  // namespace

LrsFitting StartLrsFitting(const LrsFitOptions& options, LrsWriterServices& writer) {
    LrsFitting f;
    f.Options = options;
    // Only the address is kept, so the writer must outlive the run.
    f.Writer = &writer;
    writer.ResetLrsTagStacks();
    if (options.VerySimple) {
        std::copy_n(TtfCharWidths().begin(), f.Widths.size(), f.Widths.begin());
        // The very simple style takes the whole page. The other one gives up both margins: 600
        // with a margin of 20 leaves 560.
        f.LineWidth = options.PageWidth;
    } else {
        LoadStyle(f, "paragraph");
        f.LineWidth = options.PageWidth - 2 * options.Margin;
    }
    // The shared table is cleared as well as the run's copy.
    TtfCharWidths()[static_cast<size_t>(CreditEnd)] = 0;
    f.Widths[static_cast<size_t>(CreditEnd)] = 0;
    LineFittingWidths& lw = LineWidths();
    // These are the widths of the body text; a title style loaded later changes f.Widths but not
    // them.
    lw.HyphenWidth = f.Widths['-'];
    lw.SpaceWidth = f.Widths[' '];
    lw.FirstLineIndentWidth = static_cast<std::int16_t>(lw.SpaceWidth * options.IndentCount);
    lw.WidthToLastBlank = 0;
    return f;
}

std::string FitLrsParagraph(LrsFitting& fitting, const std::string& paragraph) {
    const std::string text = ParagraphText(paragraph);
    if (text.empty()) return {};
    LrsLineFitter fitter(fitting);
    // The prefix is not measured; the indent width passed as the start width makes room for it on
    // the first line.
    return fitting.Options.LinePrefix + fitter.Fit(text, LineWidths().FirstLineIndentWidth);
}

// Fills the line with whole blanks first and puts the remaining width into one Space element. With
// line width 560, width 533 and a blank of 10, the gap is 27: two blanks go in, 7 remain, and
// xsize is 29.75 rounded to 30.
void JustifyLrsLine(const LrsFitting& fitting, std::string& line, int width, int lineNumber) {
    const int space = LineWidths().SpaceWidth;
    const int gap = fitting.LineWidth - width;
    if (gap == space || space <= 0) return;
    const bool small = gap <= space;
    // No-break spaces become plain blanks, so they are counted and widened like the others.
    std::replace(line.begin(), line.end(), NoBreakSpace, ' ');
    int blanks = static_cast<int>(std::count(line.begin(), line.end(), ' '));
    if (blanks == 0) return;
    if (KeepDashBlank(line, lineNumber, false)) --blanks;
    if (blanks > 0) {
        const int q = small ? 0 : gap / space;
        if (!small) line = WidenBlanks(line, q, blanks, " ");
        const int left = fitting.LineWidth - (width + q * space);
        const int xsize = static_cast<int>(std::nearbyint(left * 0.425 * 10));
        // A kept dash blank is not found here, so the element goes behind the first ordinary
        // blank.
        const size_t first = line.find(' ');
        if (!fitting.Options.VerySimple && xsize >= 1 && first != std::string::npos)
            line.insert(first + 1, "<Space xsize=\"" + std::to_string(xsize) + "\"/>");
    }
    std::replace(line.begin(), line.end(), KeptBlank, ' ');
}

std::string CenterLrsParagraph(LrsFitting& fitting, const std::string& text, bool breakBefore,
                               bool breakAfter) {
    float factor = VerySimpleWidthFactor;
    if (!fitting.Options.VerySimple) {
        fitting.Writer->ResetLrsTagStacks();
        LoadStyle(fitting, "title");
        factor = fitting.Writer->LrsTitleWidthFactor();
    }
    const std::string s = core::TrimBlanks(textlib::StripMarkup(text, ""));
    std::string out;
    if (!(textlib::IsEmptyText(s, false, false) && s.size() < 20)) {
        out = Centring(fitting, factor).Run(s);
        if (breakBefore) out = LineEnd + out;
        if (breakAfter) out += LineEnd;
        if (!fitting.Options.VerySimple) {
            // Done after the outer breaks are added, so those line ends get the mark too; the last
            // line gets it separately.
            core::ReplaceAll(out, LineEnd, std::string(CentredMark) + LineEnd);
            out += CentredMark;
        }
    }
    // Also reached when the text is empty, because the next body paragraph needs its own table
    // back.
    if (!fitting.Options.VerySimple) LoadStyle(fitting, "paragraph");
    return out;
}

std::string HyphenateForLrs(const std::string& html, const LrsFitOptions& options,
                            LrsWriterServices& writer) {
    if (!options.Quiet) core::ShowStatusBusy(StatusText(HyphenStatus::InsertingHyphenations));
    std::string text = html;
    PrepareLrsText(text, options.VerySimple);
    // Without a plain division the run isn't started, and no credit block is added.
    if (text.find(PlainDivision) == std::string::npos) return text;
    SetHyphenationAlphabet();
    LrsFitting fitting = StartLrsFitting(options, writer);
    LrsParagraphs walker(fitting);
    const size_t count = static_cast<size_t>(core::CountSubstring(text, "<DIV", true));
    std::string out = WalkParagraphs({&text, "<DIV", count, options.Quiet}, walker);
    FinishLrsText(out, options.LinePrefix);
    // The credits are joined after the tidying, so their line ends stay as built.
    return out + LineEnd + CreditBlock(fitting) + LineEnd;
}

}  // namespace hyphen
