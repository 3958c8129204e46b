#include <gtest/gtest.h>

#include <algorithm>

#include "bookdoc/CoverFrame.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "corrector/ToolFloat.h"
#include "corrector/forms/ToolFloatF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/archive/tests/ZipBuilder.h"
#include "platform/office/OfficeSuite.h"
#include "platform/wintest/FileDrop.h"

namespace {

using namespace programstart;

class MainWindowStart : public ProgramStart {
  protected:
    // The program started with "keep the book's format": documents are
    // opened through the office suite.
    void StartKeepingTheFormat() {
        Start({});
        ASSERT_TRUE(Ready());
        core::SettingsState& settings = core::Settings();
        settings.KeepBookFormat = true;
        settings.ReformatHTML = false;
    }
};

TEST_F(MainWindowStart, StartsOnABookAndCloses) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(form->IsShown());
    EXPECT_TRUE(form->GetMenuBar()->IsShown());
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - story");
    EXPECT_NE(ViewText().find("First paragraph."), std::string::npos);
    Close();
    EXPECT_TRUE(boxes.Seen.empty());
    EXPECT_TRUE(core::FolderExists(folder / "LastFile"));
}

// A book file dragged from a file manager onto the book's text opens as
// File > open opens it; no link to it goes into the book shown.
TEST_F(MainWindowStart, ABookDroppedOnTheTextOpensIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    const std::string dropped =
        Book("dropped.txt", "Chapter One\r\n\r\nThe one paragraph of the dropped book.\r\n");
    wxWindow* view = form->BookView().View();
    const wxPoint at = view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, 40));
    EXPECT_EQ(wintest::DropFiles(at, {dropped}), "");
    EXPECT_TRUE(Pump(
        [&] { return core::EqualsNoCase(core::Session().InputPath, core::FromFsPath(dropped)); }));
    ASSERT_TRUE(Ready(2));
    EXPECT_NE(ViewText().find("one paragraph of the dropped book"), std::string::npos);
    EXPECT_EQ(ViewText().find("First paragraph."), std::string::npos);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The empty-book command: the book view shows the empty book with the caret
// one character before the end of its first paragraph, and the opening is no
// longer pending once the view has loaded it.
TEST_F(MainWindowStart, TheEmptyBookOpensWithTheCaretInItsFirstParagraph) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(Settle());
    ASSERT_TRUE(mainwin::RunCommand({"NewEmptyBook", {}}));
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(Settle());
    EXPECT_NE(ViewText().find("Start to type here"), std::string::npos) << ViewText();
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - NewBook");
    html::Document* doc = form->FileDoc();
    ASSERT_NE(doc, nullptr);
    html::TextRange caret = html::GetSelection(doc).CreateRange();
    ASSERT_TRUE(caret.IsCollapsed());
    const html::Element* block = caret.ParentElement();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Id(), "FirstPar");
    // The last character of "Start to type here" follows the caret.
    caret.MoveEnd("character", 1);
    EXPECT_EQ(doc->ToUtf8(caret.Text()), "e");
    EXPECT_TRUE(Pump([&] { return form->BookView().Selection().FocusBlock == 0; }, 5000));
    EXPECT_TRUE(core::Session().PendingLoad.Is(core::OpeningMode::Other));
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(MainWindowStart, StartUpBoxIsOnTopWithTheFocus) {
    // The last book of the previous run is gone: the start-up says so in a box.
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    Close();
    ASSERT_TRUE(core::FolderExists(folder / "LastFile"));
    core::FileOperation(core::FaDeleteFolderTree, folder / "LastFile");
    Start({});
    ASSERT_TRUE(Ready());
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("Last loaded file not found"), std::string::npos);
    EXPECT_TRUE(boxes.Seen[0].AboveMainWindow);
    EXPECT_TRUE(boxes.Seen[0].HasFocus);
}

// A settings file that a failing disk damaged after its language field:
// the next start tells it in the language of the last run, in a box above
// the main window that stands where the last run left it.
TEST_F(MainWindowStart, TheDamagedSettingsMessageIsInTheChosenLanguageAboveTheMainWindow) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::Settings().RusHelp = true;
    Close();
    std::string settings = core::ReadWholeFile(folder / "Foliocrafter.ini");
    ASSERT_GT(settings.size(), 400u);
    settings.replace(300, 100, std::string(100, '\x7F'));
    core::WriteWholeFile(folder / "Foliocrafter.ini", settings);
    Start({});
    ASSERT_TRUE(Ready());
    ASSERT_FALSE(boxes.Seen.empty());
    const SeenBox& told = boxes.Seen[0];
    EXPECT_EQ(told.Text.rfind("Файл Foliocrafter.ini повреждён", 0), 0u) << told.Text;
    EXPECT_EQ(told.Text.find("settings were read"), std::string::npos) << told.Text;
    EXPECT_TRUE(told.AboveMainWindow);
    EXPECT_TRUE(told.HasFocus);
}

