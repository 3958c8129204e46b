/*
 * Keeps the reading position of the source view by pasting an anchor at the top of the visible
 * text and later scrolling to it. The undo depth that InsertTempBookmark returns has to be handed
 * to GoToTempBookmark, which can then undo the paste if no other step followed it. Otherwise the
 * anchor is removed as HTML.
 */
#include "kyr/TempBookmarks.h"

#include "platform/html/TextRange.h"

namespace kyr {

namespace {

// Two pixels in from the left edge, on the top edge of the visible text.
constexpr int AnchorPointX = 2;
constexpr int AnchorPointY = 0;

html::Element* UsableElement(html::Document& doc, const std::string& id) {
    if (id.empty()) return nullptr;
    html::Element* e = doc.GetElementsByName(id).Item(0);
    return e && e->SourceIndex() >= 1 ? e : nullptr;
}

// The anchor's step taken back when it is still the last one and the anchor
// is there.
void TakeBackTempBookmark(html::Document& doc, size_t placedAt) {
    if (placedAt == 0 || doc.UndoDepth() != placedAt ||
        doc.GetElementsByName(TempBookmarkId).Length() == 0)
        return;
    doc.Undo();
    // Without this a redo would bring the anchor back.
    doc.DropRedo();
}

}  // namespace

void RemoveTempBookmarks(html::Document& doc) {
    html::ElementCollection anchors = doc.GetElementsByName(TempBookmarkId);
    for (html::Element* e : anchors) e->SetOuterHtml("");
}

size_t InsertTempBookmark(html::Document& doc, size_t placedBefore) {
    html::Element* body = doc.Body();
    // An earlier anchor stays where it is, so its depth is handed back unchanged.
    if (!body || body->ScrollTop() <= 0) return placedBefore;
    TakeBackTempBookmark(doc, placedBefore);
    RemoveTempBookmarks(doc);
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    if (!r.Doc()) r = html::CreateTextRange(&doc);
    if (!r.MoveToPoint(AnchorPointX, AnchorPointY)) return 0;
    const size_t depth = doc.UndoDepth();
    r.PasteHtml(std::string("<A id=") + TempBookmarkId + "></A>");
    // Going from depth 5 to 6 returns 6; a paste that made no step or several returns 0, which
    // leaves the removal to RemoveTempBookmarks.
    return doc.UndoDepth() == depth + 1 ? doc.UndoDepth() : 0;
}

void ScrollToAnchorOrOffset(html::Document& doc, const std::string& id1, const std::string& id2,
                            int y) {
    html::Element* e = UsableElement(doc, id1);
    if (!e) e = UsableElement(doc, id2);
    if (e) {
        e->ScrollIntoView();
        return;
    }
    if (y >= 1) doc.GetWindow().ScrollTo(0, y);
}

void GoToTempBookmark(html::Document& doc, const std::function<void()>& focusView,
                      size_t placedAt) {
    // The -1 switches off the scroll to an offset: without an anchor the view is not scrolled
    // here.
    ScrollToAnchorOrOffset(doc, TempBookmarkId, "", -1);
    if (focusView) focusView();
    TakeBackTempBookmark(doc, placedAt);
    RemoveTempBookmarks(doc);
}

}  // namespace kyr
