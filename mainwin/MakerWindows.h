#pragma once
// The one road from a make-e-book command to its export window. Each export
// window kind registers here (created on first use, shown owned or unowned,
// refreshed when another book is loaded); a kind that has not registered keeps
// its launcher command unregistered, so its menu items and toolbar button stay
// greyed. The window itself is behind a small interface, so the launchers and
// the refresh pass run without windows.
#include <functional>
#include <memory>
#include <string>

#include "mainwin/EbookMakers.h"

namespace core {
struct BookSession;
}

namespace mainwin {

// In the order of the refresh pass; the last one is never refreshed.
enum class MakerKind {
    Reader,
    ILiad,
    Lrf,
    Rocket,
    Lit,
    Palm,
    Hiebook,
    Fb2,
    BookImage,
    Franklin,
    Psion,
    FcFile,
    Imp,
    MultiBookImage,
};
inline constexpr int MakerKindCount = 14;

class IMakerWindow {
  public:
    virtual ~IMakerWindow() = default;
    // Shows the window modeless, above the main window when owned.
    virtual void Show(bool owned) = 0;
    // The window's open flag: loaded and not asked to close.
    virtual bool IsOpen() const = 0;
    // Brings the window's author, title and output name up to the book (the
    // windows that refresh themselves: reader, iLiad, LRF, Rocket,
    // VuviderBook, page-image, own book file and IMP).
    virtual void RefreshFromBook() {}
    virtual void TakeFocus() {}
    // Closes the window; closing stores its option boxes in the settings.
    virtual void Close() {}
    // What the refresh pass writes itself in the other windows (LIT, Palm,
    // Hiebook, Franklin, Psion): a box by name ("BookTitleB", "BookAuthorB",
    // "BookNameB"; null when the window has none), the value of its "latin
    // filename" box, its output name made with that value (Palm's ignores
    // it), its hidden load buttons, its "save file as" label centred, and the
    // removal of its cover picture.
    virtual ITextBox* Box(const std::string& /*name*/) { return nullptr; }
    virtual bool LatinFileName() const { return false; }
    virtual void MakeOutputName(bool /*latin*/) {}
    virtual void HideLoadButtons() {}
    virtual void ShowSaveAsLabel() {}
    virtual void RemovePicture() {}
    // The LIT window: makes the book at once through the word processor.
    virtual void MakeLitFileWithWord() {}
    // The VuviderBook window: true when the user chose to stop because the
    // notes are not formatted.
    virtual bool CheckForUnformattedNotes() { return false; }
};

using MakerWindowFactory = std::function<std::unique_ptr<IMakerWindow>()>;

// Registers the kind's window (made by `factory` on its first launch) and
// its launcher command.
void RegisterMakerWindow(MakerKind kind, MakerWindowFactory factory);
// Forgets every kind, its window and its launcher command (tests, shutdown).
void ClearMakerWindows();
// A window of the kind is registered (its launcher is there).
bool MakerWindowRegistered(MakerKind kind);
// The kind's window when it has been made, else null.
IMakerWindow* MakerWindow(MakerKind kind);

// The launcher command name of the kind ("ShowMakeFcFileForm" ...).
const char* MakerLauncherName(MakerKind kind);
// Runs the launcher of the kind for the book: its checks, then its window.
// False when nothing was shown or made.
bool LaunchMakerWindow(MakerKind kind, core::BookSession& book);

// A make without a window, for a run over many books: the book the editor
// holds is made with these values into the folder under the name, with the
// kind's stored options. No question is asked.
struct BatchBookValues {
    std::string Author, Title, Genre, Serie, Cover;
    std::string OutputFolder, OutputName;
};
struct BatchOutcome {
    bool Made = false;
    std::string OutputPath;  // when made
    std::string Failure;     // why not, for the run's log
    bool Kept = false;       // the person kept the book there: none made, none failed
};
using MakerBatchEntry = std::function<BatchOutcome(const BatchBookValues&)>;
// Each kind registers its entry where its maker lives; an empty one removes it.
void RegisterMakerBatchEntry(MakerKind kind, MakerBatchEntry entry);
// Null when the kind has none (yet).
const MakerBatchEntry* MakerBatchEntryFor(MakerKind kind);
void ClearMakerBatchEntries();

// Closes the kind's window when it is open, so that a run over many books
// makes them with the options it showed.
void CloseMakerWindow(MakerKind kind);

// True when the main window holds text; it then has offered to save the
// book's changes.
bool CheckBookBeforeMaking(core::BookSession& book);

// Refreshes every open export window in the fixed order with the book's
// title and author, then the element browser. With keepFocus false each refreshed window takes the
// focus in turn.
void RefreshBookMakerWindows(core::BookSession& book, bool keepFocus);

}  // namespace mainwin
