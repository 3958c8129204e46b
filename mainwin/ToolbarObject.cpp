/*
 * Turns a toolbar into numbered records and rebuilds it from a comma-separated list of those
 * numbers. SetTbar has to come first: it fills records_ and stores the design-time layout, which a
 * later LoadDefs reads back. A rebuild reads the list, empties the toolbar and inserts the buttons
 * again, noting each place in BPosition; a save goes the other way, from BPosition to the list.
 * The flag defaultLayout_ picks the stored list for one save or load and is then cleared.
 */
#include "mainwin/ToolbarObject.h"

#include <cmath>
#include <cstdlib>
#include <variant>

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/clsRegistry.h"

namespace mainwin {
namespace {

const char* const DefaultLayoutKey = "Default Toolbar";
const char* const CustomLayoutKey = "Custom Toolbar";
const char* const NoTextKey = "No text labels";
const char* const LargeIconsKey = "Large Icons";
const char* const StyleKey = "Style";

core::clsRegistry UserKey(const std::string& app, const std::string& section) {
    core::clsRegistry reg;
    reg.hkey = winapi::HKEY_CURRENT_USER;
    reg.KeyRoot = "Software";
    reg.Subkey = app + "\\" + section;
    return reg;
}

// Text without a leading number, the empty text of an unset option included, gives 0.
int32_t Number(const std::string& text) {
    return static_cast<int32_t>(std::atol(text.c_str()));
}

// The entries of a layout list that name a record: whole numbers from 1.
std::vector<int32_t> LayoutEntries(const std::string& list) {
    // "3,,x,0,7" gives 3 and 7: the empty entry, the one strtol cannot read to its end and the one
    // below 1 are dropped.
    std::vector<int32_t> out;
    size_t from = 0;
    // An empty list still makes one pass, with an empty entry that is dropped; the last entry sets
    // from to size() + 1, which ends the loop.
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        const std::string entry = list.substr(from, comma - from);
        char* end = nullptr;
        const long v = std::strtol(entry.c_str(), &end, 10);
        if (!entry.empty() && end && *end == '\0' && v >= 1 && v <= INT32_MAX)
            out.push_back(static_cast<int32_t>(v));
        from = comma + 1;
    }
    return out;
}

// The parent window redraws again however the rebuild ends.
class RedrawLock {
  public:
    explicit RedrawLock(IToolbar& t) : t_(t) { t_.LockParentRedraw(true); }
    ~RedrawLock() { t_.LockParentRedraw(false); }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

  private:
    IToolbar& t_;
};

// Takes the snapshot of one button. The width is rounded and kept for a placeholder only; with
// other styles BWidth stays 0, and ButtonOf likewise hands a width back for placeholders only.
ToolbarButtonRecord RecordOf(const ToolbarButton& b, int32_t place) {
    ToolbarButtonRecord r;
    r.Buttmnu = b.Menu;
    r.BCaption = b.Caption;
    r.BDescript = b.Description;
    r.BEnabled = b.Enabled;
    r.BImage = b.Image;
    r.BPosition = place;
    r.bKey = b.Key;
    r.BMixedState = b.MixedState;
    r.BStyle = b.Style;
    r.BTag = b.Tag;
    r.BTooltip = b.Tooltip;
    r.BValue = b.Value;
    r.BVisible = b.Visible;
    if (b.Style == ButtonStylePlaceholder) r.BWidth = static_cast<int32_t>(std::lround(b.Width));
    return r;
}

}  // namespace

std::string GetUserSetting(const std::string& app, const std::string& section,
                           const std::string& key) {
    core::clsRegistry reg = UserKey(app, section);
    const core::RegValue v = reg.GetRegistryValue(key);
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    // A value stored as a number comes back as decimal text, so callers handle strings alone.
    if (const auto* n = std::get_if<int32_t>(&v)) return std::to_string(*n);
    return "";
}

void SaveUserSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) {
    core::clsRegistry reg = UserKey(app, section);
    // The key must exist before a value can be set in it. A failed write is logged and the caller
    // is not told.
    if (!reg.KeyExists()) reg.CreateKey();
    if (!reg.SetRegistryValue(key, value, winapi::REG_SZ))
        core::WriteErrorLog("cannot store the setting " + app + "\\" + section + "\\" + key);
}

// Runs before the store is read or written, as both names form the key path; names the caller has
// set are kept.
void ClTB::FillNames() {
    if (RegAppName.empty()) RegAppName = core::ProgramTitle;
    if (RegSection.empty()) RegSection = "Settings";
}

std::string ClTB::Read(const std::string& key) const {
    return GetUserSetting(RegAppName, RegSection, key);
}

void ClTB::Write(const std::string& key, const std::string& value) const {
    SaveUserSetting(RegAppName, RegSection, key, value);
}

bool ClTB::SetTbar(IToolbar* toolbar) {
    if (!toolbar || toolbar->Count() < 1) return false;
    tbar_ = toolbar;
    defButtCount_ = toolbar->Count();
    records_.clear();
    for (int32_t i = 1; i <= defButtCount_; ++i)
        records_.push_back(RecordOf(toolbar->Button(i), i));
    FillNames();
    // The options are read before SaveToReg below, which writes them back; in the other order the
    // stored choices would be overwritten.
    NoText = Number(Read(NoTextKey));
    LargeIcons = Number(Read(LargeIconsKey));
    AttachImageLists();
    styleValue_ = Number(Read(StyleKey));
    tbar_->SetStyle(styleValue_ == 1 ? 1 : 0);
    // Sends the save to the default key. Each record's BPosition equals its own number here, so
    // three buttons are stored as "1,2,3".
    defaultLayout_ = true;
    return SaveToReg();
}