// The slots that wait for folders not built yet are the wiring test's list:
// the program's own start-up writes none of them into the user's error log.
TEST_F(MainWindowStart, StartUpWritesNoWaitingSlotIntoTheErrorLog) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(Settle());
    const std::string log = core::ReadWholeFile(core::Core().ErrorLogFile);
    EXPECT_EQ(log.find("service not bound"), std::string::npos) << log;
}

TEST_F(MainWindowStart, MissingFileMessageHoldsItsNameAndTheTitleComesBack) {
    const std::string missing = core::ToFsPath(folder / "no such book.html0");
    Start({missing});
    Pump([&] { return !boxes.Seen.empty(); }, 5000);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("no such book.html0"), std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_TRUE(Settle());
    // No book was open: the blank page comes, as at a start without a book.
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - FoliocrafterBlank");
    EXPECT_EQ(form->StatusPanelText("msg"), "");

    // A book opens; a file that cannot be converted leaves it shown, with
    // its title and an empty status.
    std::string book = core::FromFsPath(Book("story.html0", SmallBook));
    form->Show_book(book);
    ASSERT_TRUE(Ready());
    std::string text = core::FromFsPath(Book("plain.pdb", "A document that has no importer."));
    form->Show_book(text);
    ASSERT_EQ(boxes.Seen.size(), 2u);
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - story");
    EXPECT_EQ(form->StatusPanelText("msg"), "");
    EXPECT_NE(ViewText().find("Second paragraph."), std::string::npos);
}

// A first book that cannot be opened leaves the blank page, with the
// corrector window as a start without a book shows it.
TEST_F(MainWindowStart, AFailedFirstBookLeavesTheBlankPageAndTheCorrector) {
    std::filesystem::copy_file(FC_PDFTOHTML_EXE, folder.Fs() + "/pdftohtml");
    Start({Book("broken.pdf", "%PDF-1.4 not a pdf")});
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 8000));
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    EXPECT_NE(boxes.Seen[0].Text.find("cannot convert pdf-file"), std::string::npos);
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - FoliocrafterBlank");
    EXPECT_EQ(core::FileOperation(core::FaFileNameNoExtension, core::CurrentBookFile()),
              "FoliocrafterBlank");
    EXPECT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000));

    // Closed when the program last closed, it stays closed.
    corrector::UnloadToolFloat();
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() == nullptr; }, 3000));
    Close();
    boxes.Seen.clear();
    Start({Book("broken.pdf", "%PDF-1.4 not a pdf")});
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 8000));
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - FoliocrafterBlank");
    EXPECT_EQ(corrector::ToolFloatF::Instance(), nullptr);
}

// A file that cannot be opened leaves the book that was open, its title and
// the corrector window as they were.
TEST_F(MainWindowStart, AFailedOpenLeavesTheOpenBookAndTheCorrector) {
    std::filesystem::copy_file(FC_PDFTOHTML_EXE, folder.Fs() + "/pdftohtml");
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    if (!corrector::ToolFloatF::Instance()) {
        wxUIActionSimulator sim;
        PointAtView(form, sim);
        sim.Char(WXK_F10);
    }
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a PDF the tool cannot read", core::FromFsPath(Book("broken.pdf", "%PDF-1.4 not a pdf"))},
        {"a file that is not there", folder / "missing.txt"},
        {"a format without an importer", core::FromFsPath(Book("plain.pdb", "No importer here."))},
    };
    size_t shown = boxes.Seen.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.path;
        form->Show_book(path);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(boxes.Seen.size(), shown + 1);
        shown = boxes.Seen.size();
        EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - story");
        EXPECT_NE(ViewText().find("Second paragraph."), std::string::npos);
        corrector::ToolFloatF* tool = corrector::ToolFloatF::Instance();
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->IsShown());
    }
}

TEST_F(MainWindowStart, PlainTextOpensAsAStructuredBook) {
    Start({});
    ASSERT_TRUE(Ready());
    const std::string chapter = "\xC3\xEB\xE0\xE2\xE0 ";  // "Chapter" in Windows-1251
    const std::string got =
        OpenAndAsk("road.txt",
                   "Ivan Petrov\r\n\r\nThe Long Road\r\n\r\n\r\n" + chapter +
                       "1\r\n\r\n  The first paragraph of the book starts here and\r\n"
                       "goes on over two lines.\r\n  The second paragraph.\r\n\r\n\r\n" +
                       chapter +
                       "2\r\n\r\n  The third paragraph is long enough to be no subtitle,\r\n"
                       "as a chapter's first paragraph is.\r\n",
                   2,
                   "[document.getElementById('BookAuthor').innerText,"
                   " document.getElementById('BookTitle').innerText,"
                   " document.querySelectorAll('span[id=title]').length,"
                   " document.body.innerText].join('|')");
    EXPECT_EQ(got.rfind("Ivan Petrov|The Long Road|2|", 0), 0u) << got;
    EXPECT_NE(got.find("\xD0\x93\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0 2"), std::string::npos) << got;
    EXPECT_NE(got.find("The first paragraph of the book starts here and goes on over two lines."),
              std::string::npos)
        << got;
    EXPECT_NE(got.find("The second paragraph."), std::string::npos) << got;
}

