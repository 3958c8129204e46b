/*
 * Files own book files from a folder tree into genre folders of a library. Run checks both paths,
 * resets the counters and the log, and starts the search, which hands the books it finds to
 * OrganizeFcFile. That method takes the genre from the book's header, picks a free name, copies or
 * moves the file, and then logs and counts it. The counters and the cancel mark lie in the shared
 * core::FolderSearch() state, so Stop needs no object. Run must set libraryPath_ and moveBooks_
 * before the search, because the filing reads them.
 */
#include "bookdoc/BookOrganizer.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/MakerMessages.h"
#include "bookdoc/MakerText.h"
#include "bookdoc/OwnBookFile.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace bookdoc {

namespace {

std::string InfoLine() {
    return core::Msg("books found: ", "найдено книг: ") +
           std::to_string(BookOrganizer::FoundBooks()) +
           core::Msg(" books cataloged: ", " внесено в каталог: ") +
           std::to_string(BookOrganizer::CatalogedBooks());
}

std::string TrimEnds(std::string s, std::string_view chars) {
    size_t a = s.find_first_not_of(chars);
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(chars);
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string OrganizerLogFile() {
    // A log path set in the globals goes before the default in the program folder.
    const std::string& g = core::Globals().OrganizerLogFile;
    return g.empty() ? core::JoinPath(core::Core().ProgramFolder, "FcBookOrganizer.log") : g;
}

void MakeOrganizerLogFile(const std::string& text) {
    core::AppendLineToFile(OrganizerLogFile(), text);
}

std::string GenreFolderName(const std::string& genre) {
    std::string name = core::LowerAnsi(TrimBlanks(genre));
    int32_t most = 100;
    name = core::MakeValidFileName(name, false, most);
    // Windows drops trailing dots and blanks; a name of dots alone would
    // climb out of the library.
    RemoveChars(name, "<>");
    SqueezeRuns(name, " ");
    // Trimming comes last because the removals before it can bring a dot or blank to an end. When
    // nothing remains, the empty name makes OrganizeFcFile leave the book where it is.
    name = TrimEnds(name, ". ");
    return name;
}

std::string FreeTargetPath(const std::string& folder, const std::string& fileName) {
    std::string target = core::JoinPath(folder, fileName);
    if (!core::FileExists(target)) return target;
    // The number goes before the last dot: when "Tale.html0" is taken, "Tale (2).html0" is tried
    // next. A name without a dot gets the number at its end.
    size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : fileName.substr(dot);
    for (int n = 2; n < 100000; ++n) {
        target = core::JoinPath(folder, stem + " (" + std::to_string(n) + ")" + ext);
        if (!core::FileExists(target)) return target;
    }
    return "";
}

bool BookOrganizer::Run(const std::string& searchPathBox, const std::string& libraryPathBox,
                        bool moveBooks) {
    core::SettingsState& settings = core::Settings();
    const std::string library = TrimBlanks(libraryPathBox);
    if (!library.empty() && !core::FolderExists(library)) core::MakeDir(library);
    // The folder is tested again because the result of MakeDir is not looked at.
    if (library.empty() || !core::FolderExists(library)) {
        view_.ShowMessage(MakerText(MakerMsg::CannotCreateLibraryPath) + "\r\n" +
                          core::Utf8Text(core::ShownPath(library)));
        return false;
    }
    // Stored before the search path is checked, so a good library path is kept even when that
    // check ends the run.
    settings.OrganizerLibraryPath = library;
    const std::string search = TrimBlanks(searchPathBox);
    if (search.empty() || !core::FolderExists(search)) {
        view_.ShowMessage(MakerText(MakerMsg::SearchPathMissing) + "\r\n" +
                          core::Utf8Text(core::ShownPath(searchPathBox)));
        return false;
    }
    settings.OrganizerSearchPath = search;
    libraryPath_ = library;
    moveBooks_ = moveBooks;
    // Zeroed before the information line is built, which reads these counters.
    core::FolderSearch().OrganizerBooksFound = 0;
    core::FolderSearch().OrganizerBooksCataloged = 0;
    view_.EnableShowLog(false);
    view_.SetInfoLine(InfoLine());

    // The old log goes first, so the file describes a single run.
    core::FileOperation(core::FaDeleteFiles, OrganizerLogFile());
    MakeOrganizerLogFile("       Book Organizer log file. Date: " + core::ShortDateText() + "\r\n");

    SearchForFcBook("*.html0", search);

    // The search writes the folder it is in to this box, so the starting folder is put back.
    view_.ShowSearchPath(searchStart_);
    view_.Beep();
    view_.EnableStop(false);
    view_.EnableShowLog(true);
    view_.SetInfoLine(InfoLine());
    if (CatalogedBooks() < 1) MakeOrganizerLogFile("nothing cataloged");
    return true;
}

void BookOrganizer::SearchForFcBook(const std::string& mask, const std::string& folder) {
    searchStart_ = folder;
    view_.EnableStop(true);
    // Clears the cancel mark that Stop leaves here; it must happen before the search begins.
    core::FolderSearch().FoundFilePath.clear();
    if (core::FolderExists(folder)) core::SearchBooksForOrganizer(folder, mask, *this);
}

void BookOrganizer::Stop() {
    core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
}

void BookOrganizer::OrganizeFcFile(const std::string& path) {
    // Only the header is needed, and it ends at the file's first ">".
    std::string text = core::ReadFileStart(path, 64 * 1024);
    if (!HasFcHeaderMarker(text)) return;
    // A header longer than the first 64 KB has no ">" in that part, so the whole file is read.
    if (text.find('>') == std::string::npos) text = core::ReadWholeFile(path);
    // Fields that the header lacks stay empty: no genre, nothing to file.
    FcHeaderFields fields;
    ReadFcFileHeader(path, true, text, fields);
    const std::string genre = GenreFolderName(fields.Genre);
    if (genre.empty()) return;

    if (!core::FolderExists(libraryPath_)) core::MakeDir(libraryPath_);
    const std::string genreFolder = core::JoinPath(libraryPath_, genre);
    if (!core::FolderExists(genreFolder)) core::MakeDir(genreFolder);
    if (!core::FolderExists(genreFolder)) {
        core::WriteErrorLog("cannot create folder: " + genreFolder);
        return;
    }
    const std::string fileName = core::FileOperation(core::FaFileName, path);
    // A book that already lies in its place stays there.
    const std::string first = core::JoinPath(genreFolder, fileName);
    // Windows paths ignore case, so a path that differs only in case is the same file.
    if (core::EqualsNoCase(first, path)) return;
    // The same book filed by an earlier run is not filed twice.
    if (core::FileExists(first) && core::ReadWholeFile(first) == core::ReadWholeFile(path)) return;
    const std::string target = FreeTargetPath(genreFolder, fileName);
    if (target.empty()) return;
    core::FileOperation(moveBooks_ ? core::FaMoveFiles : core::FaCopyFiles, path, target);
    // Success is read from the disk: the target must exist and, after a move, the source must be
    // gone. Otherwise the book is neither logged nor counted.
    const bool done = core::FileExists(target) && (!moveBooks_ || !core::FileExists(path));
    if (!done) return;
    MakeOrganizerLogFile(path + "\r\n" + (moveBooks_ ? "moved to" : "copied to") + "\r\n" + target +
                         "\r\n");
    ++core::FolderSearch().OrganizerBooksCataloged;
}

}  // namespace bookdoc
