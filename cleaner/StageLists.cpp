/*
 * Binds rule files to the import and output stages and takes a rule file dropped on the table. The
 * bindings are bare file names in the shared settings, reached through StageBinding and joined to
 * the rule folder only for a file test. ChooseStageFile and TableNavigationAllowed can also change
 * the current rule file there; they do not load it but tell the caller to.
 */
#include "cleaner/StageLists.h"

#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace cleaner {

namespace {

// In lower case and without a dot: it is compared with a lowered extension and joined to "*." for
// the folder search.
const std::string RuleExtension = "bcf";

bool IsRuleFileName(const std::string& path) {
    return core::LowerExtension(path) == RuleExtension;
}

std::string InRuleFolder(const std::string& name) {
    return core::JoinPath(core::Globals().CleanerFolder, name);
}

// Lets the folder search append to a plain vector. It holds a reference, so the vector must
// outlive it.
class NameList : public core::IListControl {
  public:
    explicit NameList(std::vector<std::string>& items) : items_(items) {}
    void AddItem(const std::string& item) override { items_.push_back(item); }
    int32_t ListCount() const override { return static_cast<int32_t>(items_.size()); }

  private:
    std::vector<std::string>& items_;
};

}  // namespace

std::string& StageBinding(CleanUpStage stage) {
    core::SettingsState& s = core::Settings();
    switch (stage) {
        case CleanUpStage::Before:
            return s.CleanerInBeforeFile;
        case CleanUpStage::After:
            return s.CleanerInAfterFile;
        default:
            return s.CleanerOutputFile;
    }
}

// The empty name is sorted out before the file test, as it names no file.
std::string StageItemAtLoad(CleanUpStage stage) {
    const std::string& bound = StageBinding(stage);
    if (!bound.empty() && core::FileExists(InRuleFolder(bound))) return bound;
    return "none";
}

StageListItems FillStageList(CleanUpStage stage) {
    StageListItems list;
    list.Items.push_back("none");
    NameList names(list.Items);
    core::ListFilesToControls(core::Globals().CleanerFolder, names, "*." + RuleExtension, nullptr,
                              false);
    list.Shown = StageItemAtLoad(stage);
    return list;
}

// The file test comes before any change, so a missing file leaves both settings untouched. The
// word "none" is accepted in any case.
StageChoice ChooseStageFile(CleanUpStage stage, const std::string& text, bool bindOnly) {
    StageChoice choice;
    if (core::LowerAscii(text) != "none") {
        const std::string path = InRuleFolder(text);
        if (!core::FileExists(path)) {
            choice.Message = core::Msg("file not found", "файл не найден") + "\r\n" +
                             core::Utf8Text(core::ShownPath(path));
            return choice;
        }
        std::string& current = core::Settings().CleanerRuleFile;
        if (!bindOnly && path != current) {
            current = path;
            choice.ShowCurrentFile = true;
        }
    }
    StageBinding(stage) = text;
    choice.Bound = true;
    return choice;
}

bool TableNavigationAllowed(const std::string& url, bool& loadDropped) {
    loadDropped = false;
    const std::string page = core::FileOperation(core::FaFileName, core::Globals().CleanerTmpPage);
    // The empty name is tested first because a search for "" succeeds in every string and would
    // let all navigation through.
    if (!page.empty() && url.find(page) != std::string::npos) return true;
    if (IsRuleFileName(url) && core::FileExists(url)) {
        core::Settings().CleanerRuleFile = url;
        loadDropped = true;
    }
    return false;
}

}  // namespace cleaner
