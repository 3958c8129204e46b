#pragma once
// The main window's program-wide state: the open book, the facts about its
// input, the pending-load flags only the main window reads (the load-mode
// flags that every road into Show_book sets first are in core::Form1()), and
// the book-folder counter. Tests reset it through ResetMainWin().
#include <cstdint>
#include <string>

#include "core/FileOperations.h"

namespace mainwin {

// The open book's paths and view values (row 1 of the recent list mirrors it).
struct CurrentBookRecord {
    // The path of the loaded working file is the core's CurrentBookFile().
    std::string InputPath, BookName, Title, Author;
    double PositionShare = 0;
    std::string ScrollType = "MS";
    int32_t EditorZoom = 1;
    std::string EditorTextColor = "000000", EditorBackColor = "FFFFFF";
    std::string EditorFontFace = "Times New Roman", EditorFontSize = "small",
                EditorFontWeight = "normal";
};

struct MainWinState {
    CurrentBookRecord CurrentBook;
    double EntryPositionShare = 0;

    // The pending-load flags only the main window reads; the load-mode flags
    // that the post-load handling reads too live in core::Form1().
    bool ReimportFromRecentList = false, ProgramNavigation = false;
    // From the start of start-up until the first document is ready.
    bool FirstLoadAfterStart = false;

    // BookSaved is core::Globals().BookSaved, shared with the save prompt.
    bool EditorMode = true;
    bool HelpWindowOpen = false;

    // Facts about the input and the result.
    std::string InputFolder, InputExtension, LoadedFolder, LoadedExtension, LoadedLengthText;
    std::string PictureSourcePath, DescriptionSourcePath, LastOpenFolder;
    core::DateTime InputCreated, InputModified;
    int64_t InputLength = 0;
    bool InputFromArchive = false, AcceptHtmlAsIs = false, DroppedOnControls = false;
    std::string ArchiveBookPath;

    // Work folders of this instance.
    int16_t BookFolderCount = 0;
    // The book folder is the text library's (textlib::HtmlText().BookFolder).
    std::string InstanceTempFolder;

    std::string BookGenre;
    std::string ImportTextBuffer;
    int ScrollChangeGuard = 0;
    int LastPastedPictureNumber = -1;
    bool NbspMarksShown = false;
};

MainWinState& MainWin();
void ResetMainWin();

// Clears every pending-load flag, ours and the shared ones in core::Form1(),
// except FirstRunActions and NewEmptyBook, which the post-load handling clears.
void ClearLoadFlags();
// Gives the core's post-load handling what it reads under its own terms (the
// derived StartupLoadPending and the loaded url) before it runs.
void PublishLoadFlagsToCore();

// The safety-copy folder of this instance: Temp\tmp<n>\InputCopy. Per
// instance, so that one instance never deletes another's copy.
std::string InputCopyFolder();
// The blank book page in the program folder.
std::string BlankPagePath();
// Writes the blank book page to the path ("" for BlankPagePath()); the paste
// page FcClipEmpty.htm gets an empty body.
void MakeBlankPageFile(const std::string& path);
// Points the archive and output work folders of the global definitions into
// this instance's work folder, so that instances never share them.
void UseInstanceWorkFolders();

}  // namespace mainwin
