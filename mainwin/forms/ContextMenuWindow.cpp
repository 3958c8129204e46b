/*
 * Builds each context menu from its item table, gives it an id range of its own and turns a chosen
 * id back into an item name and list index for RunContextMenuItem. The menus, their trees and the
 * timers sit in arrays indexed by the enum values, so those values must run from 0 without gaps.
 */
#include "mainwin/forms/ContextMenuWindow.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <array>

#include "mainwin/forms/MenuTree.h"

namespace mainwin {
namespace {

// After the main menu bar's ids.
const int FirstContextMenuId = wxID_HIGHEST + 3000;
// Menu m owns the ids from FirstContextMenuId + m * 500 on; menu 1 has offsets 500 to 999. The
// ranges must not overlap, or one menu's handler would receive another's ids.
const int ContextMenuIdCount = 500;
constexpr int TimerCount = 3;

size_t At(ContextMenu menu) {
    return static_cast<size_t>(menu);
}

}  // namespace

struct ContextMenuWindow::Impl {
    explicit Impl(wxFrame& f) : frame(f) {}
    wxFrame& frame;
    std::function<void()> afterCommand;
    WhenViewFree whenViewFree;
    std::array<std::unique_ptr<wxMenu>, ContextMenuCount> menus;
    std::array<std::unique_ptr<MenuTree>, ContextMenuCount> trees;
    std::array<std::unique_ptr<wxTimer>, TimerCount> timers;

    void OnItem(ContextMenu menu, wxCommandEvent& event) {
        const std::pair<std::string, int>* target = trees[At(menu)]->Target(event.GetId());
        if (!target) {
            // An id the tree does not know is passed on to other handlers.
            event.Skip();
            return;
        }
        // Name and index are copied because the work may run later, when the tree's entry may have
        // changed. The follow-up runs only if it was given and the item reports true.
        auto run = [this, menu, name = target->first, listIndex = target->second] {
            if (RunContextMenuItem(menu, name, listIndex) && afterCommand) afterCommand();
        };
        if (whenViewFree)
            whenViewFree(run);
        else
            run();
    }
};

ContextMenuWindow::ContextMenuWindow(wxFrame& frame, std::function<void()> afterCommand,
                                     WhenViewFree whenViewFree)
    : impl_(std::make_unique<Impl>(frame)) {
    impl_->afterCommand = std::move(afterCommand);
    impl_->whenViewFree = std::move(whenViewFree);
    for (int m = 0; m < ContextMenuCount; ++m) {
        const auto menu = static_cast<ContextMenu>(m);
        const int firstId = FirstContextMenuId + m * ContextMenuIdCount;
        impl_->menus[m] = std::make_unique<wxMenu>();
        impl_->trees[m] = std::make_unique<MenuTree>(firstId, ContextMenuIdCount, false);
        impl_->trees[m]->Build(impl_->menus[m].get(), ContextMenuItems(menu));
        frame.Bind(
            wxEVT_MENU, [this, menu](wxCommandEvent& e) { impl_->OnItem(menu, e); }, firstId,
            firstId + ContextMenuIdCount - 1);
    }
    for (int t = 0; t < TimerCount; ++t) {
        // A timer made without an owner sends its events to itself, so each handler is bound on
        // its own timer and no timer ids are needed.
        impl_->timers[t] = std::make_unique<wxTimer>();
        impl_->timers[t]->Bind(wxEVT_TIMER, [t](wxTimerEvent&) {
            OnContextMenuTimer(static_cast<ContextMenuTimer>(t));
        });
    }
}

ContextMenuWindow::~ContextMenuWindow() {
    Stop();
}

void ContextMenuWindow::PopUp(ContextMenu menu) {
    // At the mouse position.
    wxFrame& f = impl_->frame;
    // PopupMenu expects client coordinates, while the mouse position is in screen coordinates.
    f.PopupMenu(impl_->menus[At(menu)].get(), f.ScreenToClient(wxGetMousePosition()));
}

void ContextMenuWindow::SetItemVisible(ContextMenu menu, const std::string& name, bool visible) {
    impl_->trees[At(menu)]->SetVisible(name, visible);
}

// Show an item before setting its state: a call for a hidden item does nothing and is not
// remembered. A disabled item carries NotAvailableYet as its help text, which enabling clears.
void ContextMenuWindow::SetItemEnabled(ContextMenu menu, const std::string& name, bool enabled) {
    // An item out of its menu keeps no state of its own.
    if (!IsItemVisible(menu, name)) return;
    if (wxMenuItem* item = impl_->trees[At(menu)]->Item(name)) {
        item->Enable(enabled);
        item->SetHelp(enabled ? "" : NotAvailableYet);
    }
}

IMenuList* ContextMenuWindow::List(ContextMenu menu, const std::string& name) {
    return impl_->trees[At(menu)]->List(name);
}

// Arming a running timer restarts it with the new time, so it still fires once.
void ContextMenuWindow::Arm(ContextMenuTimer timer, int ms) {
    impl_->timers[static_cast<size_t>(timer)]->StartOnce(ms);
}

void ContextMenuWindow::Disarm(ContextMenuTimer timer) {
    impl_->timers[static_cast<size_t>(timer)]->Stop();
}

void ContextMenuWindow::Stop() {
    for (auto& t : impl_->timers) t->Stop();
}

wxMenu* ContextMenuWindow::Menu(ContextMenu menu) const {
    return impl_->menus[At(menu)].get();
}

bool ContextMenuWindow::IsItemVisible(ContextMenu menu, const std::string& name) const {
    return impl_->trees[At(menu)]->IsVisible(name);
}

wxMenuItem* ContextMenuWindow::Item(ContextMenu menu, const std::string& name) const {
    return impl_->trees[At(menu)]->Item(name);
}

}  // namespace mainwin
