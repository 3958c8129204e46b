#pragma once
// Kyr's in-line tags window and schema list window: single instances, no
// owner, not modal. What they do is kyr/ToolLists'.
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "kyr/ToolLists.h"

namespace kyr {

class InLineTagsF : public wxFrame {
  public:
    static InLineTagsF* Show();
    static InLineTagsF* Instance();

    wxListBox* InLineListL = nullptr;
    wxTextCtrl* AddTextT = nullptr;
    wxButton *AddB = nullptr, *RemoveB = nullptr, *DefaultB = nullptr, *DoneB = nullptr;

    void ClickAdd();
    void ClickRemove();
    void ClickDefault();
    void ClickDone();

  private:
    InLineTagsF();
    ~InLineTagsF() override;
};

class SchemasF : public wxFrame {
  public:
    static SchemasF* Show();
    static SchemasF* Instance();

    wxListCtrl* SchemasL = nullptr;
    const std::vector<SchemaRow>& Rows() const { return rows_; }
    // A click on the row: an existing file goes to the schema viewer.
    void ClickRow(int row);
    // The schema viewer; tests put their own.
    static std::function<void(const std::string& file)>& Viewer();

  private:
    SchemasF();
    ~SchemasF() override;
    std::vector<SchemaRow> rows_;
};

}  // namespace kyr
