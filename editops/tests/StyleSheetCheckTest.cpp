/*
 * Runs the style sheet check over small pages written to a temporary program folder and compares
 * the rewritten page byte for byte. A page goes to the input folder, is checked in place and is
 * read back; sheets are looked for among files placed in the input and style folders. Message
 * windows go to a recorder, so a test can tell what the user would have been shown. The last test
 * covers a separate search for css classes in style text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "editops/StyleSheetCheck.h"
#include "textlib/HtmlTextState.h"

namespace editops {
namespace {

// Keeps each text window's content instead of showing it. The two vectors grow together, so one
// index gives a text and its title.
class TextWindowRecorder : public core::ScriptedMsgBox {
  public:
    std::vector<std::string> Texts, Titles;
    void ShowTextWindow(const std::string& text, const std::string& title, float, float, bool,
                        bool) override {
        Texts.push_back(text);
        Titles.push_back(title);
    }
};

// The form a link has before the check. Its attribute order and quoting differ from Repointed(),
// so a rewritten link cannot be mistaken for an untouched one.
std::string Link(const std::string& href) {
    return "<link rel=stylesheet href=\"" + href + "\" type=\"text/css\">";
}

// The folders and the input path live in program-wide state, so SetUp fills them before the check
// runs and TearDown resets them for the next test.
class StyleSheetCheckTest : public ::testing::Test {
  protected:
    core::TempProgramFolder prog;
    TextWindowRecorder box;
    std::string page, styleFolder;

    void SetUp() override {
        styleFolder = prog / "Tools\\Css";
        core::Globals().CssToolsFolder = styleFolder;
        // The parent folder is made before the style folder inside it.
        core::MakeDir(prog / "Tools");
        core::MakeDir(styleFolder);
        core::MakeDir(prog / "input");
        core::Session().InputFolder = prog / "input\\";
        page = prog / "input\\page.htm";
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the host must let go of it before the
        // fixture is destroyed.
        core::SetMsgBoxHost(nullptr);
        core::ResetGlobals();
        core::Session().InputFolder.clear();
    }
    std::string Check(const std::string& html) {
        core::WriteWholeFile(page, html);
        CheckCssFilesOfHtml(page);
        return core::ReadWholeFile(page);
    }
    // The form a link takes after the check: the full path of the sheet in the style folder, as
    // the file system writes it.
    std::string Repointed(const std::string& name) {
        return "<link href=\"" + core::ToFsPath(core::JoinPath(styleFolder, name)) +
               "\" type=\"text/css\" rel=\"stylesheet\" />";
    }
};

TEST_F(StyleSheetCheckTest, PlainFileNotRewritten) {
    core::WriteWholeFile(page, "<HTML><HEAD></HEAD><BODY>x</BODY></HTML>");
    const auto fsPage = std::filesystem::path(core::ToFsPath(page));
    // The file is dated back one hour, so a rewrite with the same content would still show in its
    // time, even on a file system with coarse time stamps.
    const auto old = std::filesystem::last_write_time(fsPage) - std::chrono::hours(1);
    std::filesystem::last_write_time(fsPage, old);
    CheckCssFilesOfHtml(page);
    EXPECT_EQ(std::filesystem::last_write_time(fsPage), old);
    EXPECT_TRUE(box.Texts.empty());
}

TEST_F(StyleSheetCheckTest, XmlDeclarationRemoved) {
    EXPECT_EQ(Check("<?xml version=\"1.0\"?><HTML><BODY>x</BODY></HTML>"),
              "<HTML><BODY>x</BODY></HTML>");
}

TEST_F(StyleSheetCheckTest, LinksRepointedOrDropped) {
    core::WriteWholeFile(prog / "input\\base.css", "p{}");
    core::WriteWholeFile(styleFolder + "\\kept.css", "b{}");
    // Four outcomes in one page. base.css is found by its bare name in the input folder although
    // the link says "styles/", and is copied to the style folder. kept.css is in the style folder
    // already. The two others exist nowhere, so their links go.
    const std::string out =
        Check("<HTML><HEAD>" + Link("styles/base.css") + Link("gone1.css") + Link("kept.css") +
              Link("sub/gone2.css") + "</HEAD><BODY>x</BODY></HTML>");
    EXPECT_EQ(out, "<HTML><HEAD>" + Repointed("base.css") + Repointed("kept.css") +
                       "</HEAD><BODY>x</BODY></HTML>");
    EXPECT_EQ(core::ReadWholeFile(styleFolder + "\\base.css"), "p{}");
    // Both missing sheets are reported in a single window, by file name without the "sub/" folder.
    ASSERT_EQ(box.Texts.size(), 1u);
    EXPECT_EQ(box.Titles[0], " Cascading Style Sheets not found");
    EXPECT_EQ(box.Texts[0],
              "Missed css-files:\r\n\r\ngone1.css\r\ngone2.css\r\n\r\nSome formatting features "
              "may be lost.");
}

// The copy of a sheet the word processor reads loads nothing from another
// place; the sheet of the input folder stays as it is.
TEST_F(StyleSheetCheckTest, TheCopiedSheetLoadsNothingFromElsewhere) {
    // An import and a background image point elsewhere and must vanish from the copy, while the
    // plain rule after them has to survive.
    const std::string sheet =
        "@import url(http://127.0.0.1:9/i.css);\np{background:url(http://127.0.0.1:9/b.png)}\n"
        "b{color:red}";
    core::WriteWholeFile(prog / "input\\base.css", sheet);
    Check("<HTML><HEAD>" + Link("base.css") + "</HEAD><BODY>x</BODY></HTML>");
    const std::string copy = core::ReadWholeFile(styleFolder + "\\base.css");
    EXPECT_EQ(copy.find("http://"), std::string::npos) << copy;
    EXPECT_NE(copy.find("b{color:red}"), std::string::npos) << copy;
    EXPECT_EQ(core::ReadWholeFile(prog / "input\\base.css"), sheet);
}

// All six sheets exist, so the sixth link stays as it was because of its place and not because its
// file is missing. The first five must be repointed.
TEST_F(StyleSheetCheckTest, SixthLinkUntouched) {
    std::string head;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "s" + std::to_string(i) + ".css";
        core::WriteWholeFile(prog / ("input\\" + name), "x");
        head += Link(name);
    }
    const std::string out = Check("<HTML><HEAD>" + head + "</HEAD></HTML>");
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(out.find(Repointed("s" + std::to_string(i) + ".css")), std::string::npos) << i;
    EXPECT_NE(out.find(Link("s6.css")), std::string::npos);
}

TEST(FindCssClassesWithProperty, FirstSpanClassOfEachRule) {
    const std::string css =
        "<style>\r\n"
        "p.MsoNormal, li.MsoNormal\r\n\t{font-weight:bold;}\r\n"
        "span.bold1, span.bold2\r\n\t{font-weight:bold;\r\n\tcolor:red;}\r\n"
        "span.MsoFooter\r\n\t{font-weight:bold;}\r\n"
        "p.para\r\n\t{font-weight:bold;}\r\n"
        "span.ital\r\n\t{font-style:italic;}\r\n"
        "span.one-line {font-weight:bold;}\r\n";
    const std::vector<std::string> known = {"MsoNormal", "MsoFooter", "MsoHeader"};
    // An entry left from before must not survive the call, as the list is replaced and not
    // extended.
    std::vector<std::string> names = {"stale"};
    // The first entry of the result is an empty string, so names start at index 1. With both flags
    // set, the known names and the class of a "p." rule are left out; with both cleared they
    // appear. bold2 is in neither list, since a rule gives its first class only.
    FindCssClassesWithProperty(css, "font-weight:bold;", names, true, true, known);
    // The one-line rule is not of the word processor's layout: its brace
    // line belongs to the rule before.
    EXPECT_EQ(names, (std::vector<std::string>{"", "bold1", "ital"}));
    FindCssClassesWithProperty(css, "font-weight:bold;", names, false, false, known);
    EXPECT_EQ(names,
              (std::vector<std::string>{"", "MsoNormal", "bold1", "MsoFooter", "para", "ital"}));
}

}  // namespace
}  // namespace editops
