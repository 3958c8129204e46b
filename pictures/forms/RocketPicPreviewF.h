#pragma once
// The Rocket eBook's view of one picture: the screen area with its margin
// strips, the picture in black and white inside its border frame, the two
// warnings and the picture's parameters in the status bar. Modeless, one at a
// time; every call lays it out afresh, so a warning of an earlier picture
// goes when the new one fits. The picture dialog's "rb prevew" and the Rocket
// export's cover preview open it through ShowRocketPicturePreview.
#include <wx/bitmap.h>
#include <wx/frame.h>

#include <cstdint>
#include <string>

#include "pictures/RocketPreview.h"

class wxPanel;
class wxTextCtrl;

namespace pictures {

class RocketPicPreviewF : public wxFrame {
  public:
    static RocketPicPreviewF* Instance();
    // Made on first use.
    static RocketPicPreviewF* Open(wxWindow* owner);
    // The picture dialog unloads the preview when it closes.
    static void CloseIfOpen();

    RocketWindowMetrics Metrics() const;
    void ApplyLayout(const RocketLayout& layout);
    // Clears the picture box and loads the bitmap ("" leaves it empty).
    void LoadPicture(const std::string& bitmap);

    // The layout drawn now and the picture drawn in its box.
    RocketLayout Shown;
    wxBitmap Picture;
    wxTextCtrl* Text1 = nullptr;
    wxTextCtrl* Text2 = nullptr;

  private:
    explicit RocketPicPreviewF(wxWindow* owner);
    ~RocketPicPreviewF() override;
    void MakeControls();
    void PaintScreen();

    wxPanel* screen_ = nullptr;
};

// Shows the picture as the Rocket eBook would; the caller's width and height
// receive the size shown. Nothing happens when the picture is missing.
void ShowRocketPicturePreview(wxWindow* owner, const std::string& picture, float& width,
                              float& height, const std::string& alignment, int16_t border,
                              int16_t hspace, int16_t vspace);

}  // namespace pictures
