#pragma once
// Kyr's main window: the book's source view in an editable web view, the
// menus, the customisable toolbar with the validation-mode and schema boxes
// after its last button, and the two status bars. What its handlers decide is
// computed in kyr/ (MainCommands, MainWindowLogic).
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kyr/MainCommands.h"
#include "kyr/MainWindowLogic.h"
#include "mainwin/ToolbarObject.h"
#include "platform/html/Browser.h"

namespace webview {
class WebViewSurface;
}
namespace toolbar {
class ToolbarAdapter;
}

namespace kyr {

class KyrFindView;
class TempBookmarkTimer;

class Form1 : public wxFrame, public EditorWindow, public KyrWindowSide {
  public:
    // The single instance, made on first use.
    static Form1* Get();
    static Form1* Instance();
    ~Form1() override;

    html::Browser& HTMLread() { return *browser_; }
    webview::WebViewSurface& View() { return *surface_; }
    mainwin::ClTB& MainToolbar() { return *clTB_; }
    toolbar::ToolbarAdapter& ToolbarSide() { return *toolbarSide_; }
    KyrMainEvents& Events() { return events_; }

    wxToolBar* TB = nullptr;
    wxComboBox* ValidateOptL = nullptr;
    wxTextCtrl* SchemaFileL = nullptr;
    wxStatusBar* StatusMsg = nullptr;
    wxStatusBar* Status = nullptr;

    // The load handling again (settings deleted by the settings window).
    void ReloadForm1();
    // The closing procedure: everything goes, nothing is asked.
    void CloseProgram();
    // Before the window closes (its close box, "exit"): a changed book is
    // offered for saving (yes / no / cancel); false when the window stays.
    bool QueryUnload();
    void UpdateSchemaControls();
    void MoveSchemaControls();
    void LoadNewFbSchema_Dialog();
    void LoadNewFbFile_Dialog();
    void SaveFileAs_Dialog();
    void ShowToolbarCustomiser();
    // A dropped file list: the first file is loaded.
    void LoadDroppedFiles(const wxArrayString& files);
    // The menu item with that name, for the menus' enabling and for tests.
    wxMenuItem* MenuItem(const std::string& name);
    // Runs the menu item (or the pop-up item) as a click does.
    void ClickMenuItem(const std::string& name);
    // Brings the view up to the book's model after a command.
    void SyncView();
    // The find/replace window on the view, owned by this window or not.
    void ShowFindReplace(bool owned);
    KyrFindView& FindView() { return *findView_; }
    TempBookmarkTimer& TmpBookmarkTimer() { return *tmpBookmarkTimer_; }

    // EditorWindow.
    void SetStatusPanel(int panel, const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void SetCaption(const std::string& text) override;
    void PopUpEditorMenu(const PopupItems& items) override;
    // The editor's pop-up menu as it shows, with the context items enabled as
    // given.
    std::unique_ptr<wxMenu> EditorPopupMenu(const PopupItems& items);
    // The last pop-up menu's items by name (kept for tests).
    const PopupItems& LastPopupItems() const { return lastPopup_; }
    // Tests take the pop-up's place (the real one waits for the user).
    std::function<void(const PopupItems&)> PopupStandIn;
    // Tests answer the book's open and save-as dialogs: the chosen path
    // ("" for cancel).
    std::function<std::string(const std::string& title, bool save)> AskFile;

    // KyrWindowSide.
    void StartTimer(KyrTimer timer) override;
    void StopTimer(KyrTimer timer) override;
    void ShowDocument(html::Document& doc) override;
    bool LeftButtonHeld() override;

  private:
    Form1();
    void BuildMenus();
    void BuildToolbarRow(wxWindow* parent, wxSizer* sizer);
    void BuildToolbarObject();
    void BuildView(wxWindow* parent, wxSizer* sizer);
    void RegisterCommands();
    void RegisterFileCommands();
    void RegisterToolCommands();
    void RegisterToolWindowCommands();
    void LoadHandling();
    void KeepSelectionWhenUnfocused();
    void WidenToTheToolbarRow();
    // What the schema box needs for its text (and at least a schema's name).
    int SchemaBoxLeastWidth() const;
    void BindDocument(html::Document& doc);
    void PushCancelState();
    void OnMenu(wxCommandEvent& e);
    void OnMenuOpen(wxMenuEvent& e);
    void OnClose(wxCloseEvent& e);
    void OnTimer(wxTimerEvent& e);
    void OnResize(wxSizeEvent& e);
    // The path chosen in a book file dialog, or the tests' answer.
    std::string ChooseBookFile(const std::string& title, const std::string& folder,
                               const std::string& name, bool save);
    // The temporary bookmark at the top of the view before a re-layout.
    void InsertTempBookmark();
    // Gives the view's page the keys (it keeps them when it has them).
    void FocusView();
    // The view holds the book's document and no call into it is waiting.
    html::Document* QuietViewDocument();

    std::unique_ptr<html::Browser> browser_;
    webview::WebViewSurface* surface_ = nullptr;  // owned by browser_
    std::unique_ptr<toolbar::ToolbarAdapter> toolbarSide_;
    std::unique_ptr<mainwin::ClTB> clTB_;
    KyrMainEvents events_;
    std::map<int, std::string> menuIds_;  // id -> item name
    std::map<std::string, const KyrMenuItem*> items_;
    std::map<std::string, wxMenuItem*> menuItems_;
    std::vector<int> popupIds_;  // in the menu's order; wxID_SEPARATOR for a line
    std::array<std::unique_ptr<wxTimer>, 9> timers_;
    PopupItems lastPopup_;
    std::unique_ptr<KyrFindView> findView_;
    std::unique_ptr<TempBookmarkTimer> tmpBookmarkTimer_;
    bool placingBookmark_ = false;
    // The book's selection as the last SyncView gave it to the view, with
    // the view's count of given selections then.
    struct SyncedSelection {
        bool Active = false;
        int Start = -1, End = -1;
        const html::Element* Control = nullptr;
        int Given = -1;
    } synced_;
    // The find window whose sizes are kept on the screen.
    wxWeakRef<wxTopLevelWindow> keptOnScreen_;
    bool closing_ = false;
};

}  // namespace kyr
