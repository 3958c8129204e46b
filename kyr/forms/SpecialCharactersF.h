#pragma once
// The special symbols window: typographic marks put into the editor's view at
// its selection. Modeless, one instance beside the editor.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>
#include <string>

#include "platform/html/Dom.h"

namespace kyr {

class SpecialCharactersF : public wxDialog {
  public:
    // The document the buttons act on, asked at each click (the editor's
    // document by default); null when there is none.
    using DocumentSource = std::function<html::Document*()>;
    static SpecialCharactersF* Show(wxWindow* owner, DocumentSource document = {});
    static SpecialCharactersF* Instance();

    // The buttons by their names, and the Unicode field.
    std::map<std::string, wxButton*> Buttons;
    wxTextCtrl* AsciiCodeT = nullptr;
    wxButton* InsertAsciiB = nullptr;

  private:
    explicit SpecialCharactersF(wxWindow* owner);
    ~SpecialCharactersF() override;
    void MakeControls();
    wxButton* AddButton(wxWindow* parent, const std::string& name, const std::string& caption,
                        const std::function<void(html::Document&)>& insert);
    void Run(const std::function<void(html::Document&)>& insert);
    DocumentSource document_;
};

}  // namespace kyr
