/*
 * Runs whole exports of a small Russian book from the fixture and checks what comes out at two
 * levels. With a script that merely copies its input as the compiler, the LRS document itself is
 * searched and compared with golden files. With the real Typemill or lrs2lrf, the finished book is
 * decoded and its text, contents and buttons are compared with the source. The Typemill script or
 * program is put into the tools folder before an export is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "lrf/tests/AdvancedBookFixture.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrf/tests/LrfReadBack.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "platform/xml/XmlDocument.h"

namespace {

namespace fs = std::filesystem;
using lrftest::Fill;
using lrftest::PageHolding;
using lrftest::ReadableLrs;
using lrftest::ReadBack;
using lrftest::ReadBytes;
using lrftest::Squeezed;
using lrftest::WorkFolder;

// What a reader sees of the book, front page first.
std::u16string BookText() {
    // Both this text and the one read back go through Squeezed before they are compared.
    const std::string text =
        "Анна Ли Каменный сад Глава первая Утро было тихим и светлым, как сказано[1] в "
        "старой книге." +
        Fill(" ", "") + " Глава вторая Вечер пришёл поздно[2], и сад уснул." + Fill(" ", "") +
        " Примечания 1. Первое примечание. 2. Второе примечание.";
    return lrfread::Utf8ToUtf16(text);
}

using FirstExport = lrftest::AdvancedBookTest;

TEST_F(FirstExport, GoldenAdvancedDocumentOnBothModels) {
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    for (const auto& [device, golden] : {std::pair{"Kavo Varnel", "AdvancedVarnel.lrs.txt"},
                                         {"Kavo Reader", "AdvancedReader.lrs.txt"}}) {
        SCOPED_TRACE(device);
        core::Settings().LrfDevice = device;
        Make("advanced");
        const std::string document = ReadBytes(WorkFolder() / "tmp.lrs");
        // ReadableLrs drops the first two bytes as the mark, so a shorter document has to stop the
        // test here.
        ASSERT_GT(document.size(), 2u);
        // The script only copies its input, so the output book is tmp.lrs byte for byte.
        EXPECT_EQ(document, ReadBytes(OutputFs()));
        EXPECT_EQ(document.substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(document.find("\xFF\xFE", 2), std::string::npos);
        const std::string text = ReadableLrs(document);
        EXPECT_FALSE(std::regex_search(text, std::regex("[^\\r]\\n"))) << "lines end CR LF";
        // The schema gets the raw document, because the masked text holds DATE where a date
        // belongs.
        const xml::XmlParseError check = xml::ParseXmlDocument(document, LRS_SCHEMA);
        EXPECT_TRUE(check.Ok) << check.Reason << " at line " << check.Line;
        // A run with FC_UPDATE_GOLDEN=1 compares the text with itself and so only renews the
        // golden file.
        EXPECT_EQ(text, lrftest::GoldenText(golden, text));
    }
}

TEST_F(FirstExport, WithLinksOffTheDocumentHoldsNoButtonAndNoBackAnchor) {
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    core::Settings().LrfLinks = 0;
    Make("advanced");
    const std::string text = ReadableLrs(ReadBytes(WorkFolder() / "tmp.lrs"));
    for (const char* absent : {"CharButton", "<Button", "FcRev_", "<A ", "<Ahref", "<Aname"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // The reference mark stays as plain text when its button is left out.
    EXPECT_NE(text.find("сказано[1] в"), std::string::npos);
}

// The book's own picture taken as its cover stands on the cover page only.
TEST_F(FirstExport, TheBooksCoverIsNotRepeatedInTheBody) {
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    const std::string cover = core::JoinPath(core::Session().BookFolder, "pic.png");
    for (const bool fromBook : {false, true}) {
        SCOPED_TRACE(fromBook);
        made_.clear();
        lrf::LrfExport().LrfCoverImageTag = fromBook ? "<IMG src=\"pic.png\">" : "";
        // The cover path is the same in both passes; only the tag tells the writer that the cover
        // came from the book, and then made_ stays empty.
        request_.CoverPicturePath = cover;
        core::Settings().LrfBookStyle = "advanced";
        lrf::MakeAdvancedLrfBook(request_);
        EXPECT_EQ(made_.size(), fromBook ? 0u : 1u);
        const std::string text = ReadableLrs(ReadBytes(WorkFolder() / "tmp.lrs"));
        EXPECT_NE(text.find("pg_cov"), std::string::npos);
    }
}

TEST_F(FirstExport, BothStylesCompileThroughTypemillAndReadBackAsTheBook) {
    const fs::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
    fs::create_directories(tools);
    // The real compiler goes where the other tests put a script, under the same name.
    fs::copy_file(TYPEMILL_PROGRAM, tools / "Typemill", fs::copy_options::overwrite_existing);
    for (const std::string style : {"advanced", "simple"}) {
        SCOPED_TRACE(style);
        // Otherwise the simple pass could read the book left by the advanced one.
        fs::remove(OutputFs());
        Make(style);
        ASSERT_TRUE(fs::exists(OutputFs()));
        const ReadBack read(OutputFs());
        ASSERT_TRUE(read.Ok());
        // The book's text, then the credit lines of the writer and the compiler.
        const std::u16string all = Squeezed(read.AllText());
        const std::u16string book = Squeezed(BookText());
        EXPECT_EQ(all.substr(0, book.size()), book) << lrfread::Utf16ToUtf8(all);
        // The search starts behind the book's text, so a match inside that text cannot satisfy it.
        EXPECT_NE(all.find(u"Foliocrafter", book.size()), std::u16string::npos);

        // The chapter labels of the contents point at the pages of their titles.
        std::vector<lrfread::ContentsEntry> toc;
        std::string error;
        const lrfread::Object* contents = read.Book().Find(read.Book().Head.ContentsId);
        ASSERT_NE(contents, nullptr);
        ASSERT_TRUE(lrfread::DecodeContents(contents->StreamData, toc, error)) << error;
        int chapters = 0;
        for (const lrfread::ContentsEntry& entry : toc) {
            // Entries with other labels are passed over; two chapters and the notes make the 3
            // expected below.
            if (!entry.Label.starts_with(u"Глава") && entry.Label != u"Примечания") continue;
            ++chapters;
            EXPECT_EQ(entry.PageId, PageHolding(read, entry.Label))
                << lrfread::Utf16ToUtf8(entry.Label);
        }
        // Every chapter has its entry, the notes after the second chapter's
        // text too.
        EXPECT_EQ(chapters, 3);
        // The simple style makes no buttons, so the link checks below are for advanced only.
        if (style == "simple") {
            EXPECT_TRUE(read.Buttons().empty());
            continue;
        }
        // The references jump to their notes, the notes back to the references.
        EXPECT_EQ(read.Book().OfType(lrfcommon::ObjImage).size(), 1u);
        // The text of a button against a phrase that stands on its target page: [1] leads to the
        // first note, and 1. leads back to the sentence with [1].
        const std::map<std::u16string, std::u16string> targets = {
            {u"[1]", u"1. Первое примечание."},
            {u"[2]", u"2. Второе примечание."},
            {u"1.", u"сказано[1]"},
            {u"2.", u"поздно[2]"}};
        const auto buttons = read.Buttons();
        ASSERT_EQ(buttons.size(), targets.size());
        for (const auto& [text, page] : buttons) {
            SCOPED_TRACE(lrfread::Utf16ToUtf8(text));
            ASSERT_TRUE(targets.contains(text));
            // Zero is refused first, so that two zeros cannot pass as equal pages.
            EXPECT_NE(page, 0u);
            EXPECT_EQ(page, PageHolding(read, targets.at(text)));
        }
        // If references and notes shared a page, the jump checks could not tell the two directions
        // apart.
        EXPECT_NE(PageHolding(read, u"сказано[1]"), PageHolding(read, u"1. Первое примечание."));
    }
}

#ifdef LRS2LRF_PROGRAM
// The tmp.lrs that the advanced writer leaves compiles with lrs2lrf too.
TEST_F(FirstExport, TheAdvancedSourceCompilesWithLrs2lrf) {
    // Typemill is replaced by the copying script, so lrs2lrf is the only compiler at work on
    // tmp.lrs.
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    Make("advanced");
    const fs::path out = WorkFolder() / "tool.lrf";
    ASSERT_TRUE(core::RunArgumentsAndWait(
        {core::FromFsPath(LRS2LRF_PROGRAM), core::FromFsPath((WorkFolder() / "tmp.lrs").string()),
         core::FromFsPath(out.string())},
        core::FromFsPath(WorkFolder().string())));
    const ReadBack read(out.string());
    ASSERT_TRUE(read.Ok());
    const std::u16string all = Squeezed(read.AllText());
    EXPECT_EQ(all.substr(0, Squeezed(BookText()).size()), Squeezed(BookText()));
    // Two references and two ways back from the notes.
    EXPECT_EQ(read.Buttons().size(), 4u);
}
#endif

}  // namespace
