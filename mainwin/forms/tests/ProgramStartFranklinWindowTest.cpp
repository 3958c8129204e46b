#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "devwriters/EbmFontManager.h"
#include "devwriters/forms/EbmFontManagerF.h"
#include "devwriters/forms/FranklinF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/TextPublisher.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace {

using namespace programstart;

class FranklinWindow : public ProgramStart {
  protected:
    // Runs even when an ASSERT ends the test early, so the factory cannot leak into the next test.
    void TearDown() override {
        mobipub::RegisterMobiPublisher(nullptr);
        ProgramStart::TearDown();
    }
    // Gives null when the menu command fails, so callers assert on the result before using it.
    devwriters::FranklinF* Open() {
        if (!RunMakeEbooksItem(form, "eBookMan (prc) (Ctrl+F9)")) return nullptr;
        return devwriters::FranklinF::Current();
    }
};

TEST_F(FranklinWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); },
                   [] { return devwriters::FranklinF::Current(); });
}

TEST_F(FranklinWindow, MakeBookWritesThePrcWithTheBookName) {
    mobipub::RegisterMobiPublisher(
        [] { return std::make_unique<mainwin::testing::TextPublisher>(); });
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph &amp; more.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().FranklinHyphenate = 0;
    devwriters::FranklinF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookNameB->GetValue().utf8_string(), "Night Train");
    // The file is named after the BookTitle heading, not after the source night.html0.
    const std::string output = core::JoinPath(core::Settings().EbmOutputFolder, "Night Train.prc");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));
    wxCommandEvent make(wxEVT_BUTTON, w->MakeBookB->GetId());
    w->MakeBookB->GetEventHandler()->ProcessEvent(make);
    // An ASSERT, since the checks below read this file.
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    // The message is evaluated only on failure, when the list has an element 0 to show.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string book = core::ReadWholeFile(output);
    // Eleven characters of title plus the terminating zero make the 12 bytes compared.
    EXPECT_EQ(book.substr(0, 12), std::string("Night Train") + '\0');
    EXPECT_NE(book.find("The first paragraph &amp; more."), std::string::npos) << book;
    EXPECT_EQ(w->FileSavedL->GetLabel(), "the file has been saved as");
}

TEST_F(FranklinWindow, FontManagerOpensFromTheWindowAndFollowsItsFontList) {
    Start({Book("night.html0", "<HTML><BODY><DIV align=justify>Text.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().FranklinHyphenate = 0;
    devwriters::FranklinF* w = Open();
    ASSERT_NE(w, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, w->FontManB->GetId());
    w->FontManB->GetEventHandler()->ProcessEvent(click);
    // The null test comes first because the manager may not exist yet while events are pumped.
    ASSERT_TRUE(Pump([] {
        return devwriters::FranklinManF::Current() &&
               devwriters::FranklinManF::Current()->IsShown();
    }));
    // The manager reaches the window's font list through the link it registered.
    EXPECT_NE(devwriters::TheFranklinFontList(), nullptr);
    devwriters::FranklinManF::Current()->Close(true);
    w->Close(true);
    // wxWidgets defers destroying a closed top-level window, so the list link is checked only once
    // the window is gone.
    ASSERT_TRUE(Pump([] { return !devwriters::FranklinF::Current(); }));
    EXPECT_EQ(devwriters::TheFranklinFontList(), nullptr);
}

}  // namespace
