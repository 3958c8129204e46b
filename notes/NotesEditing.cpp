// The editing commands of the notes and links window on the live book. Each
// command that changes the book is one undo step of the document, counted
// for the editor's Undo.
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "corrector/FormatSelection.h"
#include "editops/Paste.h"
#include "notes/NotesMessages.h"
#include "notes/NotesWindowModel.h"
#include "platform/html/TextRange.h"
#include "readview/PageCovers.h"
#include "textlib/HtmlLinks.h"

namespace notes {
namespace {

constexpr const char* TemporaryIdPrefix = "__$$$__";

void Tell(MsgId id) {
    core::MsgInfo(Msg(id));
}

// Groups every change made while it lives into one undo step.
class OneUndoStep {
  public:
    // The step opens here and closes in the destructor, so it is also closed when the block is
    // left early or by an exception.
    explicit OneUndoStep(html::Document& doc) : doc_(doc) { doc_.BeginStep(); }
    ~OneUndoStep() { doc_.EndStep(); }
    // Copying is barred because a second copy would end the same step twice.
    OneUndoStep(const OneUndoStep&) = delete;
    OneUndoStep& operator=(const OneUndoStep&) = delete;

  private:
    html::Document& doc_;
};

// The anchor replaced by its content (its tags go, blanks squeezed).
void UnwrapAnchor(html::Element* e) {
    // The element is replaced in the document here, so callers make this their last use of it.
    std::string outer = e->OuterHtml();
    e->SetOuterHtml(textlib::RemoveAnchorTags(outer));
}

}  // namespace

void NotesWindowModel::MarkChanged(html::Document& doc) {
    // A count of 1 is right only because each command here puts all its changes into a single
    // OneUndoStep. Call this after that step has closed.
    corrector::SetUndoStepCount(doc, 1);
    core::Session().BookSaved = false;
}

void NotesWindowModel::AddNote() {
    // Cleared before any check, so after a refused or failed call the name is empty and does not
    // still show the previous note.
    NewNoteName.clear();
    html::Document* doc = Book();
    if (!doc) return;
    html::Selection sel = html::GetSelection(doc);
    if (sel.Type() == "None") return Tell(MsgId::AddNoteNoSelection);
    html::TextRange range = sel.CreateRange();
    // MakeNoteName is a callback that may be unset; the name is then empty and the command is
    // refused below.
    const std::string name = MakeNoteName ? MakeNoteName(*doc) : "";
    // Never a note without a name: the book stays as it is.
    if (name.empty()) return Tell(MsgId::AddNoteNoFreeName);
    {
        OneUndoStep step(*doc);
        // The name stands in the tag without quotes, so it must hold no blank or ">", which would
        // end the value early. The selected markup is read before the paste replaces it.
        range.PasteHtml("<A name=" + name + ">" + range.HtmlText() + "</A>");
    }
    MarkChanged(*doc);
    NewNoteName = name;
    ListAllNotes(true);
}

void NotesWindowModel::AddLinkToNote() {
    html::Document* doc = Book();
    if (!doc) return;
    if (Notes.Current < 0) return Tell(MsgId::AddLinkNoNote);
    html::TextRange range = html::GetSelection(doc).CreateRange();
    if (range.Text().empty()) return Tell(MsgId::AddLinkNoText);
    html::Element* note = Notes.CurrentElement();
    if (!note) return;
    const std::string name = NoteName(note);
    // The random id marks the new link so that it can be found again after the paste, which gives
    // back no element.
    const std::string id = TemporaryIdPrefix + core::RandomDigitString(16);
    {
        OneUndoStep step(*doc);
        range.PasteHtml("<A id=" + id + " href=\"#" + name + "\">" + range.HtmlText() + "</A>");
        if (html::Element* link = doc->GetElementById(id)) {
            // The address is set once more on the element itself, so it reads exactly "#" and the
            // name whatever the paste made of it. The temporary id is then removed inside the same
            // step, so one undo takes back all of it.
            link->SetAttribute("href", "#" + name);
            link->RemoveAttribute("id");
        }
    }
    MarkChanged(*doc);
    ListLinksOfChosenNote();
}

void NotesWindowModel::ShowChosenAnchorAttributes(const std::string& kind) {
    Fields.NameT.clear();
    Fields.HrefT.clear();
    Fields.AnchorTypeT.clear();
    ChosenAnchorName.clear();
    ChosenAnchorTarget.clear();
    // Any other kind gives no list, and the call then only empties the fields.
    const NotesList* list = kind == "note" ? &Notes : kind == "link" ? &Links : nullptr;
    if (!list) return;
    const html::Element* e = list->CurrentElement();
    if (!e) return;
    const std::string name = NoteName(e), target = LinkTarget(e);
    if (name.empty() && target.empty()) return;
    // The fields can be edited, while ChosenAnchorName and ChosenAnchorTarget keep the values as
    // shown. ChangeChosenAnchorAttributes compares the two pairs to see whether there is a change
    // and whether the anchor is still the same.
    Fields.NameT = ChosenAnchorName = name;
    Fields.HrefT = ChosenAnchorTarget = target;
    // A name alone is "note", a target alone is "link", and both together are "mixed"; neither has
    // already returned above.
    Fields.AnchorTypeT = name.empty() ? "link" : target.empty() ? "note" : "mixed";
}

void NotesWindowModel::ChangeChosenAnchorAttributes() {
    // Rows and scroll positions are noted now because the lists are rebuilt after the change. A
    // list without a selected row gets -1 and is not reselected.
    const int notesTop = Notes.Top, linksTop = Links.Top;
    const int notesRow = Notes.SelectedCount() > 0 ? Notes.Current : -1;
    const int linksRow = Links.SelectedCount() > 0 ? Links.Current : -1;
    const std::string name = core::TrimBlanks(Fields.NameT);
    const std::string target = core::TrimBlanks(Fields.HrefT);
    html::Document* doc = Book();
    const bool same = name == ChosenAnchorName && target == ChosenAnchorTarget;
    NotesList* list = ChosenAnchorList == "notes"   ? &Notes
                      : ChosenAnchorList == "links" ? &Links
                                                    : nullptr;
    // Nothing has been touched yet, so leaving here adds no undo step and does not mark the book
    // as changed.
    if (!doc || (name.empty() && target.empty()) || same || !list) return RestoreIdleCaption();
    ShowBusyCaption("...changing anchor attributes...");
    html::Element* e = list->SelectedCount() > 0 ? list->CurrentElement() : nullptr;
    // The anchor must still be the one the fields were filled from.
    if (!e || NoteName(e) != ChosenAnchorName || LinkTarget(e) != ChosenAnchorTarget)
        return RestoreIdleCaption();
    {
        OneUndoStep step(*doc);
        // An empty field leaves its attribute as it is: a mixed anchor with the target field blank
        // gets only the new name. Taking a role away is the work of UnsetNote and UnsetLink.
        if (!name.empty()) e->SetAttribute("name", name);
        if (!target.empty()) e->SetAttribute("href", "#" + target);
    }
    MarkChanged(*doc);
    RebuildListsByKind();
    auto reselect = [](NotesList& l, int row, int top, auto click) {
        // The rebuilt list may be shorter, so a row past its end is dropped. Past this test the
        // list has at least one row.
        if (row < 0 || row >= l.Count()) return;
        l.Selected[row] = true;
        l.Current = row;
        click();
        // The old scroll position is held within the list: top 9 with 5 rows becomes 4. It is set
        // after the click handler, so the handler cannot undo it.
        l.Top = std::min(top, l.Count() - 1);
    };
    reselect(Notes, notesRow, notesTop, [this] { NotesClick(); });
    reselect(Links, linksRow, linksTop, [this] { LinksClick(); });
    RestoreIdleCaption();
}

void NotesWindowModel::UnsetNote(html::Element* e) {
    // An earlier removal in the same run can have replaced markup that held this element, so one
    // no longer in the document is skipped.
    if (!e || !e->IsAttached()) return;
    e->RemoveAttribute("name");
    e->RemoveAttribute("id");
    // An anchor can be note and link at once. With an address left it stays as a link; otherwise
    // its tags go and its content remains.
    if (core::TrimBlanks(e->GetAttribute("href")).empty()) UnwrapAnchor(e);
}

// The counterpart of UnsetNote: a name that is not blank keeps the anchor as a note, and without
// one only the content stays.
void NotesWindowModel::UnsetLink(html::Element* e) {
    if (!e || !e->IsAttached()) return;
    e->RemoveAttribute("href");
    if (core::TrimBlanks(e->GetAttribute("name")).empty()) UnwrapAnchor(e);
}

// The list is built again in the kind it was showing, so a person working through bad or empty
// notes stays in that view.
void NotesWindowModel::RebuildNotesAfterRemoval() {
    if (Notes.Kind == "bad notes")
        ListBadNotes();
    else if (Notes.Kind == "empty notes")
        ListEmptyNotes();
    else
        ListAllNotes(false);
}

void NotesWindowModel::RebuildLinksAfterRemoval() {
    if (Links.Kind == "empty links")
        ListEmptyLinks();
    else
        ListAllLinks();
}

// The rows' anchors lose their note or link role in one undo step (every
// row, or only the selected ones), then the list is built again.
void NotesWindowModel::RemoveRows(NotesList& list, bool notes, bool selectedOnly,
                                  const std::string& busyText) {
    html::Document* doc = Book();
    if (!doc) return;
    ShowBusyCaption(busyText);
    {
        // One step spans the whole loop, so removing 30 rows is taken back by one Undo.
        OneUndoStep step(*doc);
        // The rows are not altered while the loop runs. They may point to replaced elements
        // afterwards, which is why the list is rebuilt once the step is closed.
        for (int r = 0; r < list.Count(); ++r) {
            if (selectedOnly && !list.Selected[r]) continue;
            if (notes)
                UnsetNote(list.Rows[r].Element);
            else
                UnsetLink(list.Rows[r].Element);
        }
    }
    MarkChanged(*doc);
    if (notes)
        RebuildNotesAfterRemoval();
    else
        RebuildLinksAfterRemoval();
}

void NotesWindowModel::RemoveChosenNotes() {
    if (Book() && Notes.Count() > 0) {
        if (Notes.SelectedCount() == 0)
            Tell(MsgId::RemoveNotesNoRow);
        else
            RemoveRows(Notes, true, true, "...removing selected notes...");
    }
    // RemoveRows sets the busy caption and does not take it back, so its callers restore the idle
    // one on every path.
    RestoreIdleCaption();
}

void NotesWindowModel::RemoveAllNotes() {
    // Unlike RemoveAllLinks, this asks for no selected row. The fields are cleared below even when
    // there was nothing to remove.
    if (Book() && Notes.Count() > 0) RemoveRows(Notes, true, false, "...removing all notes...");
    ClearAnchorFields();
    RestoreIdleCaption();
}

void NotesWindowModel::RemoveChosenLinks() {
    if (Book() && Links.Count() > 0) {
        if (Links.SelectedCount() == 0)
            Tell(MsgId::RemoveLinksNoRow);
        else
            RemoveRows(Links, false, true, "...removing selected links...");
    }
    RestoreIdleCaption();
}

void NotesWindowModel::RemoveAllLinks() {
    if (Book() && Links.Count() > 0) {
        // Every row goes, but only once one of them is selected.
        if (Links.SelectedCount() == 0)
            Tell(MsgId::RemoveAllLinksNoRow);
        else
            RemoveRows(Links, false, false, "...removing selected links...");
    }
    ClearAnchorFields();
    RestoreIdleCaption();
}

// ChosenAnchorName and ChosenAnchorTarget keep their values, but with both fields blank
// ChangeChosenAnchorAttributes returns before it touches the book.
void NotesWindowModel::ClearAnchorFields() {
    Fields.NameT.clear();
    Fields.HrefT.clear();
    Fields.AnchorTypeT.clear();
    Fields.TotBookmarksT.clear();
    Fields.TotLinksT.clear();
}

bool NotesWindowModel::GoTo(const NotesList& list) {
    html::Document* doc = Book();
    html::Element* e = list.CurrentElement();
    // The list can outlive its anchors, for instance after the book was edited, so the element
    // must still be in the document.
    if (!doc || !e || !e->IsAttached()) return false;
    html::TextRange range(doc, 0, 0);
    if (!range.MoveToElementText(e)) return false;
    range.Select();
    // As the reading view's jumps do: its line at the page's top in reader mode.
    readview::GoToElement({.Name = e->GetAttribute("name"),
                           .SecondName = e->Id(),
                           .Position = e->OffsetTop(),
                           .Select = true,
                           .Centre = true,
                           .Element = e});
    return true;
}

bool NotesWindowModel::GoToChosenNote() {
    // The selection is not tested here; GoTo returns false when the list has no current element.
    // GoToChosenLink also demands a selected row.
    return GoTo(Notes);
}

bool NotesWindowModel::GoToChosenLink() {
    if (Links.Count() == 0 || Links.SelectedCount() == 0) return false;
    return GoTo(Links);
}

}  // namespace notes