// Clicks a name of the book list with the pointer once its modal loop runs,
// so that the click ends the loop without one of the test's own; a list that
// is still open after some seconds is closed all the same, and the test fails
// instead of waiting. (The window handles events while it is being shown,
// before its loop runs: the click waits for the loop on a timer.)
class BookListClick : public wxModalDialogHook, public wxTimer {
  public:
    int Row = 0;
    std::vector<std::string> Names;
    BookListClick() { Register(); }
    ~BookListClick() override { Unregister(); }
    // Password boxes seen (boxes that hide what is typed); each is
    // cancelled without being shown.
    int PasswordBoxes = 0;
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxPasswordEntryDialog*>(dialog)) {
            ++PasswordBoxes;
            return wxID_CANCEL;
        }
        list_ = dynamic_cast<mainwin::UnRarF*>(dialog);
        if (list_) {
            for (const wxString& name : list_->ListBooks->GetStrings())
                Names.push_back(std::string(name.utf8_str()));
            ticks_ = 0;
            Start(50);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {
        list_ = nullptr;
        Stop();
    }
    void Notify() override {
        if (!list_ || !list_->IsModal()) return;
        if (ticks_++ == 0) {
            wxUIActionSimulator sim;
            sim.MouseMove(list_->ListBooks->ClientToScreen(PointOfRow()));
            sim.MouseClick();
        } else if (ticks_ > 100) {
            list_->EndModal(wxID_CANCEL);
        }
    }

  private:
    // A point inside the row, as the list finds rows.
    wxPoint PointOfRow() const {
        for (int y = 0; y < list_->ListBooks->GetClientSize().y; ++y)
            if (list_->ListBooks->HitTest(wxPoint(20, y)) == Row) return wxPoint(20, y + 3);
        return wxPoint(-1, -1);
    }
    mainwin::UnRarF* list_ = nullptr;
    int ticks_ = 0;
};

TEST_F(MainWindowStart, OpenDialogTakesABookOutOfAZipThroughTheBookList) {
    Start({});
    ASSERT_TRUE(Ready());
    const std::string zip = folder / "books.zip";
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(zip),
        {{"one.html0", "<HTML><BODY><DIV align=justify>First book.</DIV></BODY></HTML>"},
         {"two.html0", "<HTML><BODY><DIV align=justify>Second book.</DIV></BODY></HTML>"}}));
    OpenAnswer answer(zip);
    BookListClick click;
    click.Row = 1;
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnOpen")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    EXPECT_EQ(click.Names, (std::vector<std::string>{"one.html0", "two.html0"}));
    ASSERT_TRUE(Ready(2));
    EXPECT_NE(ViewText().find("Second book."), std::string::npos) << ViewText();
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "two");
    EXPECT_EQ(core::Settings().OpenFolder, folder.Path() + "\\");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // A locked archive asks for its password; the person who cancels it
    // has no book and is told nothing more.
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(folder / "locked.zip"),
        {{"three.html0", "<HTML><BODY><DIV>Third book.</DIV></BODY></HTML>", false, "pw"}}));
    std::string locked = folder / "locked.zip";
    form->Show_book(locked);
    EXPECT_EQ(click.PasswordBoxes, 1);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "two");
}

// An archive that gives no book, opened through the Open dialog, is told by
// what is wrong with it: one cut short as damaged, one of a picture alone as
// holding no book, never as a format the program cannot open.
TEST_F(MainWindowStart, OpenDialogTellsWhyAnArchiveGivesNoBook) {
    Start({});
    ASSERT_TRUE(Ready());
    const std::string whole = folder / "whole.zip";
    ASSERT_TRUE(archives::testing::WriteZip(core::ToFsPath(whole),
                                            {{"one.html0", std::string(3000, 'a'), true},
                                             {"two.html0", std::string(3000, 'b'), true}}));
    const std::string bytes = core::ReadWholeFile(whole);
    const std::string cut = folder / "cut.zip", picture = folder / "picture.zip";
    core::WriteWholeFile(cut, bytes.substr(0, bytes.size() / 2));
    ASSERT_TRUE(
        archives::testing::WriteZip(core::ToFsPath(picture), {{"cover.jpg", "a picture's bytes"}}));
    const std::pair<std::string, std::string> cases[] = {
        {cut, "The archive is damaged, or it is no zip or rar archive: "},
        {picture, "The archive holds no book that this program opens: "}};
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        boxes.Seen.clear();
        OpenAnswer answer(path);
        wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnOpen")->GetId());
        form->GetEventHandler()->ProcessEvent(open);
        ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 10000));
        Drain();
        ASSERT_EQ(boxes.Seen.size(), 1u) << boxes.Seen[1].Text;
        EXPECT_EQ(boxes.Seen[0].Text.rfind(message, 0), 0u) << boxes.Seen[0].Text;
    }
}

