#pragma once
// Clicks in the job table: the row buttons open the info list, the genre
// list or the cover dialog under their field; Shift and Ctrl clicks open the
// cell and column views; the edit commands and the word shift of a field; and
// the genre list of the genre panel.
#include <string>
#include <vector>

#include "multibook/JobTable.h"

namespace multibook {

// A place in the window, twips.
struct ListPlace {
    float Left = 0, Top = 0;
    bool operator==(const ListPlace&) const = default;
};
struct ScreenMetrics {
    float EdgeWidth = 2, TwipsPerPixelX = 15, TwipsPerPixelY = 15;
};
// Just under a field's lower left corner: the edge width serves both axes,
// the horizontal scroll is not taken off.
ListPlace PlaceUnderField(int offsetLeft, int offsetTop, int offsetHeight, int scrollTop,
                          const ScreenMetrics& m);

// The window's floating lists and views as the click handling drives them.
class IJobTableLists {
  public:
    virtual ~IJobTableLists() = default;
    virtual bool InfoListShown() = 0;
    virtual void ShowInfoList(int32_t row, const ListPlace& at, const std::string& toolTip) = 0;
    virtual bool GenreListShown() = 0;
    virtual void ShowGenreList(const ListPlace& at) = 0;
    // The cover dialog for the row: the chosen picture, "" when cancelled.
    virtual std::string ChooseCoverPicture(int32_t row) = 0;
    virtual void ShowCellView() = 0;
    virtual void ShowColumnView() = 0;
    virtual void LeaveColumnView() = 0;
};

struct TableClick {
    bool Ctrl = false, Shift = false;
    std::string IdAtPointer;  // the element under the click (IdAtPoint)
};
// Handles one click; false when the engine's own action is to be cancelled
// (a column border is offered).
bool JobTableClick(MultiBookJobState& job, IJobTableWindow& window, IJobTableLists& lists,
                   const TableClick& click, const ScreenMetrics& metrics);

// The field under the last mouse-down: its id, row and (for rows) the
// lower-case extension of the row's input; true for a text field.
struct FieldHit {
    std::string Id, Extension;
    int32_t Row = -1;
    bool TextField = false;
    bool HasPlace = false;
    ListPlace Place;
};
FieldHit HitTestTextField(MultiBookJobState& job, const html::Document& doc,
                          const std::string& idAtPointer, const ScreenMetrics& m);

// The table's own editing commands ("undo", "redo", "delete", "cut",
// "copy", "paste"): run only over a text field.
bool RunTableCommand(MultiBookJobState& job, html::Document& doc, const std::string& idAtPointer,
                     const std::string& command);

// The letters of a code page in upper or lower case.
std::string ChangeLetterCase(const std::string& text, bool upper, int codePage);
// The words of a selected text turned one place to the left, each found
// after the one replaced before (letter case ignored, also inside longer
// words); blanks stay where they were. One word or none: unchanged.
std::string ShiftWordsLeft(const std::string& text);

// --- the genre list ---
const std::vector<std::string>& DefaultMultiBookGenres();
std::vector<std::string> LoadMultiBookGenres(const std::string& path);
// The list into the file; an empty list leaves no file.
void SaveMultiBookGenres(const std::string& path, const std::vector<std::string>& genres);
void WriteDefaultMultiBookGenres(const std::string& path);
// The row's genre at the top of the list; the message to show when nothing
// was added ("" when added).
std::string AddGenreToList(std::vector<std::string>& genres, const std::string& fieldValue);
std::string RemoveGenres(std::vector<std::string>& genres, const std::vector<int>& selected);
// A click on word `index`: it moves to the top, and the field's new value.
std::string TakeGenre(std::vector<std::string>& genres, int index, const std::string& current,
                      bool ctrl);

}  // namespace multibook
