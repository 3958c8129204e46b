#pragma once
// The checks of one control that the readable-window check runs, each adding
// a line to `faults` for what a person could not read.
#include <wx/window.h>

#include <string>
#include <vector>

namespace wintest::checks {

using Faults = std::vector<std::string>;

// The control's class, label and place, for a fault's line.
std::string Describe(wxWindow* w);

// A label's, button's or box's own text: cut by its width or height, a button
// with no room round its words, a box whose one line of text is wider than
// its room, a squashed control.
void CheckOwnText(wxWindow* w, Faults& faults);
// A tool bar whose tools spill behind its overflow arrow.
void CheckToolBar(wxWindow* w, Faults& faults);
// A list's columns: each wide enough for its heading and its names, all of
// them inside the list.
void CheckListColumns(wxWindow* w, Faults& faults);
// A list's entries: each with its name, none cut at the list's right edge.
void CheckListEntries(wxWindow* w, Faults& faults);
// A status bar's fields: each shows its text whole.
void CheckStatusFields(wxWindow* w, Faults& faults);
// A path shown with "\" between its folders, as the program keeps it, where
// the desktop writes "/".
void CheckShownPaths(wxWindow* w, Faults& faults);

}  // namespace wintest::checks
