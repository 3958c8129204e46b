/*
 * Decides what becomes of each navigation of the book view and keeps the session's pending load in
 * step. CheckNavigation may set the ignore flag, TakeDocumentComplete uses it up when the view
 * completes, and FinishBookLoad ends the load, so the calls need this order and the same session.
 */
#include "mainwin/Navigation.h"

#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/Paths.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"

namespace mainwin {

bool IsRefusedUrl(const std::string& url) {
    return url.empty() || url.rfind("http:///", 0) == 0 || url.rfind("ftp:///", 0) == 0 ||
           url.find("::{") != std::string::npos || url.rfind("res://", 0) == 0 ||
           url.find("about:blank") != std::string::npos || url.rfind("\\\\", 0) == 0;
}

bool IsBrowserPictureFormat(const std::string& path) {
    const std::string ext = core::LowerExtension(path);
    for (const char* e : {"bmp", "cur", "emf", "gif", "ico", "jpg", "png", "wmf", "jpeg"})
        if (ext == e) return true;
    return false;
}

NavDecision CheckNavigation(const std::string& url, core::BookSession& book,
                            bool& ignoreNextComplete) {
    core::BookOpening& pending = book.PendingLoad;
    NavDecision d;
    if (pending.Is(core::OpeningMode::EmptyBook) && !pending.ProgramNavigation) {
        ignoreNextComplete = true;
        d.Action = NavAction::Refuse;
        d.Cancel = true;
        return d;
    }
    // Returns before ProgramNavigation is cleared and leaves the ignore flag as it was.
    if (pending.Is(core::OpeningMode::EncodingReload)) {
        d.Action = NavAction::PassUnchecked;
        return d;
    }
    std::string path = ProgramPathOfUrl(url);
    if (path.empty() && url.find("://") == std::string::npos && !url.empty() &&
        url.rfind("about:", 0) != 0)
        path = url;
    // The program's own load of an existing file must not pass for a drop. This comes before the
    // refusal test, so an existing file on a "\\" path is still a drop.
    if (!pending.ProgramNavigation && !path.empty() && core::FileExists(path)) {
        ignoreNextComplete = true;
        d.Cancel = true;
        d.DroppedFilePath = path;
        d.Action = IsBrowserPictureFormat(path) ? NavAction::DropPicture : NavAction::DropBook;
    } else if (IsRefusedUrl(url)) {
        // Worked out first, because pending refers to the very load that DropPendingLoad ends.
        const core::BookOpening kept = OpeningAfterRefusal(pending);
        DropPendingLoad(book);
        book.PendingLoad = kept;
        d.Cancel = true;
        d.Action = NavAction::ShowBlank;
    } else {
        // Clears a mark left by an earlier cancelled navigation, so that this load's completion
        // counts.
        ignoreNextComplete = false;
        d.Action = NavAction::Proceed;
    }
    book.PendingLoad.ProgramNavigation = false;
    return d;
}

bool TakeDocumentComplete(core::BookSession& book, bool& ignoreNextComplete, bool hasDocument) {
    if (ignoreNextComplete) {
        ignoreNextComplete = false;
        DropPendingLoad(book);
        return false;
    }
    // Without a document the pending load and BookSaved stay untouched.
    if (!hasDocument) return false;
    book.BookSaved = true;
    return true;
}

BookReady FinishBookLoad(core::BookSession& book) {
    BookReady ready;
    ready.Caption = "Foliocrafter - " + core::Utf8Text(book.BookName);
    ready.EmptyBookCaret = core::HandleDocumentReady(book, ready.Caption);
    // Comes last, since HandleDocumentReady still works from the pending load.
    DropPendingLoad(book);
    return ready;
}

}  // namespace mainwin
