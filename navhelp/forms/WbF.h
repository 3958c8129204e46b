#pragma once
// The document viewer: one packed html0 document or HTML page at a time, with
// the help window's title pane, drop-down contents (made from the named
// anchors with text), text-size box and find box, and a language button when
// the document comes in a Russian and an English variant. Every link is
// followed inside the viewer. One shared window, or a separate new one.
#include <wx/frame.h>
#include <wx/webview.h>

#include <memory>
#include <string>
#include <vector>

#include "navhelp/HelpPages.h"

class wxButton;
class wxComboBox;
class wxPanel;

namespace navhelp {

class ContentsDrop;
class HelpFindBox;

// A show call: the document, the caption, a placement in pixels (0 keeps the
// window's) and whether a separate new window shows it.
struct ViewerShow {
    std::string Path, Caption;
    int Width = 0, Height = 0, Left = 0, Top = 0;
    bool SeparateWindow = false;
};

class WbF : public wxFrame {
  public:
    // "X.html0" shows "XRus.html0" or "XEng.html0" by the interface language
    // and offers the other; false when it is missing (with "cannot find file"
    // unless silent).
    static bool ShowFileInWb0(const ViewerShow& show, bool silent);
    // The file itself, without language button; the size box only when asked.
    static bool ShowFileInWb_NoLang(const ViewerShow& show, bool showSizeBox);
    static WbF* Instance();
    static void CloseShared();

    wxButton* FindB = nullptr;
    wxComboBox* ZoomSizeL = nullptr;
    wxWebView* ContTitHTML = nullptr;
    wxButton* ShowContBut = nullptr;
    wxButton* lang = nullptr;
    wxWebView* ContHTML = nullptr;
    wxWebView* WB = nullptr;

    const std::string& ShownPath() const { return shownPath_; }
    // Documents whose load work (text size, contents) is done.
    int DocumentsDone() const { return documentsDone_; }
    int ContentsEntries() const { return entries_; }
    bool ContentsShown() const;

    void lang_Click();
    void ZoomSizeL_Click();
    void FindB_Click();
    void ShowContBut_Click();
    void ContentsEntryChosen(const std::string& name);

  private:
    explicit WbF(bool shared);
    ~WbF() override;
    static WbF* Target(bool separate);
    static bool Missing(const std::string& path, bool silent);
    void MakeControls();
    void Present(const ViewerShow& show);
    void ApplyViewerZoom(bool contentsOnly);
    void BuildViewerContents(const std::vector<PageAnchor>& anchors);
    void OnLoaded(wxWebViewEvent& e);
    void OnMessage(wxWebViewEvent& e);
    void OnClose(wxCloseEvent& e);

    bool shared_;
    wxPanel* panel_ = nullptr;
    HelpFindBox* findBox_ = nullptr;
    std::unique_ptr<ContentsDrop> contents_;
    std::string russianPath_, englishPath_, shownPath_;
    int documentsDone_ = 0, entries_ = 0;
};

}  // namespace navhelp
