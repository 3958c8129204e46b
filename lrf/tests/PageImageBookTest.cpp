// Page-image books: a fake page document and page pictures made here stand in
// for the page-image maker.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/TempProgramFolder.h"
#include "lrf/LrfState.h"
#include "lrf/PageImageBook.h"
#include "lrf/tests/FixtureBookServices.h"
#include "lrf/tests/RecordedSounds.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDocument.h"

namespace {

namespace fs = std::filesystem;
using lrf::PageImageElement;

std::string Utf8(const std::string& utf16le) {
    return winapi::Utf16LeToUtf8(utf16le);
}

class PageImage : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        lrftest::UseFixtureBook();
        lrftest::FixtureBook().Language = "en";
        lrftest::FixtureBook().Annotation = "Short & sweet";
        core::SetMsgBoxHost(&boxes);
        book.Device = "Kavo Varnel";
        book.PageWidth = 600;
        book.PageHeight = 800;
        book.Title = "Day & Night";
        book.Author = "A <B>";
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        lrftest::EndFixtureBook();
        core::ResetSettings();
        core::ResetGlobals();
    }
    std::string Head() { return Utf8(lrf::WriteImageBookInformation(book, "").substr(2)); }

    core::TempProgramFolder folder;
    core::ScriptedMsgBox boxes;
    lrf::PageImageBook book;
};

TEST_F(PageImage, RotationSwapsThePictureSize) {
    for (double rotation : {0.0, 90.0, 180.0, 270.0}) {
        book.Rotation = rotation;
        std::string pages, objects;
        lrf::AddImageBookPageLrs(book, pages, objects, 3);
        const bool swapped = rotation == 90 || rotation == 270;
        const std::string size = swapped ? "x1=\"800\" y1=\"600\" xsize=\"800\" ysize=\"600\""
                                         : "x1=\"600\" y1=\"800\" xsize=\"600\" ysize=\"800\"";
        EXPECT_EQ(pages,
                  "<Page pagestyle=\"ps_gen\" objid=\"p3\">\r\n<ImageBlock x0=\"0\" y0=\"0\" " +
                      size +
                      " refstream=\"i3\" objid=\"b3\" blockstyle=\"bs_gen\">\r\n"
                      "</ImageBlock>\r\n</Page>\r\n\r\n");
        EXPECT_EQ(
            objects,
            "<ImageStream encoding=\"PNG\" file=\"3.png\" objid=\"i3\">\r\n</ImageStream>\r\n");
    }
}

TEST_F(PageImage, ContentsEntriesByDeviceHeadingAndSwitch) {
    std::vector<PageImageElement> page = {{"BODY", "", ""}};
    for (int i = 0; i < 20; ++i) page.push_back({i == 3 ? "DIV" : "P", "left", "filler"});
    page.push_back({"DIV", "center", "Chapter\r\n  &  One "});
    page.push_back({"H1", "", ""});
    struct Case {
        const char* device;
        bool contents;
        int32_t start;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Kavo Varnel", true, 1,
         "<TocLabel refobj=\"b5\" refpage=\"p5\">Chapter &amp; One</TocLabel>\r\n"},
        // Both models name the page after the four made, where the heading shows.
        {"Kavo Reader", true, 1,
         "<TocLabel refobj=\"b5\" refpage=\"p5\">Chapter &amp; One</TocLabel>\r\n"},
        // The centred DIV is the 21st element after the start.
        {"Kavo Varnel", true, 0, ""},
        {"Kavo Varnel", true, 21, "<TocLabel refobj=\"b5\" refpage=\"p5\">Page 5</TocLabel>\r\n"},
        {"Kavo Reader", false, 1, ""},
        {"Rocket", true, 1, ""},
    };
    for (const Case& c : cases) {
        book.Device = c.device;
        book.Contents = c.contents;
        book.PageNumber = 4;
        book.TocLabels.clear();
        lrf::AddImageBookTocLabel(book, page, c.start);
        EXPECT_EQ(book.TocLabels, c.expected) << c.device << " " << c.start;
    }
}

// "Part One" above "I" on one page: each has its own entry on the page, so
// that the contents list every chapter once; a centred line after the
// chapter's text is no heading of it.
TEST_F(PageImage, AHeadingRightBelowAnotherHasItsOwnEntry) {
    book.Device = "Kavo Reader";
    book.Contents = true;
    book.PageNumber = 2;
    const std::vector<PageImageElement> page = {{"BODY", "", ""},
                                                {"SPAN", "", "Part One I"},
                                                {"DIV", "center", "Part One"},
                                                {"B", "", "Part One"},
                                                {"SPAN", "", "I"},
                                                {"DIV", "center", "I"},
                                                {"DIV", "justify", "Text."},
                                                {"DIV", "center", "A verse"}};
    lrf::AddImageBookTocLabel(book, page, 0);
    EXPECT_EQ(book.TocLabels,
              "<TocLabel refobj=\"b3\" refpage=\"p3\">Part One</TocLabel>\r\n"
              "<TocLabel refobj=\"b3\" refpage=\"p3\">I</TocLabel>\r\n");
}

