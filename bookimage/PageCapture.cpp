/*
 * Takes a laid-out book page by page as pictures and packs them into a book file for the chosen
 * reader device. CaptureBookImagePages drives the run: StartRun prepares options, links and
 * contents marks, PageLoop captures a page and scrolls on, and one of three endings packs, reports
 * failure or cancels before CommonEnd. A CaptureRun carries the lists and counters from page to
 * page, while BookImage() holds the state shared with pagination and the dialog. Screens, writers
 * and the page view are reached through the hooks of CaptureSteps(), so these must be set before a
 * run starts.
 */
#include "bookimage/PageCapture.h"

#include <chrono>
#include <cmath>

#include "bookimage/BookImageServices.h"
#include "bookimage/BookImageState.h"
#include "bookimage/BookimageMessages.h"
#include "bookimage/LinkPieces.h"
#include "bookimage/PageHtml.h"
#include "bookimage/PagePictures.h"
#include "bookimage/Pagination.h"
#include "core/AbsentTools.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/WaitFunction.h"
#include "devwriters/HiebookRun.h"
#include "lrf/LrfState.h"
#include "platform/html/Dom.h"
#include "platform/imaging/Imaging.h"
#include "platform/tools/imppublisher/ImpPublisher.h"

namespace bookimage {

namespace {

// Forwards PageImager calls to one imaging picture, turning text paths into file system paths. The
// picture stays between calls, so each change works on what the last LoadBitmap left, and the save
// format must be set before SaveBitmap.
class PictureImager : public PageImager {
  public:
    bool LoadBitmap(const std::string& path) override {
        return picture_.LoadBitmap(core::ToFsPath(path));
    }
    bool Equalize() override { return picture_.Equalize(); }
    bool Negative() override { return picture_.Negative(); }
    bool ChangeColorDepth(int count, int second, int grey) override {
        return picture_.ChangeColorDepth(count, second, grey);
    }
    bool Rotate(double angle, uint32_t background) override {
        return picture_.Rotate(angle, background);
    }
    void SetSaveFormat(int code) override { picture_.SetSaveFormat(code); }
    bool SaveBitmap(const std::string& path) override {
        return picture_.SaveBitmap(core::ToFsPath(path));
    }

