/*
 * Runs whole FB2 files through ConvertFb2ToHtml0 and checks the book that comes out, with saga.fb2
 * as the common source. One test compares the result with a stored book; others change the source
 * text a little, import it and look for parts that must or must not be there. The converter
 * returns the path of the HTML it wrote, so the book is read back from disk, while the description
 * and annotation are also read from Fb2Import().
 */
#include <fstream>
#include <functional>
#include <string>

#include "bookdoc/OwnBookHost.h"
#include "core/Base64.h"
#include "core/BookSession.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Import.h"
#include "importers/tests/ImportFixture.h"
#include "platform/winapi/CodePages.h"

namespace importers {
namespace {

// saga.fb2 has to begin with exactly this line: a test below drops the declaration by cutting off
// this many bytes.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";

// The book text before the signature block, whose date changes daily.
std::string BeforeSignature(const std::string& html) {
    // Without a signature block find gives npos, and the whole text is kept.
    return html.substr(0, html.find("<SPAN id=FCSIGN>"));
}

std::string Replaced(std::string text, const std::string& find, const std::string& by) {
    core::ReplaceAll(text, find, by);
    return text;
}

class Fb2DriverTest : public testing::ImportFixture {
  protected:
    const std::string saga = testing::ReadTestData("saga.fb2");
    std::string Import(const std::string& fb2, const std::string& name = "saga.fb2") {
        return core::ReadWholeFile(ConvertFb2ToHtml0(session, Source(name, fb2)));
    }
    std::string InFolder(const std::string& name) { return core::ReadWholeFile(dir / name); }
};

TEST_F(Fb2DriverTest, FixtureGivesTheExactBook) {
    core::WriteWholeFile(dir / "saga.html0", "an old book");
    const std::string html = Import(saga);
    EXPECT_EQ(BeforeSignature(html), testing::ReadTestData("saga.html0"));
    EXPECT_EQ(html.substr(html.size() - 16), "\r\n</BODY></HTML>");
    // Each picture is named by the type its bytes name.
    EXPECT_EQ(InFolder("Fb2toFcIm_1.png").substr(1, 3), "PNG");
    EXPECT_EQ(InFolder("Fb2toFcIm_2.gif").substr(0, 6), "GIF89a");
    EXPECT_EQ(session.BookGenre.empty(), false);
}

TEST_F(Fb2DriverTest, KeptDescriptionFiles) {
    Import(saga);
    const std::string raw = InFolder("sagaDescription.fb2");
    // The raw copy holds the description element alone; 13 and 14 are the lengths of its opening
    // and closing tags.
    EXPECT_EQ(raw.substr(0, 13), "<description>");
    EXPECT_EQ(raw.substr(raw.size() - 14), "</description>");
    const std::string kept = InFolder("sagaDescription.html0");
    EXPECT_EQ(Fb2Import().DescriptionFilePath, dir / "sagaDescription.html0");
    const size_t open = kept.find("<fb2_description>\r\n");
    const size_t close = kept.find("\r\n</fb2_description></BODY></HTML>");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    // 19 is the length of the opening tag with its line end, so the slice is exactly what stands
    // between the two marks: the file keeps the same HTML as the one in memory.
    EXPECT_EQ(kept.substr(open + 19, close - open - 19), Fb2Import().DescriptionHtml);
    EXPECT_EQ(kept.find('\xA0'), std::string::npos);
    EXPECT_NE(kept.find("program used:&nbsp;</FONT> Some Tool 1.0, Foliocrafter 5.0</DIV>"),
              std::string::npos);
}

TEST_F(Fb2DriverTest, VariantsThatGiveTheSameBook) {
    const std::string expected = BeforeSignature(Import(saga));
    const std::string withoutDeclaration = saga.substr(Declaration.size());
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" +
                             winapi::SingleByteToUtf8(withoutDeclaration, 1251);
    // Text without a declaration is read as windows-1251, the encoding saga.fb2 declares, so that
    // variant has to match too.
    const std::pair<const char*, std::string> variants[] = {
        {"xlink:href", Replaced(saga, "l:href", "xlink:href")},
        {"utf-8", utf8},
        {"no declaration", withoutDeclaration},
    };
    for (const auto& [name, fb2] : variants)
        EXPECT_EQ(BeforeSignature(Import(fb2)), expected) << name;
}

TEST_F(Fb2DriverTest, VariantsOfTheHeadAndBody) {
    struct Case {
        const char* name;
        // Takes the text by value, so each case changes its own copy and saga stays whole for the
        // next.
        std::function<std::string(std::string)> change;
        std::vector<std::string> present, absent;
    };
    // Has to match saga.fb2 to the byte, line end included; otherwise Replaced inserts nothing and
    // the title cases run on the unchanged book.
    const std::string bodyStart = "<section id=\"ch1\">\r\n";
    const Case cases[] = {
        {"missing binary leaves its picture out",
         [](std::string t) {
             // Cuts from one binary to the next, so cover.png must stand before pic.gif in the
             // file. The lost picture still uses up its number: the GIF stays Fb2toFcIm_2 and no
             // Fb2toFcIm_1 appears.
             return t.erase(t.find("<binary id=\"cover.png\""),
                            t.find("<binary id=\"pic.gif\"") - t.find("<binary id=\"cover.png\""));
         },
         {"Fb2toFcIm_2.gif"},
         {"Fb2toFcIm_1", "cover.png"}},
        {"first title repeating the book title",
         [&](std::string t) {
             return Replaced(t, bodyStart, "<title><p>The Long Road</p></title>" + bodyStart);
         },
         {"id=BookTitle"},
         {"<B>The Long Road"}},
        {"first title of the authors and the title",
         [&](std::string t) {
             // The first line is the book's authors joined by a comma, the second its title.
             // Together they say nothing new, so the whole title goes.
             return Replaced(
                 t, bodyStart,
                 "<title><p>Ann Lee, Bob J. Ray</p><p>The Long Road</p></title>" + bodyStart);
         },
         {"id=BookTitle"},
         {"<B>Ann Lee, Bob J. Ray", "<B>The Long Road"}},
        // A line of its own keeps the title in the book: its words would go
        // with it.
        {"first title with a line of its own",
         [&](std::string t) {
             return Replaced(t, bodyStart,
                             "<title><p>Somebody</p><p>The Long Road</p></title>" + bodyStart);
         },
         {"id=BookTitle", "<B>Somebody", "<B>The Long Road"},
         {}},
        {"author without a title",
         [](std::string t) { return Replaced(t, "<book-title>The Long Road</book-title>", ""); },
         {"Chapter One"},
         {"id=BookAuthor", "id=BookTitle", "id=subtitle", "id=annotation"}},
        {"no description",
         [](std::string t) {
             // Adding 14, the length of the closing tag, removes that tag as well. With the
             // description gone the GIF becomes picture number 1.
             return t.erase(t.find("<description>"),
                            t.find("</description>") + 14 - t.find("<description>"));
         },
         {"Chapter One", "Fb2toFcIm_1.gif", "<SPAN id=FB2TEXTEND>"},
         {"Vuvider_Book_Description", "id=BookAuthor",
          "Fb2toFcIm_1.png\" align=middle></DIV>\r\n<H2"}},
    };
    for (const Case& c : cases) {
        const std::string html = Import(c.change(saga));
        for (const std::string& part : c.present)
            EXPECT_NE(html.find(part), std::string::npos) << c.name << ": " << part;
        for (const std::string& part : c.absent)
            EXPECT_EQ(html.find(part), std::string::npos) << c.name << ": " << part;
    }
}

TEST_F(Fb2DriverTest, SeriesRepeatedEarlyInTheBodyIsNotAdded) {
    // The paragraph put in front of the first chapter says just what the series subtitle would
    // say, so the subtitle is left out and the paragraph stays.
    const std::string html =
        Import(Replaced(saga, "<section id=\"ch1\">", "<p>(Saga - 3)</p><section id=\"ch1\">"));
    EXPECT_EQ(html.find("<SPAN id=subtitle>"), std::string::npos);
    EXPECT_NE(html.find("(Saga - 3)</DIV>"), std::string::npos);
    // Without the series line the annotation gets no break of its own.
    EXPECT_EQ(Fb2Import().AnnotationHtml.substr(Fb2Import().AnnotationHtml.size() - 7), "</SPAN>");
}

TEST_F(Fb2DriverTest, ContentsAndSectionMarks) {
    // The sections are kept whatever the setting ("section import" decides
    // whether the editor shows them).
    for (int sections : {0, 1, 2}) {
        core::Settings().Fb2SectionsImport = static_cast<int16_t>(sections);
        const std::string html = Import(saga);
        EXPECT_NE(html.find("<SPAN id=FbSection>"), std::string::npos) << sections;
        EXPECT_EQ(html.find("BCONTENTS"), std::string::npos);
    }
    // A second chapter far enough from the first to be listed.
    core::Settings().Contents = true;
    // Puts 2500 letters in place of the last paragraph, closes the section and opens a second one;
    // the closing tag already in the file then ends Chapter Two.
    const std::string html = Import(Replaced(saga, "<p>The end.</p>",
                                             "<p>" + std::string(2500, 'x') +
                                                 "</p></section><section><title><p>Chapter "
                                                 "Two</p></title><p>The end.</p>"));
    EXPECT_NE(html.find("<SPAN id=BCONTENTS>"), std::string::npos);
    EXPECT_EQ(html.find("<InsertFb2ContentHere>"), std::string::npos);
}

TEST_F(Fb2DriverTest, MissingFileGivesAnEmptyBook) {
    // No such file was made. The import still returns the path of a book that can be read, with
    // its end mark and signature but no heading.
    const std::string html = core::ReadWholeFile(ConvertFb2ToHtml0(session, dir / "none.fb2"));
    EXPECT_NE(html.find("<SPAN id=FB2TEXTEND>"), std::string::npos);
    EXPECT_NE(html.find("<SPAN id=FCSIGN>"), std::string::npos);
    EXPECT_EQ(html.find("<H2"), std::string::npos);
}

}  // namespace
}  // namespace importers
