#pragma once
// The texts of the editops windows: one table, so that a caption is written once
// and a misspelt name does not compile.
#include <string>

namespace editops {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    InsertTable,
    Apply,
    Close,
};

const char* WinCaption(WinText id);

// The status texts and messages of the edit operations, in the interface
// language; "%1" stands for the value a text names.
enum class MsgId {
    ClipboardChecking,
    ClipboardGetting,
    ClipboardConverting,
    ClipboardLinks,
    ClipboardFormatting,
    AnchorsForPaste,
    ImagesForPaste,
    PreparingPictures,
    ArrangingPictures,
    PreparingFile,
    StyleSheetsNotFound,
    RemovingTables,
    LookingForTitles,
    MakingToc,
    CheckingAnchors,
    FarCodes,
    ChangingDashes,
    EmptyParagraphs,
    SeparatingParagraphs,
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace editops
