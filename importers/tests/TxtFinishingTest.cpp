/*
 * Checks how the HTML of a converted text book is finished: its line breaks tidied, its contents
 * block filled in and its closing tags added. Both functions under test edit the string passed to
 * them, so each check reads that same string afterwards. FinishTxtBook also depends on shared
 * state, namely the settings, the book charset and the collected contents lines, which the tests
 * set before calling it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/TxtFinishing.h"
#include "importers/TxtImport.h"
#include "textlib/TextLibState.h"

namespace importers {
namespace {

class TxtFinishingTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    // SetRecordDefaults is handed both the settings and the globals, so it comes after the calls
    // that prepare them.
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        ResetPlainTextImport();
    }
};

TEST_F(TxtFinishingTest, BreaksAroundHeadingsAndRunsSqueezed) {
    // A single break beside a heading goes; runs of breaks, line ends and
    // blanks become one.
    std::string html =
        "<H2>T</H2>\r\n<BR>a  b\r\n\r\n\r\nc<BR>\r\n<H2>U</H2><BR>d<BR><BR>\r\n\r\ne<BR><H2>V</H2>";
    TidyTxtBookBreaks(html, false);
    EXPECT_EQ(html, "<H2>T</H2>a b\r\nc<H2>U</H2>d<BR>\r\ne<H2>V</H2>");

    // The heading's closing DIV stands between it and the breaks: both breaks still go, but one
    // line end stays, unlike above.
    std::string pdf = "<DIV><H2>T</H2></DIV>\r\n<BR>\r\n<BR>a  b\r\n\r\nc";
    TidyTxtBookBreaks(pdf, true);
    EXPECT_EQ(pdf, "<DIV><H2>T</H2></DIV>\r\na b\r\nc");
}

TEST_F(TxtFinishingTest, ContentsBlock) {
    const std::string book = "<BODY>\r\n<InsertBookContentHere>\r\ntext";
    core::Settings().Contents = true;
    // No contents lines are collected yet, so the placeholder goes without a block, although
    // Contents is on.
    std::string none = book;
    FinishTxtBook(none, {true, false});
    EXPECT_EQ(none.find("InsertBookContentHere"), std::string::npos);
    EXPECT_EQ(none.find("BCONTENTS"), std::string::npos);

    const std::pair<const char*, std::string> captions[] = {
        {"Win1251", "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5"},
        {"Win1252", "Table of Contents"},
    };
    for (const auto& [charset, caption] : captions) {
        textlib::BookCharset() = charset;
        // Set afresh on each pass, because FinishTxtBook leaves the finished block in this field.
        PlainTextImport().ContentsLines =
            "<DIV align=justify><A href=\"#fcn__1\">One</A></DIV>\r\n";
        std::string html = book;
        FinishTxtBook(html, {true, false});
        EXPECT_NE(html.find("<FONT color=#0000ff>" + caption + "</FONT>"), std::string::npos)
            << charset;
        EXPECT_NE(html.find("#fcn__1"), std::string::npos);
        EXPECT_EQ(html.find("InsertBookContentHere"), std::string::npos);
        EXPECT_EQ(PlainTextImport().ContentsLines.find("<SPAN id=BCONTENTS>"), 0u);
    }
}

TEST_F(TxtFinishingTest, SignatureOnlyWithoutExplicitOutput) {
    std::string plain = "<BODY>text<BR>more";
    FinishTxtBook(plain, {false, false});
    EXPECT_TRUE(plain.ends_with("</BODY></HTML>"));
    EXPECT_EQ(plain.find("<BR>"), std::string::npos);  // every break is an empty paragraph

    std::string explicitOut = "<BODY>text";
    FinishTxtBook(explicitOut, {true, false});
    EXPECT_EQ(explicitOut, "<BODY>text");

    std::string pdf = "<BODY>text";
    // With the second flag set, the closing tags appear despite the explicit output.
    FinishTxtBook(pdf, {true, true});
    EXPECT_TRUE(pdf.ends_with("</BODY></HTML>"));
}

}  // namespace
}  // namespace importers
