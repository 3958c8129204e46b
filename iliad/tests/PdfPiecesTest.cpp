/*
 * Checks two text helpers of the PDF roads: the one that rewrites the page size in a PostScript
 * setup section, and the one that turns a program path into a file URL. Both are compared with
 * complete expected strings, so a changed space or line end also fails.
 */
#include <string>

#include "iliad/IliadPdfPieces.h"
#include "iliad/tests/IliadFixture.h"

namespace iliadtest {
namespace {

using PdfPiecesTest = IliadTest;

std::string Feature(const std::string& pageSize) {
    return "%%BeginFeature: *PageSize A4\r\n<</PageSize " + pageSize +
           " /ImagingBBox null>> setpagedevice\r\n%%EndFeature";
}

// The numbers are width and height swapped, the two offsets and an orientation. For "431 351 -122
// -411 0" the roll puts the 0 below the offsets, which become PageOffset [-122 -411]. Then 0 mod 2
// is 0, so exch runs and PageSize becomes [351 431].
std::string NewBlock(const std::string& numbers) {
    return "%%BeginFeature: *CustomPageSize\r\n" + numbers +
           "\r\n   4 dict begin\r\n   3 1 roll\r\n   2 array astore /PageOffset exch def\r\n"
           "   2 mod 0 eq {exch} if\r\n   2 array astore /PageSize exch def\r\n"
           "   /ImagingBBox null def\r\n   currentdict end setpagedevice\r\n%%EndFeature";
}

TEST_F(PdfPiecesTest, PostScriptPageSizeBecomesTheIliadPage) {
    const std::string head = "%!PS-Adobe-3.0\r\n";
    const std::string defaults =
        "%%BeginDefaults\r\n%%PageBoundingBox: 0 0 612 792\r\n%%EndDefaults\r\n";
    auto setup = [](const std::string& inside) {
        return "%%BeginSetup\r\n" + inside + "\r\n%%EndSetup\r\n";
    };
    struct Case {
        const char* name;
        std::string before, after;
    };
    // The offsets come from the old page size. For 595 by 842 they are (351 - 595) / 2 = -122 and
    // 431 - 842 = -411. For 612 by 792 they are -130.5, written as -130, and -361. An unreadable
    // size falls back to the bounding box and then to A4, but only if a defaults section exists;
    // without one the text stays as it is.
    const Case cases[] = {
        {"A4 feature", head + setup(Feature("[595 842]")),
         head + setup(NewBlock("431 351 -122 -411 0"))},
        {"size from the bounding box", head + defaults + setup(Feature("[595 x]")),
         head + defaults + setup(NewBlock("431 351 -130 -361 0"))},
        {"unreadable everywhere: A4 taken",
         head + "%%BeginDefaults\r\n%%EndDefaults\r\n" + setup(Feature("[a4]")),
         head + "%%BeginDefaults\r\n%%EndDefaults\r\n" + setup(NewBlock("431 351 -122 -411 0"))},
        {"no defaults section", head + setup(Feature("[595 x]")), head + setup(Feature("[595 x]"))},
        {"feature outside the setup", head + setup("x") + Feature("[595 842]"),
         head + setup("x") + Feature("[595 842]")},
        {"no setup", head + Feature("[595 842]"), head + Feature("[595 842]")},
        {"second block stays", head + setup(Feature("[612 792]") + "\r\n" + Feature("[612 792]")),
         head + setup(NewBlock("431 351 -130 -361 0") + "\r\n" + Feature("[612 792]"))},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        iliad::PatchPostScriptPageSize(text);
        EXPECT_EQ(text, c.after) << c.name;
    }
}

TEST_F(PdfPiecesTest, FileUrlsNameTheFileExactly) {
    // The drive colon becomes a bar and backslashes become slashes. Space, # and % are escaped,
    // since a bare # would start a fragment and a bare % an escape.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\a b\\c.htm", "file:///C|/a%20b/c.htm"},
        {"\\tmp\\x\\Book #1 100%.pdf", "file:///tmp/x/Book%20%231%20100%25.pdf"},
        // Cyrillic letters of the program path as their UTF-8 bytes.
        {"\\tmp\\\xCA\xED\xE8\xE3\xE0.htm", "file:///tmp/%D0%9A%D0%BD%D0%B8%D0%B3%D0%B0.htm"},
    };
    for (const auto& [path, url] : cases) EXPECT_EQ(iliad::PathToFileUrl(path), url) << path;
}

}  // namespace
}  // namespace iliadtest
