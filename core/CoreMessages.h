#pragma once
// The texts of the core windows: one table, so that a caption is written once
// and a misspelt name does not compile.

namespace core {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    Settings,
    KeyWords,
    Add,
    Remove,
    Clear,
    Default,
    SetColors,
    SetPath,
    SetIcons,
    SystemCheck,
    Done,
    Cancel,
    ReloadFile,
    Help,
    SetOutputPathForYour,
    Exit,
    EBookType,
    EBookPath,
    Actions,
    Set,
    UnderDevelopment,
    InputFileSettings,
    OutputFileSettings,
    VuviderBook,
    EditorSettings,
    ProgramSettings,
};

const char* WinCaption(WinText id);

}  // namespace core
