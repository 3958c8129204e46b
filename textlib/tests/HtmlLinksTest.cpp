/*
 * Checks how picture sources and links in HTML become local ones, and how markup becomes plain
 * text. The PicturePaths fixture creates real files and points the shared session's book and input
 * folders at them, so the lookups depend on what exists on disk. The HtmlLinks tests need no files
 * and compare strings, either returned or changed in place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"

using namespace textlib;

namespace {

class PicturePaths : public ::testing::Test {
  protected:
    // The lookup may answer from book and input; outside lies beside them and counts only when it
    // is passed as the search folder. The files merely have to exist, so one character is enough.
    void SetUp() override {
        ResetHtmlText();
        for (const char* folder : {"book", "book\\sub", "input", "input\\img", "outside"})
            core::MakeDir(prog / folder);
        for (const char* file : {"book\\pic.jpg", "book\\sub\\deep.png", "book\\notes.txt",
                                 "input\\img\\a.gif", "input\\my pic.png", "outside\\secret.jpg"})
            core::WriteWholeFile(prog / file, "x");
        core::Session().BookFolder = prog / "book";
        core::Session().InputPath = prog / "input\\page.htm";
        core::Session().InputFolder = prog / "input\\";
    }
    void TearDown() override { ResetHtmlText(); }
    core::TempProgramFolder prog;
};

}  // namespace

// With clean set, a leading ".." is dropped rather than followed: "..\img\a.gif" is found at
// input\img\a.gif. A bare name is also found in a subfolder of the book, and a path from another
// place still finds its picture below the input folder.
TEST_F(PicturePaths, FindsPicturesInTheBookAndInputFolders) {
    struct Case {
        std::string source;
        bool url, clean;
        std::string found;
    } cases[] = {
        {prog / "book\\pic.jpg", false, false, prog / "book\\pic.jpg"},
        {"pic.jpg", false, false, prog / "book\\pic.jpg"},
        {"deep.png", false, false, prog / "book\\sub\\deep.png"},
        {"..\\img\\a.gif", false, true, prog / "input\\img\\a.gif"},
        {"./img/a.gif", false, true, prog / "input\\img\\a.gif"},
        {"file:///img/a.gif", true, false, prog / "input\\img\\a.gif"},
        {"C:\\old\\img\\a.gif", false, false, prog / "input\\img\\a.gif"},
        {"my%20pic.png", false, true, prog / "input\\my pic.png"},
        {"missing.jpg", false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePicturePath(core::Session(), c.source, c.url, "", c.clean, ""), c.found)
            << c.source;
}

TEST_F(PicturePaths, NeverAnswersFilesOutsideOrOfOtherTypes) {
    const std::string cases[] = {
        prog / "outside\\secret.jpg",             // absolute, outside every folder
        "..\\outside\\secret.jpg",                // climbs out of the input folder
        prog / "input\\..\\outside\\secret.jpg",  // ".." inside an absolute path
        prog / "book\\notes.txt",                 // not a picture
        "notes.txt",
    };
    // The refusal must hold with both flags set and with both off.
    for (const auto& source : cases) {
        EXPECT_EQ(ResolvePicturePath(core::Session(), source, true, "", true, ""), "") << source;
        EXPECT_EQ(ResolvePicturePath(core::Session(), source, false, "", false, ""), "") << source;
    }
    // A link inside the book folder that points outside it.
    std::filesystem::create_symlink(core::ToFsPath(prog / "outside\\secret.jpg"),
                                    core::ToFsPath(prog / "book\\link.jpg"));
    // Name and type would pass; the answer is empty because the link's target lies in outside.
    EXPECT_EQ(ResolvePicturePath(core::Session(), "link.jpg", false, "", false, ""), "");
    // The search folder counts as a folder of the input.
    EXPECT_EQ(ResolvePicturePath(core::Session(), "secret.jpg", false, "", false, prog / "outside"),
              prog / "outside\\secret.jpg");
}

// A document whose pictures stand in folders of their own.
class FoldersPictures : public IEditorPictures {
  public:
    // The second source is a URL, while the HTML in the test holds its decoded path, so the two
    // spellings have to be matched.
    std::vector<std::string> DocumentImageSources() override {
        return {"C:\\old\\pic.jpg", "file:///D:/x%20y/pic.jpg", "C:\\old\\gone.jpg", "plain.jpg"};
    }
};

TEST_F(PicturePaths, ShortenPicturePaths) {
    FoldersPictures pictures;
    // Declared after pictures, so it is destroyed first and does not outlive the object it refers
    // to.
    core::UsingImplementer<IEditorPictures> showing(EditorPictures(), pictures);
    std::string html =
        "<IMG src=\"C:\\old\\pic.jpg\"><IMG src=\"D:\\x y\\pic.jpg\"><IMG "
        "src=\"C:\\old\\gone.jpg\">";
    // pic.jpg stands in the book folder and gone.jpg nowhere, so only the first two sources lose
    // their folders.
    ShortenPicturePaths(core::Session(), html);
    EXPECT_EQ(html, "<IMG src=\"pic.jpg\"><IMG src=\"pic.jpg\"><IMG src=\"C:\\old\\gone.jpg\">");
}

// A link starting with "file" keeps just the part from "#" on. "file.htm" has no "#" inside its
// quotes, so it stays, and the "#y" further on is not mistaken for its anchor.
TEST(HtmlLinks, LinksMadeLocal) {
    std::string html = "<A href=\"file:///C:/b/ch1.htm#n1\">1</A><A href=\"file.htm\">x</A> #y";
    MakeFileLinksLocal(html);
    EXPECT_EQ(html, "<A href=\"#n1\">1</A><A href=\"file.htm\">x</A> #y");
    std::string longLink = "<A href=\"file" + std::string(301, 'x') + "#a\">";
    const std::string before = longLink;
    MakeFileLinksLocal(longLink);
    EXPECT_EQ(longLink, before);

    // The match stops at the closing quote: text after a link without "#" stays.
    std::string all = "<A HREF=\"ch2.htm\">two</A> and #3 <a href=\"ch1.htm#x\">";
    EXPECT_EQ(MakeAllLinksLocal(all), "<A HREF=\"ch2.htm\">two</A> and #3 <a HREF=\"#x\">");

    EXPECT_EQ(FileUrlToPath("file:///C:/My%20Books/a.htm"), "C:\\My Books\\a.htm");
    // An upper-case prefix is not removed, though the slashes, "%20" and the trailing blank are
    // still converted.
    EXPECT_EQ(LocalPathFromUrl("FILE:///C:/a%20b.htm "), "FILE:\\\\\\C:\\a b.htm");
    EXPECT_EQ(LocalPathFromUrl("file:///C:/a%20b.htm "), "C:\\a b.htm");
    EXPECT_EQ(LocalPathFromUrl("http://x/a%20b"), "http://x/a%20b");

    std::string anchors = " <A name=x>a</A>  <ABBR>b ";
    EXPECT_EQ(RemoveAnchorTags(anchors), "a b");
    std::string tidy = "<A name=x></A><DIV> <DIV>";
    RemoveAnchorTagsAndTidy(tidy);
    EXPECT_EQ(tidy, "<DIV><DIV>");
}

TEST(HtmlLinks, PlainText) {
    // Encoded brackets are read as a tag here, so "&lt;B&gt;" vanishes with its letter; the UTF-8
    // variant drops just the brackets and keeps the x.
    EXPECT_EQ(HtmlToPlainText("<P>a&nbsp;b</P>\r\n<P>&lt;B&gt;c&copy;\xA0</P>", true), "a b c ");
    EXPECT_EQ(HtmlToPlainText("a\r\nb", false), "a\r\nb");
    EXPECT_EQ(Utf8HtmlToPlainText("<B>&lt;x&gt;\xC2\xA0y</B>", false), "x y");
    // The expected text is split in two because "\xA0b" would be read as one hex escape.
    EXPECT_EQ(HtmlBodyToPlainText("<HEAD><TITLE>t</TITLE></HEAD><BODY>\r\n<P>a&nbsp;b</P> \r\nc"),
              "a\xA0"
              "b c");
    EXPECT_EQ(HtmlBodyToPlainText("<P>x</P>\r\ny"), "x\ry");
    EXPECT_EQ(HtmlBodyToPlainText("<BODY><BASEFONT size=3>z"), "z");
}

TEST(HtmlLinks, FontSizeKeywords) {
    std::string keyword = "Medium";
    EXPECT_EQ(FontSizeKeywordToNumber(keyword), 4);
    EXPECT_EQ(keyword, "medium");
    // A size that is no keyword gives 3.
    keyword = "12pt";
    EXPECT_EQ(FontSizeKeywordToNumber(keyword), 3);
    // 0 takes the lowest keyword; 9, and also the fraction 2.5, take the highest.
    const std::pair<double, const char*> numbers[] = {
        {0, "xx-small"}, {1, "xx-small"}, {2, "x-small"},   {6, "x-large"},
        {7, "xx-large"}, {9, "xx-large"}, {2.5, "xx-large"}};
    for (const auto& [n, k] : numbers) EXPECT_EQ(FontSizeNumberToKeyword(n), k) << n;
}
