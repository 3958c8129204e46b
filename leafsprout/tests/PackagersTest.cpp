/*
 * Runs the LRF and IMP packagers from their input to the finished book, with fakes in place of the
 * outside programs. For LRF a shell script, or in one test the real makelrf, is started in the
 * page image folder, and its tmplrf.lrf is then copied to the output path. For IMP a registered
 * fake publisher records the calls made to it and writes a small file. The fixture gives each test
 * a temporary program folder, a scripted message box and a tools window, and the tests compare
 * files, messages and recorded calls.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/ImpPackager.h"
#include "leafsprout/LrfPackager.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "platform/tools/imppublisher/ImpPublisher.h"
#include "textlib/CodePageConversions.h"

using namespace leafsprout;

namespace {

namespace fs = std::filesystem;

// Waits for something another process does, within a generous bound.
bool WaitForOther(const std::function<bool()>& done) {
    // A thousand waits of 10 ms make about ten seconds. The condition is asked again after the
    // loop, so it must be harmless to repeat, and success during the last wait still counts.
    for (int i = 0; i < 1000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// Records its arguments and folder, and writes the book unless told not to.
const char* const FakeMakelrf =
    "#!/bin/sh\necho \"$@\" > ../args.txt\npwd > ../cwd.txt\n"
    "[ -f ../no-book ] || printf 'LRF book' > tmplrf.lrf\n";

class LeafPackagers : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    FakeToolsWindow tools;
    void SetUp() override {
        ResetLeaf();
        core::SetMsgBoxHost(&box);
        // The folder paths used below come from the definitions, so these must be filled after the
        // reset and before any folder or tool is made.
        InitDefinitions();
        SetToolsWindow(&tools);
        core::MakeDirWithParents(Leaf().Defs.VarnelToolsFolder);
        core::MakeDir(Leaf().Defs.PageImageFolder);
        WriteTool("VarnelImgTumb.gif", "GIF89a");
        WriteTool("makelrf", FakeMakelrf);
    }
    // The registered publisher may hold a reference to a local of the finished test, so it is
    // dropped here along with the pointers to the fixture's own members.
    void TearDown() override {
        SetToolsWindow(nullptr);
        core::SetMsgBoxHost(nullptr);
        imppub::RegisterImpPublisher(nullptr);
    }
    void WriteTool(const std::string& name, const std::string& text) {
        const fs::path path = core::ToFsPath(core::JoinPath(Leaf().Defs.VarnelToolsFolder, name));
        // The temporary stream is destroyed at the end of this statement, so the file is written
        // and closed before its mode changes and before it can be run. The execute right is what
        // lets the script start.
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string Work(const std::string& name) {
        return core::JoinPath(Leaf().Defs.PageImageFolder, name);
    }
    // Reads info.xml back as single-byte text, so that the tests can search it with plain strings.
    // The file has to open with FF FE, the byte order mark of little-endian UTF-16, which is cut
    // off before the conversion.
    std::string InfoXml() {
        std::string bytes = core::ReadWholeFile(Work("info.xml"));
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        std::string text = bytes.substr(2);
        EXPECT_TRUE(textlib::Utf16ToCodePage(text, 1252));
        return text;
    }
};

}  // namespace

TEST_F(LeafPackagers, TestBookThroughAFakeMakelrf) {
    EXPECT_EQ(
        MakelrfCommandLine("fc_1234567890123"),
        "makelrf -b \"fc_1234567890123\" -o \"tmplrf.lrf\" -i \"VarnelImgTumb.gif\" @lrf.opf");
    // No title, author or output path is set here: test mode supplies its own, down to the file
    // name LeafsproutTest.lrf.
    Leaf().View.TestBookMode = true;
    ASSERT_TRUE(MakeLrfBook("1.gif\r\n2.gif\r\n"));
    const std::string args = core::ReadWholeFile(dir / "args.txt");
    EXPECT_EQ(args.substr(0, 6), "-b fc_");
    // Six characters of "-b fc_" and the 13 of the generated identifier are skipped, as the
    // identifier is not known in advance. The quotes of the command line are gone because they
    // were consumed before the script saw its arguments.
    EXPECT_EQ(args.substr(6 + 13), " -o tmplrf.lrf -i VarnelImgTumb.gif @lrf.opf\n");
    EXPECT_EQ(core::ReadWholeFile(Work("lrf.opf")), "1.gif\r\n2.gif\r\n");
    EXPECT_EQ(core::ReadWholeFile(dir / "BookImg\\LeafsproutTest.lrf"), "LRF book");
    const std::string info = InfoXml();
    EXPECT_NE(info.find("<Title>Leafsprout test</Title>\r\n<Author>non</Author>"),
              std::string::npos);
    EXPECT_NE(info.find("<Category>test</Category>"), std::string::npos);
    EXPECT_NE(info.find("<Creator>Leafsprout</Creator>\r\n<CreationDate> "), std::string::npos);
    EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 19);
    EXPECT_EQ(tools.Status, "");
}

TEST_F(LeafPackagers, InfoXmlValuesAreCutAndEscaped) {
    // Blank input takes the fallback, and \xA0, the no-break space of windows-1252, counts as
    // blank too. Longer text is cut to 36 characters plus dots, but back to a space if there is
    // one: 29 b's, a space and 20 c's end after the b's. Exactly 36 characters stay whole.
    const struct {
        std::string in;
        const char* blank;
        std::string out;
    } cases[] = {
        {" \r\n\t", "untitled", "untitled"},
        {"\xA0\xA0", "unknown", "unknown"},
        {std::string(50, 'a'), "untitled", std::string(36, 'a') + "..."},
        {std::string(29, 'b') + " " + std::string(20, 'c'), "untitled",
         std::string(29, 'b') + "..."},
        {std::string(36, 'd'), "untitled", std::string(36, 'd')},
    };
    for (const auto& c : cases) EXPECT_EQ(InfoXmlValue(c.in, c.blank), c.out) << c.in;
    // The markup characters have to come out as entities, or the title would break the XML around
    // it.
    Leaf().Book.Title = "Tom & <Jerry>";
    Leaf().Book.Author = "";
    Leaf().Book.Genre = "cats & dogs";
    const std::string info = LeafInfoXmlText();
    EXPECT_NE(info.find("<Title>Tom &amp; &lt;Jerry&gt;</Title>"), std::string::npos);
    EXPECT_NE(info.find("<Author>unknown</Author>"), std::string::npos);
    EXPECT_NE(info.find("<Category>cats &amp; dogs</Category>"), std::string::npos);
}

// A book's information carries the language its title and author are
// written in and the day it was made.
TEST_F(LeafPackagers, InfoXmlCarriesTheBooksLanguageAndItsDay) {
    // The last case shows that the encoding alone does not decide: windows-1251 with an empty
    // title and author still gives "en".
    const struct {
        const char *Title, *Author, *Encoding, *Language;
    } cases[] = {
        {"\xCA\xF0\xE0\xF1\xED\xE0\xFF \xF8\xE0\xEF\xEE\xF7\xEA\xE0",
         "\xD8\xE0\xF0\xEB\xFC \xCF\xE5\xF0\xF0\xEE", "windows-1251", "ru"},
        {"The Time Machine", "Herbert Wells", "windows-1252", "en"},
        {"", "", "windows-1251", "en"},
    };
    const auto today = [] {
        char day[16];
        const std::time_t now = std::time(nullptr);
        std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&now));
        return "<CreationDate> " + std::string(day) + " </CreationDate>";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Leaf().Book.Title = c.Title;
        Leaf().Book.Author = c.Author;
        Leaf().Book.Encoding = c.Encoding;
        // The day is taken before and after the text is made, and either may match, so a run
        // across midnight does not fail.
        const std::string before = today();
        const std::string info = LeafInfoXmlText();
        EXPECT_NE(info.find("<Language>" + std::string(c.Language) + "</Language>"),
                  std::string::npos)
            << info;
        EXPECT_TRUE(info.find(before) != std::string::npos ||
                    info.find(today()) != std::string::npos)
            << info;
    }
}

TEST_F(LeafPackagers, FailuresAreReported) {
    // The marker makes the fake makelrf leave no tmplrf.lrf. It is removed afterwards so that the
    // second run gets as far as the copy.
    std::ofstream(core::ToFsPath(dir / "no-book")) << "x";
    Leaf().Book.OutputPath = dir / "out\\book.lrf";
    EXPECT_FALSE(MakeLrfBook("1.gif\r\n"));
    EXPECT_EQ(box.Messages, (std::vector<std::string>{"cannot create lrf-file"}));
    fs::remove(core::ToFsPath(dir / "no-book"));
    box.Messages.clear();
    // A file stands where the output's folder should be.
    ASSERT_TRUE(core::WriteWholeFile(dir / "not a folder", "x"));
    Leaf().Book.OutputPath = dir / "not a folder\\book.lrf";
    EXPECT_FALSE(MakeLrfBook("1.gif\r\n"));
    ASSERT_EQ(box.Messages.size(), 1u);
    // The message names both files in the form the file system uses, so the expected text passes
    // them through ToFsPath as well.
    EXPECT_EQ(box.Messages[0], "cannot copy\r\n" + core::ToFsPath(Work("tmplrf.lrf")) +
                                   "\r\nto\r\n" + core::ToFsPath(Leaf().Book.OutputPath));
}

TEST_F(LeafPackagers, ThreePageBookThroughOurMakelrf) {
    std::error_code ec;
    fs::copy_file(MAKELRF_PROGRAM,
                  core::ToFsPath(core::JoinPath(Leaf().Defs.VarnelToolsFolder, "makelrf")),
                  fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
    // Three small page pictures from the book maker's own steps.
    auto document = std::make_unique<FakeDocument>();
    for (int i = 0; i < 3; ++i)
        document->Pages.push_back({100, 100, 40, static_cast<uint8_t>(80 * i), 200});
    SetCurrentDocument(std::move(document));
    Leaf().View.PageCount = 3;
    Leaf().Boxes.CurrentBox = {30, 30, 1590, 2190};
    Leaf().View.CurrentZoom = 100;
    InitViewGeometry();
    tools.Texts["ReaderListL"] = "Kavo Varnel";
    tools.Texts["ScreenL"] = "16 colors";
    Leaf().Book.StartPageText = "1";
    Leaf().Book.EndPageText = "3";
    Leaf().Book.Title = "Three";
    Leaf().Book.OutputPath = dir / "BookImg\\Three.lrf";
    ASSERT_TRUE(MakePageImageBook());
    // TearDown in this fixture does not release the document, so the test does it before the
    // checks that may end it early.
    SetCurrentDocument(nullptr);
    ASSERT_TRUE(box.Messages.empty())
        << box.Messages[0] << core::ReadWholeFile(dir / "FCerrors.log");
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(Leaf().Book.OutputPath), book, error))
        << error;
    EXPECT_EQ(book.OfType(lrfcommon::ObjPage).size(), 3u);
    EXPECT_EQ(book.OfType(lrfcommon::ObjImage).size(), 3u);
    EXPECT_NE(book.DocumentInfo.find(u"Three"), std::u16string::npos);
}

namespace {

// A publisher that records the calls, raises its events and writes a book.
struct ImpRecord {
    std::vector<std::string> Calls;
    std::string Report = "Processing Successful";
    std::string Output;
};

class FakeProject : public imppub::IImpProject {
  public:
    explicit FakeProject(ImpRecord& r) : r_(r) {}
    void Reset() override { r_.Calls.push_back("reset"); }
    void SetSourceFile(const std::string& p) override {
        // Only the file name is recorded, since the temporary folder differs from run to run.
        // Without a slash rfind gives npos, npos + 1 wraps to 0, and the whole string is kept.
        r_.Calls.push_back("source " + p.substr(p.rfind('/') + 1));
    }
    void SetLanguage(const std::string& c) override { r_.Calls.push_back("language " + c); }
    void SetFirstSwitch(bool on) override {
        r_.Calls.push_back(std::string("first ") + (on ? "1" : "0"));
    }
    void SetSecondSwitch(bool on) override {
        r_.Calls.push_back(std::string("second ") + (on ? "1" : "0"));
    }
    void SetDevice(int32_t code) override { r_.Calls.push_back("device " + std::to_string(code)); }
    void SetTitle(const std::string& t) override { r_.Calls.push_back("title " + t); }
    void SetAuthor(const std::string& a) override { r_.Calls.push_back("author " + a); }
    void SetGenre(const std::string& g) override { r_.Calls.push_back("genre " + g); }
    void SetIdentifier(const std::string& id) override { r_.Calls.push_back("id " + id); }
    void SetOutputFile(const std::string& p) override {
        r_.Output = p;
        r_.Calls.push_back("output " + p.substr(p.rfind('/') + 1));
    }
    void SetOutputFolder(const std::string&) override { r_.Calls.push_back("folder"); }

  private:
    ImpRecord& r_;
};

class FakeBuilder : public imppub::IImpBuilder {
  public:
    explicit FakeBuilder(ImpRecord& r) : r_(r) {}
    void SetEvents(imppub::ImpBuilderEvents e) override { events_ = std::move(e); }
    void SetDevice(int32_t code) override {
        r_.Calls.push_back("builder device " + std::to_string(code));
    }
    void AttachProject(imppub::IImpProject&, int32_t mode) override {
        r_.Calls.push_back("attach " + std::to_string(mode));
    }
    void SetBuilderSwitch(int32_t v) override { r_.Calls.push_back("switch " + std::to_string(v)); }
    // Raises the events in a fixed order: progress first, then the outcome. The outcome goes
    // through OnError even on success, so the text decides and not the event itself. The book is
    // written before that report, and only for the successful one.
    void Build(imppub::IImpProject&) override {
        r_.Calls.push_back("build");
        if (events_.OnParserFeedback) events_.OnParserFeedback(5);
        if (r_.Report == "Processing Successful") std::ofstream(r_.Output) << "IMP book";
        if (events_.OnError) events_.OnError("state", r_.Report);
    }

  private:
    ImpRecord& r_;
    imppub::ImpBuilderEvents events_;
};

}  // namespace

TEST_F(LeafPackagers, ImpBookThroughTheFakePublisher) {
    ImpRecord record;
    // Every request gets a new project and builder, but they all write to the one record.
    imppub::RegisterImpPublisher([&record] {
        return imppub::ImpPublisher{std::make_unique<FakeProject>(record),
                                    std::make_unique<FakeBuilder>(record)};
    });
    tools.Texts["ReaderListL"] = "GEB1150";
    tools.Texts["ShowPreviewB"] = "1";
    // The viewer is a fake that records its arguments.
    const std::string viewer = dir / "Quireview";
    std::ofstream(core::ToFsPath(viewer))
        << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/viewer.txt\"\n";
    fs::permissions(core::ToFsPath(viewer), fs::perms::owner_all);
    // The length of 20 matters for the progress text: the fake reports position 5, and 5 of 20 is
    // the 25% expected below.
    ASSERT_TRUE(core::WriteWholeFile(Work("ImagesHtml.htm"), std::string(20, 'x')));
    Leaf().Book = {"Ann", "My Book", "", dir / "out put.imp", "", "", "", false};
    ASSERT_TRUE(BookImg_MakeImpFile());
    // Nine calls up to the title, one for the identifier and six after it. The genre is empty, and
    // no genre call is among them.
    ASSERT_EQ(record.Calls.size(), 16u);
    const std::vector<std::string> head(record.Calls.begin(), record.Calls.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::string>{"reset", "source ImagesHtml.htm", "language en",
                                              "first 0", "second 1", "device 2", "builder device 2",
                                              "author Ann", "title My Book"}));
    const std::string id = record.Calls[9];
    // "id " and "fc-" take three characters each, followed by 17 generated ones.
    ASSERT_EQ(id.size(), 3 + 3 + 17u);
    EXPECT_EQ(id.substr(0, 6), "id fc-");
    // No two neighbouring characters of the generated part may be equal. The loop starts at 7
    // because index 6 is the first of them.
    for (size_t i = 7; i < id.size(); ++i) EXPECT_NE(id[i], id[i - 1]);
    const std::vector<std::string> tail(record.Calls.begin() + 10, record.Calls.end());
    // The publisher builds into tmp.imp, and the book then appears under the chosen name, which
    // has a space in it to test the copying and the viewer's argument.
    EXPECT_EQ(tail, (std::vector<std::string>{"output tmp.imp", "folder", "attach 1", "switch 1",
                                              "build", "reset"}));
    EXPECT_EQ(core::ReadWholeFile(dir / "out put.imp"), "IMP book");
    EXPECT_EQ(tools.Status, "...making imp...25%");
    // The shell makes the file before it writes the line into it.
    ASSERT_TRUE(WaitForOther([&] {
        const std::string line = core::ReadWholeFile(dir / "viewer.txt");
        return !line.empty() && line.back() == '\n';
    }));
    EXPECT_EQ(core::ReadWholeFile(dir / "viewer.txt"),
              "-r " + core::ToFsPath(dir / "out put.imp") + "\n");
    CloseQuireview();

    // A failed build keeps the earlier book.
    record = ImpRecord{};
    record.Report = "Parser error";
    box.Messages.clear();
    EXPECT_FALSE(BookImg_MakeImpFile());
    EXPECT_EQ(box.Messages, (std::vector<std::string>{"cannot create imp-file"}));
    EXPECT_EQ(core::ReadWholeFile(dir / "out put.imp"), "IMP book");
}

TEST_F(LeafPackagers, ImpDetails) {
    // Two readers share code 1, so the code cannot be turned back into a reader name.
    EXPECT_EQ(ImpDeviceCode("REB1200"), 1);
    EXPECT_EQ(ImpDeviceCode("SoftBook"), 1);
    EXPECT_EQ(ImpDeviceCode("GEB1150"), 2);
    EXPECT_EQ(ImpDeviceCode("Hiebook"), 3);
    EXPECT_EQ(ImpProgressText(1, 8), "...making imp...12%");  // 12.5 to even
    EXPECT_EQ(ImpProgressText(3, 8), "...making imp...38%");  // 37.5 to even
    // No publisher on this system: that is said plainly.
    ASSERT_TRUE(core::WriteWholeFile(Work("ImagesHtml.htm"), "<HTML></HTML>"));
    EXPECT_FALSE(BookImg_MakeImpFile());
    EXPECT_EQ(box.Messages,
              (std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::ImpPublisher)}));
}
