#pragma once
// One schema file shown read-only in a web view, without its context menu.
// One instance: a second schema reuses the window.
#include <wx/frame.h>
#include <wx/webview.h>

#include <string>

namespace kyr {

class SchemaViewerF : public wxFrame {
  public:
    // Shows the file or folder (a program path); nothing happens, and null
    // comes back, when the path does not exist.
    static SchemaViewerF* ShowShemaInWB(wxWindow* owner, const std::string& path);
    static SchemaViewerF* Instance();

    const std::string& ShownPath() const { return shownPath_; }
    wxWebView* ShWb = nullptr;

  private:
    explicit SchemaViewerF(wxWindow* owner);
    ~SchemaViewerF() override;
    std::string shownPath_;
};

}  // namespace kyr
