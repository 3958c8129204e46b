#include "readview/TempBookmark.h"

#include <algorithm>
#include <string>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "readview/LinePaging.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// The anchor's changes are no edit: out of the undo history, and the book's
// saved state as it was before.
class AsideFromHistory {
  public:
    explicit AsideFromHistory(html::Document& doc) : doc_(doc), saved_(core::Session().BookSaved) {
        doc_.BeginAsideChange();
    }
    ~AsideFromHistory() {
        doc_.EndAsideChange();
        core::Session().BookSaved = saved_;
    }
    AsideFromHistory(const AsideFromHistory&) = delete;
    AsideFromHistory& operator=(const AsideFromHistory&) = delete;

  private:
    html::Document& doc_;
    bool saved_;
};

std::string TempAnchorHtml() {
    return std::string("<A id=") + TempAnchorId + "></A>";
}

// In page mode the anchor goes to the first whole line. A line that starts
// at the top of the text area (as near as the view scrolls) or below it is
// one; a line the top cuts, or one above it (the view's nearest to a point
// between paragraphs), gives way to the next, found just below its bottom
// (beyond the end of a line the view finds no text). Where the view finds no
// text at the corrected point, the anchor stays at the first one.
void ToFirstWholeLine(LineProbe& probe, int margin) {
    const ReadingViewState& v = ReadingView();
    html::TextRange& range = probe.Range();
    const html::TextRange first = range;
    bool found = true;
    if (AtPlace(v.LineTop, margin)) return;
    if (v.LineTop < margin)
        found = probe.At(0, v.LineBottom + 1);
    else
        found = probe.At(0, v.LineTop + 1);
    if (!found) range = first;
}

// With the engine's scroll nothing covers a line the top edge cuts: it is
// the first line shown when more than half of it shows (one that shows a
// pixel of itself is not read there).
void ToFirstLineMostlyShown(LineProbe& probe, int margin) {
    const ReadingViewState& v = ReadingView();
    if (v.LineTop >= margin || v.LineBottom - margin > (v.LineBottom - v.LineTop) / 2) return;
    html::TextRange& range = probe.Range();
    const html::TextRange first = range;
    if (!probe.At(0, v.LineBottom + 1)) range = first;
}

// The word of the last return, as a character of the book, and where the
// return left the view and the book.
struct KeptPlace {
    bool Set = false;
    // A place restored as a share of the book's height (the last run's).
    bool ByShare = false;
    double Share = 0;
    int Position = 0;
    int Top = 0;
    uint64_t Version = 0;
};

KeptPlace& Kept() {
    static KeptPlace kept;
    return kept;
}

// The character the anchor was put before: the word that started the page
// (an empty anchor at a block's start may read back as the end of the block
// before). -1 without the anchor.
int& AnchorWord() {
    static int word = -1;
    return word;
}

int AnchorPosition(html::Document& doc) {
    html::ElementCollection found = doc.GetElementsByName(TempAnchorId);
    html::TextRange at(&doc, 0, 0);
    if (found.Length() == 0 || !at.MoveToElementText(found.Item(0))) return -1;
    return AnchorWord();
}

// Brings the line of the word at `position` to `margin` from the view's top.
bool BackToWord(html::Document& doc, int position, int margin);
// The margin a return keeps above the line it brings back.
int ReturnMargin() {
    return InEditorMode() ? 0 : ReadingView().PageMargin;
}

void KeepPlace(html::Document& doc, int position) {
    KeptPlace& k = Kept();
    k.Set = position >= 0 && doc.Body();
    if (!k.Set) return;
    k.ByShare = false;
    k.Position = position;
    k.Top = doc.Body()->ScrollTop();
    k.Version = doc.ShapeVersion();
}

}  // namespace

TempBookmarkTimerHooks& TempBookmarkTimer() {
    static TempBookmarkTimerHooks hooks;
    return hooks;
}

void SetTempBookmark() {
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!doc || !body || body->ScrollTop() <= 0) return;
    // A relayout inside another (a zoom resizes the book screen) keeps the
    // place of the first: the view may already stand elsewhere.
    if (ReaderControls().TempBookmarkSet && doc->GetElementsByName(TempAnchorId).Length() > 0)
        return;
    // A view that stands where the last return left it keeps that return's
    // word: the first line shown here may start before it (the editor's
    // lines are longer), and the next mode would begin its page there.
    const KeptPlace& k = Kept();
    int position = 0;
    const bool unmoved =
        k.Set && !k.ByShare && k.Version == doc->ShapeVersion() && k.Top == body->ScrollTop();
    if (unmoved) position = k.Position;
    ReaderControls().TempBookmarkSet = true;
    Kept().Set = false;
    RemoveTempBookmarks();
    // The anchor goes before the word, never over a character of it.
    if (!unmoved && !FirstLineShown(*doc, position)) return;
    html::TextRange at(doc, position, position);
    AsideFromHistory aside(*doc);
    at.PasteHtml(TempAnchorHtml());
    AnchorWord() = position;
}

bool FirstLineShown(html::Document& doc, int& position) {
    const int margin = ReadingView().PageMargin;
    LineProbe probe(doc);
    // Just inside the text area: the line that ends at its top edge is not
    // the first one shown.
    if (!probe.At(0, margin + 1)) return false;
    if (OwnPageScroll())
        ToFirstWholeLine(probe, margin);
    else
        ToFirstLineMostlyShown(probe, margin);
    html::TextRange& at = probe.Range();
    at.Collapse(true);
    position = at.Start();
    return true;
}

