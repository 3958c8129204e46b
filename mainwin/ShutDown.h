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
#include "core/PassedIn.h"
#include "core/SettingsStore.h"

namespace mainwin {

// What the close needs of subsystems above this one; the start-up passes in
// the program's implementer. Without one each call logs its line and gives "".
class ICloseWork {
  public:
    virtual ~ICloseWork() = default;
    // Quits the word processor when the program started it and releases it.
    virtual void CloseWordApplication() {
        core::NotPassedIn("ICloseWork.CloseWordApplication", "convert");
    }
    // Deletes the Book Cleaner's work pages.
    virtual void DeleteCleanerTempFiles() {
        core::NotPassedIn("ICloseWork.DeleteCleanerTempFiles", "cleaner");
    }
    // Keeps the corrector toolbar's place (pulled inside the screen) for its next opening.
    virtual void StoreCorrectorToolbarPosition(const core::PixelRect& /*window*/) {
        core::NotPassedIn("ICloseWork.StoreCorrectorToolbarPosition", "corrector");
    }
    // Work files that their subsystems name ("" when there is none).
    virtual std::string PreviewPictureBmpPath() {
        return core::NotPassedIn<std::string>("ICloseWork.PreviewPictureBmpPath", "pictures");
    }
    virtual std::string RocketWorkFile() {
        return core::NotPassedIn<std::string>("ICloseWork.RocketWorkFile", "rocket");
    }
    virtual std::string CitationFilePath() {
        return core::NotPassedIn<std::string>("ICloseWork.CitationFilePath", "notes");
    }
    // The file name of the word processor's work page of the LIT export.
    virtual std::string LitWordWorkPageName() {
        return core::NotPassedIn<std::string>("ICloseWork.LitWordWorkPageName", "palmlit");
    }
};
core::PassedIn<ICloseWork>& CloseWork();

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
