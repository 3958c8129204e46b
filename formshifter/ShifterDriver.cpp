#include "formshifter/ShifterDriver.h"

#include <filesystem>
#include <functional>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "formshifter/CyrillicCharsets.h"
#include "formshifter/DocToText.h"
#include "formshifter/FormshifterMessages.h"
#include "formshifter/ShifterState.h"
#include "platform/winapi/CodePages.h"
#include "textlib/NumericEntities.h"

namespace formshifter {
namespace {

struct CodePageCommand {
    const char* Key;
    const char* CodePage;
    const char* Note;
};
constexpr CodePageCommand CodePageCommands[] = {
    {"koi", "Koi8r", "koi8r"},
    {"alt", "CP866", "cp866"},
    {"iso", "iso", "iso8859"},
    {"mac", "MacCyr", "MacCyr"},
};

void ConvertPaneFrom(const CodePageCommand& command) {
    ShifterState& state = Shifter();
    state.ConvertedText = state.PaneText;
    state.PreviousText = state.ConvertedText;
    ConvertTextToWin1251(state.ConvertedText, command.CodePage);
    state.PaneText = state.ConvertedText;
    state.Outcome = "Done";
    ShowStatus(command.Note);
}

void Call(const std::function<void(const std::string&)>& slot, const std::string& direction) {
    if (slot) slot(direction);
}

// The renaming, find and help commands, handed to their windows.
bool RunCompanionCommand(const std::string& key) {
    ShifterState& state = Shifter();
    ShifterHooks& hooks = state.Hooks;
    struct Rename {
        const char* Key;
        const char* Mode;  // "" leaves RenameMode alone
        std::function<void(const std::string&)>* Slot;
        const char* Direction;
    };
    const Rename renames[] = {
        {"rename rus", "RenRus", &hooks.RenameCurrentFile, "rus"},
        {"rename lat", "RenLat", &hooks.RenameCurrentFile, "lat"},
        {"RenOrigRus", "", &hooks.RenameOriginalFile, "rus"},
        {"RenOrigLat", "", &hooks.RenameOriginalFile, "lat"},
        {"multi rename rus", "RenRusMulti", &hooks.ChooseFiles, "rus"},
        {"multi rename lat", "RenLatMulti", &hooks.ChooseFiles, "lat"},
    };
    for (const Rename& r : renames) {
        if (key != r.Key) continue;
        if (*r.Mode) state.RenameMode = r.Mode;
        Call(*r.Slot, r.Direction);
        return true;
    }
    if (key == "Find" && hooks.ShowFind) hooks.ShowFind();
    if (key == "help" && hooks.ShowHelp) hooks.ShowHelp();
    return key == "Find" || key == "help";
}

void UndoCodePage() {
    ShifterState& state = Shifter();
    if (state.PreviousText.size() > 1) state.PaneText = state.PreviousText;
}

}  // namespace

void FindFileAttributes(const std::string& path) {
    ShifterState& state = Shifter();
    state.LoadedFile = path;
    state.LoadedFileName = core::FileOperation(core::FaFileName, path);
    state.LoadedFileExt = core::LowerAscii(core::FileOperation(core::FaExtension, path));
    state.LoadedFileFolder = core::FileOperation(core::FaFolderPart, path);
}

void ConvertFile() {
    ShifterState& state = Shifter();
    const std::string ext =
        core::LowerAscii(core::FileOperation(core::FaExtension, state.CurrentFile));
    if (ext == "doc") return DocToText();
    if (ext == "rtf") return RtfToText();
    // Texts, pages and every other file alike are read in their own code
    // page: a VuviderBook file shown byte by byte is garbage.
    DetectAndConvertFile(state.CurrentFile);
    state.Title = state.CurrentFile;
    ShowConvertedText();
}

bool OpenFile(const std::string& path) {
    // A file that is not there opens nothing: an empty pane reading "Done"
    // would tell the user it was.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(core::ToFsPath(path), ec)) {
        core::MsgInfo(Msg(MsgId::FileNotFound, core::ToFsPath(path)));
        return false;
    }
    Shifter().CurrentFile = path;
    FindFileAttributes(path);
    ConvertFile();
    return true;
}

bool OpenFromCommandLine(const std::string& commandLine) {
    const bool flagged =
        commandLine.size() >= 3 && core::LowerAscii(commandLine.substr(0, 3)) == "-r ";
    const std::string path = flagged ? commandLine.substr(3) : commandLine;
    // "-r" with nothing after it names no file.
    if (path.empty() || core::LowerAscii(path) == "-r") return false;
    return OpenFile(path);
}

bool RunPaneCommand(const std::string& key) {
    for (const CodePageCommand& command : CodePageCommands)
        if (key == command.Key) return ConvertPaneFrom(command), true;
    if (key == "Convert") {
        DetectAndConvertText(Shifter().PaneText);
        ShowConvertedText();
    } else if (key == "HtmlText") {
        PaneHtmlToText();
    } else if (key == "Undo") {
        UndoCodePage();
    } else if (key == "save cur") {
        SaveBesideCurrent();
    } else {
        return RunCompanionCommand(key);
    }
    return true;
}

std::string TabbedSelection(const std::string& selection) {
    std::string s = "\t" + selection;
    int64_t n = core::CountSubstring(s, "\r\n", true);
    if (!s.empty() && s.back() == '\n') --n;
    std::string out;
    size_t from = 0;
    for (; n > 0; --n) {
        const size_t at = s.find("\r\n", from);
        out += s.substr(from, at + 2 - from) + "\t";
        from = at + 2;
    }
    return out + s.substr(from);
}

std::string SaveTarget(const std::string& chosenPath, bool textFilter) {
    if (!textFilter) return chosenPath;
    return core::FileOperation(core::FaPathNoExtension, chosenPath) + ".txt";
}

namespace {

// The pane's text as a file holds it: a letter that Windows-1251 lacks
// (kept in the pane as its reference) can only be written in Unicode, so a
// text that holds one is written whole in UTF-8, behind its mark.
std::string SavedText(const std::string& pane) {
    if (!textlib::HoldsKeptReference(pane)) return pane;
    return "\xEF\xBB\xBF" + textlib::CodePageTextToUtf8(pane, winapi::AnsiCodePage);
}

}  // namespace

std::string SaveBesideCurrent() {
    ShifterState& state = Shifter();
    if (state.Title.empty()) return "";
    const std::string folder = core::FileOperation(core::FaFolderPart, state.Title);
    // A title that names no folder saves nothing, and says so: a silent
    // button would let the user think the text was kept.
    if (folder.empty() || !core::FolderExists(folder)) {
        core::MsgInfo(
            Msg(MsgId::FolderNotFound, core::ToFsPath(folder.empty() ? state.Title : folder)));
        return "";
    }
    const std::string target =
        folder + core::FileOperation(core::FaFileNameNoExtension, state.Title) + ".txt";
    if (!core::WriteWholeFile(target, SavedText(state.PaneText))) {
        core::MsgInfo(Msg(MsgId::CannotWriteFile, core::ToFsPath(target)));
        return "";
    }
    state.Title = target;
    return target;
}

}  // namespace formshifter
