/*
 * Lets the user pick an e-book type and type or browse for its output folder. The controls hold no
 * state of their own: handlers pass the user's input to Logic, and those that may change more than
 * the typed text then call SyncFromLogic to redraw list and folder box. ShowFormForChosenEbookType
 * finds or makes the one window through a shared slot, fills it and shows it. Closing empties that
 * slot first, so a later call never reuses a window that is going away.
 */
#include "core/forms/SetPathF.h"

#include <wx/artprov.h>

#include <algorithm>

#include "core/CoreMessages.h"
#include "core/Paths.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"

namespace core {
namespace {

SetPathF*& SetPathSlot() {
    static SetPathF* instance = nullptr;
    return instance;
}

}  // namespace

SetPathF* SetPathF::Instance() {
    return SetPathSlot();
}

SetPathF::SetPathF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, WinCaption(WinText::SetOutputPathForYour), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    SetPathSlot() = this;
    // Logic gets its folder browser as a callback, so it needs no window code of its own; this
    // must be set before ChangeDir can run.
    Logic.BrowseForFolder = [](const std::string& title) { return core::BrowseForFolder(title); };

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    HelpB = new wxButton(this, wxID_ANY, WinCaption(WinText::Help));
    ExitB = new wxButton(this, wxID_ANY, WinCaption(WinText::Exit));
    buttons->Add(HelpB, 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(ExitB, 0, wxALL, 4);

    auto* typeSizer = new wxStaticBoxSizer(wxVERTICAL, this, WinCaption(WinText::EBookType));
    FrType = typeSizer->GetStaticBox();
    eBookTypeL = new wxListBox(FrType, wxID_ANY, wxDefaultPosition, wxSize(420, 310));
    typeSizer->Add(eBookTypeL, 1, wxEXPAND | wxALL, 4);

    auto* pathSizer = new wxStaticBoxSizer(wxHORIZONTAL, this, WinCaption(WinText::EBookPath));
    FrPath = pathSizer->GetStaticBox();
    ChangeDirB =
        new wxBitmapButton(FrPath, wxID_ANY, wxArtProvider::GetBitmap(wxART_FOLDER, wxART_BUTTON));
    eBookDirT = new wxTextCtrl(FrPath, wxID_ANY);
    pathSizer->Add(ChangeDirB, 0, wxALL, 4);
    pathSizer->Add(eBookDirT, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    auto* actionSizer = new wxStaticBoxSizer(wxHORIZONTAL, this, WinCaption(WinText::Actions));
    Frame1 = actionSizer->GetStaticBox();
    SetB = new wxButton(Frame1, wxID_ANY, WinCaption(WinText::Set));
    DefaultAllB = new wxButton(Frame1, wxID_ANY, WinCaption(WinText::Default));
    actionSizer->Add(SetB, 0, wxALL, 4);
    actionSizer->Add(DefaultAllB, 0, wxALL, 4);

    top->Add(buttons, 0, wxEXPAND | wxALL, 4);
    top->Add(typeSizer, 1, wxEXPAND | wxALL, 4);
    top->Add(pathSizer, 0, wxEXPAND | wxALL, 4);
    top->Add(actionSizer, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(top);

    eBookTypeL->Bind(wxEVT_LISTBOX, &SetPathF::OnTypeChosen, this);
    eBookDirT->Bind(wxEVT_TEXT, &SetPathF::OnFolderTyped, this);
    ChangeDirB->Bind(wxEVT_BUTTON, &SetPathF::OnChangeDir, this);
    SetB->Bind(wxEVT_BUTTON, &SetPathF::OnSet, this);
    DefaultAllB->Bind(wxEVT_BUTTON, &SetPathF::OnDefaultAll, this);
    ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, &SetPathF::OnHelp, this);
    ExitB->Bind(wxEVT_BUTTON, &SetPathF::OnExit, this);
    Bind(wxEVT_CLOSE_WINDOW, &SetPathF::OnClose, this);
}

SetPathF::~SetPathF() {
    // The slot may already hold a newer window, since Destroy deletes a closed one later; only the
    // window's own entry is cleared.
    if (SetPathSlot() == this) SetPathSlot() = nullptr;
}

void SetPathF::SyncFromLogic() {
    wxArrayString items;
    for (const std::string& name : Logic.eBookTypeL) items.Add(Utf8ToWx(name));
    // Refilling drops the list's selection and scroll position, so it happens only when the names
    // differ, and the selection is set again afterwards.
    if (eBookTypeL->GetStrings() != items) {
        eBookTypeL->Set(items);
        // The list is as wide as its longest type's name.
        const wxSize least = eBookTypeL->GetMinSize();
        // The least width only grows: 420 becomes 500 for a best width of 500, but stays 420 for
        // one of 300.
        eBookTypeL->SetMinSize(wxSize(std::max(least.x, eBookTypeL->GetBestSize().x), least.y));
        GrowToControls(this);
    }
    if (Logic.SelectedIndex >= 0 && Logic.SelectedIndex < static_cast<int>(eBookTypeL->GetCount()))
        eBookTypeL->SetSelection(Logic.SelectedIndex);
    else
        eBookTypeL->SetSelection(wxNOT_FOUND);
    const wxString folder = Utf8ToWx(ToFsPath(Logic.eBookDirT));
    // ChangeValue sends no text event, so OnFolderTyped doesn't run for the program's own change;
    // skipping equal text leaves the caret where it is.
    if (eBookDirT->GetValue() != folder) eBookDirT->ChangeValue(folder);
}

void SetPathF::OnTypeChosen(wxCommandEvent&) {
    Logic.SelectType(eBookTypeL->GetSelection());
    SyncFromLogic();
}

void SetPathF::OnFolderTyped(wxCommandEvent&) {
    // No sync here: rewriting the box while the user types could move the caret.
    Logic.eBookDirT = FromFsPath(WxToUtf8(eBookDirT->GetValue()));
}

void SetPathF::OnChangeDir(wxCommandEvent&) {
    Logic.ChangeDir();
    SyncFromLogic();
}

void SetPathF::OnSet(wxCommandEvent&) {
    Logic.Set();
    SyncFromLogic();
}

void SetPathF::OnDefaultAll(wxCommandEvent&) {
    Logic.DefaultAll();
    SyncFromLogic();
}

void SetPathF::OnHelp(wxCommandEvent&) {
    wxMessageBox(WinCaption(WinText::UnderDevelopment), wxTheApp->GetAppDisplayName(), wxOK, this);
}

void SetPathF::OnExit(wxCommandEvent&) {
    Unload();
}

void SetPathF::OnClose(wxCloseEvent&) {
    Unload();
}

void SetPathF::Unload() {
    // The next use makes a fresh window.
    if (SetPathSlot() == this) SetPathSlot() = nullptr;
    // A modal window only ends its loop here, and ShowFormForChosenEbookType destroys it once
    // ShowModal returns; a modeless one has no such caller and destroys itself.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Destroy();
}

void ShowFormForChosenEbookType(const std::string& ebookType, bool modal, wxWindow* mainWindow) {
    SetPathF* window = SetPathF::Instance();
    if (!window) window = new SetPathF(mainWindow);
    window->Logic.ShowFormForChosenEbookType(ebookType);
    window->SyncFromLogic();
    // A window already on screen is just raised, even when modal is asked for, and the call
    // returns at once.
    if (modal && !window->IsShown()) {
        window->ShowModal();
        window->Destroy();
    } else {
        window->Show();
        window->Raise();
    }
}

std::string BrowseForFolder(const std::string& title) {
    wxDirDialog dialog(SetPathF::Instance(), Utf8ToWx(title), wxEmptyString, wxDD_DEFAULT_STYLE);
    // Cancelling gives the text "0", not an empty one, so callers must test for it before using
    // the result as a path.
    if (dialog.ShowModal() != wxID_OK) return "0";
    return FromFsPath(WxToUtf8(dialog.GetPath()));
}

}  // namespace core
