/*
 * Turns a book into plain text whose paragraphs are broken by width, justified with no-break
 * spaces and followed by centred credits. HyphenateForSimplePalm prepares the markup, starts the
 * run, walks the divisions, tidies the line ends and adds the credits last. With CSpotRun, fitted
 * paragraphs end in a mark byte that lives through the tidying and becomes a line feed only in
 * AppendCredits. StartPalmDocFitting must come before any fitting, as it fills the shared
 * LineWidths().
 */
#include "hyphen/PalmDocFitting.h"

#include <algorithm>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "hyphen/FittingDriver.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LineFitter.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

constexpr char ParagraphMark = '\x05';
constexpr char LineFeed = '\n';
// LineNumber is compared after it has moved on, so 100 full lines are written before the rest goes
// out unfitted.
constexpr int MostPalmCentredLines = 100;

const char* ParagraphClose(const PalmDocFitting& f) {
    return f.Options.CSpotRun ? "\x05" : LineEnd;
}

// The element's text without its division tags, blank runs squeezed, trimmed;
// empty when nothing but blanks is in a short text.
std::string PlainParagraphText(const std::string& element) {
    std::string s = element;
    core::ReplaceAll(s, PlainDivision, "");
    core::ReplaceAll(s, CenteredDivision, "");
    core::ReplaceAll(s, DivisionEnd, "");
    SqueezeBlanks(s);
    s = core::TrimBlanks(s);
    // Callers take an empty result as no paragraph; a blank text of 20 or more bytes is still
    // kept.
    if (textlib::IsEmptyText(s, false, false) && s.size() < 20) return {};
    return s;
}

class PalmDocLineFitter : public LineFitter {
  public:
    explicit PalmDocLineFitter(const PalmDocFitting& f)
        : LineFitter(*f.Widths, f.LineWidth), fitting_(f) {}

  protected:
    void WriteFullLine() override {
        // Undoes the narrower width that AtEnd may have set, so this line is filled to the full
        // width and the next is measured against it.
        MaxWidth = fitting_.LineWidth;
        JustifyWithGaps(Line, {MaxWidth, Width, LineNumber, fitting_.Options.UseLongDashes,
                               std::string(1, NoBreakSpace)});
        // Full lines are joined by a blank and not by a line end, so the paragraph stays one line
        // in the output.
        Out += core::TrimBlanks(Line) + " ";
    }
    // A last line within two blank widths of the full width is broken once
    // more against the narrower width, so the paragraph ends short.
    EndOutcome AtEnd() override {
        // With a line width of 158 and a blank of 4, this is 150: a last line of 149 is finished,
        // one of 150 or more is broken again.
        const int narrower = fitting_.LineWidth - 2 * LineWidths().SpaceWidth;
        if (fitting_.Options.CSpotRun || Line.empty() || Width < narrower)
            return EndOutcome::Finish;
        // The walk has stepped one past the end, and BreakFullLine needs Pos on a real character.
        Pos = static_cast<int>(Text.size());
        MaxWidth = narrower;
        return BreakFullLine() == BreakOutcome::Stop ? EndOutcome::Stop : EndOutcome::Continue;
    }

  private:
    const PalmDocFitting& fitting_;
};

class CenteringFitter : public LineFitter {
  public:
    CenteringFitter(const PalmDocFitting& f, int width)
        : LineFitter(*f.Widths, width), fitting_(f) {}

  protected:
    // The crossing word moves whole to the next line, never split.
    BreakOutcome BreakWord() override {
        // The empty word is enough, since nothing of it is to be split or measured for a split.
        ApplySplit(KeepWordOnNextLine(Line, SplitRequest({})));
        // Only this kind of break can leave much free room. A line that ends at the overflowing
        // blank has less than one blank to spare, which would give no padding anyway.
        pad_ = true;
        return BreakOutcome::Broken;
    }
    void WriteFullLine() override {
        Out += (pad_ ? Padding() : std::string()) + Line + ParagraphClose(fitting_);
        // Cleared so that the next line is padded only if its own break asks for it.
        pad_ = false;
    }
    void WriteLastLine() override {
        if (!textlib::IsEmptyText(Line, false, false)) Out += Padding() + Line;
    }
    bool LineLimitReached() const override { return LineNumber > MostPalmCentredLines; }
    void StopHere() override {
        // Unlike the base class, no line end is added; the caller decides about the ends.
        Out += Text.substr(static_cast<size_t>(std::clamp<int>(LineStart - 1, 0, Text.size())));
    }

