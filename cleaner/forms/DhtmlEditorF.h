#pragma once
// The small editor window that formats a page of the model in place: font
// name, size word, style word and colour lists, "fore color" or "back
// color", "apply for whole text". Every pick applies at once; the window
// holds no text of its own.
#include <wx/wx.h>

#include <string>

namespace html {
class Document;
}

namespace cleaner {

class DhtmlEditorF : public wxFrame {
  public:
    static DhtmlEditorF* Instance();

    wxComboBox* FontNameL = nullptr;
    wxComboBox* FontSizeL = nullptr;
    wxComboBox* FontStyleL = nullptr;
    wxComboBox* FontColorL = nullptr;
    wxRadioButton* ForeColorB = nullptr;
    wxRadioButton* BackColorB = nullptr;
    wxCheckBox* ApplyForWholeTextB = nullptr;

    // A pick in one of the lists, as a click in it would make.
    void Pick(wxComboBox* list, const std::string& entry);

  private:
    friend void ShowDhtmlEditor(html::Document* target, const std::string& caller, float left,
                                float top, const std::string& caption, int16_t mode,
                                wxWindow* owner);
    explicit DhtmlEditorF(wxWindow* owner);
    ~DhtmlEditorF() override;
    void FillLists();
    void Picked(wxComboBox* list);
};

// Shows the shared editor on `target` (nothing without one): left and top in
// twips (0 or less keeps the place), the caption when not empty.
void ShowDhtmlEditor(html::Document* target, const std::string& caller, float left, float top,
                     const std::string& caption, int16_t mode, wxWindow* owner);
// Closes the editor when it works on `target`, which is going.
void CloseDhtmlEditorOf(html::Document* target);

}  // namespace cleaner
