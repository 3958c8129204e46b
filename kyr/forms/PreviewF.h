#pragma once
// The settings window's preview: a sample book painted in the look the
// settings window's controls hold, before the settings take it. One
// instance, below the settings window; its page file goes with it.
#include <wx/frame.h>
#include <wx/webview.h>

#include <string>

namespace kyr {

class PreviewF : public wxFrame {
  public:
    // Shows the preview when "preview on change" is ticked or force is set;
    // a missing sample book is reported and closes the window.
    static void ShowFb2TextPreview(bool force);
    // Shows a page file (the blank page of a sample that did not convert);
    // an empty caption leaves the title.
    static void ShowPage(const std::string& caption, const std::string& file);
    static PreviewF* Instance();

    wxWebView* FbPreview = nullptr;
    // The pages the view has finished loading.
    int PagesShown() const { return pagesShown_; }
    // The page file of the last preview ("" before the first).
    const std::string& PreviewPageFile() const { return pageFile_; }

  private:
    PreviewF();
    ~PreviewF() override;
    static PreviewF* Shown();
    void Navigate(const std::string& file);
    void OnLoaded(wxWebViewEvent& event);
    void OnClose(wxCloseEvent& event);

    std::string pageFile_;
    int pagesShown_ = 0;
};

}  // namespace kyr