  private:
    std::string Padding() const {
        const int twoBlanks = 2 * LineWidths().SpaceWidth;
        // Guards the division against a blank of width 0, and a full line against a negative
        // count.
        if (twoBlanks <= 0 || MaxWidth <= Width) return {};
        // Half the free room in blanks: 150 - 90 leaves 60, and with a blank of 5 that makes 6.
        return std::string(static_cast<size_t>((MaxWidth - Width) / twoBlanks), ' ');
    }

    const PalmDocFitting& fitting_;
    bool pad_ = false;
};

// Headings become centred divisions, a rule an empty line; every other tag
// goes, "&lt;" and "&gt;" of the book stay as 139 and 155.
void PrepareText(std::string& text) {
    // Done before any tag is removed, so the book's own brackets are not taken for markup.
    core::ReplaceAll(text, "&lt;", "\x8B");
    core::ReplaceAll(text, "&gt;", "\x9B");
    core::ReplaceAll(text, "&nbsp;", " ");
    text = core::RegExpReplace(text, "<HTML[^>]*>", "", false);
    text = core::RegExpReplace(text, "</HTML[^>]*>", "", false);
    KeepOnlyParagraphTags(text);
    // Line ends become blanks, so words split across source lines stay apart; the squeeze below
    // removes the doubles.
    core::ReplaceAll(text, LineEnd, " ");
    SqueezeBlanks(text);
    // A soft hyphen left in the text would be measured like any other character.
    text.erase(std::remove(text.begin(), text.end(), SoftHyphen), text.end());
    textlib::RemoveBlanksBetweenTags(text, true, true);
    MarkEmptyLines(text);
}

class PalmDocParagraphs : public ParagraphWalker {
  public:
    explicit PalmDocParagraphs(const PalmDocFitting& f) : fitting_(f) {}
    std::string Between(const std::string& text) override {
        if (textlib::IsEmptyHtmlText(text, false, true)) return {};
        return Tail(text);
    }
    std::string Paragraph(const std::string& element) override {
        // An element that opens with the empty-line mark becomes a bare line end; marks elsewhere
        // in an element are just removed.
        if (element.rfind(EmptyLineOpen, 0) == 0) return LineEnd;
        std::string inner = element;
        core::ReplaceAll(inner, EmptyLineOpen, "");
        if (inner.rfind(CenteredDivision, 0) == 0) {
            const std::string c = CenterSimplePalmParagraph(fitting_, inner, false, false);
            return c.empty() ? LineEnd : std::string(LineEnd) + LineEnd + c + LineEnd + LineEnd;
        }
        const std::string fitted = FitSimplePalmParagraph(fitting_, inner);
        // The fitted text already carries its closing mark or line end.
        return fitted.empty() ? LineEnd : fitted;
    }
    std::string Tail(const std::string& text) override {
        // Blank text gives the indent and a line end, which TidyLineEnds later reduces to the line
        // end.
        return fitting_.Options.IndentText + core::TrimBlanks(text) + LineEnd;
    }

  private:
    const PalmDocFitting& fitting_;
};

std::string CreditLines(const PalmDocFitting& f) {
    std::string out;
    bool first = true;
    for (const std::string& line : CreditTexts(f.Options.CreditDate)) {
        // With CSpotRun the first credit also begins on a new line; otherwise only the later ones
        // do.
        out += CenterSimplePalmParagraph(f, line, f.Options.CSpotRun || !first, false);
        first = false;
    }
    return out;
}

// The order matters: indent-only lines must become empty before runs are shortened, and the edges
// are settled before empty lines go.
void TidyLineEnds(std::string& text, const PalmDocFitting& f) {
    const std::string end = LineEnd;
    core::ReplaceAll(text, EmptyLineOpen, "");
    core::ReplaceAll(text, DivisionEnd, "");
    textlib::NormalizeLineBreaks(text, false);
    if (!f.Options.IndentText.empty()) core::ReplaceAll(text, f.Options.IndentText + end, end);
    // Two titles in a row bring four line ends between them, two from each, and two remain.
    core::ReplaceAll(text, end + end + end + end, end + end);
    core::ReplaceAll(text, end + end + end, end + end);
    OneLineEndAtTheEdges(text);
    if (f.Options.RemoveEmptyLines || f.Options.CSpotRun) core::ReplaceAll(text, end + end, end);
    if (f.Options.CSpotRun) SqueezeLineEnds(text);
}

