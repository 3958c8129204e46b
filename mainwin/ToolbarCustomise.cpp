#include "mainwin/ToolbarCustomise.h"

#include <algorithm>
#include <set>

#include "core/Form1Functions.h"
#include "mainwin/MainToolbar.h"

namespace mainwin {
namespace {

// The toolbar's state that depends on its layout; a failing step is skipped.
void AfterLayoutChange() {
    LocateScrollButton();
}

}  // namespace

const char* const SeparatorItemText = "   Separator";

namespace {

// A button's name in the lists: its caption, or its tooltip where it shows
// only a picture (the main toolbar's buttons), so that each item is named.
std::string ItemText(const ToolbarButtonRecord& r) {
    if (r.BStyle == ButtonStyleSeparator) return SeparatorItemText;
    return r.BCaption.empty() ? r.BTooltip : r.BCaption;
}

TBListItem ClTBItem(ClTB& tb, int32_t record) {
    const ToolbarButtonRecord& r = tb.Record(record);
    TBListItem item;
    item.Text = ItemText(r);
    item.Key = r.bKey;
    item.Icon = r.BImage;
    item.Tag = record;
    return item;
}

}  // namespace

TBListItem TBCustomiseLogic::ItemOf(int32_t record) {
    return ClTBItem(tb_, record);
}

void TBCustomiseLogic::FillLists(std::vector<TBListItem>& left, std::vector<TBListItem>& right) {
    left.assign(1, TBListItem{SeparatorItemText, "", 0, 0});
    right.clear();
    std::set<int32_t> placed;
    const int count = tb_.Tbar() ? tb_.Tbar()->Count() : 0;
    for (int32_t p = 1; p <= count; ++p) {
        const int32_t r = tb_.IndexFromPosition(p);
        if (r < 1) continue;
        right.push_back(ItemOf(r));
        placed.insert(r);
    }
    for (int32_t i = 1; i <= tb_.DefButtCount(); ++i)
        if (!placed.count(i)) left.push_back(ItemOf(i));
}

void TBCustomiseLogic::Open() {
    FillLists(LeftDef, RightDef);
    LoadLVs();
    StartNoText = tb_.NoText;
    StartLargeIcons = tb_.LargeIcons;
    SetTextOption(tb_.NoText);
    SetIconOption(tb_.LargeIcons);
    Flat = tb_.Tbar() && tb_.Tbar()->Style() == 1;
    AfterLayoutChange();
}

void TBCustomiseLogic::LoadLVs() {
    FillLists(Left, Right);
    LeftSelected = Left.empty() ? -1 : 0;
    RightSelected = Right.empty() ? -1 : 0;
}

void TBCustomiseLogic::UpdateTB() {
    IToolbar* t = tb_.Tbar();
    if (!t) return;
    t->LockParentRedraw(true);
    const int n = static_cast<int>(Right.size());
    for (int i = 1; i <= n; ++i) {
        try {
            if (t->Count() >= i) t->Remove(i);
            ToolbarButtonRecord& r = tb_.Record(Right[i - 1].Tag);
            ToolbarButton b = tb_.ButtonOf(r, tb_.NoText == 0);
            b.Visible = true;
            t->Insert(i, b);
            r.BPosition = i;
        } catch (...) {
            // The rebuild goes on with the next button.
        }
    }
    try {
        while (t->Count() > n) t->Remove(t->Count());
        t->Redraw();
    } catch (...) {
    }
    t->LockParentRedraw(false);
    AfterLayoutChange();
}

void TBCustomiseLogic::Add() {
    if (LeftSelected < 0 || LeftSelected >= static_cast<int>(Left.size())) return;
    // Before the selected toolbar item; at the end when none is selected.
    int place = static_cast<int>(Right.size());
    if (RightSelected >= 0 && RightSelected < place) place = RightSelected;
    TBListItem s = Left[LeftSelected];
    if (LeftSelected == 0) {
        tb_.AddSeparator();
        s.Tag = Left[0].Tag = tb_.ButtCount();
    }
    Right.insert(Right.begin() + place, s);
    if (RightSelected >= place) ++RightSelected;
    if (LeftSelected != 0) {
        Left.erase(Left.begin() + LeftSelected);
        LeftSelected = std::min(LeftSelected, static_cast<int>(Left.size()) - 1);
    }
    UpdateTB();
}

void TBCustomiseLogic::Remove() {
    if (RightSelected < 0 || RightSelected >= static_cast<int>(Right.size())) return;
    const TBListItem t = Right[RightSelected];
    Left.push_back(t);
    tb_.Record(t.Tag).BPosition = 0;
    Right.erase(Right.begin() + RightSelected);
    RightSelected = std::min(RightSelected, static_cast<int>(Right.size()) - 1);
    UpdateTB();
}

void TBCustomiseLogic::MoveUp() {
    const int n = RightSelected;
    if (n <= 0 || n >= static_cast<int>(Right.size())) return;
    const TBListItem above = ItemOf(Right[n - 1].Tag);
    Right.erase(Right.begin() + n - 1);
    Right.insert(Right.begin() + n, above);
    RightSelected = n - 1;
    UpdateTB();
}

void TBCustomiseLogic::MoveDown() {
    const int n = RightSelected;
    if (n < 0 || n >= static_cast<int>(Right.size()) - 1) return;
    const TBListItem below = ItemOf(Right[n + 1].Tag);
    Right.erase(Right.begin() + n + 1);
    Right.insert(Right.begin() + n, below);
    RightSelected = n + 1;
    UpdateTB();
}

void TBCustomiseLogic::Reset() {
    Left.clear();
    Right.clear();
    SetIconOption(StartLargeIcons);
    SetTextOption(StartNoText);
    Left = LeftDef;
    Right = RightDef;
    std::set<int32_t> placed;
    for (const TBListItem& item : Right) placed.insert(item.Tag);
    for (int32_t i = 1; i <= tb_.ButtCount(); ++i)
        if (!placed.count(i)) tb_.Record(i).BPosition = 0;
    LeftSelected = Left.empty() ? -1 : 0;
    RightSelected = Right.empty() ? -1 : 0;
    UpdateTB();
}

void TBCustomiseLogic::Default() {
    tb_.LoadDefs();
    LoadLVs();
    AfterLayoutChange();
}

void TBCustomiseLogic::SetTextOption(int index) {
    TextOption = index;
    tb_.NoText = index;
    UpdateTB();
}

void TBCustomiseLogic::SetIconOption(int index) {
    IconOption = index;
    tb_.LargeIcons = index;
    tb_.AttachImageLists();
    UpdateTB();
}

void TBCustomiseLogic::SetFlat(bool flat) {
    Flat = flat;
    if (IToolbar* t = tb_.Tbar()) t->SetStyle(flat ? 1 : 0);
    // The toolbar's height may have changed.
    core::ArrangeMainWindowOnResize();
}

void TBCustomiseLogic::Close() {
    AfterLayoutChange();
}

}  // namespace mainwin
