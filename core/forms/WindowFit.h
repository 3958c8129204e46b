#pragma once
// Sizes of windows laid out by sizers: the size a window is built with is a
// starting point that grows to what its controls need, within the screen.
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

namespace core {

// Widens a text box, a choice or a box with a list so that `text` fits its
// room (the toolkit says what the box needs round its text); never narrows.
void WidenToText(wxControl* box, const wxString& text);
// Widens a choice or a box with a list so that its widest item fits.
void WidenToItems(wxControl* box);

// Widens each column of a report list to its heading and its widest cell;
// never narrows one. Returns the columns' width together.
int WidenColumnsToText(wxListCtrl* list);

// The width a status bar's field needs to show `text` whole: the text with
// the bar's borders and margins round it, and for the last field of a
// resizable window the room of the size grip besides.
int StatusFieldWidth(wxStatusBar* bar, const wxString& text, bool lastField = false);
// The text of a status bar's field as it fits `room` pixels: a text naming
// a path that is too long loses the middle of the path ("..."), the file's
// name at its end stays whole.
wxString ShortenedPathText(wxStatusBar* bar, const wxString& text, int room);
// The widest text a clock panel shows in `format` (wxDateTime's: "%X" the
// desktop's time, "%x" its date): a late hour of a late day of the year.
wxString WidestClockText(const wxString& format);

// Grows the window to the best size of its controls (never below it, never
// beyond the screen's work area) and keeps it on the screen.
void FitWindowToControls(wxTopLevelWindow* window);
// The same once, now: after a control has come to need more room.
void GrowToControls(wxTopLevelWindow* window);
// Once the window is shown, grows it whenever it is left smaller than its
// controls need (and the screen has room): when a control learns its size
// late, or the desktop's frame takes its room late. FitWindowToControls
// does this too.
void RefitWhenSqueezed(wxTopLevelWindow* window);

// Has the toolkit show the window at its own size at once. Shown before the
// desktop has framed a window like it (the first of a kind, or one shown
// while the desktop is busy), a window is held back unmapped at a
// placeholder size of a pixel or two until the desktop answers, and its bars
// and controls (a page realised as it is shown) are laid out at that size.
// Shown at once, it takes the frame in when the desktop has drawn it. Run
// before the window is first shown.
void ShowAtItsSizeAtOnce(wxTopLevelWindow* window);

// Whether the desktop shows the window at its own size: it may hold a window
// just shown unmapped, at a placeholder size, until it has framed it.
bool ShownAtItsSize(wxTopLevelWindow* window);

// Shows `text` in the label broken into lines that fit the label's width (at
// blanks, or after a path's separators where a word is too long), and grows
// the label's window when the lines need more room.
void ShowWrapped(wxStaticText* label, const wxString& text);

// The frame's width, its borders included, that shows its whole tool bar, as
// far as the screen allows: a narrower frame hides tools behind an arrow.
int ToolBarWidth(wxFrame* frame);

// Widens the frame to that width.
void WidenToToolBar(wxFrame* frame);

// Lets `area` (which holds its controls in its sizer, inside the window's
// sizer) scroll when the window at its full height would be taller than the
// screen's work area (a 1366 x 768 laptop): the area's least height gives
// way by what is missing and it scrolls downwards; the rest of the window
// stays in sight. Run before the window is fitted.
void ScrollWhenTaller(wxTopLevelWindow* window, wxScrolledWindow* area);

// The rectangle moved onto the screen's work area, and shrunk when it is
// larger, for the window.
wxRect RectOnScreen(wxWindow* window, wxRect r);

// Moves the window onto the screen's work area, shrinking it when it is
// larger, and keeps it there at each new size it takes.
void KeepOnScreen(wxTopLevelWindow* window);

// The part of the screen that a window's own rectangle may take and still be
// seen whole: the work area less the title bar and borders that a desktop
// draws round the window (below and to the right of the place it is given).
wxRect PlacementArea(wxWindow* window);

}  // namespace core
