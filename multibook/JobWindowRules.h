#pragma once
// The MultiBook window's rules that need no window: books added to the job,
// what its pop-up menus offer, the info-list click and the layout.
#include <string>
#include <vector>

#include "multibook/BookInfo.h"
#include "multibook/JobTable.h"

namespace multibook {

// At least 10 bytes and one of txt, htm, html, shtml, doc, rtf, fb2, lit, html0.
bool MultiCheckInputFile(const std::string& path);
// Why the job does not take the file (UTF-8), "" when it does.
std::string InputRefusal(const std::string& path);

struct AddBooksOptions {
    bool DoNotGetInfo = false;
    bool UseWord = false;
    std::string Language;
};
// Appends every acceptable file that is not in the job yet (letter case
// ignored) as a row of the job and of the shown table, reading its book
// information unless told not to. A file it cannot take (empty, of another
// kind) is noted in the job's LeftOut. The message that names the files
// already in the job and those left out, with why ("" when none).
std::string AddBooksToJob(MultiBookJobState& job, html::Document* doc,
                          const std::vector<std::string>& paths, const AddBooksOptions& options,
                          IInfoStatus* status = nullptr);
// The developer's three sample books (with covers) from the program folder.
void AddTestBooks(MultiBookJobState& job, html::Document* doc);
std::vector<std::string> TestBookPaths();

// What the menu of a text field offers.
struct EditMenuState {
    bool ShowInfo = false, ShowGenres = false, GetInfo = false, GetInfoWithWord = false;
    bool operator==(const EditMenuState&) const = default;
};
// A text field's id holds Author, Title, Genre, Serie or Shelf.
bool IsTextFieldId(const std::string& id);
EditMenuState EditMenuFor(const std::string& id, const std::string& extension);
struct MainMenuState {
    bool RemoveSelected = false, RemoveAll = false;
    bool operator==(const MainMenuState&) const = default;
};
MainMenuState MainMenuFor(const std::string& id, int32_t rowCount);

// The field's value after a click on an info line: the line, or with Ctrl
// appended after one blank. False when the field takes no info lines.
bool InfoLineIntoField(const std::string& fieldId, const std::string& current,
                       const std::string& chosen, bool ctrl, std::string& value);

// Bottom-up placement of the rows under the table (client pixels).
struct LayoutHeights {
    int Status = 0, Progress = 0, Buttons = 0, Lists = 0, Labels = 0, Path = 0;
};
struct LayoutTops {
    int Status = 0, Progress = 0, Buttons = 0, Lists = 0, Labels = 0, Path = 0, TableHeight = 0;
    bool operator==(const LayoutTops&) const = default;
};
LayoutTops MultiBookLayout(int clientHeight, const LayoutHeights& heights);
// Below the size it had when it opened the window snaps back: the width
// first, the height on the next resize.
struct SizeSnap {
    bool Snap = false;
    int Width = 0, Height = 0;
    bool operator==(const SizeSnap&) const = default;
};
SizeSnap SnapToLoadSize(int width, int height, int loadWidth, int loadHeight);

}  // namespace multibook