  private:
    imaging::Picture picture_;
};

// A steady clock, so a change of the system time during a run can't shorten or lengthen a wait.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Serves for a device and for a family alike, because DeviceFamilyOf gives these two names back
// unchanged.
bool IsKavo(const std::string& family) {
    return family == "Kavo Reader" || family == "Kavo Varnel";
}

std::string InTmpOut(const std::string& name) {
    return core::Globals().TmpOutFolder + "\\" + name;
}

// Everything one run carries from page to page.
struct CaptureRun {
    bool Batch = false;
    BookImgControls Dialog;
    std::string Device, Family;
    // For Kavo these texts are filled by the LRF page writer; for the other families PageList is
    // an HTML page of picture references and ObjectText stays empty.
    std::string PageList, ObjectText;
    std::vector<std::string> PictureList;
    std::unique_ptr<PageImager> Imager;
    // Raised at the start of each pass of the loop, so the first page is 1 and after the loop it
    // is the number of the last page tried.
    int32_t Page = 0;
    // Top of the "fileend" element; the loop is done once the view has scrolled to it or past it.
    // It stays 0 when the document has no such element.
    int32_t EndPosition = 0;
    // Goes off for good when the last link is used or passed; the pages after that are saved
    // whole.
    bool LinksOn = false;
    int32_t LinkIndex = 0, LinkCount = 0;
    // Matched by index: link number i belongs with anchor number i, which is why SetUpLinks
    // demands equal lengths.
    html::ElementCollection Links, Anchors;
    // Set for the Kavo family alone, where AddKavoTocLabel walks the document for headings.
    html::Document* Doc = nullptr;
    lrf::PageImageBook Lrf;
    bool Failed = false;     // a picture file did not come
    bool LrfPacked = false;  // the reader book went to its writer
};

// Takes the live dialog when the hook is set, else builds the same controls from the stored
// settings. The stored angle loses its fraction on the way to text, so 90.0 becomes "90".
BookImgControls DialogNow() {
    if (CaptureSteps().DialogControls) return CaptureSteps().DialogControls();
    BookImgControls d = MakeBookImgControls();
    const auto& s = core::Settings();
    d.DeviceTypeL = s.BookImgDeviceType;
    d.RotateAngle = std::to_string(static_cast<int>(s.BookImgRotateAngle));
    d.EqualizeB = s.BookImgEqualize;
    d.ImpPrevB = s.BookImgImpPreview;
    return d;
}

bool BackgroundMode() {
    return core::Settings().BookImgHideWindow == 1;
}

// A batch gets its own progress, and also the page text unless the capture window is hidden; a
// single book gets the page text in either case.
void Progress(const CaptureRun& run, int percent) {
    const std::string pct = std::to_string(percent) + "%";
    const std::string pageText = "page N " + std::to_string(run.Page) + " (" + pct + " done)";
    CaptureHooks& h = CaptureSteps();
    if (run.Batch && h.ShowBatchProgress) h.ShowBatchProgress(pct, percent);
    if ((!run.Batch || !BackgroundMode()) && h.ShowPageProgress) h.ShowPageProgress(pageText);
}

// Decides whether pages may be cut into clickable pieces. It needs the setting, a family other
// than Kavo, and at least one link.
void SetUpLinks(CaptureRun& run, html::Document& doc) {
    run.LinksOn = false;
    if (core::Settings().BookImgClickableLinks != 1 || IsKavo(run.Family)) return;
    run.Links = doc.Links();
    run.Anchors = doc.Anchors();
    run.LinkCount = run.Links.Length();
    // Every link must also be a named anchor, or the pairs would not match.
    run.LinksOn = run.LinkCount >= 1 && run.LinkCount == run.Anchors.Length();
    run.LinkIndex = 0;
}

// Notes the top and height of each coloured element for the colour depth choice. The lists outlive
// a run, so they are emptied before the REB return; otherwise the elements of the previous book
// would remain.
void SetUpColouredElements(const CaptureRun& run, html::Document& doc) {
    BookImageState& st = BookImage();
    st.ColouredElements.clear();
    st.ColouredElementsPending = false;
    st.NextColouredElement = 0;
    if (run.Family == "REB") return;
    for (const html::Element* e : doc.AllNamed("ColoredElem"))
        st.ColouredElements.push_back(
            {static_cast<double>(e->OffsetTop()), static_cast<double>(e->OffsetHeight())});
    st.ColouredElementsPending = !st.ColouredElements.empty();
}

// The contents entry of a mark on the page being laid out, the one after the
// pages taken so far: the heading after the mark. A heading past the next
// mark is that mark's (a hard break right before a title's mark, the title
// page's end before the text): it is not listed twice, nor on a page before
// its own.
void AddKavoTocLabel(CaptureRun& run, int32_t sourceIndex) {
    std::vector<lrf::PageImageElement> next;
    const int last = run.Doc->AllLength();
    // Gathers at most 21 elements, starting with the mark itself, for the LRF side to find a
    // heading in; a negative index starts at the top of the document.
    for (int i = std::max(sourceIndex, 0); i < last && next.size() < 21; ++i) {
        const html::Element* e = run.Doc->All(i);
        if (!e) continue;
        // The test on the index keeps the starting mark from ending its own search; the next mark
        // does end it.
        if (i > sourceIndex && e->Id() == PageBreakMarkId) break;
        next.push_back({e->TagName(), e->GetAttribute("align"), e->InnerText()});
    }
    // While the page after page 3 is being laid out, Page is still 3, and that is the number
    // handed over with the entry.
    run.Lrf.PageNumber = run.Page;
    lrf::AddImageBookTocLabel(run.Lrf, next, 0);
}

// Copies dialog, settings and page state into the LRF book. It must run after StartRun has set the
// device and the rotation angle, and while the output path is still filled.
void FillLrfBook(CaptureRun& run) {
    const auto& s = core::Settings();
    const BookImageState& st = BookImage();
    lrf::PageImageBook& b = run.Lrf;
    b.Device = run.Device;
    b.OutputFile = b.BatchOutputFile = st.BookImageOutputPath;
    b.Title = run.Dialog.BookTitleB;
    b.Author = run.Dialog.BookAuthorB;
    b.Genre = run.Dialog.GenreC.Text();
    b.PageWidth = static_cast<float>(s.BookImgPageWidth);
    b.PageHeight = static_cast<float>(s.BookImgPageHeight);
    b.Rotation = st.Pages.RotationAngle;
    // A page code page of 0 counts as not set and falls back to 1251, Windows Cyrillic.
    b.CodePage = st.Pages.PageCodePage ? st.Pages.PageCodePage : 1251;
    b.BatchMode = run.Batch;
    // The made book goes to the reader as the LRF window's do ("auto load
    // book"); when nothing takes it, the status says where it lies.
    b.AutoLoad = !run.Batch && s.LrfAutoLoadBook == 1;
    b.Batch = st.BatchBookHeader;
    // Emptied before FindFirstPageEndAgain runs, since that pass already adds the entries of the
    // first page.
    b.TocLabels.clear();
}

// The first page's end was found when the page was laid out, before the run
// could take the contents entries of the marks on it: found again now, from
// the first mark on.
void FindFirstPageEndAgain() {
    // Goes back to the first mark so that MakeBotScr meets the marks of page one again;
    // AddTocLabel has to be set by then, or their entries would be lost.
    PaginationState& p = BookImage().Pages;
    p.PageBreakIndex = p.PageTocIndex = 0;
    p.SkipPageBreakOnce = false;
    p.UsePageBreaks = p.PageBreakCount >= 1;
    MakeBotScr(false);
}

// The order matters: the family steers most later steps, the angle must be known before the LRF
// book is filled, and the page view is measured before its height may be replaced.
void StartRun(CaptureRun& run, html::Document& doc) {
    BookImageState& st = BookImage();
    st.Pages.LastPageDivTag.clear();
    st.CapturedPageCount = st.CurrentCapturePage = 0;
    run.Dialog = DialogNow();
    run.Device = run.Dialog.DeviceTypeL;
    run.Family = st.BookImageDeviceFamily = DeviceFamilyOf(run.Device);
    // Text that doesn't start with a number gives 0, which means no rotation.
    st.Pages.RotationAngle = std::atof(run.Dialog.RotateAngle.c_str());
    MeasurePageView(doc);
    // With the window hidden, the height from the page setup replaces the one just measured,
    // unless the "slow" option is chosen or no setup height is known.
    if (BackgroundMode() && core::Settings().BookImgBackgroundOpt != "slow" &&
        st.Pages.SetupPageHeight > 0)
        st.Pages.PageViewHeight = st.Pages.SetupPageHeight;
    // Opened here and closed in Pack, with the cover and page references added in between.
    if (!IsKavo(run.Family)) run.PageList = "<HTML><BODY>";
    // The Rocket writer reads the paths from index 1: index 0 stays empty.
    run.PictureList.assign(1, "");
    const std::string& out = core::Settings().BookImgOutputFolder;
    if (!out.empty() && !core::FolderExists(out)) core::MakeDir(out);
    if (core::IMainWindow* w = core::MainWindow()) w->SetPageNumBoxVisible(false);
    if (const html::Element* end = doc.GetElementById("fileend"))
        run.EndPosition = end->OffsetTop();
    SetUpLinks(run, doc);
    SetUpColouredElements(run, doc);
    SetColourDepthParameters();
    // The LRF writer places the cover itself.
    if (!IsKavo(run.Family))
        AddCoverToImageBook(run.PageList, run.Family, run.PictureList, st.BookImageCoverPicture,
                            run.Device);
    if (IsKavo(run.Family)) {
        FillLrfBook(run);
        run.Doc = &doc;
        // The callback holds a reference to the run, which lives on the stack of
        // CaptureBookImagePages. It must be cleared before that function returns; the endings and
        // CommonEnd do so.
        st.Pages.AddTocLabel = [&run](int32_t index) { AddKavoTocLabel(run, index); };
        FindFirstPageEndAgain();
    }
    run.Imager = CaptureSteps().MakeImager();
    if (run.Batch && CaptureSteps().ShowBatchProgress) CaptureSteps().ShowBatchProgress("0%", 0);
}

// The page as the view shows it down to the page's end, on a white page of
// the view's size (nothing below the end shows).
bool TakePageSource(imaging::Picture& source) {
    const PaginationState& p = BookImage().Pages;
    imaging::Picture view, cut;
    if (!CaptureSteps().TakePage || !CaptureSteps().TakePage(view)) return false;
    const int w = static_cast<int>(std::nearbyint(p.PageViewWidth));
    const int h = static_cast<int>(std::nearbyint(p.PageViewHeight));
    // With no text height, or when the cut fails, the page becomes a blank white one of the view's
    // size.
    if (p.PageTextHeight <= 0 || !cut.CutFrom(view, 0, 0, w, p.PageTextHeight))
        return source.Create(w, h, {255, 255, 255});
    // Cutting back to the full size brings the white below the text: with a 600 by 800 view and
    // text down to 650, the first cut is 600 by 650 and the last 150 rows are white.
    return source.CutFrom(cut, 0, 0, w, h);
}

bool SaveRawCapture(imaging::Picture& picture, const std::string& rawPath) {
    // Each page uses the same raw file name. Without the delete, the wait below would find the
    // picture of the page before and return at once.
    core::DeleteFiles(rawPath);
    picture.Save(core::ToFsPath(rawPath), "BMP");
    return WaitForPictureFile(rawPath);
}

// A page saved whole: laid below the top margin, processed and saved as
// "<page>.png".
bool CaptureWholePage(CaptureRun& run, imaging::Picture& source) {
    const auto& s = core::Settings();
    imaging::Picture page;
    // A negative top shifts the picture down while its size stays the same: with a margin of 10
    // and a height of 800, source rows 0 to 789 land on rows 10 to 799 and the last 10 fall away.
    if (!page.CutFrom(source, 0, -s.BookImgTopMargin, source.PictureWidth(),
                      source.PictureHeight()))
        page.Create(1, 1, {255, 255, 255});
    const std::string raw = InTmpOut("im.bmp");
    if (!SaveRawCapture(page, raw)) return false;
    PageImager& im = *run.Imager;
    im.LoadBitmap(raw);
    // Must come before PageDepth is read below, as the depth is adjusted to the stretch of the
    // document this page covers.
    AdjustPageColourDepth(BookImage().Pages.PageScrollTop, BookImage().Pages.PageBottom);
    if (run.Dialog.EqualizeB == 1) im.Equalize();
    if (s.BookImgInvert == 1) im.Negative();
    const ColourDepth& d = BookImage().PageDepth;
    // Equalizing and inverting come first, so they work on the full range of tones; the reduction
    // to the device's colours follows them.
    im.ChangeColorDepth(d.Count, d.Second, d.Grey);
    const double angle = BookImage().Pages.RotationAngle;
    // An angle of 0 or below leaves the picture as it is; corners uncovered by turning are filled
    // with white.
    if (angle > 0) im.Rotate(angle, imaging::WhiteColorValue);
    im.SetSaveFormat(imaging::PngSaveFormat);
    const std::string png = InTmpOut(std::to_string(run.Page) + ".png");
    im.SaveBitmap(png);
    return WaitForPictureFile(png);
}

// Kavo pages are listed through the LRF writer's own texts, the others as a picture reference in
// the HTML page.
void ListWholePage(CaptureRun& run) {
    if (IsKavo(run.Family)) {
        lrf::AddImageBookPageLrs(run.Lrf, run.PageList, run.ObjectText, run.Page);
        return;
    }
    AppendPictureReference(run.PageList, run.Family, run.PictureList, run.Page, 0, "");
}

// The next link that is not above the page; true when it lies wholly on it.
bool PageHoldsLink(CaptureRun& run) {
    // Links are tried in order and the index never goes back. On a page from 800 to 1600, a link
    // at 780 is passed for good; one at 1590 with height 20 ends at 1610, so the answer is false
    // and the index stays on it for the next page.
    const PaginationState& p = BookImage().Pages;
    while (run.LinkIndex < run.LinkCount) {
        const html::Element* link = run.Links.Item(run.LinkIndex);
        const int32_t top = link->OffsetTop() + p.PageClientTop;
        if (top >= p.PageScrollTop) return top + link->OffsetHeight() <= p.PageBottom;
        ++run.LinkIndex;
    }
    // No link is left, so later pages skip this search.
    run.LinksOn = false;
    return false;
}

// Saves the page as pieces around its links instead of one picture. If a piece fails, the link
// index isn't moved on here and the run ends.
bool CaptureLinkPage(CaptureRun& run, const imaging::Picture& source, html::Document& doc) {
    AdjustPageColourDepth(BookImage().Pages.PageScrollTop, BookImage().Pages.PageBottom);
    const double angle = BookImage().Pages.RotationAngle;
    const std::vector<LinkPiece> pieces =
        MapLinkedPage(doc, run.Links, run.Anchors, run.LinkIndex, run.LinkCount, angle != 0);
    LinkPageRun pageRun{&source,    run.Imager.get(),  run.Page, angle, run.Dialog.EqualizeB == 1,
                        run.Family, InTmpOut("im.bmp")};
    if (!SaveLinkPieces(pieces, pageRun, run.PageList, run.PictureList)) return false;
    if (++run.LinkIndex >= run.LinkCount) run.LinksOn = false;
    return true;
}

// One page taken, processed and listed; false when a picture did not come.
bool CapturePage(CaptureRun& run, html::Document& doc) {
    imaging::Picture source;
    TakePageSource(source);
    if (run.LinksOn && PageHoldsLink(run)) return CaptureLinkPage(run, source, doc);
    if (!CaptureWholePage(run, source)) return false;
    ListWholePage(run);
    return true;
}

// Chooses the ending: Done packs the book, Cancelled cleans up, and Failed reports without
// packing.
enum class LoopEnd { Done, Cancelled, Failed };

// Captures first and scrolls afterwards, so the page already laid out by StartRun is page 1.
LoopEnd PageLoop(CaptureRun& run, html::Document& doc) {
    BookImageState& st = BookImage();
    for (;;) {
        st.CurrentCapturePage = ++run.Page;
        const int scrollHeight = doc.Body() ? doc.Body()->ScrollHeight() : 0;
        // Measured by the top of the page: at 1000 of 3000 it shows 33. An unknown or zero
        // document height shows 0 instead of dividing by it.
        int percent =
            scrollHeight > 0
                ? static_cast<int>(std::nearbyint(100.0 * st.Pages.PageScrollTop / scrollHeight))
                : 0;
        percent = std::min(percent, 100);
        core::ShowStatusBusy(StatusText(ImageStatus::SavingPages, std::to_string(run.Page),
                                        std::to_string(percent)));
        Progress(run, percent);
        // Waiting for a picture also gives up on a stop request, so the flag is what tells a
        // cancelled run from a failed one.
        if (!CapturePage(run, doc))
            return st.BookImgStopRequested ? LoopEnd::Cancelled : LoopEnd::Failed;
        if (st.BookImgStopRequested) return LoopEnd::Cancelled;
        const int32_t before = st.Pages.PageScrollTop;
        const bool atEnd = PageDown();
        core::WaitWithMessagePump(5);
        // Asked again because the message pump may just have handled the user's stop.
        if (st.BookImgStopRequested) return LoopEnd::Cancelled;
        // Comes before the check for a view that stands still, since the step at the end of the
        // book need not move the view and is no failure.
        if (atEnd || st.Pages.PageScrollTop >= run.EndPosition) return LoopEnd::Done;
        // A step that does not move the view would take the same page for
        // ever; a book that ends there lacks its other pages.
        if (st.Pages.PageScrollTop <= before) {
            core::WriteErrorLog("the page view stopped at page " + std::to_string(run.Page) +
                                " before the end of the book");
            return LoopEnd::Failed;
        }
    }
}

// Drops the marks and the callback before the page window goes, and then the document pointer.
// Nothing may read the document, its links or anchors after this.
void ReleasePageDocument() {
    PaginationState& p = BookImage().Pages;
    p.PageBreakMarks.clear();
    p.AddTocLabel = nullptr;
    if (CaptureSteps().UnloadPageWindow) CaptureSteps().UnloadPageWindow();
    p.BookImgFileDoc = nullptr;
}

bool PackRocket(CaptureRun& run) {
    // The page list goes to disk before the writer is called, next to the page pictures.
    core::WriteWholeFile(InTmpOut("FcRbBook.html"), run.PageList);
    // The writer reads the paths up to the one before the last.
    run.PictureList.push_back("");
    rocket::PageImageBook book;
    book.Title = run.Dialog.BookTitleB;
    book.Author = run.Dialog.BookAuthorB;
    book.RussianSystem = core::UseRussian();
    book.OutputPath = BookImage().BookImageOutputPath;
    book.HandToLibrarian = !run.Batch;
    return CaptureSteps().MakeRbFile(run.PictureList, book);
}

bool PackHiebook(CaptureRun& run) {
    const std::string tools = core::Globals().HiebookToolsFolder;
    // Clears the working files of an earlier book, so that they can't be taken for this one's.
    for (const char* name : {"hietmp.kml", "ttt.htm", "hietmp.htm"})
        core::DeleteFiles(core::JoinPath(tools, name));
    core::WriteWholeFile(core::JoinPath(tools, "hietmp.htm"), run.PageList);
    HiebookImageRequest r;
    r.Batch = run.Batch;
    const lrf::PageImageBatchBook& header = BookImage().BatchBookHeader;
    // In a batch the names come from the header of the current book, as the dialog doesn't follow
    // the books one by one.
    r.Title = run.Batch ? header.Title : run.Dialog.BookTitleB;
    r.Author = run.Batch ? header.Author : run.Dialog.BookAuthorB;
    r.OutputPath = BookImage().BookImageOutputPath;
    return CaptureSteps().MakeHiebook(r);
}

void ReportImpMissing() {
    // Without the component no book could be made: that is said plainly.
    if (!imppub::ImpPublisherPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::ImpPublisher));
        return;
    }
    std::string title, button;
    core::MyMsgBox(core::Msg("Gemstar Publisher error: wrong memory usage\nre-run Foliocrafter, "
                             "and try to create again the imp-file",
                             "ошибка Gemstar Publisher: неправильное распределение памяти\n"
                             "перезапустите Foliocrafter и попробуйте еще раз создать imp-файл"),
                   title, button, "", "", 0, 0, "", "", false, false, "0");
}

