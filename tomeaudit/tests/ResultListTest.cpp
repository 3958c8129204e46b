#include <gtest/gtest.h>

#include <cmath>

#include "platform/winapi/CodePages.h"
#include "tomeaudit/ResultList.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/tests/TomeauditTestKit.h"

using namespace tomeaudit;
using tomeaudit::testkit::FakeSearchWindow;

namespace {

class TomeauditList : public ::testing::Test {
  protected:
    FakeSearchWindow window;
    void SetUp() override {
        ResetTome();
        InitGlobals();
    }
    void Row(const std::string& author, const std::string& serie, const std::string& size,
             const std::string& sizeKey, const std::string& serieKey) {
        ResultRows& r = window.RowsData;
        const int32_t row = r.AppendRow(author);
        r.SetCell(row, 2, serie);
        r.SetCell(row, 4, size);
        r.SetCell(row, 7, sizeKey);
        r.SetCell(row, 8, serieKey);
    }
};

TEST_F(TomeauditList, SortingBySizeAndSerieUsesTheHiddenKeys) {
    Row("b", "vol10", "9", "000000000009", "vol00000010");
    Row("a", "vol9", "10", "000000000010", "vol00000009");
    Row("C", "", "1 000", "000000001000", "");
    window.SortedBy = "size";
    window.Ascending = true;
    SortFileList(window);
    EXPECT_EQ(window.Column(0), (std::vector<std::string>{"b", "a", "C"}));
    EXPECT_EQ(Tome().SortColumnIndex, 5);
    window.Ascending = false;
    SortFileList(window);
    EXPECT_EQ(window.Column(0), (std::vector<std::string>{"C", "a", "b"}));
    EXPECT_EQ(Tome().SortAscending, 0);
    window.SortedBy = "serie";
    window.Ascending = true;
    SortFileList(window);
    EXPECT_EQ(window.Column(0), (std::vector<std::string>{"C", "a", "b"}));
    window.SortedBy = "author";
    SortFileList(window);
    EXPECT_EQ(window.Column(0), (std::vector<std::string>{"a", "b", "C"}));
    EXPECT_TRUE(window.RowsData.Sorted());

    window.SortedBy = "Author";
    SortFileList(window);
    EXPECT_EQ(window.SortedBy, "");
    EXPECT_EQ(Tome().SortColumnIndex, 0);
    EXPECT_EQ(FindColumnByText(window.RowsData, "SortSer"), 9);
}

TEST_F(TomeauditList, FindInListRowTriesTheFirstOccurrenceForAWholeWord) {
    const std::string quoted = winapi::Utf8ToAnsi("\u00ABAnn\u00BB");
    window.RowsData.AppendRow("Joanna Ann");
    window.RowsData.AppendRow(quoted);
    window.RowsData.AppendRow("ann ann");
    CellSearch whole{"ann", false, true, false};
    int32_t found = 0, position = 0, start = 0;
    EXPECT_EQ(FindInListRow(whole, window.RowsData, 1, 0, found, position, start), "");
    EXPECT_EQ(start, 1);
    EXPECT_EQ(FindInListRow(whole, window.RowsData, 2, 0, found, position, start), quoted);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(position, 2);

    // Forward from a position, then backwards; case counts only when asked.
    CellSearch plain{"ann", false, false, false};
    start = 2;
    EXPECT_EQ(FindInListRow(plain, window.RowsData, 3, 0, found, position, start), "ann ann");
    EXPECT_EQ(position, 5);
    CellSearch back{"ann", false, false, true};
    start = 4;
    FindInListRow(back, window.RowsData, 3, 0, found, position, start);
    EXPECT_EQ(position, 1);
    CellSearch exact{"Ann", true, false, false};
    start = 0;
    EXPECT_EQ(FindInListRow(exact, window.RowsData, 1, 0, found, position, start), "Joanna Ann");
    EXPECT_EQ(position, 8);
    start = 9;
    EXPECT_EQ(FindInListRow(exact, window.RowsData, 1, 0, found, position, start), "");
    EXPECT_EQ(start, 1);
}

TEST_F(TomeauditList, ShowListCellScrollsTheCellIntoView) {
    const float px = Tome().TwipsPerPixelX, py = Tome().TwipsPerPixelY;
    CellGeometry g;
    g.RowTop = 20 * py;
    g.RowHeight = 4 * py;
    g.ListLeft = 0;
    g.ListWidth = 100 * px;
    g.HeaderLeft = 10 * px;
    g.HeaderWidth = 20 * px;
    // In view across: only the rows scroll, two rows short of the top.
    EXPECT_EQ(CellScroll(g, false).Dx, 0);
    EXPECT_EQ(CellScroll(g, false).Dy, 12);
    // Beyond the right edge: scrolled by the overhang and the scroll bar.
    g.HeaderLeft = 90 * px;
    EXPECT_EQ(CellScroll(g, false).Dx,
              static_cast<int32_t>(std::lround((10 * px + Tome().VScrollWidth) / px)));
    EXPECT_EQ(CellScroll(g, true).Dx, 0);

    window.RowsData.AppendRow("a");
    window.CellBox = g;
    ShowListCell(window, 5, 20, true);
    ASSERT_EQ(window.Scrolls.size(), 1u);
    EXPECT_EQ(window.Scrolls[0], (std::pair<int32_t, int32_t>{0, 12}));
}

}  // namespace
