#pragma once
// The main window's messages and captions: (English, Russian) UTF-8 pairs,
// chosen by the interface-language setting.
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
    LrfNotRead,
    FileNotFoundLower,
    FileNotFoundNoColon,
    CannotConvert,
    ConvertedTooLarge,  // "%1" is the limit in MB
    ErrorProcessing,
    PicturesLeftOut,  // the pictures follow, one a line
    OpenedDamaged,    // the file's path and what is wrong with it follow
    LastFileNotFound,
    LoadingFoliocrafter,
    LoadingLastBook,
    PreparingBook,
    LoadingBook,
    LayingOutBook,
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
    ArchiveError,
    RarHeaderBroken,
    RecentFilesGone,
};

// The text in the interface language (Settings().RusHelp).
std::string Msg(MsgId id);
// With "%1" and "%2" replaced by the values the message names.
std::string Msg(MsgId id, const std::string& first, const std::string& second = "");
std::string MsgIn(MsgId id, bool russian);

}  // namespace mainwin
