#pragma once
// " Element Properties Viewer": tag, index, ids, position, size and markup of
// the element Alt+clicked in the book or chosen by its index.
#include <wx/spinbutt.h>
#include <wx/wx.h>

#include <cstdint>

namespace navhelp {

class ElementPropertiesF : public wxFrame {
  public:
    // Loads and shows the window at the bottom left of the screen.
    static ElementPropertiesF* Show(wxWindow* owner);
    static ElementPropertiesF* Current();
    // Shows the window when needed and fills it; index < 0 takes the element
    // under the point of the book view.
    static void GetElementProperties(int32_t x, int32_t y, int32_t index);

    wxTextCtrl *TagT = nullptr, *NumT = nullptr, *IdT = nullptr, *NameT = nullptr;
    wxTextCtrl *xT = nullptr, *yT = nullptr, *LeftT = nullptr, *TopT = nullptr;
    wxTextCtrl *WidthT = nullptr, *HeightT = nullptr, *ScrollT = nullptr;
    wxTextCtrl *ScrWidthT = nullptr, *ScrHeightT = nullptr, *TotalElT = nullptr;
    wxTextCtrl* OuterHtmlT = nullptr;
    wxButton* GoToElementB = nullptr;
    wxSpinButton* UpDown1 = nullptr;

    void Fill(int32_t x, int32_t y, int32_t index);
    void ClearElementFields();
    void GoToElement();
    void EnterInIndex();
    void Arrow(bool down);
    void ShowPoint(int32_t x, int32_t y);

  private:
    explicit ElementPropertiesF(wxWindow* owner);
    ~ElementPropertiesF() override;
    void BuildControls();
    void PlaceBottomLeft();
    void OnClose(wxCloseEvent& event);

    int32_t elementCount_ = 0;
    int32_t currentIndex_ = 0;
};

}  // namespace navhelp
