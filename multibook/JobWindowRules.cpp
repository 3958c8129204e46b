/*
 * Decides which files may become rows of the job, adds them to the job and the shown table, and
 * answers small questions about menus, field text and window sizes. AddBooksToJob takes each path
 * through InputRefusal, then the duplicate check, then AppendRow, the optional info reading and
 * ShowNewRow. What was not added is gathered into one message, and refused files are also kept in
 * the job's LeftOut list. The rules after AddTestBooks work from their arguments alone and keep no
 * state.
 */
#include "multibook/JobWindowRules.h"

#include <algorithm>
#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"

namespace multibook {

namespace {

namespace fs = std::filesystem;
constexpr uint64_t MinInputBytes = 10;
const char* const JobInputExtensions[] = {"txt", "htm", "html", "shtml", "doc",
                                          "rtf", "fb2", "lit",  "html0"};

bool HoldsAny(const std::string& id, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (id.find(w) != std::string::npos) return true;
    return false;
}

// Compares the path text without regard to letter case. Rows are added one by one, so a path that
// comes twice in the same batch is caught the second time.
bool InJob(const MultiBookJobState& job, const std::string& path) {
    const std::string lower = core::LowerAnsi(path);
    for (int32_t n = 1; n <= job.JobRowCount; ++n)
        if (core::LowerAnsi(job.JobRows[n].InputFile) == lower) return true;
    return false;
}

// A new last row in the job and in the shown table.
int32_t AppendRow(MultiBookJobState& job, const std::string& path) {
    ++job.JobRowCount;
    // The count goes up first, so that ResizeJob makes room for the new row and for the empty one
    // that must follow it. The reference below is taken only afterwards, because growing the
    // vector may move the rows.
    ResizeJob(job, job.JobRowCount);
    JobRow& row = job.JobRows[job.JobRowCount];
    row = JobRow{};
    row.InputFile = path;
    row.InputType = core::LowerAnsi(core::FileOperation(core::FaExtension, path));
    row.InputKind = GetInputKind(row.InputType);
    return job.JobRowCount;
}

void ShowNewRow(const MultiBookJobState& job, html::Document* doc, int32_t n) {
    html::Element* pre = doc ? doc->GetElementsByTagName("PRE").Item(0) : nullptr;
    // Without a document or its PRE the row exists only in the job, and a later rebuild from the
    // rows will show it.
    if (pre) pre->InsertAdjacentHtml("beforeEnd", BuildJobRow(job, n));
}

void ReadRowInfo(JobRow& row, const AddBooksOptions& options, IInfoStatus* status) {
    if (status)
        status->ShowInfoStatus(
            2, core::Msg("...getting book info...", "...чтение сведений о книге..."));
    // The row's present values go in and the results are written back, so a field that GetBookInfo
    // leaves alone keeps what it had.
    BookInfoFields fields{row.BookStart, row.Author, row.Title, row.Genre, row.Serie};
    GetBookInfo(row.InputFile, row.InputType, options.Language, fields, status,
                {options.UseWord, false});
    row.BookStart = fields.BookStart;
    row.Author = fields.Author;
    row.Title = fields.Title;
    row.Genre = fields.Genre;
    row.Serie = fields.Serie;
}

std::string DuplicateMessage(const std::vector<std::string>& names) {
    if (names.empty()) return "";
    // The names are bytes in a code page, so the heading is converted to match before they are
    // joined.
    std::string text = core::AnsiText(core::Msg("not added because already in the list:",
                                                "не добавлены, так как уже есть в списке:"));
    for (size_t k = 0; k < names.size(); ++k)
        text += "\r\n" + std::to_string(k + 1) + ". " + names[k];
    return text;
}

std::string LeftOutMessage(const std::vector<LeftOutFile>& files) {
    if (files.empty()) return "";
    std::string text = core::AnsiText(core::Msg("not added:", "не добавлены:"));
    for (size_t k = 0; k < files.size(); ++k)
        text += "\r\n" + std::to_string(k + 1) + ". " +
                core::FileOperation(core::FaFileName, files[k].Path) + " (" +
                core::AnsiText(files[k].Reason) + ")";
    return text;
}

void NoteLeftOut(MultiBookJobState& job, const std::string& path, const std::string& reason,
                 std::vector<LeftOutFile>& now) {
    // One entry goes to the message of this call, the other stays with the job for the run to
    // report.
    now.push_back({path, reason});
    job.LeftOut.push_back(now.back());
}

}  // namespace

bool MultiCheckInputFile(const std::string& path) {
    return InputRefusal(path).empty();
}

// The first check that fails gives the reason, and an empty answer means the file is accepted. A
// folder passes the existence check and is stopped by the next one.
std::string InputRefusal(const std::string& path) {
    if (!core::FileExists(path)) return core::Msg("not found", "не найден");
    std::error_code ec;
    const fs::path file = core::ToFsPath(path);
    if (!fs::is_regular_file(file, ec) || ec) return core::Msg("not a file", "не файл");
    const std::string ext = core::LowerAnsi(core::FileOperation(core::FaExtension, path));
    if (std::none_of(std::begin(JobInputExtensions), std::end(JobInputExtensions),
                     [&](const char* e) { return ext == e; }))
        return core::Msg("a kind of file the job does not take",
                         "задание не принимает файлы этого вида");
    // file_size returns a huge value on failure, which is not below the limit, so ec has to be
    // tested as well. A file of 9 bytes is refused, one of 10 is taken.
    if (fs::file_size(file, ec) < MinInputBytes || ec)
        return core::Msg("empty: shorter than 10 bytes", "пустой: короче 10 байт");
    return "";
}

std::string AddBooksToJob(MultiBookJobState& job, html::Document* doc,
                          const std::vector<std::string>& paths, const AddBooksOptions& options,
                          IInfoStatus* status) {
    std::vector<std::string> duplicates;
    std::vector<LeftOutFile> leftOut;
    for (const std::string& path : paths) {
        // An earlier refusal of the same path is dropped before the new verdict. A file that is
        // accepted this time is then no longer reported, and one refused again is listed once.
        std::erase_if(job.LeftOut,
                      [&](const LeftOutFile& f) { return core::EqualsNoCase(f.Path, path); });
        if (const std::string refusal = InputRefusal(path); !refusal.empty()) {
            NoteLeftOut(job, path, refusal, leftOut);
            continue;
        }
        const std::string name = core::FileOperation(core::FaFileNameNoExtension, path);
        if (InJob(job, path)) {
            duplicates.push_back(name);
            continue;
        }
        const int32_t n = AppendRow(job, path);
        if (status) status->ShowInfoStatus(1, name);
        // Has to come before ShowNewRow, which writes the row's values into the page as they stand
        // at that moment.
        if (!options.DoNotGetInfo) ReadRowInfo(job.JobRows[n], options, status);
        ShowNewRow(job, doc, n);
    }
    if (status) {
        status->ShowInfoStatus(1, "");
        status->ShowInfoStatus(2, "");
    }
    const std::string left = LeftOutMessage(leftOut), twice = DuplicateMessage(duplicates);
    // With one message empty the sum is simply the other one; the blank line goes in only between
    // two real messages.
    return left.empty() || twice.empty() ? left + twice : twice + "\r\n\r\n" + left;
}

std::vector<std::string> TestBookPaths() {
    const std::string folder = core::JoinPath(core::Core().ProgramFolder, "MultiBookSamples");
    return {core::JoinPath(folder, "harbour.txt"), core::JoinPath(folder, "lighthouse.fb2"),
            core::JoinPath(folder, "shipwreck.html")};
}

void AddTestBooks(MultiBookJobState& job, html::Document* doc) {
    const std::string cover = core::JoinPath(core::Core().ProgramFolder, "thumb.jpg");
    for (const std::string& path : TestBookPaths()) {
        // A sample that is not there or not acceptable is passed over without a message. The rows
        // get a cover but no info reading.
        if (!MultiCheckInputFile(path)) continue;
        const int32_t n = AppendRow(job, path);
        job.JobRows[n].Cover = cover;
        ShowNewRow(job, doc, n);
    }
}

bool IsTextFieldId(const std::string& id) {
    return HoldsAny(id, {"Author", "Title", "Genre", "Serie", "Shelf"});
}

// The extension must come in lower case, as HitTestTextField delivers it, because it is compared
// exactly.
EditMenuState EditMenuFor(const std::string& id, const std::string& extension) {
    EditMenuState s;
    const bool genre = id.find("Genre") != std::string::npos;
    s.ShowGenres = genre;
    s.ShowInfo = s.GetInfo = s.GetInfoWithWord = !genre;
    // A word-processor book offers its reading through the word processor
    // in every field, the genre field too.
    s.GetInfoWithWord = extension == "doc";
    return s;
}

MainMenuState MainMenuFor(const std::string& id, int32_t rowCount) {
    return {HoldsAny(id, {"_", "Whole"}), rowCount > 0};
}

// Genre cells are not served here, and on false value is left untouched. With Ctrl, "Old" and
// "New" give "Old New"; the outer trim removes the joining blank when the field was empty.
bool InfoLineIntoField(const std::string& fieldId, const std::string& current,
                       const std::string& chosen, bool ctrl, std::string& value) {
    if (!HoldsAny(fieldId, {"Author", "Title", "Serie", "Shelf"})) return false;
    const std::string line = core::TrimBlanks(chosen);
    value = ctrl ? core::TrimBlanks(core::TrimBlanks(current) + " " + line) : line;
    return true;
}

// Stacked from the bottom edge upwards, each top depending on the one before, so the order
// matters. With a client height of 600 and all heights 20 the tops are 580, 558, 534, 510, 486 and
// 462, and the table gets 454. Nothing stops a very low window from giving negative values.
LayoutTops MultiBookLayout(int clientHeight, const LayoutHeights& h) {
    LayoutTops t;
    t.Status = clientHeight - h.Status;
    t.Progress = t.Status - h.Progress - 2;
    t.Buttons = t.Progress - h.Buttons - 4;
    t.Lists = t.Buttons - h.Lists - 4;
    t.Labels = t.Lists - h.Labels - 4;
    t.Path = t.Labels - h.Path - 4;
    t.TableHeight = t.Path - 8;
    return t;
}

SizeSnap SnapToLoadSize(int width, int height, int loadWidth, int loadHeight) {
    // Only one side is corrected per call, the width first. A 500 by 300 window with a load size
    // of 800 by 600 gives 800 by 300, and a call with that size gives 800 by 600.
    if (width < loadWidth) return {true, loadWidth, height};
    if (height < loadHeight) return {true, width, loadHeight};
    return {};
}

}  // namespace multibook
