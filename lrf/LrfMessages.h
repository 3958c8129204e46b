#pragma once
// The texts of the lrf windows: one table, so that a caption is written once
// and a misspelt name does not compile.

namespace lrf {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    OpenLrsFile,
    SaveLrsFile,
    SaveLrsFileAs,
    Exit,
    Undo,
    Redo,
    ValidateLrs,
    MakeLrf,
    File,
    Edit,
    EBook,
    ValidateAgainst,
    Schema,
    Namespace,
    AutoLoadBook,
    ChangeValidatorFont,
    LoadingFileWaitPlease,
    FileLoaded,
    FileSaved,
    MakeLrfFile,
    CoverPictureStyle,
    SaveFileAs,
    RemoveAltDelAddAlt,
    Add,
    Remove,
    Import,
    Book,
    Reader,
    TypeFontNameAndPress,
    BookPage,
    ValidateFailedLrs,
    Output,
    FontSizePt,
    Bold,
    Hyphenate,
    PageBreaks,
    Toc,
    PageHeaders,
    PageFooters,
    Images,
    Links,
    Styles,
    Options,
    MakeBook,
    TestBook,
    CleanKavoVarnelDir,
    Help,
    StopLrf,
    MakeWidthTable,
};

const char* WinCaption(WinText id);

}  // namespace lrf
