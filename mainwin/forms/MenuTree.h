#pragma once
// A wx menu built from a menu table: submenus by level, the run-time lists,
// items shown or hidden by name, and for every item id the item name and
// list index it stands for. The main menu bar and the context menus are made
// of it.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mainwin/MainMenu.h"
#include "mainwin/MenuFunctions.h"

class wxMenu;
class wxMenuItem;

namespace mainwin {

class MenuTree {
  public:
    // Ids are taken from [firstId, firstId + idCount); with stockIds the open,
    // save and exit items keep the toolkit's own ids.
    MenuTree(int firstId, int idCount, bool stockIds);
    ~MenuTree();
    MenuTree(const MenuTree&) = delete;
    MenuTree& operator=(const MenuTree&) = delete;

    // Appends the items to `menu`; hidden items are left out.
    void Build(wxMenu* menu, const std::vector<MenuItemDef>& items);
    // The item of that name; null when it is unknown or left out.
    wxMenuItem* Item(const std::string& name) const;
    const MenuItemDef* Def(const std::string& name) const;
    IMenuList* List(const std::string& name);
    // What a click on the id stands for: the item name and the list index
    // (-1 outside lists); null when the id is not this tree's.
    const std::pair<std::string, int>* Target(int id) const;
    int FirstId() const { return firstId_; }
    int LastId() const { return firstId_ + idCount_ - 1; }
    // Takes a named item out of its menu or puts it back at its place.
    void SetVisible(const std::string& name, bool visible);
    bool IsVisible(const std::string& name) const;
    // Greys every item whose commands cannot run now, with the help text
    // saying so, and enables the others.
    void RefreshAvailability();

  private:
    class ListItems;
    struct Entry;
    int NewId(const std::string& name, int listIndex);
    void Add(wxMenu* menu, const MenuItemDef& def);
    int PlaceOf(const Entry& entry) const;

    int firstId_, idCount_, nextId_;
    bool stockIds_;
    // Every entry of every menu in table order, and the named ones.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<std::string, Entry*> byName_;
    std::map<int, std::pair<std::string, int>> ids_;
    std::map<std::string, std::unique_ptr<ListItems>> lists_;
};

}  // namespace mainwin
