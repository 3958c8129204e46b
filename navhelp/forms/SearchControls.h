#pragma once
// What the two disk search windows share: their location box, the drive
// list and folder list that fill it, and the stop button.
#include <wx/dirctrl.h>
#include <wx/wx.h>

#include <string>

namespace navhelp {

// Program paths and names are code-page bytes; the controls hold UTF-8.
std::string BoxProgramText(const wxTextCtrl* box);
wxString ShownProgramText(const std::string& programText);

// The name box ("search for", bold) and the location box ("search in"),
// wide enough for a path, with their labels.
wxSizer* MakeSearchBoxes(wxWindow* parent, wxTextCtrl*& name, wxTextCtrl*& location);

// The drive list (the fixed drives) and the folder list below it; choosing
// a drive moves the folder list there, choosing a folder puts it into the
// location box.
struct FolderChooser {
    wxChoice* Drives = nullptr;
    wxGenericDirCtrl* Folders = nullptr;
};
FolderChooser MakeFolderChooser(wxWindow* parent, wxSizer* into, wxTextCtrl* location,
                                const wxSize& folderSize);

// "stop": the running walk sees the cancel marker at its next folder.
void BindStopButton(wxButton* stop);

}  // namespace navhelp
