/*
 * Carries out the actions of the Book Image dialog: naming the output file, following a device
 * change, previewing, estimating size and time, and starting or cancelling a make. A make first
 * checks the device, then builds the file name, settles the output path and only then starts the
 * page HTML. The estimate processes one taken page, averages its price over plain and coloured
 * pages and multiplies by the page count. The steps share BookImage(), above all its stop and
 * making flags, while windows, clock and page taking come in through hooks.
 */
#include "bookimage/BookImgDialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookimage/BookEstimate.h"
#include "bookimage/BookImageLists.h"
#include "bookimage/BookImageServices.h"
#include "bookimage/BookImageState.h"
#include "bookimage/MultiBookImages.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "core/BookReplace.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/WaitFunction.h"
#include "platform/imaging/Imaging.h"
#include "textlib/Transliteration.h"

namespace bookimage {

namespace {

constexpr int32_t FileNameMaxChars = 100;

bool IsKavoDevice(const std::string& device) {
    return device == "Kavo Varnel" || device == "Kavo Reader";
}

// A clock set in the hooks takes precedence. The fallback is a steady clock, so changing the
// system time cannot distort a measured span.
int64_t NowMs() {
    const CaptureHooks& h = CaptureSteps();
    if (h.NowMs) return h.NowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rounded to the nearest whole number, halves to even.
int64_t RoundEven(double v) {
    // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int64_t>(std::nearbyint(v));
}

void TransliterateTitleAndAuthor(BookImgControls& d) {
    d.BookTitleB = textlib::TransliterateCyrillic(d.BookTitleB);
    d.BookAuthorB = textlib::TransliterateCyrillic(d.BookAuthorB);
}

std::string PreviewWorkFile(const std::string& name) {
    return core::Globals().TmpOutFolder + "\\" + name;
}

// The page as a book page at the colour depth: processed as the capture
// processes it; its picture's bytes and the milliseconds the processing took.
PagePrice ProcessPreviewPage(const BookImgControls& dialog, PageImager& im, const std::string& raw,
                             const std::string& png, const ColourDepth& d) {
    const int64_t start = NowMs();
    im.LoadBitmap(raw);
    // Equalizing and inverting come before the colour reduction, so they work on the tones of the
    // page as taken.
    if (dialog.EqualizeB == 1) im.Equalize();
    if (core::Settings().BookImgInvert == 1) im.Negative();
    im.ChangeColorDepth(d.Count, d.Second, d.Grey);
    const double angle = BookImage().Pages.RotationAngle;
    // An angle of 0 or less leaves the page unturned.
    if (angle > 0) im.Rotate(angle, imaging::WhiteColorValue);
    im.SetSaveFormat(imaging::PngSaveFormat);
    im.SaveBitmap(png);
    const int64_t ms = NowMs() - start;
    std::error_code ec;
    const auto size = std::filesystem::file_size(core::ToFsPath(png), ec);
    // A picture whose size cannot be read counts as 0 bytes instead of throwing.
    return {ec ? 0 : static_cast<int64_t>(size), ms};
}

// The milliseconds the capture's step to the next page takes, on the sample.
int64_t TimePageStep() {
    // This really moves the sample on by a page, so it has to run after the page has been taken.
    const int64_t start = NowMs();
    PageDown();
    core::WaitWithMessagePump(5);
    return NowMs() - start;
}

// The average page of the book: the page taken once and priced at the
// book's colours and, when pages keep colours, at theirs; each with one
// page step.
PagePrice PriceBookPage(const BookImgControls& dialog, PageImager& im, const std::string& raw,
                        const std::string& png, int64_t takeMs) {
    BookImageState& st = BookImage();
    PagePrice plain = ProcessPreviewPage(dialog, im, raw, png, st.BookDepth);
    PagePrice coloured = plain;
    const bool colours = PagesKeepColours();
    if (colours) {
        // The coloured version gets a file of its own because the caller later shows the picture
        // in `png`. Both passes load `raw` afresh, so the second does not start from already
        // reduced colours.
        const std::string other = PreviewWorkFile("SizeTestColoured.png");
        coloured = ProcessPreviewPage(dialog, im, raw, other, ColouredPageDepth());
        core::DeleteFiles(other);
    }
    const int64_t step = TimePageStep();
    // Taking and stepping cost the same at either depth, so both prices get the same addition: 40
    // ms to take, 60 to step and 100 to process make 200.
    plain.Ms += takeMs + step;
    coloured.Ms += takeMs + step;
    const BookPageCounts counts =
        CountBookPages(core::ReadWholeFile(core::CurrentBookFile()), st.Pages.EstimatedPageCount,
                       core::Settings().BookImgPageBreaks == 1, colours);
    // Capped before the cast, as the field has 16 bits: 40000 pages are kept as 32767, and the
    // report uses that figure.
    st.Pages.EstimatedPageCount = static_cast<int16_t>(std::min<int32_t>(counts.Pages, INT16_MAX));
    return AveragePage(counts, plain, coloured);
}

// The steps a make and a test share; `test` keeps the stop request and the
// line-height list.
void StartMaking(BookImgControls& dialog, bool test, const std::string& coverPath) {
    BookImageState& st = BookImage();
    st.Pages.LastPageDivTag.clear();
    st.MultiBookImageRunning = false;
    // A test after a cancelled make starts afresh too.
    st.BookImgStopRequested = false;
    CloseQuireview();
    st.BookImageCoverPicture = coverPath;
    if (DialogSteps().ClosePreviewWindow) DialogSteps().ClosePreviewWindow();
    ImgAddGenre(dialog.GenreC);
    if (!test) ImgStoreLineHeight(dialog);
    // Set before the page HTML is made, so that BookImgCancel during the work asks for a stop and
    // returns false.
    st.BookImgMaking = true;
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    MakeBookImagePageHtml(dialog, test, "");
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
}

// The output path when no file has it, or the person's choice: "replace"
// keeps it, "new name" takes a free one; false (nothing made) when the box
// was closed or no name is free.
bool ChooseOutputPath(BookImgControls& dialog) {
    std::string& path = BookImage().BookImageOutputPath;
    // `path` refers to the shared state, so an empty answer empties the stored path too, while the
    // box keeps its text.
    path = core::PathToWriteBook(path);
    if (!path.empty()) dialog.FileSavedB = path;
    return !path.empty();
}

}  // namespace

DialogHooks& DialogSteps() {
    static DialogHooks hooks;
    return hooks;
}

// The result includes the dot, which PreviewPageReport cuts off again. A device not listed gets
// ".imp".
std::string OutputExtensionOf(const std::string& device) {
    if (device == "Hiebook") return ".kml";
    if (device == "REB1100") return ".rb";
    if (IsKavoDevice(device)) return ".lrf";
    return ".imp";
}

void ImgRefreshTitleAndAuthor(BookImgControls& d) {
    std::string title, author;
    d.BookTitleB = bookdoc::GetBookTitle(title);
    d.BookAuthorB = bookdoc::GetBookAuthor(author);
    // The Kavo devices keep the book's own letters; the others show Latin ones.
    if (!IsKavoDevice(d.DeviceTypeL)) TransliterateTitleAndAuthor(d);
}

// Rebuilds the path from the title each time, so whatever stood in FileSavedB is replaced. The
// fallback names are written back to the title and author boxes as well.
void MakeBookImgFileName(BookImgControls& d) {
    const std::string extension = OutputExtensionOf(d.DeviceTypeL);
    if (d.BookTitleB.empty()) d.BookTitleB = "untitled";
    if (d.BookAuthorB.empty()) d.BookAuthorB = "unknown";
    if (!IsKavoDevice(d.DeviceTypeL)) TransliterateTitleAndAuthor(d);
    // In Latin letters before it is cleaned, on every device: a soft sign's
    // apostrophe is then cleaned as the one of a Latin title.
    std::string name = textlib::TransliterateCyrillic(core::TrimBlanks(d.BookTitleB));
    // A title of blanks alone passes the empty test above but trims to nothing, hence the second
    // fallback.
    if (name.empty()) name = "untitled";
    int32_t limit = FileNameMaxChars;
    name = core::MakeValidFileName(name, false, limit);
    BookImage().BookImageOutputPath =
        core::Settings().BookImgOutputFolder + "\\" + name + extension;
    d.FileSavedB = BookImage().BookImageOutputPath;
}

void ApplyDevice(BookImgControls& d, std::string& previousDevice) {
    // Choosing the same device again keeps edited titles and page sizes.
    if (d.DeviceTypeL == previousDevice) return;
    if (IsKavoDevice(previousDevice)) TransliterateTitleAndAuthor(d);
    // Transliteration cannot be undone, so a change to a Kavo device reads title and author from
    // the book again. Between the two Kavo devices both steps run and the fresh reading wins.
    if (IsKavoDevice(d.DeviceTypeL)) ImgRefreshTitleAndAuthor(d);
    SetDevicePageSize(d);
    // Comes after the title is settled, since the name is made from it and from the new device's
    // extension.
    MakeBookImgFileName(d);
    d.ImpPrevEnabled = d.DeviceTypeL != "Hiebook" && d.DeviceTypeL != "REB1100";
    previousDevice = d.DeviceTypeL;
}

bool OpenDroppedBook(const std::string& path) {
    const std::string extension = core::FileOperation(core::FaExtension, path);
    // Compared in lower case and without a dot, so "BOOK.IMP" is accepted.
    if (core::LowerAscii(extension) != "imp") {
        std::string title, button;
        core::MyMsgBox(core::Msg("wrong file type\r\nOnly imp-files preview is supported",
                                 "неправильный тип файла\r\nпросмотр поддерживается только для "
                                 "imp-файлов"),
                       title, button, "", "", 0, 0, "", "", false, false, "0");
        return false;
    }
    // StartQuireview closes the old viewer only after finding the program; closing here ends it
    // even when the program is missing.
    CloseQuireview();
    return StartQuireview(path);
}

// A kb is 1000 bytes here: 12000 bytes a page and 250 pages give 3000 kb, and 300 ms a page gives
// 75 sec.
std::string PreviewPageReport(int64_t pageBytes, int32_t pages, int64_t elapsedMs,
                              const std::string& device) {
    // Wide enough that a big book's figures are shown whole, never wrapped.
    const int64_t kb = RoundEven(static_cast<double>(pageBytes) * pages / 1000.0);
    int64_t seconds = RoundEven(static_cast<float>(elapsedMs) * pages / 1000.0f);
    // Times that round to nothing are shown as 1 second.
    if (seconds == 0) seconds = 1;
    const char* crlf = "\r\n";
    return std::string("estimated book parameters") + crlf + crlf +
           "page size: " + std::to_string(pageBytes) + " bytes" + crlf +
           "N of pages: " + std::to_string(pages) + crlf + "file size: " + std::to_string(kb) +
           " kb" + crlf + "creation time: " + std::to_string(seconds) + " sec" + crlf +
           "file type: " + OutputExtensionOf(device).substr(1);
}

bool MakePagePreviewAndEstimate(const BookImgControls& dialog, imaging::Picture& shown,
                                std::string& report) {
    BookImageState& st = BookImage();
    // On a stop request neither `shown` nor `report` is touched.
    if (st.BookImgStopRequested) return false;
    const std::string raw = PreviewWorkFile("im.bmp"), png = PreviewWorkFile("SizeTestPng.png");
    // Leftovers go first, so a page that fails to be taken is not priced from an earlier picture.
    core::DeleteFiles(png);
    core::DeleteFiles(raw);
    // Angle and colour depth are stored before pricing because ProcessPreviewPage and
    // PriceBookPage read them from the shared state. Text without a number gives angle 0.
    st.Pages.RotationAngle = std::atof(dialog.RotateAngle.c_str());
    SetColourDepthParameters();
    std::unique_ptr<PageImager> im = CaptureSteps().MakeImager();
    const int64_t start = NowMs();
    imaging::Picture page;
    const bool taken = CaptureSteps().TakePage && CaptureSteps().TakePage(page);
    if (taken) page.Save(core::ToFsPath(raw), "BMP");
    // The time is worked out before the call begins, so it covers taking the page and saving the
    // bitmap but none of the processing.
    const PagePrice average = PriceBookPage(dialog, *im, raw, png, NowMs() - start);
    report = PreviewPageReport(average.Bytes, st.Pages.EstimatedPageCount, average.Ms,
                               dialog.DeviceTypeL);
    if (DialogSteps().ShowBookParams) DialogSteps().ShowBookParams(report);
    // Has to load before the work files are deleted below.
    shown.LoadBitmap(core::ToFsPath(png));
    core::DeleteFiles(png);
    core::DeleteFiles(raw);
    st.ColouredElements.clear();
    // False when no page was taken; the report has been filled in even then.
    return taken;
}

void BookImgMakeBook(BookImgControls& dialog, bool test, const std::string& coverPath) {
    // Checked before anything changes, so a refused device leaves the boxes and the stored path as
    // they were.
    if (RefuseBookWithoutPacker(dialog.DeviceTypeL)) return;
    MakeBookImgFileName(dialog);
    if (!ChooseOutputPath(dialog)) return;
    StartMaking(dialog, test, coverPath);
}

void ImgShowPreview(BookImgControls& dialog) {
    BookImageState& st = BookImage();
    st.MultiBookImageRunning = false;
    st.BookImgMaking = false;
    // The two flags above are cleared even when a pending stop request prevents the preview.
    if (st.BookImgStopRequested) return;
    if (DialogSteps().ClosePreviewWindow) DialogSteps().ClosePreviewWindow();
    // Drops a kept first-page sample, so the preview does not reuse it.
    if (st.BookImgPreviewTextReady == "True") {
        st.PreviewSampleHtml.clear();
        st.BookImgPreviewTextReady = "False";
    }
    MakePreviewPageHtml(dialog, false);
}

// Returns true when no book is being made. Otherwise it only notes the request, and the running
// work has to look at the flag itself; StartMaking clears it for the next make.
bool BookImgCancel() {
    BookImageState& st = BookImage();
    if (!st.BookImgMaking) return true;
    st.BookImgStopRequested = true;
    core::WaitMs(100);
    return false;
}

}  // namespace bookimage
