#pragma once
// "Downloader Settings": the download folder, the proxy and the hide-window
// choice. "ok" copies every field into the settings; "browse" and "default"
// copy at once; closing by the frame drops what was not copied.
#include <wx/wx.h>

namespace shelfscope {

class DownSet : public wxDialog {
  public:
    explicit DownSet(wxWindow* owner);

    wxTextCtrl* OutPathB = nullptr;
    wxButton* BrowseB = nullptr;
    wxChoice* ServerTypeB = nullptr;
    wxTextCtrl* ProxyB = nullptr;
    wxTextCtrl* PortB = nullptr;
    wxTextCtrl* UserNameB = nullptr;
    wxTextCtrl* PasswordB = nullptr;
    wxCheckBox* HideWin = nullptr;
    wxButton* DefaultB = nullptr;
    wxButton* OkB = nullptr;

    void ClickOk();
    void ClickDefault();
    // A chosen folder, or "0" for a cancelled dialog.
    void TakeBrowsedFolder(const std::string& chosen);

  private:
    void LoadFields();
    void CopyFields(bool withHideWindow);
    wxSizer* Row(const char* label, wxWindow* field, const char* tooltip = "");
};

}  // namespace shelfscope
