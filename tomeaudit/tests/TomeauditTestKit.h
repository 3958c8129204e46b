#pragma once
// A search window without a window: its boxes are fields, and it records what
// the search asks of it.
#include <functional>
#include <string>
#include <vector>

#include "tomeaudit/BookSearch.h"

namespace tomeaudit::testkit {

class FakeSearchWindow : public ISearchWindow {
  public:
    ResultRows RowsData;
    std::string WordText, SortedBy = "author";
    std::vector<std::string> Folders;
    bool Ascending = true;
    std::string Status;
    int Beeps = 0, Pumps = 0, Starts = 0, Ends = 0, Hooks = 0, Unhooks = 0, Redraws = 0;
    std::vector<std::pair<int32_t, int32_t>> Scrolls;
    CellGeometry CellBox;
    // Runs at every pump (a test's press of "stop").
    std::function<void()> OnPump;

    ResultRows& Rows() override { return RowsData; }
    std::string SortedByText() const override { return SortedBy; }
    void SetSortedByText(const std::string& text) override { SortedBy = text; }
    bool SortAscendingChecked() const override { return Ascending; }
    void HideCellEditor() override {}
    void HookList() override { ++Hooks; }
    void UnhookList() override { ++Unhooks; }
    CellGeometry Geometry(int32_t, int32_t) const override { return CellBox; }
    void ScrollList(int32_t dx, int32_t dy) override { Scrolls.push_back({dx, dy}); }
    void RedrawList() override { ++Redraws; }
    void FocusList() override {}
    std::string Word() const override { return WordText; }
    std::vector<std::string> FolderItems() const override { return Folders; }
    void PumpEvents() override {
        ++Pumps;
        if (OnPump) OnPump();
    }
    void SetStatus(const std::string& text) override { Status = text; }
    void Beep() override { ++Beeps; }
    void SearchStarting() override { ++Starts; }
    void SearchEnded() override { ++Ends; }

    // The row texts of one column, in list order.
    std::vector<std::string> Column(int32_t column) const {
        std::vector<std::string> out;
        for (int32_t r = 1; r <= RowsData.RowCount(); ++r)
            out.push_back(RowsData.CellText(r, column));
        return out;
    }
};

}  // namespace tomeaudit::testkit
