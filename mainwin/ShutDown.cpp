#include "mainwin/ShutDown.h"

#include <exception>
#include <map>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/ZoomTest.h"
#include "mainwin/CorrectorFollow.h"
#include "mainwin/LastBook.h"
#include "mainwin/MainState.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/RecentList.h"

namespace mainwin {

core::PassedIn<ICloseWork>& CloseWork() {
    static core::PassedIn<ICloseWork> holder{"ICloseWork", "apps"};
    return holder;
}
namespace {
[[maybe_unused]] const bool CloseWorkListed = core::ListSlotsAtStart(&CloseWork);

struct ExitContext {
    core::SettingsHost& Window;
    InstanceCount& Instances;
    bool LastInstance = false;
};

class CounterOfThisProgram : public InstanceCount {
  public:
    int Decrease() override {
        core::UpdateProgInstances("decrease");
        return core::Instances().InstancesRunning;
    }
};

std::string AtProgramFolder(const std::string& name) {
    return core::JoinPath(core::Core().ProgramFolder, name);
}

void DeleteFileIfPresent(const std::string& path) {
    if (!path.empty() && core::FileExists(path)) core::FileOperation(core::FaDeleteFiles, path);
}

void DeleteFolderIfPresent(const std::string& path) {
    if (!path.empty() && core::FolderExists(path))
        core::FileOperation(core::FaDeleteFolderTree, path);
}

void RestoreDefaultPointer(ExitContext&) {
    if (core::IMainWindow* w = core::MainWindow()) w->SetBusyPointer(false);
}

void DecreaseInstances(ExitContext& c) {
    // The work area is named by this instance's number, which the counter
    // file no longer gives once this instance is counted out.
    MainWinState& m = MainWin();
    if (m.InstanceTempFolder.empty()) m.InstanceTempFolder = core::InstanceWorkFolder();
    c.LastInstance = c.Instances.Decrease() < 1;
}

// The toolbar's place for its next opening, pulled inside the screen.
void StoreCorrectorToolbarPosition(ExitContext&) {
    if (CorrectorToolbarWindow* toolbar = CorrectorToolbarHooks().Loaded())
        CloseWork()->StoreCorrectorToolbarPosition(toolbar->Rect());
}

void DeleteRocketFiles() {
    const core::GlobalDefinitions& g = core::Globals();
    DeleteFileIfPresent(g.RocketScreenBitmap);
    DeleteFileIfPresent(g.PalmScreenBitmap);
    DeleteFolderIfPresent(AtProgramFolder("RBpreview"));
    DeleteFileIfPresent(CloseWork()->RocketWorkFile());
    const core::SettingsState& s = core::Settings();
    for (const std::string* folder : {&s.RocketLibrarianFolder, &s.EbookLibrarianFolder})
        if (!folder->empty()) DeleteFileIfPresent(core::JoinPath(*folder, "rb_00.rb"));
}

// The work files the other subsystems leave in the program folder.
void DeleteWorkFiles(ExitContext&) {
    const core::GlobalDefinitions& g = core::Globals();
    DeleteFileIfPresent(CloseWork()->PreviewPictureBmpPath());
    DeleteFileIfPresent(g.PreviewBitmapFile);
    DeleteFolderIfPresent(g.LitCoverTmpFolder);
    DeleteFolderIfPresent(AtProgramFolder("TmpOut"));
    DeleteFileIfPresent(g.BookFileTmp);
    DeleteFolderIfPresent(g.UnpackedHtmlsFolder);
    DeleteFolderIfPresent(AtProgramFolder("UnpackedArchive"));
    DeleteRocketFiles();
}

void UnloadCorrectorToolbar(ExitContext&) {
    if (CorrectorToolbarHooks().Loaded()) core::FloatingCorrectorToolbar()->UnloadToolFloat();
}

using StepRoutine = void (*)(ExitContext&);

struct StepDef {
    const char* Name;
    StepRoutine Run;
};

const std::map<ExitStep, StepDef>& ExitSteps() {
    static const std::map<ExitStep, StepDef> steps = {
        {ExitStep::DefaultPointer, {"default pointer", RestoreDefaultPointer}},
        {ExitStep::CleanerWorkPages,
         {"cleaner work pages", [](ExitContext&) { CloseWork()->DeleteCleanerTempFiles(); }}},
        {ExitStep::ToolbarLayout,
         {"toolbar layout", [](ExitContext&) { SaveMainToolbarLayout(); }}},
        {ExitStep::CloseWordProcessor,
         {"word processor", [](ExitContext&) { CloseWork()->CloseWordApplication(); }}},
        {ExitStep::DecreaseInstances, {"instance counter", DecreaseInstances}},
        {ExitStep::AskToSaveChanges,
         {"unsaved changes", [](ExitContext&) { core::AskToSaveChanges(); }}},
        {ExitStep::DeleteInstanceWorkArea,
         {"instance work area",
          [](ExitContext&) { DeleteFolderIfPresent(MainWin().InstanceTempFolder); }}},
        {ExitStep::RecentListEntry,
         {"recent list entry", [](ExitContext&) { SaveBookStateToRecentList(core::Session()); }}},
        {ExitStep::StoredSettings,
         {"stored settings", [](ExitContext& c) { core::TakeBackStoredSettings(c.Window); }}},
        {ExitStep::CorrectorToolbarPosition,
         {"corrector toolbar position", StoreCorrectorToolbarPosition}},
        {ExitStep::KeepLastBook, {"last book", [](ExitContext&) { KeepLastBook(); }}},
        {ExitStep::DeleteTempFolder,
         {"Temp folder", [](ExitContext&) { DeleteFolderIfPresent(AtProgramFolder("Temp")); }}},
        {ExitStep::DeleteWorkFiles, {"work files", DeleteWorkFiles}},
        {ExitStep::StoreEditorMode,
         {"editor mode",
          [](ExitContext&) { core::Settings().EditorMode = core::Settings().EditorModeFlag; }}},
        {ExitStep::SaveSettings,
         {"settings", [](ExitContext& c) { core::SaveSettings(c.Window); }}},
        {ExitStep::RestoreBrowserZoom,
         {"browser zoom", [](ExitContext&) { core::RestoreBrowserZoom(false); }}},
        {ExitStep::DeleteZoomTestPage,
         {"zoom test page",
          [](ExitContext&) { DeleteFileIfPresent(core::Globals().ZoomTestFile); }}},
        {ExitStep::UnloadCorrectorToolbar, {"corrector toolbar", UnloadCorrectorToolbar}},
    };
    return steps;
}

// Runs one step; its failure is logged and the close goes on.
void RunExitStep(ExitStep step, ExitContext& c, ExitReport& report) {
    const StepDef& def = ExitSteps().at(step);
    try {
        def.Run(c);
    } catch (const std::exception& e) {
        core::WriteErrorLog(std::string("close: ") + def.Name + ": " + e.what());
        report.Failed.push_back(step);
    } catch (...) {
        core::WriteErrorLog(std::string("close: ") + def.Name + " failed");
        report.Failed.push_back(step);
    }
    report.Ran.push_back(step);
}

}  // namespace

const char* ExitStepName(ExitStep step) {
    return ExitSteps().at(step).Name;
}

std::vector<ExitStep> StepsOfEveryInstance() {
    return {ExitStep::DefaultPointer, ExitStep::CleanerWorkPages, ExitStep::ToolbarLayout,
            ExitStep::CloseWordProcessor, ExitStep::DecreaseInstances};
}

std::vector<ExitStep> StepsAfterDecrease(bool lastInstance) {
    // Every instance asks about a changed book: a further one would otherwise
    // delete the work area that holds it.
    if (!lastInstance)
        return {ExitStep::AskToSaveChanges, ExitStep::DeleteInstanceWorkArea,
                ExitStep::DeleteZoomTestPage, ExitStep::UnloadCorrectorToolbar};
    // A last instance that started on the defaults takes the user's stored
    // settings back first, so that its defaults never overwrite them.
    return {ExitStep::AskToSaveChanges,   ExitStep::RecentListEntry,
            ExitStep::StoredSettings,     ExitStep::CorrectorToolbarPosition,
            ExitStep::KeepLastBook,       ExitStep::DeleteTempFolder,
            ExitStep::DeleteWorkFiles,    ExitStep::StoreEditorMode,
            ExitStep::SaveSettings,       ExitStep::RestoreBrowserZoom,
            ExitStep::DeleteZoomTestPage, ExitStep::UnloadCorrectorToolbar};
}

InstanceCount& ProgramInstances() {
    static CounterOfThisProgram counter;
    return counter;
}

ExitReport CleanUpOnExit(core::SettingsHost& window, InstanceCount& instances) {
    ExitContext c{window, instances};
    ExitReport report;
    for (ExitStep step : StepsOfEveryInstance()) RunExitStep(step, c, report);
    report.LastInstance = c.LastInstance;
    for (ExitStep step : StepsAfterDecrease(c.LastInstance)) RunExitStep(step, c, report);
    return report;
}

}  // namespace mainwin
