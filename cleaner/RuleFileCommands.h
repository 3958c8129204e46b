#pragma once
// The Book Cleaner window's rule-file commands as far as they compute: the
// caption, the path "save as" writes, the paths of a multi-selection, the
// deletion of rule files, what closing the window releases, and the import
// of an old text rule file, which waits for the window's pages.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cleaner {

// What the import and the deletion need of the window.
class ICleanerWindow {
  public:
    virtual ~ICleanerWindow() = default;
    virtual void SetScope(int16_t scope) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // A new empty table under "New.bcf" (not saved).
    virtual void NewCleanUpFile() = 0;
    // The default comment page, then the table page from the rule set.
    virtual void ShowDefaultCommentAndTable() = 0;
    // Both pages have loaded since they were last asked for.
    virtual bool PagesReady() = 0;
    // Writes the shown table and comment to the current rule file.
    virtual bool WriteCleanUpFile() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};

// " Book Cleaner (FOR EXPERTS ONLY): " and the file name, marked when the
// table is not saved.
std::string CleanerCaption(const std::string& path, bool notSaved);

// The chosen name with the extension bcf in place of its own.
std::string SaveAsPath(const std::string& chosen);
// The question asked before "save as" replaces a file.
std::string ReplaceQuestion(const std::string& path);

// A dialog result: one full path, or the folder and then names, NUL-separated.
std::vector<std::string> SelectedPaths(const std::string& dialogResult);

// Deletes the rule files that exist; the shown one makes the window start a
// new table first. The stage bindings stay. Returns the number deleted.
int32_t DeleteCleanUpFiles(const std::vector<std::string>& paths, ICleanerWindow& window);

// When the window closes: the rule set is emptied (its row count stays) and
// the work pages go; the current rule file stays, so the window shows it as
// saved when it opens again.
void ReleaseCleanUpRuleSet();

// Imports an old .dat rule file as a new rule file of the rule folder with the
// same name: the table is shown, and written once both pages have loaded
// within ten seconds of the millisecond clock.
bool ReadOldCleanUpFile(const std::string& path, ICleanerWindow& window);

inline constexpr uint32_t PageWaitLimitMs = 10000;
// Processes window messages until `ready` answers true or the limit has
// passed on the millisecond clock; false on the time-out.
bool WaitForPages(const std::function<bool()>& ready);

}  // namespace cleaner
