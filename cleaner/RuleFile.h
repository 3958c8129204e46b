#pragma once
// The Book Cleaner's rule set in memory and its binary rule files (.bcf):
// a row count, the scope, then per rule the find and replacement texts in
// UTF-16LE with their last-byte indexes and three flag words, then the
// comment page to the end of the file. Rule texts are held as UTF-8.
//
// The rule file shown in the window is the settings' CleanerRuleFile; the
// stage bindings are CleanerInBeforeFile, CleanerInAfterFile and
// CleanerOutputFile (bare names in the rule folder, or "none"). The rule
// folder and the work pages are the global definitions' CleanerFolder,
// CleanerTmpPage, CleanerCommentTmpPage and CleanerCommTmpPage.
#include <cstdint>
#include <string>
#include <vector>

namespace cleaner {

// The word a set flag cell holds.
inline constexpr const char* Checked = "CHECKED";

struct CleanUpRuleSet {
    std::vector<std::string> FindTexts, ReplaceTexts;
    std::vector<std::string> CaseFlags, RegExpFlags, EnabledFlags;
    int32_t CleanUpRowCount = 0;
    // The scope field of the file last read: 3 selection, 4 whole book.
    int16_t Scope = 0;
};
CleanUpRuleSet& RuleSet();
void ResetRuleSet();

// The five arrays made 0..lastIndex long, emptied.
void RedimCleanUpRuleSet(int32_t lastIndex);

// Reads a rule file into the rule set. `name` (when it exists) is read, else
// the current rule file; with `dataOnly` the current rule file stays as it
// was and a file without rows answers false. Without `dataOnly` the comment
// page goes to its work page. A file whose row count or a length promises
// more bytes than it holds is refused: false, no rule loaded, a line in the
// error log.
bool LoadCleanUpFile(bool dataOnly, const std::string& name);

// At every book load: the rule set counts no rows.
void ReadCleanUpFileType();

// Deletes the three work pages of the Book Cleaner.
void DeleteCleanerTempFiles();

}  // namespace cleaner
