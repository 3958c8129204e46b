// Documents from outside, opened as a person opens them through the office
// suite's roads: whatever their pictures, links and fields ask for, the
// import starts no program, reaches no network and takes no file from beyond
// the document's folder; the book comes in with its text, its own pictures
// kept and the others named.
#include <filesystem>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "platform/imaging/Imaging.h"
#include "platform/imaging/tests/HostilePictures.h"
#include "platform/office/OfficeSuite.h"
#include "platform/testmain/LoopbackListener.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// Writes two lowercase digits for each byte, high half first: 0x89 is 137, and 137 >> 4 is 8 and
// 137 & 15 is 9, so it gives "89". The loop variable must be unsigned, since a plain char may be
// negative from 0x80 up and would then index before the digits.
std::string Hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Lays out one folder per test: "docs" holds the document and its neighbours, "far" beside it
// holds a picture outside the document's folder, and "marker" is a path where a file must not
// appear. Page and Rtf build on these paths and on the listener's address, so they work only after
// SetUp has run.
class HostileDocuments : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // it has to cope with a fixture that was set up only this far.
        if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
        fs::current_path(folder.Fs());
        core::InitGlobalDefinitions();
        UseInstanceWorkFolders();
        BindSuiteServices();
        docs = fs::path(folder.Fs()) / "docs";
        fs::create_directories(docs);
        fs::create_directories(fs::path(folder.Fs()) / "far");
        marker = fs::path(folder.Fs()) / "marker";
        far = (fs::path(folder.Fs()) / "far" / "far.png").string();
        // The side is 8 here and 9 for the far picture, so the two files differ in their bytes and
        // a far picture that slipped into the book would not compare equal to this one.
        own = PngBytes(8);
        // The far picture really exists and can be read, so when it is left out the reason is its
        // place and not a missing file.
        core::WriteWholeFile(core::FromFsPath(far), PngBytes(9));
        core::WriteWholeFile(core::FromFsPath((docs / "own.png").string()), own);
        // This one lies next to the document under a .png name, so its folder and its extension
        // give no cause to refuse it; only its content does.
        core::WriteWholeFile(core::FromFsPath((docs / "eps.png").string()),
                             imaging::testing::HostileFileNamed("eps.png", marker.string()).Bytes);
    }
    void TearDown() override {
        ResetImporters();
        MainwinTest::TearDown();
    }
    static std::string PngBytes(int side) {
        imaging::Picture picture;
        picture.Create(side, side, {10, 120, 200});
        // The picture goes through a file to get its encoded bytes. The process number keeps test
        // programs running side by side apart; calls within one process share the name, which
        // works because each removes the file before it returns.
        const fs::path made = fs::temp_directory_path() / ("fc_own_" + std::to_string(getpid()));
        picture.Save((made.string() + ".png"), "PNG");
        std::string bytes = core::ReadWholeFile(core::FromFsPath(made.string() + ".png"));
        fs::remove(made.string() + ".png");
        return bytes;
    }
    // Asks for the web in four ways: a linked style sheet, an imported one, a background and a
    // picture. The first and last sentences stand around all the pictures, so an import that stops
    // at one of them loses the last sentence.
    std::string Page(bool withEmbed = true) const {
        return "<html><head><title>Hostile page</title><link rel=stylesheet href=\"" + web.Url() +
               "/style.css\"><style>@import url(" + web.Url() + "/i.css); body{background:url(" +
               web.Url() +
               "/b.png)}</style></head><body>\n<p>First words of the book.</p>\n"
               "<p><img src=\"own.png\"></p>\n<p><img src=\"eps.png\"></p>\n<p><img src=\"" +
               web.Url() + "/web.png\"></p>\n<p><img src=\"" + far + "\"></p>\n" +
               (withEmbed ? "<p><embed src=\"own.png\" type=\"image/png\"></p>\n" : "") +
               "<p>Last words of the book.</p>\n</body></html>\n";
    }
    // The embedded pictures carry no file name, so their order matters: the good one is picture 1
    // and the PostScript one picture 2, the number the test looks for. The far and web pictures
    // are fields instead, which name their source. Four backslashes here become two in the file,
    // which rich text reads as one, so the field gets the switch \d.
    std::string Rtf() const {
        const std::string eps =
            imaging::testing::HostileFileNamed("eps.png", marker.string()).Bytes;
        return "{\\rtf1\\ansi{\\pard First words of the book.\\par}\n{\\pard{\\pict\\pngblip " +
               Hex(own) + "}\\par}\n{\\pard{\\pict\\pngblip " + Hex(eps) +
               "}\\par}\n{\\pard{\\field{\\*\\fldinst INCLUDEPICTURE \"file://" + far +
               "\" \\\\d}{\\fldrslt }}\\par}\n{\\pard{\\field{\\*\\fldinst INCLUDEPICTURE \"" +
               web.Url() +
               "/web.png\" \\\\d}{\\fldrslt }}\\par}\n"
               "{\\pard Last words of the book.\\par}}\n";
    }
    // The document the suite makes of the page, as a publisher would: its
    // pictures stay links. (The suite's own reading of a page ends at an
    // embed.)
    std::string OleDocument() {
        const fs::path made = fs::path(folder.Fs()) / "made";
        fs::create_directories(made);
        // The page is written outside "docs", so this intermediate file does not lie beside the
        // document that is opened later.
        core::WriteWholeFile(core::FromFsPath((made / "ole.htm").string()), Page(false));
        std::unique_ptr<office::Application> app =
            office::CreateApplication((fs::path(folder.Fs()) / "suite").string());
        app->Open((made / "ole.htm").string());
        app->SaveAs((docs / "ole.doc").string(), office::FormatDocument);
        return (docs / "ole.doc").string();
    }
    // The made book is read from where the session put it, not from the path given. With no book
    // the result is empty, which fails the checks for its words; the checks that something is
    // absent would pass on it, so they need the word checks beside them.
    std::string Open(const std::string& path) {
        NoDocumentSurface surface;
        core::BookOpening brought{core::FromFsPath(path), core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, surface);
        if (!core::FileExists(core::CurrentBookFile())) return "";
        return core::ReadWholeFile(core::CurrentBookFile());
    }
    fctest::LoopbackListener web;
    fs::path docs, marker;
    std::string far, own;
};

