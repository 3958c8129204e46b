#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tools/pdftohtml/PdfToHtmlTool.h"

namespace pdftohtmltool {
namespace {

TEST(PdfToHtmlTool, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool ok, utf8;
    } cases[] = {
        {{"-c", "-i", "-p", "-noframes", "-enc", "UTF-8", "tmp.pdf", "tmp.html"}, true, true},
        {{"-c", "-i", "-p", "-noframes", "tmp.pdf", "tmp.html"}, true, false},
        {{"-c", "-i", "-p", "-noframes", "tmp.pdf"}, false, false},
        {{"-x", "tmp.pdf", "tmp.html"}, false, false},
        {{"tmp.pdf", "tmp.html", "-enc"}, false, false},
    };
    for (const Case& c : cases) {
        const ToolRequest r = ParseArguments(c.args);
        EXPECT_EQ(r.Error.empty(), c.ok) << r.Error;
        if (!c.ok) continue;
        EXPECT_EQ(r.Utf8, c.utf8);
        EXPECT_EQ(r.Input, "tmp.pdf");
        EXPECT_EQ(r.Output, "tmp.html");
        const auto poppler = PopplerArguments(r, "/usr/bin/pdftohtml", "tmp.html.poppler.html");
        EXPECT_EQ(poppler.front(), "/usr/bin/pdftohtml");
        EXPECT_EQ(poppler[poppler.size() - 3], c.utf8 ? "UTF-8" : "Latin1");
        EXPECT_EQ(poppler.back(), "tmp.html.poppler.html");
    }
}

TEST(PdfToHtmlTool, EveryTextLineEndsWithABreakAndTheOutlineGoes) {
    struct Case {
        const char* name;
        std::string html, adapted;
    } cases[] = {
        {"lines", "<div><p style=x>one</p>\n<P>two</P>\n</div>",
         "<div><p style=x>one</p><br>\n<P>two</P><br>\n</div>"},
        {"outline after the pages",
         "<p>text</p>\n<a name=\"outline\"></a><h1>Document Outline</h1>\n<ul><li><a "
         "href=\"x.html#2\">Two</a></li></ul>\n</body>\n</html>",
         "<p>text</p><br>\n</body>\n</html>"},
        {"outline heading alone", "<p>a</p><h1>Document Outline</h1><ul></ul></BODY>",
         "<p>a</p><br></BODY>"},
        {"a last line at the end", "<p>a</p>", "<p>a</p><br>"},
        {"no lines", "<html></html>", "<html></html>"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdaptPopplerHtml(c.html), c.adapted) << c.name;
}

TEST(PdfToHtmlTool, PopplerIsFoundButNeverTheProgramItself) {
    const auto dir = std::filesystem::temp_directory_path() / "fc_pdftohtml_find";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ours");
    std::filesystem::create_directories(dir / "system");
    for (const char* folder : {"ours", "system"}) {
        const auto program = dir / folder / "pdftohtml";
        std::ofstream(program) << "#!/bin/sh\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    const std::string ours = (dir / "ours" / "pdftohtml").string();
    const std::string path =
        "relative:" + (dir / "ours").string() + ":" + (dir / "system").string();
    EXPECT_EQ(FindPopplerProgram(path, ours), (dir / "system" / "pdftohtml").string());
    EXPECT_EQ(FindPopplerProgram((dir / "ours").string(), ours), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pdftohtmltool
