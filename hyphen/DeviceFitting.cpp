/*
 * Breaks the paragraphs of an html book into lines that fit a reading device's screen, measured
 * with a table of letter widths, and widens the gaps so that full lines reach the edge. A book is
 * first normalised so that its tags have one spelling, then StartDeviceFitting works out the line
 * width and fills the shared LineWidths(), and each paragraph is stripped, fitted, justified and
 * wrapped in a division again. Franklin and Palm books are walked paragraph by paragraph, Rocket
 * books tag by tag. What differs between devices is held in one table of descriptions. Without a
 * width table the book is normalised and left unfitted.
 */
#include "hyphen/DeviceFitting.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "hyphen/FittingDriver.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LineFitter.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

constexpr char EndTag[] = "</DIV>";
constexpr char PalmGap[] = "\\a160";
constexpr int RocketPortraitWidth = 314;
constexpr int RocketLandscapeWidth = 474;

enum class IndentRule { NoBreakSpaces, Spaces };
enum class GapStyle { NoBreakSpace, PalmEscape, DashOnly };

// How one device differs from the others.
struct MemberDescription {
    // Turns justified divisions into the plain form, which is the one the passes count and look
    // for.
    bool RewriteJustified = true;
    bool AppendBlank = false;
    bool EmphasisTags = false;
    IndentRule Indent = IndentRule::NoBreakSpaces;
    // Looked for as plain text with case counting, so "<S" matches "<SPAN" and "<STRONG>" alike.
    std::vector<const char*> StopTags = {};
    bool StopOnBoldUnlessBoldFont = false;
    const char* OpenTag = PlainDivision;
    bool WriteIndent = true;
    GapStyle Gap = GapStyle::NoBreakSpace;
    int LineLimit = 0;  // 0: none
};

