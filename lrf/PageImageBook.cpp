/*
 * Makes an LRF book whose pages are ready pictures, one PNG each. While pages are laid out,
 * AddImageBookTocLabel gathers contents entries in the book and AddImageBookPageLrs appends to the
 * caller's page and object texts; numbered ids tie the three together. MakeImageBookLrf then has
 * the whole LRS source assembled, writes it to the work folder, runs Typemill there and copies the
 * result to the output path. The label for a page must be added before PageNumber is raised for
 * that page.
 */
#include "lrf/PageImageBook.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "lrf/BookInformation.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "lrf/StyleSection.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

namespace fs = std::filesystem;

// Bounds the look ahead for a heading, counted in elements from the start of the page.
constexpr int32_t HeadingSearchLength = 20;
constexpr const char* TypemillProgram = "Typemill";
// Fixed names in the work folder, shared by the steps that write, compile and deliver, so these
// must agree on them.
constexpr const char* PageImageLrs = "tmplrs.lrs";
constexpr const char* PageImageLrf = "tmplrf.lrf";

std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

std::string Quoted(int32_t value) {
    return Quoted(std::to_string(value));
}

// Only these two models get heading entries; for others AddImageBookTocLabel returns at once, and
// just the first and last page are listed.
bool IsContentsDevice(const std::string& device) {
    return device == "Kavo Varnel" || device == "Kavo Reader";
}

bool IsHeading(const PageImageElement& e) {
    return e.TagName == "H1" || (e.TagName == "DIV" && e.Align == "center");
}

// Markup inside a heading or between two headings of one block.
bool IsWithinHeading(const PageImageElement& e) {
    for (const char* tag : {"SPAN", "B", "I", "U", "FONT", "BR", "STRONG", "EM", "SUP", "SUB", "A"})
        if (e.TagName == tag) return true;
    return false;
}

// The heading's text, and those of the headings right below it (a part's
// heading and its first chapter, which share a page): each has its own
// entry on that page, so that every chapter is named in the contents.
std::vector<std::string> HeadingBlockTexts(const std::vector<PageImageElement>& elements,
                                           size_t first, size_t end) {
    std::vector<std::string> texts = {elements[first].InnerText};
    for (size_t i = first + 1; i < end; ++i) {
        if (IsHeading(elements[i]))
            texts.push_back(elements[i].InnerText);
        else if (!IsWithinHeading(elements[i]))
            break;
    }
    return texts;
}

// A contents entry has to be one line, so line breaks become blanks before runs of blanks are
// collapsed and the ends trimmed. `pageNumber` counts the pages already made, hence the + 1 when
// no text is left: 6 made pages give "Page 7". Escaping comes last, on the finished text.
std::string HeadingLabel(const std::string& innerText, int32_t pageNumber) {
    std::string text = innerText;
    core::ReplaceAll(text, CrLf, " ");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
    if (text.empty()) return "Page " + std::to_string(pageNumber + 1);
    return EscapeLrsText(text);
}

struct PageImageHeadTexts {
    std::string Title, Author, Genre, FreeText, Language;
};

// In a batch the texts come from the batch record as they stand; otherwise the typed fields are
// trimmed, and annotation and language are asked from the open book. Defaults are filled in after
// either way, so both get the same treatment.
PageImageHeadTexts CollectPageImageHeadTexts(const PageImageBook& book) {
    PageImageHeadTexts t;
    if (book.BatchMode) {
        t = {book.Batch.Title, book.Batch.Author, book.Batch.Genre, book.Batch.Annotation,
             textlib::GetLanguageCode(book.Batch.LanguageName)};
    } else {
        t = {core::TrimBlanks(book.Title), core::TrimBlanks(book.Author),
             core::TrimBlanks(book.Genre), BookServices()->AnnotationText(),
             BookServices()->BookLanguageCode()};
    }
    FillHeadDefaults(t.Title, t.Author, t.Genre);
    return t;
}

