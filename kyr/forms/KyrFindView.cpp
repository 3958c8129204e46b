/*
 * Connects find and replace to the main form's source view. Changes and finds both end in a sync
 * of the form, so the view follows the document model, and the range kept by ShowFound later
 * decides where the find window may stand.
 */
#include "kyr/forms/KyrFindView.h"

#include "editops/Transforms.h"
#include "kyr/KyrState.h"
#include "kyr/forms/FindWindowPlacement.h"
#include "kyr/forms/Form1.h"
#include "platform/webview/WebViewSurface.h"

namespace kyr {

html::Document* KyrFindView::Document() {
    html::Browser* view = Kyr().Editor.View;
    return view ? view->GetDocument() : nullptr;
}

void KyrFindView::MarkChanged(int32_t undoSteps) {
    KyrState& k = Kyr();
    k.Editor.UndoCount = static_cast<int16_t>(undoSteps);
    k.BookUnchanged = false;
    // The engine changed the model: the view shows it now, also when no
    // further find follows.
    form_.SyncView();
}

void KyrFindView::ShowFound(const html::TextRange& found) {
    // The range is kept first because the scrolling below works on the stored copy, after the view
    // has been synced.
    foundRange_ = found;
    form_.SyncView();
    editops::ScrollFoundRangeIntoView(&foundRange_, foundRange_.Doc());
}

std::pair<std::string, std::string> KyrFindView::HistoryFiles(bool regExp) {
    const KyrState& k = Kyr();
    if (regExp) return {k.RegExpFindHistoryFile, k.RegExpReplaceHistoryFile};
    return {k.FindHistoryFile, k.ReplaceHistoryFile};
}

std::string KyrFindView::HistoryFolder() {
    return Kyr().FindReplaceHistoryFolder;
}

bool KyrFindView::PlaceFindWindow(wxTopLevelWindow& findWindow) {
    html::TextRange range = foundRange_;
    html::Document* doc = Document();
    // Before the first find the stored range has no document, so the current selection stands in;
    // foundRange_ itself stays untouched.
    if (!range.Doc() && doc) range = html::GetSelection(doc).CreateRange();
    const int statusHeight = form_.Status ? form_.Status->GetSize().GetHeight() : 0;
    return PlaceFindWindowAwayFromRange(findWindow, form_, *form_.View().View(), statusHeight,
                                        range);
}

}  // namespace kyr
