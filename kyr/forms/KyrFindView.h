#pragma once
// Kyr's source view as the book of the main program's find/replace window:
// the view's document, Kyr's undo count, changed mark and history files, and
// the range of the last find, scrolled into view with the find window moved
// off it after every find step.
#include <wx/toplevel.h>

#include <string>
#include <utility>

#include "cleaner/FindReplace.h"

namespace kyr {

class Form1;

class KyrFindView : public cleaner::FindBookView {
  public:
    explicit KyrFindView(Form1& form) : form_(form) {}

    html::Document* Document() override;
    void MarkChanged(int32_t undoSteps) override;
    void ShowFound(const html::TextRange& found) override;
    std::pair<std::string, std::string> HistoryFiles(bool regExp) override;
    std::string HistoryFolder() override;

    // The find window moved off the last found text (off the selection when
    // nothing was found yet). True when it moved.
    bool PlaceFindWindow(wxTopLevelWindow& findWindow);
    // The text range of the last find in the main view.
    const html::TextRange& FoundRange() const { return foundRange_; }

  private:
    Form1& form_;
    // Kept after the placement: it is the last find's range until the next.
    html::TextRange foundRange_;
};

}  // namespace kyr
