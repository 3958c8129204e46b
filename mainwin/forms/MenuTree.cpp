/*
 * Turns the rows of a menu table into wx menu items and keeps an entry for each, so that items can
 * later be found by name, taken out, put back and greyed. Build() walks the rows and hands the
 * plain ones to Add(), which gets ids from NewId(); Target() reads the same id map backwards when
 * an item is clicked. Entries point into the caller's table and menus, so both must outlive the
 * use of the tree. The entries stay in table order, and PlaceOf() relies on that.
 */
#include "mainwin/forms/MenuTree.h"

#include <wx/menu.h>

#include "core/forms/WxText.h"
#include "mainwin/Commands.h"

namespace mainwin {
namespace {

// The existing commands keep the toolkit's own ids.
int StockId(const std::string& name) {
    if (name == "MnOpen") return wxID_OPEN;
    if (name == "MnSave") return wxID_SAVE;
    if (name == "MnExit") return wxID_EXIT;
    return wxID_NONE;
}

// Counts separators as items too, as wxMenu's insert positions do; -1 means the item is not in
// this menu.
int PlaceInMenu(wxMenu* menu, const wxMenuItem* item) {
    const wxMenuItemList& list = menu->GetMenuItems();
    int place = 0;
    for (auto it = list.begin(); it != list.end(); ++it, ++place)
        if (*it == item) return place;
    return -1;
}

}  // namespace

// One table row that became a menu item. List is set for run-time lists only and is owned by
// lists_. While Attached is true the wx menu owns Item; once it is false the tree does, and the
// destructor deletes it.
struct MenuTree::Entry {
    wxMenu* Menu = nullptr;
    wxMenuItem* Item = nullptr;
    const MenuItemDef* Def = nullptr;
    ListItems* List = nullptr;
    bool Attached = true;
};

// A run-time list: its items stand together in one menu, the first from the
// window's design.
class MenuTree::ListItems : public IMenuList {
  public:
    ListItems(MenuTree& owner, wxMenu* menu, wxMenuItem* first, std::string name, int firstIndex)
        : owner_(owner), menu_(menu), name_(std::move(name)), firstIndex_(firstIndex) {
        items_.push_back(first);
    }
    int Count() const override { return static_cast<int>(items_.size()); }
    void Append() override {
        // The new item goes right behind the list's last one, so fixed items below the list stay
        // below it. With firstIndex_ 1 and two items present, the new one gets index 3.
        const int place = PlaceInMenu(menu_, items_.back()) + 1;
        const int index = firstIndex_ + Count();
        items_.push_back(menu_->Insert(place, owner_.NewId(name_, index), " "));
    }
    void SetItem(int place, const std::string& caption, bool separator, bool enabled) override {
        if (place < 0 || place >= Count()) return;
        wxMenuItem*& item = items_[place];
        if (item->IsSeparator() != separator) {
            // The position must be read before Destroy(), because the item is looked up by its
            // address. An existing item cannot turn into a separator or back, hence the
            // replacement at the same position.
            const int at = PlaceInMenu(menu_, item);
            menu_->Destroy(item);
            item = separator ? menu_->InsertSeparator(at)
                             : menu_->Insert(at, owner_.NewId(name_, firstIndex_ + place), " ");
        }
        if (separator) return;
        item->SetItemLabel(core::Utf8ToWx(caption));
        item->Enable(enabled);
        item->SetHelp(enabled ? "" : NotAvailableYet);
    }

