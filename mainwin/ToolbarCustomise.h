#pragma once
// What the toolbar customise dialog does, as data: the available list, the
// toolbar list and their hidden copies from the opening, the two option
// lists and the flat box. Every change is applied to the toolbar at once,
// through the toolbar object.
#include <cstdint>
#include <string>
#include <vector>

#include "mainwin/ToolbarObject.h"

namespace mainwin {

struct TBListItem {
    std::string Text, Key;
    int32_t Icon = 0;
    int32_t Tag = 0;  // the record index
    bool operator==(const TBListItem&) const = default;
};

// The text of a separator item in both lists.
extern const char* const SeparatorItemText;

class TBCustomiseLogic {
  public:
    explicit TBCustomiseLogic(ClTB& toolbar) : tb_(toolbar) {}

    // Available buttons (item 0 is the separator source) and the toolbar's
    // buttons from left to right, with their copies from the opening.
    std::vector<TBListItem> Left, Right, LeftDef, RightDef;
    // 0-based selections; -1 when nothing is selected.
    int LeftSelected = -1, RightSelected = -1;
    int32_t StartNoText = 0, StartLargeIcons = 0;
    int TextOption = 0, IconOption = 0;
    bool Flat = false;

    void Open();
    void LoadLVs();
    void UpdateTB();
    void Add();
    void Remove();
    void MoveUp();
    void MoveDown();
    void Reset();
    void Default();
    void SetTextOption(int index);
    void SetIconOption(int index);
    void SetFlat(bool flat);
    void Close();

  private:
    TBListItem ItemOf(int32_t record);
    void FillLists(std::vector<TBListItem>& left, std::vector<TBListItem>& right);

    ClTB& tb_;
};

}  // namespace mainwin
