/*
 * Builds the controls of the disk search windows and wires them together: a drive choice moves the
 * folder tree, and a folder choice fills the location box. Text passes between the boxes and the
 * program through BoxProgramText and ShownProgramText. The stop button reaches a running walk only
 * through the shared FolderSearch state.
 */
#include "navhelp/forms/SearchControls.h"

#include "core/FolderSearch.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"

namespace navhelp {

std::string BoxProgramText(const wxTextCtrl* box) {
    return core::AnsiText(std::string(box->GetValue().utf8_str()));
}

wxString ShownProgramText(const std::string& programText) {
    return wxString::FromUTF8(core::Utf8Text(programText));
}

namespace {

wxTextCtrl* MakeSearchBox(wxWindow* parent, bool bold) {
    auto* box = new wxTextCtrl(parent, wxID_ANY);
    wxFont font = box->GetFont();
    if (bold) font.SetWeight(wxFONTWEIGHT_BOLD);
    box->SetFont(font);
    // Measured after SetFont, so the bold box gets room for 36 bold letters.
    box->SetMinSize(wxSize(box->GetTextExtent(std::string(36, 'n')).x, -1));
    return box;
}

}  // namespace

wxSizer* MakeSearchBoxes(wxWindow* parent, wxTextCtrl*& name, wxTextCtrl*& location) {
    auto* boxes = new wxFlexGridSizer(2, 2, 4, 6);
    boxes->AddGrowableCol(1);
    name = MakeSearchBox(parent, true);
    location = MakeSearchBox(parent, false);
    boxes->Add(new wxStaticText(parent, wxID_ANY, "search for"), 0, wxALIGN_CENTER_VERTICAL);
    boxes->Add(name, 1, wxEXPAND);
    boxes->Add(new wxStaticText(parent, wxID_ANY, "search in"), 0, wxALIGN_CENTER_VERTICAL);
    boxes->Add(location, 1, wxEXPAND);
    return boxes;
}

FolderChooser MakeFolderChooser(wxWindow* parent, wxSizer* into, wxTextCtrl* location,
                                const wxSize& folderSize) {
    FolderChooser c;
    c.Drives = new wxChoice(parent, wxID_ANY);
    for (const std::string& root : core::FixedDriveRoots()) c.Drives->Append(core::PathToWx(root));
    c.Folders = new wxGenericDirCtrl(parent, wxID_ANY, "/", wxDefaultPosition, folderSize,
                                     wxDIRCTRL_DIR_ONLY);
    into->Add(c.Drives, 0, wxEXPAND | wxBOTTOM, 2);
    into->Add(c.Folders, 1, wxEXPAND);
    // Captured by value: c is a local pair of pointers, gone before the event comes.
    c.Drives->Bind(wxEVT_CHOICE, [c](wxCommandEvent&) {
        const std::string drive = core::WxToPath(c.Drives->GetStringSelection());
        c.Folders->SetPath(wxString::FromUTF8(core::ToFsPath(drive)));
    });
    // ChangeValue raises no text event, so filling the box does not look like typing.
    c.Folders->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED,
                    [c, location](wxTreeEvent&) { location->ChangeValue(c.Folders->GetPath()); });
    return c;
}

void BindStopButton(wxButton* stop) {
    stop->Bind(wxEVT_BUTTON, [stop](wxCommandEvent&) {
        // The marker takes the place of a found path. Nothing here enables the button again, so
        // the window must do so before its next walk.
        core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
        stop->Disable();
    });
}

}  // namespace navhelp
