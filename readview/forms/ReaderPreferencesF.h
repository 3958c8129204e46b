#pragma once
// "reader preferences": the reading view's page look (applied by "apply" and
// "default"), the main window's book size, the link mode, the progress bar
// and its colours, a wake-up time and hyphenation on load. Modeless, one at a
// time, owned by the main window; a switch of mode closes it.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "readview/ReaderPreferences.h"
#include "readview/forms/MainFrameSizes.h"

namespace readview {

class ReaderPreferencesF : public wxDialog {
  public:
    // At the point of the last right click in the book.
    static ReaderPreferencesF* Show(wxFrame* owner);
    static ReaderPreferencesF* Current();
    ~ReaderPreferencesF() override;

    wxTextCtrl *ZoomValT = nullptr, *LeftMarT = nullptr, *RightMarT = nullptr, *TopMarT = nullptr,
               *LineHeightT = nullptr;
    wxSpinButton* UpDown1 = nullptr;
    wxButton *ApplyB = nullptr, *DefaultB = nullptr, *UserSizeB = nullptr;
    wxComboBox *BookSizeB = nullptr, *LinkGoB = nullptr;
    wxBitmapButton* SetProgressColorB = nullptr;
    wxCheckBox *ShowProgressB = nullptr, *AlarmB = nullptr, *HyphenateBookOnLoadB = nullptr;
    wxTextCtrl *AlarmHourT = nullptr, *AlarmMinT = nullptr;
    wxSpinButton *UpDownHour = nullptr, *UpDownMin = nullptr;

    // The page-look boxes as they stand.
    PageLookBoxes PageLook() const;
    // The main window as the size commands see it.
    BookWindowFrame& MainFrame();

  private:
    explicit ReaderPreferencesF(wxFrame* owner);
    wxSizer* MakePageView();
    wxSizer* MakeWindowGroup();
    wxSizer* MakeAlarmRow(wxWindow* parent);
    wxSizer* MakeInputOptions();
    void BindEvents();
    void Fill();
    void PlaceAtRightClick();
    void ShowPageLook(const PageLookBoxes& boxes);
    void ShowAlarm(const AlarmBoxes& boxes);
    AlarmBoxes Alarm() const;
    void PaintColorButton();
    void ShowBookSize();

    void OnZoomSpin(wxSpinEvent& e);
    void OnHourSpin(wxSpinEvent& e);
    void OnMinuteSpin(wxSpinEvent& e);
    void OnApply(wxCommandEvent&);
    void OnDefault(wxCommandEvent&);
    void OnBookSize(wxCommandEvent&);
    void OnUserSize(wxCommandEvent&);
    void OnProgressColor(wxCommandEvent&);
    void OnHourText(wxCommandEvent&);
    void OnMinuteText(wxCommandEvent&);
    void OnOwnerSize(wxSizeEvent& e);
    void OnClose(wxCloseEvent&);

    wxFrame* owner_;
    MainFrameSizes frame_;
    bool suppressHourWrap_ = false;
};

}  // namespace readview
