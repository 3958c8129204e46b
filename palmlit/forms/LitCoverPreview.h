#pragma once
// " MS Reader cover preview": the cover picture laid out on a canvas of the
// reader's cover size in the canvas colour, with "set color", the picture's
// width ("set width"), "save" for the next book, and "exit". Modeless, one at
// a time; the picture services draw into its picture box.
#include <wx/timer.h>
#include <wx/wx.h>

#include <string>

#include "pictures/LitCovers.h"

namespace palmlit {

class LitCoverPreview : public wxFrame, public pictures::LitCoverPreviewView {
  public:
    static LitCoverPreview* Show(wxWindow* owner);
    static LitCoverPreview* Current();

    // The Pocket PC option changed in the MS Reader window: the canvas takes
    // the new size at once and the cover is drawn again a moment later.
    void ChangeCanvasSize(bool pocketPc);
    // A colour picked in the colour table.
    void ApplyCanvasColor(const std::string& color);

    // pictures::LitCoverPreviewView
    void SetCanvasColour(const std::string& colour) override;
    void ShowPreviewPicture(const std::string& bmpPath) override;
    void SetCoverWidthText(const std::string& text) override;

    wxButton* CanvColB = nullptr;
    wxTextCtrl* CovWidthB = nullptr;
    wxButton* SetWidthB = nullptr;
    wxButton* SaveCoverB = nullptr;
    wxButton* ExitB = nullptr;
    wxStaticBitmap* Pic = nullptr;
    // Draws the cover once after a change of size.
    wxTimer TimerShowNew;

  private:
    explicit LitCoverPreview(wxWindow* owner);
    ~LitCoverPreview() override;
    void BuildControls();
    void SizePicture();
    bool PocketPc() const;
    void SetWidth();
    void OnClose(wxCloseEvent& event);
};

}  // namespace palmlit
