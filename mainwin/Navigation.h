#pragma once
// The navigation check of the book view and the drop onto it: which
// navigations pass, which are refused (the blank page is shown instead), and
// what a dropped file becomes.
#include <string>

namespace core {
struct BookSession;
}

namespace mainwin {

enum class NavAction {
    Proceed,        // an ordinary navigation: "...loading book..."
    PassUnchecked,  // an encoding reload
    Refuse,         // cancelled, nothing else (a drop while an empty book is made)
    DropPicture,    // cancelled; insert the picture at the drop point
    DropBook,       // cancelled; TimerWBDrop opens DroppedFilePath
    ShowBlank,      // cancelled; the blank book page is opened instead
};

struct NavDecision {
    NavAction Action = NavAction::Proceed;
    bool Cancel = false;
    std::string DroppedFilePath;
};

// True for the urls the book view must never show.
bool IsRefusedUrl(const std::string& url);
// Picture files the engine shows (bmp, cur, emf, gif, ico, jpg, png, wmf, jpeg).
bool IsBrowserPictureFormat(const std::string& path);

// The check run before every navigation of the book view. Reads the pending
// load of the book's session (the session the opening was handed), updates
// the loader's program navigation (and ends the pending load for a refused
// url) and IgnoreNextComplete as the engine's handler does.
NavDecision CheckNavigation(const std::string& url, core::BookSession& book,
                            bool& ignoreNextComplete);

// The view has completed a navigation, with a document or not. One the
// navigation check marked to be ignored ends the pending load of the book's
// session; one with a document is the book's load, and the book stands as
// saved. True when the window goes on to show the document.
bool TakeDocumentComplete(core::BookSession& book, bool& ignoreNextComplete, bool hasDocument);

// What the end of a load hands back to the window.
struct BookReady {
    // The caption of the book now shown (a later failed opening shows it again).
    std::string Caption;
    // The empty book's caret is still to be placed.
    bool EmptyBookCaret = false;
};
// The loaded book is ready in the view: the post-load handling runs the
// pending load of the book's session with the book's caption, and the load
// ends.
BookReady FinishBookLoad(core::BookSession& book);

}  // namespace mainwin
