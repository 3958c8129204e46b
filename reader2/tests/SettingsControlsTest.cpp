/*
 * Checks how settings travel between the control models, the global reader records and a settings
 * file on disk. The fixture puts default records in place and fills the controls from them. Tests
 * then type into controls and call GetCurrentParametersR to move checked values into the records,
 * or change the records and call SetCurrentParametersR to show them. core::ReaderRecords() hands
 * out shared state, so a before-and-after comparison needs a copy taken first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/ReaderRecords.h"
#include "reader2/SettingsControls.h"
#include "reader2/SettingsFiles.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

using reader2::ControlModel;
using reader2::ReaderControls;

class SettingsControlsTest : public reader2test::ReaderTest {
  protected:
    // The order matters: SetCurrentParametersR copies the records into the controls, so the
    // default records and the control map must both be there before it runs.
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        controls_ = reader2::MakeReaderControls();
        reader2::SetCurrentParametersR(controls_);
    }
    ControlModel& Style(int element, int attribute) {
        return controls_[reader2::StyleControlName(element, attribute)];
    }
    ReaderControls controls_;
};

TEST_F(SettingsControlsTest, ValuesAreCheckedOnTheirWayBack) {
    // stored is the record text after GetCurrentParametersR, shown is the control's own text after
    // the same call. Blanks around a good value are cut in the record but stay in the control. A
    // refused value is replaced in both, so 300 gives 10 and 10. A margin of "wide" passes
    // through, whereas a paragraph font size of "big" becomes 10.
    struct Case {
        std::string control, typed, stored, shown;
    } cases[] = {
        {"MarLeftT", " 25 ", "25", " 25 "},
        {"MarLeftT", "300", "10", "10"},
        {"MarLeftT", "12.6", "12.6", "12.6"},
        {"MarLeftT", "wide", "wide", "wide"},
        {"MarLeftT", "70000", "10", "10"},
        {"LineSpaceL", "99", "100", "100"},
        {"PageOrientationL", "Portrait", "portrait", "portrait"},
        {"PageOrientationL", " landscape ", "landscape", " landscape "},
        {"ParSizeL", "5", "100", "100"},
        {"TableSizeL", "90", "100", "100"},
        {"TableShiftL", "5", "0", "0"},
        {"ParFontSizeL", "big", "10", "10"},
    };
    // Finds the record text behind a control name. The last return serves ParFontSizeL but also
    // catches names without a branch, so a new control in the table needs its own line here.
    const auto field = [](const std::string& control) -> std::string {
        const core::ReaderOptionRecord& o = core::ReaderRecords().ReaderOptions;
        const core::ReaderStyleRecord& s = core::ReaderRecords().ReaderStyles;
        if (control == "MarLeftT") return o.MarLeft;
        if (control == "LineSpaceL") return o.LineSpace;
        if (control == "PageOrientationL") return o.PageOrientation;
        if (control == "ParSizeL") return s.At(core::RePar, core::RaSize);
        if (control == "TableSizeL") return s.At(core::ReTable, core::RaSize);
        if (control == "TableShiftL") return s.At(core::ReTable, core::RaShift);
        return s.At(core::RePar, core::RaFontSize);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + " '" + c.typed + "'");
        controls_[c.control].Text = c.typed;
        reader2::GetCurrentParametersR(controls_, false);
        EXPECT_EQ(field(c.control), c.stored);
        EXPECT_EQ(controls_[c.control].Text, c.shown);
        // Makes controls and records agree before the next row. The records are not reset between
        // rows: the left margin is 25 when 300 is typed and still ends as 10, so the fallback is a
        // fixed value and not the last good one.
        reader2::SetCurrentParametersR(controls_);
    }
}

TEST_F(SettingsControlsTest, BoxesFontsAndTheBookId) {
    controls_["TocB"].Ticked = 0;
    controls_["BookIdT"].Text = " my id ";
    // The paragraph font is stored in the letter case typed and the table font keeps even its
    // outer blanks, while the title's made-up name is replaced in both record and control.
    Style(core::RePar, core::RaFont).Text = "swis721 bt roman";
    Style(core::ReTable, core::RaFont).Text = " Any Table Font ";
    Style(core::ReTit, core::RaFont).Text = "No Such Font Face";
    reader2::GetCurrentParametersR(controls_, false);
    const core::ReaderRecordState& r = core::ReaderRecords();
    EXPECT_EQ(r.ReaderOptions.Toc, 0);
    EXPECT_EQ(r.ReaderOptions.BookId, "my id");
    EXPECT_EQ(r.ReaderStyles.At(core::RePar, core::RaFont), "swis721 bt roman");
    EXPECT_EQ(r.ReaderStyles.At(core::ReTable, core::RaFont), " Any Table Font ");
    EXPECT_EQ(r.ReaderStyles.At(core::ReTit, core::RaFont), "Dutch801 Rm BT Roman");
    EXPECT_EQ(Style(core::ReTit, core::RaFont).Text, "Dutch801 Rm BT Roman");
    reader2::SetCurrentParametersR(controls_);
    EXPECT_EQ(controls_["BookIdT"].Text, "");  // a typed id is not shown again
    EXPECT_EQ(controls_["ImageSizeL"].Text, "as it is");
    EXPECT_EQ(controls_["ImageColorL"].Entries.size(), 10u);
}

TEST_F(SettingsControlsTest, HeaderAndFooterBoxesFollowOrientationAndPageBreaks) {
    // Landscape disables both boxes even with page breaks on. Portrait without page breaks keeps
    // the header box and loses just the footer box.
    struct Case {
        const char* orientation;
        int pageBreaks;
        bool header, footer;
    } cases[] = {
        {"portrait", 1, true, true}, {"landscape", 1, false, false}, {"portrait", 0, true, false}};
    for (const Case& c : cases) {
        controls_["PageOrientationL"].Text = c.orientation;
        controls_["PageBreaksB"].Ticked = static_cast<int16_t>(c.pageBreaks);
        reader2::SetHeaderFooterEnabled(controls_);
        EXPECT_EQ(controls_["PageHeadersB"].Enabled, c.header) << c.orientation << c.pageBreaks;
        EXPECT_EQ(controls_["PageFootersB"].Enabled, c.footer) << c.orientation << c.pageBreaks;
    }
}

TEST_F(SettingsControlsTest, FontSizesStepWithinTheirRange) {
    Style(core::RePar, core::RaFontSize).Text = "36";
    Style(core::ReTit, core::RaFontSize).Text = "7";
    Style(core::ReCite, core::RaFontSize).Text = "40";
    // Stepping up leaves 36 where it is, lifts 7 to 8 and does not pull an oversized 40 back into
    // range. The two steps down then give 34 and 38, while the title goes from 8 to 7 and stops
    // there.
    reader2::ChangeFontSizes(controls_, true);
    EXPECT_EQ(Style(core::RePar, core::RaFontSize).Text, "36");
    EXPECT_EQ(Style(core::ReTit, core::RaFontSize).Text, "8");
    EXPECT_EQ(Style(core::ReCite, core::RaFontSize).Text, "40");
    reader2::ChangeFontSizes(controls_, false);
    reader2::ChangeFontSizes(controls_, false);
    EXPECT_EQ(Style(core::RePar, core::RaFontSize).Text, "34");
    EXPECT_EQ(Style(core::ReTit, core::RaFontSize).Text, "7");
    EXPECT_EQ(Style(core::ReCite, core::RaFontSize).Text, "38");
    EXPECT_FLOAT_EQ(reader2::TitleCharWidth(core::ReTit), 28 * 0.51f);
    EXPECT_FLOAT_EQ(reader2::TitleCharWidth(core::ReSubTit), 26 * 0.51f);
}

TEST_F(SettingsControlsTest, AnEmptyBookAuthorFieldTakesItsDefault) {
    // Both fields are emptied directly in the records, past the checks on typed text. The book
    // author's default appears when the records are shown; the paragraph font is shown empty and
    // gets its default when the controls are read back.
    core::ReaderRecords().ReaderStyles.At(core::ReBAut, core::RaFont).clear();
    core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFont).clear();
    reader2::SetCurrentParametersR(controls_);
    EXPECT_EQ(Style(core::ReBAut, core::RaFont).Text, "Dutch801 Rm BT Roman");
    EXPECT_EQ(Style(core::RePar, core::RaFont).Text, "");
    reader2::GetCurrentParametersR(controls_, false);
    EXPECT_EQ(core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFont),
              "Dutch801 Rm BT Roman");
}

TEST_F(SettingsControlsTest, SettingsFilesKeepEveryField) {
    core::ReaderOptionRecord& o = core::ReaderRecords().ReaderOptions;
    o.MarLeft = "17";
    o.OptReserved2 = "kept";
    o.OptReservedBytes = {'a', 'b', 'c', 'd', 'e', 'f'};
    core::ReaderRecords().ReaderStyles.At(core::ReCite, core::RaShift) = "20";
    const std::string path = reader2::SettingsFilePath(folder_ / "b.txt");
    EXPECT_EQ(path, folder_ / "b.rst");
    ASSERT_TRUE(reader2::WriteSettingsFile(path));
    const std::string bytes = core::ReadWholeFile(path);
    // A 33-character signature comes first, then a two-byte length with the low byte in front,
    // then the text: 0B 00 is 11, the length of "full screen". The explicit size 2 keeps the zero
    // byte in the expected string.
    EXPECT_EQ(bytes.substr(0, 33 + 2 + 11), std::string("Foliocrafter: KavoReader Settings") +
                                                std::string("\x0B\x00", 2) + "full screen");
    // This has to be a copy, because the reset on the next line overwrites the shared records.
    const core::ReaderRecordState saved = core::ReaderRecords();
    UseDefaultRecords();
    std::string message;
    ASSERT_TRUE(reader2::LoadSettingsFile(path, message));
    EXPECT_EQ(core::ReaderRecords().ReaderOptions, saved.ReaderOptions);
    EXPECT_EQ(core::ReaderRecords().ReaderStyles, saved.ReaderStyles);
    EXPECT_EQ(reader2::SettingsCaption("b"), " Make Kavo Reader file (Settings: b)");

    // Three failing loads follow, and the last two checks compare against this copy: a failed load
    // must leave the records untouched, even when the file breaks off part way.
    const core::ReaderRecordState before = core::ReaderRecords();
    ASSERT_TRUE(core::WriteWholeFile(folder_ / "bad.rst",
                                     "foliocrafter: KavoReader Settings" + bytes.substr(33)));
    EXPECT_FALSE(reader2::LoadSettingsFile(folder_ / "bad.rst", message));
    EXPECT_EQ(message, "cannot load file: bad file signature");
    ASSERT_TRUE(core::WriteWholeFile(folder_ / "cut.rst", bytes.substr(0, bytes.size() - 5)));
    EXPECT_FALSE(reader2::LoadSettingsFile(folder_ / "cut.rst", message));
    EXPECT_EQ(message, "cannot load file: the file ends inside the settings");
    // message still holds the previous error at this point, so the empty string shows that a
    // missing file clears it.
    EXPECT_FALSE(reader2::LoadSettingsFile(folder_ / "missing.rst", message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(core::ReaderRecords().ReaderOptions, before.ReaderOptions);
    EXPECT_EQ(core::ReaderRecords().ReaderStyles, before.ReaderStyles);
}

}  // namespace
