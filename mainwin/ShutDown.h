#pragma once
// The program's close. The main window closes in two passes; the second runs
// CleanUpOnExit, which every instance runs up to the instance counter's
// decrease. After it a further instance (others still run) offers a changed
// book for saving and removes its own work area, nothing else; the last one
// also keeps the open book in the recent list and in "\LastFile", deletes the
// shared work files and writes the settings.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MsgBox.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"

namespace mainwin {

// What the close needs of subsystems above this one; their start-up binds it.
struct ShutdownServices {
    // Quits the word processor when the program started it and releases it.
    core::ServiceSlot<void()> CloseWordApplication{"ShutdownServices.CloseWordApplication",
                                                   "convert"};
    // Deletes the Book Cleaner's work pages.
    core::ServiceSlot<void()> DeleteCleanerTempFiles{"ShutdownServices.DeleteCleanerTempFiles",
                                                     "cleaner"};
    // Keeps the corrector toolbar's place (pulled inside the screen) for its next opening.
    core::ServiceSlot<void(const core::PixelRect& window)> StoreCorrectorToolbarPosition{
        "ShutdownServices.StoreCorrectorToolbarPosition", "corrector"};
    // Work files that their subsystems name ("" when there is none).
    core::ServiceSlot<std::string()> PreviewPictureBmpPath{"ShutdownServices.PreviewPictureBmpPath",
                                                           "pictures"};
    core::ServiceSlot<std::string()> RocketWorkFile{"ShutdownServices.RocketWorkFile", "rocket"};
    core::ServiceSlot<std::string()> CitationFilePath{"ShutdownServices.CitationFilePath", "notes"};
    // The file name of the word processor's work page of the LIT export.
    core::ServiceSlot<std::string()> LitWordWorkPageName{"ShutdownServices.LitWordWorkPageName",
                                                         "palmlit"};
};
ShutdownServices& ShutdownHooks();

// The steps of CleanUpOnExit, in their order.
enum class ExitStep {
    DefaultPointer,
    CleanerWorkPages,
    ToolbarLayout,
    CloseWordProcessor,
    DecreaseInstances,
    AskToSaveChanges,
    DeleteInstanceWorkArea,
    RecentListEntry,
    StoredSettings,
    CorrectorToolbarPosition,
    KeepLastBook,
    DeleteTempFolder,
    DeleteWorkFiles,
    StoreEditorMode,
    SaveSettings,
    RestoreBrowserZoom,
    DeleteZoomTestPage,
    UnloadCorrectorToolbar,
};
const char* ExitStepName(ExitStep step);

// The steps every instance runs, up to the counter's decrease.
std::vector<ExitStep> StepsOfEveryInstance();
// The steps after the decrease: a further instance's or the last one's.
std::vector<ExitStep> StepsAfterDecrease(bool lastInstance);

// The instance counter as the close sees it.
class InstanceCount {
  public:
    virtual ~InstanceCount() = default;
    // Counts this instance out; the instances still running.
    virtual int Decrease() = 0;
};
// The program's own counter (the counter file and the instances' locks).
InstanceCount& ProgramInstances();

struct ExitReport {
    bool LastInstance = false;
    std::vector<ExitStep> Ran, Failed;
};

// The clean-up of the second close pass. Every step runs, whatever the one
// before it did; a failing one leaves a line in the error log.
ExitReport CleanUpOnExit(core::SettingsHost& window, InstanceCount& instances);

}  // namespace mainwin