const MemberDescription& Describe(DeviceMember member) {
    // The values are given by position and must follow the order of the fields in
    // MemberDescription.
    static const MemberDescription franklin{
        true, false,         false, IndentRule::NoBreakSpaces, {"<S", "<I"},
        true, PlainDivision, true,  GapStyle::NoBreakSpace,    4000};
    static const MemberDescription palm{false, true,          false, IndentRule::Spaces,   {"<B>"},
                                        false, PlainDivision, true,  GapStyle::PalmEscape, 0};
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

void Normalise(std::string& html, const MemberDescription& m) {
    if (m.RewriteJustified) ReplaceNoCase(html, "<DIV align=justify>", PlainDivision);
    // Replacing the tag with itself brings any spelling to capitals, since the later searches go
    // by case.
    ReplaceNoCase(html, EndTag, EndTag);
    if (m.EmphasisTags) {
        for (const char* tag : {"<B>", "</B>", "<I>", "</I>"}) ReplaceNoCase(html, tag, tag);
        // STRONG and EM become B and I, so the stop tags need to name just one form of each.
        ReplaceNoCase(html, "<STRONG>", "<B>");
        ReplaceNoCase(html, "</STRONG>", "</B>");
        ReplaceNoCase(html, "<EM>", "<I>");
        ReplaceNoCase(html, "</EM>", "</I>");
    }
    // The blanks set a link apart from the words beside it. SqueezeBlanks below takes away those
    // that double an existing blank, so it must come later.
    core::ReplaceAll(html, "<A", " <A");
    core::ReplaceAll(html, "</A>", "</A> ");
    html.erase(std::remove(html.begin(), html.end(), SoftHyphen), html.end());
    SqueezeBlanks(html);
    // Added after the squeezing, so that the blank stays whatever the book ends with.
    if (m.AppendBlank) html += ' ';
}

bool LineStopsFitting(const DeviceFitting& f, const std::string& line) {
    const MemberDescription& m = Describe(f.Member);
    for (const char* tag : m.StopTags) {
        if (line.find(tag) != std::string::npos) return true;
    }
    // A bold tag stops a Franklin line, except with font style 2, where WrapParagraph sets the
    // whole paragraph in bold.
    return m.StopOnBoldUnlessBoldFont && f.Options.FranklinFontStyle != 2 &&
           line.find("<B>") != std::string::npos;
}

class DeviceLineFitter : public LineFitter {
  public:
    // The width table is dereferenced here, so callers must first make sure it is not null, as
    // FitDeviceParagraph does. The fitting is kept by reference and must outlive the fitter.
    explicit DeviceLineFitter(const DeviceFitting& f)
        : LineFitter(*f.Options.Widths, f.LineWidth), fitting_(f) {}

  protected:
    bool LineStops() const override { return LineStopsFitting(fitting_, Line); }
    void WriteFullLine() override {
        // Changes Line in place, so it has to come before the line is added to Out.
        JustifyDeviceLine(fitting_, Line, Width, LineNumber);
        Out += Line + LineEnd;
    }
    bool LineLimitReached() const override {
        const int limit = Describe(fitting_.Member).LineLimit;
        return limit > 0 && LineNumber > limit;
    }

  private:
    const DeviceFitting& fitting_;
};

// Undoes any earlier line breaking, so the paragraph is fitted as one run of words. No-break
// spaces become plain blanks, so an indent made of them is trimmed away and not doubled when
// WrapParagraph writes its own. Squeezing comes last because the replacements leave runs of
// blanks.
std::string PrepareParagraphText(const std::string& paragraph) {
    std::string s = paragraph;
    core::ReplaceAll(s, PlainDivision, "");
    core::ReplaceAll(s, EndTag, "");
    core::ReplaceAll(s, LineEnd, " ");
    std::replace(s.begin(), s.end(), NoBreakSpace, ' ');
    SqueezeBlanks(s);
    return core::TrimBlanks(s);
}

std::string WrapParagraph(const DeviceFitting& f, const std::string& lines) {
    const MemberDescription& m = Describe(f.Member);
    const std::string indent = m.WriteIndent ? f.Options.IndentText : "";
    if (f.Member == DeviceMember::Franklin && f.Options.FranklinFontStyle == 2)
        return std::string(PlainDivision) + "<B>" + indent + lines + "</B>" + EndTag;
    return m.OpenTag + indent + lines + EndTag;
}

// Rocket has two fixed widths, and any orientation but "landscape" counts as portrait. For the
// others a screen of 160 with margins of "10" gives 160 - 2 - 10 = 148; margins that are not
// visible are not taken off.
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

class DeviceParagraphs : public ParagraphWalker {
  public:
    explicit DeviceParagraphs(const DeviceFitting& f) : fitting_(f) {}
    std::string Paragraph(const std::string& element) override {
        // An element holding a "<DIV" with a blank after it has another division inside, so it is
        // unwrapped instead of fitted as one paragraph.
        return element.find("<DIV ") != std::string::npos ? UnwrapDivision(element)
                                                          : FitDeviceParagraph(fitting_, element);
    }

  private:
    const DeviceFitting& fitting_;
};

// The span and division elements of a Rocket book that are not fitted keep
// their divisions justified.
std::string JustifiedDivisions(std::string element) {
    // Pairs of plain divisions are joined across the line end first; after the next replacement
    // there would be no plain division left to find.
    core::ReplaceAll(element, std::string(PlainDivision) + LineEnd + PlainDivision,
                     std::string(PlainDivision) + PlainDivision);
    core::ReplaceAll(element, PlainDivision, "<DIV align=justify>");
    return element;
}

bool IsSpecialSpan(const std::string& span) {
    for (const char* id : {"id=epigraph", "id=verse", "id=txtaut", "id=cite"}) {
        // Finds the unquoted form of the id, anywhere in the text of the span.
        if (span.find(id) != std::string::npos) return true;
    }
    return false;
}

struct ElementRead {
    std::string Text;
    size_t Next = 0;  // 0-based position after the end tag
};

// Reads the element that starts at the 0-based start and tells where the text goes on.
// ReadElementAsParagraph counts from 1, hence the shifts: in "<DIV>a</DIV>b" the end tag is at 7,
// so Next is 7 - 1 + 6 = 12, the "b". The minimum keeps Next inside the text.
ElementRead ReadWhole(const std::string& text, size_t start, const std::string& open,
                      const std::string& close) {
    ElementRead r;
    std::int32_t endPos = static_cast<std::int32_t>(start + open.size());
    core::ReadElementAsParagraph(static_cast<std::int32_t>(start) + 1, endPos, r.Text, text, open,
                                 close);
    r.Next = std::min(text.size(), static_cast<size_t>(endPos) - 1 + close.size());
    return r;
}

// On entry pos is at the "<" of the tag; on return it is past everything that the returned text
// replaces, so the caller can go on from there.
std::string RocketElement(const DeviceFitting& f, const std::string& text, const std::string& tag,
                          const RocketSpanMaker& makeSpan, size_t& pos) {
    const size_t lt = pos;
    if (tag.rfind("<SPAN", 0) == 0) {
        const ElementRead span = ReadWhole(text, lt, "<SPAN", "</SPAN>");
        pos = span.Next;
        if (!IsSpecialSpan(span.Text)) return JustifiedDivisions(span.Text);
        // Special spans go to the caller's maker, or stay as read when none is given.
        return makeSpan ? makeSpan(span.Text) : span.Text;
    }
    // Any other tag is copied alone, and the text after it is left to the caller's loop.
    if (tag != PlainDivision) {
        pos = lt + tag.size();
        return tag;
    }
    const ElementRead div = ReadWhole(text, lt, "<DIV", EndTag);
    pos = div.Next;
    // Divisions that hold a span or another division are not one plain paragraph, so they are
    // passed on before fitting is tried.
    if (div.Text.find("<SPAN") != std::string::npos) return JustifiedDivisions(div.Text);
    if (div.Text.find("<DIV ") != std::string::npos) return UnwrapDivision(div.Text);
    return FitDeviceParagraph(f, div.Text);
}

std::string FitRocketTags(const DeviceFitting& f, const std::string& text, size_t count,
                          const RocketSpanMaker& makeSpan) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    FittingProgress progress(count, f.Options.Quiet);
    size_t pos = 0;
    for (;;) {
        progress.Step();
        const size_t lt = text.find('<', pos);
        if (lt == std::string::npos) break;
        out.append(text, pos, lt - pos);
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) {
            // A "<" that is not closed ends the scan. Stepping back to it lets the append after
            // the loop copy the rest unchanged.
            pos = lt;
            break;
        }
        pos = lt;
        out += RocketElement(f, text, text.substr(lt, gt - lt + 1), makeSpan, pos);
    }
    out.append(text, pos, std::string::npos);
    return out;
}

