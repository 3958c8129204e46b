#include <filesystem>
#include <string>
#include <utility>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "mainwin/ArchiveInput.h"
#include "mainwin/tests/Fixture.h"
#include "platform/archive/tests/RarBuilder.h"
#include "platform/archive/tests/ZipBuilder.h"

namespace mainwin::testing {
namespace {

using archives::testing::RarBuilder;
using archives::testing::WriteZip;

// Clicks a scripted row of the book list and answers password questions.
class ScriptedArchiveHost : public IArchiveInputHost {
  public:
    int ClickRow = -1;
    std::vector<std::string> ListShown;
    std::string Caption;
    int Questions = 0;
    int Lists = 0;
    std::vector<std::string> Answers, Prompts;
    void ShowBookList(UnRarFLogic& list) override {
        ++Lists;
        ListShown = list.Items();
        Caption = list.Caption();
        if (ClickRow >= 0) list.ClickItem(ClickRow);
    }
    std::string AskPassword(const std::string& prompt) override {
        Prompts.push_back(prompt);
        return Questions < static_cast<int>(Answers.size()) ? Answers[Questions++]
                                                            : (++Questions, "");
    }
};

class ArchiveInputTest : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::Globals().UnpackedArchiveFolder = folder / "UnpackedArchive";
        core::Globals().InputExtensions = {"txt", "htm", "html", "fb2", "html0"};
        ArchiveInput().Host = &host;
    }
    void TearDown() override {
        ArchiveInput() = {};
        MainwinTest::TearDown();
    }
    std::string Fs(const std::string& name) { return core::ToFsPath(folder / name); }
    std::string Unpacked(const std::string& relative) {
        return core::JoinPath(core::Globals().UnpackedArchiveFolder, relative);
    }
    // Opens `path` the way the book opening does; the book found or "".
    std::string Open(const std::string& path) {
        std::string p = path, ext = core::LowerAnsi(core::FileOperation(core::FaExtension, path));
        bool found = false;
        CheckInputArchveFile(core::Session(), p, ext, found);
        return found ? p : "";
    }
    ScriptedArchiveHost host;
};

