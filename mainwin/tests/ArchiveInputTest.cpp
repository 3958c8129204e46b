#include <algorithm>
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
    // The program's own zip, of the 64-bit kind (version 4.5).
    const std::string book = Write("own.fb2", "<VuviderBook>a book</VuviderBook>");
    bool deleteSource = false;
    ASSERT_TRUE(ZipOneFile(book, folder / "own.bin", deleteSource));
    EXPECT_TRUE(IsZipFile(folder / "deflated.rar"));
    EXPECT_TRUE(IsZipFile(folder / "stored.zip"));
    EXPECT_FALSE(IsZipFile(book));
    EXPECT_EQ(Open(folder / "deflated.rar"), Unpacked("a.fb2"));
    EXPECT_EQ(Open(folder / "stored.bin"), Unpacked("a.fb2"));
    EXPECT_EQ(Open(folder / "stored.zip"), Unpacked("a.fb2"));
    EXPECT_EQ(Open(folder / "own.bin"), Unpacked("own.fb2"));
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

// Every way an archive gives no book is told as such, not as a format the
// program cannot open: damaged (cut short, or no archive under an archive's
// name), locked, holding no book of the program (empty, a picture alone, a
// book whose name leads outside, after the message that left it out), or no
// book chosen from its list.
TEST_F(ArchiveInputTest, AnArchiveThatGivesNoBookSaysWhy) {
    const std::string book(3000, 'b');
    ASSERT_TRUE(WriteZip(Fs("whole.zip"), {{"a.fb2", book, true}, {"b.fb2", book, true}}));
    const std::string zip = core::ReadWholeFile(folder / "whole.zip");
    Write("cut.zip", zip.substr(0, zip.size() / 2));
    const std::string rar = RarBuilder::Build({{"a.fb2", book}});
    Write("cut.rar", rar.substr(0, rar.size() / 2));
    Write("text.rar", "a text that is no archive at all");
    RarBuilder::Write(Fs("locked.rar"), {{"a.fb2", "book", true}});
    ASSERT_TRUE(WriteZip(Fs("empty.zip"), {}));
    ASSERT_TRUE(WriteZip(Fs("picture.zip"), {{"cover.jpg", "a picture's bytes"}}));
    ASSERT_TRUE(WriteZip(Fs("outside.zip"), {{"../x.fb2", "a book"}}));
    ASSERT_TRUE(WriteZip(Fs("two.zip"), {{"a.fb2", "book a"}, {"b.fb2", "book b"}}));
    const std::string damaged = "The archive is damaged, or it is no zip or rar archive: ";
    const std::string noBook = "The archive holds no book that this program opens: ";
    const std::pair<const char*, std::string> cases[] = {
        {"cut.zip", damaged},
        {"cut.rar", damaged},
        {"text.rar", damaged},
        {"locked.rar",
         "The rar archive is locked with a password, and this program opens no locked rar "
         "archive: "},
        {"empty.zip", noBook},
        {"picture.zip", noBook},
        {"outside.zip", noBook},
        {"two.zip", "No book of the archive was chosen, none was opened: "},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        messages.clear();
        std::string path = folder / name, ext;
        bool ok = true;
        CheckInputFile(core::Session(), path, ext, ok);
        EXPECT_FALSE(ok);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), message + "\r\n" + core::ToFsPath(folder / name));
        // Only the entry left out is told before.
        EXPECT_EQ(messages.size(), std::string(name) == "outside.zip" ? 2u : 1u);
    }
}

// Older archivers write book names in code page 866, unflagged: the book
// comes out under its name, and the list shows the names as they read.
TEST_F(ArchiveInputTest, BookNamesInCodePage866OpenUnderTheirNames) {
    const std::string kapitan = "\x8A\xA0\xAF\xA8\xE2\xA0\xAD.txt",
                      igrok = "\x88\xA3\xE0\xAE\xAA.txt";
    ASSERT_TRUE(WriteZip(Fs("one.zip"), {{kapitan, std::string(152 * 1024, 'a')}}));
    ASSERT_TRUE(WriteZip(Fs("two.zip"), {{kapitan, "book a"}, {igrok, "book b"}}));
    std::string path = folder / "one.zip", ext;
    bool ok = false;
    CheckInputFile(core::Session(), path, ext, ok);
    EXPECT_TRUE(ok) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(path, Unpacked(core::AnsiText("Капитан.txt")));
    host.ClickRow = 1;
    const std::string chosen = Open(folder / "two.zip");
    std::vector<std::string> shown = host.ListShown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(chosen, Unpacked(core::AnsiText(shown[1])));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Игрок.txt", "Капитан.txt"}));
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