void ClTB::AttachImageLists() {
    if (!tbar_) return;
    tbar_->SetImageLists(0, 0);
    if (LargeIcons == 1)
        tbar_->SetImageLists(TBImagesL, TBHotImagesL);
    else
        tbar_->SetImageLists(TBImages, TBHotImages);
}

// Removes from the last place down, so the places of the remaining buttons do not shift.
void ClTB::ClearButtons() {
    if (!tbar_) return;
    while (tbar_->Count() > 0) tbar_->Remove(tbar_->Count());
}

// The result is a 1-based record number, 0 when no record has that place. Records off the toolbar
// all have BPosition 0, so ask for places from 1 only.
int32_t ClTB::IndexFromPosition(int32_t pos) const {
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].BPosition == pos) return static_cast<int32_t>(i + 1);
    return 0;
}

// Goes by place, not by record: with record 2 at place 1 and record 1 at place 2 the list is
// "2,1". A place without a record is written as 0, which LayoutEntries drops on reading.
std::string ClTB::CurrentLayout() const {
    std::string list;
    const int count = tbar_ ? tbar_->Count() : 0;
    for (int32_t p = 1; p <= count; ++p) {
        if (p > 1) list += ',';
        list += std::to_string(IndexFromPosition(p));
    }
    return list;
}

bool ClTB::SaveToReg() {
    if (!tbar_) return false;
    const char* key = defaultLayout_ ? DefaultLayoutKey : CustomLayoutKey;
    // Cleared at once, so the next save goes to the custom layout unless the flag is set again.
    defaultLayout_ = false;
    const std::string list = CurrentLayout();
    FillNames();
    Write(key, list);
    Write(NoTextKey, std::to_string(NoText));
    Write(LargeIconsKey, std::to_string(LargeIcons));
    styleValue_ = tbar_->Style();
    Write(StyleKey, std::to_string(styleValue_));
    return true;
}

ToolbarButton ClTB::ButtonOf(const ToolbarButtonRecord& r, bool withCaption) const {
    ToolbarButton b;
    b.Key = r.bKey;
    b.Caption = withCaption ? r.BCaption : "";
    b.Style = r.BStyle;
    b.Image = r.BImage;
    b.Menu = r.Buttmnu;
    b.Description = r.BDescript;
    b.Enabled = r.BEnabled;
    b.MixedState = r.BMixedState;
    b.Tag = r.BTag;
    b.Tooltip = r.BTooltip;
    b.Value = r.BValue;
    b.Visible = r.BVisible;
    if (r.BStyle == ButtonStylePlaceholder) b.Width = r.BWidth;
    return b;
}

// Needs an emptied toolbar and every BPosition at 0. With 20 design buttons, "3,25,3,1" puts
// record 3 at place 1, a new separator at place 2, skips the second 3 and puts record 1 at place
// 3.
void ClTB::PlaceEntries(const std::vector<int32_t>& indices) {
    int32_t place = 0;
    for (int32_t index : indices) {
        ToolbarButtonRecord* r = nullptr;
        if (index > defButtCount_) {
            // Every added separator gets a record of its own, numbered anew.
            ToolbarButtonRecord sep;
            sep.BStyle = ButtonStyleSeparator;
            sep.BVisible = true;
            records_.push_back(sep);
            // Taken only after push_back, which may move the records and leave earlier pointers
            // dangling.
            r = &records_.back();
        } else {
            r = &records_[static_cast<size_t>(index - 1)];
            // A button named twice stays at its first place.
            if (r->BPosition != 0) continue;
        }
        tbar_->Insert(place + 1, ButtonOf(*r, NoText == 0));
        // The place advances only for a button really inserted, so skipped entries leave no gap.
        r->BPosition = ++place;
    }
}

bool ClTB::LoadTBFromReg() {
    if (!tbar_) return false;
    bool ok = true;
    {
        RedrawLock lock(*tbar_);
        try {
            AttachImageLists();
            const char* key = defaultLayout_ ? DefaultLayoutKey : CustomLayoutKey;
            FillNames();
            std::string list = Read(key);
            // A list without a comma, such as an unset value, is replaced by the layout now shown.
            // This has to happen before the buttons are cleared and the positions zeroed, since
            // CurrentLayout reads both.
            if (list.find(',') == std::string::npos) list = CurrentLayout();
            ClearButtons();
            for (ToolbarButtonRecord& r : records_) r.BPosition = 0;
            PlaceEntries(LayoutEntries(list));
            tbar_->Redraw();
        } catch (const std::exception& e) {
            core::WriteErrorLog(std::string("toolbar rebuild: ") + e.what());
            ok = false;
        }
    }
    defaultLayout_ = false;
    return ok;
}

// The options are reset in memory only; the store keeps the old ones until SaveToReg runs.
bool ClTB::LoadDefs() {
    NoText = 0;
    LargeIcons = 0;
    defaultLayout_ = true;
    return LoadTBFromReg();
}

// Adds a record but places nothing. Its number, ButtCount() after the call, lies above the design
// count, so a layout naming it makes PlaceEntries insert a separator.
void ClTB::AddSeparator() {
    ToolbarButtonRecord sep;
    sep.BStyle = ButtonStyleSeparator;
    records_.push_back(sep);
}

}  // namespace mainwin
