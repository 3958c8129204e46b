/*
 * Drives the two lists of the notes and links window and the texts beside them. The kind in
 * ChooserText leads through RebuildListsByKind to one builder, which fills one list from the book
 * and derives the other from the chosen row, if there is one. Clicks enter at NotesClick and
 * LinksClick and rebuild the opposite list, unless that one shows all its elements. The Kind of
 * each list decides this, so the builders set it even when there is no book.
 */
#include "notes/NotesWindowModel.h"

#include <algorithm>
#include <utility>

#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Paste.h"
#include "notes/NotesMessages.h"

namespace notes {

// RebuildListsByKind compares these texts literally and the setting stores them, so a spelling
// changed here has to be changed there too.
const std::vector<std::string>& ListKinds() {
    static const std::vector<std::string> kinds = {"all notes",   "all links",   "bad notes",
                                                   "empty notes", "empty links", "nothing"};
    return kinds;
}

// Selected runs parallel to Rows, so both are replaced together, and Current = -1 means that no
// row is chosen. The raised Version lets a reader tell new rows from those it saw before.
void NotesList::Fill(ListRows rows) {
    Rows = std::move(rows);
    ++Version;
    Selected.assign(Rows.size(), false);
    Current = -1;
    Top = 0;
}

int NotesList::SelectedCount() const {
    return static_cast<int>(std::count(Selected.begin(), Selected.end(), true));
}

void NotesList::SelectOnly(int row) {
    // A row out of range leaves the present selection as it is.
    if (row < 0 || row >= Count()) return;
    Selected.assign(Rows.size(), false);
    Selected[row] = true;
    Current = row;
}

html::Element* NotesList::CurrentElement() const {
    return Current >= 0 && Current < Count() ? Rows[Current].Element : nullptr;
}

NotesWindowModel::NotesWindowModel(std::function<html::Document*()> book,
                                   std::function<int()> pageHeight)
    : MakeNoteName(
          [](html::Document& doc) { return editops::MakeUniqueAnchorName(doc, "uBmk_", "", 6); }),
      book_(std::move(book)),
      pageHeight_(std::move(pageHeight)) {}

html::Document* NotesWindowModel::Book() const {
    return book_ ? book_() : nullptr;
}

PageNumbering NotesWindowModel::Pages() const {
    // The height is asked for at each build, so new rows follow a view whose size has changed.
    PageNumbering pages(pageHeight_ ? pageHeight_() : 0);
    pages.PageOf = PageOf;
    return pages;
}

void NotesWindowModel::ShowBusyCaption(const std::string& text) {
    Busy = true;
    Caption = " " + text;
    if (CaptionChanged) CaptionChanged();
}

void NotesWindowModel::RestoreIdleCaption() {
    Busy = false;
    Caption = " Notes and Links";
    if (CaptionChanged) CaptionChanged();
}

void NotesWindowModel::Open() {
    // The stored kind is made valid first and then copied to the chooser; the other way round an
    // unknown text could reach RebuildListsByKind, which builds no list for it.
    StoreListKindSetting(false);
    ChooserText = core::Settings().BookmarksShowOnLoad;
    RebuildListsByKind();
}

void NotesWindowModel::StoreListKindSetting(bool readChooser) {
    // This is a reference into the settings, so the assignments below change the setting itself.
    std::string& kind = core::Settings().BookmarksShowOnLoad;
    if (readChooser) kind = ChooserText;
    const auto& kinds = ListKinds();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kind = "all notes";
}

// --- the builders ---

void NotesWindowModel::BuildRows(NotesList& list, bool walksLinks, const std::string& busyText,
                                 ListRows (*build)(const html::Document&, const PageNumbering&)) {
    html::Document* doc = Book();
    // Without a book the list stays as the caller left it and no busy caption appears.
    if (!doc) return;
    // The caption goes up before the build and stays up; the calling builder takes it down with
    // RestoreIdleCaption.
    if (!(walksLinks ? doc->Links() : doc->Anchors()).Empty()) ShowBusyCaption(busyText);
    list.Fill(build(*doc, Pages()));
}

void NotesWindowModel::SelectFirstRow(NotesList& list) {
    if (list.Count() == 0) return;
    list.SelectOnly(0);
    // The address tells which list was passed, so the argument has to be the member itself;
    // anything other than Notes is handled as Links.
    if (&list == &Notes)
        NotesClick();
    else
        LinksClick();
}

void NotesWindowModel::ListAllNotes(bool reselectNew) {
    Notes.Clear();
    BuildRows(Notes, false, "...getting all notes...", AllNotes);
    if (Notes.Count() > 0) {
        // With reselectNew the first row named NewNoteName is chosen and also becomes Top; without
        // a match row 0 is chosen. The name is cleared below, so it serves for one build.
        int row = 0;
        if (reselectNew && !NewNoteName.empty())
            for (int r = 0; r < Notes.Count(); ++r)
                if (NoteName(Notes.Rows[r].Element) == NewNoteName) {
                    row = r;
                    Notes.Top = r;
                    break;
                }
        Notes.SelectOnly(row);
        NotesClick();
    }
    Notes.Kind = "all notes";
    if (ChooserText != "all notes") ChooserText = "all notes";
    // NotesClick leaves the links alone while their kind is "all links"; this call replaces them
    // in any case and sets their new kind.
    ListLinksOfChosenNote();
    RestoreIdleCaption();
    Notes.CaptionRed = Links.CaptionRed = false;
    NewNoteName.clear();
    WriteTotals();
}

void NotesWindowModel::ListBadNotes() {
    Notes.Clear();
    Links.Clear();
    BuildRows(Notes, false, "...getting bad notes...", BadNotes);
    Notes.Kind = "bad notes";
    // No row has been selected at this point, so the links stay empty until a note is clicked.
    ListLinksOfChosenNote();
    RestoreIdleCaption();
    Notes.CaptionRed = true;
    Links.CaptionRed = false;
    WriteTotals();
}

void NotesWindowModel::ListEmptyNotes() {
    Notes.Clear();
    Links.Clear();
    BuildRows(Notes, false, "...getting empty notes...", EmptyNotes);
    Notes.Kind = "empty notes";
    SelectFirstRow(Notes);
    ListLinksOfChosenNote();
    RestoreIdleCaption();
    Notes.CaptionRed = true;
    Links.CaptionRed = false;
    WriteTotals();
}

void NotesWindowModel::ListNotesOfChosenLink() {
    Notes.Clear();
    html::Document* doc = Book();
    if (doc && Links.Count() > 0 && Links.SelectedCount() > 0 && Links.CurrentElement()) {
        const std::string target = LinkTarget(Links.CurrentElement());
        Notes.Fill(NotesNamed(*doc, target, Pages()));
    }
    Notes.Kind = "notes of chosen link";
    Notes.CaptionRed = Links.CaptionRed = false;
    WriteTotals();
}

void NotesWindowModel::ListAllLinks() {
    Notes.Clear();
    Links.Clear();
    BuildRows(Links, true, "...getting all links...", AllLinks);
    Links.Kind = "all links";
    SelectFirstRow(Links);
    ListNotesOfChosenLink();
    RestoreIdleCaption();
    Notes.CaptionRed = Links.CaptionRed = false;
    WriteTotals();
}

void NotesWindowModel::ListEmptyLinks() {
    Notes.Clear();
    Links.Clear();
    BuildRows(Links, true, "...getting empty links...", EmptyLinks);
    Links.Kind = "empty links";
    SelectFirstRow(Links);
    ListNotesOfChosenLink();
    RestoreIdleCaption();
    // These flags are set after ListNotesOfChosenLink, which turns both off; set earlier, the red
    // would be lost.
    Notes.CaptionRed = false;
    Links.CaptionRed = true;
    WriteTotals();
}

void NotesWindowModel::ListLinksOfChosenNote() {
    Links.Clear();
    html::Document* doc = Book();
    // A list just filled has rows but no selection, and then the links stay empty.
    if (doc && Notes.Count() > 0 && Notes.SelectedCount() > 0 && Notes.CurrentElement()) {
        const std::string name = NoteName(Notes.CurrentElement());
        Links.Fill(LinksTo(*doc, name, Pages()));
    }
    Links.Kind = "links of chosen note";
    Links.CaptionRed = false;
    WriteTotals();
}

void NotesWindowModel::ListNothing() {
    Notes.Clear();
    Links.Clear();
    Notes.Kind = "notes";
    Links.Kind = "links";
    Notes.CaptionRed = Links.CaptionRed = false;
    Fields.NameT.clear();
    Fields.HrefT.clear();
    Fields.AnchorTypeT.clear();
    ChosenAnchorName.clear();
    ChosenAnchorTarget.clear();
    WriteTotals();
}

void NotesWindowModel::RebuildListsByKind() {
    const std::string kind = ChooserText;
    bool known = true;
    if (kind == "all notes")
        ListAllNotes(false);
    else if (kind == "all links")
        ListAllLinks();
    else if (kind == "bad notes")
        ListBadNotes();
    else if (kind == "empty notes")
        ListEmptyNotes();
    else if (kind == "empty links")
        ListEmptyLinks();
    else if (kind == "nothing")
        ListNothing();
    else
        known = false;
    if (known) WriteTotals();
    ChosenAnchorName = Fields.NameT;
    ChosenAnchorTarget = Fields.HrefT;
}

// The totals follow every build of the lists, a click's too: a row listed is
// a row counted.
void NotesWindowModel::WriteTotals() {
    Fields.TotBookmarksT = std::to_string(Notes.Count());
    Fields.TotLinksT = std::to_string(Links.Count());
}

void NotesWindowModel::UpdateSelectionCounters() {
    Fields.BmkSelT = std::to_string(Notes.SelectedCount());
    Fields.LnkSelT = std::to_string(Links.SelectedCount());
}

void NotesWindowModel::NotesClick() {
    ChosenAnchorList = "notes";
    // In the "all links" view a click on a note must not swap the full list for the links of that
    // one note.
    if (Links.Kind != "all links") ListLinksOfChosenNote();
    ShowChosenAnchorAttributes("note");
    // Counted last, because rebuilding the links drops their selection.
    UpdateSelectionCounters();
}

void NotesWindowModel::LinksClick() {
    ChosenAnchorList = "links";
    // The mirror of the rule in NotesClick: the full list of notes stays, while under "bad notes"
    // a click on a link replaces the notes with those it points to.
    if (Notes.Kind != "all notes") ListNotesOfChosenLink();
    ShowChosenAnchorAttributes("link");
    UpdateSelectionCounters();
}

void NotesWindowModel::ChooseKind(const std::string& kind) {
    ChooserText = kind;
    RebuildListsByKind();
    // The builders for "bad notes" and "nothing" make no click, so without this call the counters
    // would keep the numbers of the former lists.
    UpdateSelectionCounters();
}

}  // namespace notes
