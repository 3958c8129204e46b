#pragma once
// The Vuvider Book tag templates: a list the user keeps, whose entries go
// into the editor's view at its selection. Modeless, owned by the main window.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>

#include "kyr/ListFiles.h"
#include "platform/html/Dom.h"

namespace kyr {

class FbTagListF : public wxDialog {
  public:
    using DocumentSource = std::function<html::Document*()>;
    // The document the templates go into is asked at each insertion (the
    // editor's document by default).
    static FbTagListF* Show(wxWindow* owner, DocumentSource document = {});
    static FbTagListF* Instance();

    void InsertTagFromList();
    void AddPressed();
    void RemovePressed();
    void DefaultPressed();
    void DonePressed();

    wxListBox* TagListL = nullptr;
    wxTextCtrl* AddTextT = nullptr;
    wxButton *InsertB = nullptr, *AddB = nullptr, *RemoveB = nullptr, *DefaultB = nullptr,
             *DoneB = nullptr;
    wxCheckBox* CloseTagsB = nullptr;

  private:
    explicit FbTagListF(wxWindow* owner);
    ~FbTagListF() override;
    void MakeControls();
    void BindHandlers();
    void OnActivate(wxActivateEvent& event);
    // The templates as they go into the book the window works on.
    void ShowTemplates();
    html::Document* Document() const;
    DocumentSource document_;
    EntryArray entries_;
    // The link prefix the list shows its templates under ("" as stored).
    std::string prefix_;
};

}  // namespace kyr