// Opens NyraZentel and BookInformation without closing them: WriteImageBookInformation adds the
// contents and closes the second, MakeImageBookLrs closes the first at the very end.
std::string PageImageHeadText(const PageImageHeadTexts& t) {
    const std::string lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
        "<NyraZentel version=\"1.0\">",
        "<Property/>",
        "<BookInformation>",
        "<Info version=\"1.0\">",
        "<BookInfo>",
        "<Title>" + EscapeLrsText(t.Title) + "</Title>",
        "<Author>" + EscapeLrsText(t.Author) + "</Author>",
        // The compiler library takes "FB" and letters and digits only.
        "<BookID>FBIm" + core::RandomAlnumString(11, false) + "</BookID>",
        "<Publisher></Publisher>",
        "<Label>VARNEl Books</Label>",
        "<Category>" + EscapeLrsText(t.Genre) + "</Category>",
        "<Classification></Classification>",
        "<FreeText>" + EscapeLrsText(t.FreeText) + "</FreeText>",
        "</BookInfo>",
        "<DocInfo>",
        std::string("<CThumbnail file=\"") + LrfThumbnailFile + "\"/>",
        "<Language>" + EscapeLrsText(t.Language) + "</Language>",
        "<Creator>Foliocrafter</Creator>",
        "<SumPage></SumPage>",
        "</DocInfo>",
        "</Info>",
    };
    std::string text;
    for (const std::string& line : lines) text += line + CrLf;
    return text;
}

struct CoverPlacement {
    bool Made = false;
    int32_t TopSkip = 0, SideMargin = 0;
};

// Centres the cover on the device's screen: 400 by 600 on the Kavo Reader's 584 by 754 gives a
// side margin of 92 and a top skip of 77. The numbers count only when Made is true.
CoverPlacement PlaceCover(const std::string& device, const std::string& coverPicturePath) {
    CoverPlacement c;
    int32_t width = 0, height = 0;
    c.Made = BookServices()->MakeLrfCoverImage(coverPicturePath, width, height);
    const ScreenSize screen = PageImageScreen(device);
    // Divided as doubles, so that odd sizes keep their half until the one rounding at the end.
    c.TopSkip = RoundEven(screen.Height / 2.0 - height / 2.0);
    c.SideMargin = RoundEven(screen.Width / 2.0 - width / 2.0);
    return c;
}

// Page and stream are added as a pair, since the block refers to the stream by "streem_cov". The
// cover has ids of its own and takes no number, so the numbered pages and the contents entries
// pointing at them stay as they are.
void PutCoverInFront(const CoverPlacement& c, std::string& pageText, std::string& objectText) {
    objectText = std::string(CrLf) +
                 "<ImageStream encoding=\"GIF\" file=\"VarnelImgCover.gif\" "
                 "objid=\"streem_cov\">" +
                 CrLf + "</ImageStream>" + CrLf + objectText;
    pageText =
        std::string("<Page pagestyle=\"ps_cov\" objid=\"pg_cov\">") + CrLf +
        "<ImageBlock refstream=\"streem_cov\" objid=\"im_cov\" topskip=" + Quoted(c.TopSkip) +
        " sidemargin=" + Quoted(c.SideMargin) + " blockstyle=\"bs_cov\">" + CrLf + "</ImageBlock>" +
        CrLf + "</Page>" + CrLf + CrLf + pageText;
}

// Typemill lies in Tools\Reader; the build leaves it in the program folder.
std::string TypemillSource() {
    const std::string inTools = core::JoinPath(core::Globals().ReaderToolsFolder, TypemillProgram);
    if (core::FileExists(inTools)) return inTools;
    return core::JoinPath(core::Core().ProgramFolder, TypemillProgram);
}

void CompileInWorkFolder() {
    // An old result must go first; otherwise a failed run would leave the previous book behind,
    // and DeliverPageImageBook would take it for the new one.
    core::DeleteFiles(InWork(PageImageLrf));
    std::error_code ec;
    // The error code overload keeps a failed copy from throwing. It is logged and the run is still
    // tried; whether a book came out is decided later by the result file.
    fs::copy_file(core::ToFsPath(TypemillSource()), core::ToFsPath(InWork(TypemillProgram)),
                  fs::copy_options::overwrite_existing, ec);
    if (ec)
        core::WriteErrorLog(std::string("cannot copy ") + TypemillProgram + ": " + ec.message());
    core::ShowStatusBusy(Msg(MsgId::CreatingLrf));
    const fs::path before = fs::current_path(ec);
    // The command line and the LRS source name their files without folders, so Typemill has to run
    // with the work folder as current. This setting holds for the whole process, which is why the
    // old folder is put back after the wait.
    fs::current_path(core::ToFsPath(core::Globals().TmpOutFolder), ec);
    core::RunAndWaitWithLrfTimer(std::string(TypemillProgram) + " " + PageImageLrs + " " +
                                 PageImageLrf);
    fs::current_path(before, ec);
}

