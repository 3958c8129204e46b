#pragma once
// The texts of the editops windows: one table, so that a caption is written once
// and a misspelt name does not compile.

namespace editops {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    InsertTable,
    Apply,
    Close,
};

const char* WinCaption(WinText id);

}  // namespace editops
