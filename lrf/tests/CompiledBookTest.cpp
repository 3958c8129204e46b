/*
 * Joins a small LRS book with the library's writers, turns it into UTF-16 bytes and drives it
 * through the schema check, the Typemill compiler and, where LRS2LRF_PROGRAM is defined, the
 * external converter. The compiled books are decoded again and compared with the text that went
 * in. The parts are gathered in the shared lrf::Lrf() state, so the layout is prepared before
 * labels and buttons are added. Other tests break copies of the same book to see them refused, or
 * hand it to the editor's validate and compile calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ShellWait.h"
#include "lrf/BookInformation.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrsEditor.h"
#include "lrf/ObjectFragments.h"
#include "lrf/StyleSection.h"
#include "lrf/tests/LrfFixture.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"
#include "platform/xml/XmlDocument.h"
#include "textlib/CodePageConversions.h"

namespace {

namespace fs = std::filesystem;
using lrftest::LrfTest;

// A book joined from the pieces as the LRS writers join them, with a front
// page and one text page written here.
class CompiledBook : public LrfTest {
  protected:
    // Returns the document as UTF-16 bytes. The parts are joined in document order, which differs
    // from the order in which they are made: the head comes last but stands first. Only one
    // byte-order mark is allowed, at offset 0, so the parts behind the head must bring none.
    std::string JoinBook() {
        lrf::PrepareLrsLayout();
        // The title and author are raw here, while the page head below is already escaped because
        // it goes into the markup as it is. The id "a_b c" comes back as FBabc: the underscore and
        // the blank are dropped and FB is put in front.
        request_ = {"Tom & Jerry <2>", "Smith & Sons", "", "a_b c"};
        lrf::Lrf().LrsOddPageHead = "Smith &amp; Sons";
        lrf::Lrf().LrsPageNumber = 1;
        lrf::AddPageTocLabel("<B>Fish &amp; chips</B> &lt;1&gt;", 1, false, false);
        std::string page =
            "<Page pagestyle=\"ps_gen\" objid=\"pg_h\">\r\n<TextBlock textstyle=\"ts_h\" "
            "objid=\"tb_h0\" blockstyle=\"bs_h\"><P>Smith &amp; Sons<CR/><CR/>Tom &amp; Jerry "
            "&lt;2&gt;</P></TextBlock>\r\n</Page>\r\n\r\n"
            "<Page pagestyle=\"ps_gen\" objid=\"pg_1\"><BlockSpace xspace=\"20\" yspace=\"0\"/>"
            "<TextBlock textstyle=\"ts_p\" objid=\"tb_1\" blockstyle=\"bs_p\"><P/>" +
            lrf::MakeLrsPageHeaderLine(1) +
            "<P/><P>Fish &amp; chips &lt;1&gt;</P><CR/><P/><P>Back to the start</P>"
            "<P/></TextBlock></Page>\r\n</Main>\r\n\r\n";
        // The header line carries the byte 0x12 where the page total belongs. With one text page
        // it becomes 1, which gives the "1/1" that CheckBook looks for. If the byte were absent,
        // find would return npos and replace would throw.
        page.replace(page.find('\x12'), 1, "1");
        std::string objectsAndBody;
        std::string refpage = "pg_h", refobj = "tb_h0";
        lrf::AppendLrsButton("bt_1", refpage, refobj);
        lrf::AddLastPageTocLabel(page);
        std::string body = textlib::CodePageToUtf16(page, 1252, false);
        std::string style = lrf::WriteLrsStyleSection(false);
        // The section is closed before LrsObjectsText is read for the return value, or the joined
        // text would lack what this call adds.
        lrf::CloseLrsObjectsSection();
        std::string head = lrf::WriteLrsBookInformation({"", false, true, false, request_});
        return head + body + style + lrf::Lrf().LrsObjectsText +
               textlib::CodePageToUtf16("</NyraZentel>", 1252, false);
    }

    fs::path WriteWorkFolder(const std::string& book) {
        fs::path work = fs::path(folder_.Fs()) / "TmpOut";
        fs::create_directories(work);
        std::ofstream(work / "tmp.lrs", std::ios::binary) << book;
        std::ofstream(work / "VarnelImgTumb.gif", std::ios::binary) << "GIF89a<\0P\0 thumb";
        return work;
    }

    // An ASSERT in here returns from this function only, not from the test that calls it, and it
    // needs the void return type.
    static void CheckBook(const lrfread::Book& book, int screenWidth) {
        EXPECT_EQ(book.Head.ScreenWidth, screenWidth);
        const std::u16string& info = book.DocumentInfo;
        // The document information is still XML, so the entities are expected as written; the page
        // texts further down are compared decoded.
        EXPECT_NE(info.find(u"<Title reading=\"\">Tom &amp; Jerry &lt;2&gt;</Title>"),
                  std::u16string::npos);
        EXPECT_NE(info.find(u"<Author reading=\"\">Smith &amp; Sons</Author>"),
                  std::u16string::npos);
        EXPECT_NE(info.find(u"<BookID>FBabc</BookID>"), std::u16string::npos);

        std::vector<std::u16string> texts;
        std::string error;
        for (const lrfread::Object* text : book.OfType(lrfcommon::ObjText)) {
            std::vector<lrfread::TextItem> items;
            ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
            texts.push_back(lrfread::TextPlain(items));
        }
        auto holds = [&texts](const std::u16string& wanted) {
            for (const auto& t : texts)
                if (t.find(wanted) != std::u16string::npos) return true;
            return false;
        };
        EXPECT_TRUE(holds(u"Smith & Sons"));
        EXPECT_TRUE(holds(u"Tom & Jerry <2>"));
        EXPECT_TRUE(holds(u"Fish & chips <1>"));
        EXPECT_TRUE(holds(u"1/1  Smith & Sons"));

        std::vector<lrfread::ContentsEntry> toc;
        const lrfread::Object* contents = book.Find(book.Head.ContentsId);
        ASSERT_NE(contents, nullptr);
        ASSERT_TRUE(lrfread::DecodeContents(contents->StreamData, toc, error)) << error;
        std::vector<std::u16string> labels;
        for (const auto& entry : toc) labels.push_back(entry.Label);
        // The order counts: the first and last page entries precede the page's own label, though
        // JoinBook adds that label before the last page's. The label has lost its bold tags and
        // its entities are decoded.
        EXPECT_EQ(labels,
                  (std::vector<std::u16string>{u"First Page", u"Last Page", u"Fish & chips <1>"}));
    }
};

TEST_F(CompiledBook, BothModelsCompileAndReadBack) {
    for (const auto& [device, width] : {std::pair{"Kavo Varnel", 600}, {"Kavo Reader", 584}}) {
        SCOPED_TRACE(device);
        // The first book left its labels and objects in shared state. The second starts from a
        // fresh one, with its device set before the layout is prepared.
        lrf::ResetLrf();
        core::Settings().LrfDevice = device;
        std::string book = JoinBook();
        ASSERT_EQ(book.substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(book.find("\xFF\xFE", 2), std::string::npos);
        fs::path work = WriteWorkFolder(book);
        xml::XmlParseError check = xml::ParseXmlDocument(book, LRS_SCHEMA);
        EXPECT_TRUE(check.Ok) << check.Reason << " at line " << check.Line;

        typemill::CompileResult compiled = typemill::CompileLrsFile(book, work);
        ASSERT_TRUE(compiled.Ok) << (compiled.Messages.empty() ? "" : compiled.Messages[0]);
        lrfread::Book byTypemill;
        std::string error;
        ASSERT_TRUE(lrfread::ReadBook(compiled.Book, byTypemill, error)) << error;
        CheckBook(byTypemill, width);

#ifdef LRS2LRF_PROGRAM
        fs::path out = work / "tool.lrf";
        // The converter is a separate process that reads tmp.lrs from disk, whereas Typemill was
        // given the bytes in memory.
        ASSERT_TRUE(core::RunArgumentsAndWait(
            {core::FromFsPath(LRS2LRF_PROGRAM), core::FromFsPath((work / "tmp.lrs").string()),
             core::FromFsPath(out.string())},
            core::FromFsPath(work.string())));
        lrfread::Book byTool;
        ASSERT_TRUE(lrfread::ReadBookFile(out.string(), byTool, error)) << error;
        CheckBook(byTool, width);
#endif
    }
}

TEST_F(CompiledBook, SchemaRefusesWhatTheCompilersRefuse) {
    std::string book = JoinBook();
    // Changes the first match in a fresh copy. Both strings are converted because the book is
    // UTF-16, and the text searched for must occur, since replace throws on npos.
    auto replaced = [&book](const std::string& from, const std::string& to) {
        std::string a = textlib::CodePageToUtf16(from, 1252, false);
        std::string b = textlib::CodePageToUtf16(to, 1252, false);
        std::string text = book;
        text.replace(text.find(a), a.size(), b);
        return text;
    };
    // An underscore in the id, an id with nothing after FB, a bare ampersand and an unknown
    // element. The ampersand already breaks plain XML; the other three are well-formed and fail on
    // the schema alone.
    const std::pair<const char*, const char*> cases[] = {
        {"<BookID>FBabc</BookID>", "<BookID>FB_abc</BookID>"},
        {"<BookID>FBabc</BookID>", "<BookID>FB</BookID>"},
        {"<P>Fish &amp; chips", "<P>Fish & chips"},
        {"<P>Back to the start</P>", "<P>Back <Unknown/></P>"},
    };
    for (const auto& [from, to] : cases) {
        xml::XmlParseError check = xml::ParseXmlDocument(replaced(from, to), LRS_SCHEMA);
        EXPECT_FALSE(check.Ok) << to;
        EXPECT_GT(check.Line, 0) << to;
    }
}

// The joined book passes in both modes; broken copies fail with the mode's
// prefix, the reason and the error position.
TEST_F(CompiledBook, EditorValidationInBothModes) {
    const std::string book = lrf::DecodeLrsFileBytes(JoinBook()).Text;
    // CR and LF side by side show that the text is decoded: in UTF-16 a zero byte would stand
    // between them.
    ASSERT_NE(book.find("\r\n"), std::string::npos);
    std::string unknown = book;
    // An empty element closes itself, so this copy stays well-formed and only the schema can
    // object.
    unknown.insert(unknown.find("<P>Back"), "<Bogus/>");
    std::string unclosed = book;
    // The next closing TextBlock tag meets an open Span, which fails with or without the schema.
    unclosed.insert(unclosed.find("<P>Back"), "<Span>");
    struct Case {
        const std::string* text;
        bool schema;
        std::string message;
        std::string sound;
    } cases[] = {
        {&book, true, "No errors (against schema)", "NoParseError.wav"},
        {&book, false, "No errors (against namespace)", "NoParseError.wav"},
        {&unknown, true, "Error against schema. ", "ParseError.wav"},
        {&unknown, false, "No errors (against namespace)", "NoParseError.wav"},
        {&unclosed, false, "Error against namespace. ", "ParseError.wav"},
        {&unclosed, true, "Error against schema. ", "ParseError.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        lrf::LrsValidation v = lrf::ValidateLrsText(*c.text, c.schema, LRS_SCHEMA);
        EXPECT_EQ(v.Message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(v.Sound, c.sound);
        EXPECT_EQ(v.Ok, v.StatusText.empty());
        if (!v.Ok) {
            EXPECT_GT(v.Message.size(), c.message.size()) << "the reason follows";
            EXPECT_EQ(v.StatusText, "Error pos: " + std::to_string(v.ErrorPos));
        }
    }
    // A schema that cannot be loaded makes even the good book fail instead of passing unchecked.
    EXPECT_FALSE(lrf::ValidateLrsText(book, true, "/no/such/schema.xsd").Ok);
}

#ifdef LRS2LRF_PROGRAM
TEST_F(CompiledBook, EditorCompilesWithTheConverter) {
    const std::string book = lrf::DecodeLrsFileBytes(JoinBook()).Text;
    const fs::path work = fs::path(folder_.Fs()) / "LrsValidator";
    fs::create_directories(work);
    const fs::path program = fs::path(LRS2LRF_PROGRAM);
    for (const auto& entry : fs::directory_iterator(program.parent_path()))
        if (entry.path().filename().string().find("ZentelParser") != std::string::npos)
            fs::copy_file(entry.path(), work / entry.path().filename());
    // The name is fixed: the loop at the end swaps the converter by writing a script under the
    // same name.
    fs::copy_file(program, work / "lrs2lrf");
    std::ofstream(work / "VarnelImgTumb.gif", std::ios::binary) << "GIF89a<\0P\0 thumb";
    lrf::LrsCompileRequest request;
    request.Text = book;
    request.WorkFolder = core::FromFsPath(work.string());
    request.OutputFolder = core::FromFsPath((fs::path(folder_.Fs()) / "Kavo Varnel").string());

    lrf::LrsCompileResult made = lrf::CompileLrsText(request);
    ASSERT_TRUE(made.Ok) << made.Message;
    const std::string name = fs::path(core::ToFsPath(made.BookPath)).filename().string();
    // 17 characters: "Fc_" (3), ten digits and four for the ending. The digits fill positions 3 to
    // 12, so the first other character is at 13.
    EXPECT_EQ(name.size(), 17u);
    EXPECT_EQ(name.substr(0, 3), "Fc_");
    EXPECT_EQ(name.find_first_not_of("0123456789", 3), 13u);
    lrfread::Book compiled;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(made.BookPath), compiled, error)) << error;

    // Converters that write an empty book or nothing at all: a failure, also
    // right after a good run left its tmp.lrf behind.
    for (const char* script : {"#!/bin/sh\nexit 1\n", "#!/bin/sh\n: > tmp.lrf\n"}) {
        SCOPED_TRACE(script);
        fs::remove(work / "lrs2lrf");
        // The first script writes no book; the second ends with success but leaves a zero-byte
        // tmp.lrf, so the exit code alone cannot decide. The stream is closed at the end of the
        // statement, before the script runs.
        std::ofstream(work / "lrs2lrf") << script;
        fs::permissions(work / "lrs2lrf", fs::perms::owner_all);
        lrf::LrsCompileResult failed = lrf::CompileLrsText(request);
        EXPECT_FALSE(failed.Ok);
        EXPECT_EQ(failed.Message, "failed to make Kavo Varnel file");
    }
}
#endif

}  // namespace
