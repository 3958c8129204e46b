#pragma once
// The texts of the cleaner windows: one table, so that a caption is written once
// and a misspelt name does not compile.
#include <string>

namespace cleaner {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    BookCleaner,
    Script,
    Table,
    Comment,
    Apply,
    Whole,
    Selection,
    Load,
    Save,
    New,
    AddRow,
    RemRow,
    Editor,
    Show,
    Help,
    LoadedBook,
    DynamicHtmlEditor,
    TypeFontNameAndPress,
    ForeColor,
    BackColor,
    ApplyForWholeText,
    HTMLFragmentEditorFindReplace,
    Find,
    Replace,
    ReplaceAll,
    NewSearch,
    WholeWord,
    MatchCase,
    DifferBetweenUpperAndLower,
    Down,
    Up,
    AutoFindNext,
    FindReplace,
    DropArrow,
    FindF3,
    ReplaceF4,
    RegExp,
    FindReplaceRegularExpressions,
    MarkReplaced,
    ReplaceAsHtml,
    PasteCtrlVShiftIns,
    PasteCtrlVShiftIns2,
    PasteSelected,
    PasteAsRegExpHex,
    ClearAndPaste,
    ClearCtrlDel,
    DeleteDel,
    AddToHistory,
    Remove,
    RemoveAll,
    SaveAs,
    LoadFromFile,
    Form2,
    ApplyOnChange,
    FindReplaceHtmlCodes,
    FindWhat,
    ReplaceWith,
    Cancel,
    SearchOptions,
    ReplaceBy,
    Case,
    Use,
    N,
    ImportOld,
    Delete,
    AddRowAfter,
    AddRowBefore,
    CutRow,
    CopyRow,
    DeleteRow,
    PasteRowAfter,
    PasteRowBefore,
    CleanTable,
    CheckAll,
    UncheckAll,
    Font,
    CommentEditor,
    ShowInWindow,
    ShowInNewWindow,
    DeleteFile,
    BookCleanerQuickHelp,
    BookCleanerCommentEditor,
    InputFileBeforeFormatting,
    InputFileAfterFormatting,
    OutputFileFb2,
};

const char* WinCaption(WinText id);

// The messages, status and report texts: (English, Russian) pairs chosen by
// the interface language; "%1" and "%2" stand for the values they name.
enum class MsgId {
    UserCleanUpRow,  // %1 the row's number
    InsertingFragment,
    GettingBookHtml,
    SearchFinished,  // %1 the totals
    FoundReplaced,   // %1 found, %2 replaced
    ReplacingWait,
    GettingText,
    ChunkOf,            // %1 the chunk, %2 the chunks
    MatchOf,            // %1 the match, %2 the matches
    ReplacedCount,      // %1 the count
    FileExistsReplace,  // %1 the file
    Yes,
    No,
    TextNotFound,
    ReplacementsMade,      // %1 the count
    UserCleanUpRegExp,     // %1 the pattern, %2 the replacement
    UserCleanUpReplacing,  // %1 the text, %2 the replacement
    BookCleanerRule,       // %1 the rule file, %2 the row's number
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace cleaner
