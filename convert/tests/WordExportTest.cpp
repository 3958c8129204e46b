#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "convert/ConvertServices.h"
#include "convert/WordExport.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/Base64.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "platform/office/FakeOffice.h"
#include "textlib/HtmlTextState.h"

namespace convert {
namespace {

// A main window that keeps the last status text and the page box's state.
class LastStatusWindow : public core::StatusLogWindow {
  public:
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        // Texts for other panels are ignored, so they cannot disturb the check that the message
        // text is restored.
        if (key == "msg") last = text;
    }
    std::string StatusPanelText(const std::string&) const override { return last; }
    void SetPageNumBoxVisible(bool visible) override { pageBoxShown = visible; }
    std::string last;
    bool pageBoxShown = true;
};

const char* const PngBytes = "\x89PNG\r\n\x1a\n-picture-";

class WordExportTest : public ::testing::Test {
  protected:
    convert::testing::FakeConversionSteps steps;
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    office::FakeOffice suite;
    LastStatusWindow window;
    // The pictures converted: source, target, width, height.
    struct Conversion {
        std::string Source, Target;
        float Width = 0, Height = 0;
    };
    std::vector<Conversion> conversions;
    // Counts how often the description was asked for; the plain export must leave it at 0.
    int descriptions = 0;

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetMsgBoxHost(&box);
        core::Session().BookFolder = dir / "book";
        core::MakeDir(dir / "book");
        core::WriteWholeFile(core::JoinPath(dir / "book", "pic.png"), PngBytes);
        // The picture maker's stand-in copies the picture.
        steps.SizedPng = [this](const std::string& source, const std::string& target, float w,
                                float h) {
            // The request is recorded before the copy is made, so a failed conversion would be
            // counted too.
            conversions.push_back({source, target, w, h});
            return core::WriteWholeFile(target, core::ReadWholeFile(source));
        };
        steps.Fb2Description = [this](std::string& html, bool) {
            ++descriptions;
            html += "<P>Kept description</P>";
        };
        // A known text from before the export lets a test see that the export puts it back.
        window.last = "before the export";
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    // Each call overwrites the same story.html0, so a test that exports several times works on the
    // latest body.
    std::string Book(const std::string& body) {
        const std::string path = core::JoinPath(dir / "book", "story.html0");
        core::WriteWholeFile(path, "<HTML><BODY>" + body + "</BODY></HTML>");
        return path;
    }
    // The page the processor was given, as it stood when it saved.
    std::string GivenPage() const {
        // Gives the page of the latest save, or an empty string when nothing has been saved.
        return suite.State.SavedSources.empty() ? "" : suite.State.SavedSources.back();
    }
};

TEST_F(WordExportTest, PlainExportHandsTheBookOverAsItIsAndCleansUp) {
    core::Settings().DocRtfAdvanced = 0;
    // A format without an entry here makes the fake write nothing, which the failure test relies
    // on.
    suite.State.Outputs[office::FormatDocument] = "DOC";
    const std::string output = dir / "out.doc";
    core::WriteWholeFile(output, "OLD");
    ASSERT_TRUE(ExportBookWithWord(Book("<P>Text <IMG src=\"pic.png\"></P>"), output));

    EXPECT_EQ(core::ReadWholeFile(output), "DOC");
    EXPECT_TRUE(conversions.empty());
    EXPECT_EQ(descriptions, 0);
    // With the advanced setting off the page arrives unchanged, the link to the picture included.
    EXPECT_EQ(GivenPage(), "<HTML><BODY><P>Text <IMG src=\"pic.png\"></P></BODY></HTML>");
    ASSERT_EQ(suite.State.Calls.size(), 4u);
    EXPECT_EQ(suite.State.Calls[0].rfind("Open ", 0), 0u);
    EXPECT_NE(suite.State.Calls[0].find("HtmlToWord.htm"), std::string::npos);
    EXPECT_EQ(suite.State.Calls[1].substr(suite.State.Calls[1].size() - 2), " 0");
    // The document is closed before the processor quits, and both happen after a successful save.
    EXPECT_EQ(suite.State.Calls[2], "Close");
    EXPECT_EQ(suite.State.Calls[3], "Quit");
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(window.last, "before the export");
    EXPECT_TRUE(window.pageBoxShown);
    EXPECT_TRUE(box.Messages.empty());
}

// The picture travels inside the page as base64 data, so the document does not depend on the
// book's folder. All three formats get pictures and the description, but htm is not justified.
TEST_F(WordExportTest, AdvancedExportStoresPicturesAndJustifiesParagraphs) {
    core::Settings().DocRtfAdvanced = 1;
    struct Case {
        const char* Extension;
        int32_t Format;
        bool Justified;
    } cases[] = {
        {"rtf", office::FormatRtf, true},
        {"doc", office::FormatDocument, true},
        {"htm", office::FormatHtml, false},
    };
    for (const Case& c : cases) {
        suite.State.Outputs[c.Format] = "written";
        const std::string output = dir / (std::string("out.") + c.Extension);
        EXPECT_TRUE(ExportBookWithWord(Book("<P>One <img src=\"pic.png\" width=40 height=30></P>"
                                            "<DIV align=center>Centre</DIV>"),
                                       output))
            << c.Extension;
        const std::string page = GivenPage();
        EXPECT_NE(
            page.find("<IMG src=\"data:image/png;base64," + core::Base64Encode(PngBytes) + "\">"),
            std::string::npos)
            << page;
        EXPECT_NE(page.find("Kept description"), std::string::npos) << c.Extension;
        EXPECT_EQ(page.find("<P style=\"text-align:justify\">One") != std::string::npos,
                  c.Justified)
            << page;
        EXPECT_NE(page.find("<DIV align=center>Centre"), std::string::npos) << page;
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder)) << c.Extension;
    }
    // Each of the three runs converts the picture once, as nothing is kept from one run to the
    // next.
    ASSERT_EQ(conversions.size(), 3u);
    // The size asked for comes from the tag's own width and height.
    EXPECT_EQ(conversions[0].Width, 40);
    EXPECT_EQ(conversions[0].Height, 30);
    EXPECT_EQ(core::FileOperation(core::FaFileName, conversions[0].Target), "im__1.png");
}

