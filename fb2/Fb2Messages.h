#pragma once
// The texts of the fb2 windows: one table, so that a caption is written once
// and a misspelt name does not compile.
#include <string>

namespace fb2 {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    BookDescription,
    VuviderBookSectionEditor,
    MakeVuviderBookFile,
    VuviderBookDescription,
    VuviderBookFileName,
    BookForLibrary,
    ImportDescription,
    ImportId,
    IdStart,
    GenerateId,
    Dashes,
    Short,
    LatinFilename,
    KeepPictureSizes,
    MultiEmptyLines,
    NoEmptyLines,
    ZipFile,
    SaveAsUtf8,
    NoLineEnds,
    MakeBook,
    LoadDescription,
    CleanDescription,
    MakeFilename,
    CleanFbDir,
    Help,
    ReadBook,
    GoToFile,
    Validate,
    LoadToKyr,
    TheBookWasSavedAs,
    RightArrow,
    RightShift,
    LeftArrow,
    LeftShift,
    NoLevels,
    RemoveLevels,
    Remove,
    RemoveSelectedItem,
    Test,
    TestSectionTree,
    Apply,
    InsertSectionsIntoTheBook,
    Show,
    MakeVuviderBookFileQuick,
    LoadVuviderBookDescription,
    VuviderBookFilesFilter,
};

const char* WinCaption(WinText id);

// The status texts of the VuviderBook writer, in the interface language.
enum class Fb2Status {
    CodingCover,
    RemovingUnusedTags,
};

std::string StatusText(Fb2Status id);

// The messages of the VuviderBook export, in the interface language.
enum class Fb2Msg {
    KyrMissingValidate,
    KyrMissingLoad,
    KyrMissing,
};

std::string MessageText(Fb2Msg id);

}  // namespace fb2