// Only a book with content copied to its output path counts as made.
bool DeliverPageImageBook(const PageImageBook& book) {
    std::error_code ec;
    // A missing file sets `ec` instead of throwing, so no result and an empty result both end in
    // false below.
    const auto size = fs::file_size(core::ToFsPath(InWork(PageImageLrf)), ec);
    const std::string& output = book.BatchMode ? book.BatchOutputFile : book.OutputFile;
    if (ec || size == 0 || core::TrimBlanks(output).empty()) return false;
    // The folder must exist before the file can be written into it.
    core::MakeDir(core::FileOperation(core::FaFolderPart, output));
    return core::WriteWholeFile(output, core::ReadWholeFile(InWork(PageImageLrf)));
}

}  // namespace

// The Kavo Reader is the special case; every other name, even an unknown or empty one, gets 600 by
// 800. Cover placement and styles both ask here, so they work with the same screen.
ScreenSize PageImageScreen(const std::string& device) {
    if (device == "Kavo Reader") return {584, 754};
    return {600, 800};
}

void AddImageBookTocLabel(PageImageBook& book, const std::vector<PageImageElement>& elements,
                          int32_t startIndex) {
    // -1 is allowed and means that the page starts at the first element; smaller values would wrap
    // around in the conversion to size_t.
    if (!IsContentsDevice(book.Device) || !book.Contents || startIndex < -1) return;
    const size_t first = static_cast<size_t>(startIndex + 1);
    // With a startIndex of 4 the elements 5 to 24 are tried, fewer if the list ends before that.
    for (size_t i = first; i < elements.size() && i < first + HeadingSearchLength; ++i) {
        if (!IsHeading(elements[i])) continue;
        // Both models number their pages alike: the entry names the page
        // being laid out, the one after those made.
        const int32_t n = book.PageNumber + 1;
        // These ids must equal those that AddImageBookPageLrs gives the page later: with 6 pages
        // made, the entry points to block "b7" on page "p7".
        const std::string id = std::to_string(n);
        // The headings that follow are held to the same window, counted from the page start and
        // not from the heading found.
        const size_t end = std::min(elements.size(), first + HeadingSearchLength);
        for (const std::string& text : HeadingBlockTexts(elements, i, end))
            book.TocLabels +=
                MakeTocLabel("b" + id, "p" + id, HeadingLabel(text, book.PageNumber)) + CrLf;
        // One heading block per page: later headings in the window get no entry from this call.
        return;
    }
}

// Adds to both texts in step: the picture's stream goes to the objects, the page showing it to the
// pages. Number 7 gives stream "i7" for "7.png", page "p7" and block "b7", so a number may be used
// only once in a book.
void AddImageBookPageLrs(const PageImageBook& book, std::string& pageText, std::string& objectText,
                         int32_t pageNumber) {
    const std::string n = std::to_string(pageNumber);
    objectText += "<ImageStream encoding=\"PNG\" file=" + Quoted(n + ".png") +
                  " objid=" + Quoted("i" + n) + ">" + CrLf + "</ImageStream>" + CrLf;
    int32_t w = RoundEven(book.PageWidth), h = RoundEven(book.PageHeight);
    // For a page on its side the block takes the turned measures: 600 by 800 at 90 degrees becomes
    // 800 by 600.
    if (book.Rotation != 0 && book.Rotation != 180) std::swap(w, h);
    pageText += "<Page pagestyle=\"ps_gen\" objid=" + Quoted("p" + n) + ">" + CrLf +
                "<ImageBlock x0=\"0\" y0=\"0\" x1=" + Quoted(w) + " y1=" + Quoted(h) +
                " xsize=" + Quoted(w) + " ysize=" + Quoted(h) + " refstream=" + Quoted("i" + n) +
                " objid=" + Quoted("b" + n) + " blockstyle=\"bs_gen\">" + CrLf + "</ImageBlock>" +
                CrLf + "</Page>" + CrLf + CrLf;
}

