/*
 * Drives a symbol viewer without a window: the tests call its timer ticks themselves and pass in
 * lambdas that stand for measuring and capturing. Showing a symbol moves the current code and arms
 * a capture, and the next capture tick does the measuring. Saving a whole width table relies on
 * that same cycle, so the callback given to it has to run the tick before it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "hyphen/SymbolViewer.h"

namespace {

using hyphen::SymbolViewer;

// Two steps from 255 give 257, so the code is not held within one byte. The tick measures the code
// current at that moment, 257 - 250 = 7; a measurement taken at the first step would have given 6.
TEST(SymbolViewer, StepsArmOneCaptureThatMeasuresTheCodeShownAtTheTick) {
    SymbolViewer viewer;
    viewer.CurrentCode = 255;
    viewer.ShowSymbol("", false, false);
    viewer.ShowSymbol("", false, false);
    EXPECT_EQ(viewer.CurrentCode, 257);
    EXPECT_FALSE(viewer.Measured);
    int captures = 0;
    auto measure = [&](int32_t code) {
        ++captures;
        return code - 250;
    };
    viewer.CaptureTick(measure);
    viewer.CaptureTick(measure);  // one shot
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(viewer.Measured);
    EXPECT_EQ(viewer.MeasuredWidth, 7);

    viewer.CurrentCode = 0;
    // The direction word is case-sensitive: "back" stays at 0 because there is no lower code,
    // while "Back" steps forward like the empty text.
    viewer.ShowSymbol("back", false, false);
    EXPECT_EQ(viewer.CurrentCode, 0);
    viewer.ShowSymbol("Back", false, false);
    EXPECT_EQ(viewer.CurrentCode, 1);
}

TEST(SymbolViewer, ScanTakesItsIntervalFromTheDelayBox) {
    struct Case {
        const char* delay;
        int32_t interval;
    };
    SymbolViewer viewer;
    viewer.StartScan();
    EXPECT_EQ(viewer.ScanIntervalMs, 100);
    viewer.CurrentCode = 10;
    // "fast" comes after 250 and still gives 100, so unreadable text returns to the default and
    // does not keep the last interval. Each of these ticks also steps one code forward, from 10 to
    // 13.
    for (const Case& c : {Case{"50", 100}, Case{"250", 250}, Case{"fast", 100}}) {
        viewer.ScanTick(c.delay, "forward");
        EXPECT_EQ(viewer.ScanIntervalMs, c.interval) << c.delay;
    }
    EXPECT_EQ(viewer.CurrentCode, 13);
    viewer.ScanTick("200", "back");
    EXPECT_EQ(viewer.CurrentCode, 12);
    viewer.StopScan();
    EXPECT_FALSE(viewer.Scanning);
}

TEST(SymbolViewer, TruthValuesAndBorderLines) {
    // The return value tells whether the text could be read, and the value itself arrives through
    // v. Presetting v to the opposite catches a reader that succeeds without writing; "bold" must
    // leave v untouched.
    bool v = false;
    for (const char* yes : {"True", "TRUE", "1", "-2.5"}) {
        v = false;
        EXPECT_TRUE(hyphen::ReadTruthValue(yes, v) && v) << yes;
    }
    for (const char* no : {"false", "0"}) {
        v = true;
        EXPECT_TRUE(hyphen::ReadTruthValue(no, v) && !v) << no;
    }
    v = true;
    EXPECT_FALSE(hyphen::ReadTruthValue("bold", v));
    EXPECT_TRUE(v);

    // The lines come as top, bottom, left, right, one unit outside the 10 by 20 box at (100, 50):
    // x = 100 - 1 and 100 + 10 + 1, y = 50 - 1 and 50 + 20 + 1. The right line runs one unit
    // further down, to 72.
    const auto lines = hyphen::SymbolBorderLines(100, 50, 10, 20, 1, 1);
    const hyphen::BorderLine top{99, 49, 111, 49}, bottom{99, 71, 111, 71}, left{99, 49, 99, 71},
        right{111, 49, 111, 72};
    for (const auto& [got, want] : {std::pair{lines[0], top}, std::pair{lines[1], bottom},
                                    std::pair{lines[2], left}, std::pair{lines[3], right}}) {
        EXPECT_DOUBLE_EQ(got.X1, want.X1);
        EXPECT_DOUBLE_EQ(got.Y1, want.Y1);
        EXPECT_DOUBLE_EQ(got.X2, want.X2);
        EXPECT_DOUBLE_EQ(got.Y2, want.Y2);
    }
}

TEST(SymbolViewer, TableSaveWaitsForEachCaptureAndACloseWritesNothing) {
    core::TempProgramFolder folder;
    SymbolViewer viewer;
    std::string out = folder.Path();
    const auto extent = [](int32_t code) { return code % 7 + 1; };
    int passes = 0;
    // Returning true lets the save go on, and false means the viewer was closed. Without the tick
    // in here no measured width would be ready for the code being saved.
    const auto capture = [&] {
        ++passes;
        viewer.CaptureTick([](int32_t code) { return code - 100; });
        return true;
    };
    const hyphen::ViewerTableResult saved =
        hyphen::SaveViewerWidthTable(viewer, out, extent, capture);
    ASSERT_TRUE(saved.Written) << saved.Error;
    // The 128 passes ending at code 255 match codes 128 to 255. Code 200 shows the source of its
    // width: capture gives 200 - 100 = 100, whereas extent would give 5, as it does for code 32.
    EXPECT_EQ(passes, 128);
    EXPECT_EQ(viewer.CurrentCode, 255);
    const std::string table = core::ReadWholeFile(folder / hyphen::WidthTableFileName);
    ASSERT_EQ(table.size(), 257u);
    EXPECT_EQ(table[31], 0);
    EXPECT_EQ(table[32], 32 % 7 + 1);
    EXPECT_EQ(static_cast<unsigned char>(table[200]), 100);
    EXPECT_EQ(table[256], 0);

    // The window closes while the save waits: the earlier files stay as they were.
    core::WriteWholeFile(folder / hyphen::WidthTableFileName, "kept");
    const hyphen::ViewerTableResult closed =
        hyphen::SaveViewerWidthTable(viewer, out, extent, [] { return false; });
    EXPECT_TRUE(closed.Cancelled);
    EXPECT_FALSE(closed.Written);
    EXPECT_EQ(core::ReadWholeFile(folder / hyphen::WidthTableFileName), "kept");

    // An output folder that is not there is reported.
    const hyphen::ViewerTableResult failed =
        hyphen::SaveViewerWidthTable(viewer, folder / "missing", extent, capture);
    EXPECT_FALSE(failed.Written);
    EXPECT_FALSE(failed.Error.empty());
}

}  // namespace
