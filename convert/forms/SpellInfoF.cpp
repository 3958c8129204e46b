/*
 * Keeps one information window alive through a single static pointer, which the constructor fills
 * and which Unload or the destructor clears. Show builds the window on first use and afterwards
 * changes its texts and raises it. The place over the main window is computed once, in the
 * constructor, so it holds until the window is unloaded.
 */
#include "convert/forms/SpellInfoF.h"

#include "convert/ConvertMessages.h"
#include "convert/SpellInfo.h"

namespace convert {
namespace {

SpellInfoF*& SpellInfoSlot() {
    static SpellInfoF* instance = nullptr;
    return instance;
}

core::FormRect ToFormRect(const wxRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

}  // namespace

SpellInfoF* SpellInfoF::Instance() {
    return SpellInfoSlot();
}

SpellInfoF::SpellInfoF(wxWindow* mainWindow)
    : wxFrame(mainWindow, wxID_ANY,
              wxString::FromUTF8(WinCaption(WinText::FoliocrafterHTMLSpellCheck)),
              wxDefaultPosition, wxSize(320, 110),
              wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      mainWindow_(mainWindow) {
    SpellInfoSlot() = this;
    auto* panel = new wxPanel(this);
    SpellReport = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Label1), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(SpellReport, 0, wxEXPAND | wxALL, 8);
    column->AddStretchSpacer();
    panel->SetSizer(column);
    PlaceOverMainWindow();
}

SpellInfoF::~SpellInfoF() {
    // Destroy may run this destructor late, when the slot already holds a newer window; that one
    // must stay registered.
    if (SpellInfoSlot() == this) SpellInfoSlot() = nullptr;
}

void SpellInfoF::PlaceOverMainWindow() {
    if (!mainWindow_) return;
    const core::FormRect placed =
        CentredOverMainWindow(ToFormRect(mainWindow_->GetRect()), ToFormRect(GetRect()));
    Move(static_cast<int>(placed.Left), static_cast<int>(placed.Top));
}

SpellInfoF* SpellInfoF::Show(wxWindow* mainWindow, const std::string& caption,
                             const std::string& text) {
    SpellInfoF* w = SpellInfoSlot();
    if (!w) w = new SpellInfoF(mainWindow);
    // An empty caption keeps the present title: the default on a new window, the previous caller's
    // on an open one.
    if (!caption.empty()) w->SetTitle(wxString::FromUTF8(caption.c_str()));
    w->SpellReport->SetLabel(wxString::FromUTF8(text.c_str()));
    w->wxFrame::Show();
    w->Raise();
    w->Refresh();
    // Paints now rather than at the next turn of the event loop, so the text is visible even if
    // the caller goes straight on with long work.
    w->Update();
    return w;
}

void SpellInfoF::Unload() {
    SpellInfoF* w = SpellInfoSlot();
    if (!w) return;
    // Cleared before Destroy, which deletes a top-level window later, from idle time; a Show in
    // between must build a new window instead of reusing the dying one.
    SpellInfoSlot() = nullptr;
    w->wxFrame::Show(false);
    w->Destroy();
}

}  // namespace convert
