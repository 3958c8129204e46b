#pragma once
// The note pop-up's logic: where the window goes beside its link, the page it
// shows, and its wait before it closes. The window itself is CommentF.
#include <cstdint>
#include <string>
#include <vector>

namespace navhelp {

// The note window's fixed client size.
inline constexpr int NoteWindowWidth = 436, NoteWindowHeight = 190;
// The gap between the link and the window, and the least distance from the
// screen's top and left edges.
inline constexpr int NoteMargin = 4, NoteScreenFloor = 1;
// The web view sits this far below the window's top and this much shorter.
inline constexpr int NoteViewTop = 4, NoteViewShorter = 8;
inline constexpr const char* NotePageFileName = "$$TmpNoteFile.htm";
inline constexpr const char* NoteBackground = "#F5F5F5";

// What places the window, in screen pixels: the main window, the book view
// inside it, the link's offsets in the book and the book's scroll.
struct NoteAnchorGeometry {
    int WindowLeft = 0, WindowTop = 0;
    int CaptionAndFrames = 0;  // the caption and two sizing frames
    int MenuBarHeight = 0;
    bool TopMenusShown = false;
    int ViewLeft = 0, ViewTop = 0;  // the book view inside the main window
    int LinkLeft = 0, LinkTop = 0, LinkWidth = 0, LinkHeight = 0;
    int BodyClientLeft = 0, BodyClientTop = 0, BodyScrollTop = 0;
};
struct NoteScreen {
    int Width = 0, Height = 0;
};
struct NotePoint {
    int X = 0, Y = 0;
    bool operator==(const NotePoint&) const = default;
};

// The window's top-left corner: 4 px right of and below the link, turned to
// the left or above the link where it would leave the screen, and never less
// than one pixel from the screen's left and top edges.
NotePoint PlaceNoteWindow(const NoteAnchorGeometry& g, NoteScreen screen,
                          int windowWidth = NoteWindowWidth, int windowHeight = NoteWindowHeight);

// The note without what would run in the view: SCRIPT and other active
// elements, on... attributes and "javascript:" addresses. Bytes in the
// book's code page; a note with none of them comes back as it was.
std::string CleanNoteHtml(const std::string& html, int codePage);

// The page that shows the note, in the editor's or the reader's font.
struct NoteFont {
    std::string Family, Size, Weight;
};
std::string NotePageText(const std::string& noteHtml, const NoteFont& font);
// The font of the view that is on.
NoteFont CurrentNoteFont();

// The page file, in this instance's work folder.
std::string NotePagePath();
// Writes the page (code-page bytes) as UTF-16LE with its byte-order mark.
bool WriteNotePage(const std::string& path, const std::string& page, int codePage);
// Only the page itself may load in the view: links in a note lead nowhere.
bool NoteNavigationAllowed(const std::string& url);

// The tick of the wait after the pointer left the links: true when the
// window closes now (the pointer did not come onto the note meanwhile).
bool NoteWaitTick();

}  // namespace navhelp
