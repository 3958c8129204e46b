#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "navhelp/HelpPages.h"

using namespace navhelp;

namespace {

class HelpPages : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetGlobals();
        core::ResetSettings();
        core::Globals().HelpFolder = dir / "help";
        core::MakeDirWithParents(core::Globals().HelpFolder);
    }
    void TearDown() override { core::ResetSettings(); }
    core::TempProgramFolder dir;
};

TEST_F(HelpPages, PagePathsFollowTheInterfaceLanguage) {
    EXPECT_EQ(HelpPagePath("FC_BookCleanerEng.html0"), dir / "help" + "\\FC_BookCleanerEng.html0");
    EXPECT_EQ(HelpPagePath("C:\\x\\y.htm"), "C:\\x\\y.htm");
    EXPECT_EQ(PageForInterface("aRus.htm", "aEng.htm"), dir / "help" + "\\aEng.htm");
    core::Settings().RusHelp = true;
    EXPECT_EQ(PageForInterface("aRus.htm", "aEng.htm"), dir / "help" + "\\aRus.htm");
    EXPECT_EQ(ContentsTitlePage(), dir / "help" + "\\ContTitRus.htm");

    EXPECT_TRUE(IsRussianPage("C:\\Rus\\CrafterHelpRus.htm"));
    EXPECT_FALSE(IsRussianPage("C:\\Rus\\CrafterHelpEng.htm"));
    const HelpPair v = LanguageVariants("C:\\help\\Self Teaching\\RegExp.html0");
    EXPECT_EQ(v.Russian, "C:\\help\\Self Teaching\\RegExpRus.html0");
    EXPECT_EQ(v.English, "C:\\help\\Self Teaching\\RegExpEng.html0");
}

TEST_F(HelpPages, WorkFilesAreTheInstancesOwn) {
    EXPECT_EQ(ContentsFile(), core::JoinPath(core::InstanceWorkFolder(), "ContHelp.htm"));
    EXPECT_EQ(HelpTempFolder().rfind(core::InstanceWorkFolder(), 0), 0u);
    EXPECT_EQ(ContentsFile().find(core::Globals().HelpFolder), std::string::npos);
}

TEST_F(HelpPages, PackedPageIsUnpackedAndItsFolderGoesAgain) {
    const std::string packed = dir / "help\\LessonEng.html0";
    core::WriteWholeFile(packed, "<HTML><BODY><P><A name=one>One</A></P></BODY></HTML>");
    std::string page = packed;
    EXPECT_TRUE(UnpackHelpPage(page));
    EXPECT_EQ(page, core::JoinPath(HelpTempFolder(), "LessonEng.htm"));
    EXPECT_NE(core::ReadWholeFile(page).find("One"), std::string::npos);
    DeleteHelpTempFolder();
    EXPECT_FALSE(core::FolderExists(HelpTempFolder()));

    std::string plain = dir / "help\\x.htm";
    EXPECT_FALSE(UnpackHelpPage(plain));
    EXPECT_EQ(plain, dir / "help\\x.htm");
    std::string missing = dir / "help\\none.html0";
    EXPECT_TRUE(UnpackHelpPage(missing));
    EXPECT_EQ(missing, "");
}

const char* const PageHead =
    "<HTML>\r\n<meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">"
    "<BODY LEFTMARGIN =0><BODY TOPMARGIN =0><BODY RIGHTMARGIN =0>"
    "<BASEFONT face=\"Times New Roman\">";

