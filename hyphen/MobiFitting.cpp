/*
 * Fits paragraphs that keep their markup, with optional margins made of no-break spaces.
 * HyphenateForMobi brings the divisions to one form and walks the book with a single MobiFitting,
 * whose LineWidth carries the italic state from one paragraph to the next. MobiLineFitter starts
 * from that width, changes MaxWidth as it meets italic tags, and hands it back when destroyed.
 * StartMobiFitting must run first, since it also sets the shared device widths.
 */
#include "hyphen/MobiFitting.h"

#include <algorithm>
#include <cmath>

#include "core/StringHelpers.h"
#include "hyphen/FittingDriver.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LineFitter.h"
#include "hyphen/SoftHyphenPass.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

constexpr int ItalicNarrowing = 2;

class MobiLineFitter : public LineFitter {
  public:
    // Widths is dereferenced here, so a run without a table must not get this far;
    // FitMobiParagraph checks for it.
    explicit MobiLineFitter(MobiFitting& f) : LineFitter(*f.Widths, f.LineWidth), fitting_(f) {}
    // Italic left open at the paragraph's end thus narrows the next one as well.
    ~MobiLineFitter() override { fitting_.LineWidth = MaxWidth; }
    MobiLineFitter(const MobiLineFitter&) = delete;
    MobiLineFitter& operator=(const MobiLineFitter&) = delete;

  protected:
    void TakeTag(const std::string& tag) override { FollowItalic(tag); }
    // Checked when the line is full: with a "<B>" in it, the paragraph goes out unfitted from that
    // line's start.
    bool LineStops() const override { return Line.find("<B>") != std::string::npos; }
    BreakOutcome BreakWord() override;
    void WriteFullLine() override;
    void WriteLastLine() override {
        // The last line gets the left margin only and is not justified.
        if (!textlib::IsEmptyText(Line, false, false)) Out += fitting_.MarginText + Line;
    }

  private:
    void FollowItalic(const std::string& text) {
        // SetMobiItalicWidth changes nothing when there is no italic tag, so the width in force is
        // copied in first and survives the round trip.
        fitting_.LineWidth = MaxWidth;
        SetMobiItalicWidth(fitting_, text);
        MaxWidth = fitting_.LineWidth;
    }

    MobiFitting& fitting_;
};

BreakOutcome MobiLineFitter::BreakWord() {
    const HyphenationWord word = GetNextHyphenationWord(Text, static_cast<size_t>(LastBlank));
    if (word.Kind == "Hyp") {
        const LineSplitRequest request = SplitRequest(word.Word);
        ApplySplit(word.Word.empty() ? KeepWordOnNextLine(Line, request)
                                     : SplitWordAtLineEnd(Line, request));
        return BreakOutcome::Broken;
    }
    // Matches any tag name that begins with B, not just bold.
    if (word.Word.find("<B") != std::string::npos) return BreakOutcome::Stop;
    // Must come before SplitRequest, which copies MaxWidth into the request.
    if (word.Word.find("<I>") != std::string::npos)
        MaxWidth = fitting_.NormalWidth - ItalicNarrowing;
    const std::optional<LineSplitResult> split =
        SplitTaggedWordAtLineEnd(Line, SplitRequest(word.Word));
    if (!split) return BreakOutcome::Stop;
    ApplySplit(*split);
    return BreakOutcome::Broken;
}

void MobiLineFitter::WriteFullLine() {
    // An upright line without margins goes out without added gaps.
    if (MaxWidth != fitting_.NormalWidth || fitting_.Margin >= 1) {
        // The break may have moved a tag down to the next line, so the width is set again from the
        // tags that stayed in this one.
        FollowItalic(Line);
        JustifyWithGaps(Line, {MaxWidth, Width, LineNumber, fitting_.Options.UseLongDashes,
                               std::string(1, NoBreakSpace)});
    }
    if (fitting_.Margin > 0) {
        Out += fitting_.MarginText + Line + fitting_.MarginText + LineEnd;
    } else {
        Out += Line + LineEnd;
    }
}

std::string PrepareMobiText(const std::string& paragraph) {
    std::string s = paragraph;
    core::ReplaceAll(s, PlainDivision, "");
    core::ReplaceAll(s, DivisionEnd, "");
    // Line ends become blanks so that the words on both sides don't run together.
    core::ReplaceAll(s, LineEnd, " ");
    SqueezeBlanks(s);
    return core::TrimBlanks(s);
}

