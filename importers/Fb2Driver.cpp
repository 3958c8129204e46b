// The VuviderBook import from the file to the html0 book: the order of the
// passes, the book head and the joining of head, body, notes and end marks.
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/PageBreaks.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Body.h"
#include "importers/Fb2Description.h"
#include "importers/Fb2Import.h"
#include "importers/Fb2Vocabulary.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersHooks.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/TxtLineRoutines.h"
#include "textlib/HtmlTextState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace importers {
namespace {

// Turns one FB2 file into an html0 page in the book folder and returns its path. ConvertFb2ToHtml0
// drives the passes over a single string that is changed in place. Their order matters: pictures
// need the binary data that is cut away next, and the description must be converted before
// CutToFb2Body drops it. Values for the book head travel beside the text in Fb2Import() and
// textlib::HtmlText(); both are shared state and are cleared before they are filled again.
const std::string ContentsMarker = "<InsertFb2ContentHere>";
// A series line found this far into the body is not a repeat of the head's.
constexpr size_t SeriesRepeatReach = 200;

// A UTF-16 text leaves here as UTF-8 with its declaration rewritten, so DecodeFb2Text later reads
// the right encoding from it. Other texts keep their encoding until that pass.
std::string ReadFb2Source(const std::string& inputPath) {
    std::string text = core::ReadWholeFile(inputPath);
    // The picture pass and the cuts look for markup in the bytes.
    TakeUtf16Fb2Text(text);
    // Both namespace prefixes of links read alike.
    core::ReplaceAll(text, "l:href", "xlink:href");
    PlainUnknownFb2Elements(text);
    KeepFb2Vocabulary(text, false);
    return text;
}

// The cover tag of a description that holds text.
void TakeCoverTag(const std::string& text) {
    // The raw tag kept here is provisional: RestoreFb2Images overwrites it with a finished picture
    // line when the first tag's picture is kept and stands outside a paragraph. Otherwise
    // PutHeadBeforeBody passes over the raw tag, as it holds no "<IMG src".
    std::string& cover = Fb2Import().CoverHtml;
    cover.clear();
    const size_t open = text.find("<description>");
    const size_t close = open == std::string::npos ? open : text.find("</description>", open);
    if (close == std::string::npos) return;
    const std::string description = text.substr(open, close + 14 - open);
    // A description of bare tags and blanks gives no cover.
    if (textlib::IsEmptyText(textlib::ReplaceTags(description, " "), true, true)) return;
    // Relies on ReadFb2Source having turned l:href into xlink:href.
    const size_t tag = description.find("<image xlink:href=");
    const size_t end = tag == std::string::npos ? tag : description.find('>', tag);
    if (end != std::string::npos) cover = description.substr(tag, end - tag + 1);
}

// The text from the first body on, the closing credit of the suite's own
// writer cut off.
void CutToFb2Body(std::string& text) {
    // 14 is the length of "</description>": with the tag at offset 100, the first 114 bytes go.
    if (size_t d = text.find("</description>"); d != std::string::npos) text.erase(0, d + 14);
    // Without a body tag the text stays as it is; a body tag that never closes with ">" leaves an
    // empty text.
    if (size_t b = text.find("<body"); b != std::string::npos) {
        const size_t gt = text.find('>', b);
        text.erase(0, gt == std::string::npos ? text.size() : gt + 1);
    }
    // A text of nothing but blanks is emptied; line ends are not blanks here.
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                   : text.find_first_not_of(' '));
    core::CutCreatedWithSubtitle(text);
}

// The body has no title of its own: none before its first section (a
// picture may stand before it).
bool WithoutTitle(const std::string& text) {
    size_t at = text.find_first_not_of(" \r\n\t");
    while (at != std::string::npos && text.compare(at, 6, "<image") == 0) {
        const size_t end = text.find('>', at);
        at = end == std::string::npos ? end : text.find_first_not_of(" \r\n\t", end + 1);
    }
    return at == std::string::npos || text.compare(at, 6, "<title") != 0;
}

// Both are needed. With just one of them a repeated title stays in the body, and BookHead adds
// nothing, not even the series or the annotation.
bool HasBookHead() {
    const textlib::HtmlTextState& book = textlib::HtmlText();
    return !textlib::IsEmptyText(book.CurrentAuthor, true, true) &&
           !textlib::IsEmptyText(book.CurrentTitle, true, true);
}

