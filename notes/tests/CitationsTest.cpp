// The citation file: its texts byte for byte, where it is found or made, the
// clean-up on saving, the navigation guard and the save-as name.
#include <gtest/gtest.h>

#include <fstream>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "notes/Citations.h"
#include "notes/NotesMessages.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"

namespace {

// The code under test keeps its state in globals: settings, session, clock, current citation and
// book language. SetUp puts them into a known state over a temporary folder, so that no test
// depends on the one before.
class CitationFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::ResetSession();
        core::ResetClock();
        notes::ResetCitations();
        textlib::BookLanguage() = "Russian";
        bookFolder = folder / "book";
        core::MakeDir(bookFolder);
        core::Session().BookName = "story";
        // The session's folder ends in a backslash while bookFolder does not, so the tests add one
        // themselves when they build a path.
        core::Session().LoadedFolder = bookFolder + "\\";
    }
    void TearDown() override {
        // The language is a global reached by reference and would otherwise stay Russian for later
        // tests in the same program.
        textlib::BookLanguage() = "auto";
        core::ResetSession();
    }
    core::TempProgramFolder folder;
    std::string bookFolder;
};

// Russian books use code page 1251. The tag is expected in the template, in the head file and in
// the saved form.
const char* const RussianMeta =
    "<meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">";

TEST_F(CitationFiles, TheBlankTemplateCarriesTheBookLanguagesCharset) {
    // The part that does not depend on the language, so the same text serves for the Russian and
    // the French template.
    const std::string body =
        "<BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:small; MARGIN-BOTTOM:245px; "
        "LINE-HEIGHT:normal; FONT-FAMILY:Times New Roman\" text=#000000 bgColor=#FFFFFF>\r\n"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n</BODY></HTML>";
    EXPECT_EQ(notes::BlankCitationTemplate(),
              std::string("<HTML>\r\n") + RussianMeta + "\r\n" + body);
    // The template is put together on each call, so the new language takes effect at once: only
    // the charset changes, from 1251 to 1252.
    textlib::BookLanguage() = "French";
    EXPECT_EQ(notes::BlankCitationTemplate(),
              "<HTML>\r\n<meta content=\"text/html; charset=windows-1252\" "
              "http-equiv=\"Content-Type\">\r\n" +
                  std::string(body));
}

// The book's file is named as the desktop writes paths.
TEST_F(CitationFiles, TheHeadNamesTheBookWithItsTimeInTheSystemsFormat) {
    core::Clock().ShortDatePattern = "%d.%m.%Y";
    // In order: name, path, time and length. The head turns the path's backslashes into slashes,
    // and 7 March 2026 becomes 07.03.2026 under the pattern set above.
    notes::CitedBook book{"story", "C:\\Books\\story.txt", {2026, 3, 7, 14, 5, 9}, 1234};
    const std::string head =
        "<DIV align=center><B><FONT color=#FF0000>CITATIONS</FONT></B></DIV>"
        "<DIV><B>Book Name: story</B><DIV>"
        "<DIV><B>Book File: <FONT color=#0000FF>C:/Books/story.txt</FONT></B><DIV>"
        "<DIV>&nbsp;&nbsp;<B>created: </B>07.03.2026 14:05:09<DIV>"
        "<DIV>&nbsp;&nbsp;<B>length: </B>1234<DIV>";
    EXPECT_EQ(notes::CitationHeadLine(book), head);
    // The head file is the same head wrapped in HTML and BODY with the charset tag in front, so it
    // can be compared with the head line already checked.
    EXPECT_EQ(notes::CitationHeadFileText(head),
              std::string("<HTML><BODY>\r\n") + RussianMeta + "\r\n" + head + "\r\n</BODY></HTML>");
    // Another locale's short date; midnight gives the date alone.
    core::Clock().ShortDatePattern = "%m/%d/%Y";
    EXPECT_EQ(notes::CitationDateTimeText({2026, 3, 7, 0, 0, 0}), "03/07/2026");
}

