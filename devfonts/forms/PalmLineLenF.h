#pragma once
// The line width tool: the width in device pixels of a typed line in the
// font loaded last, beside the last laid-out preview paragraph.
#include <wx/wx.h>

namespace devfonts {

class PalmLineLenF : public wxDialog {
  public:
    static void ShowModalTool(wxWindow* owner);
    explicit PalmLineLenF(wxWindow* owner);

    void Calculate();
    void RemoveDoubleSpaces();

    wxTextCtrl* LineText = nullptr;
    wxTextCtrl* PalmText = nullptr;
    wxButton* CalcLineLen = nullptr;
    wxButton* RemoveDouble = nullptr;
};

}  // namespace devfonts
