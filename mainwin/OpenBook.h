#pragma once
// Book opening: the input checks, the archive recognition, the safety copy,
// the book folder, the dispatch to the importers by extension and the load
// into the editing surface. Every road into the editor ends in ShowBook.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace mainwin {

// What Show_book needs of the main window's editing surface.
class IBookSurface {
  public:
    virtual ~IBookSurface() = default;
    virtual void FocusMainWindow() {}
    virtual bool HasDocument() = 0;
    // Switches the current document's design mode off and waits (processing
    // window messages) until it reports "complete", at most timeoutMs.
    // False when the wait ran out.
    virtual bool SwitchDesignOffAndWait(int timeoutMs) = 0;
    virtual void Navigate(const std::string& url) = 0;
    virtual void SetPageNumBoxVisible(bool /*visible*/) {}
};

// One importer: the extensions it takes, the status text shown while it runs
// and the routine that turns the input (path by reference) into the working
// html0 file, returning its path. A routine that reports its own failure sets
// `Failed`; Show_book then clears it and ends without a further message.
struct ImporterEntry {
    std::vector<std::string> Extensions;
    std::string StatusText;
    std::function<std::string(std::string& inputPath)> Convert;
    bool ReportsFailure = false;
    bool Failed = false;
};

// The table, in the order of the dispatch. html0 and cit are built in; the
// other rows stay without a routine until their importer registers it, and
// an input of such a row gets the "cannot convert" message.
std::vector<ImporterEntry>& Importers();
ImporterEntry* FindImporter(const std::string& extension);
// Fills the routine of the row that holds `extension`; false when none does.
bool RegisterImporter(const std::string& extension,
                      std::function<std::string(std::string&)> convert);
void ResetImporters();

// Archive input; filled by the archive subsystem. The unpackers leave the
// book they found in MainWin().Book.ArchiveBookPath.
struct ArchiveServices {
    core::ServiceSlot<void(const std::string& path)> UnpackZipArchive{
        "ArchiveServices.UnpackZipArchive", "mainwin"};
    core::ServiceSlot<void(const std::string& path)> UnpackRarArchive{
        "ArchiveServices.UnpackRarArchive", "mainwin"};
    core::ServiceSlot<bool(const std::string& path)> IsZipFile{"ArchiveServices.IsZipFile",
                                                               "mainwin"};
};
ArchiveServices& Archives();

// Steps of other subsystems that the opening calls; an empty one logs a line
// and fails its step.
struct OpenBookHooks {
    core::ServiceSlot<void(const std::string& action)> ShowHideNbsp{"OpenBookHooks.ShowHideNbsp",
                                                                    "bookdoc"};
    core::ServiceSlot<void()> ReadCleanUpFileType{"OpenBookHooks.ReadCleanUpFileType", "cleaner"};
    // Forgets how the plain-text import formatted the previous book, so that
    // the book information does not show it for the next one.
    core::ServiceSlot<void()> ClearTextFormatting{"OpenBookHooks.ClearTextFormatting", "importers",
                                                  core::NothingToDo};
    core::ServiceSlot<void(const std::string& action)> ShowHideReaderOverlays{
        "OpenBookHooks.ShowHideReaderOverlays", "readview"};
    core::ServiceSlot<void(const std::string& path)> HyphenateBookOnLoad{
        "OpenBookHooks.HyphenateBookOnLoad", "hyphen"};
    core::ServiceSlot<void(const std::string& path)> NormalizeHtml0File{
        "OpenBookHooks.NormalizeHtml0File", "bookdoc"};
    // The recent-books list's routines.
    core::ServiceSlot<void()> AddNewRecentEntry{"OpenBookHooks.AddNewRecentEntry", "mainwin"};
    core::ServiceSlot<void(int row)> RemoveRecentEntry{"OpenBookHooks.RemoveRecentEntry",
                                                       "mainwin"};
    core::ServiceSlot<void()> SaveBookStateToRecentList{"OpenBookHooks.SaveBookStateToRecentList",
                                                        "mainwin"};
    // The program's message box (UTF-8); the default is core::MsgInfo.
};
OpenBookHooks& OpenHooks();

void ShowMainMessage(const std::string& utf8Text);

// The input check. ok is true when the path (possibly replaced by a book
// taken out of an archive) may be opened; extension is its lower-case
// extension.
void CheckInputFile(std::string& path, std::string& extension, bool& ok);
void CheckInputArchveFile(std::string& path, std::string& extension, bool& found);

// Prepares the opening of a file the user brings in.
void New_File_Open();

// The bounded wait for the old document to leave design mode.
inline constexpr int DesignOffTimeoutMs = 5000;

// Opens the book. The path may be replaced by a book out of an archive.
void Show_book(std::string& path, IBookSurface& surface);

// The url of a local file as the book model takes it: "file://" and the
// program path (code-page bytes, "/" separators) with every byte outside the
// unreserved set percent-encoded ("#" and "%" included).
std::string FileUrl(const std::string& programPath);
// The program path of such a url ("" for other urls).
std::string ProgramPathOfUrl(const std::string& url);
// The same for the web view, whose urls escape the UTF-8 file-system path.
std::string ViewFileUrl(const std::string& programPath);
std::string ProgramPathOfViewUrl(const std::string& url);

}  // namespace mainwin
