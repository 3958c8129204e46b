#pragma once
// " Section Navigator": the book's section marks, one coloured row each,
// indented by level, with the start and end counts; a double-click jumps to a
// mark, "remove" deletes the selected marks, "refresh" relabels them.
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <vector>

#include "navhelp/SectionNavigator.h"

namespace navhelp {

class SectionNavigatorF : public wxFrame {
  public:
    // Loads and shows the window owned by the main window, or brings it forward.
    static SectionNavigatorF* Show(wxWindow* owner);
    static SectionNavigatorF* Current();

    wxListCtrl* SectionsL = nullptr;
    wxTextCtrl* StSecT = nullptr;
    wxTextCtrl* EndSecT = nullptr;
    wxButton* RefreshB = nullptr;
    wxButton* RemoveB = nullptr;

    void MakeSectionsTree();
    void Refresh();
    void RemoveSelectedSections();
    void GoToSection(int row);
    std::vector<int> SelectedRows() const;
    const std::vector<SectionRow>& Rows() const { return rows_; }

  private:
    explicit SectionNavigatorF(wxWindow* owner);
    ~SectionNavigatorF() override;
    void BuildControls();
    void OnClose(wxCloseEvent& event);

    std::vector<SectionRow> rows_;
    int clickedRow_ = -1;
};

}  // namespace navhelp