bool PackImp(CaptureRun& run) {
    const std::string htmlPath = InTmpOut("ImagesHtml.htm");
    core::WriteWholeFile(htmlPath, run.PageList);
    run.PageList.clear();
    const std::string& d = run.Dialog.DeviceTypeL;
    // DeviceFamilyOf gives "GEB" for any name it doesn't know, so the device itself is tested
    // here; a name that doesn't fit ends with no book.
    if (d.find("GEB") == std::string::npos && d != "REB1200" && d != "SoftBook") return false;
    BookImageState& st = BookImage();
    devwriters::BookImgImpRequest r;
    r.HtmlFile = htmlPath;
    r.OutputFolder = core::Settings().BookImgOutputFolder;
    r.Batch = run.Batch;
    r.Window = {d, run.Dialog.BookTitleB, run.Dialog.BookAuthorB, run.Dialog.GenreC.Text(),
                st.BookImageOutputPath};
    r.BatchBook = {st.BatchBookHeader.Title, st.BatchBookHeader.Author, st.BatchBookHeader.Genre,
                   st.BookImageOutputPath};
    const devwriters::BookImgImpResult result = CaptureSteps().MakeImpFile(r);
    st.ImpBuildResult = result.LastPublisherMessage;
    // The file on disk decides whether the book was made, not the publisher's message. A batch
    // gets no message box, which would hold up the books after it.
    if (!core::FileExists(st.BookImageOutputPath)) {
        if (!run.Batch) ReportImpMissing();
        return false;
    }
    if (!run.Batch)
        core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"),
                            false);
    // The preview needs both the option and the publisher's success text; a book file alone isn't
    // enough.
    if (run.Dialog.ImpPrevB == 1 && st.ImpBuildResult == "Processing Successful")
        StartQuireview(st.BookImageOutputPath);
    return true;
}

