#pragma once
// The texts of the convert windows: one table, so that a caption is written once
// and a misspelt name does not compile.

namespace convert {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    FoundWord,
    ReplaceBy,
    Start,
    Replace,
    Ignore,
    Cancel,
    Add,
    Edit,
    SelIni,
    Help,
    Remove,
    ClearAll,
    Done,
    FoliocrafterHTMLSpellCheck,
    Label1,
};

const char* WinCaption(WinText id);

}  // namespace convert
