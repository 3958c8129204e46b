/*
 * Connects command names, as menus and the toolbar use them, to the functions that do the work.
 * The suite commands need no window and are registered together; the book window's commands hold a
 * reference to that window, so they have their own registration and must be unregistered before it
 * goes away. Arguments arrive as a list and are read by place. Companion programs are looked for
 * in the program folder, with and without the ".exe" of their menu names.
 */
#include "mainwin/MenuCommands.h"

#include "bookdoc/BookPages.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/TagTreeCheck.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/WindowBindings.h"
#include "platform/winapi/Process.h"

namespace mainwin {
namespace {

// Must list the same names as RegisterBookWindowCommands. A command missing here would survive the
// unregistering and still refer to a window that may be gone.
const char* const BookWindowCommandNames[] = {"NewEmptyBook",    "ReloadBook",
                                              "SaveCurrentHTML", "OpenSelfTeachingItem",
                                              "Open_file",       "SaveBookAsDialog"};

std::string ProgramFolderFile(const std::string& file) {
    // Leading backslashes are dropped so that the name joins as a relative part: "\Tools\View.exe"
    // becomes "Tools\View.exe" below the program folder. A name made of backslashes alone, or an
    // empty one, joins as an empty part.
    const size_t from = file.find_first_not_of('\\');
    return core::JoinPath(core::Core().ProgramFolder,
                          from == std::string::npos ? "" : file.substr(from));
}

// ShowHtmlCodeViewer ignores its arguments, so the "False" its toolbar button passes has no
// effect.
void RegisterDocumentCommands() {
    RegisterCommand("ShowHideNbsp", [](const CommandArgs& a) {
        bookdoc::ShowHideNbsp(ArgText(a, 0), ArgFlag(a, 1), ArgFlag(a, 2));
    });
    RegisterCommand("ShowHideSections",
                    [](const CommandArgs& a) { bookdoc::ShowHideSections(ArgText(a, 0)); });
    RegisterCommand("InsertAllPageBreaks",
                    [](const CommandArgs&) { bookdoc::InsertAllPageBreaks(); });
    RegisterCommand("RemoveAllHighlightMarks",
                    [](const CommandArgs&) { bookdoc::RemoveAllHighlightMarks(); });
    // The fragment editor's window opens once the start-up has passed it in.
    RegisterCommand(
        "ShowHtmlCodeViewer", [](const CommandArgs&) { bookdoc::ShowHtmlCodeViewer(); },
        [](const CommandArgs&) { return bookdoc::FragmentEditor().IsPassedIn(); });
}

// The program file as this system names it: without the ".exe" of the
// menu's names.
std::string ProgramFileHere(const std::string& file) {
    const std::string path = ProgramFolderFile(file);
    const std::string ext = core::FileOperation(core::FaExtension, path);
    // The 4 is the dot and the three letters, so "View.EXE" gives "View"; other extensions stay.
    // Whether the file exists is not tested here.
    return core::EqualsNoCase(ext, "exe") ? path.substr(0, path.size() - 4) : path;
}

void RegisterProgramCommands() {
    // A program missing from the program folder is named in the missing-file
    // message.
    RegisterCommand("Launch", [](const CommandArgs& a) {
        // An empty result means neither form of the name exists. The path is then built anyway,
        // because ShellIfExists needs a name to report.
        const std::string found = CompanionProgramPath(ArgText(a, 0));
        core::ShellIfExists(found.empty() ? ProgramFileHere(ArgText(a, 0)) : found,
                            winapi::SwNormal);
    });
    // A missing program does nothing.
    RegisterCommand("Start", [](const CommandArgs& a) { StartCompanionProgram(ArgText(a, 0)); });
}

void RegisterMenuStateCommands() {
    RegisterCommand("HideShowUpperMenu",
                    [](const CommandArgs& a) { HideShowUpperMenu(ArgText(a, 0)); });
    RegisterCommand("MakeEbookByIndex", [](const CommandArgs& a) {
        MakeEbookByIndex(static_cast<int16_t>(ArgNumber(a, 0)));
    });
    // The mode item switches to the other mode each time.
    RegisterCommand(
        "ReaderEditorMode",
        [](const CommandArgs&) {
            // Goes through RunCommand rather than calling the switch directly, so the mode item
            // depends on SwitchReaderMode being registered; the availability test below asks just
            // that.
            RunCommand(
                {"SwitchReaderMode", {core::Settings().EditorModeFlag ? "FcReader" : "FcEditor"}});
        },
        [](const CommandArgs&) { return CommandRegistered("SwitchReaderMode"); });
}

}  // namespace

// The name is tried as written first and without ".exe" second, so when "View.exe" and "View" both
// exist the first is taken. A name with another extension gets one try.
std::string CompanionProgramPath(const std::string& file) {
    const std::string path = ProgramFolderFile(file);
    if (core::FileExists(path)) return path;
    const std::string ext = core::FileOperation(core::FaExtension, path);
    if (core::EqualsNoCase(ext, "exe")) {
        const std::string bare = path.substr(0, path.size() - 4);
        if (core::FileExists(bare)) return bare;
    }
    return "";
}

bool StartCompanionProgram(const std::string& file) {
    const std::string found = CompanionProgramPath(file);
    if (found.empty()) return false;
    // The quotes keep a path with spaces together as one program name on the command line. The
    // true returned afterwards says that the file was found and the start was asked for, not that
    // the program came up.
    core::StartCommandLine("\"" + found + "\"", winapi::SwNormal);
    return true;
}

void RegisterSuiteCommands() {
    RegisterContextMenuCommands();
    RegisterDocumentCommands();
    RegisterProgramCommands();
    RegisterMenuStateCommands();
}

void OpenNewEmptyBook(BookWindowServices& window) {
    // Asked first, while the old book is still the current one; after OpenBook its edits would no
    // longer be at hand.
    core::AskToSaveChanges();
    bookdoc::MakeEmptyBookFile();
    core::BookOpening opening{core::JoinPath(core::Core().ProgramFolder, "NewBook.html0"),
                              core::OpeningMode::EmptyBook};
    window.OpenBook(opening);
}

void ReloadCurrentBook(BookWindowServices& window) {
    const core::BookSession& book = window.Book();
    // A book without an input path, or whose input file has gone, is left as it is, with no
    // message from here.
    if (book.InputPath.empty() || !core::FileExists(book.InputPath)) return;
    // Importing again would replace the book in the window, so this check can still stop the
    // reload. It comes after the file test, so it is not reached when there is nothing to load.
    if (!core::MayImportAgainOver(book)) return;
    core::BookOpening opening{book.InputPath, core::OpeningMode::Reload};
    window.OpenBook(opening.WithRow(book.InputPath, book.LoadedPath));
}

// The lambdas hold the window by reference and ask it for its book, or for the current file, at
// the moment they run. They therefore follow the book that is open then, and the window must live
// until UnregisterBookWindowCommands has run.
void RegisterBookWindowCommands(BookWindowServices& w) {
    RegisterCommand("NewEmptyBook", [&w](const CommandArgs&) { OpenNewEmptyBook(w); });
    RegisterCommand("ReloadBook", [&w](const CommandArgs&) { ReloadCurrentBook(w); });
    RegisterCommand("SaveCurrentHTML",
                    [&w](const CommandArgs&) { w.SaveBookTo(core::CurrentBookFile()); });
    RegisterCommand("OpenSelfTeachingItem", [&w](const CommandArgs& a) {
        OpenSelfTeachingItem(static_cast<int16_t>(ArgNumber(a, 0)), w);
    });
    RegisterCommand("Open_file", [&w](const CommandArgs&) { Open_file(w, w.Book()); });
    RegisterCommand("SaveBookAsDialog",
                    [&w](const CommandArgs&) { SaveBookAsDialog(w, w.Book()); });
}

void UnregisterBookWindowCommands() {
    for (const char* name : BookWindowCommandNames) UnregisterCommand(name);
}

}  // namespace mainwin
