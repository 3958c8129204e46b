#pragma once
// "good paragraph ends": the modal editor of the characters a paragraph may
// validly end with. Nothing is stored before "done".
#include <wx/wx.h>

namespace navhelp {

class ValidParEndsF : public wxDialog {
  public:
    // Placed at the owner's top-left corner.
    explicit ValidParEndsF(wxWindow* owner);
    static ValidParEndsF* Current();
    ~ValidParEndsF() override;

    wxTextCtrl* GoodParEndsT = nullptr;
    wxTextCtrl* GoodParEndsViewT = nullptr;
    wxButton* PreviewB = nullptr;
    wxButton* DefaultB = nullptr;
    wxButton* CancelB = nullptr;
    wxButton* DoneB = nullptr;

    void PreviewParagraphEnds();
    void Default();
    void Done();
};

}  // namespace navhelp