TEST_F(WordExportTest, PicturesGetOnePngPerTagUpTo3001Tags) {
    std::string html =
        "<p><img src=\"pic.png\" alt=same><IMG src=\"missing.png\">"
        "<Img src=\"pic.png\" alt=same></p>";
    // The running alt number makes each tag's text different, so these tags do not share a PNG as
    // the two equal ones above do.
    for (int i = 0; i < 3100; ++i) html += "<img src=\"pic.png\" alt=" + std::to_string(i) + ">";
    const std::string work = dir / "TmpOut";
    core::MakeDir(work);
    PreparePicturesForWord(html, work, "doc");

    // Both tags of one text point to the first one's PNG; the tag without a
    // picture file is gone, and its number is used up all the same.
    EXPECT_EQ(html.rfind("<p><IMG src=\"im__1.png\"><IMG src=\"im__1.png\"></p>"
                         "<IMG src=\"im__4.png\">",
                         0),
              0u)
        << html.substr(0, 200);
    EXPECT_EQ(html.find("missing"), std::string::npos);
    // Tags 1..3001 handled: the three above and 2998 of the long run.
    EXPECT_EQ(core::CountSubstring(html, "<IMG src=\"im__", true), 2 + 2998);
    // Numbering starts at 1 and the first three tags take 1 to 3, so the tag with alt=i gets
    // number i + 4. Number 3001 therefore belongs to alt=2997, and alt=2998 is the first one left
    // alone.
    EXPECT_NE(html.find("<IMG src=\"im__3001.png\">"), std::string::npos);
    // Tags past the limit, 3100 - 2998 = 102 of them, keep their source and alt text, but their
    // name is now in capitals although it was written as "img".
    EXPECT_EQ(core::CountSubstring(html, "<IMG src=\"pic.png\" alt=", true), 3100 - 2998);
    EXPECT_NE(html.find("<IMG src=\"pic.png\" alt=2998>"), std::string::npos);
    EXPECT_EQ(conversions.size(), 3000u);
}