TEST_F(HostileDocuments, ComeInWholeRunningNothingAndReachingNothing) {
    // Empty bytes mark the document that the suite has to make at run time. The same rich text
    // comes twice, once under a .doc name, so the import has to go by content there.
    const struct {
        std::string name, bytes;
    } documents[] = {
        {"page.htm", Page()},
        {"book.rtf", Rtf()},
        {"rtf.doc", Rtf()},
        {"ole.doc", ""},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.name);
        const std::string path = d.bytes.empty() ? OleDocument() : (docs / d.name).string();
        if (!d.bytes.empty()) core::WriteWholeFile(core::FromFsPath(path), d.bytes);
        // Checked after the document is made and before it is opened, so that a request sent while
        // the suite was making ole.doc is not blamed on the import.
        ASSERT_FALSE(web.Reached());
        // The report must belong to this document alone; lines left from the one before would
        // satisfy the checks below.
        messages.clear();
        const std::string book = Open(path);
        EXPECT_NE(book.find("First words of the book."), std::string::npos) << book;
        EXPECT_NE(book.find("Last words of the book."), std::string::npos) << book;
        EXPECT_FALSE(fs::exists(marker)) << "the PostScript picture ran";
        EXPECT_FALSE(web.Reached()) << "the import went to the web";
        // The book holds the document's own picture, and no other.
        size_t pictures = 0;
        for (const auto& entry :
             fs::directory_iterator(core::ToFsPath(core::Session().BookFolder))) {
            // Every other file in the book's folder counts as a picture and must match the
            // document's own byte for byte, so a stray file or a re-encoded copy fails too.
            if (!entry.is_regular_file() || entry.path().extension() == ".html0") continue;
            ++pictures;
            EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(entry.path().string())), own)
                << entry.path();
        }
        EXPECT_EQ(pictures, 1u);
        const std::string told = ::testing::PrintToString(messages);
        EXPECT_NE(told.find("The book came in without these pictures of the document:"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find(web.Url() + "/web.png (not in the document's folder)"),
                  std::string::npos)
            << told;
        // (Also a link the suite turned into a climb out of its own folder.)
        EXPECT_NE(told.find("far.png (not in the document's folder)"), std::string::npos) << told;
        // A picture left out leaves no empty frame.
        EXPECT_EQ(book.find("src=\"\""), std::string::npos) << book;
        // The page and the document made of it refer to the picture by name, so the report can
        // name it; rich text holds bare bytes, so there it is told by number.
        const bool linked = d.name != "book.rtf" && d.name != "rtf.doc";
        EXPECT_NE(told.find(linked ? "eps.png (not a picture this program reads)"
                                   : "picture 2 (not a picture this program reads)"),
                  std::string::npos)
            << told;
    }
}

