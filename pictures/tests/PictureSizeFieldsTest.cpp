// The coupled size fields of the picture dialog.
#include <gtest/gtest.h>

#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "pictures/PictureSizeFields.h"

namespace pictures {
namespace {

struct Shown {
    std::string NewWidth, NewHeight, WidthPercent, HeightPercent;
};

void ExpectShown(const PictureSizeFields& f, const Shown& want, const std::string& name) {
    EXPECT_EQ(f.NewWidth, want.NewWidth) << name;
    EXPECT_EQ(f.NewHeight, want.NewHeight) << name;
    EXPECT_EQ(f.WidthPercent, want.WidthPercent) << name;
    EXPECT_EQ(f.HeightPercent, want.HeightPercent) << name;
}

TEST(PictureSizeFields, LoadingShowsOwnSizeAtFullScale) {
    PictureSizeFields f;
    f.LoadPicture(640, 480);
    EXPECT_EQ(f.OwnWidthText, "640");
    EXPECT_EQ(f.OwnHeightText, "480");
    ExpectShown(f, {"640", "480", "100", "100"}, "640 x 480");
}

struct TypingCase {
    const char* Name;
    bool KeepRatio;
    SizeField Field;
    const char* Typed;
    Shown Want;
};

TEST(PictureSizeFields, TypingCouplesTheOtherFields) {
    const TypingCase cases[] = {
        {"width with ratio", true, SizeField::NewWidth, "300", {"300", "200", "50", "50"}},
        {"height with ratio", true, SizeField::NewHeight, "100", {"150", "100", "25", "25"}},
        {"width without ratio", false, SizeField::NewWidth, "300", {"300", "400", "50", "100"}},
        {"odd width", true, SizeField::NewWidth, "301", {"301", "201", "50.17", "50.25"}},
        {"width percent", true, SizeField::WidthPercent, "25", {"150", "100", "25", "25"}},
        {"percent rounded",
         true,
         SizeField::WidthPercent,
         "33.333",
         {"200", "133", "33.33", "33.33"}},
        {"height percent alone", false, SizeField::HeightPercent, "10", {"600", "40", "100", "10"}},
        {"decimal being typed", true, SizeField::WidthPercent, "12,", {"600", "400", "12,", "100"}},
        {"not a number", true, SizeField::NewWidth, "abc", {"abc", "400", "100", "100"}},
        {"beyond 16 bits", true, SizeField::WidthPercent, "9000", {"600", "400", "9000", "9000"}},
    };
    for (const TypingCase& c : cases) {
        PictureSizeFields f;
        f.LoadPicture(600, 400);
        f.KeepRatio = c.KeepRatio;
        f.KeyDown(c.Field);
        f.Set(c.Field, c.Typed);
        ExpectShown(f, c.Want, c.Name);
    }
}

TEST(PictureSizeFields, NextDigitAfterTheCommaApplies) {
    PictureSizeFields f;
    f.LoadPicture(600, 400);
    f.KeyDown(SizeField::WidthPercent);
    f.Set(SizeField::WidthPercent, "12,");
    f.Set(SizeField::WidthPercent, "12,5");
    ExpectShown(f, {"75", "50", "12.5", "12.5"}, "12,5");
}

TEST(PictureSizeFields, ArrowsStepHalfAPercentWithinBounds) {
    struct ArrowCase {
        const char* Start;
        bool Up;
        const char* Want;
    };
    const ArrowCase cases[] = {
        {"100", false, "99.5"},   {"100", true, "100.5"}, {"1.4", false, "1.4"},
        {"999.6", true, "999.6"}, {"1.6", false, "1.1"},  {"", true, ""},
    };
    for (const ArrowCase& c : cases) {
        PictureSizeFields f;
        f.LoadPicture(600, 400);
        f.KeyDown(SizeField::WidthPercent);
        f.Set(SizeField::WidthPercent, c.Start);
        f.Arrow(SizeField::WidthPercent, c.Up);
        EXPECT_EQ(f.WidthPercent, c.Want) << c.Start << (c.Up ? " up" : " down");
        EXPECT_EQ(f.HeightPercent, std::string(c.Start).empty() ? "100" : c.Want) << c.Start;
    }
    PictureSizeFields f;
    f.LoadPicture(600, 400);
    f.Arrow(SizeField::HeightPercent, false);
    ExpectShown(f, {"597", "398", "99.5", "99.5"}, "height arrow");
}

TEST(PictureSizeFields, DefaultWidthIsCorrectedAndStored) {
    core::TempProgramFolder dir;
    const std::pair<const char*, const char*> cases[] = {
        {"0", "200"}, {"abc", "200"}, {"", "200"},      {"10", "32"},
        {"32", "32"}, {"250", "250"}, {"250px", "250"}, {"99999", "200"},
    };
    for (const auto& [typed, want] : cases) {
        EXPECT_EQ(ValidateDefaultWidth(typed), want) << typed;
        EXPECT_EQ(core::Settings().PictureDefaultWidth, std::stoi(want)) << typed;
    }
}

TEST(PictureSizeFields, DefaultWidthSizesOnlyAfterWidthTyping) {
    PictureSizeFields f;
    f.LoadPicture(600, 400);
    core::TempProgramFolder dir;
    ASSERT_TRUE(f.ApplyDefaultWidth("150"));
    ExpectShown(f, {"150", "100", "25", "25"}, "default width");
    f.KeyDown(SizeField::NewHeight);
    EXPECT_FALSE(f.ApplyDefaultWidth("300"));
    EXPECT_EQ(f.NewWidth, "150");
    f.KeyDown(SizeField::NewWidth);
    EXPECT_TRUE(f.ApplyDefaultWidth("300"));
    ExpectShown(f, {"300", "200", "50", "50"}, "after width key");
}

}  // namespace
}  // namespace pictures
