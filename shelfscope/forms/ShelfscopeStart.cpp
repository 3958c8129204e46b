#include "shelfscope/forms/ShelfscopeStart.h"

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/ScreenMeasures.h"
#include "core/SettingsDialog.h"
#include "navhelp/forms/PairHelpWindow.h"
#include "shelfscope/BrowserState.h"
#include "shelfscope/FetchmoorJobs.h"
#include "shelfscope/forms/BrowserF.h"

namespace shelfscope {

BrowserF* StartShelfscopeBrowser(const std::vector<std::string>& arguments) {
    float x = 15, y = 15;
    if (!core::ScreenMetrics().TwipsPerPixel(x, y) || x <= 0 || y <= 0) x = y = 15;
    ResetBrowser(x, y);
    navhelp::UseProgramHelpWindow();
    RestoreBrowserSettings();
    // The job list is loaded by the first of the download window and a drop.
    InitFetchmoor(core::ToFsPath(core::Core().ProgramFolder));
    const std::string address = CommandLineAddress(arguments);
    Browser().startAddress = address;
    return BrowserF::Load(address);
}

}  // namespace shelfscope
