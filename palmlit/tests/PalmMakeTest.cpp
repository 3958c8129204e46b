#include <gtest/gtest.h>

#include "palmlit/PalmMake.h"
#include "palmlit/tests/PalmFixture.h"

namespace palmtest {
namespace {

// The writers of the table replaced by recorders: which one ran, and what it
// was given.
struct PalmMakeSeen {
    std::string Writer;
    palmlit::PalmMakeOptions Options;
};
PalmMakeSeen& MakeSeen() {
    static PalmMakeSeen seen;
    return seen;
}
template <int Which>
palmlit::PalmMakeResult RecordingWriter(const palmlit::PalmMakeOptions& o) {
    static const char* names[] = {"mobi", "reader", "palmdoc"};
    MakeSeen() = {names[Which], o};
    return {true, o.OutputPath};
}

class PalmMakeCommand : public PalmFixture {
  protected:
    palmlit::PalmMakeOptions options;
    std::vector<palmlit::PalmRoute> routes;
    void SetUp() override {
        PalmFixture::SetUp();
        MakeSeen() = {};
        // The real table's types, in its order, with recording writers.
        const palmlit::PalmWriter writers[] = {RecordingWriter<0>, RecordingWriter<1>,
                                               RecordingWriter<1>, RecordingWriter<2>};
        ASSERT_EQ(palmlit::PalmRoutes().size(), 4u);
        for (size_t k = 0; k < 4; ++k)
            routes.push_back({palmlit::PalmRoutes()[k].FileType, writers[k]});
    }
};

TEST_F(PalmMakeCommand, EachTypeReachesItsWriter) {
    const std::pair<const char*, const char*> cases[] =
        {
            {"MobiPocket Reader", "mobi"}, {"Palm Reader", "reader"},
            {"Palm Reader Pro", "reader"}, {"Simple prc-file", "palmdoc"},
            {"mobipocket reader", ""},  // compared exactly: makes nothing
        };
    for (const auto& [type, writer] : cases) {
        SCOPED_TRACE(type);
        MakeSeen() = {};
        options.FileType = type;
        const palmlit::PalmMakeOutcome out = palmlit::RunPalmMakeCommand(options, true, routes);
        EXPECT_EQ(MakeSeen().Writer, writer);
        EXPECT_EQ(out.Routed, *writer != '\0');
        EXPECT_FALSE(out.CloseWindow);
    }
    // The real table sends the Palm Reader types to the same writer.
    EXPECT_EQ(palmlit::PalmRoutes()[1].Writer, palmlit::PalmRoutes()[2].Writer);
    EXPECT_NE(palmlit::PalmRoutes()[0].Writer, palmlit::PalmRoutes()[3].Writer);
}

// Hyphenation without a Palm font: the question, the box unticked; the first
// button ("no", answering "yes") closes the window with nothing made.
TEST_F(PalmMakeCommand, FontQuestion) {
    struct Case {
        const char* name;
        bool hyphenate, fontsListed;
        std::string answer;
        bool asked, closed;
        const char* writer;
    } cases[] = {
        {"second button", true, false, "no", true, false, "mobi"},
        {"message closed", true, false, "", true, false, "mobi"},
        {"first button", true, false, "yes", true, true, ""},
        {"fonts listed", true, true, "yes", false, false, "mobi"},
        {"not hyphenated", false, false, "yes", false, false, "mobi"},
    };
    options.FileType = palmlit::FileTypeMobiPocket;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSeen() = {};
        box.Messages.clear();
        box.Answers = {{c.answer, 0}};
        box.Shown.clear();
        options.Hyphenate = c.hyphenate;
        const palmlit::PalmMakeOutcome out =
            palmlit::RunPalmMakeCommand(options, c.fontsListed, routes);
        EXPECT_EQ(out.UntickHyphenate, c.asked);
        EXPECT_EQ(out.CloseWindow, c.closed);
        EXPECT_EQ(MakeSeen().Writer, c.writer);
        ASSERT_EQ(box.Messages.size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        EXPECT_EQ(box.Messages[0],
                  "Palm fonts are not found\r\nRead help to learn how to get Palm fonts\r\nDo you "
                  "want to continue without hyphenations?");
        EXPECT_EQ(box.Shown[0].FirstButton, "no");
        EXPECT_EQ(box.Shown[0].SecondButton, "yes");
        if (!c.closed) {
            EXPECT_FALSE(MakeSeen().Options.Hyphenate);
        }
    }
}

// "Palm Reader Pro" and the Pocket PC put soft hyphens in the book: they
// hyphenate with no Palm font, and no font question is asked.
TEST_F(PalmMakeCommand, SoftHyphensNeedNoPalmFont) {
    struct Case {
        const char* fileType;
        const char* device;
        bool asked;
    } cases[] = {
        {palmlit::FileTypePalmReaderPro, "Palm (color)", false},
        {palmlit::FileTypePalmReader, palmlit::DevicePocketPc, false},
        {palmlit::FileTypePalmReader, "Palm (color)", true},
        {palmlit::FileTypeSimplePrc, "Palm (color)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileType) + " " + c.device);
        MakeSeen() = {};
        box.Messages.clear();
        box.Shown.clear();
        box.Answers = {{"no", 0}};
        options.FileType = c.fileType;
        options.DeviceType = c.device;
        options.Hyphenate = true;
        const palmlit::PalmMakeOutcome out = palmlit::RunPalmMakeCommand(options, false, routes);
        EXPECT_EQ(box.Messages.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(out.UntickHyphenate, c.asked);
        EXPECT_EQ(MakeSeen().Options.Hyphenate, !c.asked);
    }
}

// The file types share one folder and one name: the PalmDOC book made after
// the MobiPocket one of the same book replaces it only when the person says so.
TEST_F(PalmMakeCommand, ABookOfAnotherTypeThereIsReplacedOnlyWhenThePersonSaysSo) {
    const std::string path = dir / "Night.prc";
    core::WriteWholeFile(path, "the MobiPocket book");
    options.FileType = palmlit::FileTypeSimplePrc;
    struct Case {
        const char* answer;
        std::string written;
    } cases[] = {{"", ""}, {"no", dir / "Night_1.prc"}, {"yes", path}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        MakeSeen() = {};
        box.Messages.clear();
        box.Shown.clear();
        box.Answers = {{c.answer, 0}};
        options.OutputPath = path;
        const palmlit::PalmMakeOutcome out = palmlit::RunPalmMakeCommand(options, true, routes);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_EQ(out.Routed, !c.written.empty());
        EXPECT_EQ(out.OutputPath, c.written);
        EXPECT_EQ(MakeSeen().Options.OutputPath, c.written);
    }
    EXPECT_EQ(core::ReadWholeFile(path), "the MobiPocket book");
}

TEST(PalmLineWidth, FromTheWidthBox) {
    EXPECT_EQ(palmlit::PalmLineWidthFrom(false, "320"), 160);
    EXPECT_EQ(palmlit::PalmLineWidthFrom(true, "3 2 0"), 320);
    EXPECT_EQ(palmlit::PalmLineWidthFrom(true, "160"), 160);
}

}  // namespace
}  // namespace palmtest