void NormaliseMobi(std::string& html, const std::string& indent) {
    // Has to precede the general replacement below, which would use up the opening tag and leave
    // the no-break space in place of the indent.
    core::ReplaceAll(html, std::string("<DIV align=justify>") + NoBreakSpace,
                     PlainDivision + indent);
    ReplaceNoCase(html, "<DIV align=justify>", PlainDivision);
    ReplaceNoCase(html, DivisionEnd, DivisionEnd);
    html.erase(std::remove(html.begin(), html.end(), SoftHyphen), html.end());
    SqueezeBlanks(html);
}

class MobiParagraphs : public ParagraphWalker {
  public:
    explicit MobiParagraphs(MobiFitting& f) : fitting_(f) {}
    std::string Between(const std::string& text) override {
        // The text itself passes through unchanged, but its italic tags decide the width of the
        // following paragraph.
        SetMobiItalicWidth(fitting_, text);
        return text;
    }
    std::string Paragraph(const std::string& element) override {
        // A division that still has attributes is unwrapped and not fitted.
        return element.find("<DIV ") != std::string::npos ? UnwrapDivision(element)
                                                          : FitMobiParagraph(fitting_, element);
    }

  private:
    MobiFitting& fitting_;
};

}  // namespace

MobiFitting StartMobiFitting(const DeviceFitOptions& options) {
    MobiFitting f;
    f.Options = options;
    f.Widths = SelectedPalmWidths(options);
    const WidthTable empty{};
    SetDeviceLineWidths(f.Widths != nullptr ? *f.Widths : empty, false, options.IndentText.size());
    f.LineWidth = options.ScreenWidth - 2;
    const int nbsp = LineWidths().NoBreakSpaceWidth;
    if (options.MarginsVisible) {
        std::string text = options.MarginsText;
        int margin = core::ParseLooseInteger(text);
        // A margin narrower than one no-break space can't be drawn, so it counts as none.
        if (margin < nbsp) margin = 0;
        // Taken off for both sides: screen width 160, margin 10 and a no-break space of 4 give 158
        // - 20 = 138, with two spaces on each side.
        f.LineWidth -= 2 * margin;
        f.Margin = margin;
        if (margin > 0 && nbsp > 0)
            f.MarginText.assign(static_cast<size_t>(margin / nbsp), NoBreakSpace);
    }
    // Stored after the margins are taken off, because the italic width is worked out from it.
    f.NormalWidth = f.LineWidth;
    return f;
}

void SetMobiItalicWidth(MobiFitting& fitting, const std::string& text) {
    const size_t open = text.rfind("<I>");
    const size_t close = text.rfind("</I>");
    if (open == std::string::npos && close == std::string::npos) return;
    // The later tag wins: in "<I>a</I> b <I>c" the last opening is at 11 and the last closing at
    // 4, so italic is open.
    const bool italic = open != std::string::npos && (close == std::string::npos || open > close);
    fitting.LineWidth = italic ? fitting.NormalWidth - ItalicNarrowing : fitting.NormalWidth;
}

std::string FitMobiParagraph(MobiFitting& fitting, const std::string& paragraph) {
    if (fitting.Widths == nullptr) return paragraph;
    std::string lines;
    {
        // The inner block ends the fitter's life, and with it the width goes back to the run.
        MobiLineFitter fitter(fitting);
        lines = fitter.Fit(PrepareMobiText(paragraph), 0);
    }
    return PlainDivision + lines + DivisionEnd;
}

bool HyphenateForMobi(std::string& html, const DeviceFitOptions& options) {
    // A missing font file counts as success, with the book untouched.
    if (!options.FontFileExists) return true;
    return RunFittingPass(html, [&](const std::string& book) {
        std::string text = book;
        NormaliseMobi(text, options.IndentText);
        const size_t count = static_cast<size_t>(core::CountSubstring(text, PlainDivision, true));
        // The normalised text is returned here, not the original book.
        if (count == 0) return text;
        SetHyphenationAlphabet();
        MobiFitting fitting = StartMobiFitting(options);
        if (fitting.Widths == nullptr) return text;
        MobiParagraphs walker(fitting);
        std::string out = WalkParagraphs({&text, PlainDivision, count, options.Quiet}, walker);
        SqueezeLineEnds(out);
        return out;
    });
}

}  // namespace hyphen
