#pragma once
// The cover preview: a small frame above the other windows showing a cover
// picture under its widened field.
#include <wx/wx.h>

#include <string>

namespace multibook {

class MultiBookCoverF : public wxFrame {
  public:
    // Shows the picture with its top left corner at the screen point; a
    // missing or unreadable picture shows nothing.
    static MultiBookCoverF* MultiShowCoverPreview(wxWindow* owner, const std::string& path,
                                                  const wxPoint& at);
    static MultiBookCoverF* Current();
    static void ClosePreview();

    wxStaticBitmap* PicPrew = nullptr;

  private:
    explicit MultiBookCoverF(wxWindow* owner);
    ~MultiBookCoverF() override;
    bool ShowPicture(const std::string& path);
};

}  // namespace multibook
