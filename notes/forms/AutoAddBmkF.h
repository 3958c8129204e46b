#pragma once
// The automatic bookmarks window: a pair of delimiters or a regular expression
// at which bookmarks would be added. The adding itself is not built yet: "add"
// says so. Modeless, without owner, one at a time.
#include <wx/combobox.h>
#include <wx/wx.h>

namespace notes {

class AutoAddBmkF : public wxFrame {
  public:
    static AutoAddBmkF* Show();
    static AutoAddBmkF* Current();

    // The delimiter lists while the box is not ticked, the expression list
    // while it is; run when a mouse button is released over the box.
    void EnablePatternLists();

    wxComboBox *BmkStL = nullptr, *BmkEndL = nullptr, *BmkRegExpL = nullptr;
    wxCheckBox *RegExpFindB = nullptr, *MatchCaseB = nullptr;
    wxButton* AddBmkB = nullptr;

  private:
    AutoAddBmkF();
    ~AutoAddBmkF() override;
};

}  // namespace notes
