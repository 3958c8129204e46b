/*
 * Builds the frame's menus from the menu table and turns each click back into an item name and
 * list index, which RunMenuItem executes. The tree holds the ids and items, while tops_ and
 * topVisible_ run parallel to the bar's positions, so one index serves all three. Item states are
 * computed once at construction and again whenever a top menu opens. Changes by name or index do
 * nothing when the item or top menu does not exist.
 */
#include "mainwin/forms/MainMenuBar.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

#include "mainwin/Commands.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MenuLetters.h"

namespace mainwin {
namespace {

const int FirstMenuId = wxID_HIGHEST + 2000;
const int MenuIdCount = 1000;

}  // namespace

MainMenuBar::MainMenuBar(wxFrame& frame, AfterCommand afterCommand, WhenViewFree whenViewFree)
    : frame_(frame),
      afterCommand_(std::move(afterCommand)),
      whenViewFree_(std::move(whenViewFree)),
      tree_(FirstMenuId, MenuIdCount, true) {
    Build();
    frame_.SetMenuBar(bar_);
    auto onMenu = [this](wxCommandEvent& e) { OnMenu(e); };
    // The range includes both ends, hence the -1: 1000 ids run from FirstMenuId to FirstMenuId +
    // 999.
    frame_.Bind(wxEVT_MENU, onMenu, FirstMenuId, FirstMenuId + MenuIdCount - 1);
    // These stock ids lie outside that range and need bindings of their own.
    for (int id : {wxID_OPEN, wxID_SAVE, wxID_EXIT}) frame_.Bind(wxEVT_MENU, onMenu, id);
    frame_.Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) { OnMenuOpen(e); });
    RefreshAvailability();
}

MainMenuBar::~MainMenuBar() = default;

void MainMenuBar::Build() {
    bar_ = new wxMenuBar;
    for (const TopMenuDef& top : MainMenuTable()) {
        auto* menu = new wxMenu;
        tree_.Build(menu, top.Items);
        // Taken before the push_back below, so it equals the position the menu gets in the bar.
        const int index = static_cast<int>(tops_.size());
        const std::string caption = CaptionWithMenuLetter(top.Caption, TopMenuLetter(index));
        bar_->Append(menu, wxString::FromUTF8(caption.c_str()));
        tops_.push_back(menu);
        topVisible_.push_back(true);
    }
}

wxMenu* MainMenuBar::TopMenu(int index) const {
    return index >= 0 && index < static_cast<int>(tops_.size()) ? tops_[index] : nullptr;
}

wxMenuItem* MainMenuBar::Item(const std::string& name) const {
    return tree_.Item(name);
}

void MainMenuBar::RefreshAvailability() {
    tree_.RefreshAvailability();
}

void MainMenuBar::MenuOpened(wxMenu* menu) {
    // A submenu opens inside a top menu whose states are set already.
    if (std::find(tops_.begin(), tops_.end(), menu) == tops_.end()) return;
    // The general states come first; the calls after it then adjust single items from the book,
    // and the reverse order would let this overwrite them.
    RefreshAvailability();
    FillMainMakeEbookMenu();
    EnableSectionMenus();
    EnableNbspMenus();
    RefreshTocMenu();
}

void MainMenuBar::OnMenu(wxCommandEvent& event) {
    const std::pair<std::string, int>* target = tree_.Target(event.GetId());
    if (!target) {
        // An id the tree does not know is left to other handlers.
        event.Skip();
        return;
    }
    // Name and index are copied because the work may run after this event is gone. The follow-up
    // step runs only when RunMenuItem reports true.
    auto run = [this, name = target->first, listIndex = target->second] {
        if (RunMenuItem(name, listIndex) && afterCommand_) afterCommand_();
    };
    if (whenViewFree_)
        whenViewFree_(run);
    else
        run();
}

void MainMenuBar::OnMenuOpen(wxMenuEvent& event) {
    MenuOpened(event.GetMenu());
    event.Skip();
}

void MainMenuBar::SetItemEnabled(const std::string& name, bool enabled) {
    if (wxMenuItem* item = Item(name)) {
        item->Enable(enabled);
        const MenuItemDef* def = tree_.Def(name);
        // The help text follows the command's availability, not the flag passed in: an available
        // item that is greyed here gets an empty help text.
        item->SetHelp(def && !MenuItemAvailable(*def) ? NotAvailableYet : "");
    }
}

void MainMenuBar::SetItemCaption(const std::string& name, const std::string& caption) {
    if (wxMenuItem* item = Item(name)) item->SetItemLabel(wxString::FromUTF8(caption.c_str()));
}

void MainMenuBar::SetTopMenuCaption(int index, const std::string& caption) {
    if (!TopMenu(index)) return;
    const std::string marked = CaptionWithMenuLetter(caption, TopMenuLetter(index));
    bar_->SetMenuLabel(index, wxString::FromUTF8(marked.c_str()));
}

void MainMenuBar::SetTopMenuVisible(int index, bool visible) {
    if (!TopMenu(index)) return;
    topVisible_[index] = visible;
    // The toolkit hides a whole bar only: it shows while any top menu does.
    const bool any = std::find(topVisible_.begin(), topVisible_.end(), true) != topVisible_.end();
    if (bar_->IsShown() != any) {
        bar_->Show(any);
        frame_.SendSizeEvent();
    }
}

IMenuList* MainMenuBar::List(const std::string& name) {
    return tree_.List(name);
}

}  // namespace mainwin