TEST_F(MainWindowStart, ZipOnTheCommandLineOfAFreshProgramFolderOpensItsBook) {
    // The first opening of a fresh folder unpacks before any book made the
    // instance's work folder.
    ASSERT_FALSE(core::FolderExists(folder / "Temp"));
    const std::string zip = folder / "novel.zip";
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(zip),
        {{"novel.html0", "<HTML><BODY><DIV align=justify>The zipped novel.</DIV></BODY></HTML>"}}));
    Start({core::ToFsPath(zip)});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_NE(ViewText().find("The zipped novel."), std::string::npos) << ViewText();
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "novel");
    EXPECT_EQ(core::ReadWholeFile(core::Core().ErrorLogFile).find("cannot make dir"),
              std::string::npos);
}

TEST_F(MainWindowStart, PageReformattedWithItsKeptMarkupOpensAsAStructuredBook) {
    Start({});
    ASSERT_TRUE(Ready());
    core::SettingsState& settings = core::Settings();
    // As the settings dialog sets them: one of the two routes.
    settings.ReformatHTML = true;
    settings.KeepBookFormat = false;
    settings.TxtKeepStyles = settings.TxtKeepBookmarksLinks = settings.TxtKeepPictures = 1;
    settings.FindEpigraphs = 1;
    // A one-pixel picture beside the page.
    Book("pic.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\x01\0"
                                "\x01\0\0\x02\x02\x44\x01\0;",
                                35));
    const std::string got = OpenAndAsk(
        "road.htm",
        "<HTML><BODY>\r\n<P>Ivan Petrov</P>\r\n<P>The Long Road</P>\r\n<P></P>\r\n"
        "<P>CHAPTER ONE</P>\r\n<P></P>\r\n"
        "<P>Wait for me and I will come back,</P>\r\n<P>Only wait very hard.</P>\r\n"
        "<P>K. Simonov</P>\r\n<P></P>\r\n"
        "<P>The first paragraph has <B>bold words</B> and goes on for a while, so that it "
        "reads as text.</P>\r\n<P><IMG src=\"pic.gif\"></P>\r\n"
        "<P>The second one has <A href=\"#n1\">a link</A> in it and goes on for a while as "
        "well.</P>\r\n</BODY></HTML>\r\n",
        2,
        "[document.getElementById('BookAuthor').innerText,"
        " document.getElementById('BookTitle').innerText,"
        " document.querySelector('span[id=title]').innerText.trim(),"
        " document.querySelector('span[id=epigraph]').innerText.trim().replace(/\\s+/g, ' '),"
        " document.querySelector('div[align=justify] b').innerText,"
        " document.querySelector('a[href]').innerText,"
        " (document.querySelector('img') || {}).naturalWidth,"
        " document.body.innerText].join('|')");
    EXPECT_EQ(got.rfind("Ivan Petrov|The Long Road|CHAPTER ONE|"
                        "Wait for me and I will come back, Only wait very hard. K. Simonov|"
                        "bold words|a link|1|",
                        0),
              0u)
        << got;
    EXPECT_NE(got.find("The second one has a link in it and goes on"), std::string::npos) << got;
    EXPECT_EQ(got.find("AAA ERT TYU"), std::string::npos) << got;
    EXPECT_EQ(settings.LastFormatType, "auto");
}

TEST_F(MainWindowStart, RocketBookReformattedOpensAsAStructuredBook) {
    Start({});
    ASSERT_TRUE(Ready());
    core::SettingsState& settings = core::Settings();
    settings.ReformatHTML = true;
    settings.KeepBookFormat = false;
    // The container as the suite's own Rocket output writes it.
    const std::string pages = folder / "rbpages";
    core::MakeDir(pages);
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"river.info", "BODY=one.html\n"},
        {"one.html",
         "<HTML><BODY><P>Ivan Petrov</P><P>The Long River</P><P></P>"
         "<P>CHAPTER ONE</P></BODY></HTML>"},
        {"two.html",
         "<HTML><BODY><P>The first paragraph goes on for a while, so that it reads "
         "as the text of the book.</P></BODY></HTML>"}};
    std::vector<std::string> files;
    for (const auto& [name, text] : entries) {
        files.push_back(core::JoinPath(pages, name));
        core::WriteWholeFile(files.back(), text);
    }
    std::string path = folder / "river.rb";
    ASSERT_TRUE(bookdoc::WriteRbFile(path, files));
    form->Show_book(path);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    std::string got;
    EXPECT_TRUE(
        form->BookView().Script("[document.getElementById('BookAuthor').innerText,"
                                " document.getElementById('BookTitle').innerText,"
                                " document.querySelector('span[id=title]').innerText.trim(),"
                                " document.body.innerText].join('|')",
                                &got));
    EXPECT_EQ(got.rfind("Ivan Petrov|The Long River|CHAPTER ONE|", 0), 0u) << got;
    EXPECT_NE(got.find("The first paragraph goes on for a while"), std::string::npos) << got;
}

