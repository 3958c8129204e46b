/*
 * Builds whole iLiad pages from one sample book and checks the text that comes out. The fixture
 * puts the book, its description, pictures and cover in place, and Build sends a copy of the book
 * through one of three builders. One test compares full pages with golden files, one changes a
 * single setting, request field or piece of the book per row and looks for text that must appear
 * or be absent, and one checks that unresolved notes stop a builder before it writes its work
 * file.
 */
#include <cstdlib>
#include <functional>
#include <string>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/tests/IliadFixture.h"

namespace iliadtest {
namespace {

// Selects the function that Build calls. The first two report failure through a flag; Output has
// no such flag.
enum class Builder { Word, OpenDozevi, Output };

class BookHtmlTest : public IliadTest {
  protected:
    // The cover's path and tag are written straight into the shared output state, so no cover has
    // to be made before a builder runs. The hyphenation service is replaced by a counter that
    // leaves the text unchanged, which keeps the golden pages free of soft hyphens from a real
    // pass.
    void SetUp() override {
        IliadTest::SetUp();
        BookFile("book.html0", Data("book.html0"));
        BookFile("bookDescription.html0", Data("bookDescription.html0"));
        BookFile("pic1.jpg");
        BookFile("pic2.png");
        iliad::IliadOutput().IliadCoverPicturePath = BookFile("cover.jpg");
        iliad::IliadOutput().IliadBookCoverTag = "<IMG src=\"cover.jpg\">";
        bookdoc::MakerServices().Use(&hyphenation_);
    }
    static std::string Data(const std::string& name) {
        return core::ReadWholeFile(std::string(FC_TEST_DATA) + "/" + name);
    }
    // The builders edit the text in place, so html is taken by value and the caller's book stays
    // as it was. The flag is cleared on each call and therefore speaks only for the latest build;
    // after Output it stays false.
    std::string Build(Builder builder, std::string html, const iliad::IliadHtmlRequest& request) {
        failed_ = false;
        if (builder == Builder::Word) iliad::MakeIliadWordHtml(html, failed_, request);
        if (builder == Builder::OpenDozevi) iliad::MakeIliadOpenDozeviHtml(html, failed_, request);
        if (builder == Builder::Output) iliad::MakeIliadOutputHtml(html, request);
        return html;
    }
    std::string Build(Builder builder, const iliad::IliadHtmlRequest& request = {"The Road"}) {
        return Build(builder, Data("book.html0"), request);
    }
    bool failed_ = false;
    // Adds up over all builds of one test, because Build does not reset it.
    int hyphenated_ = 0;
    // Counts the soft-hyphen passes.
    struct Hyphenation : bookdoc::IMakerServices {
        // Refers to the fixture's own count, so a test can read the passes without asking the
        // service.
        int& passes;
        explicit Hyphenation(int& count) : passes(count) {}
        void InsertSoftHyphens(std::string&) override { ++passes; }
    } hyphenation_{hyphenated_};
};

// Each builder gets the same book with default options, so a difference between the golden files
// comes from the builder alone.
TEST_F(BookHtmlTest, GoldenPagesOfTheThreeBuilders) {
    const std::pair<Builder, const char*> golden[] = {
        {Builder::Word, "golden_word.htm"},
        {Builder::OpenDozevi, "golden_opendozevi.htm"},
        {Builder::Output, "golden_output.htm"},
    };
    for (const auto& [builder, file] : golden) {
        const std::string page = Build(builder);
        // With FC_UPDATE_GOLDEN set, the new page replaces the golden file before the comparison
        // reads it, so such a run accepts whatever the builders give. Check the changed golden
        // files by eye before keeping them.
        if (std::getenv("FC_UPDATE_GOLDEN") != nullptr)
            core::WriteWholeFile(std::string(FC_TEST_DATA) + "/" + file, page);
        EXPECT_EQ(page, Data(file)) << file;
        // The work file must hold exactly the text handed back.
        EXPECT_EQ(core::ReadWholeFile(iliad::WorkHtmlPath()), page) << file;
        EXPECT_FALSE(failed_);
    }
    // The notes and the text, each once.
    EXPECT_EQ(hyphenated_, 4);
}

// Each row changes one thing from the defaults and names only the text that this change affects,
// so unrelated changes to the page do not disturb it.
TEST_F(BookHtmlTest, OptionsChangeThePage) {
    struct Row {
        const char* name;
        Builder builder;
        // May change the settings, the book text or the request. A row with an empty function
        // checks what the defaults do, as "grey colours" and "hyphenation on" show.
        std::function<void(core::SettingsState&, std::string& book, iliad::IliadHtmlRequest&)> set;
        std::vector<std::string> present, absent;
    };
    const std::string wordBreak = "page-break-before";
    const Row rows[] = {
        {"keep colours",
         Builder::Word,
         [](auto& s, auto&, auto&) { s.IliadGrayScale = 1; },
         {"<FONT color=#ff0000>Red"},
         {}},
        {"grey colours",
         Builder::OpenDozevi,
         [](auto&, auto&, auto&) {},
         {"<FONT color=#000000>Red"},
         {"#ff0000"}},
        {"justify off",
         Builder::Word,
         [](auto& s, auto&, auto&) { s.IliadJustify = 0; },
         {"<DIV style=\"text-align:left\">&nbsp;&nbsp;&nbsp;&nbsp;First"},
         {"text-align:justify\">&nbsp;&nbsp;&nbsp;&nbsp;First"}},
        {"justify off",
         Builder::OpenDozevi,
         [](auto& s, auto&, auto&) { s.IliadJustify = 0; },
         {"<DIV align=left style=\"line-height:10.45pt\">&nbsp;&nbsp;&nbsp;&nbsp;First"},
         {}},
        {"page breaks off",
         Builder::Word,
         [](auto& s, auto&, auto&) { s.IliadPageBreaks = 0; },
         {"</DIV><BR style=\"FONT-SIZE:8pt\"><BR style=\"FONT-SIZE:8pt\"><H2 id=BookAuthor"},
         {wordBreak, "<HR>"}},
        {"line height normal",
         Builder::OpenDozevi,
         [](auto& s, auto&, auto&) { s.IliadLineHeight = "normal"; },
         {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First"},
         {"line-height"}},
        {"no text size",
         Builder::OpenDozevi,
         [](auto& s, auto&, auto&) { s.IliadTextSize = "x"; },
         {},
         {"line-height"}},
        {"empty title",
         Builder::Word,
         [](auto&, auto&, auto& r) { r.Title = "  "; },
         {"<HTML><HEAD><TITLE>The Road</TITLE></HEAD><BODY style"},
         {}},
        {"empty title",
         Builder::OpenDozevi,
         [](auto&, auto&, auto& r) { r.Title = ""; },
         {"<HEAD><STYLE><!--@page"},
         {}},
        {"no BODY tag",
         Builder::Word,
         [](auto&, std::string& book, auto&) {
             // Only the opening tag is taken out. The builder must still keep the chapter text,
             // but the page then has neither the author nor the cover image.
             book = core::RegExpReplace(book, "<BODY[^>]*>", "", true);
         },
         {"Chapter One"},
         {"<BODY", "Ivan Petrov", "iLiadCoverImage", "</HEAD><HEAD>"}},
        {"test book",
         Builder::Word,
         [](auto&, auto&, auto& r) { r.TestBook = true; },
         {"<A href=\"#n1\">1</A>", "Note one."},
         {"mso-element"}},
        {"no footnotes",
         Builder::OpenDozevi,
         [](auto& s, auto&, auto&) { s.IliadMakeFootnotes = 0; },
         {"<A name=n2>"},
         {"sdfootnoteanc"}},
        {"hyphenation off",
         Builder::Word,
         [](auto& s, auto&, auto&) { s.IliadHyphenate = 0; },
         {"Second&nbsp;note"},
         {}},
        {"hyphenation on",
         Builder::Word,
         [](auto&, auto&, auto&) {},
         {"Second note", "text-align:justify\">&nbsp;&nbsp;&nbsp;&nbsp;Second note"},
         {}},
        {"no credit",
         Builder::OpenDozevi,
         [](auto&, auto&, auto& r) { r.SkipCredit = true; },
         {},
         {"FCSIGN"}},
        {"no description page",
         Builder::Word,
         [](auto&, auto&, auto& r) { r.SkipDescriptionPage = true; },
         {},
         {"Title Info"}},
        {"dashes",
         Builder::Word,
         [](auto& s, auto&, auto&) { s.IliadDashes = "short"; },
         {"- Dialogue line, - he said", "Note two, - with"},
         {"\x97"}},
    };
    for (const Row& row : rows) {
        // The settings are shared by all rows and must be reset before each one. Otherwise
        // IliadGrayScale = 1 from "keep colours" would still hold in "grey colours", and its red
        // text would not turn to #000000.
        core::SetDefaultIliadSettings();
        std::string book = Data("book.html0");
        iliad::IliadHtmlRequest request{"The Road"};
        // Runs after the reset and before the build, since the builder reads the settings while it
        // works.
        row.set(core::Settings(), book, request);
        const std::string page = Build(row.builder, book, request);
        for (const std::string& text : row.present)
            EXPECT_NE(page.find(text), std::string::npos) << row.name << ": " << text << "\n"
                                                          << page;
        for (const std::string& text : row.absent)
            EXPECT_EQ(page.find(text), std::string::npos) << row.name << ": " << text << "\n"
                                                          << page;
    }
}

// The book has a link to n1 and a paragraph with that anchor, yet the builders cannot take it as a
// note and must give up.
TEST_F(BookHtmlTest, NotesThatCannotBeFoundStopTheBuilder) {
    for (Builder builder : {Builder::Word, Builder::OpenDozevi}) {
        // Removes a page left by an earlier build, so that the last check proves this build wrote
        // none.
        core::DeleteFiles(iliad::WorkHtmlPath());
        std::string book =
            "<BODY><DIV align=justify>See<A href=\"#n1\">1</A></DIV><DIV><A name=n1>1</A> "
            "One.</DIV>";
        // Forty paragraphs of 47 characters put 1880 characters of plain text after the note, so
        // it does not stand at the end of the book.
        for (int i = 0; i < 40; ++i) book += "<DIV align=justify>More text of the book.</DIV>";
        Build(builder, book, {"t"});
        // Failure shows in two ways: the flag is set, and no work file is left for a later step to
        // pick up.
        EXPECT_TRUE(failed_);
        EXPECT_FALSE(core::FileExists(iliad::WorkHtmlPath()));
    }
}

}  // namespace
}  // namespace iliadtest
