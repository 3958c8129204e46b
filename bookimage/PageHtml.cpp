/*
 * Turns a book's HTML into the page that the pagination window lays out, and writes it beside an
 * empty companion with the same head. One string travels by reference through a fixed chain of
 * passes that strip the old document tags, rework titles, indents, links, page marks and pictures,
 * and put a new head in front. The preview goes a shorter way: a sample is cut, kept in the shared
 * book image state, and styled on a copy for each preview. The order of passes matters, because
 * several of them search for tags in the exact form that an earlier one left.
 */
#include "bookimage/PageHtml.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/PageBreaks.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PagePictures.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/WaitFunction.h"
#include "editops/Transforms.h"
#include "importers/Fb2Kept.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace bookimage {

namespace {

constexpr const char* JustifiedOpen = "<DIV align=justify>";
constexpr size_t SubtitleSearchLimit = 1000;
constexpr size_t WideTestCut = 20000;
constexpr size_t NarrowTestCut = 4000;
constexpr int WideTrailingLines = 80;
constexpr int NarrowTrailingLines = 60;
constexpr int32_t PaginationWaitMs = 100;
// Both constants are single bytes of a Windows code page, so the passes that use them expect the
// book text in a single-byte encoding.
constexpr char NoBreakSpace = '\xA0';
constexpr char Ellipsis = '\x85';

// The four font sizes as whole points.
struct FontSizes {
    long Text = 0, Header = 0, Title = 0, Subtitle = 0;
};

// Halves go to the even neighbour under the default rounding mode: "10.5" gives 10 and "11.5"
// gives 12. The result only serves to compare sizes; the styles written into the page use the
// setting's own text.
long WholePoints(const std::string& text) {
    return std::lround(std::nearbyint(core::LeadingNumber(text)));
}

FontSizes CurrentFontSizes() {
    const auto& s = core::Settings();
    return {WholePoints(s.BookImgTextSize), WholePoints(s.BookImgHeaderSize),
            WholePoints(s.BookImgTitleSize), WholePoints(s.BookImgSubTitleSize)};
}

void ReplaceNoCase(std::string& text, std::string_view find, std::string_view replacement) {
    core::ReplaceAll(text, find, replacement, core::AnsiLowerTable());
}

// Erases the first exact occurrence only; an empty or absent part leaves the text as it is, so
// callers need not test for it.
void RemoveFirst(std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    if (!part.empty() && at != std::string::npos) text.erase(at, part.size());
}

// Silent unless a book is being made, so passes shared with other uses can call it freely.
void ShowProgress(const char* text) {
    if (BookImage().BookImgMaking) core::ShowStatusBusy(text);
}

// to_chars ignores the locale, so the decimal sign is a point, as CSS requires. It writes no
// terminating zero, which is why the string is built up to result.ptr.
std::string ShortestDecimal(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// TmpOut emptied, with the blank picture that the pages use.
void ResetWorkFolder() {
    const auto& g = core::Globals();
    core::FileOperation(core::FaDeleteFolderTree, g.TmpOutFolder);
    core::MakeDir(g.TmpOutFolder);
    core::FileOperation(core::FaCopyFiles,
                        core::JoinPath(core::Core().ProgramFolder, "icons\\empty.bmp"),
                        core::JoinPath(g.TmpOutFolder, "empty.bmp"));
}

// The book's own charset tag, when it has one, else the book language's.
void TakeCharsetMeta(const std::string& text) {
    std::string meta = textlib::MakeCharsetMetaTag(false);
    const size_t at = core::FindText(text, "<meta content=", 1, 1);
    if (at > 0) {
        const size_t end = text.find('>', at - 1);
        if (end != std::string::npos) {
            // `at` counts from 1 and `end` from 0, so the length with the closing bracket is end -
            // (at - 1) + 1. With at = 1 and end = 20 that is 21 characters.
            const std::string tag = text.substr(at - 1, end - at + 2);
            if (tag.find("charset=") != std::string::npos) meta = tag;
        }
    }
    BookImage().PageCharsetMeta = meta;
}

// Takes away the book's own document frame, since PageHead and WritePageFiles supply a new one;
// left in place, the old tags would end up inside the new body.
void RemoveDocumentTags(std::string& text, const char* metaPattern) {
    core::RegExpReplaceInPlace(text, metaPattern, "", false);
    core::RegExpReplaceInPlace(text, "<BODY[^>]*>", "", false);
    for (const char* tag : {"<HTML>", "</HTML>", "</BODY>"}) ReplaceNoCase(text, tag, "");
    core::RegExpReplaceInPlace(text, "<BASEFONT[^>]*>", "", false);
    ReplaceNoCase(text, "</BASEFONT>", "");
}

// `start` is an opening tag without its closing bracket, which is added here: "<SPAN id=title"
// with "18" becomes <SPAN id=title STYLE="font-size:18pt">. The beginning of the tag stays
// unchanged, so later passes can still find it by that prefix.
std::string SizedStart(const std::string& start, const std::string& points) {
    return start + " STYLE=\"font-size:" + points + "pt\">";
}

// Headings as centred H1 at the header size; plain H1 when that is the
// text size. With `keepEqual` the headings of equal size stay H2.
void StyleHeadings(std::string& text, const FontSizes& sizes, bool keepEqual) {
    if (sizes.Header == sizes.Text) {
        // Returning here leaves the closing tags alone too, so that H2 pairs stay matched.
        if (keepEqual) return;
        // Only the start of the tag is renamed, so its attributes survive; the sized form below
        // replaces the whole opening tag.
        ReplaceNoCase(text, "<H2", "<H1");
    } else {
        core::RegExpReplaceInPlace(
            text, "<H2[^>]*>", SizedStart("<H1 align=center", core::Settings().BookImgHeaderSize),
            false);
    }
    ReplaceNoCase(text, "</H2>", "</H1>");
}

void StyleTitleSpans(std::string& text, const FontSizes& sizes) {
    const auto& s = core::Settings();
    if (sizes.Title != sizes.Text)
        core::ReplaceAll(text, "<SPAN id=title>", SizedStart("<SPAN id=title", s.BookImgTitleSize));
    if (sizes.Subtitle != sizes.Text)
        core::ReplaceAll(text, "<SPAN id=subtitle>",
                         SizedStart("<SPAN id=subtitle", s.BookImgSubTitleSize));
}

// The paragraph indent is passed as 0 here; the dialog's indent is put in afterwards as no-break
// spaces behind the opening tag.
void ShapeParagraphsAndDashes(std::string& text) {
    editops::SetParagraphIndent(text, 0, "", false);
    editops::ChangeDashStyle(text, core::Settings().BookImgDashes, false);
}

// The indent box once more, clamped, as the count of no-break spaces.
std::string IndentText(const BookImgControls& dialog) {
    int16_t indent = core::Settings().ParIndent;
    WholeNumberOfBox(dialog.ParIndB, indent);
    indent = indent > 6 ? 6 : (indent < 0 ? 0 : indent);
    core::Settings().ParIndent = indent;
    return std::string(static_cast<size_t>(indent), NoBreakSpace);
}

// Font colours stay when either coloured pictures or grey scale is on. Otherwise the opening tag
// is rewritten rather than removed, so its closing tag still has a partner.
void BlackFontColours(std::string& text) {
    const auto& s = core::Settings();
    if (s.BookImgColoredPictures != 1 && s.BookImgGrayScale != 1)
        core::RegExpReplaceInPlace(text, "<FONT color=[^>]*>", "<FONT color=#000000>", true);
}

// `head` ends with the opened body tag, so both files are closed here. The companion differs from
// the page only in having no text.
void WritePageFiles(const std::string& head, const std::string& text) {
    const auto& g = core::Globals();
    core::WriteWholeFile(g.BookImageIniPage, head + text + "</BODY></HTML>");
    core::WriteWholeFile(g.BookImageIniEmptyPage, head + "</BODY></HTML>");
}

// --- the book page, in the order of its passes ---

void StartPreparation() {
    BookImageState& st = BookImage();
    // A batch run sets the making flag itself; without it the function would return below and
    // ShowProgress would show nothing.
    if (st.MultiBookImageRunning) st.BookImgMaking = true;
    if (!st.BookImgMaking) return;
    if (core::IMainWindow* window = core::MainWindow()) window->SetPageNumBoxVisible(false);
    ShowProgress("...making book image: preparing html...");
}

size_t TestCutSize() {
    const std::string& device = core::Settings().BookImgDeviceType;
    for (const char* wide : {"GEB2150", "REB1200", "SoftBook"})
        if (core::FindText(device, wide, 1, 1) > 0) return WideTestCut;
    return NarrowTestCut;
}

// An empty or missing path falls back to the open book, which is how a normal, non-batch make gets
// its text.
std::string ReadBook(const std::string& bookPath) {
    std::string text =
        core::ReadWholeFile(core::FileExists(bookPath) ? bookPath : core::CurrentBookFile());
    importers::InsertFb2DescriptionBookImg(core::Session(), text);
    return text;
}

// For a file given by path the cover is looked up in its text and remembered together with its
// tag. For the open book the picture and tag must already be in the shared state, and the tag is
// only taken out of the text.
void TakeCover(std::string& text, const std::string& bookPath) {
    BookImageState& st = BookImage();
    if (core::Settings().BookImgRotateFlag != 1) return;
    if (core::FileExists(bookPath)) {
        std::string tag;
        st.BookImageCoverPicture = bookdoc::FindBookCoverPicture(text, tag, true);
        st.BookCoverTag = st.BookImageCoverPicture.empty() ? std::string() : tag;
    } else if (core::FileExists(st.BookImageCoverPicture)) {
        RemoveFirst(text, st.BookCoverTag);
    }
}

// The text up to the first paragraph at or after the cut size.
void CutTestBook(std::string& text) {
    const size_t cut = TestCutSize();
    if (text.size() <= cut) return;
    // FindText counts from 1 and gives 0 for no match, so at - 1 is the length in front of the
    // tag: a match at 4100 keeps 4099 characters. Without a match the text stays whole.
    const size_t at = core::FindText(text, "<DIV ", cut, 1);
    if (at > 0) text.resize(at - 1);
}

// A subtitle in brackets near the start goes with author and title.
void TakeBracketedSubtitle(std::string& text, std::string& header) {
    const size_t start = text.find("<SPAN id=subtitle");
    if (start == std::string::npos || start >= SubtitleSearchLimit) return;
    const size_t end = text.find("</SPAN>", start);
    if (end == std::string::npos) return;
    // The 7 is the length of "</SPAN>", so the closing tag moves along with the span.
    const std::string span = text.substr(start, end + 7 - start);
    std::string plain = textlib::HtmlToPlainText(span, false);
    std::erase_if(plain, [](char c) { return c == '\r' || c == '\n'; });
    textlib::CollapseRepeatedSymbol(plain, " ", "", true);
    plain = core::TrimBlanks(plain);
    if (plain.size() < 2 || plain.front() != '(' || plain.back() != ')') return;
    RemoveFirst(text, span);
    header += span;
}

void TakeDescriptionLine(std::string& text, std::string& header) {
    const std::string line = textlib::GetHtmlElementById(text, "FbDescLine", true);
    if (line.empty()) return;
    const std::string wrapped = "<DIV align=center>" + line + "</DIV>";
    RemoveFirst(text, wrapped);
    header += "<BR><BR>" + core::ReplaceAllCopy(wrapped, " id=FbDescLine", "");
}

// Collects author, title, bracketed subtitle and description line in that order, removing them
// from their old places, and sets them between two hard breaks in front of the book. When neither
// author nor title is found, no title page is made and the other two lines stay put.
void MakeTitlePage(std::string& text) {
    int32_t limit = 0;
    bookdoc::RemoveEmptyDivs(text, limit);
    std::string header;
    for (const char* id : {"BookAuthor", "BookTitle"}) {
        const std::string element = textlib::GetHtmlElementById(text, id, true);
        if (element.empty()) continue;
        header += element;
        RemoveFirst(text, element);
    }
    if (header.empty()) return;
    TakeBracketedSubtitle(text, header);
    TakeDescriptionLine(text, header);
    text = std::string(HardPageBreak) + "<BR><BR><BR>" + header + HardPageBreak + text;
}

void PrepareTitles(std::string& text) {
    ShowProgress("...making book image: preparing titles...");
    const bool breaks = core::Settings().BookImgPageBreaks == 1;
    core::RegExpReplaceInPlace(text, "<HR[^>]*>", breaks ? HardPageBreak : "", false);
    // Runs before the styling below, so that the moved elements get the same sizes as those left
    // in the text.
    if (breaks) MakeTitlePage(text);
    const FontSizes sizes = CurrentFontSizes();
    StyleHeadings(text, sizes, false);
    StyleTitleSpans(text, sizes);
    ShapeParagraphsAndDashes(text);
}

void PrepareIndents(std::string& text, const BookImgControls& dialog) {
    ShowProgress("...making book image: preparing indents...");
    core::ReplaceAll(text, "&nbsp;", std::string(1, NoBreakSpace));
    core::ReplaceAll(text, std::string(1, Ellipsis), "...");
    const std::string indent = IndentText(dialog);
    // Collapsing comes before the indent is added; afterwards it would act on the indent's own run
    // of no-break spaces.
    textlib::CollapseRepeatedSymbol(text, std::string(1, NoBreakSpace), "", true);
    const std::string open = JustifiedOpen;
    // Empty paragraphs must become line breaks before the indent goes in. With an indent of 3,
    // "<DIV align=justify></DIV>" would otherwise hold three no-break spaces and match none of
    // these forms.
    for (const std::string& empty :
         {open + NoBreakSpace + "</DIV>", open + "</DIV>", open + " </DIV>"})
        core::ReplaceAll(text, empty, "<BR>");
    if (!indent.empty()) core::ReplaceAll(text, open, open + indent);
    textlib::CollapseRepeatedSymbol(text, "\r\n", "", true);
}

// Where the SPAN that opens at `start` closes (behind its "</SPAN>"); npos
// when it does not.
size_t SpanEnd(std::string_view text, size_t start) {
    constexpr std::string_view Open = "<SPAN", Close = "</SPAN>";
    int depth = 0;
    for (size_t at = start;;) {
        const size_t open = text.find(Open, at), close = text.find(Close, at);
        if (close == std::string_view::npos) return close;
        if (open < close) {
            ++depth;
            at = open + Open.size();
        } else {
            at = close + Close.size();
            if (--depth <= 0) return at;
        }
    }
}

// Nothing a reader sees between two titles: line breaks, blanks, empty
// paragraphs; no picture and no hard break.
bool NothingBetween(std::string_view gap) {
    if (gap.find("<IMG") != std::string_view::npos ||
        gap.find(PageBreakMarkId) != std::string_view::npos)
        return false;
    return textlib::IsEmptyText(textlib::HtmlToPlainText(std::string(gap), false), true, true);
}

// A title right below another (the number "XIV" above its name), with
// nothing but line breaks and empty paragraphs between them, shares its page:
// the mark before it goes. A subtitle, a list or any text between keeps it.
void JoinAdjacentTitles(std::string& text) {
    static constexpr std::string_view TitleStart = "<SPAN id=title";
    const std::string_view mark = PageBreakMark;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0, previousEnd = std::string::npos;
    for (size_t f = text.find(TitleStart); f != std::string::npos;
         f = text.find(TitleStart, f + 1)) {
        const bool marked =
            f >= mark.size() && text.compare(f - mark.size(), mark.size(), mark) == 0;
        const size_t markAt = marked ? f - mark.size() : f;
        if (marked && previousEnd != std::string::npos && previousEnd <= markAt &&
            NothingBetween(std::string_view(text).substr(previousEnd, markAt - previousEnd))) {
            out.append(text, copied, markAt - copied);
            copied = f;
        }
        // Updated for every title, joined or not, so in a row of three adjacent titles the second
        // and third both lose their marks and share the first one's page.
        previousEnd = SpanEnd(text, f);
    }
    // Nothing was dropped: `copied` only moves to a title that has a mark before it, which is
    // never at position 0.
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

void PrepareLinksAndMarks(std::string& text) {
    const auto& s = core::Settings();
    if (s.BookImgHyphenate == 1) bookdoc::MakerServices()->InsertSoftHyphens(text);
    ShowProgress("...making book image: preparing links...");
    if (s.BookImgClickableLinks == 1) {
        bookdoc::MakeReverseLinks(text);
    } else {
        // Only the anchor tags go; the text between them stays on the page.
        core::RegExpReplaceInPlace(text, "<A[^>]*>", "", true);
        core::ReplaceAll(text, "</A>", "");
    }
    std::string mark = PageBreakMark;
    bookdoc::InsertBookImagePageBreaks(text, 0, mark);
    JoinAdjacentTitles(text);
    text += EndMark;
    const std::string& device = s.BookImgDeviceType;
    const bool wide = device == "REB1200" || device == "GEB2150" || device == "SoftBook";
    const int lines = wide ? WideTrailingLines : NarrowTrailingLines;
    // Each "<br>" takes 4 bytes, so 80 lines need 320 more.
    text.reserve(text.size() + 4 * lines);
    for (int i = 0; i < lines; ++i) text += "<br>";
}

// Elements whose colours the capture keeps carry the id "ColoredElem".
void MarkColouredElements(std::string& text) {
    const auto& s = core::Settings();
    if (s.BookImgColoredPictures != 1 || s.BookImgDeviceType == "REB1100") return;
    ShowProgress("...making book image: preparing colors...");
    for (const char* id :
         {"title", "subtitle", "epigraph", "cite", "verse", "txtaut", "annotation"})
        core::ReplaceAll(text, std::string("<SPAN id=") + id, "<SPAN id=ColoredElem");
    core::ReplaceAll(text, "<H1", "<H1 id=ColoredElem");
    core::RegExpReplaceInPlace(text, "(<IMG[^>]*>)", "<SPAN id=ColoredElem>$1</SPAN>", false);
}

// Pictures are rewritten first because a tag whose file is missing becomes empty. Were the colour
// spans put around the tags earlier, such a tag would leave an empty span behind, and the last
// replacement would no longer see its block as empty.
void PreparePictures(std::string& text, const BookImgControls& dialog) {
    if (core::Settings().BookImgDeviceType == "REB1100")
        MakeRocketPagePictures(text, TextAreaOfDialog(dialog));
    else
        FitPagePictures(text, TextAreaOfDialog(dialog));
    BlackFontColours(text);
    MarkColouredElements(text);
    // A centred block left empty (the cover, the title page's lines or a
    // missing picture taken out of it) would take a page of its own.
    core::RegExpReplaceInPlace(text, "<DIV align=center>\\s*</DIV>(\\r\\n)?", "", false);
}

// --- the preview sample ---

void CutPreviewSample(std::string& sample, bool firstPage) {
    BookImageState& st = BookImage();
    const auto length = static_cast<size_t>(st.BookFileLength);
    if (length < PreviewSampleSize + PreviewSampleFrom) return;
    // An inside page is one of the book's middle: the front matter, the
    // contents and the title pages before it make a page unlike the book's,
    // and the estimate of the whole book rests on this one page. A book too
    // short to leave two samples' room after its middle starts at 2000.
    const auto room = static_cast<int64_t>(length) - 2 * static_cast<int64_t>(PreviewSampleSize);
    const auto from = static_cast<size_t>(
        std::max<int64_t>(PreviewSampleFrom, std::min(static_cast<int64_t>(length / 2), room)));
    const size_t start = firstPage ? 1 : core::FindText(sample, JustifiedOpen, from, 1);
    // When either boundary is not found the whole book stays as the sample, and
    // PreviewSampleLength keeps the full length that the caller set.
    if (start == 0) return;
    const size_t end = core::FindText(sample, "<DIV ", start + PreviewSampleSize, 1);
    if (end == 0) return;
    sample = sample.substr(start - 1, end - start);
    // Measured on the untreated text, so it can be set against BookFileLength, which is taken at
    // the same stage.
    st.PreviewSampleLength = static_cast<int32_t>(end - start);
}

void HyphenatePreviewSample(std::string& sample) {
    core::ReplaceAll(sample, "&nbsp;", " ");
    bookdoc::MakerServices()->InsertSoftHyphens(sample);
    core::ReplaceAll(sample, std::string(JustifiedOpen) + " ", JustifiedOpen);
    textlib::CollapseRepeatedSymbol(sample, " ", "", true);
}

constexpr const char* PreviewDescriptionLine =
    "<DIV align=center><A id=Vuvider_Book_Description||link "
    "href=\"#Vuvider_Book_Description_Name_False\">Vuvider Book Description</A></DIV>";

// The preview's short form of the book passes: rules become ordinary marks instead of hard breaks,
// headings of text size stay H2, and no title page is built.
void StylePreviewSample(std::string& text, const BookImgControls& dialog) {
    const auto& s = core::Settings();
    core::RegExpReplaceInPlace(text, "<HR[^>]*>", s.BookImgPageBreaks == 1 ? PageBreakMark : "",
                               false);
    BlackFontColours(text);
    const FontSizes sizes = CurrentFontSizes();
    StyleHeadings(text, sizes, true);
    StyleTitleSpans(text, sizes);
    if (s.BookImgClickableLinks == 0) {
        const size_t at = core::FindText(text, PreviewDescriptionLine, 1, 1);
        if (at > 0) text.erase(at - 1, std::string_view(PreviewDescriptionLine).size());
    }
    ShapeParagraphsAndDashes(text);
    core::ReplaceAll(text, std::string(1, Ellipsis), "...");
    const std::string indent = IndentText(dialog);
    if (!indent.empty()) core::ReplaceAll(text, JustifiedOpen, JustifiedOpen + indent);
}

void ShowPagination() {
    PaginationWindow()->ShowPaginationWindow();
}

}  // namespace

core::PassedIn<IPaginationWindow>& PaginationWindow() {
    // Created on the first call, so other files may ask for the window during their own static
    // initialisation.
    static core::PassedIn<IPaginationWindow> holder{"IPaginationWindow", "bookimage"};
    return holder;
}

namespace {
// Exists for its initialiser, which registers the slot at program start; the value itself is not
// read.
[[maybe_unused]] const bool PaginationWindowListed = core::ListSlotsAtStart(&PaginationWindow);
}  // namespace

// Leaves the body tag open for WritePageFiles to close, and expects TakeCharsetMeta to have run. A
// line height other than "normal" is given to DIV, with H1 set back to normal.
std::string PageHead(float bottomMargin) {
    const auto& s = core::Settings();
    std::string head = "<HTML><HEAD>" + BookImage().PageCharsetMeta;
    if (s.BookImgLineHeight != "normal")
        head += "<STYLE>DIV { line-height:" + s.BookImgLineHeight +
                " }</STYLE><STYLE>H1 { line-height:normal }</STYLE>";
    head += "</HEAD><BODY bgColor=#ffffff TEXT=#000000 VLINK=#0000FF";
    if (BookImage().BookImgScrollbarAllowance == 0) head += " scroll=no";
    head += " style=\"FONT-FAMILY:" + s.BookImgFontName +
            "; FONT-WEIGHT:" + (s.BookImgBold == 1 ? "bold" : "normal") +
            "; FONT-SIZE:" + s.BookImgTextSize +
            "pt; MARGIN-LEFT:" + std::to_string(s.BookImgLeftMargin) +
            "px; MARGIN-RIGHT:" + std::to_string(s.BookImgRightMargin) +
            "px; MARGIN-TOP:0px; MARGIN-BOTTOM:" + ShortestDecimal(bottomMargin) + "px\">";
    return head;
}

void MakeBookImagePageHtml(BookImgControls& dialog, bool testBook, const std::string& bookPath) {
    StartPreparation();
    ResetWorkFolder();
    // The later passes read the settings rather than the dialog, so this has to come before them.
    ImgGetCurrentParameters(dialog);
    std::string text = ReadBook(bookPath);
    TakeCover(text, bookPath);
    TakeCharsetMeta(text);
    if (testBook) CutTestBook(text);
    ShowProgress("...making book image: preparing paragraphs...");
    RemoveDocumentTags(text, "<meta[^>]*>");
    PrepareTitles(text);
    PrepareIndents(text, dialog);
    PrepareLinksAndMarks(text);
    PreparePictures(text, dialog);
    const float pageHeight = core::Settings().BookImgPageHeight;
    // The bottom margin is four page heights: 600 gives 2400 pixels.
    WritePageFiles(PageHead(4 * pageHeight), text);
    // The text is on disk by now; its memory is released before the wait and the layout.
    text.clear();
    text.shrink_to_fit();
    core::WaitMs(PaginationWaitMs);
    ShowPagination();
}

// Picture fitting and hyphenation are part of the kept sample, so they are done once per cut;
// fonts, margins and indent are applied anew by MakePreviewPageHtml.
void PreparePreviewSample(const BookImgControls& dialog, bool firstPage) {
    BookImageState& st = BookImage();
    if (!st.PreviewSampleHtml.empty() && !firstPage) return;
    std::string sample = core::ReadWholeFile(core::CurrentBookFile());
    st.BookFileLength = static_cast<int32_t>(sample.size());
    TakeCharsetMeta(sample);
    st.PreviewSampleLength = st.BookFileLength;
    CutPreviewSample(sample, firstPage);
    // Gives the tag one spelling, whatever its case in the book, since the cleaning and indent
    // steps look for exactly this text.
    ReplaceNoCase(sample, JustifiedOpen, JustifiedOpen);
    ReplaceNoCase(sample, "</DIV> ", "</DIV>");
    RemoveDocumentTags(sample, "<META[^>]*>");
    FitPagePictures(sample, TextAreaOfDialog(dialog));
    if (dialog.HyphenateB != 0) HyphenatePreviewSample(sample);
    st.PreviewSampleHtml = std::move(sample);
}

void MakePreviewPageHtml(BookImgControls& dialog, bool firstPage) {
    ResetWorkFolder();
    ImgGetCurrentParameters(dialog);
    PreparePreviewSample(dialog, firstPage);
    // Works on a copy: styling the kept sample itself would add the indent again with each
    // preview.
    std::string text = BookImage().PreviewSampleHtml;
    StylePreviewSample(text, dialog);
    WritePageFiles(PageHead(0), text);
    ShowPagination();
}

}  // namespace bookimage