TEST_F(CitationFiles, ASavedDocumentLosesItsFrameAndGetsTheSavedForm) {
    // Mixes letter cases on purpose, as tags must be found in any spelling. The first head goes
    // with its title and the title's text; the second begins with an asterisk after its tag and is
    // kept, losing only its META.
    const std::string serialised =
        "<!doctype html><HtMl lang=ru><HeAd><meta charset=x><TITLE>t</TITLE></hEaD>"
        "<head>*kept<META content=y></head>"
        "<PageWalker a=1><body bgcolor=#fff><BODY text=#000>"
        "<BaseFont size=3><DIV>one<A id=()*^^^%^*></a>two</DIV></basefont></Body></hTmL>";
    const std::string cleaned = notes::CleanCitationText(serialised);
    // Left over are the marked head and the entries. The anchor with the odd id is dropped too,
    // which joins "one" and "two" with nothing between them.
    EXPECT_EQ(cleaned, "<head>*kept</head><DIV>onetwo</DIV>");
    // The two colours go into two BODY tags, the background in the first and the text colour in
    // the second, each on its own line ahead of the cleaned entries.
    EXPECT_EQ(notes::SavedCitationText("", "#ffffff", "#000000", cleaned),
              std::string("<HTML>\r\n") + RussianMeta +
                  "\r\n<BODY bgColor=#ffffff>\r\n<BODY TEXT=#000000>\r\n"
                  "<head>*kept</head><DIV>onetwo</DIV>\r\n</BODY></HTML>");
}

