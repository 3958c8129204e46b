#pragma once
// Pagestrewer's windows: the component list of the book or font loaded
// last, the viewer of a page, picture or text component, and the viewer of
// a Rocket font with its width table.
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxButton;
class wxListBox;
class wxPanel;
class wxScrollBar;
class wxStaticText;
class wxTextCtrl;
class wxWebView;

namespace webview {
class OutsidePageView;
}

namespace pagestrewer {

class HtmlReaderF : public wxFrame {
  public:
    // The viewer beside the window; a link a person clicks in its page goes
    // to `onLink`.
    static HtmlReaderF* Open(wxWindow* beside, std::function<void(const std::string&)> onLink);
    static HtmlReaderF* Instance();
    ~HtmlReaderF() override;
    wxWebView* HTMLread = nullptr;
    wxTextCtrl* TextRead = nullptr;
    // Shows the page view or the text box.
    void ShowPage(const std::string& pagePath);
    void ShowText(const std::string& text);
    int PagesDone() const { return pagesDone_; }
    // The navigations the page view refused (a refresh, a frame's, a form's).
    int RefusedNavigations() const;

  private:
    HtmlReaderF(wxWindow* beside, std::function<void(const std::string&)> onLink);
    std::unique_ptr<webview::OutsidePageView> page_;
    int pagesDone_ = 0;
};

class RbFontViewF : public wxFrame {
  public:
    static RbFontViewF* Open(wxWindow* below);
    static RbFontViewF* Instance();
    ~RbFontViewF() override;
    wxPanel* FontPic = nullptr;
    wxScrollBar* HScroll = nullptr;
    wxWebView* WidthTableB = nullptr;
    // The font read last shown as a strip, the width page in the view.
    void ShowLoadedFont(const std::string& widthPagePath);
    int PagesDone() const { return pagesDone_; }

  private:
    explicit RbFontViewF(wxWindow* below);
    void PaintStrip();
    int offset_ = 0, pagesDone_ = 0;
    bool loaded_ = false;
};

class Form1 : public wxFrame {
  public:
    // The program's window over the program folder's components folder.
    explicit Form1(const std::string& programFolder);
    ~Form1() override;

    wxButton *OpenB = nullptr, *GoToFileB = nullptr, *GoToDir = nullptr, *ClearDir = nullptr;
    wxListBox* RbComponents = nullptr;
    wxStaticText *Label1 = nullptr, *Label2 = nullptr;

    // The book or font at `path` taken apart and listed.
    void LoadFile(const std::string& path);
    // The component selected in the list shown in its viewer.
    void ReadChosenFile();
    void ClearComponentsDir();
    static void CloseAllViewers();
    std::string TempPagePath() const;
    std::string WidthTablePagePath() const;

  private:
    void MakeControls();
    void FillList();
    void ShowComponent(const std::string& path);
    // A link a person clicked in a page: a page of the book is shown.
    void FollowLink(const std::string& url);
    void ShowFont();
    void OpenWithDialog();
    void OnClose(wxCloseEvent& e);
    std::string programFolder_;
};

// The program's start: its window over the program folder, and the book or
// font the command line names (its arguments as UTF-8 file-system paths).
Form1* StartPagestrewerWindow(const std::vector<std::string>& arguments);

}  // namespace pagestrewer
