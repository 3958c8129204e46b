/*
 * Checks what surrounds the conversion in an export: the compiler run, the name and delivery of
 * the finished file, questions and messages, test books and the sample book. The compiler is
 * mostly a small shell script that records how it was called and writes a fixed text, so delivery
 * can be checked without a real LRF. The fixture also records message boxes, sounds and opened
 * books. The LRS source is read back from the work folder, where it remains after a run until the
 * next one writes over it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrf/tests/FixtureBookServices.h"
#include "lrf/tests/RecordedSounds.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDocument.h"
#include "reader2/DocumentHead.h"
#include "reader2/ReaderExport.h"
#include "reader2/SampleBook.h"
#include "reader2/tests/ReaderFixture.h"
#include "textlib/LanguageDetect.h"

namespace {

namespace fs = std::filesystem;

// Records the arguments and the folder it runs in, and writes a small book.
const char* const TypemillRecords =
    "#!/bin/sh\necho \"$@\" > ../args.txt\npwd > ../cwd.txt\nprintf 'LRF book' > \"$2\"\n";

// Takes the place of the random id, so the book id in the source is known beforehand. It has 13
// characters, as a drawn one has.
std::string FixedId() {
    return "abcdefghij123";
}

class ExportTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        // A global hook, set before any book is made so that the drawn id is the fixed one.
        reader2::ReaderRandomId() = &FixedId;
        lrftest::UseFixtureBook();
        core::SetMsgBoxHost(&boxes_);
        // The fresh settings play no sounds; the recorder takes them.
        core::Settings().WinPlaySounds = 1;
        // Notes each book handed over for opening instead of starting a viewer. Tests compare the
        // list to see whether, and with which path, that happened.
        lrftest::FixtureBook().OnMadeBook = [this](const std::string& b) {
            opened_.push_back(b);
            return true;
        };
        core::CurrentBookFile() = folder_ / "book.html0";
        WriteBook("<SPAN id=title><DIV align=center>One</DIV></SPAN><DIV>a &amp; b &lt; c</DIV>");
        lrftest::WriteFakeTypemill(TypemillRecords);
        // The thumbnail is put in the tools folder only; its tag in the source later shows that
        // the export picked it up from there.
        const fs::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
        fs::create_directories(varnel);
        std::ofstream(varnel / "VarnelImgTumb.gif", std::ios::binary) << "GIF89a";
        // The box names a file with another extension. The finished book is expected under the
        // same name with .lrf.
        request_.OutputBox = core::JoinPath(folder_ / "out", "My Book.fc");
        request_.Boxes = {.BookAuthorB = "Jane", .BookTitleB = "One"};
    }
    void TearDown() override {
        reader2::ReaderRandomId() = [] { return std::string(13, 'x'); };
        core::SetMsgBoxHost(nullptr);
        lrftest::EndFixtureBook();
        core::CurrentBookFile().clear();
        ReaderTest::TearDown();
    }
    void WriteBook(const std::string& body) {
        ASSERT_TRUE(core::WriteWholeFile(core::CurrentBookFile(),
                                         "<HTML><BODY>\r\n" + body + "\r\n</BODY></HTML>"));
    }
    std::string Output() const { return core::JoinPath(folder_ / "out", "My Book.lrf"); }
    // The source of the latest run without its byte order mark. Call it after Make: if there is no
    // text to read, dropping two bytes from an empty string throws.
    std::string Source() const {
        return reader2test::Narrow(lrftest::ReadBytes(lrftest::WorkFolder() / "tmp.lrs").substr(2));
    }
    // Runs the export on the fixture's own request, which the export may change. The callback only
    // notes its flag, so the records stay as the test set them.
    void Make() {
        reader2::MakeReaderBook(
            request_, [this](bool registerFonts) { settingsRead_.push_back(registerFonts); });
    }

    reader2::ReaderBookRequest request_;
    core::ScriptedMsgBox boxes_;
    lrftest::RecordedSounds recorded_;
    // These two are references to the recorders' own lists, so clearing messages_ here also
    // empties what the host has gathered.
    std::vector<std::string>& messages_ = boxes_.Messages;
    std::vector<std::string>& sounds_ = recorded_.Played;
    std::vector<std::string> opened_;
    std::vector<bool> settingsRead_;
};

TEST_F(ExportTest, TypemillRunsInTheWorkFolderAndTheBookIsDelivered) {
    Make();
    EXPECT_EQ(messages_, std::vector<std::string>{});
    EXPECT_EQ(lrftest::ReadBytes(core::ToFsPath(Output())), "LRF book");
    const fs::path work = lrftest::WorkFolder();
    // The names are relative, which works only because the program is started inside the work
    // folder; the next check proves that it was.
    EXPECT_EQ(lrftest::ReadBytes(work.parent_path() / "args.txt"), "tmp.lrs tmp.lrf\n");
    // The canonical form is compared because pwd may print a path with its links resolved.
    EXPECT_EQ(lrftest::ReadBytes(work.parent_path() / "cwd.txt"),
              fs::canonical(work).string() + "\n");
    EXPECT_EQ(opened_, std::vector<std::string>{Output()});
    ASSERT_EQ(sounds_.size(), 1u);
    EXPECT_TRUE(sounds_[0].ends_with("gunshot.wav"));
    // The settings are read once per export, and with font registration asked for.
    EXPECT_EQ(settingsRead_, std::vector<bool>{true});
    // The book's references come through once; no cover was asked for.
    const std::string source = Source();
    EXPECT_NE(source.find("<P>a &amp; b &lt; c</P>"), std::string::npos) << source;
    EXPECT_EQ(source.find("pg_cov"), std::string::npos);
    EXPECT_EQ(source.find("streem_cov"), std::string::npos);
    EXPECT_NE(source.find("<CThumbnail file=\"VarnelImgTumb.gif\"/>"), std::string::npos);
}

// Told to replace the older book, a build that fails keeps it.
TEST_F(ExportTest, AFailedBuildKeepsTheOlderBook) {
    boxes_.DefaultAnswer = "yes";
    for (const char* typemill : {lrftest::TypemillMakesNothing, lrftest::TypemillMakesEmptyBook}) {
        messages_.clear();
        lrftest::WriteFakeTypemill(typemill);
        fs::create_directories(core::ToFsPath(folder_ / "out"));
        std::ofstream(core::ToFsPath(Output()), std::ios::binary) << "older";
        Make();
        ASSERT_EQ(messages_.size(), 2u);
        EXPECT_EQ(messages_[1], "failed to make Kavo Reader file");
        EXPECT_EQ(lrftest::ReadBytes(core::ToFsPath(Output())), "older");
        EXPECT_TRUE(opened_.empty());
        EXPECT_TRUE(sounds_.empty());
    }
    // The last failing compiler and the older book are still in place, so the same two messages
    // come again, the second now in Russian.
    core::Settings().RusHelp = true;
    messages_.clear();
    Make();
    // Put back before the checks, because a failed ASSERT leaves the test at once and the setting
    // would stay on for later tests.
    core::Settings().RusHelp = false;
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1], "Kavo Reader файл не создан");
}

// Another book given the same title and author has the same name: the book
// made before stays unless the person says otherwise.
TEST_F(ExportTest, ABookOfTheSameNameIsReplacedOnlyWhenThePersonSaysSo) {
    fs::create_directories(core::ToFsPath(folder_ / "out"));
    std::ofstream(core::ToFsPath(Output()), std::ios::binary) << "another book";
    // One answer for each run: the first closes the question without a choice, which stops the
    // export; the second refuses to replace, which makes a new name.
    boxes_.Answers = {{"", 0}, {"no", 0}};
    Make();
    EXPECT_EQ(lrftest::ReadBytes(core::ToFsPath(Output())), "another book");
    EXPECT_TRUE(opened_.empty());
    Make();
    const std::string own = core::JoinPath(folder_ / "out", "My Book_1.lrf");
    EXPECT_EQ(lrftest::ReadBytes(core::ToFsPath(own)), "LRF book");
    // The new name is written back into the request, so a caller sees where the book went, and a
    // later run with this request starts from "My Book_1.lrf".
    EXPECT_EQ(request_.OutputBox, own);
    EXPECT_EQ(lrftest::ReadBytes(core::ToFsPath(Output())), "another book");
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[0].find("My Book.lrf\r\nis there already"), std::string::npos);
}

// Header and footer are left out in landscape even though the records ask for nothing of the kind,
// so this has to happen inside the export, with the records given back as they were afterwards.
TEST_F(ExportTest, LandscapeHasNoHeadOrFootAndTheRecordsComeBack) {
    WriteBook(
        "<SPAN id=title><DIV align=center>One</DIV></SPAN><DIV>x</DIV><SPAN "
        "id=NoteBlock><DIV>Note</DIV></SPAN>");
    Options().PageOrientation = "landscape";
    Options().AutoLoadBook = 0;
    // Copied after the options above are set, so the comparison covers the test's own choices as
    // well as the defaults.
    const core::ReaderRecordState before = core::ReaderRecords();
    Make();
    EXPECT_EQ(core::ReaderRecords().ReaderOptions, before.ReaderOptions);
    EXPECT_EQ(core::ReaderRecords().ReaderStyles, before.ReaderStyles);
    EXPECT_TRUE(opened_.empty());
    const std::string source = Source();
    EXPECT_EQ(source.find("headerid"), std::string::npos);
    EXPECT_EQ(source.find("footerid"), std::string::npos);
    // The notes block starts a page of its own.
    const size_t note = source.find("<P>Note</P>");
    ASSERT_NE(note, std::string::npos);
    // Searches back from the note to the nearest page tag, which is the page the note is on. Sixty
    // characters are enough to hold its id.
    const std::string page = source.substr(source.rfind("<Page ", note), 60);
    EXPECT_NE(page.find("objid=\"pg_2\""), std::string::npos) << page;
}

TEST_F(ExportTest, TestBooksCutAtTheFirstParagraphAfterTwentyThousand) {
    std::string body;
    for (int i = 0; body.size() < 30000; ++i)
        body += "<DIV>Paragraph " + std::to_string(i) + " with some words in it.</DIV>";
    WriteBook(body);
    // Paragraph 100 begins 4590 characters into the body (ten paragraphs of 45 and ninety of 46),
    // far before the cut, so it must be kept.
    request_.TestBook = true;
    Make();
    const std::string source = Source();
    EXPECT_NE(source.find("Paragraph 100 "), std::string::npos);
    EXPECT_EQ(source.find("Paragraph 900 "), std::string::npos);
    WriteBook("<DIV>short</DIV>");
    // The first run left a book under this name, so the second one asks whether to replace it. The
    // short text never reaches the limit and is kept whole.
    boxes_.DefaultAnswer = "yes";
    Make();
    EXPECT_NE(Source().find("<P>short</P>"), std::string::npos);
}

TEST_F(ExportTest, OutputFolderAndName) {
    fs::create_directories(core::ToFsPath(folder_ / "file"));
    std::ofstream(core::ToFsPath(core::JoinPath(folder_ / "file", "plain")), std::ios::binary)
        << "x";
    // A folder inside a file cannot be made: the default output folder.
    EXPECT_EQ(reader2::ReaderOutputPath(
                  core::JoinPath(core::JoinPath(folder_ / "file", "plain"), "sub\\B.fc")),
              core::JoinPath(core::Globals().OutFolderKavoReader, "B.lrf"));
    // The fallback is also stored in the options, so asking for a path can change the records.
    EXPECT_EQ(Options().OutputPath, core::Globals().OutFolderKavoReader);
    // With a closing separator there is no name at all, and just the extension is put in the
    // folder.
    EXPECT_EQ(reader2::ReaderOutputPath(folder_ / "out" + "\\"),
              core::JoinPath(folder_ / "out", ".lrf"));
}

// Also checks that the joined bytes form well-formed XML, which would fail if one piece were in
// another encoding or left a tag open.
TEST_F(ExportTest, TheBookSourceIsTheFivePiecesInOrder) {
    WriteBook("<SPAN id=title><DIV align=center>One</DIV></SPAN><DIV>Text</DIV>");
    Make();
    const std::string bytes = lrftest::ReadBytes(lrftest::WorkFolder() / "tmp.lrs");
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The mark belongs to the first piece alone; another one further in would mean that a piece
    // was converted with its own.
    EXPECT_EQ(bytes.find("\xFF\xFE", 2), std::string::npos);
    const xml::XmlParseError check = xml::ParseXmlDocument(bytes, "");
    EXPECT_TRUE(check.Ok) << check.Reason << " at line " << check.Line;
    const std::string source = Source();
    size_t at = 0;
    // Each search starts where the last piece was found, so a piece in the wrong place counts as
    // missing. When one is missing the position stays, and the later pieces are still tested.
    for (const char* piece :
         {"<BookInformation>", "<BookID>FC_abcdefghij123</BookID>", "<Main>",
          "<Page pagestyle=\"ps_front\"", "<Page pagestyle=\"ps_gen\"", "</Main>", "<Style>",
          "</Style>", "<Objects>", "</Objects>", "</NyraZentel>"}) {
        const size_t found = source.find(piece, at);
        EXPECT_NE(found, std::string::npos) << piece;
        if (found != std::string::npos) at = found;
    }
    EXPECT_TRUE(source.ends_with("</Objects>\r\n\r\n</NyraZentel>"))
        << source.substr(source.size() - 60);
}

TEST_F(ExportTest, TheSampleIsTheSameAfterABook) {
    Options().OutputPath = folder_ / "samples";
    // Makes the sample and returns its raw source. Called before and after a real book, it shows
    // whether page counts, contents or ids left by that book leak into the sample.
    const auto sampleSource = [] {
        reader2::MakeSampleReaderBook("english", {});
        return lrftest::ReadBytes(lrftest::WorkFolder() / "tmp.lrs");
    };
    const std::string first = sampleSource();
    Make();
    EXPECT_EQ(sampleSource(), first);
    const std::string sample = reader2test::Narrow(first.substr(2));
    EXPECT_NE(sample.find("<Category>vuvider</Category>"), std::string::npos);
    EXPECT_NE(sample.find("<SumPage></SumPage>"), std::string::npos);
    EXPECT_NE(sample.find("<FreeText></FreeText>"), std::string::npos);
    EXPECT_EQ(sample.find("<TOC"), std::string::npos);
    // The language is the current book's, not the sample's.
    EXPECT_NE(sample.find("<Language>" + textlib::DetectBookLanguageCode(core::CurrentBookFile()) +
                          "</Language>"),
              std::string::npos);
    EXPECT_NE(sample.find("objid=\"tb_1\" blockstyle=\"bs_baut\""), std::string::npos);
    EXPECT_NE(sample.find("objid=\"tb_1\" blockstyle=\"bs_front\""), std::string::npos);
    EXPECT_NE(sample.find("<BlockSpace xspace=\"28\"/>\r\n<TextBlock textstyle=\"ts_epig\""),
              std::string::npos);
    EXPECT_NE(sample.find("objid=\"tb_9\" blockstyle=\"bs_p\""), std::string::npos);
    // The sample ends right after its styles, with no objects section, unlike a real book.
    EXPECT_TRUE(sample.ends_with("</Style>\r\n\r\n</NyraZentel>"));
    // Decoded from UTF-16 to UTF-8 so that the Cyrillic text can be compared with the literals
    // here; the first two bytes are the mark.
    const std::string russian =
        winapi::Utf16LeToUtf8(reader2::MakeSampleBookLrs("russian").substr(2));
    EXPECT_NE(russian.find("<Title reading=\"Война и мир\">"), std::string::npos);
    EXPECT_NE(russian.find("<P>Глава 2</P>"), std::string::npos);
}

// With the same option at 0 an ordinary book is not opened, as the landscape test shows, but the
// sample still is.
TEST_F(ExportTest, TheSampleIsMadeAndOpenedWhateverAutoLoadSays) {
    Options().AutoLoadBook = 0;
    Options().OutputPath = folder_ / "samples";
    reader2::MakeSampleReaderBook("english", {});
    const std::string sample = core::JoinPath(folder_ / "samples", "FcLrfSample.lrf");
    EXPECT_EQ(lrftest::ReadBytes(core::ToFsPath(sample)), "LRF book");
    EXPECT_EQ(opened_, std::vector<std::string>{sample});
}

}  // namespace