// Common end for the Rocket, Hiebook and IMP books. The output path is read for the file stem
// before it is cleared.
void FinishPackedBook(const CaptureRun& run, bool made) {
    BookImageState& st = BookImage();
    const std::string& out = st.BookImageOutputPath;
    const std::string stem = core::FileOperation(core::FaFileNameNoExtension, out);
    // An empty stem would make the name just ".oeb", so nothing is deleted then.
    if (!stem.empty())
        core::DeleteFiles(core::JoinPath(core::Settings().BookImgOutputFolder, stem + ".oeb"));
    st.ImpBuildResult.clear();
    st.BookImageOutputPath.clear();
    st.BookImgMaking = false;
    if (!run.Batch && CaptureSteps().ShowResult) CaptureSteps().ShowResult(made);
}

// Kavo books go to the LRF writer and return early, without the HTML ending or FinishPackedBook.
// The rest are chosen by a part of the device name, with the IMP writer taking what is left over.
void Pack(CaptureRun& run) {
    BookImageState& st = BookImage();
    if (IsKavo(run.Family)) {
        run.Lrf.PageNumber = run.Page;
        CaptureSteps().MakeImageBookLrf(run.Lrf, st.BookImageCoverPicture, run.PageList,
                                        run.ObjectText);
        run.LrfPacked = true;
        // The LRF writer reports the book itself; the dialog's commands are
        // free again.
        st.BookImageOutputPath.clear();
        st.BookImgMaking = false;
        return;
    }
    run.PageList += "</BODY></HTML>";
    bool made = false;
    if (run.Device.find("REB1100") != std::string::npos)
        made = PackRocket(run);
    else if (run.Device.find("Hiebook") != std::string::npos)
        made = PackHiebook(run);
    else
        made = PackImp(run);
    FinishPackedBook(run, made);
}

