#pragma once
// The window that repairs a book loaded with the wrong encoding: the known
// encodings, a preview of the start of the book file in the chosen one, and
// "accept", which rewrites the file's charset and loads the book again.
// Modeless over the main window; one at a time.
#include <wx/wx.h>

#include <memory>
#include <string>

#include "platform/html/Dom.h"

namespace core {
struct BookSession;
}

namespace webview {
class WebViewSurface;
}

namespace importers {

class EncodingF : public wxFrame {
  public:
    // The window over the owner for the book of the session.
    static EncodingF* Show(wxWindow* owner, core::BookSession& book);
    static EncodingF* Instance();

    wxComboBox* EncodingNameT = nullptr;
    wxButton* AcceptB = nullptr;
    wxButton* CancelB = nullptr;
    wxStaticText* EncName = nullptr;

    // Previews the charset of the chosen display name when it is another one.
    void ChangePreviewEncoding();
    void ApplyChosenEncoding();
    const std::string& PreviewCharset() const { return previewCharset_; }
    html::Document& Preview() { return preview_; }

  private:
    EncodingF(wxWindow* owner, core::BookSession& book);
    ~EncodingF() override;
    void ShowEncodingPreview(const std::string& charset);

    core::BookSession& book_;
    std::unique_ptr<webview::WebViewSurface> ChPrev;
    html::Document preview_;
    std::string previewCharset_;
};

}  // namespace importers
