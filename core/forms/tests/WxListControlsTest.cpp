/*
 * Runs the shared list routines on real wx combo and list boxes, each wrapped in an adapter that
 * the routines see as a ListControl. Every test builds its controls under a frame that is never
 * shown and destroys the frame last, which takes the child controls with it.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "core/forms/WxListControls.h"

namespace {

std::vector<std::string> Entries(const core::ListControl& list) {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
    return entries;
}

// The shared routines work the same on the toolkit's boxes as on the model.
TEST(WxListControls, RoutinesOrderARealDropDownBox) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lists");
    auto* combo = new wxComboBox(frame, wxID_ANY);
    core::WxComboList list(combo);
    core::FillComboFromArray(list, {"a", "b", "c", "b"}, "");
    EXPECT_EQ(list.Text(), "a");
    // The blanks are ignored in the comparison: the first "b" goes to the top and the second is
    // removed, so a, b, c, b becomes b, a, c.
    list.SetText(" b ");
    core::MoveComboTextToTop(list);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list.Text(), "b");
    list.SetText("x");
    core::AddComboTextToList(list);
    EXPECT_EQ(list.List(0), "x");
    EXPECT_EQ(list.Text(), "x");  // adding keeps what the user typed

    auto* pick = new wxComboBox(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY);
    core::WxComboList pickList(pick);
    core::FillComboFromArray(pickList, {"Smallest", "Large"}, "Large");
    EXPECT_EQ(pickList.Text(), "Large");
    pickList.SetText("none");  // a pick list keeps its choice
    EXPECT_EQ(pickList.Text(), "Large");
    frame->Destroy();
}

TEST(WxListControls, SelectedRowsOfAListBoxGo) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lists");
    auto* box =
        new wxListBox(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    core::WxListBoxList list(box);
    core::FillComboFromArray(list, {"r0", "r1", "r2", "r3", "r4"}, "");
    // Clears any selection left by the fill, so that exactly rows 1 and 3 are selected below.
    box->DeselectAll();
    box->SetSelection(1);
    box->SetSelection(3);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_EQ(list.Text(), "r1");
    // Removing r1 shifts r3 from index 3 to 2, so a delete by stale indexes would take the wrong
    // row.
    core::DeleteSelectedListItems(list);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"r0", "r2", "r4"}));
    // An index past the end, here 7 with three rows left, gives an empty string.
    EXPECT_EQ(list.List(7), "");
    frame->Destroy();
}

}  // namespace