TEST_F(MainWindowStart, RtfKeptInItsFormatOpensThroughTheOfficeSuite) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    ASSERT_NO_FATAL_FAILURE(StartKeepingTheFormat());
    const std::string got = OpenAndAsk(
        "harbour.rtf",
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\outlinelevel0\\b\\fs32 heading 1;}}\r\n"
        "\\pard\\plain\\s0 Anna Smith\\par\r\n\\pard\\plain\\s0 The Quiet Harbour\\par\r\n"
        "\\pard\\plain\\s1\\outlinelevel0\\b\\fs32 Morning\\par\r\n"
        "\\pard\\plain\\s0 The boats came in {\\b before dawn}.\\par\r\n}\r\n",
        2,
        "[document.getElementById('BookAuthor').innerText,"
        " document.getElementById('BookTitle').innerText,"
        " document.querySelector('span[id=title]').innerText.trim(),"
        " document.querySelector('div[align=justify] b').innerText].join('|')");
    EXPECT_EQ(got, "Anna Smith|The Quiet Harbour|Morning|before dawn");
}

// An HTML book kept in its format goes through the office suite with the
// style sheet its head links: the sheet is put where the page now points,
// and what the sheet makes bold comes out bold.
TEST_F(MainWindowStart, HtmlKeptInItsFormatTakesTheStyleSheetItLinks) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    ASSERT_NO_FATAL_FAILURE(StartKeepingTheFormat());
    core::WriteWholeFile(folder / "look.css", ".strong { font-weight: bold }\r\n");
    const std::string got = OpenAndAsk(
        "harbour.htm",
        "<HTML><HEAD><TITLE>The Quiet Harbour</TITLE>"
        "<link rel=\"stylesheet\" href=\"styles/look.css\" type=\"text/css\"></HEAD><BODY>"
        "<P>Anna Smith</P><P>The Quiet Harbour</P>"
        "<P>The boats came in <SPAN class=\"strong\">before dawn</SPAN> and left at noon.</P>"
        "<P>The second paragraph of the harbour.</P></BODY></HTML>",
        2,
        "Array.from(document.querySelectorAll('div[align=justify] b'))"
        ".map(function(b){return b.innerText;}).join('|')");
    EXPECT_EQ(got, "before dawn");
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(core::Globals().CssToolsFolder, "look.css")),
              ".strong { font-weight: bold }\r\n");
}

TEST_F(MainWindowStart, ReaderModeHyphenatesTheShownBookAndLeavesTheUsersFileAlone) {
    Start({});
    ASSERT_TRUE(Ready());
    core::SettingsState& settings = core::Settings();
    settings.HyphenateOnLoad = 1;
    settings.EditorModeFlag = false;
    // "Milk" and "cash desk" in Windows-1251: soft hyphens after the first
    // syllables of each.
    const std::string book =
        "<HTML><HEAD><meta content=\"text/html; charset=windows-1251\" "
        "http-equiv=\"Content-Type\"></HEAD><BODY>"
        "<DIV align=justify>\xEC\xEE\xEB\xEE\xEA\xEE \xEA\xE0\xF1\xF1\xE0</DIV>"
        "</BODY></HTML>";
    const std::string shy = "\xC2\xAD";
    const std::string hyphenated = "\xD0\xBC\xD0\xBE" + shy + "\xD0\xBB\xD0\xBE" + shy +
                                   "\xD0\xBA\xD0\xBE \xD0\xBA\xD0\xB0\xD1\x81" + shy +
                                   "\xD1\x81\xD0\xB0";
    EXPECT_EQ(OpenAndAsk("milk.html0", book, 2, "document.body.innerText"), hyphenated);
    EXPECT_EQ(core::ReadWholeFile(folder / "milk.html0"), book);

    // The editor mode shows the book as it is.
    settings.EditorModeFlag = true;
    const std::string plain = OpenAndAsk("cash.html0", book, 3, "document.body.innerText");
    EXPECT_EQ(plain.find(shy), std::string::npos) << plain;
    EXPECT_EQ(core::ReadWholeFile(folder / "cash.html0"), book);
}

TEST_F(MainWindowStart, PdfBookOpensWithoutItsRunningHeads) {
    Start({});
    ASSERT_TRUE(Ready());
    std::filesystem::copy_file(FC_PDFTOHTML_EXE, folder.Fs() + "/pdftohtml");
    std::filesystem::copy_file(FC_HARBOUR_PDF, folder.Fs() + "/harbour.pdf");
    std::string path = folder / "harbour.pdf";
    form->Show_book(path);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string text = ViewText();
    EXPECT_NE(text.find("The seventh page begins here, and the story goes on."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("- 7 -"), std::string::npos) << text;
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "harbour");
}