TEST_F(ArchiveInputTest, ZipIsRecognisedBySignatureOrExtension) {
    ASSERT_TRUE(WriteZip(Fs("deflated.rar"), {{"a.fb2", "book a"}}));
    // A first entry that declares version 1.0 (a stored entry of other packers).
    ASSERT_TRUE(WriteZip(Fs("stored.zip"), {{"a.fb2", "book a", true}}));
    std::string bytes = core::ReadWholeFile(folder / "stored.zip");
    bytes[4] = 10;
    core::WriteWholeFile(folder / "stored.zip", bytes);
    core::WriteWholeFile(folder / "stored.bin", bytes);
    EXPECT_TRUE(IsZipFile(folder / "deflated.rar"));
    EXPECT_FALSE(IsZipFile(folder / "stored.zip"));
    EXPECT_EQ(Open(folder / "deflated.rar"), Unpacked("a.fb2"));
    EXPECT_EQ(Open(folder / "stored.bin"), "");
    EXPECT_EQ(Open(folder / "stored.zip"), Unpacked("a.fb2"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ArchiveInputTest, OneBookIsTakenAtOnceSeveralGoThroughTheList) {
    RarBuilder::Write(Fs("one.rar"), {{"a.fb2", "book"}, {"cover.jpg", "picture"}});
    EXPECT_EQ(Open(folder / "one.rar"), Unpacked("a.fb2"));
    EXPECT_TRUE(host.ListShown.empty());

    RarBuilder::Write(
        Fs("two.rar"),
        {{"dir/a.fb2", "book a"}, {"dir/b.FB2", "book b"}, {"dir/c.fb2x", "not a book"}});
    host.ClickRow = 1;
    EXPECT_EQ(Open(folder / "two.rar"), Unpacked("dir\\b.FB2"));
    EXPECT_EQ(host.ListShown, (std::vector<std::string>{"a.fb2", "b.FB2"}));
    EXPECT_EQ(host.Caption, " click on the file name to load it");
    // The list closed without a click: no book.
    host.ClickRow = -1;
    EXPECT_EQ(Open(folder / "two.rar"), "");
    EXPECT_TRUE(messages.empty());
}

// The book chosen out of an archive, by itself or through the list, is the
// choice of the book being opened: the bound book keeps its own.
TEST_F(ArchiveInputTest, TheChoiceGoesIntoTheBookBeingOpened) {
    RarBuilder::Write(Fs("one.rar"), {{"a.fb2", "book"}});
    RarBuilder::Write(Fs("two.rar"), {{"a.fb2", "book a"}, {"b.fb2", "book b"}});
    host.ClickRow = 1;
    core::Session().ArchiveBookPath = "bound choice";
    const std::pair<const char*, const char*> cases[] = {{"one.rar", "a.fb2"},
                                                         {"two.rar", "b.fb2"}};
    for (const auto& [name, chosen] : cases) {
        core::BookSession opened;
        std::string path = folder / name, ext = "rar";
        bool found = false;
        CheckInputArchveFile(opened, path, ext, found);
        EXPECT_TRUE(found) << name;
        EXPECT_EQ(opened.ArchiveBookPath, Unpacked(chosen)) << name;
        EXPECT_EQ(path, opened.ArchiveBookPath) << name;
        EXPECT_TRUE(opened.InputFromArchive) << name;
    }
    EXPECT_EQ(core::Session().ArchiveBookPath, "bound choice");
    EXPECT_FALSE(core::Session().InputFromArchive);
}

TEST_F(ArchiveInputTest, AnArchiveThatGaveNoBookIsNotUnpackedAgain) {
    // The list closed without a click: the user is not asked a second time.
    ASSERT_TRUE(WriteZip(Fs("two.zip"), {{"a.fb2", "book a"}, {"b.fb2", "book b"}}));
    RarBuilder::Write(Fs("two.rar"), {{"a.fb2", "book a"}, {"b.fb2", "book b"}});
    for (const char* name : {"two.zip", "two.rar"}) {
        host.Lists = 0;
        EXPECT_EQ(Open(folder / name), "") << name;
        EXPECT_EQ(host.Lists, 1) << name;
    }
    // The size cap's message comes once.
    ArchiveInput().UnpackSizeCap = 10;
    EXPECT_EQ(Open(folder / "two.zip"), "");
    EXPECT_EQ(messages.size(), 1u);
    ArchiveInput().UnpackSizeCap = 1000;
    // Another kind of archive under the wrong name is still unpacked by its content.
    RarBuilder::Write(Fs("rar inside.zip"), {{"a.fb2", "book a"}});
    EXPECT_EQ(Open(folder / "rar inside.zip"), Unpacked("a.fb2"));
}

TEST_F(ArchiveInputTest, RarEntryErrorsAreShownAndTheGoodBookStays) {
    RarBuilder::Write(Fs("bad.rar"), {{"a.fb2", "book a"}, {"b.txt", "text", false, true}});
    EXPECT_EQ(Open(folder / "bad.rar"), Unpacked("a.fb2"));
    EXPECT_EQ(messages, std::vector<std::string>{"CRC error"});
    EXPECT_EQ(box.Shown.back().Title, "Error");

    messages.clear();
    RarBuilder::Write(Fs("locked.rar"), {{"a.fb2", "book a", true}});
    EXPECT_EQ(Open(folder / "locked.rar"), "");
    EXPECT_FALSE(core::FileExists(Unpacked("a.fb2")));
    EXPECT_TRUE(messages.empty());

    ExtractRarArchive(folder / "missing.rar", "");
    EXPECT_EQ(messages.back(), "Cannot open " + core::ToFsPath(folder / "missing.rar"));
}

TEST_F(ArchiveInputTest, HostileNamesStayInsideTheExtractionFolder) {
    core::Core().ErrorLogFile = folder / "errors.log";
    ASSERT_TRUE(WriteZip(Fs("evil.zip"), {{"../x.fb2", "evil"}, {"ok.fb2", "book"}}));
    EXPECT_EQ(Open(folder / "evil.zip"), Unpacked("ok.fb2"));
    RarBuilder::Write(Fs("evil.rar"), {{"../y.fb2", "evil"}, {"ok.fb2", "book"}});
    // The first entry is skipped, not written outside.
    EXPECT_EQ(Open(folder / "evil.rar"), Unpacked("ok.fb2"));
    EXPECT_FALSE(core::FileExists(folder / "x.fb2"));
    EXPECT_FALSE(core::FileExists(folder / "y.fb2"));
    // Each left-out entry is told with its reason, on screen and in the log.
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& [message, name] :
         {std::pair{messages[0], "../x.fb2"}, std::pair{messages[1], "../y.fb2"}}) {
        EXPECT_NE(message.find("were left out"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string(name) + ": its name leads outside the folder"),
                  std::string::npos)
            << message;
    }
    EXPECT_NE(core::ReadWholeFile(core::Core().ErrorLogFile)
                  .find("../y.fb2: its name leads outside the folder"),
              std::string::npos);
}

// A small archive whose book unpacks past the book limit (lowered here) stops
// at the limit with a message, leaves no partial file and gives no book.
TEST_F(ArchiveInputTest, ABookOverTheBookLimitIsNotUnpacked) {
    ArchiveInput().BookSizeCap = 1 << 20;
    const std::string zeros(3 << 20, '\0');
    ASSERT_TRUE(WriteZip(Fs("bomb.zip"), {{"zeros.fb2", zeros}}));
    RarBuilder::Write(Fs("bomb.rar"), {{"zeros.fb2", zeros}});
    for (const char* archive : {"bomb.zip", "bomb.rar"}) {
        messages.clear();
        EXPECT_EQ(Open(folder / archive), "") << archive;
        EXPECT_FALSE(core::FileExists(Unpacked("zeros.fb2"))) << archive;
        ASSERT_EQ(messages.size(), 1u) << archive;
        EXPECT_NE(messages[0].find("zeros.fb2 unpacks to more than 1 MB"), std::string::npos)
            << messages[0];
    }
}

// An archive past the size cap is refused with a message, and what it had
// unpacked by then is removed at once.
TEST_F(ArchiveInputTest, AnArchivePastTheSizeCapStopsAndLeavesNothing) {
    ArchiveInput().UnpackSizeCap = 1000;
    const std::string a(800, 'a'), b(800, 'b');
    ASSERT_TRUE(WriteZip(Fs("big.zip"), {{"a.fb2", a}, {"b.fb2", b}}));
    RarBuilder::Write(Fs("big.rar"), {{"a.fb2", a}, {"b.fb2", b}});
    for (const char* archive : {"big.zip", "big.rar"}) {
        SCOPED_TRACE(archive);
        messages.clear();
        EXPECT_EQ(Open(folder / archive), "");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("more than 2 GB"), std::string::npos);
        EXPECT_FALSE(core::FileExists(Unpacked("a.fb2")));
        EXPECT_TRUE(
            std::filesystem::is_empty(core::ToFsPath(core::Globals().UnpackedArchiveFolder)));
    }
}