bool HyphenateParagraphBook(std::string& html, DeviceMember member,
                            const DeviceFitOptions& options) {
    return RunFittingPass(html, [&](const std::string& book) {
        // Works on a copy that RunFittingPass is given back as the result.
        std::string text = book;
        Normalise(text, Describe(member));
        const size_t count = static_cast<size_t>(core::CountSubstring(text, PlainDivision, true));
        // Without plain divisions or a width table the normalised text is returned, not the
        // original.
        if (count == 0 || options.Widths == nullptr) return text;
        SetHyphenationAlphabet();
        // The walker keeps a reference to this object, so it must live until the walk is over.
        const DeviceFitting fitting = StartDeviceFitting(member, options);
        DeviceParagraphs walker(fitting);
        std::string out = WalkParagraphs({&text, PlainDivision, count, options.Quiet}, walker);
        SqueezeLineEnds(out);
        return out;
    });
}

}  // namespace

const WidthTable* SelectedPalmWidths(const DeviceFitOptions& options) {
    return options.MobiTypeFont ? options.MobiTypeWidths : options.Widths;
}

// Writes to the shared LineWidths(), so a fitting holds until the next one is started. The first
// line's indent is the count times the width of the blank in use: three blanks of width 4 give 12.
// The result is stored in 16 bits.
void SetDeviceLineWidths(const WidthTable& table, bool indentInBlanks, std::size_t indentCount) {
    LineFittingWidths& lw = LineWidths();
    lw.HyphenWidth = table['-'];
    lw.SpaceWidth = table[' '];
    lw.NoBreakSpaceWidth = table[0xA0];
    const int step = indentInBlanks ? lw.SpaceWidth : lw.NoBreakSpaceWidth;
    lw.FirstLineIndentWidth = static_cast<std::int16_t>(step * static_cast<int>(indentCount));
    lw.WidthToLastBlank = 0;
}

