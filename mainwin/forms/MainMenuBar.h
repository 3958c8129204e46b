#pragma once
// The main window's menu bar, built from the menu table: every click goes
// back to the table by item name, and the menu module sets captions, states
// and run-time lists through the IMenuSurface side.
#include <wx/event.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/MainMenu.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/forms/MenuTree.h"

class wxFrame;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxMenuEvent;
class wxCommandEvent;

namespace mainwin {

class MainMenuBar : public IMenuSurface {
  public:
    // What the window does after a command of the menu has run.
    using AfterCommand = std::function<void()>;
    // Runs an item's work once the book view is free: an item chosen while
    // the program waits on the view (its answer pumps the events) would find
    // every call into the view refused.
    using WhenViewFree = std::function<void(const std::function<void()>& work)>;
    // Builds the bar and gives it to the frame.
    MainMenuBar(wxFrame& frame, AfterCommand afterCommand, WhenViewFree whenViewFree);
    ~MainMenuBar() override;

    wxMenuBar* Bar() const { return bar_; }
    wxMenu* TopMenu(int index) const;
    // The item of that name; null when it is not in the menu (hidden items).
    wxMenuItem* Item(const std::string& name) const;
    // Greys every item whose command cannot run now, with the help text
    // saying so, and enables the others.
    void RefreshAvailability();
    // What opening a top menu does: the states above, then the View and
    // Insert items from the book.
    void MenuOpened(wxMenu* menu);

    // IMenuSurface
    void SetItemEnabled(const std::string& name, bool enabled) override;
    void SetItemCaption(const std::string& name, const std::string& caption) override;
    void SetTopMenuCaption(int index, const std::string& caption) override;
    void SetTopMenuVisible(int index, bool visible) override;
    IMenuList* List(const std::string& name) override;

  private:
    void Build();
    void OnMenu(wxCommandEvent& event);
    void OnMenuOpen(wxMenuEvent& event);

    wxFrame& frame_;
    AfterCommand afterCommand_;
    WhenViewFree whenViewFree_;
    wxMenuBar* bar_ = nullptr;
    std::vector<wxMenu*> tops_;
    std::vector<bool> topVisible_;
    MenuTree tree_;
};

}  // namespace mainwin
