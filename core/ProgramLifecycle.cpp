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

}  // namespace core
