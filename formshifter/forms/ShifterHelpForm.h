#pragma once
// Formshifter's help: its Russian or English page in a web view, with a
// button that switches the language. The language chosen is kept in the
// settings, so the help opens in it next time.
#include <wx/frame.h>

#include <string>

class wxButton;
class wxWebView;

namespace formshifter {

class ShifterHelpForm : public wxFrame {
  public:
    // Shows the page of the current language; a caption replaces the
    // window's own when it is not empty.
    static ShifterHelpForm* Show_CurrentHelp(const std::string& helpRusFile,
                                             const std::string& helpEngFile,
                                             const std::string& caption = "");
    static ShifterHelpForm* Instance();
    ~ShifterHelpForm() override;

    wxWebView* HtmlHelp = nullptr;
    wxButton* lang = nullptr;
    const std::string& CurrentHelpFile() const { return current_; }
    // Pages loaded so far.
    int PagesDone() const { return pagesDone_; }
    void ClickLang();

  private:
    ShifterHelpForm();
    void Navigate();

    std::string rus_, eng_, current_;
    int pagesDone_ = 0;
};

}  // namespace formshifter