  private:
    MenuTree& owner_;
    wxMenu* menu_;
    std::vector<wxMenuItem*> items_;
    std::string name_;
    int firstIndex_;
};

MenuTree::MenuTree(int firstId, int idCount, bool stockIds)
    : firstId_(firstId), idCount_(idCount), nextId_(firstId), stockIds_(stockIds) {}

MenuTree::~MenuTree() {
    // Items taken out of their menu are ours to delete.
    for (const auto& e : entries_)
        if (!e->Attached) delete e->Item;
}

// Records what the id stands for, so that Target() can answer for it. A toolkit id does not use up
// a number of the tree's range: with firstId 100, MnOpen under stockIds gets wxID_OPEN and the
// next ordinary item still gets 100.
int MenuTree::NewId(const std::string& name, int listIndex) {
    int id = stockIds_ ? StockId(name) : wxID_NONE;
    if (id == wxID_NONE) id = nextId_++;
    ids_[id] = {name, listIndex};
    return id;
}

void MenuTree::Build(wxMenu* menu, const std::vector<MenuItemDef>& items) {
    // The menu of each level that new items go into: the given menu, then
    // the submenu opened last one level up.
    std::vector<wxMenu*> levels = {menu};
    for (const MenuItemDef& def : items) {
        // A row more than one level below the open menus has no parent to go into and is dropped.
        if (def.Level < 0 || def.Level >= static_cast<int>(levels.size())) continue;
        // Closes the deeper submenus, and must come before the Hidden test. After submenu A, a
        // hidden submenu B on level 0 cuts the list back to one menu, so B's level 1 rows fail the
        // test above and vanish with B; otherwise they would land in A.
        levels.resize(def.Level + 1);
        if (def.Hidden) continue;
        wxMenu* current = levels.back();
        if (def.Kind == MenuItemKind::Submenu) {
            auto* sub = new wxMenu;
            auto entry = std::make_unique<Entry>();
            entry->Menu = current;
            // Submenu items do not pass through NewId(), so Target() has no answer for them.
            entry->Item = current->AppendSubMenu(sub, core::Utf8ToWx(def.Caption));
            entry->Def = &def;
            byName_[def.Name] = entry.get();
            entries_.push_back(std::move(entry));
            levels.push_back(sub);
            continue;
        }
        Add(current, def);
    }
}

void MenuTree::Add(wxMenu* menu, const MenuItemDef& def) {
    auto entry = std::make_unique<Entry>();
    entry->Menu = menu;
    entry->Def = &def;
    if (def.Kind == MenuItemKind::Separator) {
        entry->Item = menu->AppendSeparator();
    } else {
        const bool list = def.Kind == MenuItemKind::List;
        // The make-e-book list counts from 1, the others from 0.
        const int firstIndex = def.Name == "MnMakeLrfFile" ? 1 : 0;
        entry->Item =
            menu->Append(NewId(def.Name, list ? firstIndex : -1), core::Utf8ToWx(def.Caption));
        if (def.Disabled) entry->Item->Enable(false);
        if (list) {
            auto items =
                std::make_unique<ListItems>(*this, menu, entry->Item, def.Name, firstIndex);
            entry->List = items.get();
            lists_[def.Name] = std::move(items);
        }
    }
    if (!def.Name.empty()) byName_[def.Name] = entry.get();
    entries_.push_back(std::move(entry));
}

wxMenuItem* MenuTree::Item(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second->Item;
}

const MenuItemDef* MenuTree::Def(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second->Def;
}

IMenuList* MenuTree::List(const std::string& name) {
    const auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : it->second.get();
}

const std::pair<std::string, int>* MenuTree::Target(int id) const {
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : &it->second;
}

// Sums what stands before the entry in its own menu: 1 for a plain item, the current count for a
// run-time list, nothing for items taken out. After one item and a list of three the place is 4.
// This holds while the menu has only items that this tree put there.
int MenuTree::PlaceOf(const Entry& entry) const {
    int place = 0;
    for (const auto& e : entries_) {
        if (e.get() == &entry) return place;
        if (e->Menu == entry.Menu && e->Attached) place += e->List ? e->List->Count() : 1;
    }
    return place;
}

void MenuTree::SetVisible(const std::string& name, bool visible) {
    const auto it = byName_.find(name);
    // A run-time list is several menu items, while its entry holds a single one, so lists cannot
    // be switched here.
    if (it == byName_.end() || it->second->List) return;
    Entry& e = *it->second;
    // Without this test a second hide would remove an item that is no longer in the menu, and a
    // second show would insert it twice.
    if (e.Attached == visible) return;
    if (visible)
        e.Menu->Insert(PlaceOf(e), e.Item);
    else
        e.Menu->Remove(e.Item);
    e.Attached = visible;
}

bool MenuTree::IsVisible(const std::string& name) const {
    const auto it = byName_.find(name);
    return it != byName_.end() && it->second->Attached;
}

void MenuTree::RefreshAvailability() {
    for (const auto& e : entries_) {
        // Items taken out keep the state they had; a refresh after they are put back brings them
        // up to date.
        if (!e->Attached) continue;
        const MenuItemDef& def = *e->Def;
        const bool available = MenuItemAvailable(def);
        // A list whose command has not landed stays greyed; the others
        // are set by their fill.
        const bool listWaits = def.Kind == MenuItemKind::List && !available;
        // Separators and submenus end here, so a submenu can still be opened when all its commands
        // are greyed.
        if (def.Kind != MenuItemKind::Command && !listWaits) continue;
        e->Item->Enable(available);
        e->Item->SetHelp(available ? "" : NotAvailableYet);
    }
}

}  // namespace mainwin
