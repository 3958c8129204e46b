/*
 * Makes page-image books from a list of book files, one after another, and logs the result of
 * each. For each book the run unpacks the file, picks a free output name and starts the page
 * capture, which goes on by itself while the run polls a shared busy flag. A book is closed and
 * counted before the next one is started, because the capture state and the current-book settings
 * are program-wide. Those settings are saved before the first book and restored after the last.
 */
#include "bookimage/MultiBookImages.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/OwnBookUnpack.h"
#include "bookimage/BookImageState.h"
#include "bookimage/BookImgDialog.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "core/BookReplace.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextFileCheck.h"
#include "core/WaitFunction.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/Transliteration.h"

namespace bookimage {

namespace {

constexpr int32_t BatchNameMaxChars = 100;

int64_t BatchNowMs() {
    // A clock set in the capture steps takes precedence, so time can be driven from outside. The
    // steady clock is not moved by changes of the system time, which would upset stall checks and
    // durations.
    if (CaptureSteps().NowMs) return CaptureSteps().NowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The program-wide values a batch changes for each book, put back at its end.
struct SavedBook {
    std::string Folder, OpenFile, Charset, Language, Name;
    static SavedBook Take() {
        // The values follow the field order of the struct, with the name last.
        return {core::Session().BookFolder, core::CurrentBookFile(), core::Settings().BookCharset,
                core::Settings().BookLanguage, core::Session().BookName};
    }
    void Restore() const {
        core::Session().BookName = Name;
        core::Session().BookFolder = Folder;
        core::CurrentBookFile() = OpenFile;
        core::Settings().BookCharset = Charset;
        core::Settings().BookLanguage = Language;
    }
};

// What is known of the book in hand. An empty Output means that it never got as far as a name, and
// CloseBook then counts it as failed.
struct BookEntry {
    std::string Output;
    // Why the book could not be started ("" when it was).
    std::string Failure;
    BatchBookNames Names;
    int64_t StartMs = 0;
};

// State of one run, passed through its steps; Current is replaced by a fresh entry when a book is
// closed inside the loop.
struct BatchRun {
    BookImageBatchWindow& Window;
    std::vector<std::string> Books;
    std::string Device, Extension, Log;
    int Made = 0, Failed = 0;
    BookEntry Current;
};

std::string Stamp() {
    return "     Date: " + core::ShortDateText() + ". Time: " + core::TimeText();
}

// A book without a header of its own is named by its author and title
// headings, as the dialog names the book in the editor.
void TakeHeadingNames(const std::string& workingFile, BatchBookNames& names) {
    // The file is read only if a name is missing, and a name from the header is never replaced by
    // a heading.
    if (!names.Title.empty() && !names.Author.empty()) return;
    const std::string text = core::ReadWholeFile(workingFile);
    const auto heading = [&text](const char* id) {
        return core::TrimBlanks(
            textlib::HtmlToPlainText(textlib::GetHtmlElementById(text, id, false), true));
    };
    if (names.Title.empty()) names.Title = heading("BookTitle");
    if (names.Author.empty()) names.Author = heading("BookAuthor");
}

std::string Number(double v) {
    char buf[32];
    // Six significant digits without trailing zeros: 12.0 is written as "12" and 3.14159265 as
    // "3.14159".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

BookImgControls BatchDialogControls() {
    if (CaptureSteps().DialogControls) return CaptureSteps().DialogControls();
    // The making stores the controls back: they must hold the stored options.
    BookImgControls dialog = MakeBookImgControls();
    ImgShowCurrentParameters(dialog);
    return dialog;
}

void WaitForBatchBook() {
    BookImageState& st = BookImage();
    int64_t lastMove = BatchNowMs();
    // Progress is seen as a change in either value: the page document appearing or going, or the
    // number of the page being captured. A slow book that still moves is not ended, since each
    // change restarts the stall time.
    auto mark = [&st] {
        return std::make_pair(st.Pages.BookImgFileDoc != nullptr, st.CurrentCapturePage);
    };
    auto seen = mark();
    while (st.BookImageBusy) {
        core::WaitMs(10);
        if (mark() != seen) {
            seen = mark();
            lastMove = BatchNowMs();
        } else if (BatchNowMs() - lastMove > BatchBookStallMs) {
            core::WriteErrorLog("page-image batch: a book stalled and was ended");
            // The window is unloaded before the flags are cleared, so that the stalled page is
            // gone when the next book starts. The book is then judged like the others, by its
            // output file.
            if (CaptureSteps().UnloadPageWindow) CaptureSteps().UnloadPageWindow();
            st.Pages.BookImgFileDoc = nullptr;
            st.BookImageBusy = false;
        }
    }
}

namespace {

void CloseBook(BatchRun& run, int number, bool inLoop) {
    const int n = static_cast<int>(run.Books.size());
    // The last book is closed outside the loop: its progress is set by the caller, and no next
    // entry is needed.
    if (inLoop) {
        run.Window.SetBookProgress(0);
        run.Window.SetOverallProgress(number, n);
    }
    // The output name was free when it was chosen, so a file found there now is taken as this
    // book's. The presence of the file decides, not a result from the capture.
    const bool done = !run.Current.Output.empty() && core::FileExists(run.Current.Output);
    ++(done ? run.Made : run.Failed);
    run.Window.SetCounts(run.Made, run.Failed);
    const double seconds = static_cast<double>(BatchNowMs() - run.Current.StartMs) / 1000.0;
    const BatchBookNames& b = run.Current.Names;
    // The number counts from 1 for the log, while the list of books counts from 0.
    std::string entry = "   " + std::to_string(number) +
                        "\r\ninput file: " + core::ShownPath(run.Books[number - 1]) +
                        "\r\ntitle: " + b.Title + "; author: " + b.Author +
                        "; genre: " + (b.Genre.empty() ? "General interest" : b.Genre) +
                        "\r\noutput file: " + core::ShownPath(run.Current.Output);
    // The figures need a finished file and a time above zero, since the speed divides by it.
    if (done && seconds > 0) {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(core::ToFsPath(run.Current.Output), ec);
        const double pages = BookImage().CapturedPageCount;
        entry += "\r\npages:" + Number(pages) +
                 "; size (kb): " + Number(static_cast<float>(ec ? 0 : bytes) / 1000.0f) +
                 "; creation time (sec): " + Number(seconds) +
                 "; averaged speed (pg/sec): " + Number(pages / seconds);
    }
    entry += std::string("\r\n") + (done ? "done" : "failed");
    if (!done && !run.Current.Failure.empty()) entry += ": " + run.Current.Failure;
    core::AppendReadableLine(run.Log, entry);
    // Reset after the entry is written, which still needs the old values. The next book's time
    // starts here and so includes its unpacking.
    if (inLoop) run.Current = BookEntry{{}, {}, {}, BatchNowMs()};
}

// A book file shorter than this is empty, as the editor's opening takes it.
constexpr int32_t MinBookBytes = 10;

// Why the book cannot be made from its file, "" when it may be tried.
std::string InputProblem(const std::string& input) {
    // The order matters: a missing file would otherwise be reported as empty. A file of exactly 10
    // bytes passes the length test.
    if (!core::FileExists(input)) return "the file is not found";
    if (core::ReadFileStart(input, MinBookBytes).size() < MinBookBytes) return "the file is empty";
    if (core::IsBinaryTextBook(input, "html0")) return "the file holds no text";
    return "";
}

// Unpacks the book and starts its page preparation; the capture runs from
// the pagination window's events.
void StartBook(BatchRun& run, int index) {
    const std::string work = core::Globals().MultiBookImageTmpFolder;
    // The work folder is removed and made anew, so files of the previous book cannot be taken for
    // parts of this one.
    core::FileOperation(core::FaDeleteFolderTree, work);
    core::MakeDir(work);
    const std::string& input = run.Books[index];
    run.Current.Failure = InputProblem(input);
    // Each early return leaves the busy flag false, so the next wait ends at once and CloseBook
    // logs the failure with its reason.
    if (!run.Current.Failure.empty()) return;
    const std::string working = core::JoinPath(work, core::FileOperation(core::FaFileName, input));
    std::string folder = work;
    // The unpacking writes the book as <book folder>\<book name>.html0.
    core::Session().BookName = core::FileOperation(core::FaFileNameNoExtension, input);
    bookdoc::Html0ToHtml0(core::Session(), input, working, folder, false, false);
    core::Session().BookFolder = work;
    if (!core::FileExists(working)) {
        run.Current.Failure = "the book cannot be unpacked";
        return;
    }
    core::CurrentBookFile() = working;
    const bookdoc::OwnBookState& own = bookdoc::OwnBook();
    run.Current.Names = {own.LoadedBookTitle, own.LoadedBookAuthor, own.LoadedBookGenre};
    TakeHeadingNames(working, run.Current.Names);
    std::string output;
    // The names are changed in place, so the book header set below and the log carry the same
    // spelling as the file name.
    if (!MakeMultiBookImageName(run.Extension, run.Current.Names, output)) {
        run.Current.Failure = "every free name is taken";
        return;
    }
    run.Current.Output = output;
    BookImageState& st = BookImage();
    st.BookImageOutputPath = output;
    st.BatchBookHeader = {run.Current.Names.Title, run.Current.Names.Author,
                          run.Current.Names.Genre, "", ""};
    // Set before the page is started: if it were still false, the next wait would end at once and
    // close the book before it is made.
    st.BookImageBusy = true;
    BookImgControls dialog = BatchDialogControls();
    MakeBookImagePageHtml(dialog, false, working);
}

// False when a stop ended the run before its last book.
bool RunBooks(BatchRun& run) {
    BookImageState& st = BookImage();
    const int n = static_cast<int>(run.Books.size());
    st.MultiBookImageRunning = true;
    st.BookImageBusy = false;
    core::DeleteFiles(run.Log);
    core::AppendReadableLine(
        run.Log, "     Multi BookImage log file\r\n" + Stamp() + "\r\n     device: " + run.Device);
    run.Current.StartMs = BatchNowMs();
    run.Window.SetOverallProgress(0, n);
    int started = 0;
    for (; started < n; ++started) {
        // Each turn finishes the previous book before starting its own. With three books the loop
        // starts 1, closes 1 and starts 2, closes 2 and starts 3; the third is closed after the
        // loop.
        WaitForBatchBook();
        if (started > 0) CloseBook(run, started, true);
        // A closed window ends the run after the book in hand.
        if (started > 0 && run.Window.StopRequested()) break;
        run.Window.ShowCurrentBook(started);
        StartBook(run, started);
        core::WaitMs(100);
    }
    // After a break, started is the number of books already closed: a stop after the second of
    // five logs "after book 2 of 5". A stop asked for during the last book is not looked at, and
    // the run counts as complete.
    if (started < n) {
        core::AppendReadableLine(run.Log, "     stopped after book " + std::to_string(started) +
                                              " of " + std::to_string(n) +
                                              ": the books after it were not made");
        return false;
    }
    WaitForBatchBook();
    run.Window.SetOverallProgress(n, n);
    CloseBook(run, n, false);
    return true;
}

}  // namespace

bool MakeMultiBookImageName(const std::string& extension, BatchBookNames& names,
                            std::string& outputPath) {
    if (names.Title.empty()) names.Title = "untitled";
    if (names.Author.empty()) names.Author = "unknown";
    // Names for ".lrf" books keep their Cyrillic letters; for the other extensions title, author
    // and genre go into Latin letters.
    if (extension != ".lrf")
        for (std::string* t : {&names.Title, &names.Author, &names.Genre})
            *t = textlib::TransliterateCyrillic(*t);
    std::string name = core::TrimBlanks(names.Title);
    // A title made of blanks passes the first test and becomes empty only when trimmed, so the
    // default is needed again here.
    if (name.empty()) name = "untitled";
    int32_t limit = BatchNameMaxChars;
    name = core::MakeValidFileName(name, false, limit);
    // Every free name taken: the book is not made rather than written over
    // another.
    outputPath = core::FreeBookPath(core::Settings().BookImgOutputFolder + "\\" + name + extension);
    return !outputPath.empty();
}

void MakeMultiBookImages(BookImageBatchWindow& window) {
    const std::string device = CaptureSteps().DialogControls
                                   ? CaptureSteps().DialogControls().DeviceTypeL
                                   : core::Settings().BookImgDeviceType;
    // Books that cannot be packed here are refused before the first is opened.
    if (!window.BookPaths().empty() && RefuseBookWithoutPacker(device)) return;
    const SavedBook saved = SavedBook::Take();
    BookImageState& st = BookImage();
    // A cover chosen earlier for a single book must not go into these books; both values are
    // cleared again at the end.
    st.BookImageCoverPicture.clear();
    st.BookCoverTag.clear();
    window.EnableCommands(false);
    window.ShowRunDevice(device);
    BatchRun run{window,
                 window.BookPaths(),
                 device,
                 OutputExtensionOf(device),
                 core::Globals().MultiBookImageLogFile,
                 0,
                 0,
                 {}};
    // An empty list counts as finished, not stopped, as RunBooks is not called for it.
    const bool stopped = !run.Books.empty() && !RunBooks(run);
    core::AppendReadableLine(
        run.Log, (stopped ? "     run stopped\r\n" : "     all finished\r\n") + Stamp());
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().MultiBookImageTmpFolder);
    // The last book's page files go with the batch; an open dialog keeps its
    // work folder, as another export does.
    if (!st.BookImgWindowOpen && !core::ExportRunning())
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    st.MultiBookImageRunning = false;
    st.BookImgMaking = false;
    st.BookImageBusy = false;
    st.BookImageCoverPicture.clear();
    st.BookCoverTag.clear();
    // The person's own book and settings come back before the commands are enabled, so no command
    // can start with the values of the last batch book.
    saved.Restore();
    window.EnableCommands(true);
}

}  // namespace bookimage
