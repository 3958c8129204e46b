#pragma once
// The small information window that the save and other commands show while
// they work: a caption and one label, centred over the main window. One at a
// time; unloading it releases it, so the next use places it anew.
#include <wx/wx.h>

#include <string>

namespace convert {

class SpellInfoF : public wxFrame {
  public:
    // Shows the window over `mainWindow` with the caption and the text (UTF-8)
    // and paints it at once.
    static SpellInfoF* Show(wxWindow* mainWindow, const std::string& caption,
                            const std::string& text);
    static SpellInfoF* Instance();
    // Unloads the open window, if any.
    static void Unload();

    wxStaticText* SpellReport = nullptr;

  private:
    explicit SpellInfoF(wxWindow* mainWindow);
    ~SpellInfoF() override;
    void PlaceOverMainWindow();
    wxWindow* mainWindow_;
};

}  // namespace convert
