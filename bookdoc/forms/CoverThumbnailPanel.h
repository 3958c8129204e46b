#pragma once
// The twin cover panel of the Palm, MS Reader and Hiebook windows: "browse"
// and "remove" above a thumbnail that keeps the picture's proportions (300 to
// 1700 twips wide, laid out by CoverThumbnail), a drop hint over the empty
// box, and for the MS Reader an optional "preview" button. The panel only
// chooses the picture; a rejected or cancelled choice clears it, so that the
// thumbnail always shows what will be used.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/CoverThumbnail.h"

namespace bookdoc {

// The hint over an empty cover box.
inline constexpr const char* CoverDropHint =
    " drag and drop cover file here or press the button above to browse it";

class CoverThumbnailPanel : public wxPanel {
  public:
    CoverThumbnailPanel(wxWindow* parent, bool withPreviewButton = false);

    wxButton* BrowseP = nullptr;
    wxButton* RemoveP = nullptr;
    wxButton* PreviewP = nullptr;  // only with the preview button
    wxStaticBitmap* PicPrew = nullptr;
    wxStaticText* Label5 = nullptr;

    // The chosen cover; empty when none.
    std::string CoverFile;

    // Takes the picture when its format is accepted; otherwise the cover is
    // cleared. The insert-cover method of the export windows.
    void AcceptCoverPicture(const std::string& path);
    // Of several dropped files the first.
    void DropCoverFiles(const std::vector<std::string>& files);
    void BrowseCoverPicture();
    void RemoveCoverPicture();
    // The layout in twips as it stands (for tests and the window).
    const ThumbnailLayout& ThumbLayout() const { return layout_; }

  private:
    void Record();
    void Apply();
    float TwipsPerPixel() const;

    ThumbnailRecord record_;
    ThumbnailLayout layout_;
};

}  // namespace bookdoc