void StartTempBookmarkTimer() {
    CallHook(TempBookmarkTimer().Start, TempBookmarkDelayMs);
}

void ReturnToTempBookmark() {
    CallHook(TempBookmarkTimer().Stop);
    // A place set waits for the page's new size: where it stands in the
    // layout that goes would be lost with the anchor.
    ReaderControlsState& controls = ReaderControls();
    ReadingWindow* window = Window();
    controls.ReturnAtPageSize = false;
    if (controls.TempBookmarkSet && window && !window->PageHasViewSize()) {
        controls.ReturnAtPageSize = true;
        return;
    }
    // The return measures the whole book: a long one being laid out returns
    // when all of it is.
    html::Document* doc = BookDoc();
    if (doc && doc->Surface().LaidOutInPart(*doc))
        return doc->Surface().WhenLaidOut(*doc, [doc] {
            if (BookDoc() == doc) ReturnToTempBookmark();
        });
    html::Element* body = BookBody();
    ReadingViewState& v = ReadingView();
    if (body) {
        v.DocumentHeight = body->ScrollHeight();
        ElementJump jump;
        jump.Name = TempAnchorId;
        jump.Position = -1;
        jump.Centre = true;
        GoToElement(jump);
        // The mark is empty: where a line wraps just before the word it may
        // stand at the end of the line above. The page starts with the
        // word's line; a view that scrolls as the engine does, with no
        // covers, shows it at its top edge as the jump does.
        if (doc && AnchorPosition(*doc) >= 0)
            BackToWord(*doc, AnchorWord(), OwnPageScroll() ? ReturnMargin() : 0);
        // The covers hide the lines cut at the place returned to, in the new
        // layout, and the page numbers are its.
        UpdatePageCovers();
        UpdatePageNumbers();
        v.ScrollPosition = body->ScrollTop();
        if (v.DocumentHeight != 0) v.RelativeScrollPosition = v.ScrollPosition / v.DocumentHeight;
    }
    // Only a return to a place set takes the focus: a resize alone (a box
    // coming up at the start) keeps it where it is.
    bool& pending = ReaderControls().TempBookmarkSet;
    if (pending)
        if (ReadingWindow* w = Window()) w->FocusBookNow();
    pending = false;
    const int position = doc ? AnchorPosition(*doc) : -1;
    RemoveTempBookmarks();
    if (doc && position >= 0) KeepPlace(*doc, position);
    ReaderControls().StyleRelayoutPending = false;
}

namespace {

bool BackToShare(html::Document& doc, double share) {
    const int top = RoundEven(share * doc.Body()->ScrollHeight());
    doc.GetWindow().ScrollTo(0, top);
    if (!OwnPageScroll() || InEditorMode()) return true;
    // The top of a page the turns reach stays that page: its line already
    // starts the page.
    if (PageTopIndex(ReaderPageTops(), top) < 0) AlignPageToLine(false, false);
    return true;
}

bool BackToWord(html::Document& doc, int position, int margin) {
    // The word's first character (past a line end, which has no place on
    // the screen), and the line it stands in.
    html::TextRange word(&doc, position, position + 1);
    html::Rect box = word.GetBoundingClientRect();
    for (int step = 0; step < 2 && box.Height <= 0; ++step) {
        word.MoveStart("character", 1);
        word.MoveEnd("character", 1);
        box = word.GetBoundingClientRect();
    }
    // The probe goes into the character: a point before it, where the line
    // wraps just there, is also the end of the line above.
    LineProbe probe(doc);
    if (box.Height <= 0 ||
        !probe.At(box.Left + std::max(1, box.Width * 3 / 4), box.Top + box.Height / 2))
        return false;
    doc.GetWindow().ScrollBy(0, ReadingView().LineTop - margin);
    return true;
}

}  // namespace

void ReturnToKeptPlace() {
    KeptPlace& k = Kept();
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!k.Set || !doc || !body || doc->ShapeVersion() != k.Version || body->ScrollTop() != k.Top)
        return;
    // The program's own move: the bar it sets is no step of a person's.
    const ProgramMove move;
    if (k.ByShare ? !BackToShare(*doc, k.Share) : !BackToWord(*doc, k.Position, ReturnMargin()))
        return;
    ReadingViewState& v = ReadingView();
    v.ScrollPosition = body->ScrollTop();
    v.DocumentHeight = body->ScrollHeight();
    if (v.DocumentHeight != 0) v.RelativeScrollPosition = v.ScrollPosition / v.DocumentHeight;
    k.Top = body->ScrollTop();
    UpdatePageCovers();
    UpdatePageNumbers();
}

void KeepShareOfPlace(double share) {
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    KeptPlace& k = Kept();
    k.Set = doc && body;
    if (!k.Set) return;
    k.ByShare = true;
    k.Share = share;
    k.Top = body->ScrollTop();
    k.Version = doc->ShapeVersion();
}

void RemoveTempBookmarks() {
    html::Document* doc = BookDoc();
    if (!doc) return;
    // Taken back exactly when the book's text has not changed since;
    // otherwise each anchor left is cut out.
    if (doc->RevertAsideChange()) return;
    const int count = doc->GetElementsByName(TempAnchorId).Length();
    if (count == 0) return;
    {
        AsideFromHistory aside(*doc);
        for (int i = 0; i < count; ++i) {
            html::ElementCollection found = doc->GetElementsByName(TempAnchorId);
            if (found.Length() == 0) break;
            found.Item(0)->SetOuterHtml("");
        }
    }
    doc->ForgetAsideChange();
}

}  // namespace readview
