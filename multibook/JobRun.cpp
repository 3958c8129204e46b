/*
 * Makes the books of a job one after another with nobody at the window, and reports what became of
 * each row. RunJob settles what to do with earlier books, puts a logging message box in place and
 * passes a RowRun to RunRows, which calls RunRow for each row. RunRow opens the input, fills empty
 * fields, picks a free name and calls the output type's batch entry. The RowRun carries the files
 * written so far, which later names avoid. Log text is in the books' code page and the notes in
 * JobRunResult are UTF-8, so text is converted between the two.
 */
#include "multibook/JobRun.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/FcFileMaker.h"
#include "bookimage/MultiBookImages.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "mainwin/MakerWindows.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/OutputTypes.h"

namespace multibook {

namespace {

constexpr size_t MaxOutputNameBytes = 200;
// The log is kept in the code page of the books' texts with CR LF, and
// written out as a person's desktop reads a text file.
const std::string RunLogCrLf = "\r\n";

// Every message of the run lands in the log, answered by its first button:
// nobody sits at the window while a job runs.
class RunLogMsgBox : public core::IMsgBoxHost {
  public:
    // The old host is fetched in the initializer, before the body installs this one. The other way
    // round, previous_ would point at this object and the destructor could not put the old host
    // back.
    explicit RunLogMsgBox(std::string& log) : log_(log), previous_(core::MsgBoxHost()) {
        core::SetMsgBoxHost(this);
    }
    ~RunLogMsgBox() override { core::SetMsgBoxHost(previous_); }
    // A copy would restore the previous host when it is destroyed, while the original is still
    // meant to be catching messages.
    RunLogMsgBox(const RunLogMsgBox&) = delete;
    RunLogMsgBox& operator=(const RunLogMsgBox&) = delete;
    // Gives fixed numbers, since nothing is drawn: a line of 10 bytes measures 70 by 13.
    core::PixelSize MeasureLine(const std::string& line) override {
        return {static_cast<int>(line.size()) * 7, 13};
    }
    int CheckBoxHeight() override { return 17; }
    void Beep() override {}
    void ShowModalBox(const core::MsgBoxRequest& request, const core::MsgBoxLayout&,
                      std::string& answer, int16_t& checkState) override {
        Take(request.Message);
        answer = "yes";
        checkState = 0;
    }
    void ShowTextWindow(const std::string& text, const std::string&, float, float, bool,
                        bool) override {
        Take(text);
    }
    // The first line of the last message shown (UTF-8), then "".
    std::string TakeLastMessage() { return std::exchange(last_, std::string()); }

