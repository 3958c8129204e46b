#pragma once
// " Element Browser": a narrow tool window beside the main window that lists
// the book's elements of one kind; a press on a row selects that element in
// the book. One window for the program; closing it forgets its choices.
#include <wx/weakref.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "corrector/ElementBrowserRefresh.h"
#include "navhelp/ElementBrowser.h"

namespace navhelp {

class ElementBrowserF : public wxFrame, public corrector::ElementBrowserList {
  public:
    // Loads and shows the window beside `mainWindow`, or brings it forward.
    static ElementBrowserF* Show(wxWindow* mainWindow);
    static ElementBrowserF* Current();
    // Opens the window when needed and lists the book's highlight marks.
    static void FindMarksWithElementBrowser(wxWindow* mainWindow);

    wxComboBox* ElementTypeL = nullptr;
    wxButton* FindB = nullptr;
    wxCheckBox* AutoRefreshB = nullptr;
    wxListBox* ElementsL = nullptr;
    wxTextCtrl* UserTextTagT = nullptr;
    wxComboBox* DoAsL = nullptr;
    wxButton* DoB = nullptr;
    wxTextCtrl* TotalT = nullptr;
    wxTextCtrl* SelectedT = nullptr;
    wxTextCtrl* ShortLenT = nullptr;
    wxMenuItem* GoodEndsItem = nullptr;

    // What the controls do, callable as a person's action would run them.
    void ChooseKind(const std::string& kind);
    void ClickFind();
    void ChooseAction(const std::string& action);
    void GetElementsWithBrowser(bool keepPosition);
    void PressRow(int row);
    void ReleaseInList();
    void ShowParagraphEndsEditor();
    // "do": the action on every selected row's element, one undo for all.
    void ReformatSelectedElements();
    std::vector<int> SelectedRows() const;
    std::string Kind() const;
    const ElementBrowser& Logic() const { return logic_; }

    // The corrector's refresh.
    bool AutoRefresh() const override;
    int16_t ListIndex() const override;
    int Reload() override;
    void SelectEntry(int index) override;
    int VerticalScrollPos() const override;
    void ScrollPageDown() override;

  private:
    explicit ElementBrowserF(wxWindow* mainWindow);
    ~ElementBrowserF() override;
    void BuildMenu();
    void BuildControls();
    wxSizer* BuildKindRow(wxWindow* panel);
    wxSizer* BuildActionRow(wxWindow* panel);
    wxSizer* BuildCountRow(wxWindow* panel);
    void BindEvents();
    void FillLists();
    void PlaceBeside(wxWindow* mainWindow);
    void ShowElementCounts(bool zeroOnly);
    void HideUserTextBox(bool hide);
    void ShowRows();
    void OnClose(wxCloseEvent& event);

    wxPanel* panel_ = nullptr;
    wxWeakRef<wxWindow> mainWindow_;
    ElementBrowser logic_;
};

}  // namespace navhelp
