#pragma once
// The three stage lists of the Book Cleaner window, which bind rule files of
// the rule folder to the import stages "before" and "after" and to the output
// stage, and the rule file dropped on the table.
#include <string>
#include <vector>

namespace cleaner {

enum class CleanUpStage { Before, After, Output };

// The settings field that holds the stage's binding (a bare name or "none").
std::string& StageBinding(CleanUpStage stage);

// The one item a list shows when the window opens: the bound name when the
// rule folder holds that file, else "none".
std::string StageItemAtLoad(CleanUpStage stage);

// The items of an opened list: "none", then the rule files of the folder in
// the order the listing gives; and the item shown.
struct StageListItems {
    std::vector<std::string> Items;
    std::string Shown;
};
StageListItems FillStageList(CleanUpStage stage);

// A choice in a list. "none" binds only; a vanished file gives the message
// and keeps the binding; another file than the one shown becomes the current
// rule file (unless `bindOnly`) and the window is to show it.
struct StageChoice {
    bool Bound = false;
    bool ShowCurrentFile = false;
    std::string Message;
};
StageChoice ChooseStageFile(CleanUpStage stage, const std::string& text, bool bindOnly);

// A navigation of the table's view: true when it is the table page itself
// (it goes ahead). Anything else is refused; an existing rule file becomes
// the current rule file and `loadDropped` is set, so that the window loads it
// a moment later.
bool TableNavigationAllowed(const std::string& url, bool& loadDropped);

}  // namespace cleaner
