#pragma once
// The book's links while it is shown: note pop-ups over note links, links
// followed by a click, and the reader's own bookmarks. Everything works on the
// live book document through its object model; the note window itself lies
// above this folder and is reached through LinkWindows().
#include <cstdint>
#include <string>

#include "core/PassedIn.h"
#include "platform/html/Dom.h"

namespace readview {

// The note pop-up's program-wide state (not saved). The note window reads
// NoteHtml, sets PointerOverNote and calls NoteWindowClosed when it goes.
struct NoteState {
    bool NoteWindowShown = false;
    bool PointerOverNote = false;
    std::string LastNoteHref;  // as written in the book
    std::string NoteHtml;
};
NoteState& Notes();
void ResetNotes();
// The note window has closed, in whatever way.
void NoteWindowClosed();

// The grace after the pointer leaves the links.
inline constexpr int NoteWaitUnloadMs = 300;
// The steps BuildNoteText takes past the note's first element.
inline constexpr int16_t NoteStepLimit = 20;
// A selection wider than this is the reader selecting text: no pop-up.
inline constexpr int NoteSelectionWidthLimit = 30;

// The windows a link opens, which lie above this folder.
class ILinkWindows {
  public:
    virtual ~ILinkWindows() = default;
    // The note window: shows NoteHtml beside the link, closes, and starts its
    // wait before it closes.
    virtual void ShowCommentWin(html::Element& link);
    virtual void UnloadCommentWin();
    virtual void StartWaitUnload(int ms);
    // The system's browser, given the address as one argument.
    virtual bool OpenInBrowser(const std::string& address);
};
core::PassedIn<ILinkWindows>& LinkWindows();

// The book document's mouse move at client (x, y); `at` is the element the
// event found there (null: looked up).
void ShowNotePopupOnHover(html::Document& doc, int32_t x, int32_t y, html::Element* at = nullptr);
// A press inside the page.
void CloseNotePopup();
// A click at client (x, y): true when it reached an internal link's target.
bool FollowClickedLink(html::Document& doc, int32_t x, int32_t y);
// "set bookmark": the selection goes into a new "rBmk_" anchor.
void AddReaderBookmark(html::Document& doc);

// NoteHtml := the note whose anchor element has source index s.
void BuildNoteText(html::Document& doc, int32_t s, int16_t limit);
// The link that holds `e` (a bold word inside a link), at the same place;
// `e` becomes that link, or null.
bool FindEnclosingLink(html::Element*& e);
// The red report for a link whose target is missing.
std::string MissingNoteReport(const std::string& name);
// The three-line message of "set bookmark" without a selection (UTF-8).
std::string NoSelectionForBookmarkMessage();

// Registers "AddReaderBookmark".
void BindLinkServices();

}  // namespace readview
