/*
 * Runs the searches of the two disk windows and reports how they ended. A location becomes a list
 * of root folders, core walks them in turn, and a found path or a stop's cancel marker comes back
 * through the shared FoundFilePath, which has to be cleared before a new search. A file search
 * ends at the first root that leaves something there, and its result then goes to the report with
 * its sound and message. A book search collects no result here, since its walks are handed the
 * window itself.
 */
#include "navhelp/DiskSearch.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/winapi/Process.h"

namespace navhelp {
namespace {

std::string SoundFile(const char* name) {
    return core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "sounds"), name);
}

// A centred box with one "ok" button.
void ShowSearchMessage(const std::string& text, bool silent) {
    std::string title, first;
    core::MyMsgBox(text, title, first, "", "", 0, 0, "", "", false, silent, "0");
}

bool IsCanceled(const std::string& result) {
    return result == core::FileSearchCanceled;
}

}  // namespace

DiskSearchState& DiskSearch() {
    static DiskSearchState state;
    return state;
}

void ResetDiskSearch() {
    DiskSearch() = {};
}

std::vector<std::string> SearchRoots(const std::string& location) {
    if (location == AllHardDrives) return core::FixedDriveRoots();
    if (!location.empty() && core::FolderExists(location)) return {location};
    return {};
}

std::string SearchFileInRoots(const std::string& fileName, const std::string& location,
                              core::ISearchWindow& window) {
    DiskSearch().LastSearchLocation = location;
    std::string& found = core::FolderSearch().FoundFilePath;
    found.clear();
    for (const std::string& root : SearchRoots(location)) {
        core::SearchFileForFindFile(root, fileName, window);
        if (found.empty()) continue;
        // A stop's marker is not empty either, so it ends the loop here and goes back to the
        // caller. The copy has to be taken before the clearing because found refers to the shared
        // string, and the clearing keeps this result out of later searches.
        std::string result = found;
        found.clear();
        return result;
    }
    return "";
}

bool FoundNameRejected(const std::string& candidate, const std::string& askedName) {
    // An answer left by an earlier box must not be read below as the answer to this one.
    core::MsgBoxResult().MsgBoxAnswer.clear();
    if (candidate == askedName) return false;
    std::string title, first = core::Msg("no", "нет");
    core::MyMsgBox(core::Msg("found filename does not coincide with the original one\r\n"
                             "Want to proceed?",
                             "имя найденного файла не совпадает с оригинальным\r\nПродолжаем?"),
                   title, first, "", "", 0, 0, core::Msg("yes", "да"), "", false, false, "0");
    // The first button's answer is "yes" although its label here is "no", so this answer means
    // rejection.
    return core::MsgBoxResult().MsgBoxAnswer == "yes";
}

std::string ReportFileSearch(const std::string& result, const std::string& typedName,
                             const FileSearchRequest& request) {
    // The marker has to be ruled out before the file test, or a stop would be announced as a
    // failed search.
    if (IsCanceled(result)) return "";
    if (core::FileExists(result)) {
        core::PlaySoundFile(SoundFile("FileDownloaded.wav"), false);
        if (FoundNameRejected(request.SearchName, request.AskedName)) return "";
        ShowSearchMessage(
            core::Msg("file found at\r\n", "файл найден\r\n") + result +
                core::Msg("\r\npress \"ok\" to continue", "\r\nдля продолжения нажмите \"ok\""),
            true);
        return result;
    }
    core::PlaySoundFile(SoundFile("DownloadError.wav"), false);
    ShowSearchMessage(typedName + core::Msg(" not found\r\n", " не найден\r\n") +
                          (core::UseRussian() ? request.NoteRussian : request.NoteEnglish),
                      false);
    return "";
}

// "war" becomes "war*", "*war" stays as typed, and an empty text becomes "*".
std::string BookSearchMask(const std::string& typed) {
    return typed.find('*') == std::string::npos ? typed + "*" : typed;
}

void SearchBooksInRoots(const std::string& mask, const std::string& location,
                        core::ISearchWindow& window) {
    DiskSearch().LastSearchLocation = location;
    core::FolderSearch().FoundFilePath.clear();
    // After a stop the walks of the other roots return at once.
    for (const std::string& root : SearchRoots(location))
        core::SearchBooksForFindBook(root, mask, window);
}

std::string BookSearchFolderToKeep(const std::string& location) {
    return location != AllHardDrives && core::FolderExists(location) ? location : "";
}

bool EditBookInFormshifter(const std::string& bookPath) {
    const std::string program = core::JoinPath(core::Core().ProgramFolder, "Formshifter");
    if (!core::FileExists(program) || !core::FileExists(bookPath)) return false;
    return winapi::StartProcess({core::ToFsPath(program), "-r", core::ToFsPath(bookPath)},
                                winapi::SwNormal, core::ToFsPath(core::Core().ProgramFolder)) != 0;
}

}  // namespace navhelp