// The page document is released before packing, which works from the lists and picture files
// already gathered. The page count is stored first.
void NormalEnd(CaptureRun& run) {
    run.Imager.reset();
    if (CaptureSteps().ShowPageProgress)
        CaptureSteps().ShowPageProgress("page N " + std::to_string(run.Page) + " (100% done)");
    if (run.Batch && CaptureSteps().ShowBatchProgress)
        CaptureSteps().ShowBatchProgress("100%", 100);
    BookImage().CapturedPageCount = run.Page;
    ReleasePageDocument();
    Pack(run);
}

// A picture that never came: nothing is packed, the run is reported failed.
void FailedEnd(CaptureRun& run) {
    run.Imager.reset();
    core::WriteErrorLog("page picture not made: page " + std::to_string(run.Page));
    ReleasePageDocument();
    BookImageState& st = BookImage();
    st.BookImageOutputPath.clear();
    st.BookImgMaking = false;
    if (!run.Batch && CaptureSteps().ShowResult) CaptureSteps().ShowResult(false);
}

// The picture is let go and the windows are unloaded before the temporary folder is deleted with
// its page files. No result is shown for a cancelled run.
void CancelEnd(CaptureRun& run) {
    run.Imager.reset();
    BookImageState& st = BookImage();
    st.ColouredElements.clear();
    st.Pages.PageBreakMarks.clear();
    st.Pages.AddTocLabel = nullptr;
    st.Pages.BookImgFileDoc = nullptr;
    CloseQuireview();
    if (CaptureSteps().UnloadAllWindows) CaptureSteps().UnloadAllWindows();
    st.BookImgMaking = false;
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
}

