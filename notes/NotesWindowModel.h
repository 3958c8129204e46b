#pragma once
// What the notes and links window shows and does, without the window: the two
// lists with their element arrays, page cells and selections, the attribute
// fields, the totals, the kind chooser and the editing commands on the live
// book. The window mirrors this state into its controls after each command.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "notes/NotesLists.h"

namespace notes {

// The entries of the kind chooser, in their order.
const std::vector<std::string>& ListKinds();

// One list of the window: its rows (the element array beside the texts and
// page cells), the selected rows, the row with the focus and the top row.
struct NotesList {
    ListRows Rows;
    std::vector<bool> Selected;
    int Current = -1;
    int Top = 0;
    // Kind of the rows ("all notes", ...): also the caption of the list's frame.
    std::string Kind;
    bool CaptionRed = false;
    // Moves on with every build of the rows.
    uint64_t Version = 0;

    void Fill(ListRows rows);
    void Clear() { Fill({}); }
    int Count() const { return static_cast<int>(Rows.size()); }
    int SelectedCount() const;
    // The row selected by program (only it), the focus on it.
    void SelectOnly(int row);
    html::Element* CurrentElement() const;
};

// The texts of the attribute fields and the counters.
struct NotesFields {
    std::string NameT, HrefT, AnchorTypeT;
    std::string TotBookmarksT, TotLinksT, BmkSelT, LnkSelT;
};

class NotesWindowModel {
  public:
    // `book`: the live book document (null when none); `pageHeight`: the book
    // view's page height in pixels.
    NotesWindowModel(std::function<html::Document*()> book, std::function<int()> pageHeight);

    NotesList Notes, Links;
    NotesFields Fields;
    // The kind chooser's text.
    std::string ChooserText;
    std::string Caption = " Bookmarks and Links";
    bool Busy = false;
    std::string NewNoteName, ChosenAnchorName, ChosenAnchorTarget, ChosenAnchorList;
    // The page of a place where the view numbers its pages itself (unset:
    // whole page heights).
    std::function<int(int offsetTop)> PageOf;
    // Called whenever the caption or the busy state changes.
    std::function<void()> CaptionChanged;
    // A free note name ("uBmk_" and six digits), "" when none is found.
    std::function<std::string(html::Document&)> MakeNoteName;

    // Opening and closing: the kind setting read and validated, written back.
    void Open();
    void Close() { StoreListKindSetting(true); }
    void StoreListKindSetting(bool readChooser);

    // The builders.
    void ListAllNotes(bool reselectNew);
    void ListBadNotes();
    void ListEmptyNotes();
    void ListNotesOfChosenLink();
    void ListAllLinks();
    void ListEmptyLinks();
    void ListLinksOfChosenNote();
    void RebuildListsByKind();
    void UpdateSelectionCounters();

    // A click in a list, after its selection and focus row were set.
    void NotesClick();
    void LinksClick();
    // A kind chosen from the chooser's drop-down.
    void ChooseKind(const std::string& kind);

    // Editing on the book.
    void AddNote();
    void AddLinkToNote();
    void ShowChosenAnchorAttributes(const std::string& kind);
    void ChangeChosenAnchorAttributes();
    void RemoveChosenNotes();
    void RemoveAllNotes();
    void RemoveChosenLinks();
    void RemoveAllLinks();
    void ClearAnchorFields();
    // Selects the chosen row's element in the book and brings it into view;
    // false when there is none.
    bool GoToChosenNote();
    bool GoToChosenLink();

  private:
    html::Document* Book() const;
    PageNumbering Pages() const;
    void ShowBusyCaption(const std::string& text);
    void RestoreIdleCaption();
    void ListNothing();
    void WriteTotals();
    void MarkChanged(html::Document& doc);
    void RebuildNotesAfterRemoval();
    void RebuildLinksAfterRemoval();
    void RemoveRows(NotesList& list, bool notes, bool selectedOnly, const std::string& busyText);
    // Fills `list` with the rows of `build`, the busy text shown when the
    // collection walked is not empty.
    void BuildRows(NotesList& list, bool walksLinks, const std::string& busyText,
                   ListRows (*build)(const html::Document&, const PageNumbering&));
    // Selects row 0 by program (running the click handling) when there is one.
    void SelectFirstRow(NotesList& list);
    void UnsetNote(html::Element* e);
    void UnsetLink(html::Element* e);
    bool GoTo(const NotesList& list);

    std::function<html::Document*()> book_;
    std::function<int()> pageHeight_;
};

}  // namespace notes