  private:
    // The log gets the whole message in the code page, while last_ keeps the text unconverted and
    // only up to its first line break. "Empty file\r\nTry another" is remembered as "Empty file";
    // without a break the whole message is kept.
    void Take(const std::string& message) {
        log_ += "   message: " + core::AnsiText(message) + RunLogCrLf;
        last_ = message.substr(0, message.find_first_of("\r\n"));
    }
    // Held by reference, so the string must outlive this object. The run's own lines go into the
    // same string, which keeps messages in order between them.
    std::string& log_;
    std::string last_;
    core::IMsgBoxHost* previous_;
};

std::string LogStamp() {
    return "Date: " + core::ShortDateText() + ". Time: " + core::TimeText();
}

// Names that differ only in case are one file on Windows, so "Book.TXT" and "book.txt" must count
// as equal here.
bool SamePath(const std::string& a, const std::string& b) {
    return core::LowerAnsi(a) == core::LowerAnsi(b);
}

// The folder stays in the result, so files of the same name part in different folders remain
// different.
std::string WithoutExtension(const std::string& path) {
    return core::FileOperation(core::FaFolderPart, path) +
           core::FileOperation(core::FaFileNameNoExtension, path);
}

// Without an extension the maker picks its own (Palm, page images), which
// may be the file's: the name part alone then counts.
bool SameBookFile(const std::string& file, const std::string& candidate, bool extensionKnown) {
    return SamePath(candidate, extensionKnown ? file : WithoutExtension(file));
}

// Looks at the inputs of all rows, also those not reached yet, so that no output overwrites a book
// the run has still to read. Files on the disk that are neither inputs nor made in this run do not
// count here.
bool IsTaken(const std::string& path, bool extensionKnown, const MultiBookJobState& job,
             const std::vector<std::string>& made) {
    for (int32_t n = 1; n <= job.JobRowCount; ++n)
        if (SameBookFile(job.JobRows[n].InputFile, path, extensionKnown)) return true;
    return std::any_of(made.begin(), made.end(), [&](const std::string& file) {
        return SameBookFile(file, path, extensionKnown);
    });
}

// Gives a bare file name that is never empty. The folder part is cut first, so "books/a..b?"
// becomes "a..b?", then "ab?", then "ab_". A name that ends in a slash leaves nothing and becomes
// "untitled".
std::string CleanNameCharacters(const std::string& name) {
    std::string cut = name;
    const size_t slash = cut.find_last_of("\\/");
    if (slash != std::string::npos) cut = cut.substr(slash + 1);
    cut = core::ReplaceText(cut, "..", "");
    for (char& c : cut)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    cut = core::TrimBlanks(cut);
    // The cut comes before the loop below because it can leave a dot or a blank at the end, and
    // Windows drops those from file names. The file would then have another name than the one
    // recorded.
    if (cut.size() > MaxOutputNameBytes) cut.resize(MaxOutputNameBytes);
    while (!cut.empty() && (cut.back() == '.' || cut.back() == ' ')) cut.pop_back();
    return cut.empty() ? "untitled" : cut;
}

std::string WithExtension(const std::string& folder, const std::string& name,
                          const std::string& ext) {
    return core::JoinPath(folder, ext.empty() ? name : name + "." + ext);
}

// The book file the editor holds after opening the row's input, or "".
std::string OpenRowBook(const std::string& input) {
    // Success is judged by the editor's current file: it must have changed and must exist. If the
    // opening leaves the earlier book in place, the result is "", so that book is not made again
    // under this row's name.
    const std::string before = core::CurrentBookFile();
    MultiBookWork()->OpenBookForJob(input);
    const std::string now = core::CurrentBookFile();
    return now != before && core::FileExists(now) ? now : "";
}

// A field the row leaves empty takes the book's own, as the book's export
// windows take it.
void TakeBookTitleAndAuthor(JobRow& row) {
    std::string title, author;
    // The row is the job's own, so what is taken from the book stays in the job after the run.
    // Blanks alone count as empty.
    if (core::TrimBlanks(row.Title).empty()) row.Title = bookdoc::GetBookTitle(title);
    if (core::TrimBlanks(row.Author).empty()) row.Author = bookdoc::GetBookAuthor(author);
}

// A book of that name in the folder: with no extension (the maker picks it)
// a file of the same name part counts.
bool BookThereAlready(const std::string& folder, const std::string& name,
                      const std::string& extension) {
    // With a known extension one look at the disk is enough; the folder is searched only when the
    // maker picks the extension.
    if (!extension.empty()) return core::FileExists(WithExtension(folder, name, extension));
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty loop and the answer false.
    // This matters because RowsMadeBefore asks before RunJob has created the output folder.
    for (const auto& entry : std::filesystem::directory_iterator(core::ToFsPath(folder), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string stem = core::FromFsPath(entry.path().stem().string());
        if (SamePath(stem, name)) return true;
    }
    return false;
}

// What the rows of one run share. Extension, Folder, Entry, Messages and Existing are set once by
// RunJob, Row moves on with each row, and Made grows.
struct RowRun {
    // Points into job.JobRows, so the rows must stay where they are while one of them is being
    // made.
    JobRow* Row = nullptr;
    RunLogMsgBox* Messages = nullptr;
    std::string Extension, Folder;
    const mainwin::MakerBatchEntry* Entry = nullptr;
    // Every file the run has written so far: a later book never replaces one.
    std::vector<std::string> Made;
    ExistingBooks Existing = ExistingBooks::Replace;
};

// The name the row asks for, before another book's name is avoided.
std::string AskedOutputName(const JobRow& r) {
    // A row without an output name falls back on its input file's short name. RowsMadeBefore and
    // KeptFromBefore use this same name, so the question at the start and the skipping of rows
    // agree on which book belongs to a row.
    return CleanNameCharacters(r.OutputFile.empty() ? ShortName(r.InputFile) : r.OutputFile);
}

// The row's output name, and a log line when it is not the one asked for.
std::string RowOutputName(const RowRun& run, const MultiBookJobState& job, std::string& log) {
    const std::string asked = AskedOutputName(*run.Row);
    // Avoids inputs and books of this run in every mode. The loop below looks at the disk too, but
    // only for NewNames: with "Book" there from an earlier run the result is "Book_1", and with
    // both there "Book_2".
    std::string name = SafeOutputName(asked, run.Folder, run.Extension, job, run.Made);
    // Names of their own also pass over the books of the runs before.
    for (int n = 1; run.Existing == ExistingBooks::NewNames &&
                    BookThereAlready(run.Folder, name, run.Extension);
         ++n)
        name = SafeOutputName(asked + "_" + std::to_string(n), run.Folder, run.Extension, job,
                              run.Made);
    if (name != asked)
        log += "   the name \"" + asked + "\" is another book's: saved as \"" + name + "\"" +
               RunLogCrLf;
    return name;
}

void KeepWorkingHtml0(const std::string& bookFile, RowRun& run, const std::string& name,
                      const MultiBookJobState& job) {
    if (run.Extension == "html0") return;  // the output is the working file's own kind
    // The copy takes its name through the same check as a book, so it cannot land on an input file
    // or on something this run wrote. Recording it in Made protects it from later rows.
    const std::string kept = SafeOutputName(name + "_html0", run.Folder, "html0", job, run.Made);
    const std::string path = WithExtension(run.Folder, kept, "html0");
    core::FileOperation(core::FaCopyFiles, bookFile, path);
    run.Made.push_back(path);
}

// The values are passed by position, so their order here must stay that of the batch entry's value
// type.
mainwin::BatchOutcome MakeRow(const RowRun& run, const std::string& name) {
    const JobRow& r = *run.Row;
    return (*run.Entry)({r.Author, r.Title, r.Genre, r.Serie, r.Cover, run.Folder, name});
}

void LogNames(const JobRow& r, std::string& log) {
    log += "title: " + r.Title + "; author: " + r.Author + "; genre: " + r.Genre + RunLogCrLf;
}

// A run that goes on leaves a row whose book is there: it was made before.
bool KeptFromBefore(const RowRun& run, std::string& log) {
    // Only GoOn leaves a row out. The disk is searched for the name asked for, not for one with a
    // number added.
    const std::string name = AskedOutputName(*run.Row);
    if (run.Existing != ExistingBooks::GoOn || !BookThereAlready(run.Folder, name, run.Extension))
        return false;
    log += "input file: " + core::ShownPath(run.Row->InputFile) + RunLogCrLf + "kept: the book \"" +
           name + "\" is there already" + RunLogCrLf;
    return true;
}

enum class RowOutcome { Made, Failed, Kept };

// One row: opened, made, logged.
RowOutcome RunRow(RowRun& run, const MultiBookJobState& job, bool keepHtml0, std::string& log,
                  JobRunResult& result) {
    JobRow& r = *run.Row;
    // Comes before the opening, so a book that is kept costs no import and the editor's current
    // book does not change.
    if (KeptFromBefore(run, log)) return RowOutcome::Kept;
    log += "input file: " + core::ShownPath(r.InputFile) + RunLogCrLf;
    // Drops what an earlier row left behind. Otherwise a row that fails without a message would be
    // given the previous row's reason.
    run.Messages->TakeLastMessage();
    const std::string bookFile = core::FileExists(r.InputFile) ? OpenRowBook(r.InputFile) : "";
    // A missing input and one that did not open take the same way out. The reason is the last
    // message shown during the opening, without its trailing blanks and colons, or a general text
    // if there was none.
    if (bookFile.empty()) {
        LogNames(r, log);
        // What the opening said of it (empty, no text, damaged) is why.
        std::string why = run.Messages->TakeLastMessage();
        while (!why.empty() && (why.back() == ' ' || why.back() == ':')) why.pop_back();
        if (why.empty()) why = "the input file cannot be opened";
        log += "failed: " + core::AnsiText(why) + RunLogCrLf;
        result.NotMade.push_back({r.InputFile, why});
        return RowOutcome::Failed;
    }
    TakeBookTitleAndAuthor(r);
    LogNames(r, log);
    // Copied before the maker runs, so the note describes this row's opening whatever the session
    // holds later.
    const std::string damage = core::Session().InputDamage;
    if (!damage.empty()) log += "   damaged: " + core::AnsiText(damage) + RunLogCrLf;
    // The name is settled only after the book is open and just before it is made, so it takes
    // account of all files written by the rows before.
    const std::string name = RowOutputName(run, job, log);
    const mainwin::BatchOutcome made = MakeRow(run, name);
    if (keepHtml0) KeepWorkingHtml0(bookFile, run, name, job);
    if (made.Kept) {
        log += "kept: the book \"" + name + "\" is there already" + RunLogCrLf;
        return RowOutcome::Kept;
    }
    if (!made.Made) {
        log += "failed: " + made.Failure + RunLogCrLf;
        // The maker's failure text goes into the log as it is and is converted for the result.
        // Damage found in the input is added in brackets, as in "no text (page 3 unreadable)".
        const std::string why = core::Utf8Text(made.Failure);
        result.NotMade.push_back({r.InputFile, damage.empty() ? why : why + " (" + damage + ")"});
        return RowOutcome::Failed;
    }
    // Named as made of a damaged input only when a book was made of it.
    if (!damage.empty()) result.Damaged.push_back({r.InputFile, damage});
    // The path comes from the maker, with the extension it really used. Later names are compared
    // with it, also when run.Extension is empty.
    run.Made.push_back(made.OutputPath);
    result.Outputs.push_back(made.OutputPath);
    log += "output file: " + core::ShownPath(made.OutputPath) + RunLogCrLf + "done" + RunLogCrLf;
    return RowOutcome::Made;
}

mainwin::BatchOutcome MakeOwnBookFile(const mainwin::BatchBookValues& v) {
    bookdoc::FcFileMaker maker;
    maker.Open();
    maker.B.AuthBox = v.Author;
    maker.B.TitBox = v.Title;
    maker.B.GenreBox = v.Genre;
    // An empty serie leaves the subtitle as the maker has it after Open, instead of clearing it.
    if (!v.Serie.empty()) maker.B.SubTitBox = v.Serie;
    maker.B.FileSavedB = v.OutputName;
    maker.OutputFolder = v.OutputFolder;
    const bool made = maker.SaveFcFile();
    maker.Close();
    if (!made) return {false, "", "the own book file could not be written"};
    return {true, maker.OutputName, ""};
}

// Writes the whole log anew each time, so it can be called after each row without doubling earlier
// entries.
void WriteRunLog(const std::string& path, const std::string& log) {
    core::WriteWholeFile(path, core::ReadableText(log));
}

// The files the job could not take when they were added: not made either.
void LogLeftOut(const MultiBookJobState& job, std::string& log, JobRunResult& result) {
    // These files have no row, yet they count as failed. Made, Failed and Kept together can
    // therefore exceed the number of rows.
    for (const LeftOutFile& file : job.LeftOut) {
        log += "input file: " + core::ShownPath(file.Path) + RunLogCrLf +
               "failed: not taken into the job: " + core::AnsiText(file.Reason) + RunLogCrLf;
        result.NotMade.push_back({file.Path, file.Reason});
        ++result.Failed;
    }
}

// The rows one after the other, until the last or a stop.
void RunRows(RowRun& run, MultiBookJobState& job, const JobRunRequest& request,
             IJobRunProgress* progress, std::string& log, JobRunResult& result) {
    const std::string& logPath = core::Globals().MultiBookLogFile;
    for (int32_t n = 1; n <= job.JobRowCount; ++n) {
        run.Row = &job.JobRows[n];
        if (progress) progress->ShowRow(n, run.Row->InputFile);
        // Asked before the row is begun, so a book under way is always finished. A stop at row 3
        // of 5 logs "stopped after book 2 of 5". The log is not written here; RunJob does that
        // after adding its closing line.
        if (progress && progress->StopRequested()) {
            log += "     stopped after book " + std::to_string(n - 1) + " of " +
                   std::to_string(job.JobRowCount) + ": the books after it were not made" +
                   RunLogCrLf;
            result.Stopped = true;
            return;
        }
        log += "   " + std::to_string(n) + RunLogCrLf;
        switch (RunRow(run, job, request.KeepHtml0, log, result)) {
            case RowOutcome::Made:
                ++result.Made;
                break;
            case RowOutcome::Failed:
                ++result.Failed;
                break;
            case RowOutcome::Kept:
                ++result.Kept;
                break;
        }
        // Written after each row, so the file already tells of the finished books if the program
        // ends in the middle of the run.
        WriteRunLog(logPath, log);
        if (progress) progress->SetRowsDone(n);
    }
}

// The person's choice for the books of the job that are there already;
// Ask when the box was closed.
ExistingBooks AskAboutBooksMadeBefore(size_t count, const std::string& folder) {
    // Cleared first, so that an answer left by an earlier box cannot be taken for this one.
    core::MsgBoxResult().MsgBoxAnswer.clear();
    std::string title, first = core::Msg("replace them", "заменить");
    const std::string shown = core::Utf8Text(core::ShownPath(folder));
    core::MyMsgBox(
        core::Msg(std::to_string(count) + " book(s) of this job are in\r\n" + shown +
                      "\r\nalready: replace them, save the new books under names of their own, "
                      "or go on with the books not made yet?",
                  std::to_string(count) + " книг(и) этого задания уже есть в\r\n" + shown +
                      "\r\nзаменить их, сохранить новые книги под своими именами или "
                      "продолжить с ещё не сделанными?"),
        title, first, core::Msg("go on", "продолжить"), "", 0, 0,
        core::Msg("new names", "новые имена"), "", false, false, "0");
    const std::string& answer = core::MsgBoxResult().MsgBoxAnswer;
    // The three answers stand for buttons with other captions: "yes" is "replace them", "no" is
    // "new names" and "cancel" is "go on". Anything else comes back as Ask, which RunJob treats as
    // a cancelled run.
    if (answer == "yes") return ExistingBooks::Replace;
    if (answer == "no") return ExistingBooks::NewNames;
    if (answer == "cancel") return ExistingBooks::GoOn;
    return ExistingBooks::Ask;
}

}  // namespace

std::vector<int32_t> RowsMadeBefore(const MultiBookJobState& job, const JobRunRequest& request) {
    std::vector<int32_t> rows;
    const std::string extension = OutputExtensionForType(request.OutputType);
    for (int32_t n = 1; n <= job.JobRowCount; ++n)
        if (BookThereAlready(request.OutputFolder, AskedOutputName(job.JobRows[n]), extension))
            rows.push_back(n);
    return rows;
}

std::string OutputTypeShown(const std::string& outputType) {
    mainwin::MakerKind kind{};
    // An unknown type and every kind but the book image are shown by their plain name; only the
    // image has a device to add.
    if (!OutputKindForType(outputType, kind) || kind != mainwin::MakerKind::BookImage)
        return outputType;
    return outputType + " (" + bookimage::BatchDialogControls().DeviceTypeL + ")";
}

// Asks for the same things RunJob checks before it starts. RunJob called without them returns an
// empty result and writes no log.
bool JobRunAvailable(const MultiBookJobState& job, const std::string& outputType) {
    mainwin::MakerKind kind{};
    return job.JobRowCount > 0 && OutputKindForType(outputType, kind) &&
           mainwin::MakerBatchEntryFor(kind);
}

std::string SafeOutputName(const std::string& name, const std::string& folder,
                           const std::string& extension, const MultiBookJobState& job,
                           const std::vector<std::string>& made) {
    const std::string clean = CleanNameCharacters(name);
    // The number is added to the cleaned name, not to the last candidate. With "Book" and "Book_1"
    // taken the result is "Book_2", not "Book_1_1".
    std::string candidate = clean;
    for (int n = 1;
         IsTaken(WithExtension(folder, candidate, extension), !extension.empty(), job, made); ++n)
        candidate = clean + "_" + std::to_string(n);
    return candidate;
}

JobRunResult RunJob(MultiBookJobState& job, const JobRunRequest& request,
                    IJobRunProgress* progress) {
    JobRunResult result;
    mainwin::MakerKind kind{};
    if (!OutputKindForType(request.OutputType, kind)) return result;
    RowRun run;
    run.Entry = mainwin::MakerBatchEntryFor(kind);
    if (!run.Entry || job.JobRowCount <= 0) return result;
    run.Extension = OutputExtensionForType(request.OutputType);
    run.Folder = request.OutputFolder;
    run.Existing = request.Existing;
    // The question must come before RunLogMsgBox is in place: that host would answer "yes" by
    // itself, and earlier books would be replaced unasked. With no earlier books there is nothing
    // to ask, and Replace is used.
    if (run.Existing == ExistingBooks::Ask) {
        const std::vector<int32_t> before = RowsMadeBefore(job, request);
        run.Existing = before.empty() ? ExistingBooks::Replace
                                      : AskAboutBooksMadeBefore(before.size(), run.Folder);
        if (run.Existing == ExistingBooks::Ask) {
            result.Cancelled = true;
            return result;
        }
    }
    core::MakeDirWithParents(run.Folder);

    core::MakeDir(core::Globals().MultiBookFolder);
    std::string log = "     MultiBook log file" + RunLogCrLf + "     " + LogStamp() + RunLogCrLf +
                      "     output type: " + OutputTypeShown(request.OutputType) + RunLogCrLf;
    // Remembered before the first row is opened, because each opening changes the editor's current
    // book.
    const std::string before = core::CurrentBookFile();
    {
        // The block bounds the time in which messages go to the log. Reopening the earlier book
        // belongs inside it, so that its messages do not stop the run either. The usual host is
        // back when the block ends.
        RunLogMsgBox quiet(log);
        run.Messages = &quiet;
        LogLeftOut(job, log, result);
        if (progress) progress->SetRowRange(job.JobRowCount);
        RunRows(run, job, request, progress, log, result);
        if (!before.empty() && core::FileExists(before)) MultiBookWork()->OpenBookForJob(before);
    }
    log += std::string(result.Stopped ? "     run stopped. " : "     all finished. ") + LogStamp() +
           RunLogCrLf;
    WriteRunLog(core::Globals().MultiBookLogFile, log);
    return result;
}

// The count of kept books and both lists appear only when they hold something, so a plain run
// gives "books made: 3, not made: 0" and the log's path. Books are listed by file name without the
// folder.
std::string RunEndMessage(const JobRunResult& result) {
    std::string text = core::Msg("books made: ", "сделано книг: ") + std::to_string(result.Made) +
                       core::Msg(", not made: ", ", не сделано: ") + std::to_string(result.Failed);
    if (result.Kept > 0)
        text += core::Msg(", made before and kept: ", ", сделаны раньше и оставлены: ") +
                std::to_string(result.Kept);
    if (!result.NotMade.empty()) text += "\r\n\r\n" + core::Msg("not made:", "не сделаны:");
    for (const DamagedBook& book : result.NotMade)
        text += "\r\n" + core::Utf8Text(core::FileOperation(core::FaFileName, book.Input)) + ": " +
                book.Note;
    if (!result.Damaged.empty())
        text +=
            "\r\n\r\n" + core::Msg("made from what could be read of a damaged file:",
                                   "сделаны из того, что удалось прочитать в повреждённом файле:");
    for (const DamagedBook& book : result.Damaged)
        text += "\r\n" + core::Utf8Text(core::FileOperation(core::FaFileName, book.Input)) + ": " +
                book.Note;
    return text + "\r\n\r\n" + core::Msg("the log: ", "журнал: ") +
           core::Utf8Text(core::ShownPath(core::Globals().MultiBookLogFile));
}

// JobRunAvailable and RunJob find a maker only through its registered entry, so this has to run
// before a job of this type is offered.
void RegisterOwnBookBatchEntry() {
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::FcFile, MakeOwnBookFile);
}

}  // namespace multibook