TEST_F(CitationFiles, TheSavedFileKeepsTheEntriesOfTheDocument) {
    html::Document doc;
    doc.Load("<HTML><BODY bgColor=#ffffff text=#000000><DIV>kept passage</DIV></BODY></HTML>");
    const std::string path = bookFolder + "\\story.cit";
    ASSERT_TRUE(notes::SaveCitationDocument(doc, path));
    const std::string saved = core::ReadWholeFile(path);
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the text.
    EXPECT_EQ(saved.rfind("<HTML>\r\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("<DIV>kept passage</DIV>"), std::string::npos) << saved;
    // The ending is 16 characters long: the line end takes 2, and the two closing tags 7 each.
    EXPECT_EQ(saved.substr(saved.size() - 16), "\r\n</BODY></HTML>");
}

// A name the file system takes, whose temporary file beside it is too long.
std::string UnwritableName() {
    // 250 letters and the extension make 254, just under the usual limit of 255 for a file name. A
    // temporary name longer by two or more characters goes over it.
    return std::string(250, 'c') + ".cit";
}

TEST_F(CitationFiles, AFailedSaveKeepsTheOldFile) {
    const std::string path = bookFolder + "\\" + UnwritableName();
    // The stream is a temporary object and closes at the end of the statement, so the text is on
    // disk before it is read back.
    std::ofstream(core::ToFsPath(path), std::ios::binary) << "old entries";
    // Shows that the long name itself can be written, so the failure below comes from the save's
    // own temporary file.
    ASSERT_EQ(core::ReadWholeFile(path), "old entries");
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>new entries</DIV></BODY></HTML>");
    EXPECT_FALSE(notes::SaveCitationDocument(doc, path));
    // The new text goes to the temporary file first, so a failure there leaves the target
    // untouched.
    EXPECT_EQ(core::ReadWholeFile(path), "old entries");
    // A target that cannot be written: a folder stands in its place.
    const std::string blocked = bookFolder + "\\blocked.cit";
    core::MakeDir(blocked);
    EXPECT_FALSE(notes::SaveCitationDocument(doc, blocked));
    EXPECT_FALSE(notes::MsgIn(notes::MsgId::CitationNotSaved, false).empty());
}

TEST_F(CitationFiles, FindsOrMakesTheBooksCitationFile) {
    const std::string own = bookFolder + "\\story.cit";
    struct Case {
        const char* Where;  // "own", "citations", "save", "open" or "" for none
        notes::CitationSource Source;
    };
    // One case for each place a citation file can come from. Only the last, where none is found,
    // falls back to the blank template.
    const Case cases[] = {{"own", notes::CitationSource::Own},
                          {"citations", notes::CitationSource::Copied},
                          {"save", notes::CitationSource::Copied},
                          {"open", notes::CitationSource::Copied},
                          {"", notes::CitationSource::Template}};
    // The / binds before the +, so the backslash is added to the joined path. Both settings hold a
    // folder with its closing backslash.
    core::Settings().CitesSaveFolder = folder / "saved" + "\\";
    core::Settings().CitesOpenFolder = folder / "opened" + "\\";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        // Each round first empties all the places. Opening leaves a file at the book's own path,
        // and without this the next case would find that one and report Own.
        core::FileOperation(core::FaDeleteFiles, own);
        core::FileOperation(core::FaDeleteFolderTree, notes::CitationFolder());
        core::FileOperation(core::FaDeleteFolderTree, folder / "saved");
        core::FileOperation(core::FaDeleteFolderTree, folder / "opened");
        core::FileOperation(core::FaDeleteFiles, notes::BlankCitationTemplatePath());
        const std::string where = c.Where;
        std::string original;
        if (where == "own") original = own;
        if (where == "citations") original = notes::CitationFolder() + "\\story.cit";
        if (where == "save") original = folder / "saved" + "\\story.cit";
        if (where == "open") original = folder / "opened" + "\\story.cit";
        if (!original.empty()) {
            // The folder trees were deleted above, so the folder has to be made again before the
            // file can be written into it.
            core::MakeDir(core::FileOperation(core::FaFolderPart, original));
            core::WriteWholeFile(original, "entries of " + where);
        }
        const notes::OpenedCitation got = notes::OpenBookCitationFile();
        EXPECT_EQ(got.Source, c.Source);
        // Wherever the entries came from, the file opened is the one beside the book, and the
        // current file and name are set to match.
        EXPECT_EQ(got.Path, own);
        EXPECT_EQ(notes::Citations().CurrentFile, own);
        EXPECT_EQ(notes::Citations().CurrentName, "story");
        // The head is still to be written only for a file made from the template; a found file is
        // taken to have its own entries.
        EXPECT_EQ(got.HeadPending, where.empty());
        if (where.empty()) {
            // The fallback also leaves the template itself on disk, and the book's file starts as
            // an equal text.
            EXPECT_EQ(core::ReadWholeFile(notes::BlankCitationTemplatePath()),
                      notes::BlankCitationTemplate());
            EXPECT_EQ(core::ReadWholeFile(own), notes::BlankCitationTemplate());
        } else {
            EXPECT_EQ(core::ReadWholeFile(own), "entries of " + where);
            // The found file is copied and not moved, so the original must still be there.
            EXPECT_TRUE(core::FileExists(original));
        }
    }
}

TEST_F(CitationFiles, NoBookIsRefusedAndTheHeadFileReplacesTheTemplate) {
    core::Session().BookName.clear();
    EXPECT_EQ(notes::OpenBookCitationFile().Source, notes::CitationSource::NoBook);
    // A refusal leaves the current file empty, so no later step can write to a file of some
    // earlier book.
    EXPECT_EQ(notes::Citations().CurrentFile, "");
    EXPECT_EQ(notes::MsgIn(notes::MsgId::CitationNoBook, false),
              "cannot create citation file: no book loaded");
    EXPECT_EQ(notes::MsgIn(notes::MsgId::CitationNoBook, true),
              "файл цитат не может быть создан: нет книги");

    core::Session().BookName = "story";
    // Path and length of the input go into the head through CurrentCitedBook. The expected text
    // below is built from the same call, so it holds whatever time the book is given.
    core::Session().InputPath = "C:\\in\\story.txt";
    core::Session().InputLength = 77;
    ASSERT_EQ(notes::OpenBookCitationFile().Source, notes::CitationSource::Template);
    // Must come after the opening, which sets the current file it writes to. The head then
    // replaces the whole template text instead of being added to it.
    ASSERT_TRUE(notes::WriteCitationHeaderFile());
    EXPECT_EQ(core::ReadWholeFile(notes::Citations().CurrentFile),
              notes::CitationHeadFileText(notes::CitationHeadLine(notes::CurrentCitedBook())));
}

TEST(CitationGuard, RefusesWhatTheViewMustNotOpen) {
    const std::pair<const char*, bool> cases[] = {{"about:blank", true},
                                                  {"", true},
                                                  {"res://x", true},
                                                  {"\\\\srv\\x", true},
                                                  {"http:///x", true},
                                                  {"ftp:///x", true},
                                                  {"file:///C:\\a::{b}", true},
                                                  {"file:///C:\\books\\story.cit", false},
                                                  {"http://x", false}};
    for (const auto& [url, refused] : cases)
        EXPECT_EQ(notes::CitationNavigationRefused(url), refused) << url;
}

TEST(CitationSaveAs, TheChosenNameGetsTheCitationExtension) {
    // An extension is replaced and not added to, a name without one gets it, and a name that
    // already has it stays the same.
    EXPECT_EQ(notes::CitationSaveAsTarget("C:\\keep\\x.txt"), "C:\\keep\\x.cit");
    EXPECT_EQ(notes::CitationSaveAsTarget("C:\\keep\\x"), "C:\\keep\\x.cit");
    EXPECT_EQ(notes::CitationSaveAsTarget("C:\\keep\\x.cit"), "C:\\keep\\x.cit");
}

}  // namespace
