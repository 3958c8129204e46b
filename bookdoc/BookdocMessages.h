#pragma once
// Messages of the book-document routines as (English, Russian) UTF-8 pairs,
// chosen by the interface language.
#include <cstdint>
#include <string>

namespace bookdoc {

enum class BookdocMsg {
    NoWordInLanguageBox,
    LanguageAlreadyInList,  // follows the language
    NoWordInGenreBox,
    GenreAlreadyInListStart,  // "the word " ...
    GenreAlreadyInListEnd,    // ... " is already in the list"
    NothingSelected,
    FileNotFound,        // followed by the path
    DamagedFile,         // followed by the path
    CannotWriteFile,     // followed by the path
    FileTooLarge,        // "%1" is the limit in MB; followed by the path
    CannotReadFile,      // followed by the path
    NotEnoughMemory,     // followed by the path
    CannotWritePicture,  // followed by the picture's name
};

std::string MessageText(BookdocMsg id);

// The FileTooLarge message for a file at path and a limit in bytes.
std::string FileTooLargeText(const std::string& path, uint64_t limit);

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    SearchPath,
    LibraryPath,
    MoveBooks,
    Find,
    Stop,
    ShowLog,
    BookCoverPicture,
    DragAndDropPictureFile,
    Browse,
    Remove,
    Author,
    Title,
    Subtitle,
    Annotation,
    Add,
    Default,
    KeepGenre,
    Genre,
    Language,
    ParagraphIndent06,
    OriginalFileName,
    LatinFilename,
    CompressFile,
    Hyphenate,
    KeepPictureSizes,
    Rating,
    SaveFileAs,
    SetFcPath,
    CleanFcPath,
    Make,
    Cancel,
};

const char* WinCaption(WinText id);

// The status texts of the book-document routines, in the interface language.
enum class BookdocStatus {
    ArrangingPictures,
    RemovingFcTags,
    UnusedTags,
    RemovingStyleTags,
    RemovingFontTags,
    RemovingBadAscii,
    PreparingLinks,
    RemovingUnusedTags,
    InsertingLineEnds,
    InsertingPageBreaks,
    InsertingPageBreaksPercent,
    PreparingPageBreaks,
    MarkingBadTags,
    GettingLeft,
    GettingMiddle,
    ReplacingMiddle,
    GettingRight,
    WritingLeft,
    WritingMiddle,
    WritingRight,
    BadTagsReplaced,
    MakingTree,
    GettingRest,
    PreparingNbsp,
    WritingRest,
    TagTreeFinished,
};

std::string StatusText(BookdocStatus id, const std::string& first = "",
                       const std::string& second = "");

}  // namespace bookdoc
