/*
 * Arranges controls made by the caller together with a cover frame, state label and path box made
 * here, and returns pointers to those three so that the window can keep them.
 */
#include "devwriters/forms/ImpExportPage.h"

namespace devwriters {

// The panel must be the parent of the controls in both sizer arguments. It takes over the sizers
// through SetSizer and owns the returned controls. Only the left column grows with the width.
ImpExportPage BuildImpExportPage(wxPanel* panel, const std::vector<wxSizer*>& left,
                                 wxSizer* commands) {
    ImpExportPage parts;
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxSizer* group : left) column->Add(group, 0, wxEXPAND | wxALL, 2);
    top->Add(column, 1, wxEXPAND);
    parts.CoverFr = new bookdoc::CoverPictureFrame(panel);
    top->Add(parts.CoverFr, 0, wxALL, 2);
    page->Add(top, 1, wxEXPAND);
    // The label spans the window and centres its text itself.
    parts.FileSavedL =
        new wxStaticText(panel, wxID_ANY, "save file as", wxDefaultPosition, wxDefaultSize,
                         wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    page->Add(parts.FileSavedL, 0, wxEXPAND | wxTOP, 4);
    parts.FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    parts.FileSavedB->SetFont(wxFontInfo(10).FaceName("Arial Narrow"));
    page->Add(parts.FileSavedB, 0, wxEXPAND | wxALL, 2);
    page->Add(commands, 0, wxEXPAND | wxALL, 2);
    panel->SetSizer(page);
    return parts;
}

}  // namespace devwriters
