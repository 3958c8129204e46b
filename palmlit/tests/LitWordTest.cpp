#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "palmlit/LitWord.h"
#include "palmlit/tests/LitFixture.h"
#include "platform/office/FakeOffice.h"

namespace {

class LitWordTest : public littest::LitTest {};

// "use MS Word to make lit-files": the office suite of this system has no MS
// Reader add-in, so the route says the compiler is not part of the system,
// hands nothing to the suite and writes nothing beside the book.
TEST_F(LitWordTest, SaysTheCompilerIsNotPartOfThisSystemAndWritesNothing) {
    WriteBook("<DIV align=justify>Words of the night.</DIV>");
    office::FakeOffice fake;
    fake.State.HasWindow = true;
    fake.State.Outputs[office::FormatHtml] = "<html>converted</html>";
    EXPECT_FALSE(palmlit::MakeLitFileWithWord());
    EXPECT_EQ(boxes.Messages,
              std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::LitCompiler)});
    EXPECT_TRUE(fake.State.SavedSources.empty());
    EXPECT_TRUE(fake.State.ShownDocuments.empty());
    for (const char* name : {"story_forLit.htm", "HtmlToWord_forLit.htm"})
        EXPECT_FALSE(core::FileExists(BookFile(name))) << name;
    EXPECT_EQ(palmlit::LitWordWorkPageName(), "");
}

}  // namespace