TEST_F(PageImage, HeadEscapesItsTextsAndAlwaysListsFirstAndLastPage) {
    book.Contents = false;
    book.PageNumber = 7;
    const std::string head = Head();
    EXPECT_EQ(head.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<NyraZentel", 0), 0u);
    EXPECT_NE(head.find("<Title>Day &amp; Night</Title>\r\n<Author>A &lt;B&gt;</Author>\r\n"
                        "<BookID>FBIm"),
              std::string::npos);
    EXPECT_NE(head.find("<Category>General interest</Category>"), std::string::npos);
    EXPECT_NE(head.find("<FreeText>Short &amp; sweet</FreeText>"), std::string::npos);
    EXPECT_NE(head.find("<TOC>\r\n\r\n<TocLabel refobj=\"b1\" refpage=\"p1\">First Page</TocLabel>"
                        "\r\n\r\n<TocLabel refobj=\"b7\" refpage=\"p7\">Last Page</TocLabel>\r\n"
                        "\r\n</TOC>\r\n</BookInformation>\r\n<Main>\r\n\r\n"),
              std::string::npos)
        << head;
    // The compiler library's id: "FB", then letters and digits, 16 at most.
    const size_t id = head.find("<BookID>") + 8;
    const std::string bookId = head.substr(id, head.find('<', id) - id);
    EXPECT_EQ(bookId.size(), 15u);
    EXPECT_EQ(
        bookId.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
        std::string::npos);
    book.Title = " ";
    book.Author = "";
    const std::string blank = Head();
    EXPECT_NE(blank.find("<Title>untitled</Title>\r\n<Author>unknown</Author>"), std::string::npos);
}

TEST_F(PageImage, StyleSectionsOfBothScreens) {
    std::ifstream in(std::string(FC_TEST_DATA) + "/page_image_styles.txt", std::ios::binary);
    const std::string golden((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(golden.empty());
    for (const auto& [device, w, h] :
         {std::tuple{"Kavo Reader", "584", "754"}, std::tuple{"Kavo Varnel", "600", "800"}}) {
        std::string expected = golden;
        for (const auto& [mark, value] :
             {std::pair{"{W}", w}, std::pair{"{H}", h}, std::pair{"{F}", "Vellumin-Mid"}})
            for (size_t p; (p = expected.find(mark)) != std::string::npos;)
                expected.replace(p, 3, value);
        EXPECT_EQ(Utf8(lrf::WriteImageBookStyleSection(device)), expected) << device;
    }
}

TEST_F(PageImage, CoverIsCentredOnTheScreen) {
    book.Device = "Kavo Reader";
    lrftest::FixtureBook().OnCover = [](const std::string&, int32_t& w, int32_t& h) {
        w = 584;
        h = 750;
        return true;
    };
    const std::string lrs = Utf8(lrf::MakeImageBookLrs(book, "c.jpg", "", "").substr(2));
    EXPECT_NE(lrs.find("<Page pagestyle=\"ps_cov\" objid=\"pg_cov\">\r\n<ImageBlock "
                       "refstream=\"streem_cov\" objid=\"im_cov\" topskip=\"2\" sidemargin=\"0\" "
                       "blockstyle=\"bs_cov\">"),
              std::string::npos);
    EXPECT_NE(lrs.find("<Objects>\r\n\r\n<ImageStream encoding=\"GIF\" file=\"VarnelImgCover.gif\" "
                       "objid=\"streem_cov\">"),
              std::string::npos);
    lrftest::FixtureBook().OnCover = nullptr;
    EXPECT_EQ(Utf8(lrf::MakeImageBookLrs(book, "c.jpg", "", "").substr(2)).find("streem_cov"),
              std::string::npos);
}

// Three page pictures and a cover, compiled by the built Typemill.
class PageImageCompile : public PageImage {
  protected:
    void SetUp() override {
        PageImage::SetUp();
        work = core::Globals().TmpOutFolder;
        core::MakeDir(work);
        book.OutputFile = folder / "out\\pictures.lrf";
        core::WriteWholeFile(core::JoinPath(core::Globals().VarnelToolsFolder, "VarnelImgTumb.gif"),
                             std::string("GIF89a<\0P\0 thumb", 17));
        lrftest::FixtureBook().OnCover = [this](const std::string&, int32_t& w, int32_t& h) {
            w = 600;
            h = 800;
            return core::WriteWholeFile(core::JoinPath(work, "VarnelImgCover.gif"),
                                        std::string("GIF89aX\2\x20\3 cover", 16));
        };
        std::vector<PageImageElement> document;
        for (int n = 1; n <= 3; ++n) {
            core::WriteWholeFile(core::JoinPath(work, std::to_string(n) + ".png"),
                                 "\x89PNG\r\n\x1A\n page " + std::to_string(n));
            document.push_back({"P", "", "text"});
            document.push_back({"H1", "", "Part " + std::to_string(n)});
            book.PageNumber = n - 1;
            lrf::AddImageBookTocLabel(book, document, static_cast<int32_t>(document.size()) - 2);
            book.PageNumber = n;
            lrf::AddImageBookPageLrs(book, pages, objects, n);
        }
    }
    void Typemill(const std::string& script) {
        const std::string path =
            core::ToFsPath(core::JoinPath(core::Globals().ReaderToolsFolder, "Typemill"));
        if (script.empty()) {
            fs::copy_file(TYPEMILL_PROGRAM, path);
            return;
        }
        std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
        chmod(path.c_str(), 0755);
    }

    std::string work, pages, objects;
};

TEST_F(PageImageCompile, ValidLrsCompilesToFourImagePagesAndTheContents) {
    Typemill("");
    lrftest::RecordedSounds sounds;
    // The export window's converter ticker runs while Typemill works.
    class Ticker : public core::IToolRunTimers {
      public:
        void MakeLrfTimer(bool on) override { ticks.push_back(on); }
        std::vector<bool> ticks;
    } ticker;
    core::ToolRunTimers().Use(&ticker);
    const bool made = lrf::MakeImageBookLrf(book, "cover.jpg", pages, objects);
    core::ResetShellWait();
    EXPECT_EQ(ticker.ticks, (std::vector<bool>{true, false}));
    ASSERT_TRUE(made);
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_EQ(sounds.Played, std::vector<std::string>{lrftest::RecordedSounds::Gunshot()});
    const std::string lrs = core::ReadWholeFile(core::JoinPath(work, "tmplrs.lrs"));
    const xml::XmlParseError check = xml::ParseXmlDocument(lrs, LRS_SCHEMA);
    EXPECT_TRUE(check.Ok) << check.Reason << " line " << check.Line;

    lrfread::Book lrf;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(book.OutputFile), lrf, error)) << error;
    EXPECT_EQ(lrf.OfType(lrfcommon::ObjPage).size(), 4u);
    EXPECT_EQ(lrf.OfType(lrfcommon::ObjImage).size(), 4u);
    EXPECT_TRUE(lrf.OfType(lrfcommon::ObjText).empty());
    const lrfread::Object* toc = lrf.Find(lrf.Head.ContentsId);
    ASSERT_NE(toc, nullptr);
    std::vector<lrfread::ContentsEntry> entries;
    ASSERT_TRUE(lrfread::DecodeContents(toc->StreamData, entries, error)) << error;
    std::vector<std::string> labels;
    for (const auto& e : entries) labels.push_back(lrfread::Utf16ToUtf8(e.Label));
    EXPECT_EQ(labels,
              (std::vector<std::string>{"First Page", "Part 1", "Part 2", "Part 3", "Last Page"}));
}

TEST_F(PageImageCompile, NoBookAnEmptyOneOrAFailedCopyFails) {
    // A regular file where the output's folder should be: the copy fails.
    core::WriteWholeFile(folder / "blocker", "x");
    const std::pair<const char*, std::string> cases[] = {
        {"", folder / "blocker\\pictures.lrf"},
        {"exit 0", book.OutputFile},
        {": > tmplrf.lrf", book.OutputFile},
    };
    lrftest::RecordedSounds sounds;
    for (const auto& [script, output] : cases) {
        SCOPED_TRACE(script);
        boxes.Messages.clear();
        Typemill(script);
        book.OutputFile = output;
        EXPECT_FALSE(lrf::MakeImageBookLrf(book, "", pages, objects));
        EXPECT_EQ(boxes.Messages, std::vector<std::string>{"failed to make lrf-file"});
        EXPECT_FALSE(core::FileExists(output));
    }
    EXPECT_TRUE(sounds.Played.empty());
}

}  // namespace
