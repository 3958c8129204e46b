#include "readview/TempBookmark.h"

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
// at the top of the text area (as near as the view scrolls) is one; a line
// the top cuts gives way to the next, found just below its bottom (beyond
// the end of a line the view finds no text); a point above the first line
// (between paragraphs) gives way to the start of that line. Where the view
// finds no text at the corrected point, the anchor stays at the first one.
void ToFirstWholeLine(LineProbe& probe, int margin) {
    const ReadingViewState& v = ReadingView();
    html::TextRange& range = probe.Range();
    const html::TextRange first = range;
    bool found = true;
    if (AtPlace(v.LineTop, margin)) return;
    if (v.LineTop < margin && margin <= v.LineBottom)
        found = probe.At(0, v.LineBottom + 1);
    else if (v.LineTop > margin && v.LineBottom > margin)
        found = probe.At(0, v.LineTop + 1);
    if (!found) range = first;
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
    ReaderControls().TempBookmarkSet = true;
    RemoveTempBookmarks();
    const int margin = ReadingView().PageMargin;
    LineProbe probe(*doc);
    if (!probe.At(0, margin)) return;
    if (OwnPageScroll()) ToFirstWholeLine(probe, margin);
    // The anchor goes before the word, never over a character of it.
    html::TextRange& at = probe.Range();
    at.Collapse(true);
    AsideFromHistory aside(*doc);
    at.PasteHtml(TempAnchorHtml());
}

void StartTempBookmarkTimer() {
    CallHook(TempBookmarkTimer().Start, TempBookmarkDelayMs);
}

void ReturnToTempBookmark() {
    CallHook(TempBookmarkTimer().Stop);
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
        // The covers hide the lines cut at the place returned to, in the new layout.
        UpdatePageCovers();
        v.ScrollPosition = body->ScrollTop();
        if (v.DocumentHeight != 0) v.RelativeScrollPosition = v.ScrollPosition / v.DocumentHeight;
    }
    // Only a return to a place set takes the focus: a resize alone (a box
    // coming up at the start) keeps it where it is.
    bool& pending = ReaderControls().TempBookmarkSet;
    if (pending)
        if (ReadingWindow* w = Window()) w->FocusBookNow();
    pending = false;
    RemoveTempBookmarks();
    ReaderControls().StyleRelayoutPending = false;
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
