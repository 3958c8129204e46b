#pragma once
// The font window: the face list (Fonts.dat) and the size list set the base
// font of the book view for the mode in force, or mark the selected text;
// "bold", "default", "undo", "undo all", "add" and "remove". Modeless beside
// the main window; one at a time. What the presses do lives in
// FontWindowLogic.
#include <wx/wx.h>

#include "corrector/FontWindow.h"

namespace corrector {

class FontsReaderF : public wxFrame {
  public:
    static FontsReaderF* Show(wxWindow* mainWindow);
    static FontsReaderF* Instance();

    wxStaticText* label1 = nullptr;
    wxListBox* List1 = nullptr;
    wxTextCtrl* Text1 = nullptr;
    wxStaticText* Label2 = nullptr;
    wxListBox* List2 = nullptr;
    wxTextCtrl* Text2 = nullptr;
    wxCheckBox* Bold = nullptr;
    wxButton* AddB = nullptr;
    wxButton* RemoveB = nullptr;
    wxButton* DefaultB = nullptr;
    wxButton* undo = nullptr;
    wxButton* UndoAll = nullptr;
    wxButton* HelpB = nullptr;

    FontWindowLogic& Logic() { return logic_; }
    // Shows the logic's fields in the controls.
    void ShowFields();

  private:
    explicit FontsReaderF(wxWindow* mainWindow);
    ~FontsReaderF() override;
    void MakeControls();
    wxSizer* MakeButtons(wxWindow* parent);
    void BindHandlers();
    void Run(void (FontWindowLogic::*step)());
    void ClickAdd();
    void PlaceBesideMainWindow(wxWindow* mainWindow);

    FontWindowLogic logic_;
};

}  // namespace corrector
