/*
 * Turns blocks of book markup into fitted LRS paragraphs, and IMG tags into image blocks on the
 * page. Text first gets its paragraph and line ends replaced by control characters, then loses the
 * tags that are not kept, and is last cut at those characters and handed to the line fitter piece
 * by piece. Output goes to the body in the shared LrfState, whose line number decides whether a
 * picture still fits on the page. The annotation takes the same path with the body set aside, so
 * that its lines come back in the caller's string.
 */
#include "lrf/LrsItalic.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "hyphen/LetterClasses.h"
#include "lrf/InlineTags.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBodyHooks.h"
#include "lrf/LrsBodyText.h"
#include "lrf/LrsCentredLines.h"
#include "lrf/LrsLineFitting.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/ObjectFragments.h"
#include "lrf/WidthTables.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace lrf {
namespace {

// A piece that ended at "</DIV>" and one that ended at "<BR>".
constexpr char PieceEnd = '\r';
constexpr char LineEndMark = '\x03';
constexpr float MinimumPictureSize = 16;

// Must run before the tags are stripped, or the ends would be lost with them. "a<BR>b</DIV>"
// becomes a, \x03, \r, b, \r: the \r cuts, and the \x03 tells that a line break made the cut.
void MarkPieceEnds(std::string& text) {
    core::ReplaceAll(text, "</DIV>", std::string(1, PieceEnd));
    core::ReplaceAll(text, "<BR>", std::string{LineEndMark, PieceEnd});
}

void SqueezeAndTrim(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
}

// Every line of a block closes its italic and the next line opens it again,
// also when the export keeps no other styles: each line is a paragraph of
// its own and must be whole.
class ItalicLinesBalanced {
  public:
    // The destructor restores the setting on every way out of the scope. The scope covers only the
    // writing, because CleanLrsBlockText must still see the user's own value when it chooses the
    // tags to keep.
    ItalicLinesBalanced() : kept_(core::Settings().LrfStyles) { core::Settings().LrfStyles = 1; }
    ~ItalicLinesBalanced() { core::Settings().LrfStyles = kept_; }
    ItalicLinesBalanced(const ItalicLinesBalanced&) = delete;
    ItalicLinesBalanced& operator=(const ItalicLinesBalanced&) = delete;

  private:
    decltype(core::SettingsState::LrfStyles) kept_;
};

// Every piece as a fitted paragraph; a piece that ended at "<BR>" ends its
// paragraph.
void WritePieces(const std::string& text, const std::string& indentPrefix) {
    const ItalicLinesBalanced balanced;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(PieceEnd, start);
        // Without a further mark the rest of the text is the last piece, so a text that ends in a
        // mark gives one more, empty piece.
        std::string piece = text.substr(start, end == std::string::npos ? end : end - start);
        const bool lineEnd = piece.find(LineEndMark) != std::string::npos;
        if (lineEnd) std::erase(piece, LineEndMark);
        WriteFittedLrsParagraph(piece, {indentPrefix, true, lineEnd});
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

float NumberAttribute(const std::string& tag, const char* name) {
    return static_cast<float>(core::LeadingNumber(textlib::GetAttributeValue(tag, name, false)));
}

// The picture file of the tag, or "" when it cannot be found.
std::string PictureSource(const std::string& tag) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    return !path.empty() && core::FileExists(path) ? path : std::string();
}

// The open-tag lists of the line writer, emptied.
void ClearLineTags() {
    LrfState& s = Lrf();
    s.oTagsL.clear();
    s.oTagsLnL.clear();
    s.LrsCarriedTags.clear();
}

// Places the made picture's block on the page, or on a new one.
void PlacePicture(const std::string& block, float height, bool newPage) {
    LrfState& s = Lrf();
    if (newPage) {
        WriteLrsBody("</TextBlock></Page>");
        ++s.LrsPageNumber;
        WriteLrsBody(OpenLrsPageForPicture());
        WriteLrsBody(block);
        WriteLrsBody(s.LrsBlockSpace);
        s.LrsLineNumber = static_cast<int32_t>((s.LrsTopOffset + height) / s.LrsLineHeight) + 1;
    } else {
        WriteLrsBody("</TextBlock>");
        WriteLrsBody(block);
        // A line that is partly covered counts as used: height 50 at line height 20 adds 3.
        s.LrsLineNumber += static_cast<int32_t>(height / s.LrsLineHeight) + 1;
    }
    if (s.LrsLineNumber < s.LrfLinesPerPageCount) {
        WriteLrsBody(OpenLrsTextBlock());
        return;
    }
    WriteLrsBody("</Page>");
    ++s.LrsPageNumber;
    s.LrsLineNumber = 1;
    WriteLrsBody(OpenLrsPage());
}

}  // namespace

void WriteItalicBlock(std::string& element, const std::string& indentPrefix, bool italic) {
    MarkPieceEnds(element);
    if (italic) {
        ResetLrsTagStacks();
        StripTagsExcept(element, IsHtmlLinkTag);
        SqueezeAndTrim(element);
        // Added after the trim, which could not reach blanks behind a tag. The one pair spans all
        // pieces; ItalicLinesBalanced has each line closed and reopened.
        element = "<I>" + element + "</I>";
    } else {
        CleanLrsBlockText(element);
    }
    WritePieces(element, indentPrefix);
}