void AppendCredits(std::string& text, const PalmDocFitting& f) {
    std::string credits = CreditLines(f);
    if (!f.Options.CSpotRun) {
        text += credits;
        return;
    }
    // A mark next to a line end would make two breaks, so the pair is reduced first; the marks
    // left over then become line feeds.
    core::ReplaceAll(text, std::string(1, ParagraphMark) + LineEnd, LineEnd);
    std::replace(text.begin(), text.end(), ParagraphMark, LineFeed);
    core::ReplaceAll(credits, LineEnd, "\n");
    text += credits;
    if (f.Options.RemoveEmptyLines) core::ReplaceAll(text, LineEnd, "\n");
    // Comes last, when the credits and marks already use single line feeds.
    textlib::CollapseRepeatedSymbol(text, "\n", "", true);
}

}  // namespace

PalmDocFitting StartPalmDocFitting(const DeviceFitOptions& options) {
    PalmDocFitting f;
    f.Options = options;
    f.Widths = SelectedPalmWidths(options);
    // Without a selected table the shared widths are set from an all-zero one; the callers check
    // Widths before fitting.
    const WidthTable empty{};
    SetDeviceLineWidths(f.Widths != nullptr ? *f.Widths : empty, true, options.IndentText.size());
    f.LineWidth = options.ScreenWidth - (options.MobiTypeFont ? 2 : 0);
    if (options.MarginsVisible) {
        std::string margins = options.MarginsText;
        // Subtracted once as a total, not per side: screen width 160 with MobiTypeFont and margins
        // of 10 gives 148.
        f.LineWidth -= core::ParseLooseInteger(margins);
    }
    return f;
}

std::string FitSimplePalmParagraph(const PalmDocFitting& fitting, const std::string& element) {
    const std::string text = PlainParagraphText(element);
    if (text.empty() || fitting.Widths == nullptr) return {};
    PalmDocLineFitter fitter(fitting);
    // The indent is put in front afterwards, so its width is passed as the start width of the
    // first line.
    return fitting.Options.IndentText + fitter.Fit(text, LineWidths().FirstLineIndentWidth) +
           ParagraphClose(fitting);
}

std::string CenterSimplePalmParagraph(const PalmDocFitting& fitting, const std::string& element,
                                      bool lineEndBefore, bool lineEndAfter) {
    const std::string text = PlainParagraphText(element);
    std::string out;
    if (!text.empty() && fitting.Widths != nullptr) {
        // Outside CSpotRun, titles are measured against a line two blanks narrower.
        const int lowered = fitting.Options.CSpotRun ? 0 : 2 * LineWidths().SpaceWidth;
        CenteringFitter fitter(fitting, fitting.LineWidth - lowered);
        out = fitter.Fit(text, 0);
    }
    // Added even when the text is empty, so the result can be a lone line end.
    if (lineEndBefore) out = LineEnd + out;
    if (lineEndAfter) out += LineEnd;
    return out;
}

bool HyphenateForSimplePalm(std::string& html, const DeviceFitOptions& options) {
    return RunFittingPass(html, [&](const std::string& book) {
        std::string text = book;
        PrepareText(text);
        // Both kinds are counted because the walker is given the common start "<DIV".
        const size_t count =
            static_cast<size_t>(core::CountSubstring(text, PlainDivision, true) +
                                core::CountSubstring(text, CenteredDivision, true));
        const PalmDocFitting fitting = StartPalmDocFitting(options);
        // The prepared text comes back without credits when there is nothing to fit or no width
        // table.
        if (count == 0 || fitting.Widths == nullptr) return text;
        SetHyphenationAlphabet();
        PalmDocParagraphs walker(fitting);
        std::string out = WalkParagraphs({&text, "<DIV", count, options.Quiet}, walker);
        TidyLineEnds(out, fitting);
        // Must follow the tidying: it replaces the paragraph marks that keep paragraphs apart
        // until then.
        AppendCredits(out, fitting);
        return out;
    });
}

}  // namespace hyphen
