#pragma once
// The output summary window: the pages of the regular box, of their own
// boxes and left out, and whether odd and even boxes are set.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace leafsprout {

class OutSumF : public wxFrame {
  public:
    static OutSumF* Load();
    static OutSumF* Current();
    ~OutSumF() override;

    void RefreshSummary();
    bool AutoRefresh() const { return autoRefresh_->GetValue(); }
    wxListBox* RegularList() const { return regular_; }
    wxListBox* ParticularList() const { return particular_; }
    wxListBox* ExcludedList() const { return excluded_; }
    wxTextCtrl* OddState() const { return oddState_; }

  private:
    OutSumF();
    void BuildControls();
    void UpdateListButtons();
    void RemoveSelectedExcluded();
    void RemoveSelectedParticular();
    static int SelectedPage(wxListBox* list);

    wxListBox* regular_ = nullptr;
    wxListBox* particular_ = nullptr;
    wxListBox* excluded_ = nullptr;
    wxButton* partRemove_ = nullptr;
    wxButton* partClear_ = nullptr;
    wxButton* excRemove_ = nullptr;
    wxButton* excClear_ = nullptr;
    wxButton* excGoTo_ = nullptr;
    wxTextCtrl* oddState_ = nullptr;
    wxTextCtrl* evenState_ = nullptr;
    wxButton* showOdd_ = nullptr;
    wxButton* showEven_ = nullptr;
    wxCheckBox* autoRefresh_ = nullptr;
};

}  // namespace leafsprout