// The decoded, body-only text, cleaned and converted; the notes block aside.
std::string ConvertedBody(core::BookSession& book, std::string& text, const std::string& bookName,
                          const std::string& inputPath) {
    core::ShowStatusBusy(StatusText(ImportStatus::Fb2Decoding));
    std::string encoding;
    // The encoding is empty on entry, so DecodeFb2Text fills it in. False does not stop the
    // import: the user is told, and the bytes are taken as the book language's code page.
    if (!DecodeFb2Text(text, encoding))
        core::MsgInfo(core::Utf8Text(core::ShownPath(inputPath)) + "\r\n" +
                      core::ReplaceText(MessageText(ImportMsg::UnknownDeclaredEncoding), "%1",
                                        core::Utf8Text(encoding)));
    core::ShowStatusBusy(StatusText(ImportStatus::Fb2LineEnds));
    textlib::NormalizeLineBreaks(text, false);
    // Emptied before the description pass, or a book that names no author or title could show
    // those of the book before it.
    textlib::HtmlText().CurrentTitle.clear();
    textlib::HtmlText().CurrentAuthor.clear();
    Fb2Import().SeriesHtml.clear();
    ConvertFb2DescriptionToHtml(book, text, bookName);
    CutToFb2Body(text);
    // Asked before RemoveRepeatedBookTitle, which may erase the title: a body whose title was just
    // a repeat still counts as having one.
    Fb2Import().BodyWithoutTitle = WithoutTitle(text);
    if (HasBookHead())
        RemoveRepeatedBookTitle(text, textlib::HtmlText().CurrentAuthor,
                                textlib::HtmlText().CurrentTitle);
    // This clean-up works on FB2 markup; the one in FinishBook works on the finished html0
    // elements.
    ApplyCleanUp(core::Settings().CleanerInBeforeFile, text);
    core::ReplaceAll(text, "\t", "");
    textlib::ReplaceNonStandardSymbols(text, true);
    // Taken before the body conversion and joined again in AppendBookEnd, so the notes do not pass
    // through ConvertFb2BodyToHtml0 here.
    std::string notes = ImportTextEditing()->ExtractFb2NotesBlock(text);
    ConvertFb2BodyToHtml0(text, false, false);
    return notes;
}

// The author and title headings, the series line and the annotation.
std::string BookHead(const std::string& body) {
    if (!HasBookHead()) return "";
    const core::SettingsState& s = core::Settings();
    const textlib::HtmlTextState& book = textlib::HtmlText();
    Fb2ImportValues& values = Fb2Import();
    std::string head = MakeBookHeading("BookAuthor", s.BookAuthorColor, book.CurrentAuthor) +
                       MakeBookHeading("BookTitle", s.BookTitleColor, book.CurrentTitle);
    bool seriesAdded = false;
    if (!values.SeriesHtml.empty()) {
        const std::string series = core::TrimBlanks(textlib::StripMarkup(values.SeriesHtml, ""));
        const size_t at = body.find(series);
        // Found at offset 150, the series counts as a repeat and is left out; at 200 or later, or
        // not found, it is added. A series line without text is "found" at offset 0 and so left
        // out.
        if (at == std::string::npos || at >= SeriesRepeatReach) {
            head += values.SeriesHtml;
            seriesAdded = true;
        }
    }
    if (!values.AnnotationHtml.empty()) {
        // Changes the shared value, so a second call for the same book would add another break.
        if (seriesAdded) values.AnnotationHtml += "<BR>";
        head += values.AnnotationHtml;
    }
    return head;
}

// Head, cover and description link before the body.
void PutHeadBeforeBody(std::string& text) {
    Fb2ImportValues& values = Fb2Import();
    // Must see the body before anything is put in front of it, because the series test measures
    // from the start of the text.
    std::string head = BookHead(text);
    if (!head.empty()) {
        const size_t br = text.find("<BR>");
        // A <BR> at offset 0 to 2, for example after one CR LF, already separates the annotation
        // from the body; from offset 3 on, a break is added.
        if (!values.AnnotationHtml.empty() && (br == std::string::npos || br > 2)) head += "<BR>";
        text.insert(0, head);
    }
    const std::string& cover = values.CoverHtml;
    // A first picture that came from the body is already in the text and is not shown twice. One
    // from the description was cut away with it and is put back here.
    if (!cover.empty() && cover.find("<IMG src") != std::string::npos &&
        core::FindText(text, cover, 1, 1) == 0)
        text.insert(0, cover);
    // Every insertion goes to the front, so the final order is link line, cover, head, body.
    if (!values.DescriptionHtml.empty()) text.insert(0, Fb2DescriptionLinkLine + CrLf);
}

