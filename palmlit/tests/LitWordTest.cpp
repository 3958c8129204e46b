#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "palmlit/LitMessages.h"
#include "palmlit/LitState.h"
#include "palmlit/LitWord.h"
#include "palmlit/tests/LitFixture.h"
#include "platform/office/FakeOffice.h"

namespace {

class LitWordTest : public littest::LitTest {
  protected:
    void SetUp() override {
        LitTest::SetUp();
        WriteBook("<DIV align=justify>Words of the night.</DIV>");
    }
    std::string Document() const { return BookFile("story_forLit.htm"); }
    std::string HandOver() const { return BookFile("HtmlToWord_forLit.htm"); }
};

TEST_F(LitWordTest, TheConvertedBookIsShownInTheWordProcessorsWindow) {
    office::FakeOffice fake;
    fake.State.HasWindow = true;
    fake.State.Outputs[office::FormatHtml] = "<html>converted</html>";
    EXPECT_TRUE(palmlit::MakeLitFileWithWord());
    EXPECT_EQ(fake.State.ShownDocuments, std::vector<std::string>{core::ToFsPath(Document())});
    // The word processor got the book's text, and shows the page it wrote.
    ASSERT_EQ(fake.State.SavedSources.size(), 1u);
    EXPECT_NE(fake.State.SavedSources[0].find("Words of the night."), std::string::npos);
    EXPECT_EQ(core::ReadWholeFile(Document()), "<html>converted</html>");
    EXPECT_FALSE(core::FileExists(HandOver()));
    EXPECT_EQ(palmlit::LitWordWorkPageName(), "story_forLit.htm");
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(LitWordTest, WithoutTheWordProcessorsWindowTheUserLearnsWhatItNeeds) {
    struct Case {
        const char* Name;
        bool Installed;
        size_t Messages;  // the export's own failure comes first without the suite
    };
    for (const Case& c : {Case{"no window", true, 1}, Case{"no suite", false, 2}}) {
        office::FakeOffice fake;
        fake.State.Installed = c.Installed;
        fake.State.Outputs[office::FormatHtml] = "<html>converted</html>";
        boxes.Messages.clear();
        EXPECT_FALSE(palmlit::MakeLitFileWithWord()) << c.Name;
        ASSERT_EQ(boxes.Messages.size(), c.Messages) << c.Name;
        EXPECT_EQ(boxes.Messages.back(), palmlit::LitWordRequirementMessage()) << c.Name;
        EXPECT_EQ(boxes.Shown.back().Alignment, core::MsgAlign::Left);
        EXPECT_FALSE(core::FileExists(Document())) << c.Name;
        EXPECT_FALSE(core::FileExists(HandOver())) << c.Name;
        EXPECT_TRUE(fake.State.ShownDocuments.empty()) << c.Name;
    }
}

// The installed office suite converts the hand-over into the work page.
TEST_F(LitWordTest, TheInstalledSuiteWritesTheBooksTextIntoTheWorkPage) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "no office suite installed";
    const std::string document = palmlit::HandLitBookToWord();
    EXPECT_EQ(document, Document());
    EXPECT_NE(core::ReadWholeFile(document).find("Words of the night."), std::string::npos);
    EXPECT_FALSE(core::FileExists(HandOver()));
}

}  // namespace
