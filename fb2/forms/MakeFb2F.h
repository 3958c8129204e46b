#pragma once
// The VuviderBook export window " make Vuvider Book file": the book's
// description as an editable page, the options and the commands.
#include <wx/wx.h>

#include "fb2/Fb2Options.h"
#include "fb2/Fb2Page.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"

namespace fb2 {

class MakeFb2F : public wxFrame {
  public:
    // The window of the program, made on first use; closing drops it.
    static MakeFb2F* Show(wxWindow* owner);
    static MakeFb2F* Current();

    webview::WebViewSurface* FB2Header = nullptr;
    wxCheckBox* BookForLibraryB = nullptr;
    wxCheckBox* ImportDescriptionB = nullptr;
    wxCheckBox* ImportIdB = nullptr;
    wxTextCtrl* IdStartT = nullptr;
    wxComboBox* DashesLengthL = nullptr;
    wxCheckBox* LatinFileNameB = nullptr;
    wxCheckBox* KeepPictureSizesB = nullptr;
    wxCheckBox* MultiEmptyLinesB = nullptr;
    wxCheckBox* RemoveEmptyLinesB = nullptr;
    wxCheckBox* RemoveLineEndsB = nullptr;
    wxCheckBox* ZipFileB = nullptr;
    wxCheckBox* Utf8OutputB = nullptr;
    wxButton* GenerateIdB = nullptr;
    wxButton* LoadDescriptionB = nullptr;
    wxButton* CleanDescriptionB = nullptr;
    wxButton* MakeFileNameB = nullptr;
    wxStaticText* Label3 = nullptr;
    wxTextCtrl* Fb2FileNameB = nullptr;
    wxButton* MakeBookB = nullptr;

    // The shown description page.
    html::Document& Page() { return page_; }
    // Builds the page again from the book (or empty with `clean`) and shows it.
    void LoadFb2Description(bool clean);
    // The main window's refresh after another book was loaded.
    void RefreshFromBook();
    // "generate id": a new id in d_id.
    void GenerateId();

  private:
    explicit MakeFb2F(wxWindow* owner);
    ~MakeFb2F() override;
    void BuildControls();
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void ShowOptions(const OptionBoxes& boxes);
    OptionBoxes ReadOptions() const;
    void BindOptionRules();
    void SetDocumentId(const std::string& id);
    void OnClose(wxCloseEvent& event);
    html::Document page_{1251};
};

}  // namespace fb2
