#pragma once
// One opening of a book into the main window: the file and the road it
// comes by, with what the road brought. The command that opens a book builds
// it and hands it to the opening (mainwin::Show_book) with the session the
// book goes into; that session keeps it as its pending load until the view
// has loaded the book and the post-load handling has run.
#include <string>

namespace core {

// The roads into the editor.
enum class OpeningMode {
    Other,           // no road of its own (and nothing pending): the file is its
                     // own input, the view restores the stored place
    BlankPage,       // the program's blank book page
    ProgramPage,     // a page of the program's help (a teaching book, the help
                     // book), brought in as a file of its own
    NewFile,         // a file brought in from outside the program
    RecentList,      // a row of the recent list, its working file as it is
    RecentReimport,  // a row of the recent list whose input is imported again
    Reload,          // the current book's input imported again
    EncodingReload,  // the working file read again in another code page (the view
                     // reads the file again; nothing else of the opening runs)
    LastBook,        // the last book, reopened at start-up
    FirstRunSample,  // the sample book of the first run
    EmptyBook,       // a new empty book
};

struct BookOpening {
    // The file to open; the opening may replace it by a book out of an archive.
    std::string Path;
    OpeningMode Mode = OpeningMode::Other;
    // The opening is the first of the program's run (until a book has loaded).
    bool FirstAfterStart = false;
    // The post-load handling runs the first-run actions (the first-run
    // sample, or the blank page that stands in for it).
    bool FirstRunActions = false;
    // The book was dropped onto the toolbar, the status bar or a screen
    // cover: the Open dialog starts where it came from.
    bool DroppedOnControls = false;
    // The recent list's row of the book (the list keeps it at its top while
    // the book opens): its input file, else its working file, becomes the
    // book's input. Without a row, the file opened is the input.
    std::string RowInputPath{}, RowLoadedPath{};
    // Of the pending load: the view's next navigation is the one the opening
    // started (the navigation check lets it pass, and clears this).
    bool ProgramNavigation = false;

    bool Is(OpeningMode mode) const { return Mode == mode; }
    // The last book reopened by the first load of the run.
    bool RestoresStartupBook() const { return FirstAfterStart && Mode == OpeningMode::LastBook; }
    // From the recent list: the list keeps its rows as they stand.
    bool FromRecentList() const {
        return Mode == OpeningMode::RecentList || Mode == OpeningMode::RecentReimport;
    }
    bool FromRecentRow() const { return !RowInputPath.empty() || !RowLoadedPath.empty(); }
    // The row whose book this opening brings.
    BookOpening& WithRow(const std::string& inputPath, const std::string& loadedPath) {
        RowInputPath = inputPath;
        RowLoadedPath = loadedPath;
        return *this;
    }
};

}  // namespace core
