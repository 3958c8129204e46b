#include <filesystem>
#include <string>

#include "core/CoreState.h"
#include "importers/TcrImport.h"
#include "importers/tests/ImportFixture.h"
#include "platform/winapi/EventLoop.h"

namespace importers {
namespace {

// What the stand-in tool writes as the unpacked text.
const std::string UnpackedText =
    "printf 'Ann Lee\\r\\n\\r\\nThe Road\\r\\n\\r\\n\\r\\n  The first paragraph of the "
    "book is long enough.\\r\\n  The second paragraph.\\r\\n' > tmp.txt\n";

class TcrImportTest : public testing::ToolImportFixture {
  protected:
    std::string Import(bool& failed) {
        return ConvertTcrToHtml0(Source("psion.tcr", "packed book"), failed);
    }
    void ExpectProgramFolderCurrent() {
        EXPECT_EQ(std::filesystem::current_path(),
                  std::filesystem::path(core::ToFsPath(core::Core().ProgramFolder)));
    }
};

TEST_F(TcrImportTest, ToolTextOpensAsABook) {
    WriteFakeTool("TCR.exe", UnpackedText);
    bool failed = true;
    const std::string book = Import(failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(book, core::JoinPath(bookFolder, "psion.html0"));
    const std::string html = core::ReadWholeFile(book);
    EXPECT_NE(html.find(">The Road</FONT></H2>"), std::string::npos) << html;
    EXPECT_NE(html.find("The second paragraph."), std::string::npos);
    EXPECT_EQ(RecordedArguments(), "-d tmp.tcr\n");
    EXPECT_FALSE(core::FileExists(core::JoinPath(bookFolder, "psion.txt")));
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_TRUE(box.Messages.empty());
    ExpectProgramFolderCurrent();
}

TEST_F(TcrImportTest, AToolPastItsTimeIsStoppedWithAMessage) {
    WriteFakeTool("TCR.exe", "exec sleep 30");
    double tod = 1000;
    winapi::SetTimeOfDayClock([&] { return tod += 1; });
    bool failed = false;
    EXPECT_EQ(Import(failed), "");
    winapi::SetTimeOfDayClock(nullptr);
    EXPECT_TRUE(failed);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("cannot convert tcr-file to Foliocrafter format\r\nTCR was "
                                   "stopped after 60 seconds"),
              std::string::npos)
        << box.Messages[0];
    ExpectProgramFolderCurrent();
}

TEST_F(TcrImportTest, FailuresGiveTheMessageAndLeaveNoFolders) {
    for (bool toolThere : {false, true}) {
        SCOPED_TRACE(toolThere);
        core::MakeDir(bookFolder);
        if (toolThere) WriteFakeTool("TCR.exe", "");
        status.shown.clear();
        box.Messages.clear();
        bool failed = false;
        EXPECT_EQ(Import(failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_NE(box.Messages[0].find("\r\ncannot convert tcr-file to Foliocrafter format"),
                  std::string::npos);
        // Without the tool nothing is shown or copied before the message.
        if (!toolThere) {
            EXPECT_EQ(status.shown.find("..."), std::string::npos) << status.shown;
        }
        EXPECT_FALSE(core::FolderExists(bookFolder));
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
        ExpectProgramFolderCurrent();
    }
}

}  // namespace
}  // namespace importers
