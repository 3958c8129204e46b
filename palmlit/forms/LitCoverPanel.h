#pragma once
// The cover panel of the MS Reader window: "browse" and "remove", the
// thumbnail of the chosen picture (which keeps the picture's proportions
// between 300 and 1700 twips wide), the drop hint over the empty box, and
// "cover prevew" below it, which opens the cover preview.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "palmlit/LitCover.h"

namespace palmlit {

class LitCoverPanel : public wxPanel {
  public:
    explicit LitCoverPanel(wxWindow* parent);

    wxButton* BrowseP = nullptr;
    wxButton* RemoveP = nullptr;
    wxStaticBitmap* PicPrew = nullptr;
    wxStaticText* Label5 = nullptr;
    wxButton* PreviewP = nullptr;

    // The picture chosen as cover; "" for none.
    std::string CoverPicturePath;

    // The panel's places as laid out now, kept as the recorded ones.
    void RecordLayout();
    // The picture becomes the cover when its format is one the panel shows;
    // otherwise the cover is cleared.
    void LitInsertCoverFromFc(const std::string& path);
    void DropLitPicture(const std::vector<std::string>& files);
    // A drop target that gives the panel the files dropped on another control
    // of the window; it refuses them while the panel is disabled.
    wxDropTarget* NewDropTarget();
    void BrowseLitPicture();
    void RemoveLitPicture();
    // The thumbnail as it stands, in pixels (tests).
    wxRect ThumbRect() const { return PicPrew->GetRect(); }

  private:
    void ArrangeLitCoverPicture();
    void ApplyLayout();
    void ShowPreviewWindow();
    float TwipsPerPixel() const;

    LitPanelGeometry recorded_;
    LitPanelLayout layout_;
};

}  // namespace palmlit
