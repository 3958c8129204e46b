#include "mainwin/StartUp.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/MainwinMessages.h"

namespace mainwin {

std::string FileFromCommandLine(const std::string& commandLine) {
    if (commandLine.empty()) return "";
    std::string name = commandLine;
    if (name[0] == '"') name = name.size() >= 2 ? name.substr(1, name.size() - 2) : "";
    if (name.size() >= 3 && core::LowerAnsi(name.substr(0, 3)) == "-r ") name = name.substr(3);
    return name;
}

namespace {

FirstBookChoice Blank() {
    return {FirstBookKind::BlankPage, {BlankPagePath(), core::OpeningMode::BlankPage}, "", ""};
}

// The first run: the sample book, or the blank page in its place; either
// gets the first-run actions after its load.
FirstBookChoice FirstRun(FirstBookKind kind, const std::string& path) {
    core::BookOpening opening{path, core::OpeningMode::FirstRunSample};
    opening.FirstRunActions = true;
    return {kind, opening, "", ""};
}

}  // namespace

FirstBookChoice ChooseFirstBook(const std::string& commandLine, bool& secondInstance) {
    MainWinState& m = MainWin();
    if (!commandLine.empty()) {
        secondInstance = false;
        const std::string name = FileFromCommandLine(commandLine);
        m.EntryPositionShare = 0;
        core::SettingsState& s = core::Settings();
        s.EditStyle.Zoom = 1;
        s.EditStyle.TextColor = "000000";
        s.EditStyle.BackColor = "FFFFFF";
        s.ScrollType = "MS";
        m.ScrollChangeGuard = 1;
        m.Book.InputPath = name;
        // The long form of a name that does not exist would lose the name,
        // which the opening's "not found" message is to show.
        const std::string longName = core::FileExists(name) ? core::GetLongPath(name) : name;
        return {FirstBookKind::CommandLine, {longName, core::OpeningMode::NewFile}, "", ""};
    }
    if (secondInstance) {
        secondInstance = false;
        return Blank();
    }
    const core::SettingsState& s = core::Settings();
    if (!s.LoadLastFile) return Blank();
    const std::string settingsFile = core::JoinPath(core::Core().ProgramFolder, "Foliocrafter.ini");
    if (!core::FileExists(settingsFile)) {
        std::string folder = core::Globals().SelfTeachingFolder;
        if (folder.empty())
            folder =
                core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "help"), "Self Teaching");
        const std::string sample = core::JoinPath(folder, "FirstEbookEng.html0");
        if (core::FileExists(sample)) return FirstRun(FirstBookKind::SampleBook, sample);
        return FirstRun(FirstBookKind::BlankPage, BlankPagePath());
    }
    const core::RecentBook first = s.Recent.empty() ? core::RecentBook{} : s.Recent[0];
    const std::string& name = first.BookName;
    if (name.empty() || name == "Empty") return Blank();
    const double share = first.PositionShare;
    if (share > 0.999 && s.NoFinishedBook == 1) return Blank();
    const std::string& loaded = first.LoadedPath;
    if (!core::FileExists(loaded)) {
        FirstBookChoice c = Blank();
        c.Message = Msg(MsgId::LastFileNotFound) + "\r\n" + core::Utf8Text(core::ShownPath(loaded));
        return c;
    }
    core::BookOpening last{loaded, core::OpeningMode::LastBook};
    return {FirstBookKind::LastBook, last.WithRow(first.InputPath, loaded), "",
            Msg(MsgId::LoadingLastBook)};
}

}  // namespace mainwin