DeviceFitting StartDeviceFitting(DeviceMember member, const DeviceFitOptions& options) {
    DeviceFitting f{member, options, FittingWidth(member, options)};
    // A table of zeros stands in for a missing one, so that the widths can be set without reading
    // through a null pointer.
    const WidthTable empty{};
    SetDeviceLineWidths(options.Widths != nullptr ? *options.Widths : empty,
                        Describe(member).Indent == IndentRule::Spaces, options.IndentText.size());
    return f;
}

// StartDeviceFitting must have run before, because the indent of the first line is read from the
// shared LineWidths(). Without a width table the paragraph is returned as it came, which also
// protects the fitter's dereference.
std::string FitDeviceParagraph(const DeviceFitting& fitting, const std::string& paragraph) {
    if (fitting.Options.Widths == nullptr) return paragraph;
    DeviceLineFitter fitter(fitting);
    return WrapParagraph(
        fitting, fitter.Fit(PrepareParagraphText(paragraph), LineWidths().FirstLineIndentWidth));
}

void JustifyDeviceLine(const DeviceFitting& fitting, std::string& line, int width, int lineNumber) {
    const GapStyle gap = Describe(fitting.Member).Gap;
    if (gap != GapStyle::DashOnly) {
        GapRequest request{fitting.LineWidth, width, lineNumber, fitting.Options.UseLongDashes,
                           std::string(1, NoBreakSpace)};
        // Palm gets its own escape in place of the no-break space, both for widening gaps and
        // after a blank.
        if (gap == GapStyle::PalmEscape) request.Unit = request.BlankAfter = PalmGap;
        JustifyWithGaps(line, request);
        return;
    }
    // Rocket lines get no added gaps. Just the dash that opens a paragraph is tied to its first
    // word, so "- Yes" keeps its gap fixed.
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
    return RunFittingPass(html, [&](const std::string& book) {
        std::string text = book;
        Normalise(text, Describe(DeviceMember::Rocket));
        // About half of the "<" signs are opening tags, which gives the progress count. Halves
        // round to the even number in the default mode: one sign gives 0.5 and so 0, and the book
        // is returned without fitting, while three give 2.
        const double half = static_cast<double>(std::count(text.begin(), text.end(), '<')) / 2.0;
        const size_t count = static_cast<size_t>(std::nearbyint(half));
        if (count < 1 || options.Widths == nullptr) return text;
        SetHyphenationAlphabet();
        const DeviceFitting f = StartDeviceFitting(DeviceMember::Rocket, options);
        std::string out = FitRocketTags(f, text, count, makeSpan);
        // Span tags are removed after the fitting, because RocketElement needs them to tell
        // special passages from plain ones.
        out = core::RegExpReplace(out, "<SPAN[^>]*>", "", true);
        core::ReplaceAll(out, "</SPAN>", "");
        SqueezeLineEnds(out);
        return out;
    });
}

}  // namespace hyphen
