#pragma once
// The book view's four context menus as wx menus held by the main window,
// built from their tables, with the three one-shot timers of the menus. Items
// run through the command table; the window pops the menus up at the mouse.
#include <functional>
#include <memory>

#include "mainwin/ContextMenus.h"

class wxFrame;
class wxMenu;
class wxMenuItem;

namespace mainwin {

class ContextMenuWindow : public IContextMenuSurface, public IContextMenuClock {
  public:
    // `afterCommand` runs after an item's commands ran (the view follows);
    // `whenViewFree` runs an item's work once the book view is free (an item
    // chosen inside a wait on the view would find its calls refused).
    using WhenViewFree = std::function<void(const std::function<void()>& work)>;
    ContextMenuWindow(wxFrame& frame, std::function<void()> afterCommand,
                      WhenViewFree whenViewFree);
    ~ContextMenuWindow() override;

    // IContextMenuSurface
    void PopUp(ContextMenu menu) override;
    void SetItemVisible(ContextMenu menu, const std::string& name, bool visible) override;
    void SetItemEnabled(ContextMenu menu, const std::string& name, bool enabled) override;
    IMenuList* List(ContextMenu menu, const std::string& name) override;
    // IContextMenuClock
    void Arm(ContextMenuTimer timer, int ms) override;
    void Disarm(ContextMenuTimer timer) override;

    // Stops the timers (the window closes).
    void Stop();
    // The menu's wx menu, and whether a named item is in it now.
    wxMenu* Menu(ContextMenu menu) const;
    bool IsItemVisible(ContextMenu menu, const std::string& name) const;
    // The named item; null when there is none.
    wxMenuItem* Item(ContextMenu menu, const std::string& name) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mainwin
