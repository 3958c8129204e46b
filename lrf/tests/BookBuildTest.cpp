/*
 * Runs lrf::BuildLrsBook with shell scripts in place of the two compilers, Typemill and lrs2lrf,
 * and checks what the person gets: the book file, the message box, the sound and the handover to a
 * reader program. A test writes its script first, then calls PrepareLrsWorkFolder, then builds.
 * The fixture's box, recorder and callbacks fill vectors and a counter, which loops over cases
 * clear where a check needs a fresh start. One test runs the real compilers, when their paths are
 * defined for the build. The last tests only join or write the document source and search it as
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "lrf/ExportCommands.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/ObjectFragments.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrf/tests/LrfFixture.h"
#include "lrf/tests/RecordedSounds.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/Commands.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/EventLoop.h"

namespace {

namespace fs = std::filesystem;
using lrftest::LrfTest;

using lrftest::ReadBytes;
using lrftest::WorkFolder;
using lrftest::WriteFakeTypemill;
// Scripts that stand in for Typemill. An empty book counts as no book: the first two rows of the
// failure test expect the same reason for NoBook and EmptyBook, apart from the language.
const char* const NoBook = lrftest::TypemillMakesNothing;
const char* const EmptyBook = lrftest::TypemillMakesEmptyBook;
const char* const GoodBook = lrftest::TypemillKeepsDocument;

// Sends the outside effects of a build into members: boxes to boxes_, sounds to recorded_, opened
// books to opened_, validator calls to validatorCalls_.
class BookBuild : public LrfTest {
  protected:
    // The base SetUp comes first because the output path is built from its folder. The Books
    // folder is only named here, so a build has to create it unless the test has done so.
    void SetUp() override {
        LrfTest::SetUp();
        lrf::ResetLrfExport();
        lrf::PrepareLrsLayout();
        core::SetMsgBoxHost(&boxes_);
        // The fresh settings play no sounds; the recorder takes them.
        core::Settings().WinPlaySounds = 1;
        // The returned value tells the build whether a reader program took the book. It is read at
        // the time of the call, so a test can change handedOver_ between builds.
        lrftest::FixtureBook().OnMadeBook = [this](const std::string& p) {
            opened_.push_back(p);
            return handedOver_;
        };
        mainwin::RegisterCommand("OpenLrsInValidator",
                                 [this](const mainwin::CommandArgs&) { ++validatorCalls_; });
        output_ = fs::path(folder_.Fs()) / "Books" / "book.lrf";
        request_.OutputFile = core::FromFsPath(output_.string());
        request_.BookId = "123";
    }
    // The command and the box host refer to this fixture, so both are taken away before its
    // members are destroyed.
    void TearDown() override {
        mainwin::UnregisterCommand("OpenLrsInValidator");
        core::SetMsgBoxHost(nullptr);
        lrf::ResetLrfExport();
        LrfTest::TearDown();
    }
    // One page with one text block. The text brings its own closing Main tag, while most cases of
    // the book source test further down leave it out.
    static std::string Body() {
        return "<Page pagestyle=\"ps_gen\" objid=\"pg_1\"><TextBlock textstyle=\"ts_p\" "
               "objid=\"tb_1\" blockstyle=\"bs_p\"><P>text</P></TextBlock></Page>\r\n"
               "</Main>\r\n\r\n";
    }

    fs::path output_;
    core::ScriptedMsgBox boxes_;
    lrftest::RecordedSounds recorded_;
    // These two are references into boxes_ and recorded_ and stay below them, because members are
    // initialised in the order of their declaration.
    std::vector<std::string>& messages_ = boxes_.Messages;
    std::vector<std::string>& sounds_ = recorded_.Played;
    std::vector<std::string> opened_;
    int validatorCalls_ = 0;
    // The answer of OnMadeBook. True stands for a reader program that took the book, which raises
    // no notice.
    bool handedOver_ = true;
};

// A compiler that makes no book, saying why as Typemill does of a book too
// big for its object table.
const char* const TypemillTooManyObjects =
    "#!/bin/sh\necho 'Too many objects: 78693, a book holds at most 65486'\nexit 1\n";

// Puts an executable script into the tools folder, where its presence alone decides whether there
// is a second compiler. The temporary stream closes at the end of its statement, so the script is
// complete before it gets its permissions. Tests that write it remove it again, so that a later
// test does not find it.
void WriteFakeLrs2lrf(const char* script) {
    const fs::path tools(core::ToFsPath(core::Globals().VarnelToolsFolder));
    fs::create_directories(tools);
    std::ofstream(tools / "lrs2lrf", std::ios::binary) << script;
    fs::permissions(tools / "lrs2lrf", fs::perms::owner_all);
}

// A book that no compiler makes: the box says so in the interface's
// language with each compiler's reason (or that it gave none), and the older
// book stays.
TEST_F(BookBuild, FailedBuildsSayWhyAndKeepTheOlderBook) {
    // The style chooses the first line of the box, "lrf-file" for Simple and "Kavo Varnel file"
    // for Advanced. One line follows for each compiler that was tried, so a row without lrs2lrf
    // has two lines and a row with it has three.
    struct Case {
        const char* typemill;
        const char* lrs2lrf;  // none: not in the tools folder
        lrf::LrsBookStyle style;
        bool russian;
        bool validate;
        std::string message;
    } cases[] = {
        {NoBook, nullptr, lrf::LrsBookStyle::Simple, false, false,
         "failed to make lrf-file\nTypemill made no book and said nothing"},
        {EmptyBook, nullptr, lrf::LrsBookStyle::Simple, true, true,
         "lrf файл не создан\nTypemill не создал книгу и ничего не сообщил"},
        {TypemillTooManyObjects, nullptr, lrf::LrsBookStyle::Advanced, false, true,
         "failed to make Kavo Varnel file\nTypemill made no book: Too many objects: 78693, a "
         "book holds at most 65486"},
        {TypemillTooManyObjects, "#!/bin/sh\necho 'line 7: Unknown tag <Pge>'\nexit 1\n",
         lrf::LrsBookStyle::Advanced, true, false,
         "Kavo Varnel файл не создан\nTypemill не создал книгу: Too many objects: 78693, a book "
         "holds at most 65486\nlrs2lrf не создал книгу: line 7: Unknown tag <Pge>"},
        {NoBook, "#!/bin/sh\n: > \"$2\"\n", lrf::LrsBookStyle::Simple, false, false,
         "failed to make lrf-file\nTypemill made no book and said nothing\nlrs2lrf made no "
         "book and said nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages_.clear();
        sounds_.clear();
        validatorCalls_ = 0;
        core::Settings().RusHelp = c.russian;
        core::Settings().LrfValidateFailed = c.validate ? 1 : 0;
        // The older book is written anew for each row, so the check of its bytes below speaks of
        // this build alone.
        fs::create_directories(output_.parent_path());
        std::ofstream(output_, std::ios::binary) << "older book";
        WriteFakeTypemill(c.typemill);
        // Removes a script left by an earlier row or test, since a row with a null lrs2lrf must
        // find none. Removing a file that is not there is no error.
        fs::remove(fs::path(core::ToFsPath(core::Globals().VarnelToolsFolder)) / "lrs2lrf");
        if (c.lrs2lrf) WriteFakeLrs2lrf(c.lrs2lrf);
        // Comes after the fake is written, because the work folder has to hold this row's Typemill
        // when the build starts.
        lrf::PrepareLrsWorkFolder();
        EXPECT_FALSE(lrf::BuildLrsBook({Body(), c.style, "", false, false, request_}));
        EXPECT_EQ(messages_, std::vector<std::string>{c.message});
        // The validator is called once for a failed book if LrfValidateFailed is on, and not at
        // all if it is off, whatever the style.
        EXPECT_EQ(validatorCalls_, c.validate ? 1 : 0);
        EXPECT_TRUE(sounds_.empty());
        // This list is not cleared in the loop, so the check covers the earlier rows too.
        EXPECT_TRUE(opened_.empty());
        EXPECT_EQ(ReadBytes(output_), "older book");
        // After a failure the Advanced style leaves the joined source tmp.lrs in the work folder,
        // and the Simple style leaves none.
        EXPECT_EQ(fs::exists(WorkFolder() / "tmp.lrs"), c.style == lrf::LrsBookStyle::Advanced);
    }
}

// A book Typemill cannot make is made by lrs2lrf beside it, as if Typemill
// had made it: no box, the book delivered, opened and sounded.
TEST_F(BookBuild, ABookTypemillCannotMakeIsMadeByLrs2lrf) {
    // With this setting on, the handover in opened_ shows that a book by the second compiler is
    // treated like one by the first.
    core::Settings().LrfAutoLoadBook = 1;
    WriteFakeTypemill(TypemillTooManyObjects);
    // The script writes to its second argument, the path of the book to make. The text has no line
    // end, so the output can be compared byte for byte.
    WriteFakeLrs2lrf("#!/bin/sh\nprintf 'made by lrs2lrf' > \"$2\"\n");
    lrf::PrepareLrsWorkFolder();
    EXPECT_TRUE(
        lrf::BuildLrsBook({Body(), lrf::LrsBookStyle::Advanced, "", false, false, request_}));
    // The streamed part is evaluated only when the check fails, so messages_[0] is not read from
    // an empty list.
    EXPECT_TRUE(messages_.empty()) << messages_[0];
    EXPECT_EQ(ReadBytes(output_), "made by lrs2lrf");
    EXPECT_EQ(opened_, std::vector<std::string>{request_.OutputFile});
    fs::remove(fs::path(core::ToFsPath(core::Globals().VarnelToolsFolder)) / "lrs2lrf");
}

// A compile the person cancelled (Esc in the main window) ends there: the
// other compiler does not start, and the box says the run was cancelled.
TEST_F(BookBuild, ACancelledCompileStartsNoOtherCompiler) {
    // The file "running" appears in the work folder once the script has started. With exec the
    // sleep takes the place of the shell, so ending the process ends the sleep and leaves no child
    // behind.
    WriteFakeTypemill("#!/bin/sh\n: > running\nexec sleep 30\n");
    WriteFakeLrs2lrf("#!/bin/sh\nprintf 'made by lrs2lrf' > \"$2\"\n");
    lrf::PrepareLrsWorkFolder();
    // The pump runs while the build waits. It asks for the cancel only after the script has
    // started, so the cancel meets a running compile and not one still to come.
    winapi::SetMessagePump([] {
        if (fs::exists(WorkFolder() / "running")) core::ShellWait().CancelRequested = true;
    });
    EXPECT_FALSE(
        lrf::BuildLrsBook({Body(), lrf::LrsBookStyle::Advanced, "", false, false, request_}));
    // The pump is global and would go on setting the cancel flag in later builds, so it is taken
    // out straight after this one.
    winapi::SetMessagePump(nullptr);
    // The box has no line for lrs2lrf although its script is in place and would have made a book,
    // which shows that it was not started.
    EXPECT_EQ(messages_, std::vector<std::string>{"failed to make Kavo Varnel file\nTypemill "
                                                  "was cancelled"});
    EXPECT_FALSE(fs::exists(output_));
    fs::remove(fs::path(core::ToFsPath(core::Globals().VarnelToolsFolder)) / "lrs2lrf");
}

#if defined(TYPEMILL_PROGRAM) && defined(LRS2LRF_PROGRAM)
// A book of more objects than Typemill's table holds (22,000 pages of a block
// and a text each) with the program's own compilers: lrs2lrf makes it whole.
TEST_F(BookBuild, ABookOverTypemillsObjectTableIsMadeWhole) {
    const fs::path reader(core::ToFsPath(core::Globals().ReaderToolsFolder));
    const fs::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    fs::create_directories(reader);
    fs::create_directories(varnel);
    fs::copy_file(TYPEMILL_PROGRAM, reader / "Typemill", fs::copy_options::overwrite_existing);
    const fs::path lrs2lrf(LRS2LRF_PROGRAM);
    // Files with ZentelParser in their name are copied beside lrs2lrf. The search looks inside the
    // name, so a prefix or an ending does not matter.
    for (const auto& entry : fs::directory_iterator(lrs2lrf.parent_path()))
        if (entry.path().filename().string().find("ZentelParser") != std::string::npos)
            fs::copy_file(entry.path(), varnel / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    fs::copy_file(lrs2lrf, varnel / "lrs2lrf", fs::copy_options::overwrite_existing);
    // A page, its block and its text are three objects, so 22000 pages make 66000, which is 514
    // more than the 65486 quoted in the fake message above.
    constexpr int Pages = 22000;
    std::string body;
    for (int i = 1; i <= Pages; ++i) {
        const std::string n = std::to_string(i);
        body += "<Page pagestyle=\"ps_gen\" objid=\"pg_" + n +
                "\"><TextBlock textstyle=\"ts_p\" objid=\"tb_" + n +
                "\" blockstyle=\"bs_p\"><P>page " + n + "</P></TextBlock></Page>\r\n";
    }
    body += "</Main>\r\n\r\n";
    lrf::PrepareLrsWorkFolder();
    // Copied after PrepareLrsWorkFolder because copy_file does not create the target folder.
    fs::copy_file(fs::path(FC_VARNEL_TOOLS) / "VarnelImgTumb.gif",
                  WorkFolder() / "VarnelImgTumb.gif");
    EXPECT_TRUE(lrf::BuildLrsBook({body, lrf::LrsBookStyle::Advanced, "", false, false, request_}));
    EXPECT_TRUE(messages_.empty()) << messages_[0];
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(output_.string(), book, error)) << error;
    // The count of pages read back shows that none was dropped on the way through the second
    // compiler.
    EXPECT_EQ(book.OfType(lrfcommon::ObjPage).size(), static_cast<size_t>(Pages));
}
#endif

// Both styles deliver the same way and differ in what is left behind: Simple removes the work
// folder, Advanced keeps it.
TEST_F(BookBuild, MadeBookReplacesTheOutputOpensAndSounds) {
    for (const auto style : {lrf::LrsBookStyle::Simple, lrf::LrsBookStyle::Advanced}) {
        const bool simple = style == lrf::LrsBookStyle::Simple;
        SCOPED_TRACE(simple ? "simple" : "advanced");
        opened_.clear();
        sounds_.clear();
        // Removing the whole folder makes the build create it again, and no book of the pass
        // before can be taken for the new one.
        fs::remove_all(output_.parent_path());
        core::Settings().LrfAutoLoadBook = 1;
        WriteFakeTypemill(GoodBook);
        lrf::PrepareLrsWorkFolder();
        ASSERT_TRUE(fs::exists(WorkFolder() / "Typemill"));
        EXPECT_TRUE(lrf::BuildLrsBook({Body(), style, "", false, false, request_}));
        EXPECT_TRUE(messages_.empty());
        const std::string book = ReadBytes(output_);
        ASSERT_GT(book.size(), 2u);
        EXPECT_EQ(book.substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(opened_, std::vector<std::string>{request_.OutputFile});
        ASSERT_EQ(sounds_.size(), 1u);
        EXPECT_NE(sounds_[0].find("gunshot.wav"), std::string::npos);
        EXPECT_EQ(fs::exists(WorkFolder()), !simple) << "the simple style removes TmpOut";
        // No partly written file may stay beside the finished book.
        EXPECT_FALSE(fs::exists(output_.string() + ".part~"));
    }
}

// The test flag works in opposite ways. In the Simple style it opens the book although the setting
// is off, and in the Advanced style it keeps the book closed although the setting is on.
TEST_F(BookBuild, OpeningFollowsTheSettingAndTheTestFlag) {
    struct Case {
        lrf::LrsBookStyle style;
        bool autoLoad, test, opened;
    } cases[] = {
        {lrf::LrsBookStyle::Simple, false, false, false},
        {lrf::LrsBookStyle::Simple, false, true, true},
        {lrf::LrsBookStyle::Advanced, true, true, false},
        {lrf::LrsBookStyle::Advanced, true, false, true},
    };
    for (const Case& c : cases) {
        opened_.clear();
        core::Settings().LrfAutoLoadBook = c.autoLoad ? 1 : 0;
        request_.TestBook = c.test;
        WriteFakeTypemill(GoodBook);
        lrf::PrepareLrsWorkFolder();
        EXPECT_TRUE(lrf::BuildLrsBook({Body(), c.style, "", false, false, request_}));
        EXPECT_EQ(opened_.size(), c.opened ? 1u : 0u);
    }
}

// A book no reader program took is announced with its path; one that was
// taken is not.
TEST_F(BookBuild, ABookNoReaderTookSaysWhereItIs) {
    core::Settings().LrfAutoLoadBook = 1;
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        handedOver_ = taken;
        // The notice of the first pass, where no reader took the book, would otherwise still be
        // there in the second pass, which expects none.
        lrf::Lrf().MadeBookNotice.clear();
        WriteFakeTypemill(GoodBook);
        lrf::PrepareLrsWorkFolder();
        // A book that no reader took is still a successful build; only the status text differs.
        EXPECT_TRUE(
            lrf::BuildLrsBook({Body(), lrf::LrsBookStyle::Advanced, "", false, false, request_}));
        EXPECT_EQ(lrf::MadeBookStatus(),
                  taken ? "" : " the book was made: " + core::ToFsPath(request_.OutputFile));
    }
}

// The compile itself succeeds here and the delivery fails, so the box names the output path and
// gives no compiler's reason. The folder in the way stays, and no sound is played.
TEST_F(BookBuild, AnOutputThatCannotBeWrittenIsAFailure) {
    WriteFakeTypemill(GoodBook);
    lrf::PrepareLrsWorkFolder();
    fs::create_directories(output_);  // a folder where the book should go
    EXPECT_FALSE(
        lrf::BuildLrsBook({Body(), lrf::LrsBookStyle::Simple, "", false, false, request_}));
    EXPECT_EQ(messages_, std::vector<std::string>{"failed to make lrf-file\nfile save failed: " +
                                                  request_.OutputFile});
    EXPECT_TRUE(sounds_.empty());
    EXPECT_TRUE(fs::is_directory(output_));
}

TEST_F(BookBuild, DocumentPiecesInOrder) {
    const std::string doc =
        lrf::JoinLrsDocument({Body(), lrf::LrsBookStyle::Simple, "", false, false, request_});
    ASSERT_EQ(doc.substr(0, 2), "\xFF\xFE");
    // The document is joined from several pieces, and only its start may carry the byte order
    // mark.
    EXPECT_EQ(doc.find("\xFF\xFE", 2), std::string::npos);
    // Finds ASCII text in the UTF-16 document by adding a zero byte after each letter, so it works
    // for ASCII only. The braces build a string of two characters; parentheses would mean a count
    // and a character.
    auto at = [&doc](const std::string& ascii) {
        std::string wide;
        for (char ch : ascii) wide += std::string{ch, '\0'};
        return doc.find(wide);
    };
    const size_t pieces[] = {at("<BookInformation>"), at("<Main>"),  at("objid=\"pg_1\""),
                             at("</Main>"),           at("<Style>"), at("<Objects></Objects>"),
                             at("</NyraZentel>")};
    for (size_t i = 0; i < std::size(pieces); ++i) {
        // A missing piece has to stop the test here, because npos is the largest size_t and would
        // pass the order check as the right-hand value.
        ASSERT_NE(pieces[i], std::string::npos) << i;
        if (i > 0) {
            EXPECT_LT(pieces[i - 1], pieces[i]) << i;
        }
    }
    // The closing tag has 13 characters of two bytes each, hence 26.
    EXPECT_EQ(doc.size() - at("</NyraZentel>"), 26u) << "nothing after the root end";
}

}  // namespace

namespace {

// The joined document for one set of boxes and settings, as UTF-8.
class JoinedDocument : public BookBuild {
  protected:
    std::string Joined(const lrf::LrsBuildRequest& request) {
        // The layout is prepared again because the case has changed settings since SetUp. The
        // first two bytes are the byte order mark, which is dropped before the conversion.
        lrf::PrepareLrsLayout();
        return winapi::Utf16LeToUtf8(lrf::JoinLrsDocument(request).substr(2));
    }
};

TEST_F(JoinedDocument, EdgeCasesOfTheBookSource) {
    const std::string page =
        "<Page pagestyle=\"ps_gen\" objid=\"pg_1\"><TextBlock textstyle=\"ts_p\" "
        "objid=\"tb_1\" blockstyle=\"bs_p\"><P>text</P></TextBlock></Page>\r\n";
    // A cover page of the given width and a fixed height of 750, followed by the plain page.
    auto cover = [&page](int width) {
        return "\r\n<Page pagestyle=\"ps_cov\" objid=\"pg_cov\">\r\n" +
               lrf::MakeLrsCoverImageBlock(width, 750) + "</Page>\r\n\r\n" + page;
    };
    struct Case {
        const char* name;
        // A function and not a ready request, because its changes to the settings, the request and
        // the export state must come after the reset at the top of the loop.
        std::function<lrf::LrsBuildRequest()> setUp;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"no cover: the contents begin with the first page",
         [&] {
             return lrf::LrsBuildRequest{page + "</Main>\r\n\r\n", {}, "", false, false, request_};
         },
         {"<TOC>\r\n<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">First Page</TocLabel>",
          "<Objects></Objects>"},
         {"pg_cov", "streem_cov"}},
        {"empty boxes: untitled and unknown, no title page",
         [&] {
             // A single blank counts as empty, for the title as well as for the author.
             request_.Title = request_.Author = " ";
             return lrf::LrsBuildRequest{page, {}, "", false, false, request_};
         },
         {"<Title reading=\"\">untitled</Title>", "<Author reading=\"\">unknown</Author>",
          "refobj=\"tb_1\" refpage=\"pg_1\">First Page"},
         {"pg_h"}},
        {"a title and an author with letters the page lacks keep them as references",
         [&] {
             // The bare "&" has to become "&amp;" while the numeric references stay as they are.
             // The absent "&amp;#" would show a reference escaped twice.
             request_.Title = "Ksi&#281;ga & more";
             request_.Author = "Bo&#382;ena N&#283;mcov&#225;";
             return lrf::LrsBuildRequest{page, {}, "", false, false, request_};
         },
         {"<Title reading=\"\">Ksi&#281;ga &amp; more</Title>",
          "<Author reading=\"\">Bo&#382;ena N&#283;mcov&#225;</Author>"},
         {"&amp;#"}},
        {"book id 123",
         [&] { return lrf::LrsBuildRequest{page, {}, "", false, false, request_}; },
         {"<BookID>FB123</BookID>"},
         {}},
        {"book id FB7",
         [&] {
             // An id that already begins with FB gets no second one, whereas the plain 123 of the
             // row before becomes FB123.
             request_.BookId = "FB7";
             return lrf::LrsBuildRequest{page, {}, "", false, false, request_};
         },
         {"<BookID>FB7</BookID>"},
         {}},
        {"contents off",
         [&] {
             core::Settings().LrfToc = 0;
             return lrf::LrsBuildRequest{page, {}, "", false, false, request_};
         },
         {},
         {"<TOC>", "TocLabel"}},
        {"a cover 560 wide: its stream is the only object",
         [&] {
             // Adds the stream to the export state, so it has to run after ResetLrf.
             lrf::AddLrsImageStream("VarnelImgCover.gif", "streem_cov");
             return lrf::LrsBuildRequest{cover(560), lrf::LrsBookStyle::Simple, "", true, false,
                                         request_};
         },
         {"topskip=\"25\" sidemargin=\"20\"",
          "<TOC>\r\n<TocLabel refobj=\"im_cov\" refpage=\"pg_cov\">Book Cover</TocLabel>",
          "<Objects>\r\n\r\n<ImageStream encoding=\"GIF\" file=\"VarnelImgCover.gif\" "
          "objid=\"streem_cov\">"},
         {"First Page", "<Button"}},
        {"a cover 559 wide",
         [&] { return lrf::LrsBuildRequest{cover(559), {}, "", true, false, request_}; },
         {"sidemargin=\"20\""},
         {}},
        {"12 pt at 110 %",
         [&] {
             core::Settings().LrfTextSize = 12;
             // The font size comes out as 72, and 110 % of it is 79.2, written as 79.
             core::Settings().LrfLineSkip = 110;
             return lrf::LrsBuildRequest{page, {}, "", false, false, request_};
         },
         {"objid=\"ts_p1\" fontfacename=\"Vellumin-Mid\" fontsize=\"72\" fontwidth=\"72\"",
          "baselineskip=\"79\""},
         {}},
        {"9 pt at 10 %",
         [&] {
             core::Settings().LrfTextSize = 9;
             // Ten per cent of the font size 50 would be 5, but the line skip is expected to be
             // 10, so a lower bound applies.
             core::Settings().LrfLineSkip = 10;
             return lrf::LrsBuildRequest{page, {}, "", false, false, request_};
         },
         {"fontsize=\"50\"", "baselineskip=\"10\""},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases change the state, the settings and the request, so all three are set back before
        // the next one. The output folder is set after the reset, as it is part of that state.
        lrf::ResetLrf();
        lrftest::UseFixtureSettings();
        request_.Title = "The Book";
        request_.Author = "A. Writer";
        request_.BookId = "123";
        lrf::Lrf().TmpOutFolder = folder_.Fs();
        const lrf::LrsBuildRequest request = c.setUp();
        const std::string text = Joined(request);
        for (const std::string& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s;
        for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
    }
}

// The header line of page 3 of 120 names the author, page 4 the title.
TEST_F(JoinedDocument, HeaderLinesOfALongBook) {
    // The header lines take their names from this state, so it is filled before they are made.
    lrf::Lrf().LrsOddPageHead = "A. Writer";
    lrf::Lrf().LrsEvenPageHead = "The Book";
    std::string body = lrf::MakeLrsPageHeaderLine(3) + lrf::MakeLrsPageHeaderLine(4);
    // The lines carry the byte \x12 where the total number of pages belongs, and here it is
    // replaced by 120.
    core::ReplaceAll(body, "\x12", "120");
    EXPECT_NE(body.find("<Italic>3/120  A. Writer</Italic>"), std::string::npos);
    EXPECT_NE(body.find("<Italic>4/120  The Book</Italic>"), std::string::npos);
}

}  // namespace