TEST_F(MainWindowStart, SavedEditsStayInTheOpenedFileAfterARestart) {
    const std::string book = Book("story.html0", SmallBook);
    Start({book});
    ASSERT_TRUE(Ready());
    // The user types into the second paragraph and saves.
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var t=fc.known[2].lastChild; var r=document.createRange(); "
        "r.setStart(t,t.data.length); r.collapse(true); var s=getSelection(); "
        "s.removeAllRanges(); s.addRange(r); document.execCommand('insertText', false, ' TYPED'); "
        "return 'ok';})()"));
    ASSERT_TRUE(Pump([&] { return form->BookView().ViewEditsTaken() > 0; }, 5000));
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    form->GetEventHandler()->ProcessEvent(save);
    EXPECT_NE(core::ReadWholeFile(folder / "story.html0").find("Second paragraph. TYPED"),
              std::string::npos);
    Close();
    EXPECT_TRUE(boxes.Seen.empty());

    // The next start reopens the book with the edit, without a box.
    Start({});
    ASSERT_TRUE(Ready());
    EXPECT_NE(ViewText().find("TYPED"), std::string::npos);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(MainWindowStart, ABookNotFromAnHtml0FileSaysWhereItWasSaved) {
    // A first start without the sample book shows the blank page, no box.
    Start({});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(boxes.Seen.empty());
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    form->GetEventHandler()->ProcessEvent(save);
    const std::string working = core::CurrentBookFile();
    // The status bar writes the path as the desktop does.
    EXPECT_EQ(form->StatusPanelText("msg"),
              "saved in the working file: " + core::ToFsPath(working));
    EXPECT_EQ(core::ReadWholeFile(folder / "FoliocrafterBlank.htm").find("MARGIN-BOTTOM"),
              std::string::npos);
}