// Runs last after all endings, including the one without a document. The busy flag is cleared at
// the very end, when no callback into the run is left.
void CommonEnd(const CaptureRun& run) {
    if (core::IMainWindow* w = core::MainWindow()) w->SetPageNumBoxVisible(true);
    // A made reader book that nothing took keeps its notice of where it is.
    core::ShowStatusBusy(run.LrfPacked ? lrf::MadeBookStatus() : "");
    BookImageState& st = BookImage();
    st.Pages.AddTocLabel = nullptr;
    st.BookImageBusy = false;
}

}  // namespace

std::unique_ptr<PageImager> MakePictureImager() {
    return std::make_unique<PictureImager>();
}

// One set of hooks for the whole program, made at the first call and handed out by reference, so a
// change is seen by all callers at once.
CaptureHooks& CaptureSteps() {
    static CaptureHooks hooks;
    return hooks;
}

void ResetCaptureSteps() {
    CaptureSteps() = CaptureHooks{};
}

// "REB1100" gives "REB", while Hiebook and the Kavo devices are their own families. Everything
// else is "GEB", so "REB1200" is too.
std::string DeviceFamilyOf(const std::string& device) {
    if (device == "Hiebook" || device == "REB1100" || IsKavo(device))
        return device == "REB1100" ? "REB" : device;
    return "GEB";
}