TEST_F(WordExportTest, SaveEncodingFollowsTheBookLanguage) {
    suite.State.Outputs[office::FormatRtf] = "RTF";
    struct Case {
        int16_t MultiLanguage;
        const char* Language;
        // English is saved as 1252, Russian and "auto" as 1251. With language support off no
        // encoding is set, whatever the language.
        const char* Call;  // "" : no encoding set
    } cases[] = {
        {1, "English", "SaveEncoding 1252"},
        {1, "auto", "SaveEncoding 1251"},
        {1, "Russian", "SaveEncoding 1251"},
        {0, "English", ""},
    };
    for (const Case& c : cases) {
        core::Settings().MultiLangSup = c.MultiLanguage;
        core::Settings().BookLanguage = c.Language;
        // The fake's list of calls grows over all exports; without this an encoding set in an
        // earlier case would be found again in the last one.
        suite.State.Calls.clear();
        ASSERT_TRUE(ExportBookWithWord(Book("<P>x</P>"), dir / "out.rtf"));
        std::string found;
        for (const std::string& call : suite.State.Calls)
            if (call.rfind("SaveEncoding", 0) == 0) found = call;
        EXPECT_EQ(found, c.Call) << c.Language;
    }
}

TEST_F(WordExportTest, FailuresAreReportedAndKeepTheOldOutput) {
    // The messages compared below are the English ones.
    core::Settings().RusHelp = false;
    // Only the document format gets an output, so the rtf export further down ends with nothing
    // written.
    suite.State.Outputs[office::FormatDocument] = "DOC";
    // An extension the processor is not asked to write.
    EXPECT_FALSE(ExportBookWithWord(Book("<P>x</P>"), dir / "out.html"));
    // Messages add up through the test, so each failure must raise the count by exactly one.
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "cannot convert to html format\r\ncheck your MS Word installation");
    EXPECT_FALSE(core::FileExists(dir / "out.html"));

    // The processor writes nothing: an old output stays as it was and is no success.
    const std::string old = dir / "old.rtf";
    core::WriteWholeFile(old, "OLD");
    EXPECT_FALSE(ExportBookWithWord(Book("<P>x</P>"), old));
    EXPECT_EQ(core::ReadWholeFile(old), "OLD");
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Messages[1].rfind("cannot convert to rtf format", 0), 0u);

    // An old output that cannot be deleted (a folder of that name) is reported.
    const std::string blocked = dir / "blocked.doc";
    core::MakeDir(blocked);
    // With a file inside, the folder cannot be deleted as an old output would be; the file must
    // still be there after the failure.
    core::WriteWholeFile(core::JoinPath(blocked, "inside.txt"), "kept");
    EXPECT_FALSE(ExportBookWithWord(Book("<P>x</P>"), blocked));
    ASSERT_EQ(box.Messages.size(), 3u);
    EXPECT_EQ(box.Messages[2].rfind("cannot delete the old file", 0), 0u) << box.Messages[2];
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(blocked, "inside.txt")), "kept");

    // Without the processor the export says so.
    suite.State.Installed = false;
    EXPECT_FALSE(ExportBookWithWord(Book("<P>x</P>"), dir / "none.doc"));
    EXPECT_EQ(box.Messages.size(), 4u);
    // After the failed exports neither the temporary folder nor a changed status text may remain.
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(window.last, "before the export");
}

// The style is added only to P, DIV and heading tags without an alignment of their own, given as
// an attribute or in a style. An existing style is kept and the new property goes in front:
// "color:red" becomes "text-align:justify;color:red". The case of the tag name does not matter and
// is preserved.
TEST_F(WordExportTest, JustifyLeavesOwnAlignmentsAlone) {
    struct Case {
        std::string Html, Expected;
    } cases[] = {
        {"<P>a</P>", "<P style=\"text-align:justify\">a</P>"},
        {"<div class=x>a</div>", "<div class=x style=\"text-align:justify\">a</div>"},
        {"<H2>t</H2>", "<H2 style=\"text-align:justify\">t</H2>"},
        {"<P style=\"color:red\">a</P>", "<P style=\"text-align:justify;color:red\">a</P>"},
        {"<DIV align=center>a</DIV>", "<DIV align=center>a</DIV>"},
        {"<P style=\"text-align:right\">a</P>", "<P style=\"text-align:right\">a</P>"},
        {"<PRE>a</PRE><HR><SPAN>b</SPAN>", "<PRE>a</PRE><HR><SPAN>b</SPAN>"},
    };
    // The cases are not const here because JustifyParagraphs edits the string in place.
    for (Case& c : cases) {
        JustifyParagraphs(c.Html);
        EXPECT_EQ(c.Html, c.Expected);
    }
}

}  // namespace
}  // namespace convert
