#pragma once
// The page the IMP and eBookMan windows share: their own option controls on
// the left, the cover frame on the right, and below them the state label,
// the output path box and the command row.
#include <wx/wx.h>

#include <vector>

#include "bookdoc/forms/CoverPictureFrame.h"

namespace devwriters {

struct ImpExportPage {
    bookdoc::CoverPictureFrame* CoverFr = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
};

// Lays the page out on the panel; `left` are the window's own groups, top
// to bottom.
ImpExportPage BuildImpExportPage(wxPanel* panel, const std::vector<wxSizer*>& left,
                                 wxSizer* commands);

}  // namespace devwriters