// Call it once per book, after the last page: it wraps the gathered entries between "First Page"
// and "Last Page" in the book itself, so a second call would list these twice. PageNumber must be
// the number of the last page by then, as the closing entry is made from it.
std::string WriteImageBookInformation(PageImageBook& book, const std::string& coverPicturePath) {
    PutLrsThumbnail(coverPicturePath, core::ToFsPath(core::Globals().TmpOutFolder));
    std::string text = PageImageHeadText(CollectPageImageHeadTexts(book));
    const std::string last = std::to_string(book.PageNumber);
    book.TocLabels = std::string(CrLf) +
                     "<TocLabel refobj=\"b1\" refpage=\"p1\">First Page</TocLabel>" + CrLf +
                     book.TocLabels;
    book.TocLabels += std::string(CrLf) + MakeTocLabel("b" + last, "p" + last, "Last Page") + CrLf;
    text += std::string(CrLf) + "<TOC>" + CrLf + book.TocLabels + CrLf + "</TOC>";
    // Main is opened here because the page texts follow directly; MakeImageBookLrs adds its end
    // tag to them.
    text += std::string(CrLf) + "</BookInformation>" + CrLf + "<Main>" + CrLf + CrLf;
    // The only part converted with the byte order mark, since it begins the file; the parts behind
    // it must not carry one.
    return textlib::CodePageToUtf16(text, book.CodePage, true);
}

// The labels ps_gen, bs_gen, ps_cov and bs_cov are the ones that pages and blocks name, so a
// change here needs the same change there. All sizes follow the device's screen and all margins
// are 0, which leaves the whole screen to the picture.
std::string WriteImageBookStyleSection(const std::string& device) {
    const ScreenSize s = PageImageScreen(device);
    const std::string w = Quoted(s.Width), h = Quoted(s.Height);
    // A one-character mark holds the place of the font name, as others below do for the style
    // labels.
    const std::string face = Quoted(std::string(1, FaceMark));
    const std::string textStyle =
        "fontsize=\"100\" fontwidth=\"-10\" fontescapement=\"0\" fontorientation=\"0\" "
        "fontfacename=" +
        face +
        " textcolor=\"0x00000000\" wordspace=\"25\" letterspace=\"0\" charspace=\"0\" "
        "baselineskip=\"165\" linespace=\"10\" parindent=\"0\" parskip=\"0\" rubyalign=\"start\" "
        "rubyoverhang=\"none\" rubyadjust=\"none\" empdotsposition=\"before\" "
        "empdotscode=\"0xfe46\" emplineposition=\"before\" emplinetype=\"none\" column=\"1\" "
        "columnsep=\"0\" align=\"head\" textlinewidth=\"10\" linecolor=\"0x00000000\" "
        "fontweight=\"400\" autoindex=\"off\"/>";
    const std::string blockRest =
        " sidemargin=\"0\" topskip=\"0\" blockrule=\"horz-adjustable\" layout=\"LrTb\" "
        "framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" footskip=\"0\" "
        "bgimagemode=\"fix\"/>";
    const std::string pageRest =
        " topmargin=\"0\" footheight=\"0\" footspace=\"0\" headheight=\"0\" headsep=\"0\" "
        "layout=\"LrTb\"/>";
    const std::string pageStart =
        " setemptyview=\"show\" setwaitprop=\"noreplay\" pageposition=\"any\" "
        "bgimagemode=\"fix\" textwidth=" +
        w + " textheight=" + h;
    const std::string elements[] = {
        "<Style>",
        "<PageStyle stylelabel=\"ps_gen\" objid=\"ps1\"" + pageStart +
            " oddsidemargin=\"0\" evensidemargin=\"0\"" + pageRest,
        "<BlockStyle stylelabel=\"bs_gen\" objid=\"bs1\" blockwidth=" + w + " blockheight=" + h +
            blockRest,
        "<TextStyle stylelabel=\"ts_par\" objid=\"ts1\" " + textStyle,
        "<PageStyle stylelabel=\"ps_cov\" objid=\"ps_covim\"" + pageStart +
            " evensidemargin=\"0\" oddsidemargin=\"0\"" + pageRest,
        "<BlockStyle stylelabel=\"bs_cov\" objid=\"bs_covim\" blockwidth=" + w +
            " blockheight=" + h + blockRest,
        "<BookStyle stylelabel=\"" + std::string(1, BookLabelMark) + "\" objid=\"5\">" + CrLf +
            "<SetDefault rubyalign=\"center\" rubyoverhang=\"none\" rubyadjust=\"none\" "
            "empdotsposition=\"before\" empdotscode=\"0x30fb\" emplineposition=\"after\" "
            "emplinetype=\"solid\" empdotsfontname=" +
            face + " setwaitprop=\"noreplay\"/>" + CrLf + CrLf +
            "<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=" + w +
            " screenheight=" + h + " colordepth=\"24\"/>" + CrLf + "</BookStyle>",
        "<PageStyle stylelabel=\"" + std::string(1, PageLabelMark) +
            "\" objid=\"3\" setemptyview=\"show\" setwaitprop=\"noreplay\" pageposition=\"any\" "
            "bgimagemode=\"fix\" evensidemargin=\"0\" footheight=\"0\" footspace=\"0\" "
            "headheight=\"0\" headsep=\"0\" layout=\"LrTb\" oddsidemargin=\"0\" textheight=" +
            h + " textwidth=" + w + " topmargin=\"0\"/>",
        "<BlockStyle stylelabel=\"" + std::string(1, BlockLabelMark) +
            "\" objid=\"65\" blockheight=" + h + " blockrule=\"horz-adjustable\" blockwidth=" + w +
            " layout=\"LrTb\" framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" "
            "topskip=\"0\" sidemargin=\"0\" footskip=\"0\" bgimagemode=\"fix\"/>",
        "<TextStyle stylelabel=\"" + std::string(1, TextLabelMark) + "\" objid=\"75\" " + textStyle,
        "</Style>",
    };
    std::string text;
    for (const std::string& e : elements) text += e + CrLf + CrLf;
    // Converted before the marks are replaced: ReplaceLrsStyleMarks is given the UTF-16 bytes, not
    // the plain text.
    std::string bytes = textlib::CodePageToUtf16(text, 1252, false);
    ReplaceLrsStyleMarks(bytes);
    return bytes;
}

