/*
 * Tests the import of LIT books, from unpacking with an outside tool to the finished html0 book. A
 * shell script stands in for the tool and copies a package folder that the test has filled, and
 * small classes take the place of the picture and page conversion services, marking their output
 * so that the route taken can be read from the result. On top of the full import, the package
 * reading and the placing of the cover are tested directly. The services must be put in place
 * before an import and taken out afterwards, which the fixture does.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "importers/ImportersHooks.h"
#include "importers/LitImport.h"
#include "importers/TxtImport.h"
#include "importers/tests/ImportFixture.h"

namespace importers {
namespace {

struct Item {
    std::string id, href, type;
};

// Builds the package file the import reads. The title goes in unescaped, so a case can pass tags
// or entities in it, and the guide element is written only when a cover is named. The creator
// holds the reference 1040, a Cyrillic letter, to show whether references are decoded.
std::string Package(const std::string& title, const std::vector<Item>& items,
                    const std::string& cover) {
    std::string opf = "<?xml version=\"1.0\"?><package><metadata><dc:Title>" + title +
                      "</dc:Title><dc:Creator role=\"aut\">Ann &#1040; Lee</dc:Creator>"
                      "</metadata><manifest>";
    for (const Item& i : items)
        opf += "<item id=\"" + i.id + "\" href=\"" + i.href + "\" media-type=\"" + i.type + "\"/>";
    opf += "</manifest><spine></spine>";
    if (!cover.empty())
        opf += "<guide><reference type=\"other.ms-coverimage\" title=\"Cover\" href=\"" + cover +
               "\"/></guide>";
    return opf + "</package>";
}

std::string LitPage(const std::string& head, const std::string& body) {
    return "<html><head><title>" + head + "</title></head><body>" + body + "</body></html>";
}

// The cover copied under the name asked for, its tag naming it.
class CoverCopy : public IImportPictureTags {
  public:
    // Only the file name of the target goes into the tag, since the book and its picture share a
    // folder. The height is cut to a whole number, so a maximum of 400 gives height=400.
    std::string MakeImgTagForPictureFile(const std::string& picture, std::string& target, bool,
                                         float, float maxHeight) override {
        core::FileOperation(core::FaCopyFiles, picture, target);
        return "<IMG height=" + std::to_string(static_cast<int>(maxHeight)) + " src=\"" +
               core::FileOperation(core::FaFileName, target) + "\">";
    }
};

// The pipeline's routes, each marking the text it gives; the joined pages
// are kept.
class MarkingPipeline : public ILitPageConversion {
  public:
    std::vector<std::string> joinedPages;
    std::string bookFolder;
    void JoinLitHtmlFiles(core::BookSession&, const std::vector<std::string>& pages,
                          const std::string& output) override {
        // The list is replaced on each call, not added to, so after several imports it holds the
        // pages of the last joining only.
        joinedPages = pages;
        std::string joined;
        for (const std::string& p : pages) joined += core::ReadWholeFile(p);
        core::WriteWholeFile(output, joined);
    }
    bool ConvertWithWordToHtml0(core::BookSession&, const std::string& input,
                                std::string& output) override {
        // The word WORD stands before the converted text, so a test can see both that this route
        // ran and whether the cover was put in front of its result.
        core::WriteWholeFile(
            output, "<HTML><BODY>WORD " + core::ReadWholeFile(input) + "<DIV></DIV></BODY></HTML>");
        return true;
    }
    // Takes the text itself and chooses the output path, unlike the Word route, which is given
    // both paths.
    std::string FormatLitHtmlAsHtml0(core::BookSession& book, std::string& html) override {
        const std::string path = book.BookFolder + "/formatted.html0";
        core::WriteWholeFile(path, "<HTML><BODY>TEXT " + html + "\r\n\r\n</BODY></HTML>");
        return path;
    }
};

class LitImportTest : public testing::ToolImportFixture {
  protected:
    std::string package;
    CoverCopy cover;
    MarkingPipeline pipeline;
    // A reference into pipeline, so it must be declared after it: members are initialised in the
    // order of their declaration.
    std::vector<std::string>& joinedPages = pipeline.joinedPages;
    // The base has to run first, because it creates the book folder that is handed to the pipeline
    // here. Both format settings are turned off, which selects the plain route unless a test
    // changes them.
    void SetUp() override {
        ToolImportFixture::SetUp();
        core::Globals().UnpackedHtmlsFolder = dir / "UnpackedHtmls";
        package = dir / "package";
        core::MakeDir(package);
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = false;
        ImportPictureTags().Use(&cover);
        pipeline.bookFolder = bookFolder;
        LitPageConversion().Use(&pipeline);
    }
    // Both services point at members of this fixture, so they are unset before those members are
    // destroyed.
    void TearDown() override {
        ToolImportFixture::TearDown();
        ImportPictureTags().Use(nullptr);
        LitPageConversion().Use(nullptr);
    }
    void PackageFile(const std::string& name, const std::string& text) {
        core::WriteWholeFile(core::JoinPath(package, name), text);
    }
    // A stand-in clit that records its arguments and unpacks the package.
    void InstallTool() {
        // The copy goes to the tool's working folder, so the files land wherever the import starts
        // the tool.
        WriteFakeTool("clit.exe", "cp -r '" + core::ToFsPath(package) + "'/. .\n");
    }
    // The usual book: two pages, a style sheet, a thumb, a picture, a cover.
    void UsualBook(const std::string& title = "The Road") {
        // The cover is named in the guide alone and not in the manifest, so it has to be found
        // through the guide.
        PackageFile("book.opf", Package(title,
                                        {{"p1", "p1.htm", "text/x-oeb1-document"},
                                         {"p2", "p2.htm", "text/x-oeb1-document"},
                                         {"css", "style.css", "text/x-oeb1-css"},
                                         {"thumb", "thumb.jpg", "image/jpeg"},
                                         {"pic", "pic.gif", "image/gif"}},
                                        "cover.jpg"));
        // One link leads to this page itself and one to the other page; once the pages are joined,
        // both must become links within a single file.
        PackageFile("p1.htm", LitPage("first",
                                      "<P id=a>One <a href=\"p1.htm#a\">here</a> "
                                      "<a href=\"p2.htm#b\">there</a> <IMG src=\"pic.gif\">"
                                      "</P>"));
        // The XML declaration stands in the second page, so it would end up in the middle of the
        // joined text if it were not removed.
        PackageFile("p2.htm", "<?xml version=\"1.0\"?>" + LitPage("second", "<P id=b>Two</P>"));
        PackageFile("style.css", "p { margin: 0 }");
        // Each picture file holds just its own name, as nothing here decodes it.
        for (const char* picture : {"thumb.jpg", "pic.gif", "cover.jpg"})
            PackageFile(picture, picture);
        InstallTool();
    }
    std::string Import(bool& failed) {
        return ConvertLitToHtml0(session, Source("reader.lit", "packed"), failed);
    }
};

bool LitHolds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(LitImportTest, ThreeRoutes) {
    UsualBook();
    core::SettingsState& s = core::Settings();
    struct Case {
        const char* name;
        bool keep, reformat;
        // Parts the finished book must hold, and parts that must not appear in it.
        std::vector<std::string> kept, gone;
    } cases[] = {
        {"plain",
         false,
         false,
         {"<title>first</title>",
          "<body><DIV align=center><IMG height=400 src=\"CoverPicture.jpg\">",
          "<a href=\"#a\">here</a>", "<a href=\"#b\">there</a>", "<P id=b>Two</P>"},
         {"<title>second</title>", "<?xml", "p1.htm#", "p2.htm#", "margin"}},
        {"keep format",
         true,
         false,
         {"<BODY><DIV align=center><IMG height=400 src=\"CoverPicture.jpg\"></DIV>\r\nWORD ",
          "<title>second</title>"},
         {}},
        {"re-format", false, true, {"TEXT ", "<P id=a>One"}, {"<title>first</title>", "margin"}},
    };
    // The rounds share one book folder that is not emptied in between, so files copied in an
    // earlier round are still there in the later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.KeepBookFormat = c.keep;
        s.ReformatHTML = c.reformat;
        bool failed = true;
        const std::string book = Import(failed);
        EXPECT_FALSE(failed);
        ASSERT_FALSE(book.empty());
        const std::string html = core::ReadWholeFile(book);
        for (const std::string& k : c.kept) EXPECT_TRUE(LitHolds(html, k)) << k << "\n" << html;
        for (const std::string& g : c.gone) EXPECT_FALSE(LitHolds(html, g)) << g << "\n" << html;
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, "The Road");
        // Keeping the format leaves the numeric reference as it is; the other two routes decode
        // 1040 to the byte C0, its letter in Windows-1251.
        EXPECT_EQ(textlib::HtmlText().CurrentAuthor, c.keep ? "Ann &#1040; Lee" : "Ann \xC0 Lee");
        EXPECT_TRUE(core::FileExists(core::JoinPath(bookFolder, "CoverPicture.jpg")));
        EXPECT_TRUE(core::FileExists(core::JoinPath(bookFolder, "style.css")));
        // The unpacking folder must be gone after each import, so that no file of one book can
        // turn up in the next.
        EXPECT_FALSE(core::FolderExists(core::Globals().UnpackedHtmlsFolder));
    }
    // The style sheet is a page of the list; the joining leaves it out.
    EXPECT_EQ(joinedPages.size(), 3u);
    // The script overwrites args.txt on each run, so this is the last round's call: a single
    // argument, the packed book under the name tmp.lit in the unpacking folder. The line end comes
    // from echo.
    EXPECT_EQ(RecordedArguments(), core::ToFsPath(dir / "UnpackedHtmls/tmp.lit") + "\n");
    // Only the plain route copies the pictures its pages use; never the thumb.
    EXPECT_TRUE(core::FileExists(core::JoinPath(bookFolder, "pic.gif")));
    EXPECT_FALSE(core::FileExists(core::JoinPath(bookFolder, "thumb.jpg")));
}

TEST_F(LitImportTest, LongManifestUsesEveryPageAndFindsTheCover) {
    std::vector<Item> items;
    // With 250 pages the manifest is long enough to show a limit on the number of items, and the
    // cover, named after it, is found only if the package is read to its end.
    for (int i = 1; i <= 250; ++i) {
        const std::string name = "p" + std::to_string(i) + ".htm";
        items.push_back({"p" + std::to_string(i), name, "text/x-oeb1-document"});
        PackageFile(name, LitPage("x", "<P>page " + std::to_string(i) + " text</P>"));
    }
    PackageFile("book.opf", Package("Long", items, "cover.jpg"));
    PackageFile("cover.jpg", "jpg");
    InstallTool();
    bool failed = true;
    const std::string html = core::ReadWholeFile(Import(failed));
    EXPECT_TRUE(LitHolds(html, "page 201 text"));
    EXPECT_TRUE(LitHolds(html, "page 250 text"));
    EXPECT_TRUE(LitHolds(html, "CoverPicture.jpg"));
}

TEST_F(LitImportTest, PackageReading) {
    core::MakeDir(dir / "unpacked");
    // This file really exists one level above the package, so the cases that point at it fail for
    // its place and not for its absence.
    core::WriteWholeFile(dir / "outside.htm", "outside");
    core::WriteWholeFile(dir / "unpacked/in.htm", "inside");
    core::WriteWholeFile(dir / "unpacked/cover.jpg", "jpg");
    // Only files that exist inside the package folder count as pages, and a cover index of 0 means
    // that no cover was found. In the first case two items are listed and one page remains. The
    // cover is looked up on its own: with its only page absent, cover.jpg still gives index 1. The
    // NUL cases pass explicit lengths, 11 and 13, because a string built from a plain literal
    // would end at the first NUL.
    struct Case {
        const char* name;
        std::string title;
        std::vector<Item> items;
        std::string cover;
        size_t pages;
        std::string readTitle;
        int32_t coverIndex;
    } cases[] = {
        {"an href with ..",
         "T",
         {{"a", "../outside.htm", "text/x"}, {"b", "in.htm", "text/x"}},
         "",
         1,
         "T",
         0},
        {"an absolute href",
         "T",
         {{"a", core::ToFsPath(dir / "outside.htm"), "text/x"}},
         "",
         0,
         "T",
         0},
        {"a cover outside", "T", {{"b", "in.htm", "text/x"}}, "../outside.htm", 1, "T", 0},
        // A name cut short by a NUL byte names the folder above.
        {"an href of .. and NUL bytes",
         "T",
         {{"a", std::string("..\0\0/in.htm", 11), "text/x"}, {"b", "in.htm", "text/x"}},
         std::string("..\0/cover.jpg", 13),
         1,
         "T",
         0},
        {"a missing file", "T", {{"b", "none.htm", "text/x"}}, "cover.jpg", 0, "T", 1},
        {"a title of no-break spaces", " &nbsp; &nbsp;", {{"b", "in.htm", "text/x"}}, "", 1, "", 0},
        {"a title with tags", "<b>The</b>&amp; Road", {}, "", 0, "The Road", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites the same book.opf, while the other files of the folder stay as
        // they are.
        core::WriteWholeFile(dir / "unpacked/book.opf", Package(c.title, c.items, c.cover));
        const LitPackage p = ReadLitPackage(dir / "unpacked", false);
        EXPECT_EQ(p.PageFiles.size(), c.pages);
        EXPECT_EQ(p.Title, c.readTitle);
        EXPECT_EQ(p.CoverIndex, c.coverIndex);
    }
}

TEST_F(LitImportTest, CoverBlockPlace) {
    // The cover goes right after the opening BODY tag, attributes included, else after the opening
    // HTML tag, else at the very front of the text.
    struct Case {
        std::string html, expected;
    } cases[] = {
        {"<html><body class=x>text", "<html><body class=x><DIV align=center><I></DIV>\r\ntext"},
        {"<HTML lang=en>text", "<HTML lang=en><DIV align=center><I></DIV>\r\ntext"},
        {"text only", "<DIV align=center><I></DIV>\r\ntext only"},
    };
    for (const Case& c : cases) {
        std::string html = c.html;
        InsertLitCover(html, "<I>");
        EXPECT_EQ(html, c.expected);
    }
}

TEST_F(LitImportTest, ToolThatCannotStartGivesTheMessage) {
    // The tool has not been installed yet, so starting it fails; the message must come exactly
    // once.
    bool failed = false;
    EXPECT_EQ(Import(failed), "");
    EXPECT_TRUE(failed);
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_TRUE(LitHolds(box.Shown[0].Message, "cannot convert lit-file to html-file"));
    // A package without pages: no book, no message.
    PackageFile("book.opf", Package("T", {}, ""));
    // Now the tool runs but lists no page. The flag is still true from the first import, so
    // finding it false proves that the second one reset it, and the count of boxes stays at one.
    InstallTool();
    EXPECT_EQ(Import(failed), "");
    EXPECT_FALSE(failed);
    EXPECT_EQ(box.Shown.size(), 1u);
}

}  // namespace
}  // namespace importers