// The close asks the view nothing: the book's place in the recent list is
// the last one the view reported when it scrolled.
TEST_F(MainWindowStart, CloseKeepsTheLastScrolledPlaceWithoutAskingTheView) {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 300; ++i)
        html += "<DIV align=justify>Paragraph " + std::to_string(i) + " of a tall book.</DIV>";
    Start({Book("tall.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    ASSERT_TRUE(view.Script("window.scrollTo(0, 800); 'ok'"));
    ASSERT_TRUE(Pump([&] { return view.LastScrollTop() == 800; }));
    Close();
    EXPECT_EQ(mainwin::MainWin().BodyScrollTop, 800);
}

// A teaching book of the Help menu opens at its top as a book of its own: the
// book read before keeps its place in the recent list and its file, and a
// save of the lesson goes to the lesson.
TEST_F(MainWindowStart, ALessonOpensAtItsTopAndLeavesTheBookReadBeforeAsItWas) {
    const auto tall = [](const std::string& what) {
        std::string html = "<HTML><BODY>";
        for (int i = 0; i < 300; ++i)
            html += "<DIV align=justify>" + what + " " + std::to_string(i) + ".</DIV>";
        return html + "</BODY></HTML>";
    };
    const std::string book = tall("Paragraph of a tall book");
    const std::string bookPath = Book("tall.html0", book);
    const std::string lessons = folder / "help\\Self Teaching";
    core::MakeDirWithParents(lessons);
    const std::string lesson = core::JoinPath(lessons, "InterfaceEng.html0");
    core::WriteWholeFile(lesson, tall("A line of the lesson"));
    Start({bookPath});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    webview::WebViewSurface& view = form->BookView();
    ASSERT_TRUE(view.Script("window.scrollTo(0, 800); 'ok'"));
    ASSERT_TRUE(Pump([&] { return view.LastScrollTop() == 800; }));

    wxMenuItem* first = form->Menus().Item("MnMyFirstBook");
    ASSERT_NE(first, nullptr);
    wxMenuItem* interface = nullptr;
    for (wxMenuItem* item : first->GetMenu()->GetMenuItems())
        if (item->GetItemLabelText() == "Interface") interface = item;
    ASSERT_NE(interface, nullptr);
    wxCommandEvent click(wxEVT_MENU, interface->GetId());
    form->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(Ready(2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter - InterfaceEng");
    std::string top;
    ASSERT_TRUE(view.Script("String(document.scrollingElement.scrollTop)", &top));
    EXPECT_EQ(top, "0");
    const std::vector<core::RecentBook>& recent = core::Settings().Recent;
    const auto row = std::find_if(recent.begin(), recent.end(),
                                  [](const core::RecentBook& e) { return e.BookName == "tall"; });
    ASSERT_NE(row, recent.end());
    EXPECT_GT(row->PositionShare, 0.0);
    EXPECT_EQ(core::Session().InputPath, lesson);

    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    form->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(bookPath)), book);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(MainWindowStart, MenuBarShowsElevenMenusAndRunsShowNbsp) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One&nbsp;two.</DIV>"
                "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxMenuBar* bar = form->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 11u);
    const char* const names[] = {"File", "Edit",  "Format",     "Insert",      "View",
                                 "Go",   "Tools", "Convertors", "Make eBooks", "Configuration",
                                 "Help"};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(std::string(bar->GetMenuLabelText(i).utf8_str()),
                  std::string("\xC2\xA0") + names[i]);
    EXPECT_TRUE(bar->IsShown());

    mainwin::MainMenuBar& menus = form->Menus();
    auto opened = [&](int top) {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(top));
        form->GetEventHandler()->ProcessEvent(open);
    };
    opened(4);
    EXPECT_TRUE(menus.Item("MnShowNbsp")->IsEnabled());
    EXPECT_FALSE(menus.Item("MnHideNbsp")->IsEnabled());
    wxCommandEvent show(wxEVT_MENU, menus.Item("MnShowNbsp")->GetId());
    form->GetEventHandler()->ProcessEvent(show);
    EXPECT_NE(form->FileDoc()->Body()->InnerHtml().find('\x7F'), std::string::npos);
    opened(4);
    EXPECT_FALSE(menus.Item("MnShowNbsp")->IsEnabled());
    EXPECT_TRUE(menus.Item("MnHideNbsp")->IsEnabled());
    // The marks reach the view: no plain no-break space is left there.
    std::string shown;
    EXPECT_TRUE(Pump(
        [&] {
            return form->BookView().Script(
                       "Array.from(document.body.textContent).map(c => "
                       "c.charCodeAt(0)).join(' ')",
                       &shown) &&
                   shown.find("160") == std::string::npos;
        },
        5000))
        << shown;

    // A command that has not landed (here one taken away): greyed, and it
    // says so.
    mainwin::UnregisterCommand("GoToFirstPage");
    opened(5);
    wxMenuItem* notLanded = menus.Item("MnFirstPage");
    EXPECT_FALSE(notLanded->IsEnabled());
    EXPECT_EQ(std::string(notLanded->GetHelp().utf8_str()), "not available yet");
    EXPECT_TRUE(menus.Item("MnOrganizeBooks")->IsEnabled());
    // The recent list's routine is there: its first item names the open book.
    EXPECT_TRUE(menus.Item("mnuRecDocs")->IsEnabled());
    EXPECT_EQ(std::string(menus.Item("mnuRecDocs")->GetItemLabelText().utf8_str()), "story");
    EXPECT_TRUE(boxes.Seen.empty());
}

// A small VuviderBook: description with a cover, one chapter, a note.
const char* const SmallFb2 =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?><VuviderBook><description><title-info>"
    "<author><first-name>Ann</first-name><last-name>Lee</last-name></author>"
    "<book-title>The Long Road</book-title><coverpage><image l:href=\"#c.png\"/></coverpage>"
    "</title-info></description><body><section><title><p>Chapter One</p></title>"
    "<p>A paragraph with a note<a l:href=\"#n1\" type=\"note\">1</a>.</p></section></body>"
    "<body name=\"notes\"><section id=\"n1\"><p>The note text.</p></section></body>"
    "<binary id=\"c.png\" content-type=\"image/png\">iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQ"
    "d1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC</binary></VuviderBook>";

TEST_F(MainWindowStart, VuviderBookOpensWithHeadCoverAndNotes) {
    Start({});
    ASSERT_TRUE(Ready());
    const std::string got =
        OpenAndAsk("road.fb2", SmallFb2, 2,
                   "[document.getElementById('BookAuthor').innerText,"
                   " document.getElementById('BookTitle').innerText,"
                   " document.images[0].getAttribute('src').split('/').pop(),"
                   " document.getElementById('NoteBlock').innerText.trim()].join('|')");
    EXPECT_EQ(got, "Ann Lee|The Long Road|Fb2toFcIm_1.png|The note text.") << got;
}

// A VuviderBook cut short, on the command line, and a Hiebook book cut
// short, through the Open dialog, open with what they hold, and the main
// window says once, naming the file, that it is cut short.
TEST_F(MainWindowStart, ABookCutShortOpensAndIsToldByItsName) {
    // Without its cover, whose picture a cut would leave out.
    std::string fb2 = SmallFb2;
    fb2.erase(fb2.find("<coverpage>"), fb2.find("</coverpage>") + 12 - fb2.find("<coverpage>"));
    const struct {
        const char* name;
        std::string path;
        const char* words;
    } cases[] = {
        {"cut road.fb2", Book("cut road.fb2", fb2.substr(0, fb2.find("</section>"))),
         "A paragraph with a note"},
        {"cut hie.kml",
         Book("cut hie.kml",
              "<kml><book><para>Ann Lee</para><para>The Road</para>"
              "<para>The first paragraph of the book, long enough to be one.</para>"),
         "The first paragraph of the book"},
    };
    Start({cases[0].path});
    ASSERT_TRUE(Ready());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            boxes.Seen.clear();
            OpenAnswer answer(core::FromFsPath(c.path));
            wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnOpen")->GetId());
            form->GetEventHandler()->ProcessEvent(open);
        }
        ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 10000));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(boxes.Seen.size(), 1u) << boxes.Seen[1].Text;
        const std::string& text = boxes.Seen[0].Text;
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
        EXPECT_NE(text.find("cut short"), std::string::npos) << text;
        EXPECT_NE(ViewText().find(c.words), std::string::npos) << text << ViewText();
    }
}