// Takes the two texts by value, so that the cover and the closing tags go into copies and the
// caller's texts stay as gathered.
std::string MakeImageBookLrs(PageImageBook& book, const std::string& coverPicturePath,
                             std::string pageText, std::string objectText) {
    core::ShowStatusBusy(Msg(MsgId::ImageStream));
    const CoverPlacement cover = PlaceCover(book.Device, coverPicturePath);
    // Must come before the Objects tags are put around the text, so that the cover's stream lands
    // inside them.
    if (cover.Made) PutCoverInFront(cover, pageText, objectText);
    objectText = std::string(CrLf) + "<Objects>" + CrLf + objectText + "</Objects>" + CrLf;
    pageText += std::string("</Main>") + CrLf + CrLf;
    // The order is that of the finished file: information, pages, styles, objects, end tag. Texts
    // from the book use its own code page; object text holds just tags, ids and file names, for
    // which 1252 will do.
    return WriteImageBookInformation(book, coverPicturePath) +
           textlib::CodePageToUtf16(pageText, book.CodePage, false) +
           WriteImageBookStyleSection(book.Device) +
           textlib::CodePageToUtf16(objectText, 1252, false) +
           textlib::CodePageToUtf16("</NyraZentel>", 1252, false);
}

bool MakeImageBookLrf(PageImageBook& book, const std::string& coverPicturePath,
                      std::string& pageText, std::string& objectText) {
    Lrf().MadeBookNotice.clear();
    core::ShowStatusBusy(Msg(MsgId::ImageStream), false, true);
    const std::string lrs = MakeImageBookLrs(book, coverPicturePath, pageText, objectText);
    if (!core::WriteWholeFile(InWork(PageImageLrs), lrs))
        core::WriteErrorLog(std::string("cannot write ") + InWork(PageImageLrs));
    CompileInWorkFolder();
    // Success is judged by the delivered file alone, not by anything the compiler run reports.
    const bool made = DeliverPageImageBook(book);
    if (!made) {
        core::MsgInfo(core::Msg("failed to make lrf-file", "lrf файл не создан"));
    } else if (!book.BatchMode) {
        // Sound and hand-over are for a single book; a batch goes on silently, though the failure
        // message above appears in both cases.
        core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"),
                            false);
        if (book.AutoLoad) HandOverMadeBook(book.OutputFile);
    }
    core::ShowStatusDone(MadeBookStatus(), true, true);
    return made;
}

}  // namespace lrf
