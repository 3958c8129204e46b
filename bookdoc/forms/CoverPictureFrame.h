#pragma once
// The cover frame of the export windows: a box with the caption "book cover
// picture", the preview, the drop hint and the buttons "browse" and "remove".
// A picture comes from the open-file dialog, from a file dropped on the
// frame, or from the book shown in the editor.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/CoverFrame.h"

namespace bookdoc {

class CoverPictureFrame : public wxPanel {
  public:
    CoverPictureFrame(wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(220, 300));

    wxStaticBox* Box = nullptr;
    wxStaticText* Caption = nullptr;
    wxStaticBitmap* Preview = nullptr;
    wxStaticText* Hint = nullptr;
    wxButton* BrowseB = nullptr;
    wxButton* RemoveB = nullptr;

    // The chosen cover (empty: none) and, when it came from the book, the IMG
    // tag by which the book shows it.
    std::string CoverPath;
    std::string CoverTag;

    void ArrangeCoverFrame();
    // False when the picture could not be loaded (the preview stays as it was).
    bool ShowCoverPreview(const std::string& path);
    void RemoveCoverPicture();
    void BrowseCoverPicture();
    void DropCoverPicture(const std::vector<std::string>& files);
    void InsertCoverFromBook();
    // On opening and after every book load: the book's own cover, when it
    // has one, becomes the cover (otherwise the frame keeps what it shows).
    void TakeBookCover();
    // A picture that is already known to be good (a kept description's
    // cover) becomes the cover; the book's tag for it, when it is the book's
    // cover, keeps it out of the body.
    void TakeCoverPicture(const std::string& path);
    // The insert-cover method of the export windows: the picture becomes the
    // cover when its format is supported, otherwise the cover is cleared.
    void InsertCoverFromFc(const std::string& path);

  private:
    CoverFrameRects Rects() const;
    void Apply(const CoverFrameRects& r);
    void Relayout(wxSizeEvent& event);
};

}  // namespace bookdoc
