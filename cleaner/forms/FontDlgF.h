#pragma once
// The small font dialog: font name, size word and style word lists, "apply"
// and "apply on change". It takes its lists and current values from the
// hand-over fields (FontDlg()) and gives its choice back through the result
// fields and the caller's callback.
#include <wx/wx.h>

#include "cleaner/TableFont.h"

namespace cleaner {

class FontDlgF : public wxDialog {
  public:
    static FontDlgF* Instance();

    wxComboBox* FontNameL = nullptr;
    wxComboBox* FontSizeL = nullptr;
    wxComboBox* FontStyleL = nullptr;
    wxButton* ApplyB = nullptr;
    wxCheckBox* ApplyOnChangeB = nullptr;

    // "apply": the lists' texts become the results, and the caller hears of it.
    void ApplyFontChoice();

  private:
    friend void ShowFontDlg(float left, float top, const std::string& caption, int16_t mode,
                            wxWindow* owner);
    explicit FontDlgF(wxWindow* owner);
    ~FontDlgF() override;
    void FillLists();
    FontLists lists_;
};

// A list's entries, and the text of its edit field when `shown` is not empty.
void FillComboBox(wxComboBox* box, const std::vector<std::string>& items, const std::string& shown);

// Shows the shared dialog with the hand-over fields as they stand: left and
// top in twips (0 or less keeps the place), the caption when not empty; mode
// 2 with an owner modal, otherwise modeless.
void ShowFontDlg(float left, float top, const std::string& caption, int16_t mode, wxWindow* owner);

}  // namespace cleaner
