/*
 * Turns the current book into one plain HTML file in the work folder, with its pictures beside it.
 * A single string passes by reference through reading, titles, bookmarks, empty blocks, indents,
 * the credit block and pictures, and is written out last. The steps depend on their order, because
 * the later ones look for the exact DIV spellings that the title step writes. The indent travels
 * through the program settings, not through the string or the options. The caller has to have the
 * work folder ready.
 */
#include "devwriters/FranklinPrepare.h"

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devwriters/DevwritersMessages.h"
#include "devwriters/ImpBook.h"
#include "devwriters/ImpPrepare.h"
#include "hyphen/DeviceFitting.h"
#include "importers/Fb2Kept.h"
#include "palmlit/MobiText.h"
#include "pictures/DevicePictures.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace devwriters {
namespace {

// The no-break space is held as one byte, so an indent of N is simply N of these characters.
constexpr char FranklinNbsp = '\xA0';
const std::string FranklinCrLf = "\r\n";
const std::string FranklinJustified = "<DIV align=justify>";
constexpr int FranklinExact = 0;
constexpr int FranklinAnyCase = 1;

// Positions count from 1 and 0 means not found, so a text without the searched piece is left alone
// instead of being rebuilt.
void FranklinSwap(std::string& html, const std::string& find, const std::string& by, int mode) {
    if (core::FindText(html, find, 1, mode) == 0) return;
    html = core::ReplaceText(html, find, by, mode);
}

void FranklinCollapse(std::string& html, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(html, symbol, "", true);
}

// The description goes in before the export arrangement, so it passes through the same arranging
// and dash replacement as the book's own text.
std::string ReadFranklinBook() {
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    importers::InsertFb2Description(core::Session(), html, false);
    bookdoc::RemoveEditorDescriptionLink(html);
    bookdoc::RemoveSignatureBlock(html);
    // The chapter titles and subtitles are the publisher's headings, each
    // chapter on a page of its own: the cleaning below takes the spans away.
    palmlit::MobiChapterHeadings(html);
    bookdoc::ArrangeHtmlForExport(html, bookdoc::ExportRows::Franklin);
    core::ShowStatusBusy(StatusText(WriterStatus::ArrangingDashes));
    core::FranklinReplaceDashes(html);
    return html;
}

// Only the heading tags H1 to H6 become centred H2: a rule kept in this
// export is the book's page break, and becomes the reader's, not a heading
// that swallows the book.
void ArrangeFranklinTitles(std::string& html) {
    core::ShowStatusBusy(StatusText(WriterStatus::ArrangingTitles));
    FranklinSwap(html, "&nbsp;", std::string(1, FranklinNbsp), FranklinExact);
    palmlit::MobiPageBreaks(html);
    FranklinSwap(html, "\x85", "...", FranklinExact);
    // Centred paragraphs have to be changed before the general pattern below, which matches any P
    // tag and would make them justified.
    FranklinSwap(html, "<P align=center>", "<DIV align=center>", FranklinAnyCase);
    FranklinSwap(html, "</P>", "</DIV>", FranklinAnyCase);
    core::RegExpReplaceInPlace(html, "<P[^>]*>", FranklinJustified, false);
    // The pattern asks for a digit and then a blank or the closing bracket, so "<H3 class=x>"
    // becomes the centred H2 while "<HR>" and "<HTML>" do not match.
    core::RegExpReplaceInPlace(html, "<H[1-6](\\s[^>]*)?>", "<H2 align=center>", false);
    core::RegExpReplaceInPlace(html, "</H[1-6]\\s*>", "</H2>", false);
}

// True only for a book that came in as "lit" and was not reformatted; the bookmark step is then
// skipped.
bool FranklinKeepsItsLinks() {
    return core::EqualsNoCase(core::Session().InputExtension, "lit") &&
           !core::Settings().ReformatHTML;
}

void RemoveFranklinEmptyBlocks(std::string& html, const FranklinOptions& options) {
    core::ShowStatusBusy(StatusText(WriterStatus::RemovingUnusedTags));
    FranklinSwap(html, "&nbsp;", std::string(1, FranklinNbsp), FranklinExact);
    // Runs of no-break spaces shrink to one first, so the list below needs just two forms for each
    // alignment: a justified block holding three of them is reduced to one and then becomes a
    // "<BR>".
    FranklinCollapse(html, std::string(1, FranklinNbsp));
    for (const std::string& empty :
         {FranklinJustified + FranklinNbsp + "</DIV>", FranklinJustified + "</DIV>",
          "<DIV align=center>" + std::string(1, FranklinNbsp) + "</DIV>",
          std::string("<DIV align=center></DIV>")})
        FranklinSwap(html, empty, "<BR>", FranklinExact);
    core::ShowStatusBusy(StatusText(WriterStatus::ArrangingFontTags));
    // This takes every break in the book, not just those made above; the blank left in its place
    // keeps the words on either side apart.
    if (options.RemoveEmptyLines) FranklinSwap(html, "<BR>", " ", FranklinAnyCase);
}

// False tells the caller that no hyphenation was done and that it must put in the indents itself.
// That happens when hyphenation is off, when no loader is set, when the font widths cannot be
// read, or when the fitting itself reports false.
bool HyphenateWithFranklinFont(std::string& html, const FranklinOptions& options,
                               const std::string& indent) {
    if (!options.Hyphenate || !Franklin().LoadFranklinExportFontWidths) return false;
    hyphen::WidthTable widths{};
    int style = 0;
    if (!Franklin().LoadFranklinExportFontWidths(core::Settings().FranklinFont, widths, style))
        return false;
    core::ShowStatusBusy(StatusText(WriterStatus::InsertingHyphenations));
    hyphen::DeviceFitOptions fit;
    // The fitting gets a pointer to the local table, which is valid only until this function
    // returns.
    fit.Widths = &widths;
    fit.ScreenWidth = core::Globals().FranklinScreenWidth;
    fit.MarginsVisible = options.MarginsVisible;
    fit.MarginsText = options.MarginsText;
    fit.IndentText = indent;
    fit.FranklinFontStyle = style;
    return hyphen::HyphenateForFranklin(html, fit);
}

void InsertFranklinIndents(std::string& html, const FranklinOptions& options) {
    // ParIndent must be zero or more here, since the cast would turn a negative value into an
    // enormous count.
    const std::string indent(static_cast<size_t>(core::Settings().ParIndent), FranklinNbsp);
    if (HyphenateWithFranklinFont(html, options, indent)) return;
    core::ShowStatusBusy(StatusText(WriterStatus::InsertingIndents));
    // The arranged book has lost the paragraphs' leading no-break spaces:
    // every justified paragraph gets the indent.
    FranklinSwap(html, FranklinJustified + FranklinNbsp, FranklinJustified, FranklinExact);
    // The swap before this one took away the single no-break space a paragraph may still open
    // with; otherwise an indent of 2 would come out as 3.
    FranklinSwap(html, FranklinJustified, FranklinJustified + indent, FranklinExact);
    FranklinCollapse(html, FranklinCrLf);
    FranklinCollapse(html, "<BR>");
}

}  // namespace

