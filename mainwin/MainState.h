#pragma once
// The main window's program-wide state: the open book, the facts about its
// input, the book loader's own state and the book-folder counter (the mode of
// an opening is the core::BookOpening handed to Show_book).
// Tests reset it through ResetMainWin().
#include <cstdint>
#include <string>

#include "core/BookSession.h"

namespace mainwin {

struct MainWinState {
    // The open book's files, folders and names, the one session of the
    // program (core::Session() reads it). The loaded working file is its
    // LoadedPath (core::CurrentBookFile()); reading position, scroll type and
    // the two view styles are the settings' (BookScrollShare, ScrollType,
    // EditStyle, ReadStyle and the reading view's margins).
    core::BookSession Book;
    // The position a new entry 1 of the recent list receives for the open book.
    double EntryPositionShare = 0;
    // The book view body's scroll offset and height as last read.
    double BodyScrollTop = 0, BodyScrollHeight = 0;

    // BookSaved is core::Session().BookSaved, shared with the save prompt.
    bool HelpWindowOpen = false;

    // Work folders of this instance.
    int16_t BookFolderCount = 0;
    std::string InstanceTempFolder;

    std::string ImportTextBuffer;
    int ScrollChangeGuard = 0;
    // The book view's point (client pixels) of the last right-button release:
    // the table pop-up menu's commands work on the table there.
    int32_t MenuPointX = 0, MenuPointY = 0;
    // The book view's point of the last left-button release without Alt: a
    // paste replaces a click-selected element only when it was pressed there.
    int32_t MouseUpPointX = 0, MouseUpPointY = 0;
    int LastPastedPictureNumber = -1;
};

MainWinState& MainWin();
void ResetMainWin();

// Ends the pending load of the session (its opening and the program's
// navigation with it) and the post-load handling's restoring of the start-up
// book.
void DropPendingLoad(core::BookSession& book);
// What stays pending of an opening whose load was refused or failed: an
// empty book's or an encoding reload's (the navigation check goes on reading
// it until the view has loaded a book; the program's navigation is over),
// nothing of the others.
core::BookOpening OpeningAfterRefusal(const core::BookOpening& opening);

// The safety-copy folder of this instance: Temp\tmp<n>\InputCopy. Per
// instance, so that one instance never deletes another's copy.
std::string InputCopyFolder();
// The folder with one trailing "\".
std::string WithSlash(const std::string& folder);
// The blank book page in the program folder.
std::string BlankPagePath();
// The paste browser's empty page FcClipEmpty.htm.
std::string PastePagePath();
// Writes the blank book page to the path ("" for BlankPagePath()); the paste
// page FcClipEmpty.htm gets an empty body.
void MakeBlankPageFile(const std::string& path);
// Points the archive and output work folders of the global definitions into
// this instance's work folder, so that instances never share them.
void UseInstanceWorkFolders();

}  // namespace mainwin