void AppendBookEnd(std::string& text, const std::string& notes) {
    // Taken off first and set again last, so that the signature stays behind the notes and the
    // marks.
    bookdoc::RemoveSignatureBlock(text);
    text += notes + CrLf;
    // A body without a title of its own is marked: the export writes none.
    if (Fb2Import().BodyWithoutTitle) text += bookdoc::Fb2NoBodyTitleMark;
    // The kept description later takes the place of this mark, so it has to follow the notes.
    text += Fb2TextEndMark;
    bookdoc::AppendSignatureBlock(text, true);
}

void TidyMarkup(std::string& text) {
    Squeeze(text, " ");
    core::ReplaceAll(text, "\r\n ", "\r\n");
    // Blanks at line ends go before the <BR> steps: "<BR> \r\n<BR>" becomes "<BR>\r\n<BR>", then
    // "<BR><BR>", and only then are the breaks neighbours that can be squeezed.
    core::ReplaceAll(text, " \r\n", "\r\n");
    core::ReplaceAll(text, "<BR>\r\n", "<BR>");
    Squeeze(text, "<BR>");
    core::ReplaceAll(text, "</H2></DIV>\r\n<BR>", "</H2></DIV>");
    Squeeze(text, " ");
    Squeeze(text, CrLf);
}

void FinishBook(std::string& text) {
    TidyMarkup(text);
    bookdoc::InsertImportPageBreaks(text);
    bookdoc::BrToEmptyParagraphs(text);
    ApplyCleanUp(core::Settings().CleanerInAfterFile, text);
    bookdoc::AddLineEndsAtElements(text, false);
    if (core::Settings().Contents) {
        int32_t counter = 0;
        ImportTextEditing()->InsertTocIntoHtml(text, 2000, counter, ContentsMarker, false, false,
                                               false);
    }
    // Runs with or without a contents block, so that no marker text reaches the book.
    core::ReplaceAll(text, ContentsMarker, "");
}

}  // namespace

std::string MakeImportPageHead() {
    const core::GlobalDefinitions& g = core::Globals();
    return bookdoc::MakeHtmlBodyHeader(g.DefaultBackColour, g.DefaultTextColour, "small",
                                       g.DefaultFontFace, false, "normal", "245px", "normal", false,
                                       "");
}

// The id and colour are written without quotes and so must hold no blanks; the text goes in as
// markup, unescaped.
std::string MakeBookHeading(const std::string& id, const std::string& color,
                            const std::string& text) {
    return "<H2 id=" + id + " align=center><FONT color=" + color + ">" + text + "</FONT></H2>";
}

std::string ConvertFb2ToHtml0(core::BookSession& book, const std::string& inputPath) {
    core::ShowStatusBusy(StatusText(ImportStatus::Fb2Converting));
    ResetFb2Import();
    book.BookGenre.clear();
    // The contents block goes after the headings, not at a marker.
    TxtLines().ContentsPlaceholderWritten = false;
    const std::string bookName = core::FileOperation(core::FaFileNameNoExtension, inputPath);
    const std::string outputPath = core::JoinPath(book.BookFolder, bookName + ".html0");
    if (core::FileExists(outputPath)) core::DeleteFiles(outputPath);
    std::string text = ReadFb2Source(inputPath);
    TakeCoverTag(text);
    RestoreFb2Images(book, text);
    // Possible only after RestoreFb2Images has read the data. Everything from the first binary on
    // goes, so the description and bodies have to stand before it.
    if (size_t binary = text.find("<binary"); binary != std::string::npos && binary > 0)
        text.erase(binary);
    const std::string notes = ConvertedBody(book, text, bookName, inputPath);
    PutHeadBeforeBody(text);
    AppendBookEnd(text, notes);
    FinishBook(text);
    core::WriteWholeFile(outputPath, MakeImportPageHead() + text + CrLf + "</BODY></HTML>");
    return outputPath;
}

}  // namespace importers
