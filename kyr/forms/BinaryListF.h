#pragma once
// The list of the book's binary elements; a click on a picture's entry shows
// the picture in the image viewer. One instance, modeless.
#include <wx/frame.h>
#include <wx/listbox.h>

#include <string>

namespace kyr {

class BinaryListF : public wxFrame {
  public:
    // Fills the list from the book's binary part and shows the window when
    // anything was listed; null (no window) otherwise.
    static BinaryListF* GetBinaryTags(wxWindow* owner);
    static BinaryListF* Instance();

    // Shows the picture of the list's entry `index` (as a click does).
    void ShowSelectedBinaryImage(int index);

    wxListBox* TagListF = nullptr;

  private:
    explicit BinaryListF(wxWindow* owner);
    ~BinaryListF() override;
    void OnClose(wxCloseEvent& event);
    bool filling_ = false;
};

// Shows a picture taken out of the book, or reports that it cannot be found.
void ExtractAndShowImage(wxWindow* owner, const std::string& id);

}  // namespace kyr
