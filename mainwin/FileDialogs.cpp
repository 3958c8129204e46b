/*
 * Runs the open and save-as commands from the dialog to the finished action. Save-as settles the
 * file name, picks a route from its extension and the chosen filter, checks that the route can run
 * and that an existing file may be replaced, and only then saves pending edits and writes the
 * copy. Every route takes its content from the working file on disk and not from the window, which
 * is why that save comes before the writing. The dialog host and the export routines are reached
 * through the shared holders FileDialogs() and SaveAsWork(), which are set from elsewhere.
 */
#include "mainwin/FileDialogs.h"

#include <filesystem>
#include <system_error>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/OpenBook.h"
#include "mainwin/SaveBook.h"
#include "mainwin/WindowBindings.h"
#include "platform/winapi/SafeWrite.h"

namespace mainwin {

// The first entry carries the pattern list twice, once as the visible description and once as the
// patterns that filter, so a new format has to go into both as well as into an entry of its own.
const char* const OpenBookFilter =
    "all (*.txt;*.htm;*.html;*.shtml;*.doc;*.rtf;*.pdf;*.lit;*.prc;*.pdb;*.rb;*.kml;*.fb2;*.xml;"
    "*.tcr;*.html0;*.cit;*.zip;*.rar)|*.txt;*.htm;*.html;*.shtml;*.doc;*.rtf;*.pdf;*.lit;*.prc;"
    "*.pdb;*.rb;*.kml;*.fb2;*.xml;*.tcr;*.html0;*.cit;*.zip;*.rar"
    "|txt files (*.txt)|*.txt"
    "|html files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"
    "|MS Word files (*.doc)|*.doc"
    "|rtf files (*.rtf)|*.rtf"
    "|Acrobat files (*.pdf)|*.pdf"
    "|MS Reader files (*.lit)|*.lit"
    "|MobiPocket Reader files (*.prc)|*.prc"
    "|Palm Reader files (*.pdb)|*.pdb"
    "|Rocket eBook files (*.rb)|*.rb"
    "|hiebook files (*.kml)|*.kml"
    "|VuviderBook files (*.fb2)|*.fb2"
    "|xml files (*.xml)|*.xml"
    "|Psion files (*.tcr)|*.tcr"
    "|Foliocrafter files (*.html0;*.cit)|*.html0;*.cit"
    "|archive files (*.zip;*.rar)|*.zip;*.rar";

// The position of an entry has a meaning, counted from 1: the extension table and the two
// hyphenation indexes below follow this order. Entries 2 and 3 share the pattern *.html, and 6 and
// 7 share *.txt, so only the index tells them apart.
const char* const SaveBookFilter =
    "HTM files (*.htm)|*.htm"
    "|HTML files (*.html)|*.html"
    "|HTML with hyphenations (*.html)|*.html"
    "|MS Word files (*.doc)|*.doc"
    "|Rich Text files (*.rtf)|*.rtf"
    "|Text files (*.txt)|*.txt"
    "|Text with hyphenations (*.txt)|*.txt";

namespace {

// The filter indexes that ask for soft hyphens.
constexpr int HyphenatedHtmlFilter = 3;
constexpr int HyphenatedTextFilter = 7;

// The extension each save filter writes, in filter order.
const char* const SaveFilterExtensions[] = {"htm", "html", "html", "doc", "rtf", "txt", "txt"};

// Whatever way a dialog ends, the current folder is the program folder again.
class ProgramFolderAfterwards {
  public:
    ProgramFolderAfterwards() = default;
    // Not copyable, so one command restores the folder once, at the end of its scope.
    ProgramFolderAfterwards(const ProgramFolderAfterwards&) = delete;
    ProgramFolderAfterwards& operator=(const ProgramFolderAfterwards&) = delete;
    ~ProgramFolderAfterwards() {
        const std::string& folder = core::Core().ProgramFolder;
        std::error_code ec;
        // The error_code form is used because an exception must not leave a destructor; a failed
        // change is passed over. With no program folder known, the current folder stays.
        if (!folder.empty()) std::filesystem::current_path(core::ToFsPath(folder), ec);
    }
};

FileDialogAnswer AskForFile(const FileDialogRequest& request) {
    IFileDialogHost* host = FileDialogs().Host;
    // Without a host the answer has an empty path, which both commands read as a cancel.
    return host ? host->ShowFileDialog(request) : FileDialogAnswer{};
}

std::string WithValue(MsgId id, const std::string& value) {
    std::string text = Msg(id);
    // Replaces the first "%1" only, and a message without one comes back unchanged.
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// What the route needs of the other folders is there.
bool RouteAvailable(SaveAsRoute route) {
    switch (route) {
        case SaveAsRoute::HtmlCopy:
            // A plain copy needs just the reading and writing of a file, so it works with no
            // routines passed in.
            return true;
        case SaveAsRoute::HyphenatedHtml:
        case SaveAsRoute::WordDocument:
        case SaveAsRoute::PlainText:
        case SaveAsRoute::HyphenatedText:
            return SaveAsWork().IsPassedIn();
        default:
            return false;
    }
}

// The route as the user names it in the not-available message.
std::string RouteName(SaveAsRoute route, const std::string& extension) {
    // The extension alone would not tell the two variants apart; the html one is named "html with
    // hyphenations" in the message.
    const bool hyphens =
        route == SaveAsRoute::HyphenatedHtml || route == SaveAsRoute::HyphenatedText;
    return extension + (hyphens ? core::Msg(" with hyphenations", " с переносами") : "");
}

// The answer "yes" to the replace question; "no" or a closed box keep the file.
bool MayReplace(const std::string& path) {
    if (!core::FileExists(path)) return true;
    // The answer is shared by all message boxes. Without this, a "yes" left from an earlier
    // question would count if this box were closed with no answer.
    core::MsgBoxResult().MsgBoxAnswer.clear();
    core::MsgAsk(WithValue(MsgId::ReplaceQuestion, core::Utf8Text(core::ShownPath(path))), "",
                 Msg(MsgId::Yes), Msg(MsgId::No));
    return core::MsgBoxResult().MsgBoxAnswer == "yes";
}

std::string HyphenatedBookText(const std::string& bookFile) {
    std::string text = core::ReadWholeFile(bookFile);
    // The hyphens go into the text held in memory; the book file itself is not rewritten.
    SaveAsWork()->InsertSoftHyphens(text, false, false, true);
    return text;
}

// The book's text written whole at `output`, or the person told that it is
// not there and why.
void WriteBookText(const std::string& output, const std::string& text) {
    // Forgets any earlier failure, so that what is recorded afterwards belongs to this write.
    winapi::ClearWriteFailure();
    if (core::WriteWholeFile(output, text))
        TellBookSaved(output);
    else
        TellBookNotSaved(output, "");
}

// The office suite's and the text export's routines tell their own failures;
// what they wrote is named in the status line.
void TellWrittenByRoutine(const std::string& output) {
    if (core::FileExists(output)) TellBookSaved(output);
}

void WriteByRoute(SaveAsRoute route, const core::BookSession& book, const std::string& output) {
    // The file on disk is the source, so the caller must have saved the last edits before coming
    // here.
    const std::string& bookFile = book.LoadedPath;
    ISaveAsWork& s = *SaveAsWork();
    switch (route) {
        case SaveAsRoute::HtmlCopy:
            WriteBookText(output, core::ReadWholeFile(bookFile));
            break;
        case SaveAsRoute::HyphenatedHtml:
            WriteBookText(output, HyphenatedBookText(bookFile));
            break;
        case SaveAsRoute::WordDocument:
            // The success line appears only when the routine reports success and the file is
            // there.
            if (s.ExportBookWithWord(bookFile, output)) TellWrittenByRoutine(output);
            break;
        case SaveAsRoute::PlainText:
            // With false the routine reads the current book file itself and the empty text is
            // ignored; the hyphenated route below passes true and hands over its own prepared
            // text.
            s.ExportHtml0ToText(output, false, "");
            TellWrittenByRoutine(output);
            break;
        case SaveAsRoute::HyphenatedText:
            s.ExportHtml0ToText(output, true, HyphenatedBookText(bookFile));
            TellWrittenByRoutine(output);
            break;
        default:
            break;
    }
}

// The checks before anything is written: a known kind whose routine is there.
bool RouteCanRun(SaveAsRoute route, const std::string& path) {
    const std::string extension = core::LowerExtension(path);
    // Tested before availability, because a route of None would also fail that test and the user
    // would be told "not available" instead of "unknown type".
    if (route == SaveAsRoute::None) {
        core::MsgInfo(WithValue(MsgId::SaveAsUnknownType, core::Utf8Text(extension)));
        return false;
    }
    if (!RouteAvailable(route)) {
        core::MsgInfo(WithValue(MsgId::SaveAsNotAvailable, RouteName(route, extension)));
        return false;
    }
    return true;
}

}  // namespace

// Built at the first call and shared from then on. Host is a plain pointer that nothing here
// deletes, so its owner must keep it alive for as long as a dialog can be asked for.
FileDialogState& FileDialogs() {
    static FileDialogState s;
    return s;
}

core::PassedIn<ISaveAsWork>& SaveAsWork() {
    // Kept inside the function so that it is built on first use, whatever order the program's
    // static objects start in; the registration below runs during that start.
    static core::PassedIn<ISaveAsWork> holder{"ISaveAsWork", "apps"};
    return holder;
}
namespace {
// The value is never read. The initialiser is there for its effect, listing the slot before main
// begins.
[[maybe_unused]] const bool SaveAsWorkListed = core::ListSlotsAtStart(&SaveAsWork);
}  // namespace

// The extension decides and the filter only picks the hyphenated variant. "a.txt" with filter 7 is
// hyphenated text, but with filter 3 it is plain text; "a.htm" with filter 3 is hyphenated HTML.
SaveAsRoute ChooseSaveAsRoute(const std::string& path, int filterIndex) {
    const std::string extension = core::LowerExtension(path);
    if (extension == "doc" || extension == "rtf") return SaveAsRoute::WordDocument;
    if (extension == "txt")
        return filterIndex == HyphenatedTextFilter ? SaveAsRoute::HyphenatedText
                                                   : SaveAsRoute::PlainText;
    if (extension == "html" || extension == "htm")
        return filterIndex == HyphenatedHtmlFilter ? SaveAsRoute::HyphenatedHtml
                                                   : SaveAsRoute::HtmlCopy;
    return SaveAsRoute::None;
}

std::string TypedSaveAsName(const std::string& path, int filterIndex) {
    // Guards the table lookup below, which holds seven entries.
    if (filterIndex < 1 || filterIndex > 7) return path;
    const std::string added = SaveFilterExtensions[filterIndex - 1];
    if (core::LowerExtension(path) != added) return path;
    // Cuts the added extension and its point. For "book.rtf.htm" under filter 1 that is 12 - 3 - 1
    // = 8 characters, leaving "book.rtf".
    const std::string typed = path.substr(0, path.size() - added.size() - 1);
    const std::string own = core::LowerExtension(typed);
    for (const char* known : SaveFilterExtensions)
        if (own == known && own != added) return typed;
    return path;
}

std::string CompleteSaveAsName(const std::string& path, int filterIndex) {
    // An index outside the table leaves the name bare, and the route chosen for it later is then
    // None.
    if (!core::LowerExtension(path).empty() || filterIndex < 1 || filterIndex > 7) return path;
    // A name that ends in a point gets no second one.
    const std::string base = !path.empty() && path.back() == '.' ? path : path + ".";
    return base + SaveFilterExtensions[filterIndex - 1];
}

void Open_file(BookWindowServices& window, const core::BookSession& book) {
    // Declared first, so it is destroyed last: the folder is restored after the book has been
    // opened, and also on the early return after a cancel.
    ProgramFolderAfterwards restore;
    FileDialogRequest request;
    request.Title = "Open new book";
    request.Filter = OpenBookFilter;
    request.InitialFolder = core::Settings().OpenFolder;
    std::string path = AskForFile(request).Path;
    if (path.empty()) return;
    // Remembered as soon as a file is chosen, whether or not the opening succeeds.
    core::Settings().OpenFolder = core::FileOperation(core::FaFolderPart, path);
    // Must come before the window opens the new file, while `book` still describes the old one.
    New_File_Open(book);
    core::BookOpening opening{path, core::OpeningMode::NewFile};
    window.OpenBook(opening);
}

void SaveBookAsDialog(BookWindowServices& window, core::BookSession& book) {
    ProgramFolderAfterwards restore;
    FileDialogRequest request;
    request.Title = "Save book as";
    request.Filter = SaveBookFilter;
    request.InitialFolder = core::Settings().SaveFolder;
    request.FileName = book.BookName;
    request.Save = true;
    const FileDialogAnswer answer = AskForFile(request);
    if (answer.Path.empty()) return;
    // "book.rtf.htm" under filter 1 is cut to "book.rtf" and then left alone; a bare "book" passes
    // the first step unchanged and becomes "book.htm" in the second.
    const std::string path =
        CompleteSaveAsName(TypedSaveAsName(answer.Path, answer.FilterIndex), answer.FilterIndex);
    core::Settings().SaveFolder = core::FileOperation(core::FaFolderPart, path);
    // Uses the settled name and not the dialog's answer, so the file's final extension and the
    // format written agree.
    const SaveAsRoute route = ChooseSaveAsRoute(path, answer.FilterIndex);
    // The order spares the user a question about replacing a file when the route cannot run
    // anyway.
    if (!RouteCanRun(route, path) || !MayReplace(path)) return;
    // Comes after both checks, so a refused or declined save-as leaves the working file as it was.
    if (!book.BookSaved) window.SaveBookTo(book.LoadedPath);
    WriteByRoute(route, book, path);
}

}  // namespace mainwin
