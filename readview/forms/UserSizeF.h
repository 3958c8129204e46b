#pragma once
// " book size": the main window's text area typed in pixels. Modal over the
// reader preferences; "apply" sizes the main window, "cancel" changes nothing.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "readview/ReaderPreferences.h"

namespace readview {

class UserSizeF : public wxDialog {
  public:
    // Filled from the main window's present size.
    UserSizeF(wxWindow* parent, BookWindowFrame& mainWindow);
    ~UserSizeF() override;
    // The one shown now; null when none.
    static UserSizeF* Current();

    wxTextCtrl *WidthT = nullptr, *HeightT = nullptr;
    wxButton *ApplyB = nullptr, *CancelB = nullptr;

  private:
    void OnApply(wxCommandEvent&);

    BookWindowFrame& mainWindow_;
};

}  // namespace readview
