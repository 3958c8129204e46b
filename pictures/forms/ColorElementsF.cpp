/*
 * Lets the user give each book element a colour in a modal dialog. Presses on the painted grid,
 * the radio buttons and clicks in the web preview all go to logic_, and ShowState then copies its
 * state back to the controls. The preview page is loaded again when the logic's build number has
 * moved, and its click listener and selection are put back once the load ends. Scripts for the
 * page pass through one queue. Done and cancel settle the logic before they end the modal loop.
 */
#include "pictures/forms/ColorElementsF.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "core/Paths.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "pictures/PicturesMessages.h"
#include "pictures/forms/PaletteDraw.h"
#include "platform/webview/WebViewSurface.h"

namespace pictures {
namespace {

// The grid's corner of the dialog, and the preview's size (pixels).
constexpr int GridWidth = 170, GridHeight = 240, PreviewWidth = 221, PreviewHeight = 401;
// The handler registered on the preview and the script in OnPreviewLoaded must use this same name,
// or clicks in the page are not reported.
const char* const ClickMessage = "fcPreviewClick";

// Returned by reference so that the constructor and destructor can write it; null while no dialog
// exists.
ColorElementsF*& ColorElementsSlot() {
    static ColorElementsF* instance = nullptr;
    return instance;
}

}  // namespace

// The dialog lives on the stack, so it is gone when this returns. The modal result is not needed,
// as the logic has already kept or undone the changes.
void ShowColorElementsF(wxWindow* owner) {
    ColorElementsF dialog(owner);
    dialog.ShowModal();
}

ColorElementsF* ColorElementsF::Instance() {
    return ColorElementsSlot();
}

ColorElementsF::ColorElementsF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, WinCaption(WinText::SetElementColor), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    ColorElementsSlot() = this;
    logic_.Load();
    MakeControls();
    // Must follow Load and MakeControls, since it reads the logic and writes to the controls.
    ShowState();
    // The close box keeps the changes, as "done" does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Done(); });
}

ColorElementsF::~ColorElementsF() {
    // Cleared just when it still points here, so that the entry of another dialog would stay.
    if (ColorElementsSlot() == this) ColorElementsSlot() = nullptr;
}

void ColorElementsF::MakeControls() {
    surface_ = new wxPanel(this);
    // wxAutoBufferedPaintDC in OnPaint needs this background style.
    surface_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    surface_->Bind(wxEVT_PAINT, &ColorElementsF::OnPaint, this);
    surface_->Bind(wxEVT_LEFT_DOWN, &ColorElementsF::OnPress, this);

    auto* left = new wxBoxSizer(wxVERTICAL);
    // Keeps the grid's place free: the grid is painted on the surface itself, so presses there
    // reach OnPress and not a child window.
    left->AddSpacer(GridHeight);
    left->Add(MakeElementButtons(surface_), 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    auto* current = new wxStaticBoxSizer(wxVERTICAL, surface_, WinCaption(WinText::CurrentColor));
    current->GetStaticBox()->SetForegroundColour(*wxBLUE);
    ColorT = new wxTextCtrl(current->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY);
    current->Add(ColorT, 0, wxEXPAND | wxALL, 2);
    left->Add(current, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<const char*, void (ColorElementsF::*)()> actions[] = {
        {WinCaption(WinText::Done), &ColorElementsF::Done},
        {WinCaption(WinText::Cancel), &ColorElementsF::CancelChanges},
        {WinCaption(WinText::Default), &ColorElementsF::Defaults}};
    for (const auto& [caption, action] : actions) {
        auto* b = new core::NarrowButton(surface_, wxID_ANY, caption);
        // The member pointer is copied into the handler, because the table of actions is gone when
        // the button is clicked.
        b->Bind(wxEVT_BUTTON, [this, action = action](wxCommandEvent&) { (this->*action)(); });
        buttons->Add(b, 1, wxRIGHT, 2);
    }
    left->Add(buttons, 0, wxEXPAND | wxALL, 2);
    left->SetMinSize(GridWidth, -1);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(surface_, wxID_ANY, WinCaption(WinText::BookElementsPreview));
    label->SetForegroundColour(*wxBLUE);
    right->Add(label, 0, wxALIGN_CENTER_HORIZONTAL);
    PreviewDH = wxWebView::New(surface_, wxID_ANY, "", wxDefaultPosition,
                               wxSize(PreviewWidth, PreviewHeight));
    PreviewDH->AddScriptMessageHandler(ClickMessage);
    PreviewDH->Bind(wxEVT_WEBVIEW_LOADED, &ColorElementsF::OnPreviewLoaded, this);
    // The message's text is not read: its arrival is the click.
    PreviewDH->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, [this](wxWebViewEvent&) {
        logic_.ClickInPreview();
        ShowState();
    });
    right->Add(PreviewDH, 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 0, wxEXPAND);
    row->Add(right, 1, wxEXPAND | wxALL, 2);
    surface_->SetSizer(row);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(surface_, 1, wxEXPAND);
    SetSizerAndFit(all);
}

wxSizer* ColorElementsF::MakeElementButtons(wxWindow* parent) {
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, parent, WinCaption(WinText::BookElements));
    wxWindow* box = frame->GetStaticBox();
    box->SetForegroundColour(*wxBLUE);
    // wxRB_GROUP starts the group, so this button is made first; the element buttons lack the
    // style and join it.
    none_ = new wxRadioButton(box, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    none_->Hide();
    // Two columns: four elements on the left, five on the right.
    auto* columns = new wxFlexGridSizer(2, 0, 4);
    for (int i = 0; i < ElementColorCount; ++i) {
        buttons_[i] = new wxRadioButton(box, wxID_ANY, ElementColorDefs()[i].Caption);
        buttons_[i]->Bind(wxEVT_RADIOBUTTON,
                          [this, i](wxCommandEvent&) { logic_.CheckElement(i); });
        // Released over the selected button: its sample is focused.
        buttons_[i]->Bind(wxEVT_LEFT_UP, [this, i](wxMouseEvent& e) {
            e.Skip();
            // Waits until the control has handled the release itself, so that GetValue gives the
            // new state. A release that leaves the button unselected does nothing.
            CallAfter([this, i] {
                if (buttons_[i]->GetValue()) ChooseElement(i);
            });
        });
    }
    // The sizer fills row by row, so the two columns alternate: 0 and 4, 1 and 5, and so on. The
    // -1 leaves the left cell of the last row blank beside 8.
    constexpr int Order[] = {0, 4, 1, 5, 2, 6, 3, 7, -1, 8};
    for (int i : Order) {
        if (i < 0)
            columns->AddSpacer(1);
        else
            columns->Add(buttons_[i]);
    }
    frame->Add(columns, 0, wxALL, 2);
    return frame;
}

void ColorElementsF::ChooseElement(int element) {
    // SetValue sends no radio button event, so the logic is told directly in the next line.
    buttons_[element]->SetValue(true);
    logic_.CheckElement(element);
    logic_.FocusPreviewElement(ElementColorDefs()[element].Id);
    ShowState();
    // Marks the sample in the page as it stands. If ShowState has just started a load,
    // OnPreviewLoaded marks it again in the new page.
    ShowPreviewSelection();
}

void ColorElementsF::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(surface_);
    dc.SetBackground(wxBrush(surface_->GetBackgroundColour()));
    dc.Clear();
    DrawPaletteGrid(dc, logic_.PaletteColors(), ColorElementsLogic::Origin);
    DrawPaletteMark(dc, logic_.MarkedCell(), ColorElementsLogic::Origin);
}

