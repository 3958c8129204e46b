#pragma once
// The HTML fragment editor: the code of the book selection (or of the whole
// body) shown coloured in an editable view of its own document, checked as a
// tag tree and written back into the book in place of what was shown. One
// window per program, beside the main window.
#include <wx/timer.h>
#include <wx/wx.h>

#include <memory>
#include <optional>
#include <string>

#include "cleaner/FragmentFind.h"
#include "notes/FragmentEditor.h"
#include "platform/html/Dom.h"

namespace webview {
class WebViewSurface;
}

namespace notes {

class EditHtmlWbF : public wxFrame, public cleaner::IFragmentEditor {
  public:
    // Opens the window, or shows the remembered selection's code again.
    static void ShowHtmlCodeInEditorWb(wxWindow* mainWindow);
    static EditHtmlWbF* Current();

    // The steps of the buttons.
    void ShowBookFragment(bool checkEmpty, bool takeCurrent);
    void RebuildCodeViewFromEditor(bool forceTree);
    void ApplyB_Click();
    // Clears the code and writes the empty page to the work file.
    void WriteEmptyFile();
    void MakeReport(const std::string& text, const wxColour& colour = *wxBLUE);
    // The code of the view as it stands (edited or as shown).
    std::string GetCodeFromEditor();
    // The book selection a release of the mouse in the book left (null: none)
    // becomes the one to show; with "auto refresh" its code is shown at once.
    void FollowBookSelection(const html::TextRange* selection);
    html::Document& EditorDocument() { return editorDoc_; }
    webview::WebViewSurface& View() { return *view_; }
    // The view holds the code of the last show or rebuild.
    bool ViewLoaded() const { return loads_ > 0 && !loading_; }
    int Loads() const { return loads_; }

    // cleaner::IFragmentEditor
    html::Document* Document() override { return &editorDoc_; }
    double WindowTop() override;
    double WindowLeft() override;
    double ViewTop() override;
    double ViewLeft() override;

    wxButton *ApplyB = nullptr, *RefreshB = nullptr, *CheckTreeB = nullptr, *ShowBadTagsB = nullptr,
             *CorrectTreeB = nullptr, *FindB = nullptr, *FontB = nullptr, *HelpB = nullptr;
    wxCheckBox *CompleteFragmentB = nullptr, *WholeCodeB = nullptr, *RefreshAfterApplyB = nullptr,
               *ShowTreeB = nullptr, *MarkSpacesB = nullptr;
    wxTextCtrl* ReportL = nullptr;

  private:
    explicit EditHtmlWbF(wxWindow* mainWindow);
    ~EditHtmlWbF() override;
    wxSizer* MakeStrip(wxWindow* parent);
    void BindEvents();
    void ShowFragmentNow(bool checkEmpty, bool takeCurrent);
    void ShowWholeBookCode();
    // Builds the view of `code` into the work file; its result.
    int16_t BuildView(std::string code, std::string& errorText);
    void ReloadFromWorkFile(bool resetRange, bool writeEmpty);
    void ShowShownFragmentInBook();
    void ShowPending();
    void SelectBadTag(bool fromStart);
    void InsertSpaceInCode(html::Event& e);
    void ChooseViewerFont();
    void AfterApply();

    html::Document editorDoc_;
    std::unique_ptr<webview::WebViewSurface> view_;
    std::string workFile_;
    std::string fragmentCode_;
    bool fragmentHasTables_ = false;
    // The book selection whose code the view shows (what apply replaces), and
    // the one the next show takes (the book's latest, or the shown one).
    std::optional<ShownFragment> shown_, saved_;
    std::optional<html::TextRange> applied_;
    std::string pendingText_;
    wxColour pendingColour_ = *wxBLUE;
    uint64_t loadedVersion_ = 0;
    int badTagIndex_ = -1;
    int loads_ = 0;
    bool loading_ = false;
    wxTimer selTimer_;
    // Work of the window that waits on a view (its own, or the book's): the
    // window stays until it is done; a show or close asked for meanwhile
    // follows it.
    class BusyScope {
      public:
        explicit BusyScope(EditHtmlWbF& w);
        ~BusyScope();

      private:
        EditHtmlWbF& w_;
    };
    int busy_ = 0;
    bool showAgain_ = false, closeWhenFree_ = false, closing_ = false;
};

}  // namespace notes
