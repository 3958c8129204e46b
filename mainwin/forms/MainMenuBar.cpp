#include "mainwin/forms/MainMenuBar.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

#include "mainwin/Commands.h"
#include "mainwin/MainMenu.h"

namespace mainwin {
namespace {

const int FirstMenuId = wxID_HIGHEST + 2000;
const int MenuIdCount = 1000;

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

// The existing commands keep the toolkit's own ids.
int StockId(const std::string& name) {
    if (name == "MnOpen") return wxID_OPEN;
    if (name == "MnSave") return wxID_SAVE;
    if (name == "MnExit") return wxID_EXIT;
    return wxID_NONE;
}

int PlaceInMenu(wxMenu* menu, const wxMenuItem* item) {
    const wxMenuItemList& list = menu->GetMenuItems();
    int place = 0;
    for (auto it = list.begin(); it != list.end(); ++it, ++place)
        if (*it == item) return place;
    return -1;
}

}  // namespace

// A run-time list: its items stand together in one menu, the first from the
// window's design.
class MainMenuBar::ListItems : public IMenuList {
  public:
    ListItems(MainMenuBar& owner, wxMenu* menu, wxMenuItem* first, std::string name, int firstIndex)
        : owner_(owner), menu_(menu), name_(std::move(name)), firstIndex_(firstIndex) {
        items_.push_back(first);
    }
    int Count() const override { return static_cast<int>(items_.size()); }
    void Append() override {
        const int place = PlaceInMenu(menu_, items_.back()) + 1;
        const int index = firstIndex_ + Count();
        items_.push_back(menu_->Insert(place, owner_.NewId(name_, index), " "));
    }
    void SetItem(int place, const std::string& caption, bool separator, bool enabled) override {
        if (place < 0 || place >= Count()) return;
        wxMenuItem*& item = items_[place];
        if (item->IsSeparator() != separator) {
            const int at = PlaceInMenu(menu_, item);
            menu_->Destroy(item);
            item = separator ? menu_->InsertSeparator(at)
                             : menu_->Insert(at, owner_.NewId(name_, firstIndex_ + place), " ");
        }
        if (separator) return;
        item->SetItemLabel(Utf8(caption));
        item->Enable(enabled);
        item->SetHelp(enabled ? "" : NotAvailableYet);
    }

  private:
    MainMenuBar& owner_;
    wxMenu* menu_;
    std::vector<wxMenuItem*> items_;
    std::string name_;
    int firstIndex_;
};

MainMenuBar::MainMenuBar(wxFrame& frame, AfterCommand afterCommand)
    : frame_(frame), afterCommand_(std::move(afterCommand)), nextId_(FirstMenuId) {
    Build();
    frame_.SetMenuBar(bar_);
    auto onMenu = [this](wxCommandEvent& e) { OnMenu(e); };
    frame_.Bind(wxEVT_MENU, onMenu, FirstMenuId, FirstMenuId + MenuIdCount - 1);
    for (int id : {wxID_OPEN, wxID_SAVE, wxID_EXIT}) frame_.Bind(wxEVT_MENU, onMenu, id);
    frame_.Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) { OnMenuOpen(e); });
    RefreshAvailability();
}

MainMenuBar::~MainMenuBar() = default;

int MainMenuBar::NewId(const std::string& name, int listIndex) {
    int id = StockId(name);
    if (id == wxID_NONE) id = nextId_++;
    ids_[id] = {name, listIndex};
    return id;
}

void MainMenuBar::Build() {
    bar_ = new wxMenuBar;
    for (const TopMenuDef& top : MainMenuTable()) {
        auto* menu = new wxMenu;
        // The menu that new items go into: the top menu or the open submenu.
        wxMenu* current = menu;
        for (const MenuItemDef& def : top.Items) {
            if (def.Level == 0) current = menu;
            if (def.Hidden) continue;
            if (def.Kind == MenuItemKind::Submenu) {
                auto* sub = new wxMenu;
                items_[def.Name] = menu->AppendSubMenu(sub, Utf8(def.Caption));
                current = sub;
                continue;
            }
            AddItem(current, def);
        }
        bar_->Append(menu, Utf8(top.Caption));
        tops_.push_back(menu);
        topVisible_.push_back(true);
    }
}

void MainMenuBar::AddItem(wxMenu* menu, const MenuItemDef& def) {
    if (def.Kind == MenuItemKind::Separator) {
        menu->AppendSeparator();
        return;
    }
    const bool list = def.Kind == MenuItemKind::List;
    // The make-e-book list counts from 1, the others from 0.
    const int firstIndex = def.Name == "MnMakeLrfFile" ? 1 : 0;
    wxMenuItem* item = menu->Append(NewId(def.Name, list ? firstIndex : -1), Utf8(def.Caption));
    items_[def.Name] = item;
    if (def.Disabled) item->Enable(false);
    if (list)
        lists_[def.Name] = std::make_unique<ListItems>(*this, menu, item, def.Name, firstIndex);
}

wxMenu* MainMenuBar::TopMenu(int index) const {
    return index >= 0 && index < static_cast<int>(tops_.size()) ? tops_[index] : nullptr;
}

wxMenuItem* MainMenuBar::Item(const std::string& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void MainMenuBar::RefreshAvailability() {
    for (const auto& [name, item] : items_) {
        const MenuItemDef* def = FindMenuItem(name);
        if (!def) continue;
        const bool available = MenuItemAvailable(*def);
        // A list whose command has not landed stays greyed; the others
        // are set by their fill.
        const bool listWaits = def->Kind == MenuItemKind::List && !available;
        if (def->Kind != MenuItemKind::Command && !listWaits) continue;
        item->Enable(available);
        item->SetHelp(available ? "" : NotAvailableYet);
    }
}

void MainMenuBar::MenuOpened(wxMenu* menu) {
    // A submenu opens inside a top menu whose states are set already.
    if (std::find(tops_.begin(), tops_.end(), menu) == tops_.end()) return;
    RefreshAvailability();
    FillMainMakeEbookMenu();
    EnableSectionMenus();
    EnableNbspMenus();
    RefreshTocMenu();
}

void MainMenuBar::OnMenu(wxCommandEvent& event) {
    const auto it = ids_.find(event.GetId());
    if (it == ids_.end()) {
        event.Skip();
        return;
    }
    const auto [name, listIndex] = it->second;
    if (RunMenuItem(name, listIndex) && afterCommand_) afterCommand_();
}

void MainMenuBar::OnMenuOpen(wxMenuEvent& event) {
    MenuOpened(event.GetMenu());
    event.Skip();
}

void MainMenuBar::SetItemEnabled(const std::string& name, bool enabled) {
    if (wxMenuItem* item = Item(name)) {
        item->Enable(enabled);
        const MenuItemDef* def = FindMenuItem(name);
        item->SetHelp(def && !MenuItemAvailable(*def) ? NotAvailableYet : "");
    }
}

void MainMenuBar::SetItemCaption(const std::string& name, const std::string& caption) {
    if (wxMenuItem* item = Item(name)) item->SetItemLabel(Utf8(caption));
}

void MainMenuBar::SetTopMenuCaption(int index, const std::string& caption) {
    if (TopMenu(index)) bar_->SetMenuLabel(index, Utf8(caption));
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
    const auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : it->second.get();
}

}  // namespace mainwin
