#pragma once
// The font chooser " Add External Font" of the Kavo Reader window: the
// installed fonts whose files can be had, listed a moment after the window
// opens; the chosen one joins the top of the external font list.
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/wx.h>

namespace reader2 {

class ReaderAddFontF : public wxDialog {
  public:
    // The list the chosen fonts go to.
    ReaderAddFontF(wxWindow* owner, wxListBox* externalFonts);
    // Adds the font named in the box; false (with a message) when it is not
    // added as a new entry.
    bool AddChosenExternalFont();
    // The entries the external list had when the chooser opened.
    unsigned CountAtOpening() const { return countAtOpening_; }

    wxComboBox* EmbeddedFontL = nullptr;
    wxButton* AddFontB = nullptr;
    wxButton* ExitB = nullptr;
    wxStatusBar* StBar = nullptr;
    wxTimer Timer1;

  private:
    void ListFonts();
    void EnableControls(bool on);

    wxListBox* external_;
    unsigned countAtOpening_ = 0;
};

}  // namespace reader2
