/*
 * Holds the quick help entries of the three cleaner windows and shows the page for one of them.
 * The caption lists are built from WinText keys, so a caption changed in that table changes here
 * too. The table of entries is built once, on the first call, and the function that returns it is
 * handed to the core help list at program start. ShowCleanerHelp picks an entry by window and
 * passes its caption and both language pages to the window service.
 */
#include "cleaner/CleanerHelp.h"

#include <initializer_list>

#include "cleaner/CleanerMessages.h"
#include "cleaner/CleanerWindow.h"

namespace cleaner {
namespace {

// Keeps the order of the keys and copies each caption into a string of its own.
std::vector<std::string> Texts(std::initializer_list<WinText> keys) {
    std::vector<std::string> texts;
    for (WinText k : keys) texts.push_back(WinCaption(k));
    return texts;
}

// The menus, the table's column heads, the buttons and frames and the three
// stage lists.
std::vector<std::string> BookCleanerCaptions() {
    using T = WinText;
    return Texts({T::Script,
                  T::Load,
                  T::New,
                  T::ImportOld,
                  T::Save,
                  T::SaveAs,
                  T::Delete,
                  T::DeleteFile,
                  T::Table,
                  T::AddRow,
                  T::AddRowAfter,
                  T::AddRowBefore,
                  T::CutRow,
                  T::CopyRow,
                  T::DeleteRow,
                  T::PasteRowAfter,
                  T::PasteRowBefore,
                  T::CleanTable,
                  T::CheckAll,
                  T::UncheckAll,
                  T::Font,
                  T::Comment,
                  T::CommentEditor,
                  T::ShowInWindow,
                  T::FindWhat,
                  T::ReplaceBy,
                  T::Case,
                  T::RegExp,
                  T::Use,
                  T::N,
                  T::LoadedBook,
                  T::Apply,
                  T::Whole,
                  T::Selection,
                  T::RemRow,
                  T::Editor,
                  T::Show,
                  T::Help,
                  T::InputFileBeforeFormatting,
                  T::InputFileAfterFormatting,
                  T::OutputFileFb2});
}

// The boxes, buttons and options, the menus of the boxes and of the history
// lists, and the tooltips.
std::vector<std::string> FindReplaceCaptions() {
    using T = WinText;
    return Texts({T::Find,
                  T::Replace,
                  T::FindF3,
                  T::ReplaceF4,
                  T::ReplaceAll,
                  T::NewSearch,
                  T::Help,
                  T::WholeWord,
                  T::MatchCase,
                  T::RegExp,
                  T::Down,
                  T::Up,
                  T::Selection,
                  T::AutoFindNext,
                  T::MarkReplaced,
                  T::ReplaceAsHtml,
                  T::PasteCtrlVShiftIns2,
                  T::PasteSelected,
                  T::PasteAsRegExpHex,
                  T::ClearAndPaste,
                  T::ClearCtrlDel,
                  T::DeleteDel,
                  T::AddToHistory,
                  T::Remove,
                  T::RemoveAll,
                  T::SaveAs,
                  T::LoadFromFile,
                  T::DifferBetweenUpperAndLower,
                  T::FindReplaceRegularExpressions});
}

// A subset of the list above: regular expressions, marking, HTML replacement, the clipboard and
// the history lists have no captions here.
std::vector<std::string> FragmentFindReplaceCaptions() {
    using T = WinText;
    return Texts({T::Find, T::Replace, T::ReplaceAll, T::NewSearch, T::Help, T::WholeWord,
                  T::MatchCase, T::Down, T::Up, T::Selection, T::AutoFindNext,
                  T::DifferBetweenUpperAndLower});
}

// The rows stand in the order of CleanerHelpWindow, because CleanerHelpOf uses the enum value as
// the index: FragmentFindReplace is 2 and gets the FindReplaceFragmentF row. A new window needs
// its value and its row at the same place.
const std::vector<core::QuickHelp>& CleanerHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"CleanUpF", "FC_BookCleanerRus.html0", "FC_BookCleanerEng.html0",
         WinCaption(WinText::BookCleanerQuickHelp), BookCleanerCaptions()},
        {"FindReplaceWbF", "FC_FindReplaceRus.html0", "FC_FindReplaceEng.html0",
         "Find/Replace \"Quick Help\"", FindReplaceCaptions()},
        {"FindReplaceFragmentF", "CrafterFindReplaceHelpRus.htm", "CrafterFindReplaceHelpEng.htm",
         "Find/Replace \"Quick Help\"", FragmentFindReplaceCaptions()},
    };
    return table;
}

// Initialised for the side effect of the call, which lists the help at program start; the value
// itself is not read, hence maybe_unused.
[[maybe_unused]] const bool CleanerHelpListed =
    core::ListQuickHelpAtStart("cleaner", &CleanerHelpTable);

}  // namespace

const core::QuickHelp& CleanerHelpOf(CleanerHelpWindow window) {
    // The value must have a row in the table, as operator[] does not check the index.
    return CleanerHelpTable()[static_cast<size_t>(window)];
}

void ShowCleanerHelp(CleanerHelpWindow window, float width, float height) {
    const core::QuickHelp& pages = CleanerHelpOf(window);
    // The service gets both pages, Russian before English, rather than one already chosen.
    CleanerWindowWork()->ShowQuickHelp(pages.Caption, pages.Russian, pages.English, width, height);
}

}  // namespace cleaner
