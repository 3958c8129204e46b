#pragma once
// The HTML fragment editor's window as the book routines reach it: it opens
// over the main window, and its calls go to the open editor.
#include <wx/wx.h>

#include <string>

#include "bookdoc/TagTreeCheck.h"

namespace notes {

class FragmentEditorWork final : public bookdoc::IFragmentEditor {
  public:
    explicit FragmentEditorWork(wxWindow* mainWindow) : mainWindow_(mainWindow) {}
    void ReportProgress(const std::string& text) override;
    void WriteEmptyFragmentFile() override;
    void ShowHtmlCodeInEditorWb() override;
    void FollowBookSelection(const html::TextRange* selection) override;

  private:
    wxWindow* mainWindow_;
};

}  // namespace notes