void ColorElementsF::OnPress(wxMouseEvent& e) {
    logic_.PressCell(e.GetX(), e.GetY(), e.LeftDown());
    ShowState();
}

void ColorElementsF::ShowState() {
    ColorT->ChangeValue(core::Utf8ToWx(logic_.ColorText()));
    // With no element checked, the hidden button takes the selection and thereby clears the
    // visible ones.
    if (logic_.CheckedElement() < 0) none_->SetValue(true);
    surface_->Refresh();
    // Compares build numbers so that a mere change of focus or mark does not reload the page. With
    // 3 shown and 4 built the page loads once; the next call finds 4 and 4 and leaves it.
    if (shownBuild_ != logic_.PreviewBuilds()) {
        shownBuild_ = logic_.PreviewBuilds();
        PreviewDH->LoadURL(wxFileName::FileNameToURL(
            wxFileName(core::Utf8ToWx(core::ToFsPath(ElementsPreviewPath())))));
    }
}

// Clicks in the page are the dialog's: cancelled there and reported.
void ColorElementsF::OnPreviewLoaded(wxWebViewEvent&) {
    // A loaded page is a new document without the listener, so it is added after each load. The
    // final true asks for the capture phase, so the click is stopped before it reaches the
    // element.
    RunPreviewScript(
        "document.addEventListener('click', function(e){ e.preventDefault(); e.stopPropagation();"
        " window." +
        wxString(ClickMessage) + ".postMessage('click'); }, true);");
    ShowPreviewSelection();
}

// The id stands between single quotes in the script, so it must not contain one. An id that the
// page lacks just clears the old selection.
void ColorElementsF::ShowPreviewSelection() {
    const std::string id = logic_.FocusedId();
    RunPreviewScript(core::Utf8ToWx(
        "(function(){var s=getSelection(); s.removeAllRanges(); var e=document.getElementById('" +
        id +
        "'); if(!e) return; var r=document.createRange(); r.selectNodeContents(e);"
        " s.addRange(r);})()"));
}

// One script at a time in the preview: a second one started while the first
// waits for its answer would take that answer, and its own would come later,
// for a preview that may be gone by then. Scripts asked for meanwhile follow.
void ColorElementsF::RunPreviewScript(const wxString& js) {
    waitingScripts_.push_back(js);
    // An outer call is still in the loop below and will run the script just queued.
    if (scripting_) return;
    scripting_ = true;
    while (!waitingScripts_.empty()) {
        // Copied and taken off before it runs, since calls made during the wait add to the same
        // queue. The order of asking is kept.
        const wxString next = waitingScripts_.front();
        waitingScripts_.pop_front();
        webview::RunViewScript(PreviewDH, std::string(next.utf8_str()), nullptr,
                               webview::WebViewSurface::ScriptTimeoutMs);
    }
    scripting_ = false;
}

void ColorElementsF::Done() {
    logic_.Close();
    EndModal(wxID_OK);
}

void ColorElementsF::CancelChanges() {
    logic_.Cancel();
    EndModal(wxID_CANCEL);
}

// Unlike the other two buttons this leaves the dialog open, so the controls have to be brought up
// to date.
void ColorElementsF::Defaults() {
    logic_.Default();
    ShowState();
}

}  // namespace pictures
