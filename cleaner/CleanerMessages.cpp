#include "cleaner/CleanerMessages.h"

namespace cleaner {

namespace {

struct WindowTextEntry {
    WinText Id;
    const char* Text;
};

constexpr WindowTextEntry WindowTexts[] = {
    {WinText::BookCleaner, "Book Cleaner"},
    {WinText::Script, "script"},
    {WinText::Table, "table"},
    {WinText::Comment, "comment"},
    {WinText::Apply, "apply"},
    {WinText::Whole, "whole"},
    {WinText::Selection, "selection"},
    {WinText::Load, "load"},
    {WinText::Save, "save"},
    {WinText::New, "new"},
    {WinText::AddRow, "add row"},
    {WinText::RemRow, "rem row"},
    {WinText::Editor, "editor"},
    {WinText::Show, "show"},
    {WinText::Help, "help"},
    {WinText::LoadedBook, "loaded book"},
    {WinText::DynamicHtmlEditor, " Dynamic Html Editor"},
    {WinText::TypeFontNameAndPress, "type font name  and press Enter or choose it from the list"},
    {WinText::ForeColor, "fore color"},
    {WinText::BackColor, "back color"},
    {WinText::ApplyForWholeText, "apply for whole text"},
    {WinText::HTMLFragmentEditorFindReplace, " HTML Fragment Editor \"Find/Replace\""},
    {WinText::Find, "find"},
    {WinText::Replace, "replace"},
    {WinText::ReplaceAll, "replace all"},
    {WinText::NewSearch, "new search"},
    {WinText::WholeWord, "whole word"},
    {WinText::MatchCase, "match case"},
    {WinText::DifferBetweenUpperAndLower, "differ between upper and lower case"},
    {WinText::Down, "down"},
    {WinText::Up, "up"},
    {WinText::AutoFindNext, "auto-find next"},
    {WinText::FindReplace, " Find/Replace"},
    {WinText::DropArrow, "\xE2\x96\xBC"},
    {WinText::FindF3, "find (F3)"},
    {WinText::ReplaceF4, "replace (F4)"},
    {WinText::RegExp, "RegExp"},
    {WinText::FindReplaceRegularExpressions, "find/replace regular expressions"},
    {WinText::MarkReplaced, "mark replaced"},
    {WinText::ReplaceAsHtml, "replace as html"},
    {WinText::PasteCtrlVShiftIns, "paste  (Ctrl+V, Shift+Ins)"},
    {WinText::PasteCtrlVShiftIns2, "paste (Ctrl+V, Shift+Ins)"},
    {WinText::PasteSelected, "paste selected"},
    {WinText::PasteAsRegExpHex, "paste as RegExp hex"},
    {WinText::ClearAndPaste, "clear and paste"},
    {WinText::ClearCtrlDel, "clear (Ctrl+Del)"},
    {WinText::DeleteDel, "delete (Del)"},
    {WinText::AddToHistory, "add to history"},
    {WinText::Remove, "remove"},
    {WinText::RemoveAll, "remove all"},
    {WinText::SaveAs, "save as"},
    {WinText::LoadFromFile, "load from file"},
    {WinText::Form2, "Form2"},
    {WinText::ApplyOnChange, "apply on change"},
    {WinText::FindReplaceHtmlCodes, " Find/Replace Html Codes"},
    {WinText::FindWhat, "find what"},
    {WinText::ReplaceWith, "replace with"},
    {WinText::Cancel, "cancel"},
    {WinText::SearchOptions, "search options"},
    {WinText::ReplaceBy, "replace by"},
    {WinText::Case, "case"},
    {WinText::Use, "use"},
    {WinText::N, "N"},
    {WinText::ImportOld, "import old"},
    {WinText::Delete, "delete"},
    {WinText::AddRowAfter, "add row after"},
    {WinText::AddRowBefore, "add row before"},
    {WinText::CutRow, "cut row"},
    {WinText::CopyRow, "copy row"},
    {WinText::DeleteRow, "delete row"},
    {WinText::PasteRowAfter, "paste row after"},
    {WinText::PasteRowBefore, "paste row before"},
    {WinText::CleanTable, "clean table"},
    {WinText::CheckAll, "check all"},
    {WinText::UncheckAll, "uncheck all"},
    {WinText::Font, "font"},
    {WinText::CommentEditor, "comment editor"},
    {WinText::ShowInWindow, "show in window"},
    {WinText::DeleteFile, "delete file"},
    {WinText::BookCleanerQuickHelp, " Book Cleaner \"Quick Help\""},
    {WinText::BookCleanerCommentEditor, "Book Cleaner: Comment Editor"},
    {WinText::FCBookCleanerRusHtml0, "FC_BookCleanerRus.html0"},
    {WinText::FCBookCleanerEngHtml0, "FC_BookCleanerEng.html0"},
    {WinText::InputFileBeforeFormatting, "input file: before formatting"},
    {WinText::InputFileAfterFormatting, "input file: after formatting"},
    {WinText::OutputFileFb2, "output file (fb2)"},
};

}  // namespace

const char* WinCaption(WinText id) {
    for (const WindowTextEntry& e : WindowTexts)
        if (e.Id == id) return e.Text;
    return "";
}

}  // namespace cleaner