// Rich-text pictures the suite would refuse the document over, or that it
// hands on damaged, cost only themselves: the book comes in whole and each is
// told by its place in the document.
TEST_F(HostileDocuments, RichTextPicturesTheSuiteCannotReadCostOnlyThemselves) {
    const std::string eps = imaging::testing::HostileFileNamed("eps.png", marker.string()).Bytes;
    // Eight bytes of PNG signature and then 30 zeros, 38 in all: it starts like a PNG, but no
    // picture can be decoded from it.
    const std::string cut = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(30, '\0');
    // The opening is a parameter because a blank between the brace and \pict is legal and must not
    // hide a picture or shift the numbers of those after it.
    auto picture = [](const std::string& open, const std::string& bytes) {
        return "{\\pard" + open + "\\pngblip " + Hex(bytes) + "}\\par}\n";
    };
    // Pictures 1 to 5 in order: the good one, PostScript after a spaced brace, PostScript behind a
    // newline, plain text, and the cut PNG. The newline is turned into hex with the rest, so it is
    // part of the picture's data and not of the rich text's layout.
    const std::string rtf = "{\\rtf1\\ansi{\\pard First words of the book.\\par}\n" +
                            picture("{\\pict", own) + picture("{ \\pict", eps) +
                            picture("{\\pict", "\n" + eps) +
                            picture("{\\pict", "no picture at all") + picture("{\\pict", cut) +
                            "{\\pard Last words of the book.\\par}}\n";
    const std::string path = (docs / "pictures.rtf").string();
    core::WriteWholeFile(core::FromFsPath(path), rtf);
    const std::string book = Open(path);
    EXPECT_NE(book.find("First words of the book."), std::string::npos) << book;
    EXPECT_NE(book.find("Last words of the book."), std::string::npos) << book;
    EXPECT_FALSE(fs::exists(marker)) << "the PostScript picture ran";
    const std::string told = ::testing::PrintToString(messages);
    // The fifth entry stops at the bracket: the cut PNG must be reported, but the wording of its
    // reason is left open.
    for (const char* named : {"picture 2 (not a picture this program reads)",
                              "picture 3 (not a picture this program reads)",
                              "picture 4 (not a picture this program reads)", "picture 5 ("})
        EXPECT_NE(told.find(named), std::string::npos) << named << "\n" << told;
    EXPECT_EQ(told.find("_html_"), std::string::npos) << told;
    EXPECT_EQ(book.find("src=\"\""), std::string::npos) << book;
}

// An open document text in one XML file named .doc comes in as the document
// it is, not as its markup.
TEST_F(HostileDocuments, AFlatOpenDocumentNamedDocComesInAsItsText) {
    const std::string path = (docs / "flat.doc").string();
    core::WriteWholeFile(
        core::FromFsPath(path),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>"
        "<text:p>First words of the flat book.</text:p><text:p>Last words of the flat book."
        "</text:p></office:text></office:body></office:document>\n");
    const std::string book = Open(path);
    EXPECT_NE(book.find("First words of the flat book."), std::string::npos) << book;
    EXPECT_NE(book.find("Last words of the flat book."), std::string::npos) << book;
    // The prefix occurs in the markup and in neither sentence, so finding it would mean that the
    // source was taken for the text.
    EXPECT_EQ(book.find("office:"), std::string::npos) << book;
}

}  // namespace
}  // namespace mainwin::testing