// A book in a zip locked with a password opens with it; a wrong one is told
// as such when the question comes again.
TEST_F(ArchiveInputTest, ALockedZipOpensWithItsPassword) {
    ASSERT_TRUE(archives::testing::ZipWithTheTool(Fs("locked.zip"),
                                                  {{"a.fb2", "<VuviderBook/>", false, "pw"}}));
    host.Answers = {"wrong", "pw"};
    EXPECT_EQ(Open(folder / "locked.zip"), Unpacked("a.fb2"));
    EXPECT_EQ(core::ReadWholeFile(Unpacked("a.fb2")), "<VuviderBook/>");
    EXPECT_EQ(host.Prompts,
              (std::vector<std::string>{"Please Enter The Password!",
                                        "The password is wrong. Please Enter The Password!"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ArchiveInputTest, EncryptedZipAsksUntilAnEmptyAnswer) {
    ASSERT_TRUE(WriteZip(Fs("p.zip"),
                         {{"a.fb2", "book a", false, "pw"}, {"b.fb2", "book b", false, "pw"}}));
    UnpackZipArchive(core::Session(), folder / "p.zip");
    EXPECT_EQ(MainWin().Book.ArchiveBookPath, "");
    EXPECT_EQ(host.Questions, 1);
    // The user declined: the entries are not told as left out.
    EXPECT_TRUE(messages.empty());
}

// The person who cancels the password box has chosen not to open the book:
// the opening ends without a word, not with a refusal of the file's format.
TEST_F(ArchiveInputTest, ACancelledPasswordEndsTheOpeningQuietly) {
    ASSERT_TRUE(archives::testing::ZipWithTheTool(Fs("locked.zip"),
                                                  {{"a.fb2", "<VuviderBook/>", false, "pw"}}));
    NoBookView view;
    core::BookOpening opening{folder / "locked.zip"};
    Show_book(core::Session(), opening, view);
    EXPECT_EQ(host.Questions, 1);
    EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(ArchiveInputTest, ZipOneFileReplacesTheZipAndDeletesTheSource) {
    const std::string source = Write("book.fb2", "book");
    bool keep = false, remove = true;
    EXPECT_TRUE(ZipOneFile(source, folder / "book.zip", keep));
    EXPECT_TRUE(core::FileExists(source));
    EXPECT_TRUE(ZipOneFile(source, folder / "book.zip", remove));
    EXPECT_FALSE(core::FileExists(source));
    EXPECT_EQ(Open(folder / "book.zip"), Unpacked("book.fb2"));
    EXPECT_FALSE(ZipOneFile(source, folder / "book.zip", remove));
}

}  // namespace
}  // namespace mainwin::testing
