#pragma once
// The customisable toolbar object ClTB: a snapshot of the buttons a toolbar
// was designed with, the toolbar rebuilt from a layout of record indices,
// and the layout and its options kept in the per-user settings store. It
// works on a toolbar through IToolbar, so that every step runs without a
// window; the main window gives it its wx toolbar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mainwin {

inline constexpr int32_t ButtonStyleSeparator = 3;
inline constexpr int32_t ButtonStylePlaceholder = 4;

struct ButtonMenuItem {
    int32_t Index = 0;
    std::string Key, Text;
    bool Enabled = true, Visible = true;
};
using ButtonMenu = std::vector<ButtonMenuItem>;

// One button as the toolbar holds it.
struct ToolbarButton {
    std::string Key, Caption, Tooltip, Tag, Description;
    int32_t Style = 0, Image = 0, Value = 0;
    double Width = 0;
    bool Enabled = true, MixedState = false, Visible = true;
    // The drop-down items, shared with the record it was made from.
    std::shared_ptr<const ButtonMenu> Menu;
};

struct ToolbarButtonRecord {
    int32_t BStyle = 0;
    std::string BTooltip, BTag, BDescript;
    int32_t BValue = 0;
    std::shared_ptr<const ButtonMenu> Buttmnu;
    int32_t BWidth = 0;
    bool BEnabled = false, BMixedState = false;
    int32_t BPosition = 0;  // 1-based place on the toolbar; 0 when not on it
    std::string bKey, BCaption;
    int32_t BImage = 0;
    bool BVisible = false;
};

// An image list as the object hands it on: the toolkit side knows what it
// stands for; 0 is none.
using ImageListId = int32_t;

class IToolbar {
  public:
    virtual ~IToolbar() = default;
    virtual int Count() const = 0;
    // Places are 1-based.
    virtual ToolbarButton Button(int place) const = 0;
    // Inserts before `place`; Count() + 1 appends.
    virtual void Insert(int place, const ToolbarButton& button) = 0;
    virtual void Remove(int place) = 0;
    // 0 standard, 1 flat.
    virtual int32_t Style() const = 0;
    virtual void SetStyle(int32_t style) = 0;
    // The normal and the mouse-over pictures; 0, 0 detaches them.
    virtual void SetImageLists(ImageListId normal, ImageListId hot) = 0;
    // Keeps the window that holds the toolbar from redrawing while locked.
    virtual void LockParentRedraw(bool lock) = 0;
    virtual void Redraw() = 0;
};

// The per-user settings store: one key per application and section under
// HKEY_CURRENT_USER\Software, string values. Missing values read as "".
std::string GetUserSetting(const std::string& app, const std::string& section,
                           const std::string& key);
void SaveUserSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value);

class ClTB {
  public:
    std::string RegSection, RegAppName;
    ImageListId LVImages = 0, TBImages = 0, TBHotImages = 0, TBImagesL = 0, TBHotImagesL = 0,
                TBDisImages = 0, TBDisImagesL = 0;
    int32_t NoText = 0, LargeIcons = 0;

    // Takes the toolbar and its snapshot, reads the options and writes the
    // design-time layout. False when the toolbar has no button.
    bool SetTbar(IToolbar* toolbar);
    IToolbar* Tbar() const { return tbar_; }

    int32_t DefButtCount() const { return defButtCount_; }
    int32_t ButtCount() const { return static_cast<int32_t>(records_.size()); }
    // Record i, 1 to ButtCount().
    ToolbarButtonRecord& Record(int32_t i) { return records_.at(static_cast<size_t>(i - 1)); }

    void ClearButtons();
    bool SaveToReg();
    // Rebuilds the toolbar from the stored layout. The parent window is let
    // redraw again however the rebuild ends; false when a step failed.
    bool LoadTBFromReg();
    bool LoadDefs();
    void AddSeparator();
    int32_t IndexFromPosition(int32_t pos) const;
    // The layout now on the toolbar: its record indices joined by ",".
    std::string CurrentLayout() const;
    // The button a record makes, with or without its caption.
    ToolbarButton ButtonOf(const ToolbarButtonRecord& r, bool withCaption) const;
    // Attaches the normal or the large pair of image lists by LargeIcons.
    void AttachImageLists();

  private:
    void FillNames();
    std::string Read(const std::string& key) const;
    void Write(const std::string& key, const std::string& value) const;
    void PlaceEntries(const std::vector<int32_t>& indices);

    IToolbar* tbar_ = nullptr;
    std::vector<ToolbarButtonRecord> records_;
    int32_t defButtCount_ = 0;
    int32_t styleValue_ = 0;
    bool defaultLayout_ = false;
};

}  // namespace mainwin
