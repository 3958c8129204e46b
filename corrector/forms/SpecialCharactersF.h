#pragma once
// The special-characters palette: 25 grid buttons that never take the focus
// (the book's selection stays as the user left it) and the code field.
// Modeless beside the main window; one at a time.
#include <wx/wx.h>

#include <map>
#include <string>

namespace corrector {

class SpecialCharactersF : public wxFrame {
  public:
    // Opens the window (or raises the open one) beside `mainWindow`.
    static SpecialCharactersF* Show(wxWindow* mainWindow);
    static SpecialCharactersF* Instance();

    // The grid buttons by name.
    wxButton* Button(const std::string& name) const;
    wxStaticText* Label1 = nullptr;
    wxTextCtrl* AsciiCodeT = nullptr;
    wxButton* InsertAsciiB = nullptr;

  private:
    explicit SpecialCharactersF(wxWindow* mainWindow);
    ~SpecialCharactersF() override;
    void MakeGrid(wxWindow* parent, wxSizer* column);
    void PlaceBesideMainWindow(wxWindow* mainWindow);
    void ClickInsertAscii();

    std::map<std::string, wxButton*> buttons_;
};

}  // namespace corrector
