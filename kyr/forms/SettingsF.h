#pragma once
// Kyr's settings window: fields 1 to 22 of the settings as lists, colour
// buttons and check boxes in the frames "input file", "output file" and "view
// options"; "done" and "reload" take them, "default" sets the defaults at
// once, "delete ini" removes the settings file. What it takes and shows is
// kyr/SettingsValues'; the layout is SettingsFLayout.cpp's.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

#include "kyr/SettingsValues.h"

namespace kyr {

class SettingsF : public wxFrame {
  public:
    static SettingsF* Show();
    static SettingsF* Instance();

    // The controls by their names ("OutputStyleL", "NodeShiftT", "TagColorT" ...).
    // A colour's text field is never shown: its button shows the colour.
    wxComboBox* List(const std::string& name) { return lists_.at(name); }
    wxTextCtrl* ColourText(const std::string& name) { return colours_.at(name); }
    wxCheckBox* Check(const std::string& name) { return checks_.at(name); }
    wxButton* ColourButton(const std::string& name) { return colourButtons_.at(name); }
    // The colour's text set and its button painted in it (the colour table's pick).
    void SetColour(const std::string& name, const std::string& colour);
    // The button of the colour painted in the colour its text names.
    void SetColourFace(const std::string& name);
    wxButton *DoneB = nullptr, *ReloadB = nullptr, *PreviewB = nullptr, *DefaultB = nullptr,
             *DeleteIniFile = nullptr, *TreeTagsB = nullptr, *SchemaB = nullptr;

    void ShowSettingsInControls();
    SettingsControls ControlValues() const;
    void ClickDone();
    void ClickReload();
    void ClickDefault();
    void ClickDeleteIni();

  private:
    SettingsF();
    ~SettingsF() override;
    void MakeLayout();
    wxSizer* InputFileFrame(wxWindow* parent);
    wxSizer* OutputFileFrame(wxWindow* parent);
    wxSizer* ViewOptionsFrame(wxWindow* parent);
    wxSizer* ButtonRow(wxWindow* parent);
    void AddList(wxWindow* parent, wxSizer* grid, const char* name, const char* caption,
                 const std::vector<std::string>& choices, long style = 0);
    void AddColour(wxWindow* parent, wxSizer* grid, const char* name, const char* caption);
    void AddCheck(wxWindow* parent, wxSizer* box, const char* name, const char* caption);
    void BindPreviewOnChange();
    std::string Text(const std::string& list) const;
    void OnClose(wxCloseEvent& e);

    std::map<std::string, wxComboBox*> lists_;
    std::map<std::string, wxTextCtrl*> colours_;
    std::map<std::string, wxCheckBox*> checks_;
    std::map<std::string, wxButton*> colourButtons_;
};

}  // namespace kyr
