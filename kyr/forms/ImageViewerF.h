#pragma once
// One picture in a web view, with its size and tag texts in the status bar.
// One instance; every call replaces the picture. The page carries the
// picture's bytes, so its file is deleted at once.
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/webview.h>

#include <string>

namespace kyr {

class ImageViewerF : public wxFrame {
  public:
    // Shows the picture file (a program path) with the tag it came from;
    // nothing happens when the file does not exist.
    static ImageViewerF* ShowImageInViewer(wxWindow* owner, const std::string& path,
                                           const std::string& tag);
    static ImageViewerF* Instance();

    // The pages the view has finished (the size panel is filled by then).
    int PagesShown() const { return pagesShown_; }
    wxWebView* ImVi = nullptr;
    wxStatusBar* StatusMsg = nullptr;

  private:
    explicit ImageViewerF(wxWindow* owner);
    ~ImageViewerF() override;
    void OnLoaded(wxWebViewEvent& event);
    void OnClose(wxCloseEvent& event);
    void ShowImageSizeInfo();
    std::string path_, tag_;
    wxSize pictureSize_;
    int pagesShown_ = 0;
};

}  // namespace kyr
