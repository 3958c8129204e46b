#include "core/ProgramLifecycle.h"

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/SettingsStore.h"
#include "core/ZoomTest.h"

namespace core {

std::string StartCoreServices(SettingsHost& mainWindow) {
    const std::string verb = Instances().Start();
    InitGlobalDefinitions();
    // The log starts first, so that a refused settings file leaves its line.
    StartErrorLog();
    RestoreSettings(mainWindow, verb == "increase", false);
    StartBrowserZoomTest();
    return verb;
}

bool StopCoreServices(SettingsHost& mainWindow) {
    UpdateProgInstances("decrease");
    // The run that read the settings writes them, whether or not it closes
    // last; a run on the defaults never does, so it cannot overwrite them.
    const bool save = SettingsOwnedByThisRun();
    if (save) {
        Settings().EditorMode = Settings().EditorModeFlag;
        SaveSettings(mainWindow);
    }
    RestoreBrowserZoom(false);
    return save;
}

}  // namespace core
