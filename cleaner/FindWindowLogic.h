#pragma once
// What the find/replace window decides without its controls: the history
// files of each mode, the texts that go into the boxes, and how the window
// keeps its height and moves its buttons when it is widened.
#include <string>

#include "cleaner/FindHistory.h"

namespace cleaner {

// Pasted and taken texts are cut to this many characters.
inline constexpr int MaxBoxText = 50;
int Utf8CharCount(const std::string& utf8);

struct HistoryFilePair {
    std::string Find, Replace;
};
// The files of the plain or the regular-expression histories.
HistoryFilePair HistoryFiles(bool regExp);
// Missing files leave their lists empty.
void LoadHistoryLists(HistoryList& find, HistoryList& replace, bool regExp);
void SaveHistoryLists(const HistoryList& find, const HistoryList& replace, bool regExp);

// A history's own extension and the file dialogs' filter for it.
struct HistoryFileKind {
    std::string Extension, Filter;
};
HistoryFileKind HistoryKind(bool replaceList, bool regExp);
// "save as" to the file the dialog gave: the history's extension replaces the
// chosen one, and an existing file is overwritten only when the user says
// yes. False when nothing was written.
bool SaveHistoryToChosenFile(const HistoryItems& items, const HistoryFileKind& kind,
                             const std::string& chosen);
// "load from file": the chosen file's entries replace the list; a missing
// file changes nothing. The file under its own name is left as it is.
bool LoadHistoryFromFile(HistoryList& list, const std::string& path);

// The text a paste puts in: the given text, else the clipboard's with every
// CR LF pair removed; its first `limit` characters (all of them when the
// limit is 0).
std::string PastedBoxText(const std::string& given, const std::string& clipboard,
                          int limit = MaxBoxText);

// "paste selected": the book's selected text for a box, or the message that
// refuses it.
struct BoxTextPick {
    std::string Text;
    std::string Message;
};
BoxTextPick BookSelectionForBox(const std::string& selected);

// "new search" and the first filling of the find box: a short selection of
// the book (narrower than a block, fewer than 51 characters) is the result;
// a block switches the search to the selection scope and gives "".
std::string TakeSelectionForFind();

// The window's width change: the height snaps back, the width keeps its
// minimum, and the buttons move (and the boxes widen) by Shift.
struct FindWindowFitRequest {
    int Width = 0, Height = 0;
    int FixedHeight = 0, MinWidth = 0;
    int ButtonsRight = 0;  // left + width of the find button
    int Gap = 0;           // kept between the buttons and the right edge
};
struct FindWindowFit {
    int Width = 0, Height = 0;
    int Shift = 0;
};
FindWindowFit FitFindWindow(const FindWindowFitRequest& r);

}  // namespace cleaner