TEST_F(MainWindowStart, XmlAndHiebookBooksOpenWithHeadingsAndParagraphs) {
    Start({});
    ASSERT_TRUE(Ready());
    std::string got = OpenAndAsk(
        "road.xml",
        "<?xml version=\"1.0\"?><book><description><author>Ann Lee</author>"
        "<book-title>The Long Road</book-title></description><BODY>"
        "<CHAPTER title=\"Chapter One\"><P>The first paragraph.</P></CHAPTER></BODY></book>",
        2,
        "[document.getElementById('BookAuthor').innerText.trim(),"
        " document.getElementById('BookTitle').innerText.trim(),"
        " document.querySelector('div[align=center] b').innerText,"
        " document.body.innerText.indexOf('The first paragraph.') >= 0].join('|')");
    EXPECT_EQ(got, "Ann Lee|The Long Road|Chapter One|true") << got;

    got = OpenAndAsk("hie.kml",
                     "<kml><book><para>Ann Lee</para><para>The Road</para>"
                     "<para>The first paragraph of the book, long enough to be one.</para>"
                     "<para>`Who goes there, said the second paragraph.</para></book></kml>",
                     3,
                     "[document.getElementById('BookTitle').innerText.trim(),"
                     " document.body.innerText.indexOf('The first paragraph of the book') >= 0,"
                     " document.body.innerText.indexOf('-\\u00a0Who goes there') >= 0].join('|')");
    EXPECT_EQ(got, "The Road|true|true") << got;
}

// The save dialog's answers, one per call.
class SaveAnswers : public mainwin::IFileDialogHost {
  public:
    explicit SaveAnswers(std::vector<mainwin::FileDialogAnswer> answers)
        : answers_(std::move(answers)), programs_(mainwin::FileDialogs().Host) {
        mainwin::FileDialogs().Host = this;
    }
    ~SaveAnswers() override { mainwin::FileDialogs().Host = programs_; }
    mainwin::FileDialogAnswer ShowFileDialog(const mainwin::FileDialogRequest&) override {
        return turn_ < answers_.size() ? answers_[turn_++] : mainwin::FileDialogAnswer{};
    }

  private:
    std::vector<mainwin::FileDialogAnswer> answers_;
    size_t turn_ = 0;
    mainwin::IFileDialogHost* programs_;
};

TEST_F(MainWindowStart, SaveAsWritesRichTextThroughTheSuiteAndPlainText) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    SaveAnswers answers({{folder / "x.rtf", 5}, {folder / "x.txt", 6}});
    const int saveAs = form->Menus().Item("MnSaveAs")->GetId();
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent command(wxEVT_MENU, saveAs);
        form->GetEventHandler()->ProcessEvent(command);
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string rtf = core::ReadWholeFile(folder / "x.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf.substr(0, 100);
    // The advanced export put soft hyphens in, by the English rules of the
    // English book: never inside the "gr" that opens a syllable.
    EXPECT_NE(rtf.find("First pa\\-ragraph."), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\qj"), std::string::npos);
    const std::string text = core::ReadWholeFile(folder / "x.txt");
    EXPECT_NE(text.find("  First paragraph.\r\n  Second paragraph.\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("This file was created with"), std::string::npos);
}

// The program items stand active: one whose program is not in the program
// folder names the missing file (in the interface language), "backup
// settings and files" does nothing then, and a program that is there starts
// (Kyr's item, greyed while Kyr is missing).
TEST_F(MainWindowStart, KyrFromTheMainMenuStartsTheCompanionAndAMissingOneIsNamed) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    auto click = [&](const char* item) {
        wxCommandEvent event(wxEVT_MENU, form->Menus().Item(item)->GetId());
        form->GetEventHandler()->ProcessEvent(event);
    };
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, form->GetMenuBar()->GetMenu(6));
    form->GetEventHandler()->ProcessEvent(open);
    for (const char* item : {"MnQuireview", "MnGlyphpeek", "MnTomeaudit", "MnPagestrewer",
                             "MnQuirejoin", "MnLeafsprout", "MnBackUpSettins"})
        EXPECT_TRUE(form->Menus().Item(item)->IsEnabled()) << item;
    // Kyr's own item waits for Kyr.
    EXPECT_FALSE(form->Menus().Item("MnKyr")->IsEnabled());
    core::Settings().RusHelp = true;
    click("MnQuireview");
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_EQ(boxes.Seen[0].Text, "файл не найден\r\n" + folder.Fs() + "/Quireview");
    core::Settings().RusHelp = false;
    boxes.Seen.clear();
    click("MnBackUpSettins");
    Drain();
    EXPECT_TRUE(boxes.Seen.empty());

    const std::string kyr = folder.Fs() + "/Kyr", started = folder.Fs() + "/started";
    // The record is renamed into place whole: the test waits for its name.
    std::ofstream(kyr) << "#!/bin/sh\necho \"$#\" > \"" << started << ".part\" && mv \"" << started
                       << ".part\" \"" << started << "\"\n";
    std::filesystem::permissions(kyr, std::filesystem::perms::owner_all);
    click("MnKyr");
    EXPECT_TRUE(Pump([&] { return std::filesystem::exists(started); }));
    EXPECT_EQ(core::ReadWholeFile(folder / "started"), "0\n");
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
