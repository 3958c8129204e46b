#pragma once
// An export window's text control as the shared routines read and fill it:
// the control shows the book's text (its title, its author) with every
// letter, and gives it back as the book keeps it.
#include <wx/textctrl.h>

#include "bookdoc/TextBox.h"
#include "bookdoc/forms/FormText.h"

namespace bookdoc {

class WxTextBox : public ITextBox {
  public:
    explicit WxTextBox(wxTextCtrl* box) : box_(box) {}
    std::string Text() const override { return WxToBookText(box_->GetValue()); }
    void SetText(const std::string& text) override { box_->ChangeValue(BookTextToWx(text)); }

  private:
    wxTextCtrl* box_;
};

// An export window's box of a file's path: it shows the path as the desktop
// writes it and gives it back as the program keeps it.
class WxPathBox : public ITextBox {
  public:
    explicit WxPathBox(wxTextCtrl* box) : box_(box) {}
    std::string Text() const override { return core::WxToPath(box_->GetValue()); }
    void SetText(const std::string& path) override { box_->ChangeValue(core::PathToWx(path)); }

  private:
    wxTextCtrl* box_;
};

}  // namespace bookdoc