void CleanLrsBlockText(std::string& text) {
    const auto& s = core::Settings();
    // The test returns true for a tag that stays. Links, pictures and styles each hang on their
    // own setting; "<BR>" stays whatever the settings say, which matters to callers that have not
    // run MarkPieceEnds.
    StripTagsExcept(text, [&s](std::string_view tag) {
        return tag == "<BR>" || (s.LrfLinks == 1 && IsHtmlLinkTag(tag)) ||
               (s.LrfPictures == 1 && tag.starts_with("<IMG")) ||
               (s.LrfStyles == 1 && IsLrsStyleTag(tag));
    });
    SqueezeAndTrim(text);
}

bool WriteCentredPictures(std::string& element, bool centre) {
    if (element.find("<IMG") == std::string::npos) return false;
    for (size_t lt = element.find("<IMG"); lt != std::string::npos;) {
        const size_t gt = element.find('>', lt);
        // A tag that never closes ends the search; the pictures before it are already written.
        if (gt == std::string::npos) break;
        WriteLrsPicture(element.substr(lt, gt + 1 - lt), centre);
        lt = element.find("<IMG", gt + 1);
    }
    StripTagsExcept(element, [](std::string_view tag) { return !tag.starts_with("<IMG"); });
    if (!textlib::IsTagOnlyLine(element))
        WriteCentredLrsLines(element, centre ? "subtitle" : "paragraph");
    // Tells that a picture tag was found, not that a picture was written.
    return true;
}

void WriteLrsPicture(const std::string& tag, bool centre) {
    LrfState& s = Lrf();
    core::ShowStatusBusy(Msg(MsgId::MakingPicture, std::to_string(s.LrsPictureCount)));
    const std::string source = PictureSource(tag);
    if (source.empty()) return;
    float width = NumberAttribute(tag, "WIDTH"), height = NumberAttribute(tag, "HEIGHT");
    // One missing side is enough to ask the picture itself for its size.
    if (width <= 0 || height <= 0) LrsBodyParts()->GetPictureSize(source, width, height);
    const bool newPage =
        height > s.LrsTextHeight - static_cast<float>(s.LrsLineNumber) * s.LrsLineHeight;
    const std::string out = core::JoinPath(
        core::Globals().TmpOutFolder, "LrsIm_" + std::to_string(s.LrsPictureCount + 1) + ".png");
    // Nothing has gone to the body yet, so a refused picture leaves the page as it was, and no
    // stream is added for it.
    if (!LrsBodyParts()->MakeLrfPicture(source, width, height, out, MinimumPictureSize)) return;
    LrsImageBlockRequest block;
    block.Width = RoundEven(width);
    block.Height = RoundEven(height);
    block.RefStream = AddLrsImageStream(out, "");
    block.CentreAcross = centre;
    block.WithSize = true;
    PlacePicture(MakeLrsImageBlock(block), height, newPage);
}

void WriteAnnotationLines(std::string& annotation, const std::string& indentPrefix) {
    LrfState& s = Lrf();
    ClearLineTags();
    // The line and page numbers are not put back at the end, unlike the page limit and the body.
    s.LrsLineNumber = 1;
    s.LrsPageNumber = 1;
    s.LrsPageIsFresh = true;
    s.LrsPageOpenedByTitle = false;
    const int32_t linesPerPage = s.LrfLinesPerPageCount;
    // Raised so far that the annotation's lines do not reach the end of a page.
    s.LrfLinesPerPageCount = 1000;

    textlib::FixPunctuationSpacing(annotation);
    // Done before the squeeze, so that "a &nbsp; b" ends up with one blank between the letters.
    core::ReplaceAll(annotation, "&nbsp;", " ");
    textlib::CollapseRepeatedSymbol(annotation, " ", "", true);
    // In the Windows code pages this byte is the ellipsis, and \xAD below is the soft hyphen.
    core::ReplaceAll(annotation, "\x85", "...");
    std::erase(annotation, '\xAD');
    DecodeLrsBookText(annotation, BookServices()->CurrentCodePage());
    MarkPieceEnds(annotation);
    // Links go too, unlike in WriteItalicBlock; the paragraph and line ends survive because they
    // are already marked.
    StripTagsExcept(annotation, [](std::string_view) { return false; });
    SqueezeAndTrim(annotation);
    annotation = "<I>" + annotation + "</I>";

    ResetLrsTagStacks();
    // The fitter measures and splits by the width table, the alphabet and the text width, so all
    // three are set before WritePieces.
    LoadParagraphWidthTable();
    hyphen::SetHyphenationAlphabet();
    SetLrsTextWidth();
    // The lines are written to LrsBody like any others, so the real body steps aside until they
    // are taken out. A moved-from string has unspecified content, hence the clear.
    std::string body = std::move(s.LrsBody);
    s.LrsBody.clear();
    WritePieces(annotation, indentPrefix);
    annotation = std::move(s.LrsBody);
    s.LrsBody = std::move(body);
    // Done after the fitting, so that the pairs added at line ends are renamed as well.
    core::ReplaceAll(annotation, "<I>", "<Italic>");
    core::ReplaceAll(annotation, "</I>", "</Italic>");

    // Every path must come through here, or the pages that follow would keep the limit of 1000
    // lines.
    s.LrfLinesPerPageCount = linesPerPage;
    ClearLineTags();
}

}  // namespace lrf
