#pragma once
// Formshifter's commands without their window: the open sequence, the
// conversions of the pane and the pane's editing rules. They work on
// Shifter(): the window hands the pane's text in before a command and shows
// PaneText, Title, Outcome and Status after it.
#include <string>

namespace formshifter {

// The four facts of the file: path, name, lower-case extension, folder.
void FindFileAttributes(const std::string& path);
// CurrentFile converted by its kind and shown.
void ConvertFile();
// CurrentFile := path, then the file facts and ConvertFile. A path that
// names no file is named in a message and changes nothing; false then.
bool OpenFile(const std::string& path);
// The command line: a path, alone or after "-r " (any letter case), opens
// that path as written, as the window's own open does. False when the line
// names no file or the file is missing.
bool OpenFromCommandLine(const std::string& commandLine);

// A toolbar command on the pane by its key ("koi", "alt", "iso", "mac",
// "Convert", "HtmlText", "Undo", "save cur"), or one handed to the renaming,
// find and help windows; false for a key it does not know.
bool RunPaneCommand(const std::string& key);

// Every selected line gets a leading tab; a line break ending the selection
// gets none. Returns the text that replaces the selection.
std::string TabbedSelection(const std::string& selection);
// Where "Save" writes: with the text filter the chosen name with ".txt" in
// place of its extension, else the chosen name.
std::string SaveTarget(const std::string& chosenPath, bool textFilter);
// "save cur": the pane's text beside the titled file as .txt; the path
// written, or "" when the title is empty or its folder is missing.
std::string SaveBesideCurrent();

}  // namespace formshifter
