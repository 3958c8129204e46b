/*
 * Builds the dialog that edits the downloader's settings and carries its values between the
 * controls and the one settings object that Fetchmoor() hands out. The constructor makes the
 * controls, fills them from that object and only then binds the buttons. "ok" copies the whole
 * form back and closes, while "default" and a successful browse write to the shared settings at
 * once. Closing the dialog by other means therefore drops typed text but does not undo those two.
 */
#include "shelfscope/forms/DownSet.h"

#include <wx/dirdlg.h>

#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "shelfscope/FetchmoorJobs.h"
#include "shelfscope/FolderServices.h"

namespace shelfscope {
namespace {

wxString Wx(const std::string& s) {
    return wxString::FromUTF8(s);
}
std::string Utf8(const wxString& s) {
    return s.utf8_string();
}

}  // namespace

DownSet::DownSet(wxWindow* owner) : wxDialog(owner, wxID_ANY, "Downloader Settings") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    OutPathB = new wxTextCtrl(this, wxID_ANY);
    OutPathB->SetToolTip("directory to save downloaded files");
    OutPathB->SetMinSize(wxSize(FromDIP(320), -1));
    BrowseB = new wxButton(this, wxID_ANY, "browse");
    BrowseB->SetToolTip("browse output directory");
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(OutPathB, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    pathRow->Add(BrowseB, 0, wxALIGN_CENTER_VERTICAL);
    auto* pathLabel = new wxStaticText(this, wxID_ANY, "output directory");
    pathLabel->SetToolTip("directory to save downloaded files");
    top->Add(pathLabel, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    top->Add(pathRow, 0, wxEXPAND | wxALL, FromDIP(8));
    // The order is part of the stored data: the position in this list is the proxyType number, so
    // 0 is "No Proxy" and 3 is "SOCKS5 Proxy". LoadFields checks the same range, and a new kind
    // needs both places changed.
    const wxString kinds[] = {"No Proxy", "Normal Proxy", "SOCKS4 Proxy", "SOCKS5 Proxy"};
    ServerTypeB = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, kinds);
    ProxyB = new wxTextCtrl(this, wxID_ANY);
    PortB = new wxTextCtrl(this, wxID_ANY);
    UserNameB = new wxTextCtrl(this, wxID_ANY);
    PasswordB = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    top->Add(Row("server type", ServerTypeB), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(Row("proxy", ProxyB), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(Row("port", PortB), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(Row("username", UserNameB), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(Row("password", PasswordB), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    HideWin = new wxCheckBox(this, wxID_ANY, "hide  window");
    HideWin->SetToolTip("hide downloader window when downloading");
    top->Add(HideWin, 0, wxALL, FromDIP(8));
    DefaultB = new wxButton(this, wxID_ANY, "default");
    DefaultB->SetToolTip("restore default settings");
    OkB = new wxButton(this, wxID_ANY, "ok");
    OkB->SetToolTip("accept current settings");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(DefaultB, 0, wxRIGHT, FromDIP(8));
    buttons->Add(OkB);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, FromDIP(8));
    SetSizerAndFit(top);
    // Needs all the controls above to exist, since it writes to them without a check.
    LoadFields();
    OkB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickOk(); });
    DefaultB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickDefault(); });
    BrowseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxDirDialog dialog(nullptr, "Choose output path for downloaded files");
        // "0" stands for a cancelled dialog, and TakeBrowsedFolder leaves everything as it was on
        // it.
        TakeBrowsedFolder(dialog.ShowModal() == wxID_OK ? Utf8(dialog.GetPath()) : "0");
    });
}

// Pairs a label of fixed width with a field that takes the remaining space, so that the fields of
// stacked rows start at the same x. The caller must add the returned sizer to another one, which
// then owns it. The tooltip may be empty for none but not null, as its first character is read.
wxSizer* DownSet::Row(const char* label, wxWindow* field, const char* tooltip) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text =
        new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(FromDIP(90), -1));
    if (*tooltip) text->SetToolTip(tooltip);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxBOTTOM, FromDIP(4));
    return row;
}

void DownSet::LoadFields() {
    const DownloaderSettings& s = Fetchmoor().settings;
    OutPathB->ChangeValue(Wx(s.downloadFolder));
    // A stored number outside 0 to 3 selects nothing: 2 shows "SOCKS4 Proxy", 7 leaves the choice
    // blank.
    ServerTypeB->SetSelection(s.proxyType >= 0 && s.proxyType <= 3 ? s.proxyType : wxNOT_FOUND);
    ProxyB->ChangeValue(Wx(s.proxyHost));
    PortB->ChangeValue(Wx(s.proxyPort));
    UserNameB->ChangeValue(Wx(s.proxyUser));
    PasswordB->ChangeValue(Wx(s.proxyPassword));
    HideWin->SetValue(s.hideWindow != 0);
}

// Overwrites the shared settings with the fields as they stand, without checking the folder or the
// port. With false the stored hideWindow keeps its value.
void DownSet::CopyFields(bool withHideWindow) {
    DownloaderSettings& s = Fetchmoor().settings;
    s.downloadFolder = Utf8(OutPathB->GetValue());
    s.proxyType = ServerTypeB->GetSelection();
    s.proxyHost = Utf8(ProxyB->GetValue());
    s.proxyPort = Utf8(PortB->GetValue());
    s.proxyUser = Utf8(UserNameB->GetValue());
    s.proxyPassword = Utf8(PasswordB->GetValue());
    if (withHideWindow) s.hideWindow = HideWin->GetValue() ? 1 : 0;
}

void DownSet::ClickOk() {
    CopyFields(true);
    // EndModal is valid only while ShowModal runs; a dialog opened with Show has to be closed
    // instead.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        Close();
    }
}

// Fills the fields from a freshly made settings object, except that the folder comes from
// DefaultDownloadFolder and the proxy type is set to 0. The result is stored without waiting for
// "ok". The "hide  window" box is left out of the reset, both on screen and in the settings.
void DownSet::ClickDefault() {
    DownloaderSettings defaults;
    OutPathB->ChangeValue(Wx(Fetchmoor().DefaultDownloadFolder()));
    ServerTypeB->SetSelection(0);
    ProxyB->ChangeValue(Wx(defaults.proxyHost));
    PortB->ChangeValue(Wx(defaults.proxyPort));
    UserNameB->ChangeValue(Wx(defaults.proxyUser));
    PasswordB->ChangeValue(Wx(defaults.proxyPassword));
    CopyFields(false);
}

// Accepts only a folder that exists and then updates the setting and the field together, so the
// two agree. For one that does not, a message is shown and both keep their earlier values.
void DownSet::TakeBrowsedFolder(const std::string& chosen) {
    if (chosen == "0") return;
    if (IsExistingFolder(chosen)) {
        Fetchmoor().settings.downloadFolder = chosen;
        OutPathB->ChangeValue(Wx(chosen));
        return;
    }
    std::string title, button;
    core::MyMsgBox(core::Msg("Error\r\nThe path was not chosen", "Ошибка\r\nНе выбрана директория"),
                   title, button, "", "", 0, 0, "", "", false, false, "");
}

}  // namespace shelfscope
