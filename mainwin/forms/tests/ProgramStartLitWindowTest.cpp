#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "palmlit/forms/LitF.h"

namespace {

using namespace programstart;

class LitWindow : public ProgramStart {
  protected:
    palmlit::LitF* Open() {
        if (!RunMakeEbooksItem(form, "MS Reader(lit) (Ctrl+F2)")) return nullptr;
        return palmlit::LitF::Current();
    }
    // A makelit of the program folder that writes a small book.
    void WriteMakeLit() {
        const std::filesystem::path program = std::filesystem::path(folder.Fs()) / "makelit";
        std::ofstream(program, std::ios::binary) << "#!/bin/sh\nprintf 'LIT book' > \"$2\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
};

TEST_F(LitWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return palmlit::LitF::Current(); });
}

TEST_F(LitWindow, MakesTheBookWithMakeLitAndOffersToReadIt) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph &amp; more.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    WriteMakeLit();
    palmlit::LitF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");
    const std::string output = core::JoinPath(core::Settings().LitOutputFolder, "Night Train.lit");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), output);
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_EQ(core::ReadWholeFile(output), "LIT book");
    ASSERT_TRUE(Pump([&] { return w->LoadB->IsShown(); }));
    EXPECT_TRUE(w->GoToB->IsShown());
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "the file has been saved as");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
