/*
 * Does the rule-file work behind the cleaner window: names and captions, splitting dialog results,
 * deleting files and importing old text rules. The window is reached through ICleanerWindow. The
 * import is the longest path: parse into the shared rule set, switch the current rule file, have
 * the pages shown, wait for them while messages are processed, then let the window write the file.
 */
#include "cleaner/RuleFileCommands.h"

#include "cleaner/RuleFile.h"
#include "cleaner/RuleTable.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/winapi/EventLoop.h"

namespace cleaner {

namespace {

const std::string CaptionStart = " Book Cleaner (FOR EXPERTS ONLY): ";

}  // namespace

bool WaitForPages(const std::function<bool()>& ready) {
    const uint32_t start = winapi::TimeGetTime();
    while (!ready()) {
        // Unsigned subtraction stays right when the clock wraps: a start of 4294967290 and a
        // reading of 4 give 10 ms.
        if (winapi::TimeGetTime() - start > PageWaitLimitMs) return false;
        // Messages must keep flowing or the pages could not finish loading; other handlers of the
        // program can therefore run during the wait.
        winapi::PumpMessages();
        winapi::PollPause();
    }
    return true;
}

std::string CleanerCaption(const std::string& path, bool notSaved) {
    return CaptionStart + core::FileOperation(core::FaFileName, path) +
           (notSaved ? " (NOT SAVED)" : "");
}

std::string SaveAsPath(const std::string& chosen) {
    // An empty choice stays empty instead of becoming a bare ".bcf".
    if (chosen.empty()) return "";
    return core::FileOperation(core::FaPathNoExtension, chosen) + ".bcf";
}

std::string ReplaceQuestion(const std::string& path) {
    return "File exists:\r\n" + path + "\r\nReplace?";
}

std::vector<std::string> SelectedPaths(const std::string& dialogResult) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= dialogResult.size()) {
        const size_t nul = dialogResult.find('\0', start);
        const std::string part =
            dialogResult.substr(start, nul == std::string::npos ? nul : nul - start);
        // Empty parts are dropped, so closing NULs add no path. The parts D, a, b become the paths
        // of a and b inside D; a single part is returned as it is.
        if (!part.empty()) parts.push_back(part);
        if (nul == std::string::npos) break;
        start = nul + 1;
    }
    if (parts.size() < 2) return parts;
    std::vector<std::string> paths;
    for (size_t i = 1; i < parts.size(); ++i) paths.push_back(core::JoinPath(parts[0], parts[i]));
    return paths;
}

int32_t DeleteCleanUpFiles(const std::vector<std::string>& paths, ICleanerWindow& window) {
    int32_t deleted = 0;
    for (const std::string& path : paths) {
        if (!core::FileExists(path)) continue;
        // The window lets go of the file before it is deleted. The setting is read again for each
        // path, because starting a new table can change it.
        if (core::EqualsNoCaseAscii(path, core::Settings().CleanerRuleFile))
            window.NewCleanUpFile();
        if (core::DeleteFiles(path)) ++deleted;
    }
    return deleted;
}

void ReleaseCleanUpRuleSet() {
    const int32_t rows = RuleSet().CleanUpRowCount;
    // Index 0 leaves one blank row in the lists while the row count keeps its value, so the count
    // may exceed the lists; RowsHtml checks both.
    RedimCleanUpRuleSet(0);
    RuleSet().CleanUpRowCount = rows;
    DeleteCleanerTempFiles();
}

bool ReadOldCleanUpFile(const std::string& path, ICleanerWindow& window) {
    int32_t type = 0;
    if (!ParseOldCleanUpFile(core::ReadWholeFile(path), type)) {
        window.ShowMessage(core::Msg("cannot import file", "импорт невозможен") + "\r\n" +
                           core::Utf8Text(core::ShownPath(path)));
        return false;
    }
    std::string& current = core::Settings().CleanerRuleFile;
    // Set before the window is asked to write, since it writes to the current rule file.
    current = core::JoinPath(core::Globals().CleanerFolder,
                             core::FileOperation(core::FaFileNameNoExtension, path) + ".bcf");
    window.SetScope(static_cast<int16_t>(type));
    window.SetCaption(CleanerCaption(current, false));
    window.ShowDefaultCommentAndTable();
    if (WaitForPages([&window] { return window.PagesReady(); })) window.WriteCleanUpFile();
    // True says that the old file was parsed, not that the new one was written.
    return true;
}

}  // namespace cleaner
