#pragma once
// The MultiBook window: a job of many books shown as a table of input fields
// in a web view, its settings below, and "make ebooks", which converts and
// exports every book of the job unattended.
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "multibook/BookInfo.h"
#include "multibook/JobFile.h"
#include "multibook/JobTable.h"
#include "multibook/JobTableClick.h"
#include "multibook/TableViews.h"

namespace webview {
class WebViewSurface;
}

namespace multibook {

class MultiBookF : public wxFrame,
                   public IJobTableWindow,
                   public IJobTableLists,
                   public ICoverPreview,
                   public IInfoStatus {
  public:
    // One window, made on first use.
    static MultiBookF* Show(wxWindow* owner);
    static MultiBookF* Current();

    std::unique_ptr<webview::WebViewSurface> ListDH;
    wxListBox* BookStartL = nullptr;
    // The genre panel: the list and its five buttons under it.
    wxListBox* GenresL = nullptr;
    wxButton *GeAdd = nullptr, *GeRemove = nullptr, *GeDefault = nullptr, *GeSave = nullptr,
             *GeClose = nullptr;
    wxWindow* CurResizeP = nullptr;
    // The device of a "Book Image" run, beside the output type.
    wxStaticText* OutDeviceL = nullptr;
    wxStaticText *PathOutL = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr,
                 *Label4 = nullptr;
    wxTextCtrl* PathOutT = nullptr;
    wxButton* ChangeOutPathB = nullptr;
    wxComboBox *OutFileTypeL = nullptr, *BookShellL = nullptr, *OutFileNameL = nullptr,
               *LanguageL = nullptr;
    wxCheckBox *KeepHtml0B = nullptr, *DoNotGetInfoB = nullptr, *LatinFileNamesB = nullptr,
               *UseWordB = nullptr, *LatinShelfNamesB = nullptr, *JobAutoSaveB = nullptr;
    wxButton *AddB = nullptr, *RemoveB = nullptr, *RemoveAllB = nullptr, *MakeShellNamesB = nullptr,
             *InputSetB = nullptr, *OutputSetB = nullptr, *SaveJobB = nullptr, *LoadJobB = nullptr,
             *ShowLogFileB = nullptr, *MakeBooksB = nullptr, *HelpB = nullptr, *AddTestB = nullptr;
    wxGauge* OveralProgress = nullptr;
    wxStatusBar* CurStatus = nullptr;
    wxMenu MnuEdit, MnuMain;

    // The commands, as their controls run them.
    void AddFiles(const std::vector<std::string>& paths);
    void ShowAddFilesDialog();
    void RemoveSelectedFile();
    void RemoveAllFiles();
    void MakeNames();
    void ShowOutputFolderForType();
    // The device of a "Book Image" run beside the type ("" for the others).
    void ShowOutputDevice();
    void ChooseLanguage();
    void SaveJob();
    void LoadJob(const std::string& path);
    // The output folder, type, styles, language and options of a job.
    void ApplyJobSettings(const JobSettings& settings);
    void ShowLogFile();
    void DefaultListView();
    // The info list under the current field, and a click on one of its lines.
    void ShowInfoList();
    void TakeInfoLine(int line, bool ctrl);
    // A click in the table on the element with this id, as the document's
    // click delivers it.
    void TableClick(const std::string& id, bool ctrl, bool shift);
    // Ctrl+U, Ctrl+L and Ctrl+S (or their menu items) on the text field under
    // the last mouse-down.
    void ChangeFieldCase(bool upper);
    void ShiftFieldWords();
    void TableCommand(const std::string& command);
    // The genre panel: shown under the current genre field, a click on a word.
    void ShowGenrePanel(bool show);
    void TakeGenreWord(int index, bool ctrl);
    const std::vector<std::string>& Genres() const { return genres_; }
    // The pop-up menus after a right click at a document point.
    void PrepareTableMenu();
    // The menus as the last pop-up offered them: item enabled by its id.
    bool MenuItemEnabled(int id) const;
    void UpdateMakeButton();
    // View edits taken into the model, then the table read back.
    void ReadTableBack();
    html::Document* Document() { return doc_.get(); }

    // IJobTableWindow
    html::Document* TableDocument() override { return doc_.get(); }
    double DefaultWidthRest(const ColumnWidthList& widths) override;
    void LoadPageFile(const std::string& path) override;
    void HideInfoList() override;
    void HideGenrePanel() override { ShowGenrePanel(false); }
    void CloseCoverPreview() override;
    // IJobTableLists
    bool InfoListShown() override { return BookStartL->IsShown(); }
    void ShowInfoList(int32_t row, const ListPlace& at, const std::string& toolTip) override;
    bool GenreListShown() override { return GenresL->IsShown(); }
    void ShowGenreList(const ListPlace& at) override;
    std::string ChooseCoverPicture(int32_t row) override;
    void ShowCellView() override;
    void ShowColumnView() override;
    void LeaveColumnView() override;
    // ICoverPreview
    void ShowCoverPreview(const std::string& path, int offsetLeft, int offsetBottom) override;
    // IInfoStatus
    void ShowInfoStatus(int panel, const std::string& text) override;

    // Menu item ids.
    enum MenuId {
        MnUpperCase = wxID_HIGHEST + 300,
        MnLowerCase,
        MnShiftWords,
        MnUndo,
        MnRedo,
        MnDelete,
        MnCut,
        MnCopy,
        MnPaste,
        MnShowInfo,
        MnShowGenres,
        MnGetInfo,
        MnGetInfoWithWord,
        MnAddFiles,
        MnRemoveSelectedFile,
        MnRemoveAllFiles,
        MnShowInputSettings,
        MnShowOutputSettings,
        MnSaveJob,
        MnLoadJob,
        MnDeleteAllJobFiles,
        MnDeleteSelectedJobFiles,
        MnDefaultListView,
        MnShowLogFile
    };

  private:
    explicit MultiBookF(wxWindow* owner);
    ~MultiBookF() override;
    void BuildControls();
    wxSizer* BuildSettings(wxWindow* panel);
    wxSizer* BuildButtons(wxWindow* panel);
    void BuildMenus();
    void BuildGenrePanel();
    void BindGenrePanel();
    void OnTableKeyDown(html::Event& e);
    // The text field under the last mouse-down, when there is one.
    html::Element* TextFieldUnderMouse();
    wxPoint ViewPoint(const ListPlace& at) const;
    void FillLists();
    void BindCommands();
    void BindMenuCommands();
    void BindDocument();
    void OnTableMouseDown(html::Event& e);
    void OnTableMouseUp(html::Event& e);
    void OnTableMouseMove(html::Event& e);
    void OnResizeBarUp(wxMouseEvent& e);
    void ShowPopupMenu(wxMenu& menu);
    void AfterTableChange();
    void OnClose(wxCloseEvent& event);

    wxPanel* panel_ = nullptr;
    std::unique_ptr<html::Document> doc_;
    wxTimer timerSelect_;
    // The point of the click being handled (document pixels).
    int clickX_ = 0, clickY_ = 0;
    std::vector<std::string> genres_;
    std::string genresFile_;
};

}  // namespace multibook
