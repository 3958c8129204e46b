/*
 * Keeps the help pages, captions and button hints of the four windows in one table, which is
 * listed with the core at program start and read by window through ShelfscopeHelpOf.
 */
#include "shelfscope/ShelfscopeHelp.h"

namespace shelfscope {
namespace {

const std::vector<core::QuickHelp>& ShelfscopeHelpTable() {
    // The table is built at the first call, so it is ready even when that call comes during the
    // start-up of another source file's globals.
    static const std::vector<core::QuickHelp> table = {
        {"BrowserF",
         "ShelfscopeHelpRus.htm",
         "ShelfscopeHelpEng.htm",
         "Shelfscope Help",
         {"go back", "see history", "go forward", "refresh", "stop", "find text", "decrease font",
          "increase font", "show search engines list", "show search window",
          "show net libraries list", "add to library list", "show help", "go",
          "drop a link here to download it", "show downloads"}},
        {"LinkListF libraries",
         "ShelfscopeLibrariesHelpRus.htm",
         "ShelfscopeLibrariesHelpEng.htm",
         "Net Libraries Quick Help",
         {"remove", "rename", "done", "default", "help"}},
        {"LinkListF search engines",
         "ShelfscopeSearchHelpRus.htm",
         "ShelfscopeSearchHelpEng.htm",
         "Net Search Quick Help",
         {"remove", "rename", "done", "default", "help"}},
        {"PWdownloader",
         "DownloaderHelpRus.htm",
         "DownloaderHelpEng.htm",
         "Shelfscope Help",
         {"restart selected job", "stop selected job", "delete selected job", "downloader settings",
          "downloader help", "click on column header here to see full text"}},
    };
    return table;
}

// This constant exists for the call that sets it, which runs while globals are initialized; its
// value is not read here.
[[maybe_unused]] const bool ShelfscopeHelpListed =
    core::ListQuickHelpAtStart("shelfscope", &ShelfscopeHelpTable);

}  // namespace

const core::QuickHelp& ShelfscopeHelpOf(ShelfscopeHelpWindow window) {
    // The enum's value is the row number and is not checked, so a new window needs its row at the
    // same position in the table.
    return ShelfscopeHelpTable()[static_cast<size_t>(window)];
}

}  // namespace shelfscope