// True means the user has been told and the book must not be started. The REB and Kavo families
// aren't checked and give false.
bool RefuseBookWithoutPacker(const std::string& device) {
    const std::string family = DeviceFamilyOf(device);
    if (family == "GEB" && !imppub::ImpPublisherPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::ImpPublisher));
        return true;
    }
    if (family == "Hiebook" && !devwriters::HiebookBuilderPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::HiebookBuilder));
        return true;
    }
    return false;
}

// Polls every 5 ms until the file exists. A file already there succeeds at once, even after a stop
// request; otherwise a stop or a wait longer than PictureWaitMs gives false. The NowMs hook can
// stand in for the clock.
bool WaitForPictureFile(const std::string& path) {
    const CaptureHooks& h = CaptureSteps();
    const auto now = [&h] { return h.NowMs ? h.NowMs() : SteadyMs(); };
    const int64_t start = now();
    while (!core::FileExists(path)) {
        if (BookImage().BookImgStopRequested || now() - start > h.PictureWaitMs) return false;
        core::WaitMs(5);
    }
    return true;
}

// Returns when the run is completely over, packing included. The outcome isn't returned: it goes
// through the hooks and the state in BookImage().
void CaptureBookImagePages(bool batch) {
    BookImageState& st = BookImage();
    html::Document* doc = st.Pages.BookImgFileDoc;
    st.BookImageBusy = true;
    CaptureRun run;
    run.Batch = batch;
    if (!doc) {
        FailedEnd(run);
        CommonEnd(run);
        return;
    }
    StartRun(run, *doc);
    switch (PageLoop(run, *doc)) {
        case LoopEnd::Done:
            NormalEnd(run);
            break;
        case LoopEnd::Failed:
            FailedEnd(run);
            break;
        case LoopEnd::Cancelled:
            CancelEnd(run);
            break;
    }
    CommonEnd(run);
}

}  // namespace bookimage
