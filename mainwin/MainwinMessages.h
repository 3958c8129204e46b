#pragma once
// The main window's messages and captions: (English, Russian) UTF-8 pairs,
// chosen by the interface-language setting. A message without a Russian
// wording is shown in English in both languages.
#include <string>

namespace mainwin {

enum class MsgId {
    WebBrowsing,
    FileNotFound,
    EmptyFile,
    TooShortFile,    // "%1" is the length in bytes
    SizeUnreadable,  // the file follows
    NotOfItsKind,    // "%1" is the format's name; the file follows
    ArchiveDamaged,  // the archive follows
    ArchiveLocked,
    ArchiveHoldsNoBook,
    ArchiveNoneChosen,
    NotATextFile,  // the file follows
    FileTooLarge,  // "%1" is the limit in MB
    NotSupportedFormat,
    FileNotFoundLower,
    FileNotFoundNoColon,
    CannotConvert,
    ConvertedTooLarge,  // "%1" is the limit in MB
    ErrorProcessing,
    PicturesLeftOut,  // the pictures follow, one a line
    LastFileNotFound,
    LoadingFoliocrafter,
    LoadingLastBook,
    PreparingBook,
    LoadingBook,
    SaveCaption,
    SaveWait,
    SavedInWorkingFile,
    SavedInBookFile,        // the file follows
    BookNotSaved,           // "%1" is why, "%2" what helps; the file follows on a line of its own
    EditKeptInWorkingFile,  // "%1" is the working file
    DiskFull,
    FileNotWritable,
    DiskFullAdvice,
    NotWritableAdvice,
    OpenDiskFull,
    ReplaceQuestion,  // "%1" is the file name
    Yes,
    No,
    SaveAsNotAvailable,  // "%1" is the extension
    SaveAsUnknownType,   // "%1" is the extension
};

// The text in the interface language (Settings().RusHelp).
std::string Msg(MsgId id);
std::string MsgIn(MsgId id, bool russian);

}  // namespace mainwin
