#pragma once
// The toolbar customise dialog: the available and the toolbar lists with
// their buttons; what they do is TBCustomiseLogic's, whose lists the window
// shows again after every action.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "mainwin/ToolbarCustomise.h"

class wxImageList;

namespace toolbar {

class frmTBCustomise : public wxDialog {
  public:
    // Runs the opening steps on the toolbar object; the caller shows it modally.
    frmTBCustomise(wxWindow* owner, mainwin::ClTB& toolbar, wxImageList* smallIcons);
    ~frmTBCustomise() override;
    // The dialog that is open now, if any.
    static frmTBCustomise* Current();

    mainwin::TBCustomiseLogic Logic;

    wxStaticText* Label1 = nullptr;
    wxStaticText* Label2 = nullptr;
    wxListCtrl* LVLeft = nullptr;
    wxListCtrl* LVRight = nullptr;
    wxButton* cmdAdd = nullptr;
    wxButton* cmdRemove = nullptr;
    wxButton* cmdClose = nullptr;
    wxButton* cmdReset = nullptr;
    wxButton* cmdDefault = nullptr;
    wxButton* cmdUp = nullptr;
    wxButton* cmdDown = nullptr;
    wxCheckBox* TbFlatB = nullptr;
    // The option lists are kept out of sight.
    wxStaticText* Label3 = nullptr;
    wxStaticText* Label4 = nullptr;
    wxChoice* CboText = nullptr;
    wxChoice* cboImages = nullptr;

    // Runs a command of the logic with the lists' selections and shows the
    // result (for the buttons and for tests).
    void Run(void (mainwin::TBCustomiseLogic::*command)());

  private:
    void BuildControls();
    void ArrangeControls();
    void ShowLists();
    void TakeSelections();
    void OnClose(wxCloseEvent& event);
};

}  // namespace toolbar