std::string FranklinCreditBlock() {
    return "<BR>" + FranklinCrLf + "<DIV align=\"center\" >This file was created with<BR>" +
           FranklinCrLf + core::ProgramTitle + " program<BR>" + FranklinCrLf +
           core::ContactAddress + "<BR>" + FranklinCrLf + core::DateTimeText() + "</DIV>";
}

void FranklinPrepareBook(const FranklinOptions& options) {
    // Has to run before the indent step, which reads ParIndent back from the settings.
    core::Settings().ParIndent = ImpIndentFromBox(options.Indent);
    std::string html = ReadFranklinBook();
    ArrangeFranklinTitles(html);
    if (!FranklinKeepsItsLinks()) {
        core::ShowStatusBusy(StatusText(WriterStatus::ArrangingBookmarks));
        palmlit::MobiMakeBookmarksPublisher(html);
    }
    RemoveFranklinEmptyBlocks(html, options);
    InsertFranklinIndents(html, options);
    // The credit block is added after the empty-line step, so its own breaks survive even when the
    // user has empty lines removed.
    html = "<HTML><BODY>" + FranklinCrLf + html + FranklinCrLf + FranklinCreditBlock() +
           "</BODY></HTML>";
    core::ShowStatusBusy(StatusText(WriterStatus::RemovingRepeatedSymbols));
    FranklinCollapse(html, FranklinCrLf);
    FranklinCollapse(html, "<BR>");
    // The two collapses above see only unbroken runs of one symbol; this one catches alternating
    // pairs, so "<BR>", line end, "<BR>", line end shrinks to a single pair.
    FranklinCollapse(html, "<BR>" + FranklinCrLf);
    core::ShowStatusBusy(StatusText(WriterStatus::ArrangingImages));
    const std::string work = ImpWorkFolder();
    // The pictures come before the write because this call changes the tags in the string to the
    // names of the files it makes.
    FranklinMobiMakePictures(html, work, options.KeepPictureSize);
    // A failed write is only logged: the function returns nothing, so the caller carries on to the
    // publisher either way.
    if (!core::WriteWholeFile(core::JoinPath(work, "mobitmp.htm"), html))
        core::WriteErrorLog("cannot write mobitmp.htm in " + work);
}

void FranklinMobiMakePictures(std::string& html, const std::string& folder, bool keepSizes) {
    // Gives the new tag for one picture, or an empty text when the tag names no source or no file
    // came out. The tag holds the bare file name, which works because the HTML is written to the
    // same folder.
    const auto makeTag = [&](const std::string& tag, int32_t number) -> std::string {
        const ImpPictureTag read = ReadImpPictureTag(tag);
        if (read.Source.empty()) return "";
        std::string output = core::JoinPath(folder, "im__" + std::to_string(number) + ".png");
        // A tag without a size of its own passes 0 for both measures, with the Sized flag telling
        // the two cases apart.
        pictures::MakeFranklinPicture(read.Source, output, !keepSizes, read.Sized,
                                      read.Sized ? read.Width : 0, read.Sized ? read.Height : 0);
        return core::FileExists(output) ? "<IMG src=\"im__" + std::to_string(number) + ".png\">"
                                        : "";
    };
    ImpReplacePictureTags(html, makeTag, [](int32_t n) {
        core::ShowStatusBusy(std::to_string(n) + StatusText(WriterStatus::PreparingPictures));
    });
}

}  // namespace devwriters