TEST(HelpContents, TopicsAndTheirContentsPage) {
    const std::vector<PageAnchor> anchors = {
        {"a", "", "  Start "},          // trimmed text
        {"", "x", "no name"},           // no topic
        {"b", "word|more", " \t\r\n"},  // blank text: id before "|"
        {"c", "|all", ""},              // "|" first: the whole id
        {"d", "", "_Sub_topic"},        // "_" read as a blank: indented
    };
    const std::vector<HelpTopic> topics = BuildHelpTopics(anchors);
    ASSERT_EQ(topics.size(), 4u);
    EXPECT_EQ(topics[1].Title, "word");
    EXPECT_EQ(topics[1].AnchorIndex, 2);
    EXPECT_EQ(topics[2].Title, "|all");
    EXPECT_EQ(HelpContentsPage(topics),
              std::string(PageHead) +
                  "<FONT color=#000000><B><DIV id=1 NOWRAP=true>&nbsp;Start</DIV></B></FONT>"
                  "<FONT color=#000000><B><DIV id=2 NOWRAP=true>&nbsp;word</DIV></B></FONT>"
                  "<FONT color=#000000><B><DIV id=3 NOWRAP=true>&nbsp;|all</DIV></B></FONT>"
                  "<FONT color=#000000><DIV id=4 NOWRAP=true>&nbsp; Sub topic</DIV></FONT>"
                  "</BODY></HTML>");

    EXPECT_EQ(ContentsEntryNumber("2", 4), 2);
    for (const char* bad : {"", "0", "5", "x", "-1", "99999999999"})
        EXPECT_EQ(ContentsEntryNumber(bad, 4), 0) << bad;
}

TEST(HelpContents, ViewerEntriesPointAtAnchorNames) {
    int entries = -1;
    const std::string page = ViewerContentsPage(
        {{"top", "", "Top"}, {"sub", "", " Sub_x"}, {"blank", "", "  "}, {"", "", "Nameless"}},
        &entries);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(page, std::string(PageHead) +
                        "<FONT color=#000000><B><DIV id=top NOWRAP=true>&nbsp;Top</DIV></B></FONT>"
                        "<FONT color=#000000><DIV id=sub NOWRAP=true>&nbsp; Sub_x</DIV></FONT>"
                        "</BODY></HTML>");
    ViewerContentsPage({{"blank", "", " "}}, &entries);
    EXPECT_EQ(entries, 0);
}

TEST(HelpContents, TextSizesAndBodyFonts) {
    EXPECT_EQ(TextSizeLevel("Large"), 3);
    EXPECT_EQ(TextSizeLevel("large"), -1);
    EXPECT_EQ(TextSizeLevel(""), -1);
    EXPECT_TRUE(BodyFontSizeNeedsReset("12pt"));
    EXPECT_TRUE(BodyFontSizeNeedsReset("80%"));
    EXPECT_FALSE(BodyFontSizeNeedsReset("small"));
    EXPECT_FALSE(BodyFontSizeNeedsReset(""));
}

TEST_F(HelpPages, LinksInAPage) {
    struct Case {
        const char* url;
        LinkAction action;
    } cases[] = {
        {"http://x", LinkAction::Shelfscope},
        {"ftp://y/z", LinkAction::Shelfscope},
        {"http:///", LinkAction::Cancel},
        {"ftp:///", LinkAction::Cancel},
        {"res://a", LinkAction::Cancel},
        {"\\\\server\\a", LinkAction::Cancel},
        {"x::{y}", LinkAction::Cancel},
        {"about:blank", LinkAction::Cancel},
        {"", LinkAction::Cancel},
        {"file:///tmp/a.htm#b", LinkAction::Follow},
        {"HTTP://x", LinkAction::Follow},
    };
    for (const Case& c : cases) EXPECT_EQ(ExamineHelpLink(c.url), c.action) << c.url;
}

TEST_F(HelpPages, WebLinksStartShelfscopeWithTheAddressAlone) {
    const std::string log = dir / "args.txt";
    const std::string program = dir / "Shelfscope";
    core::WriteWholeFile(program, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" +
                                      core::ToFsPath(log) + ".part\"\nmv \"" + core::ToFsPath(log) +
                                      ".part\" \"" + core::ToFsPath(log) + "\"\n");
    chmod(core::ToFsPath(program).c_str(), 0755);
    StartShelfscope("http://x/a b?c=1&d");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!core::FileExists(log) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(core::ReadWholeFile(log), "[http://x/a b?c=1&d]\n");
}

TEST_F(HelpPages, MissingShelfscopeFailsQuietly) {
    StartShelfscope("http://x");
}

// The contents title pages are among the sources (the program's test of the
// help folder walks every other page).
TEST(ContentsTitlePair, BothPagesAreThere) {
    for (const std::string& name : {ContentsTitlePair().Russian, ContentsTitlePair().English}) {
        std::string path = std::string(FC_HELP_SOURCE) + "/" + name;
        for (char& c : path)
            if (c == '\\') c = '/';
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << name;
    }
}

}  // namespace
