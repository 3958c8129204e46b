// The editor as a person meets it: every case starts the program the way the
// program starts (its application object's start routine, real message
// boxes) in a temporary program folder.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "bookdoc/CoverFrame.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "cleaner/RuleTable.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/DhtmlEditorF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "cleaner/forms/FontDlgF.h"
#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
#include "core/Base64.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "core/forms/InputSettingsF.h"
#include "core/forms/MsgForm.h"
#include "corrector/CorrectorState.h"
#include "corrector/forms/FontsReaderF.h"
#include "corrector/forms/SpecialCharactersF.h"
#include "corrector/forms/ToolFloatF.h"
#include "editops/EditopsHooks.h"
#include "editops/forms/InsertTableF.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "hyphen/forms/TtfWidthTableF.h"
#include "hyphen/forms/TtfWidthTestF.h"
#include "importers/forms/EncodingF.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsEditor.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/MainState.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/OpenBook.h"
#include "mainwin/ServiceBindings.h"
#include "mainwin/WindowEvents.h"
#include "mainwin/forms/ContextMenuWindow.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/MainMenuBar.h"
#include "mainwin/forms/ProgramStart.h"
#include "mainwin/forms/ToolbarAdapter.h"
#include "mainwin/forms/UnRarF.h"
#include "mainwin/forms/frmTBCustomise.h"
#include "pictures/ColorTable.h"
#include "pictures/ElementColors.h"
#include "pictures/PicturesState.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "platform/archive/tests/ZipBuilder.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "platform/html/TextRange.h"
#include "platform/imaging/Imaging.h"
#include "platform/office/OfficeSuite.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/xml/XmlDocument.h"
#include "textlib/HtmlTextState.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

bool Pump(const std::function<bool()>& pred, int ms = 10000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// The X stacking position of a top-level window among the screen's windows
// (higher is nearer the viewer); -1 when it cannot be read.
int StackingPosition(wxWindow* w) {
    using WidgetWindowFn = void* (*)(void*);
    using XidFn = unsigned long (*)(void*);
    using DisplayFn = void* (*)();
    using RootFn = unsigned long (*)(void*);
    using QueryTreeFn = int (*)(void*, unsigned long, unsigned long*, unsigned long*,
                                unsigned long**, unsigned int*);
    using FreeFn = int (*)(void*);
    auto widgetWindow =
        reinterpret_cast<WidgetWindowFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    auto xid = reinterpret_cast<XidFn>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    auto display = reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
    auto root = reinterpret_cast<RootFn>(dlsym(RTLD_DEFAULT, "XDefaultRootWindow"));
    auto queryTree = reinterpret_cast<QueryTreeFn>(dlsym(RTLD_DEFAULT, "XQueryTree"));
    auto xfree = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "XFree"));
    if (!widgetWindow || !xid || !display || !root || !queryTree || !xfree || !w) return -1;
    void* gdkWindow = widgetWindow(w->GetHandle());
    void* dpy = display();
    if (!gdkWindow || !dpy) return -1;
    const unsigned long id = xid(gdkWindow);
    unsigned long rootRet = 0, parentRet = 0, *children = nullptr;
    unsigned int n = 0;
    if (!queryTree(dpy, root(dpy), &rootRet, &parentRet, &children, &n)) return -1;
    int at = -1;
    for (unsigned int i = 0; i < n; ++i)
        if (children[i] == id) at = static_cast<int>(i);
    if (children) xfree(children);
    return at;
}

// Chooses an item of a pop-up menu while it is up, as a click would, and
// closes the menu; it remembers the items the menu showed then.
class MenuChooser : public wxTimer {
  public:
    MenuChooser(wxMenu* menu, wxMenuItem* choice) : menu_(menu), choice_(choice) { Start(50); }
    std::vector<std::string> Shown;
    // Without the toolkit's two calls a menu that popped up would stay.
    static bool Works() { return Activate() && Popdown(); }
    void Notify() override {
        auto activate = Activate();
        auto popdown = Popdown();
        if (!menu_->m_popupShown || !activate || !popdown) return;
        Stop();
        for (const wxMenuItem* i : menu_->GetMenuItems())
            Shown.push_back(i->IsSeparator() ? "-" : std::string(i->GetItemLabelText().utf8_str()));
        if (choice_) activate(choice_->GetMenuItem());
        popdown(menu_->m_menu);
    }

  private:
    using GtkFn = void (*)(void*);
    static GtkFn Activate() {
        return reinterpret_cast<GtkFn>(dlsym(RTLD_DEFAULT, "gtk_menu_item_activate"));
    }
    static GtkFn Popdown() {
        return reinterpret_cast<GtkFn>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
    }
    wxMenu* menu_;
    wxMenuItem* choice_;
};

// What a message box showed, and how it stood when it was up.
struct SeenBox {
    std::string Text;
    std::string Title;
    bool AboveMainWindow = false;
    bool HasFocus = false;
};

// Answers every box of the program (the first button) after looking at it.
class BoxWatcher : public wxTimer {
  public:
    std::vector<SeenBox> Seen;
    BoxWatcher() { Start(50); }
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        // A box already answered stays shown until its loop has ended.
        if (!box || !box->IsShown() || !box->IsModal()) return;
        // The focus comes with the window system's events: the box is given
        // a moment to take it.
        bool focused = false;
        for (wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
            if (f == box) focused = true;
        if (!focused && ++waited_ < 20) return;
        waited_ = 0;
        SeenBox s;
        s.Text = std::string(box->text1->GetLabel().utf8_str());
        s.Title = std::string(box->GetTitle().utf8_str());
        wxWindow* main = box->GetParent();
        const int boxAt = StackingPosition(box), mainAt = StackingPosition(main);
        s.AboveMainWindow = main && boxAt >= 0 && mainAt >= 0 && boxAt > mainAt;
        s.HasFocus = focused;
        Seen.push_back(s);
        box->EndModal(wxID_OK);
    }

  private:
    int waited_ = 0;
};

class ProgramStart : public ::testing::Test {
  protected:
    void SetUp() override {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        mainwin::OpenHooks() = {};
    }
    void TearDown() override {
        if (form) Close();
        core::Instances().Release();
        core::ResetInstances();
    }
    mainwin::Form1* Start(const std::vector<std::string>& args) {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        form = mainwin::StartFoliocrafter({folder.Fs(), args});
        return form;
    }
    bool Ready(int count = 1) {
        return Pump([&] { return form->ReadyCount() >= count; });
    }
    void Close() {
        form->Close(true);
        Pump([] { return false; }, 150);
        form = nullptr;
    }
    std::string ViewText() {
        std::string text;
        EXPECT_TRUE(form->BookView().Script("document.body.innerText", &text));
        return text;
    }
    // A book file in the folder, named as a file-system path for the command line.
    std::string Book(const std::string& name, const std::string& html) {
        const std::string path = folder / name;
        core::WriteWholeFile(path, html);
        return core::ToFsPath(path);
    }

    // Opens a book file of the folder (the view's `readyCount`-th load) and
    // answers the script on the book shown; no box may come up.
    std::string OpenAndAsk(const std::string& name, const std::string& content, int readyCount,
                           const std::string& script) {
        std::string path = core::FromFsPath(Book(name, content));
        form->Show_book(path);
        EXPECT_TRUE(Ready(readyCount));
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        std::string got;
        EXPECT_TRUE(form->BookView().Script(script, &got));
        return got;
    }

    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
    BoxWatcher boxes;
};

const char* const SmallBook =
    "<HTML><BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:3; MARGIN-BOTTOM:245px\">"
    "<H2 id=BookTitle align=center>Title</H2>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First paragraph.</DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second paragraph.</DIV></BODY></HTML>";

TEST_F(ProgramStart, StartUpBoxIsOnTopWithTheFocus) {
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

// The slots that wait for folders not built yet are the wiring test's list:
// the program's own start-up writes none of them into the user's error log.
TEST_F(ProgramStart, StartUpWritesNoWaitingSlotIntoTheErrorLog) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    Pump([] { return false; }, 300);
    const std::string log = core::ReadWholeFile(core::Core().ErrorLogFile);
    EXPECT_EQ(log.find("service not bound"), std::string::npos) << log;
}

TEST_F(ProgramStart, MissingFileMessageHoldsItsNameAndTheTitleComesBack) {
    const std::string missing = core::ToFsPath(folder / "no such book.html0");
    Start({missing});
    Pump([&] { return !boxes.Seen.empty(); }, 5000);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("no such book.html0"), std::string::npos)
        << boxes.Seen[0].Text;
    Pump([] { return false; }, 300);
    EXPECT_EQ(std::string(form->GetTitle().utf8_str()), "Foliocrafter");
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

TEST_F(ProgramStart, PlainTextOpensAsAStructuredBook) {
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

// The Open dialog's answer: one file.
class OpenAnswer : public mainwin::IFileDialogHost {
  public:
    explicit OpenAnswer(std::string path)
        : path_(std::move(path)), programs_(mainwin::FileDialogs().Host) {
        mainwin::FileDialogs().Host = this;
    }
    ~OpenAnswer() override { mainwin::FileDialogs().Host = programs_; }
    mainwin::FileDialogAnswer ShowFileDialog(const mainwin::FileDialogRequest&) override {
        return {path_, 1};
    }

  private:
    std::string path_;
    mainwin::IFileDialogHost* programs_;
};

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
    // Password boxes seen; each is cancelled without being shown.
    int PasswordBoxes = 0;
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxTextEntryDialog*>(dialog)) {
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

TEST_F(ProgramStart, OpenDialogTakesABookOutOfAZipThroughTheBookList) {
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

    // A locked archive asks for its password; without one there is no book.
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(folder / "locked.zip"),
        {{"three.html0", "<HTML><BODY><DIV>Third book.</DIV></BODY></HTML>", false, "pw"}}));
    std::string locked = folder / "locked.zip";
    form->Show_book(locked);
    EXPECT_EQ(click.PasswordBoxes, 1);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("Not supported input file format"), std::string::npos);
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "two");
}

TEST_F(ProgramStart, ZipOnTheCommandLineOfAFreshProgramFolderOpensItsBook) {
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

TEST_F(ProgramStart, PageReformattedWithItsKeptMarkupOpensAsAStructuredBook) {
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

TEST_F(ProgramStart, RocketBookReformattedOpensAsAStructuredBook) {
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

TEST_F(ProgramStart, RtfKeptInItsFormatOpensThroughTheOfficeSuite) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    Start({});
    ASSERT_TRUE(Ready());
    core::SettingsState& settings = core::Settings();
    settings.KeepBookFormat = true;
    settings.ReformatHTML = false;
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

TEST_F(ProgramStart, ReaderModeHyphenatesTheShownBookAndLeavesTheUsersFileAlone) {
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

TEST_F(ProgramStart, PdfBookOpensWithoutItsRunningHeads) {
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

TEST_F(ProgramStart, SavedEditsStayInTheOpenedFileAfterARestart) {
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

TEST_F(ProgramStart, ABookNotFromAnHtml0FileSaysWhereItWasSaved) {
    // A first start without the sample book shows the blank page, no box.
    Start({});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(boxes.Seen.empty());
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    form->GetEventHandler()->ProcessEvent(save);
    const std::string working = core::CurrentBookFile();
    EXPECT_EQ(form->StatusPanelText("msg"),
              "saved in the working file: " + core::Utf8Text(working));
    EXPECT_EQ(core::ReadWholeFile(folder / "FoliocrafterBlank.htm").find("MARGIN-BOTTOM"),
              std::string::npos);
}

TEST_F(ProgramStart, ClickIntoTheBookLeavesTheStatusAlone) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    Pump([] { return false; }, 500);
    EXPECT_EQ(form->StatusPanelText("msg"), "");
    wxUIActionSimulator sim;
    const wxPoint at = form->BookView().View()->ClientToScreen(wxPoint(60, 60));
    sim.MouseMove(at);
    sim.MouseClick();
    // The click reached the book: the caret is in it.
    EXPECT_TRUE(Pump([&] { return form->BookView().Selection().FocusBlock >= 0; }, 8000));
    Pump([] { return false; }, 300);
    EXPECT_EQ(form->StatusPanelText("msg"), "");
}

// Keys go to the window under the pointer (there is no window manager to
// give the focus): the pointer rests on the book view, which gets a click.
// Without a window manager the focus may not come with the first click: the
// click is repeated until the page has it.
void PointAtView(mainwin::Form1* form, wxUIActionSimulator& sim) {
    wxWindow* view = form->BookView().View();
    auto focused = [&] {
        std::string f;
        return form->BookView().Script("String(document.hasFocus())", &f) && f == "true";
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, view->GetSize().y - 20)));
        sim.MouseClick();
        view->SetFocus();
        Pump([] { return false; }, 200);
        if (Pump(focused, 1000)) return;
    }
    ADD_FAILURE() << "the book view did not get the focus";
}

// The text of the model's top block i and of the view's.
std::string ModelBlockText(mainwin::Form1* form, int i) {
    auto blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc());
    return blocks[i]->IsElement() ? form->FileDoc()->ToUtf8(blocks[i]->AsElement()->InnerText())
                                  : "";
}

TEST_F(ProgramStart, UnitlessFontSizesAreReadableAndZoomKeysReachTheView) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    auto lineHeight = [&] {
        std::string h;
        EXPECT_TRUE(view.Script("String(fc.known[2].getBoundingClientRect().height)", &h));
        return std::atof(h.c_str()) * view.View()->GetZoomFactor();
    };
    const double normal = lineHeight();
    EXPECT_GE(normal, 12.0);
    std::string size;
    EXPECT_TRUE(view.Script("getComputedStyle(document.body).fontSize", &size));
    EXPECT_EQ(size, "16px");  // the HTML font size 3
    // The model and the file keep the book's own size.
    EXPECT_NE(form->FileDoc()->Body()->GetAttribute("style").find("FONT-SIZE:3"),
              std::string::npos);

    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char('=', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] { return lineHeight() > normal + 1; }, 5000));
    sim.Char('-', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] { return lineHeight() < normal + 1; }, 5000));
    view.Script(
        "window.dispatchEvent(new WheelEvent('wheel', {deltaY: 100, ctrlKey: true, cancelable: "
        "true})); 'ok'");
    EXPECT_TRUE(Pump([&] { return lineHeight() < normal - 1; }, 5000));
}

TEST_F(ProgramStart, BookViewFillsTheWindowAtEverySize) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    std::string last;
    for (wxSize size : {wxSize(1200, 950), wxSize(640, 420), wxSize(1000, 760)}) {
        form->SetSize(size);
        wxWebView* view = form->BookView().View();
        auto fills = [&] {
            const wxSize client = form->GetClientSize();
            const wxSize shown = view->GetSize();
            std::string inner;
            form->BookView().Script("window.innerWidth + 'x' + window.innerHeight", &inner);
            const double z = view->GetZoomFactor();
            const int w = static_cast<int>(std::atoi(inner.c_str()) * z + 0.5);
            const int h =
                static_cast<int>(std::atoi(inner.substr(inner.find('x') + 1).c_str()) * z + 0.5);
            last = std::to_string(client.x) + "," + std::to_string(client.y) + " " +
                   std::to_string(shown.x) + "," + std::to_string(shown.y) + " " + inner;
            return shown.x == client.x && shown.y == client.y && std::abs(w - shown.x) <= 2 &&
                   std::abs(h - shown.y) <= 2;
        };
        EXPECT_TRUE(Pump(fills, 5000)) << size.x << "x" << size.y << ": " << last;
    }
}

// Puts the view's caret at a character offset of a text node of top block i
// ("B" for the text of its bold element); the model follows.
bool CaretInView(mainwin::Form1* form, int block, const char* where, int offset) {
    webview::WebViewSurface& view = form->BookView();
    const std::string node =
        std::string(where) == "B"
            ? "fc.known[" + std::to_string(block) + "].querySelector('b').firstChild"
            : "fc.known[" + std::to_string(block) + "].lastChild";
    const std::string js = "(function(){var t=" + node +
                           "; var r=document.createRange(); r.setStart(t," +
                           std::to_string(offset) +
                           "); r.collapse(true); var s=getSelection(); s.removeAllRanges(); "
                           "s.addRange(r); return 'ok';})()";
    if (!view.Script(js)) return false;
    return Pump([&] { return view.Selection().FocusBlock == block; }, 5000);
}

// The screen point of the middle of the first line of top block i.
// The screen point of a script's "x,y" answer in page coordinates.
wxPoint ScriptPointOnScreen(mainwin::Form1* form, const std::string& script) {
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    view.Script(script, &r);
    const double z = view.View()->GetZoomFactor();
    const int x = std::atoi(r.c_str()), y = std::atoi(r.substr(r.find(',') + 1).c_str());
    return view.View()->ClientToScreen(wxPoint(static_cast<int>(x * z), static_cast<int>(y * z)));
}

wxPoint BlockPoint(mainwin::Form1* form, int block) {
    return ScriptPointOnScreen(form,
                               "(function(){var b=fc.known[" + std::to_string(block) +
                                   "].getBoundingClientRect(); return "
                                   "Math.round(b.left+b.width/2)+','+Math.round(b.top+8);})()");
}

// The pointer and the keys on the book through the page's events and the
// model's handlers.
TEST_F(ProgramStart, KeysAndClicksOnTheBookReachTheModelsHandlers) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>First paragraph with a <B>boldword</B> in it.</DIV>"
                "<DIV align=justify>Second paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    // A letter typed with Shift changes the book: the view's edit report says so.
    ASSERT_TRUE(CaretInView(form, 2, "", 17));
    ASSERT_TRUE(core::Globals().BookSaved);
    sim.Char('A', wxMOD_SHIFT);
    ASSERT_TRUE(Pump([&] { return ModelBlockText(form, 2) == "Second paragraph.A"; }, 8000))
        << ModelBlockText(form, 2);
    EXPECT_FALSE(core::Globals().BookSaved);
    // Ctrl+2 at the caret: two non-breaking spaces in the model.
    ASSERT_TRUE(CaretInView(form, 2, "", 18));
    sim.Char('2', wxMOD_CONTROL);
    html::Element* second = form->FileDoc()->Body()->Children().Item(2);
    EXPECT_TRUE(Pump([&] { return second->InnerHtml() == "Second paragraph.A&nbsp;&nbsp;"; }, 8000))
        << second->InnerHtml();
    // Escape in the bold word: the bold goes from the word's start to one past the caret.
    ASSERT_TRUE(CaretInView(form, 1, "B", 4));
    sim.Char(WXK_ESCAPE);
    html::Element* first = form->FileDoc()->Body()->Children().Item(1);
    EXPECT_TRUE(
        Pump([&] { return first->InnerHtml() == "First paragraph with a boldw<B>ord</B> in it."; },
             8000))
        << first->InnerHtml();
    // A right click on a paragraph reaches the editor menu.
    bool editorMenu = false;
    mainwin::BookEventHooks().ShowEditorContextMenu = [&] { editorMenu = true; };
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(Pump([&] { return editorMenu; }, 8000));
    mainwin::BookEventHooks().ShowEditorContextMenu.Clear();
    // A double click on a paragraph selects it and names it.
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseDblClick();
    EXPECT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000))
        << form->StatusPanelText("SymNum");
    std::string selected;
    EXPECT_TRUE(form->BookView().Script("getSelection().toString()", &selected));
    EXPECT_EQ(selected.rfind("Second paragraph.", 0), 0u) << selected;
}

// The close asks the view nothing: the book's place in the recent list is
// the last one the view reported when it scrolled.
TEST_F(ProgramStart, CloseKeepsTheLastScrolledPlaceWithoutAskingTheView) {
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

// The window loses the focus while a command waits on the view (as at a
// close, where a call made then once hung the program): the reselect it
// makes in the view follows once the wait is over.
TEST_F(ProgramStart, DeactivationInsideAWaitOnTheViewReselectsAfterIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    auto& slot = mainwin::WindowHooks().ReselectWithoutScrolling;
    const auto bound = slot;
    int reselects = 0;
    bool insideWait = false;
    slot = [&](bool restore) {
        ++reselects;
        insideWait = insideWait || view.Waiting();
        bound(restore);
    };
    bool delivered = false;
    form->CallAfter([&] {
        wxActivateEvent lost(wxEVT_ACTIVATE, false);
        form->ProcessWindowEvent(lost);
        delivered = true;
    });
    // The page is busy for a moment, so that the event comes inside the wait.
    std::string answer;
    ASSERT_TRUE(view.Script("var t=Date.now(); while (Date.now()-t < 300) {} 'asked'", &answer));
    EXPECT_EQ(answer, "asked");
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(Pump([&] { return reselects > 0; }));
    EXPECT_FALSE(insideWait);
    slot = bound;
}

TEST_F(ProgramStart, CtrlZUndoesTypingInModelAndView) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    const std::string before = ModelBlockText(form, 2);
    // The caret at the end of the second paragraph; the user types.
    ASSERT_TRUE(
        view.Script("(function(){var t=fc.known[2].lastChild; var r=document.createRange(); "
                    "r.setStart(t,t.data.length); r.collapse(true); var s=getSelection(); "
                    "s.removeAllRanges(); s.addRange(r); return 'ok';})()"));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(
        view.Script("(function(){var t=fc.known[2].lastChild; var r=document.createRange(); "
                    "r.setStart(t,t.data.length); r.collapse(true); var s=getSelection(); "
                    "s.removeAllRanges(); s.addRange(r); return 'ok';})()"));
    sim.Text("xyz");
    ASSERT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before + "xyz"; }, 8000))
        << ModelBlockText(form, 2);
    for (int i = 0; i < 3; ++i) sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before; }, 8000))
        << ModelBlockText(form, 2);
    std::string shown;
    EXPECT_TRUE(Pump(
        [&] {
            return view.Script("fc.known[2].textContent", &shown) &&
                   shown.find("xyz") == std::string::npos &&
                   shown.find("Second paragraph.") != std::string::npos;
        },
        5000))
        << shown;
    // Redo brings the last undone letter back.
    sim.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before + "x"; }, 8000))
        << ModelBlockText(form, 2);
}

// Typed text lands at the caret inside its paragraph, with its spaces (the
// program types the spaces itself), also where the caret stands at a line's end.
TEST_F(ProgramStart, TypedWordsWithSpacesStayInTheirParagraph) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    html::Document* doc = form->FileDoc();
    // "&nbsp;x4First paragraph.": the caret between "Fir" and "st".
    ASSERT_TRUE(CaretInView(form, 1, "", 7));
    sim.Text("X Y");
    ASSERT_TRUE(
        Pump([&] { return ModelBlockText(form, 1).find("FirX Yst") != std::string::npos; }, 8000))
        << doc->Body()->InnerHtml();
    ASSERT_TRUE(CaretInView(form, 2, "", 21));
    sim.Text(" one two");
    EXPECT_TRUE(Pump(
        [&] { return ModelBlockText(form, 2).find("paragraph. one two") != std::string::npos; },
        8000))
        << doc->Body()->InnerHtml();
    // Nothing typed outside the paragraphs.
    for (html::Node* n : doc->Body()->ChildNodes()) {
        if (!n->IsText()) continue;
        EXPECT_EQ(n->Data().find_first_not_of(" \r\n"), std::string::npos) << n->Data();
    }
    std::string shown;
    EXPECT_TRUE(form->BookView().Script("fc.known[1].textContent", &shown));
    EXPECT_NE(shown.find("FirX Yst"), std::string::npos) << shown;
}

// Waits until the button's release at the point of top block i has reached the
// model's handlers. The engine queues the pointer apart from the keys, so a
// key pressed at once may overtake a release that is still on its way.
bool ReleasedAt(mainwin::Form1* form, int block) {
    const webview::WebViewSurface& view = form->BookView();
    const wxPoint at = view.View()->ScreenToClient(BlockPoint(form, block));
    const double z = view.View()->GetZoomFactor();
    return Pump(
        [&] {
            const mainwin::BookPoint& up = mainwin::BookEvents().LastUpPoint;
            return std::abs(up.Y * z - at.y) <= 2 && !mainwin::BookEvents().LeftButtonDown;
        },
        8000);
}

// A click in a paragraph and Alt+T make it a title; Ctrl+Z brings the
// paragraph back. A double click selects a paragraph, which Alt+T formats too.
TEST_F(ProgramStart, AltTFormatsTheClickedParagraphAsATitleAndCtrlZRestoresIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    auto titled = [&](const std::string& text) {
        return Pump(
            [&] {
                return doc->Body()->InnerHtml().find("<B>" + text + "</B>") != std::string::npos;
            },
            8000);
    };
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseClick();
    ASSERT_TRUE(ReleasedAt(form, 2));
    sim.Char('t', wxMOD_ALT);
    ASSERT_TRUE(titled("Second paragraph.")) << doc->Body()->InnerHtml();
    EXPECT_NE(doc->Body()->InnerHtml().find("<SPAN id=title>"), std::string::npos);
    EXPECT_FALSE(core::Globals().BookSaved);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();

    sim.MouseMove(BlockPoint(form, 1));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    ASSERT_TRUE(ReleasedAt(form, 1));
    sim.Char('t', wxMOD_ALT);
    EXPECT_TRUE(titled("First paragraph.")) << doc->Body()->InnerHtml();
}

TEST_F(ProgramStart, MenuBarShowsElevenMenusAndRunsShowNbsp) {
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

    // A command that has not landed: greyed, and it says so.
    wxMenuItem* bookInfo = menus.Item("MnBookInfo");
    EXPECT_FALSE(bookInfo->IsEnabled());
    EXPECT_EQ(std::string(bookInfo->GetHelp().utf8_str()), "not available yet");
    EXPECT_TRUE(menus.Item("MnOrganizeBooks")->IsEnabled());
    // The recent list's routine is there: its first item names the open book.
    EXPECT_TRUE(menus.Item("mnuRecDocs")->IsEnabled());
    EXPECT_EQ(std::string(menus.Item("mnuRecDocs")->GetItemLabelText().utf8_str()), "story");
    EXPECT_TRUE(boxes.Seen.empty());
}

// The find/replace window opens with F2 on a book with text (the toolbar's
// button on an empty book only says there is no text), finds and replaces;
// while it is open a click in the book starts the next search there and F3
// pressed in the book finds. Closing it writes the history.
TEST_F(ProgramStart, FindReplaceWindowFindsAndReplacesInTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator keys;
    PointAtView(form, keys);
    keys.Char(WXK_F2);
    ASSERT_TRUE(Pump([] { return cleaner::FindReplaceWbF::Instance() != nullptr; }, 5000));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    EXPECT_EQ(window->GetParent(), form);
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();

    window->FindCB->SetFocus();
    window->FindCB->Clear();
    keys.Text("Second");
    ASSERT_TRUE(Pump([&] { return window->FindCB->GetValue() == "Second"; }, 5000))
        << window->FindCB->GetValue();
    auto click = [](wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    };
    click(window->FindB);
    EXPECT_EQ(form->FileDoc()->ToUtf8(html::GetSelection(form->FileDoc()).CreateRange().Text()),
              "Second");
    window->ReplaceCB->ChangeValue("Other");
    click(window->ReplaceAllB);
    EXPECT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 1 Replaced: 1");
    EXPECT_TRUE(Pump([&] { return ViewText().find("Other paragraph.") != std::string::npos; }))
        << ViewText();

    // The search would go on after "Other"; a click on the title moves it there.
    window->FindCB->ChangeValue("paragraph");
    webview::WebViewSurface& view = form->BookView();
    keys.MouseMove(BlockPoint(form, 0));
    keys.MouseClick();
    view.View()->SetFocus();
    ASSERT_TRUE(Pump([&] { return view.Selection().FocusBlock == 0; }, 5000));
    keys.Char(WXK_F3);
    auto selectedIn = [&] {
        const html::TextRange sel = html::GetSelection(form->FileDoc()).CreateRange();
        const html::Element* block = sel.ParentElement();
        return form->FileDoc()->ToUtf8(sel.Text()) + " in " +
               (block ? form->FileDoc()->ToUtf8(block->InnerText()) : "");
    };
    EXPECT_TRUE(Pump([&] { return selectedIn().find("paragraph in ") == 0; }, 5000))
        << selectedIn();
    EXPECT_NE(selectedIn().find("First paragraph."), std::string::npos) << selectedIn();

    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::FindReplaceWbF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(core::FileExists(core::Globals().FindHistoryFile));
    EXPECT_TRUE(boxes.Seen.empty());

    // On a book without text the toolbar's button and F2 only say so.
    std::string empty = core::FromFsPath(Book("empty.html0", "<HTML><BODY></BODY></HTML>"));
    form->Show_book(empty);
    ASSERT_TRUE(Ready(2));
    wxCommandEvent find(wxEVT_TOOL, form->MainToolbarControl().ToolId("Find"));
    form->GetEventHandler()->ProcessEvent(find);
    EXPECT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 3000));
    PointAtView(form, keys);
    keys.Char(WXK_F2);
    EXPECT_TRUE(Pump([&] { return boxes.Seen.size() == 2; }, 3000));
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance(), nullptr);
    for (const SeenBox& box : boxes.Seen)
        EXPECT_EQ(box.Text, "this option is not avalible: no text in the main window");
}

// "book encoding" opens the chooser on the book's charset; another one is
// previewed, and "accept" writes it into the book file and loads the book
// again in it.
TEST_F(ProgramStart, EncodingChooserReloadsTheBookInTheChosenCharset) {
    Start({Book("story.html0",
                "<HTML><META content=\"text/html; charset=windows-1251\" "
                "http-equiv=Content-Type><BODY><DIV>\xD2\xE5\xEA\xF1\xF2</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_EQ(form->FileDoc()->Charset(), "windows-1251");
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnEncoding")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    importers::EncodingF* window = importers::EncodingF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EncodingNameT->GetValue(), "Cyrillic (Windows)");
    EXPECT_EQ(window->PreviewCharset(), "windows-1251");

    window->EncodingNameT->SetValue("Cyrillic (KOI8-R)");
    wxCommandEvent pick(wxEVT_COMBOBOX, window->EncodingNameT->GetId());
    window->EncodingNameT->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(window->PreviewCharset(), "koi8-r");
    EXPECT_EQ(window->Preview().Charset(), "koi8-r");
    wxCommandEvent accept(wxEVT_BUTTON, window->AcceptB->GetId());
    window->AcceptB->GetEventHandler()->ProcessEvent(accept);
    EXPECT_TRUE(Pump([] { return importers::EncodingF::Instance() == nullptr; }, 3000));
    EXPECT_TRUE(Pump([&] { return form->FileDoc()->Charset() == "koi8-r"; }, 8000))
        << form->FileDoc()->Charset();
    EXPECT_NE(core::ReadWholeFile(core::CurrentBookFile())
                  .find("<meta content=\"text/html; charset=koi8-r\" http-equiv=\"Content-Type\">"),
              std::string::npos);
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(ProgramStart, BookCleanerAppliesATypedRuleAndUndoRestoresTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnBookCleaner")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), form);
    // Without a rule file "whole" is chosen, and "apply" is active with it.
    EXPECT_TRUE(window->CleanAllB->GetValue());
    EXPECT_TRUE(window->ApplyB->IsEnabled());
    html::Element* body = form->FileDoc()->GetElementsByTagName("BODY").Item(0);
    const std::string before = body->InnerHtml();

    // A new row; the user types the rule into its boxes.
    const int32_t rowsBefore = window->ShownRowCount();
    window->RunCommand("MnAddU");
    const int32_t row = window->ShownRowCount() - 1;
    ASSERT_EQ(row, rowsBefore);
    const cleaner::CleanUpF::RowControls& cells = window->RowAt(row);
    // The window takes the focus once the main window's start-up has settled.
    Pump([] { return false; }, 500);
    window->Raise();
    Pump([&] { return window->IsActive(); }, 3000);
    wxUIActionSimulator keys;
    auto typeInto = [&](wxTextCtrl* box, const char* text) {
        box->SetFocus();
        ASSERT_TRUE(Pump([&] { return wxWindow::FindFocus() == box; }, 5000));
        keys.Text(text);
        ASSERT_TRUE(Pump([&] { return box->GetValue() == text; }, 5000)) << box->GetValue();
    };
    typeInto(cells.RepWhat, "paragraph");
    typeInto(cells.RepBy, "line");
    ASSERT_FALSE(HasFatalFailure());

    wxCommandEvent apply(wxEVT_BUTTON, window->ApplyB->GetId());
    apply.SetEventObject(window->ApplyB);
    window->ApplyB->GetEventHandler()->ProcessEvent(apply);
    body = form->FileDoc()->GetElementsByTagName("BODY").Item(0);
    EXPECT_NE(ModelBlockText(form, 1).find("First line."), std::string::npos);
    EXPECT_NE(ModelBlockText(form, 2).find("Second line."), std::string::npos);
    EXPECT_EQ(body->InnerHtml().find("paragraph"), std::string::npos);

    ASSERT_GE(core::Session().UndoStepCount, 1);
    for (int i = 0; i < core::Session().UndoStepCount; ++i) form->FileDoc()->Undo();
    body = form->FileDoc()->GetElementsByTagName("BODY").Item(0);
    EXPECT_EQ(body->InnerHtml(), before);

    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty());
}

// The Book Cleaner's file dialogs answered from a list; the questions are
// answered No.
class CleanerDialogAnswers : public cleaner::ICleanerDialogs {
  public:
    std::vector<std::string> Files;
    std::vector<std::string> Questions;
    CleanerDialogAnswers() { cleaner::CleanUpF::UseDialogs(this); }
    ~CleanerDialogAnswers() override { cleaner::CleanUpF::UseDialogs(nullptr); }
    std::string AskOpenFile(const std::string&, const std::string&, const std::string&,
                            bool) override {
        return Next();
    }
    std::string AskSaveFile(const std::string&, const std::string&, const std::string&) override {
        return Next();
    }
    bool AskYesNo(const std::string& question) override {
        Questions.push_back(question);
        return false;
    }

  private:
    std::string Next() {
        if (Files.empty()) return "";
        std::string f = Files.front();
        Files.erase(Files.begin());
        return f;
    }
};

// A rule file of one rule (find, replace, "use" ticked) and a comment page.
std::string OneRuleFile(const std::string& find, const std::string& replace,
                        const std::string& comment) {
    auto int32 = [](int32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    auto text = [&](const std::string& ascii) {
        std::string units;
        for (char c : ascii) units += std::string{c, '\0'};
        return int32(static_cast<int32_t>(units.size()) - 1) + units;
    };
    return int32(1) + std::string("\4\0\1\0", 4) + text(find) + text(replace) +
           std::string("\0\0\0\0\1\0", 6) + comment;
}

void ClickMenu(wxWindow* window, wxMenuItem* item) {
    ASSERT_NE(item, nullptr);
    wxCommandEvent e(wxEVT_MENU, item->GetId());
    window->GetEventHandler()->ProcessEvent(e);
}

std::string Value(wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

TEST_F(ProgramStart, BookCleanerLoadsEditsSavesAndAppliesARuleFileFromItsMenus) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    const std::string rules = core::JoinPath(core::Globals().CleanerFolder, "rules.bcf");
    core::WriteWholeFile(rules, OneRuleFile("First", "Opening", "<HTML><BODY>note</BODY></HTML>"));
    CleanerDialogAnswers dialogs;
    ClickMenu(form, form->Menus().Item("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);

    // "script", "load".
    dialogs.Files = {rules};
    ClickMenu(window, window->MenuItem("MnLoadU"));
    ASSERT_EQ(window->ShownRowCount(), 1);
    EXPECT_EQ(Value(window->RowAt(0).RepWhat), "First");
    EXPECT_EQ(Value(window->RowAt(0).RepBy), "Opening");
    EXPECT_EQ(std::string(window->GetTitle().utf8_str()),
              " Book Cleaner (FOR EXPERTS ONLY): rules.bcf");

    // The table's context menu: "add row after" on the first row.
    if (MenuChooser::Works()) {
        MenuChooser chooser(&window->MnuCLeanUp, window->MenuItem("MnAddAfter"));
        window->PopUpTableMenu(window->ElementOf(window->RowAt(0).RepWhat));
        ASSERT_FALSE(chooser.Shown.empty());
        EXPECT_EQ(chooser.Shown.front(), "add row");
    } else {
        window->RunCommand("MnAddAfterU");
    }
    ASSERT_EQ(window->ShownRowCount(), 2);
    EXPECT_EQ(Value(window->RowAt(1).RowNum), "2");
    EXPECT_TRUE(window->RowAt(1).Enabled->GetValue());
    window->RowAt(1).RepWhat->SetValue("Second");
    window->RowAt(1).RepBy->SetValue("Closing");

    // "save as" writes what the writer makes of the page, byte for byte.
    dialogs.Files = {core::JoinPath(core::Globals().CleanerFolder, "saved")};
    ClickMenu(window, window->MenuItem("MnSaveAsU"));
    const std::string saved =
        core::ReadWholeFile(core::JoinPath(core::Globals().CleanerFolder, "saved.bcf"));
    const std::string comment = core::ReadWholeFile(core::Globals().CleanerCommentTmpPage);
    EXPECT_EQ(saved, cleaner::CleanUpFileBytes(window->Logic().Table(), 4, comment));
    EXPECT_NE(comment.find("note"), std::string::npos) << comment;
    EXPECT_EQ(saved.back(), '>');

    // "apply" runs the rows over the whole book.
    wxCommandEvent apply(wxEVT_BUTTON, window->ApplyB->GetId());
    apply.SetEventObject(window->ApplyB);
    window->ApplyB->GetEventHandler()->ProcessEvent(apply);
    EXPECT_NE(ModelBlockText(form, 1).find("Opening paragraph."), std::string::npos);
    EXPECT_NE(ModelBlockText(form, 2).find("Closing paragraph."), std::string::npos);

    // Closing drops an unsaved edit; the window opens again on the file as saved.
    window->RowAt(0).RepBy->SetValue("Lost");
    window->Close();
    ASSERT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    ClickMenu(form, form->Menus().Item("MnBookCleaner"));
    window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->ShownRowCount(), 2);
    EXPECT_EQ(Value(window->RowAt(0).RepBy), "Opening");
    EXPECT_EQ(Value(window->RowAt(1).RepWhat), "Second");
    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(ProgramStart, BookCleanerTableFontAndCommentEditorFromItsMenus) {
    Start({});
    ASSERT_TRUE(Ready());
    CleanerDialogAnswers dialogs;
    ClickMenu(form, form->Menus().Item("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);

    // "table", "font": a bigger size rebuilds the table with it.
    ClickMenu(window, window->MenuItem("MnTableFontU"));
    cleaner::FontDlgF* font = cleaner::FontDlgF::Instance();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(font->GetTitle().utf8_str()), " Book Cleaner: Table Font");
    EXPECT_EQ(font->FontSizeL->GetCount(), 6u);
    // With "apply on change" off a pick waits for "apply".
    font->ApplyOnChangeB->SetValue(false);
    font->FontSizeL->SetValue("x-large");
    wxCommandEvent pick(wxEVT_COMBOBOX, font->FontSizeL->GetId());
    pick.SetEventObject(font->FontSizeL);
    font->FontSizeL->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(core::Settings().CleanerFontSize, 9.0f);
    wxCommandEvent apply(wxEVT_BUTTON, font->ApplyB->GetId());
    apply.SetEventObject(font->ApplyB);
    font->ApplyB->GetEventHandler()->ProcessEvent(apply);
    EXPECT_EQ(core::Settings().CleanerFontSize, 18.0f);
    ASSERT_EQ(window->ShownRowCount(), 1);
    EXPECT_EQ(window->RowAt(0).RepWhat->GetFont().GetPointSize(), 18);
    EXPECT_NE(window->Logic().Table().Body()->InnerHtml().find("font: 18pt"), std::string::npos);
    font->Close();

    // Saved under a new name and loaded back.
    window->RowAt(0).RepWhat->SetValue("big");
    const std::string path = core::JoinPath(core::Globals().CleanerFolder, "fonted.bcf");
    dialogs.Files = {path};
    ClickMenu(window, window->MenuItem("MnSaveAsU"));
    ASSERT_TRUE(core::FileExists(path));
    window->RowAt(0).RepWhat->SetValue("changed");
    dialogs.Files = {path};
    ClickMenu(window, window->MenuItem("MnLoadU"));
    EXPECT_EQ(Value(window->RowAt(0).RepWhat), "big");

    // "comment", "comment editor": a whole-page "bold" on the comment page.
    ClickMenu(window, window->MenuItem("MnCommentEditorU"));
    cleaner::DhtmlEditorF* editor = cleaner::DhtmlEditorF::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(std::string(editor->GetTitle().utf8_str()), "Book Cleaner: Comment Editor");
    editor->Pick(editor->FontStyleL, "bold");
    html::Element* body = window->Logic().Comment().Body();
    EXPECT_EQ(body->GetStyle().Get("font-weight"), "bold");
    EXPECT_TRUE(core::Settings().DhtmlEditorFontBold);

    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(Pump([] { return cleaner::DhtmlEditorF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

TEST_F(ProgramStart, SpellCheckFromTheMenuReplacesAMisspeltWord) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>A mispeled word.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(core::Globals().BookSaved);
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnSpellCheck")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    convert::SpellCheckF* window = convert::SpellCheckF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), form);
    // The window's activation settles before the check starts; the caret at
    // the book's start checks the whole book.
    window->Raise();
    Pump([&] { return window->IsActive(); }, 3000);
    Pump([] { return false; }, 300);
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);

    Click(window->StartB);
    ASSERT_EQ(window->txtWord->GetValue(), "mispeled") << window->ReportL->GetLabel();
    ASSERT_GT(window->lstWords->GetCount(), 0u);
    const wxString first = window->lstWords->GetString(0);
    EXPECT_EQ(window->txtReplaceWith->GetValue(), first);
    EXPECT_EQ(html::GetSelection(form->FileDoc()).CreateRange().Text(), "mispeled");

    Click(window->ReplaceB);
    EXPECT_EQ(ModelBlockText(form, 1), "A " + std::string(first.utf8_str()) + " word.");
    EXPECT_FALSE(core::Globals().BookSaved);
    EXPECT_NE(std::string(window->ReportL->GetLabel().utf8_str()).find("words replaced: 1"),
              std::string::npos);

    window->Close();
    EXPECT_TRUE(Pump([] { return convert::SpellCheckF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(ProgramStart, WaitWindowStandsCentredOverTheMainWindow) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    form->Move(40, 30);
    Pump([] { return false; }, 300);
    form->ShowWaitWindow("Saving", "...saving file and settings...");
    convert::SpellInfoF* info = convert::SpellInfoF::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(info->SpellReport->GetLabel().utf8_str()),
              "...saving file and settings...");
    const wxRect main = form->GetRect(), own = info->GetRect();
    EXPECT_NEAR(own.x + own.width / 2, main.x + main.width / 2, 2);
    EXPECT_NEAR(own.y + own.height / 2, main.y + main.height / 2, 2);
    form->ShowWaitWindow("", "");
    EXPECT_EQ(convert::SpellInfoF::Instance(), nullptr);
}

TEST_F(ProgramStart, PaletteWrapsTheSelectionAndTheFontWindowSetsTheBaseFace) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>A word here.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    html::TextRange word = html::CreateTextRange(doc);
    ASSERT_TRUE(word.FindText("word"));
    word.Select();

    wxCommandEvent palette(wxEVT_MENU, form->Menus().Item("MnSpecialCharacters")->GetId());
    form->GetEventHandler()->ProcessEvent(palette);
    corrector::SpecialCharactersF* symbols = corrector::SpecialCharactersF::Instance();
    ASSERT_NE(symbols, nullptr);
    wxButton* brackets = symbols->Button("FrenchBrackets");
    ASSERT_NE(brackets, nullptr);
    Click(brackets);
    EXPECT_EQ(ModelBlockText(form, 1), "A «word» here.");
    EXPECT_FALSE(core::Globals().BookSaved);
    symbols->Close();
    EXPECT_TRUE(Pump([] { return corrector::SpecialCharactersF::Instance() == nullptr; }, 2000));

    // F6 with nothing selected: the font window sets the view's base face.
    html::GetSelection(doc).SelectRange(0, 0);
    mainwin::DispatchShortcutKey(*doc, 117, false, false);
    corrector::FontsReaderF* fonts = corrector::FontsReaderF::Instance();
    ASSERT_NE(fonts, nullptr);
    const int verdana = fonts->List1->FindString("Verdana");
    ASSERT_NE(verdana, wxNOT_FOUND);
    fonts->List1->SetSelection(verdana);
    wxCommandEvent press(wxEVT_LISTBOX, fonts->List1->GetId());
    press.SetEventObject(fonts->List1);
    press.SetInt(verdana);
    fonts->List1->GetEventHandler()->ProcessEvent(press);
    // The loaded book has no BASEFONT: the body's style holds the base face.
    ASSERT_EQ(doc->GetElementsByTagName("BASEFONT").Item(0), nullptr);
    EXPECT_EQ(doc->Body()->GetStyle().Get("font-family"), "Verdana");
    EXPECT_EQ(fonts->Text1->GetValue(), "Verdana");
    fonts->Close();
    EXPECT_TRUE(Pump([] { return corrector::FontsReaderF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(core::FileExists(folder / "Fonts.dat"));
    EXPECT_TRUE(boxes.Seen.empty());
}

// Removes the "Help" button in the customise dialog when it is up, and
// closes it with "Save".
class CustomiseWatcher : public wxTimer {
  public:
    bool Done = false;
    CustomiseWatcher() { Start(50); }
    void Notify() override {
        mainwin::frmTBCustomise* d = mainwin::frmTBCustomise::Current();
        if (!d || !d->IsShown() || Done) return;
        Done = true;
        const auto& right = d->Logic.Right;
        for (size_t i = 0; i < right.size(); ++i)
            if (right[i].Key == "Help")
                d->LVRight->SetItemState(static_cast<long>(i), wxLIST_STATE_SELECTED,
                                         wxLIST_STATE_SELECTED);
        wxCommandEvent remove(wxEVT_BUTTON, d->cmdRemove->GetId());
        d->cmdRemove->GetEventHandler()->ProcessEvent(remove);
        wxCommandEvent save(wxEVT_BUTTON, d->cmdClose->GetId());
        d->cmdClose->GetEventHandler()->ProcessEvent(save);
    }
};

TEST_F(ProgramStart, EditMenuTurnsEveryTableIntoParagraphs) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Before.</DIV>"
                "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;After.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(1));
    form->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(menus.Item("MnTablesToText")->IsEnabled());
    wxCommandEvent toText(wxEVT_MENU, menus.Item("MnTablesToText")->GetId());
    form->GetEventHandler()->ProcessEvent(toText);
    html::Document* doc = form->FileDoc();
    EXPECT_EQ(doc->GetElementsByTagName("TABLE").Length(), 0);
    EXPECT_NE(doc->Body()->InnerHtml().find("a&nbsp;b</DIV>"), std::string::npos)
        << doc->Body()->InnerHtml();
    EXPECT_FALSE(core::Globals().BookSaved);
}

// The edit menu's cut and paste move a whole paragraph through the system
// clipboard: cut on the selected paragraph, paste with the caret at the end
// of the one that followed it.
TEST_F(ProgramStart, EditMenuCutAndPasteMoveAParagraph) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Alpha.</DIV>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Beta.</DIV>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Gamma.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    mainwin::MainMenuBar& menus = form->Menus();
    auto run = [&](const char* item) {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(1));
        form->GetEventHandler()->ProcessEvent(open);
        ASSERT_TRUE(menus.Item(item)->IsEnabled()) << item;
        wxCommandEvent click(wxEVT_MENU, menus.Item(item)->GetId());
        form->GetEventHandler()->ProcessEvent(click);
    };
    auto textOf = [&](int i, html::TextRange& r) {
        r = html::TextRange(doc, 0, 0);
        r.MoveToElementText(doc->Body()->Children().Item(i));
    };
    html::TextRange r;
    textOf(0, r);
    r.Select();
    run("MnCut0");
    ASSERT_EQ(doc->Body()->Children().Length(), 2);
    textOf(0, r);  // "Beta."
    r.Collapse(false);
    r.Select();
    run("MnPaste0");
    std::string order;
    for (html::Element* e : doc->Body()->Children()) order += e->InnerText() + "|";
    const std::string indent = "\xA0\xA0\xA0\xA0";
    EXPECT_EQ(order, indent + "Beta.|" + indent + "Alpha.|" + indent + "Gamma.|");
    EXPECT_TRUE(Pump(
        [&] {
            std::string text = ViewText();
            return text.find("Beta.") < text.find("Alpha.") &&
                   text.find("Alpha.") < text.find("Gamma.");
        },
        5000))
        << ViewText();
    EXPECT_FALSE(core::Globals().BookSaved);
    EXPECT_TRUE(boxes.Seen.empty());
}

// A whole paragraph dragged onto a later one with the page's own pointer
// events: the drag start copies it, the release moves it before the
// paragraph under the pointer.
TEST_F(ProgramStart, DraggedParagraphMovesBeforeTheParagraphUnderThePointer) {
    Start(
        {Book("story.html0",
              "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Alpha paragraph.</DIV>"
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Beta paragraph.</DIV>"
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Gamma paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    html::TextRange r(doc, 0, 0);
    r.MoveToElementText(doc->Body()->Children().Item(0));
    r.Select();
    ASSERT_TRUE(form->BookView().ShowModelSelection());
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var from=fc.known[0].getBoundingClientRect(), "
        "to=fc.known[2].getBoundingClientRect();"
        "function at(b){return {bubbles:true, clientX:b.left+60, clientY:b.top+8};}"
        "fc.known[0].dispatchEvent(new DragEvent('dragstart', at(from)));"
        "var m=at(to); m.buttons=1; fc.known[2].dispatchEvent(new MouseEvent('mousemove', m));"
        "fc.known[2].dispatchEvent(new MouseEvent('mouseup', at(to))); return 'ok';})()"));
    auto order = [&] {
        std::string out;
        for (html::Element* e : doc->Body()->Children()) out += e->InnerText().substr(4) + "|";
        return out;
    };
    EXPECT_TRUE(
        Pump([&] { return order() == "Beta paragraph.|Alpha paragraph.|Gamma paragraph.|"; }, 8000))
        << order();
    EXPECT_FALSE(mainwin::BookEvents().ElementDragActive);
    EXPECT_FALSE(core::Globals().BookSaved);
    // The moved paragraph is the selection, and the view shows the new order.
    EXPECT_EQ(html::GetSelection(doc).CreateRange().Text(),
              "\xA0\xA0\xA0\xA0"
              "Alpha paragraph.");
    EXPECT_TRUE(Pump(
        [&] {
            const std::string text = ViewText();
            return text.find("Beta") < text.find("Alpha") &&
                   text.find("Alpha") < text.find("Gamma");
        },
        5000))
        << ViewText();
    EXPECT_TRUE(boxes.Seen.empty());
}

// The Insert menu's "table" opens the insert-table window; the pointer over
// the grid's cell of 4 columns and 2 rows and a click put that table after
// the selected paragraph.
TEST_F(ProgramStart, InsertTableWindowPutsTheClickedSizeIntoTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    html::TextRange r(doc, 0, 0);
    r.MoveToElementText(doc->Body()->Children().Item(1));
    r.Select();
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(3));
    form->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(menus.Item("MnInsertTable")->IsEnabled());
    wxCommandEvent click(wxEVT_MENU, menus.Item("MnInsertTable")->GetId());
    form->GetEventHandler()->ProcessEvent(click);
    editops::InsertTableF* window = editops::InsertTableF::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Pump([&] { return window->IsShownOnScreen(); }, 5000));
    EXPECT_EQ(window->GetTitle(), " insert table");
    EXPECT_EQ(window->Grid().ColumnsText(), "3");
    EXPECT_EQ(window->Grid().BlueCount(), 0);

    // The grid's own pointer events: over the first cell, over the cell of
    // 4 columns and 2 rows, and the release there.
    wxWindow* grid = window->GridPanel();
    auto pointer = [&](wxEventType type, int cell) {
        wxMouseEvent e(type);
        e.SetPosition(window->CellPoint(cell));
        e.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(e);
    };
    pointer(wxEVT_MOTION, 0);
    EXPECT_EQ(window->Grid().BlueCount(), 1);
    pointer(wxEVT_MOTION, 8);
    EXPECT_EQ(window->Grid().BlueCount(), 8);
    EXPECT_EQ(window->Grid().ColumnsText(), "4");
    EXPECT_EQ(window->Grid().RowsText(), "2");
    pointer(wxEVT_LEFT_UP, 8);
    ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("TABLE").Length() == 1; }, 5000));
    html::Element* table = doc->GetElementsByTagName("TABLE").Item(0);
    EXPECT_EQ(doc->Body()->Children().Item(2), table);
    ASSERT_EQ(table->Rows().Length(), 2);
    EXPECT_EQ(table->Rows().Item(0)->Cells().Length(), 4);
    EXPECT_FALSE(core::Globals().BookSaved);
    // The window stays for the next table; the view shows this one after
    // the window's next sync.
    EXPECT_EQ(editops::InsertTableF::Instance(), window);
    Pump([] { return false; }, 500);
    std::string cells;
    EXPECT_TRUE(form->BookView().Script("String(document.querySelectorAll('td').length)", &cells));
    EXPECT_EQ(cells, "8");
    window->CloseInsertTableDialog();
    EXPECT_EQ(editops::InsertTableF::Instance(), nullptr);
    EXPECT_TRUE(boxes.Seen.empty());
}

// F7 in the book view opens " Set Colors"; a click on its second cell (red
// in the default table) colours the selected word only.
TEST_F(ProgramStart, F7ColoursTheSelectedWordFromTheColourGrid) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>The quick brown fox.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    html::Document* doc = form->FileDoc();
    html::Element* paragraph = doc->Body()->Children().Item(1);
    html::TextRange word(doc, 0, 0);
    word.MoveToElementText(paragraph);
    ASSERT_TRUE(word.FindText("brown"));
    word.Select();
    ASSERT_TRUE(form->BookView().ShowModelSelection());
    sim.Char(WXK_F7);
    ASSERT_TRUE(Pump([] { return pictures::ColorsF1::Instance() != nullptr; }, 8000));
    pictures::ColorsF1* picker = pictures::ColorsF1::Instance();
    EXPECT_EQ(picker->GetTitle(), " Set Colors");
    EXPECT_EQ(picker->TargetText(), "foreground");
    EXPECT_TRUE(core::FileExists(pictures::ColorTablePath()));
    // The selection is still the word when the click comes.
    word.Select();
    const std::string fgColor = doc->FgColor();
    const pictures::CellRect cell = pictures::PaletteCellRect(2, picker->Origin());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    click.SetEventObject(picker->Surface());
    picker->Surface()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(picker->SelectedCell(), 2);
    EXPECT_EQ(paragraph->InnerHtml(), "The quick <FONT color=#ff0000>brown</FONT> fox.");
    EXPECT_EQ(doc->FgColor(), fgColor);
    EXPECT_FALSE(core::Globals().BookSaved);
    // A right click changes nothing more.
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(wxPoint(cell.Left + 20, cell.Top + 5));
    picker->Surface()->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(picker->SelectedCell(), 2);
    picker->Close(true);
    EXPECT_TRUE(Pump([] { return pictures::ColorsF1::Instance() == nullptr; }, 3000));
    EXPECT_TRUE(boxes.Seen.empty());
}

// Works the element colour dialog once its modal loop runs: "title", the
// first square, "done".
class ElementColorsWatcher : public wxTimer {
  public:
    ElementColorsWatcher() { Start(50); }
    void Notify() override {
        pictures::ColorElementsF* d = pictures::ColorElementsF::Instance();
        if (!d || !d->IsModal() || done) return;
        done = true;
        previewWritten = core::FileExists(pictures::ElementsPreviewPath());
        d->ChooseElement(2);
        focusedCode = d->Logic().ColorText();
        const pictures::CellRect cell =
            pictures::PaletteCellRect(1, pictures::ColorElementsLogic::Origin);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        press.SetLeftDown(true);
        d->Surface()->GetEventHandler()->ProcessEvent(press);
        d->Done();
    }
    bool done = false, previewWritten = false;
    std::string focusedCode;
};

// The settings dialog's "set colors" opens " Set Element Color" over it;
// "title", square 1 and "done" set the title colour and leave the book alone.
TEST_F(ProgramStart, SetColorsGivesTheTitleTheFirstColourOfTheTable) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    const std::string book = form->FileDoc()->DocumentElement()->OuterHtml();
    ASSERT_TRUE(mainwin::RunCommand({"InputSettingsF"}));
    core::InputSettingsF* settings = core::InputSettingsF::Instance();
    ASSERT_NE(settings, nullptr);
    ElementColorsWatcher watcher;
    wxCommandEvent setColors(wxEVT_BUTTON, settings->SetColorsB->GetId());
    setColors.SetEventObject(settings->SetColorsB);
    settings->SetColorsB->GetEventHandler()->ProcessEvent(setColors);
    EXPECT_TRUE(watcher.done);
    EXPECT_TRUE(watcher.previewWritten);
    EXPECT_EQ(watcher.focusedCode, "#001950");
    EXPECT_EQ(pictures::ColorElementsF::Instance(), nullptr);
    EXPECT_EQ(core::Settings().TitleColor, "#000000");
    EXPECT_FALSE(core::FileExists(pictures::ElementsPreviewPath()));
    EXPECT_EQ(form->FileDoc()->DocumentElement()->OuterHtml(), book);
    settings->Close(true);
    EXPECT_TRUE(boxes.Seen.empty());
}

// A right click on a cell of the view's table pops up the table menu; its
// "add row after selection" puts an empty row after the clicked cell's row.
TEST_F(ProgramStart, TableMenuAddsARowAfterTheClickedCell) {
    ASSERT_TRUE(MenuChooser::Works());
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Before.</DIV>"
                "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR>"
                "</TBODY></TABLE></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    ASSERT_TRUE(
        view.Script("(function(){var b=document.querySelectorAll('td')[1]"
                    ".getBoundingClientRect(); return Math.round(b.left+b.width/2)+','+"
                    "Math.round(b.top+b.height/2);})()",
                    &r));
    const double z = view.View()->GetZoomFactor();
    const wxPoint cell = view.View()->ClientToScreen(
        wxPoint(static_cast<int>(std::atoi(r.c_str()) * z),
                static_cast<int>(std::atoi(r.substr(r.find(',') + 1).c_str()) * z)));
    using mainwin::ContextMenu;
    mainwin::ContextMenuWindow& popUps = form->ContextMenus();
    MenuChooser chooser(popUps.Menu(ContextMenu::Table),
                        popUps.Item(ContextMenu::Table, "MnAddRow"));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.MouseMove(cell);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    html::Document* doc = form->FileDoc();
    // The command writes the table anew: each look takes the table of the moment.
    auto table = [&] { return doc->GetElementsByTagName("TABLE").Item(0); };
    ASSERT_TRUE(Pump([&] { return table() && table()->Rows().Length() == 3; }, 8000))
        << (table() ? table()->OuterHtml() : doc->Body()->InnerHtml());
    EXPECT_FALSE(chooser.Shown.empty());
    EXPECT_EQ(table()->Rows().Item(1)->Cells().Length(), 2);
    EXPECT_EQ(table()->Rows().Item(1)->InnerText(), "");
    EXPECT_EQ(table()->Rows().Item(2)->Cells().Item(0)->InnerText(), "c");
    EXPECT_FALSE(core::Globals().BookSaved);
    // The view shows the new row too.
    EXPECT_TRUE(Pump(
        [&] {
            std::string rows;
            return view.Script("String(document.querySelectorAll('tr').length)", &rows) &&
                   rows == "3";
        },
        5000));

    // The edit menu's table items are there to be used.
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(1));
    form->GetEventHandler()->ProcessEvent(open);
    for (const char* item :
         {"MnPasteTable", "MnRemoveAllTables", "MnTablesToText", "MnElementsToTable"})
        EXPECT_TRUE(menus.Item(item)->IsEnabled()) << item;
}

TEST_F(ProgramStart, ToolbarRunsByKeyAndKeepsTheUsersLayout) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    mainwin::ToolbarAdapter& toolbar = form->MainToolbarControl();
    const std::vector<mainwin::ToolbarButton> design = mainwin::DesignMainToolbar();
    ASSERT_EQ(toolbar.Count(), 36);
    ASSERT_EQ(toolbar.Control()->GetToolsCount(), 36u);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(toolbar.Button(i + 1).Key, design[i].Key) << i;
    EXPECT_EQ(toolbar.Control()->GetToolByPos(1)->IsSeparator(), true);
    EXPECT_TRUE(toolbar.Control()->GetToolEnabled(toolbar.ToolId("save current")));
    EXPECT_FALSE(toolbar.Control()->GetToolEnabled(toolbar.ToolId("bookmarks")));

    // "save current" writes the changed book.
    form->FileDoc()->GetElementById("BookTitle")->SetInnerHtml("Changed title");
    core::Globals().BookSaved = false;
    wxCommandEvent save(wxEVT_TOOL, toolbar.ToolId("save current"));
    form->GetEventHandler()->ProcessEvent(save);
    EXPECT_NE(core::ReadWholeFile(folder / "story.html0").find("Changed title"), std::string::npos);

    // A double click on the toolbar opens the customise dialog; "Help" goes.
    CustomiseWatcher watcher;
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    toolbar.Control()->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_TRUE(watcher.Done);
    EXPECT_EQ(mainwin::ButtonIndexByKey("Help", toolbar), 0);
    EXPECT_EQ(toolbar.Count(), 35);
    EXPECT_FALSE(form->IsFrozen());

    // The closing saves the layout; the next start's new toolbar shows it.
    Close();
    Start({});
    ASSERT_TRUE(Ready());
    mainwin::ToolbarAdapter& again = form->MainToolbarControl();
    EXPECT_EQ(again.Count(), 35);
    EXPECT_EQ(mainwin::ButtonIndexByKey("Help", again), 0);
    EXPECT_EQ(mainwin::ButtonIndexByKey("Settings", again), 21);
    EXPECT_TRUE(boxes.Seen.empty());
}

// Opens the "make e-books" menu and runs its enabled item whose caption
// starts with `label`.
bool RunMakeEbooksItem(mainwin::Form1* form, const char* label) {
    wxMenu* makeEbooks = form->Menus().TopMenu(8);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, makeEbooks);
    form->GetEventHandler()->ProcessEvent(open);
    for (wxMenuItem* i : makeEbooks->GetMenuItems()) {
        if (!i->GetItemLabelText().StartsWith(label) || !i->IsEnabled()) continue;
        wxCommandEvent run(wxEVT_MENU, i->GetId());
        form->GetEventHandler()->ProcessEvent(run);
        return true;
    }
    return false;
}

TEST_F(ProgramStart, MakeEbooksMenuOpensTheOwnBookWindowWhichFollowsTheNextBook) {
    const auto book = [](const std::string& title) {
        return "<HTML><BODY><H2 id=BookTitle align=center>" + title +
               "</H2><DIV align=justify>Some text of the book.</DIV></BODY></HTML>";
    };
    Start({Book("first.html0", book("First Title"))});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Foliocrafter (html0)"));
    bookdoc::MakeFcFileF* maker = bookdoc::MakeFcFileF::Current();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->GetParent(), form);
    EXPECT_EQ(std::string(maker->TitBox->GetValue().utf8_str()), "First Title");

    // The open window follows the next book shortly after it has loaded.
    std::string second = core::FromFsPath(Book("second.html0", book("Second Title")));
    form->Show_book(second);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(Pump(
        [&] {
            return bookdoc::MakeFcFileF::Current() &&
                   std::string(bookdoc::MakeFcFileF::Current()->TitBox->GetValue().utf8_str()) ==
                       "Second Title";
        },
        3000));
    if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) w->Close(true);
    Pump([] { return false; }, 100);
}

// A small book for the VuviderBook window.
const char* const RoadBook =
    "<HTML><BODY><H2 id=BookTitle align=center>The Long Road</H2>"
    "<DIV align=justify>Some text of the book.</DIV></BODY></HTML>";

// The VuviderBook window opened from the make-e-books menu.
fb2::MakeFb2F* OpenFb2Window(mainwin::Form1* form) {
    return RunMakeEbooksItem(form, "Vuvider Book (fb2)") ? fb2::MakeFb2F::Current() : nullptr;
}

// The value of a page field as the model keeps it.
std::string FieldValue(html::Document& page, const char* id) {
    html::Element* e = page.GetElementById(id);
    return e ? e->GetAttribute("value") : std::string("<missing>");
}

TEST_F(ProgramStart, VuviderBookWindowShowsTheDescriptionPageAndKeepsTypedValues) {
    Start({Book("road.html0", RoadBook)});
    ASSERT_TRUE(Ready());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    html::Document& page = window->Page();
    const auto value = [&](const char* id) { return FieldValue(page, id); };
    EXPECT_EQ(value("b_title"), "The Long Road");

    // Typing into the view's title field reaches the model's outer HTML.
    ASSERT_TRUE(window->FB2Header->Script(
        "var t=document.getElementById('b_title'); t.focus(); t.value=\"Don't stop\";"
        "t.dispatchEvent(new Event('input', {bubbles:true})); 'ok'"));
    EXPECT_TRUE(Pump(
        [&] {
            window->FB2Header->ProcessMessages();
            html::Element* e = page.GetElementById("b_title");
            return e && e->OuterHtml().find("Don't stop") != std::string::npos;
        },
        3000));
    EXPECT_EQ(value("b_title"), "Don't stop");

    const std::string id = value("d_id");
    EXPECT_EQ(id.rfind("FC-", 0), 0u);
    wxCommandEvent generate(wxEVT_BUTTON, window->GenerateIdB->GetId());
    window->GenerateIdB->GetEventHandler()->ProcessEvent(generate);
    EXPECT_NE(value("d_id"), id);
    EXPECT_EQ(value("d_id").rfind("FC-", 0), 0u);

    // The result buttons wait for a made book; a zip result only goes to its folder.
    const auto enabled = [&] {
        std::string states;
        for (wxButton* b : {window->LoadB, window->GoToB, window->ValidateB, window->LoadToKyrB})
            states += b->IsEnabled() ? '1' : '0';
        return states;
    };
    EXPECT_EQ(enabled(), "0000");
    const std::string made = core::JoinPath(core::Globals().OutFolderFb2, "road");
    window->ShowMadeBook(made + ".zip", true);
    EXPECT_EQ(enabled(), "0100");
    EXPECT_EQ(fb2::Fb2().LastFile, "");
    window->ShowMadeBook(made + ".fb2", false);
    EXPECT_EQ(enabled(), "1111");
    EXPECT_EQ(fb2::Fb2().LastFile, made + ".fb2");
    EXPECT_EQ(window->MadeFb2Path, made + ".fb2");
    EXPECT_EQ(std::string(window->Label3->GetLabel().utf8_str()), "the book was saved as");

    // "clean fb dir" removes the output folder with the made file.
    core::MakeDir(core::Globals().OutFolderFb2);
    core::WriteWholeFile(made + ".fb2", "made");
    wxCommandEvent clean(wxEVT_BUTTON, window->DeleteFilesB->GetId());
    window->DeleteFilesB->GetEventHandler()->ProcessEvent(clean);
    EXPECT_FALSE(core::FolderExists(core::Globals().OutFolderFb2));

    const std::string pageFile = core::Globals().Fb2DescriptionPage;
    EXPECT_TRUE(core::FileExists(pageFile));
    window->Close(true);
    Pump([] { return false; }, 100);
    EXPECT_FALSE(core::FileExists(pageFile));
}

// Another VuviderBook file whose description the window loads, with a cover.
const char* const DescriptionFb2 =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?><VuviderBook><description><title-info>"
    "<genre>sf_history</genre><author><first-name>Kept</first-name></author>"
    "<book-title>Not This Title</book-title><keywords>sea, ships</keywords>"
    "<coverpage><image l:href=\"#c.png\"/></coverpage>"
    "<sequence name=\"Sea Saga\" number=\"3\"/></title-info><document-info>"
    "<program-used>Other</program-used><id>KEPT-1</id></document-info></description>"
    "<body><p>x</p></body><binary id=\"c.png\" content-type=\"image/png\">iVBORw0KGgoAAAANSUhE"
    "UgAAAAEAAAABCAIAAACQ d1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC</binary>"
    "</VuviderBook>";

TEST_F(ProgramStart, VuviderBookDescriptionLoadsFromAFileWithItsCover) {
    Start({Book("road.html0", RoadBook)});
    ASSERT_TRUE(Ready());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);

    // No kept description page: the check says so and still names the path.
    EXPECT_FALSE(fb2::CheckForFb2Description());
    EXPECT_EQ(fb2::Fb2().DescriptionHtmlPath,
              core::JoinPath(core::Session().BookFolder, "roadDescription.html0"));

    // "load description" through the dialog: the file's title-info values,
    // the book's own title, and the file's cover in the preview.
    {
        OpenAnswer answer(folder / "other.fb2");
        core::WriteWholeFile(folder / "other.fb2", DescriptionFb2);
        wxCommandEvent load(wxEVT_BUTTON, window->LoadDescriptionB->GetId());
        window->LoadDescriptionB->GetEventHandler()->ProcessEvent(load);
    }
    html::Document& page = window->Page();
    const auto value = [&](const char* id) { return FieldValue(page, id); };
    EXPECT_EQ(value("b_genre"), "sf_history");
    EXPECT_EQ(value("b_keywords"), "sea, ships");
    EXPECT_EQ(value("b_seqname"), "Sea Saga");
    EXPECT_EQ(value("b_title"), "The Long Road");
    EXPECT_EQ(value("d_program"), "Other, Foliocrafter 5.0");
    EXPECT_NE(value("d_id"), "KEPT-1");
    const std::string imported = core::JoinPath(core::Session().BookFolder, "Fb2CoverImp.png");
    EXPECT_EQ(window->Cover->CoverPath, imported);
    EXPECT_TRUE(window->Cover->Preview->GetBitmap().IsOk());
    window->Fb2MakeDescription();
    EXPECT_NE(window->Fb2DescriptionText.find("<keywords>sea, ships</keywords>"),
              std::string::npos);
    EXPECT_NE(window->Fb2DescriptionText.find("<coverpage><image l:href=\"#cover.png\"/>"),
              std::string::npos);

    // A picture the preview cannot show empties the cover.
    core::WriteWholeFile(folder / "pic.tif", "II*");
    ASSERT_TRUE(bookdoc::OpenCoverTakers().Fb2);
    bookdoc::OpenCoverTakers().Fb2(folder / "pic.tif");
    EXPECT_EQ(window->Cover->CoverPath, "");

    // A refresh on a book without pictures clears the cover and its files.
    window->Cover->CoverPath = imported;
    window->RefreshFromBook();
    EXPECT_EQ(window->Cover->CoverPath, "");
    EXPECT_FALSE(core::FileExists(imported));
    EXPECT_EQ(std::string(window->Fb2FileNameB->GetValue().utf8_str()), "road.fb2");
    window->Close(true);
    Pump([] { return false; }, 100);
    EXPECT_EQ(bookdoc::OpenCoverTakers().Fb2, nullptr);
}

TEST_F(ProgramStart, VuviderBookPageBlocksCollapseAndExpandWithTheirValues) {
    core::WriteWholeFile(folder / "VuviderBookGenres.xsd",
                         "<xs:schema><xs:enumeration value=\"sf\"/>"
                         "<xs:enumeration value=\"poetry\"/></xs:schema>");
    Start({Book("road.html0", RoadBook)});
    ASSERT_TRUE(Ready());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    html::Document& page = window->Page();
    webview::WebViewSurface& view = *window->FB2Header;
    const auto press = [&](const char* id) {
        ASSERT_TRUE(view.Script(std::string("var e=document.getElementById('") + id +
                                "'), r=e.getBoundingClientRect();"
                                "e.dispatchEvent(new MouseEvent('mousedown',{bubbles:true,"
                                "clientX:r.left+2,clientY:r.top+2,button:0})); 'ok'"));
        view.ProcessMessages();
    };
    ASSERT_TRUE(
        view.Script("var t=document.getElementById('b_title'); t.focus(); t.value='Typed Title';"
                    "t.dispatchEvent(new Event('input', {bubbles:true})); 'ok'"));
    ASSERT_TRUE(Pump(
        [&] {
            view.ProcessMessages();
            html::Element* e = page.GetElementById("b_title");
            return e && e->GetAttribute("value") == "Typed Title";
        },
        3000));

    // A press on the Title Info image collapses the block in the model and
    // in the view; the typed title is kept in the block string.
    press("title_tit");
    EXPECT_TRUE(Pump([&] { return page.GetElementById("title_inf") == nullptr; }, 3000));
    EXPECT_NE(window->Pieces().TitleInfoHeading.find("plus.gif"), std::string::npos);
    EXPECT_NE(window->Pieces().TitleInfoBlock.find("Typed Title"), std::string::npos);
    std::string shown;
    EXPECT_TRUE(view.Script("document.getElementById('title_inf') ? 'yes' : 'no'", &shown));
    EXPECT_EQ(shown, "no");

    // A second press brings it back with the title.
    press("title_tit");
    EXPECT_TRUE(Pump([&] { return page.GetElementById("title_inf") != nullptr; }, 3000));
    html::Element* title = page.GetElementById("b_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetAttribute("value"), "Typed Title");
    EXPECT_TRUE(view.Script("document.getElementById('b_title').value", &shown));
    EXPECT_EQ(shown, "Typed Title");

    // "add" below the book authors adds a row in the model.
    const int rows = page.AllNamed("bookauthor").Length();
    press("AddBookAuthor");
    EXPECT_TRUE(Pump([&] { return page.AllNamed("bookauthor").Length() == rows + 1; }, 3000));

    // The genre button shows the list; a press on a genre puts it into the
    // genre field of the model.
    press("ShowGenreList");
    ASSERT_TRUE(Pump([&] { return window->GenreList->View()->IsShown(); }, 3000));
    webview::WebViewSurface& list = *window->GenreList;
    ASSERT_TRUE(
        list.Script("var d=[].slice.call(document.getElementsByTagName('DIV')).filter(function(x){"
                    "return x.textContent=='poetry';})[0], r=d.getBoundingClientRect();"
                    "d.dispatchEvent(new MouseEvent('mousedown',{bubbles:true,clientX:r.left+2,"
                    "clientY:r.top+2,button:0})); 'ok'"));
    EXPECT_TRUE(Pump(
        [&] {
            list.ProcessMessages();
            html::Element* genre = page.GetElementById("b_genre");
            return genre && genre->GetAttribute("value") == "poetry";
        },
        3000));
    window->Close(true);
    Pump([] { return false; }, 100);
    EXPECT_EQ(core::ReadWholeFile(folder / "fb2UserGentre.dat"), "poetry");
}

TEST_F(ProgramStart, CtrlDShowsTheKeptVuviderBookDescription) {
    const std::string book =
        "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
        "<DIV align=justify>Some text of the book.</DIV></BODY></HTML>";
    Start({Book("first.html0", book)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;

    // Without a kept description nothing opens.
    PointAtView(form, sim);
    sim.Char('D', wxMOD_CONTROL);
    Pump([] { return false; }, 500);
    EXPECT_EQ(fb2::Fb2Description::Current(), nullptr);

    const std::string folder1 = core::Session().BookFolder;
    core::WriteWholeFile(core::JoinPath(folder1, "firstDescription.html0"),
                         "<HTML><BODY><DIV>First kept</DIV></BODY></HTML>");
    PointAtView(form, sim);
    sim.Char('D', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([] { return fb2::Fb2Description::Current() != nullptr; }, 5000));
    fb2::Fb2Description* viewer = fb2::Fb2Description::Current();
    EXPECT_EQ(viewer->Shown, core::JoinPath(folder1, "firstDescription.html0"));

    // Another book with a kept description: the open viewer shows it.
    std::string second = core::FromFsPath(Book("second.html0", book));
    form->Show_book(second);
    ASSERT_TRUE(Ready(2));
    const std::string folder2 = core::Session().BookFolder;
    core::WriteWholeFile(core::JoinPath(folder2, "secondDescription.html0"),
                         "<HTML><BODY><DIV>Second kept</DIV></BODY></HTML>");
    PointAtView(form, sim);
    sim.Char('D', wxMOD_CONTROL);
    EXPECT_TRUE(Pump(
        [&] { return viewer->Shown == core::JoinPath(folder2, "secondDescription.html0"); }, 5000));
    EXPECT_EQ(fb2::Fb2Description::Current(), viewer);
    std::string text;
    EXPECT_TRUE(viewer->ShowDescription->Script("document.body.innerText", &text));
    EXPECT_EQ(text, "Second kept");
    viewer->Close(true);
    Pump([] { return false; }, 100);
}

TEST_F(ProgramStart, ContextMenusPopUpAtTheBookAndRunTheirItems) {
    ASSERT_TRUE(MenuChooser::Works());
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    using mainwin::ContextMenu;
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    wxMenu* editor = menus.Menu(ContextMenu::Editor);

    // With the upper menu hidden the editor menu ends with "show upper menu",
    // which brings the bar back.
    ASSERT_TRUE(mainwin::RunMenuItem("MnHideMenu"));
    ASSERT_FALSE(form->GetMenuBar()->IsShown());
    {
        MenuChooser chooser(editor, menus.Item(ContextMenu::Editor, "MnShowUpperMenu"));
        mainwin::ShowEditorContextMenu();
        ASSERT_FALSE(chooser.Shown.empty());
        EXPECT_EQ(chooser.Shown.back(), "show upper menu");
    }
    EXPECT_TRUE(form->GetMenuBar()->IsShown());
    wxMenu* makeEbooks = menus.Item(ContextMenu::Editor, "MnueBooks")->GetSubMenu();
    EXPECT_EQ(makeEbooks->GetMenuItemCount(), 17u);  // the list, a line, the batch submenu
    Pump([] { return false; }, 200);
    {
        MenuChooser chooser(editor, nullptr);
        mainwin::ShowEditorContextMenu();
        ASSERT_FALSE(chooser.Shown.empty());
        EXPECT_EQ(chooser.Shown.back(), "make eBook");
    }
    EXPECT_EQ(makeEbooks->GetMenuItemCount(), 17u);

    // The reader menu's "editor menu" opens the editor menu a moment later.
    MenuChooser reader(menus.Menu(ContextMenu::Reader),
                       menus.Item(ContextMenu::Reader, "MnShowEditorMenu"));
    MenuChooser later(editor, nullptr);
    mainwin::ShowReaderContextMenu();
    EXPECT_TRUE(Pump([&] { return !later.Shown.empty(); }, 3000));
    EXPECT_FALSE(reader.Shown.empty());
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

TEST_F(ProgramStart, VuviderBookOpensWithHeadCoverAndNotes) {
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

TEST_F(ProgramStart, XmlAndHiebookBooksOpenWithHeadingsAndParagraphs) {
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

}  // namespace

namespace {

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

TEST_F(ProgramStart, SaveAsWritesRichTextThroughTheSuiteAndPlainText) {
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
    // The advanced export put soft hyphens in.
    EXPECT_NE(rtf.find("First pa\\-rag\\-raph."), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\qj"), std::string::npos);
    const std::string text = core::ReadWholeFile(folder / "x.txt");
    EXPECT_NE(text.find("  First paragraph.\r\n  Second paragraph.\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("This file was created with"), std::string::npos);
}

TEST_F(ProgramStart, SettingsSystemCheckNamesTheOfficeSuiteVersion) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    const std::string version = office::CreateApplication(folder.Fs() + "/versioncheck")->Version();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::ShowInputSettingsF(form, false);
    core::InputSettingsF* dialog = core::InputSettingsF::Instance();
    ASSERT_TRUE(dialog);
    wxCommandEvent press(wxEVT_BUTTON, dialog->MsWordCheckB->GetId());
    press.SetEventObject(dialog->MsWordCheckB);
    dialog->MsWordCheckB->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_EQ(boxes.Seen[0].Title, "System Checking");
    EXPECT_NE(boxes.Seen[0].Text.find("MS Word version: " + version), std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_NE(boxes.Seen[0].Text.find("it is suitable"), std::string::npos);
    dialog->Close(true);
}

// Ctrl+E after a click in a paragraph cuts it in two in the model; one
// Ctrl+Z takes back all of the command's engine steps.
TEST_F(ProgramStart, CtrlEAfterAClickSplitsTheParagraph) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" +
                    text + "</DIV><DIV align=justify>Last.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.MouseMove(BlockPoint(form, 1));
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return form->BookView().Selection().FocusBlock == 1; }, 8000));
    const std::string whole = ModelBlockText(form, 1);
    sim.Char('e', wxMOD_CONTROL);
    ASSERT_TRUE(Pump(
        [&] { return webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() == 4; }, 8000));
    const std::string head = ModelBlockText(form, 1), tail = ModelBlockText(form, 2);
    EXPECT_FALSE(head.empty());
    EXPECT_EQ(tail.rfind("\u00a0\u00a0\u00a0\u00a0", 0), 0u) << tail;  // the new paragraph's indent
    auto words = [](std::string t) {
        std::erase(t, ' ');
        return t;
    };
    EXPECT_EQ(words(head + tail.substr(std::string("\u00a0\u00a0\u00a0\u00a0").size())),
              words(whole));
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump(
        [&] {
            return webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() == 3 &&
                   ModelBlockText(form, 1) == whole;
        },
        8000))
        << ModelBlockText(form, 1);
}

}  // namespace

namespace {

// A double click selects the second paragraph; the move command puts it in
// front of the first in the model, and one Ctrl+Z in the book view takes the
// whole move back.
TEST_F(ProgramStart, DoubleClickedParagraphMovesUpAndCtrlZTakesItBack) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    const std::string first = ModelBlockText(form, 1), second = ModelBlockText(form, 2);
    ASSERT_TRUE(mainwin::RunCommand({"MoveElementUp"}));
    EXPECT_TRUE(
        Pump([&] { return ModelBlockText(form, 1) == second && ModelBlockText(form, 2) == first; },
             8000))
        << ModelBlockText(form, 1);
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(
        Pump([&] { return ModelBlockText(form, 1) == first && ModelBlockText(form, 2) == second; },
             8000))
        << ModelBlockText(form, 1);
}

TEST_F(ProgramStart, LrfWindowShowsTheBookAndKeepsAChangedSettingAfterTheClose) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), form);
    EXPECT_EQ(window->BookTitleB->GetValue().utf8_string(), "Night Train");
    EXPECT_EQ(window->BookAuthorB->GetValue().utf8_string(), "unknown");
    EXPECT_EQ(window->FileSavedB->GetValue().utf8_string(),
              core::Settings().LrfOutputFolder + "\\Night Train.lrf");
    EXPECT_EQ(window->BookStyleC->GetStringSelection().utf8_string(), "advanced");

    // Without its writer the make says so and writes nothing.
    lrf::ExportHook().MakeAdvancedLrf.Clear();
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return !boxes.Seen.empty(); }, 2000);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("not available"), std::string::npos) << boxes.Seen[0].Text;
    EXPECT_TRUE(window->MakeFileB->IsEnabled());

    // The window closed while its writer runs stores its settings and goes
    // once the writer has returned.
    std::vector<std::string> made;
    lrf::ExportHook().MakeAdvancedLrf = [&](lrf::LrfExportRequest& request) {
        made.push_back(request.Title);
        window->Close(true);
        Pump([] { return false; }, 100);
    };
    window->TextSizeC->SetValue("40");
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([] { return false; }, 100);
    lrf::ResetExportHooks();
    mainwin::BindSuiteServices();
    EXPECT_EQ(made, std::vector<std::string>{"Night Train"});
    EXPECT_EQ(lrf::MakeLrfF::Current(), nullptr);
    EXPECT_FLOAT_EQ(core::Settings().LrfTextSize, 32.0f);
    EXPECT_EQ(boxes.Seen.size(), 1u);
}

// The characters of every text object of an LRF book.
std::string LrfBookText(const std::string& fsPath) {
    lrfread::Book book;
    std::string error, text;
    if (!lrfread::ReadBookFile(fsPath, book, error)) return "unreadable: " + error;
    for (const lrfread::Object* o : book.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        if (lrfread::DecodeTextStream(o->StreamData, items, error))
            text += lrfread::Utf16ToUtf8(lrfread::TextPlain(items));
    }
    return text;
}

// The built Typemill in the program folder's Tools/Reader, beside the width
// table and the default thumbnail that the simple and advanced styles read.
void PlaceBuiltTypemill() {
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path reader(core::ToFsPath(core::Globals().ReaderToolsFolder));
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    std::filesystem::create_directories(reader);
    std::filesystem::copy_file(built / "Typemill", reader / "Typemill");
    for (const char* name : {"Vellumin-Th_8-36.swt", "VarnelImgTumb.gif"})
        std::filesystem::copy_file(built / "Tools" / "Varnel" / name, varnel / name);
}

// "simple" in the LRF export window makes the book with the built Typemill:
// the output file is an LRF book that holds the book's text.
TEST_F(ProgramStart, LrfWindowMakesASimpleBook) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    PlaceBuiltTypemill();
    std::vector<std::string> opened;
    lrf::Hooks().OpenMadeBook = [&](const std::string& p) {
        opened.push_back(p);
        return true;
    };

    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->BookStyleC->SetStringSelection("simple"));
    const std::string output = folder / "Night Train.lrf";
    window->FileSavedB->SetValue(wxString::FromUTF8(output));
    window->AutoLoadBookB->SetValue(true);
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    mainwin::BindSuiteServices();

    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string text = LrfBookText(core::ToFsPath(output));
    EXPECT_NE(text.find("The first paragraph."), std::string::npos) << text;
    EXPECT_EQ(opened, std::vector<std::string>{output});
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(window->FileSavedL->GetLabel().utf8_string(), "save file as");

    // No reader program takes the book: the window and the status bar say
    // where it is.
    lrf::Hooks().OpenMadeBook = [](const std::string&) { return false; };
    core::FileOperation(core::FaDeleteFiles, output);
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    mainwin::BindSuiteServices();
    const std::string notice = "the book was made: " + output;
    EXPECT_EQ(window->FileSavedL->GetLabel().utf8_string(), notice);
    EXPECT_EQ(core::TrimBlanks(form->StatusPanelText("msg")), notice);
}

// A book whose first picture, before its first title, is its cover.
std::string CoveredBook(const std::string& title, const std::string& picture) {
    return "<HTML><BODY><DIV align=center><IMG src=\"" + picture +
           "\" align=middle></DIV><H2 id=BookTitle align=center>" + title +
           "</H2><DIV align=justify>Some text.</DIV></BODY></HTML>";
}

const char* const OnePixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";

// Both export windows show the book's own cover when they open and follow
// the next book's cover; the tag they keep leaves the picture out of the
// body. A fresh VuviderBook window names the book's file.
TEST_F(ProgramStart, ExportWindowsTakeTheBooksCoverOnOpeningAndAfterABookLoad) {
    core::WriteWholeFile(folder / "first.png", core::Base64Decode(OnePixelPng));
    core::WriteWholeFile(folder / "second.png", core::Base64Decode(OnePixelPng));
    Start({Book("first.html0", CoveredBook("First", "first.png"))});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    fb2::MakeFb2F* fb2Window = OpenFb2Window(form);
    ASSERT_NE(fb2Window, nullptr);
    const auto tagOf = [](const char* picture) {
        return std::string("<IMG src=\"") + picture + "\" align=middle>";
    };
    // The book's pictures are copied beside the book's working file.
    const auto name = [](const std::string& path) {
        return core::FileOperation(core::FaFileName, path);
    };
    EXPECT_EQ(name(lrfWindow->CoverFr->CoverPath), "first.png");
    EXPECT_EQ(lrf::LrfExport().LrfCoverImageTag, tagOf("first.png"));
    EXPECT_EQ(name(fb2Window->Cover->CoverPath), "first.png");
    EXPECT_EQ(fb2Window->Cover->CoverTag, tagOf("first.png"));
    EXPECT_EQ(fb2Window->Fb2FileNameB->GetValue().utf8_string(), "first.fb2");

    std::string second =
        core::FromFsPath(Book("second.html0", CoveredBook("Second", "second.png")));
    form->Show_book(second);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(Pump([&] { return name(fb2Window->Cover->CoverPath) == "second.png"; }, 5000));
    EXPECT_TRUE(Pump([&] { return name(lrfWindow->CoverFr->CoverPath) == "second.png"; }, 5000));
    EXPECT_EQ(lrf::LrfExport().LrfCoverImageTag, tagOf("second.png"));
    EXPECT_EQ(fb2Window->Cover->CoverTag, tagOf("second.png"));
    EXPECT_TRUE(fb2Window->Cover->Preview->GetBitmap().IsOk());
    lrfWindow->Close(true);
    fb2Window->Close(true);
    Pump([] { return false; }, 100);
}

}  // namespace

// "insert TOC" of the Insert menu on a book with three titles: the contents
// block lands in the model and the item then offers to delete it.
TEST_F(ProgramStart, InsertMenuBuildsTheTableOfContents) {
    std::string body;
    for (const char* t : {"First", "Second", "Third"})
        body += std::string("<SPAN id=title><DIV align=center><FONT color=#001950>") + t +
                "</FONT></DIV></SPAN><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Text.</DIV>";
    Start({Book("story.html0", "<HTML><BODY>" + body + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(3));
    form->GetEventHandler()->ProcessEvent(open);
    wxMenuItem* toc = menus.Item("MnInsertTOC");
    ASSERT_TRUE(toc->IsEnabled());
    EXPECT_EQ(std::string(toc->GetItemLabelText().utf8_str()), "insert TOC");
    wxCommandEvent insert(wxEVT_MENU, toc->GetId());
    form->GetEventHandler()->ProcessEvent(insert);
    html::Document* doc = form->FileDoc();
    ASSERT_NE(doc->GetElementById("BCONTENTS"), nullptr) << doc->Body()->InnerHtml();
    // The live view decides how far apart the titles lie; the first is always listed.
    EXPECT_EQ(std::string(doc->Links().Item(0)->GetAttribute("href")), "#FcToc_1");
    EXPECT_EQ(std::string(toc->GetItemLabelText().utf8_str()), "delete TOC");
    EXPECT_FALSE(menus.Item("MnInsertTOCAll")->IsEnabled());
}

// "mark note block" of the Format menu on the two selected notes, then
// "unmark all note blocks": the block comes and goes in the model.
TEST_F(ProgramStart, FormatMenuMarksAndUnmarksTheNoteBlock) {
    const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    Start({Book("story.html0", "<HTML><BODY><DIV align=justify>" + indent +
                                   "Story<A href=\"#n1\">1</A>.</DIV><DIV align=justify>" + indent +
                                   "<A name=n1>1</A> First note.</DIV><DIV align=justify>" +
                                   indent + "<A name=n2>2</A> Second note.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    html::TextRange notes = html::CreateTextRange(doc), last = html::CreateTextRange(doc);
    ASSERT_TRUE(notes.MoveToElementText(doc->Body()->Children().Item(1)));
    ASSERT_TRUE(last.MoveToElementText(doc->Body()->Children().Item(2)));
    notes.SetEndPoint("EndToEnd", last);
    notes.Select();
    mainwin::MainMenuBar& menus = form->Menus();
    wxCommandEvent mark(wxEVT_MENU, menus.Item("MnNoteBlock")->GetId());
    form->GetEventHandler()->ProcessEvent(mark);
    const html::Element* block = doc->GetElementById("NoteBlock");
    ASSERT_NE(block, nullptr) << doc->Body()->InnerHtml();
    EXPECT_NE(block->InnerHtml().find("Second note."), std::string::npos);
    EXPECT_EQ(form->StatusPanelText("SymNum"), "note block");
    wxCommandEvent unmark(wxEVT_MENU, menus.Item("MnUnmarkAllNoteBlocks")->GetId());
    form->GetEventHandler()->ProcessEvent(unmark);
    EXPECT_EQ(doc->GetElementById("NoteBlock"), nullptr);
    EXPECT_EQ(doc->Anchors().Length(), 2) << "the notes stay";
}

// A word selected in the view and Ctrl+B: the model holds it in bold; Ctrl+Z
// takes the bold away again.
TEST_F(ProgramStart, CtrlBMakesTheSelectedWordBoldAndCtrlZRestoresIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var t=fc.known[1].firstChild; var r=document.createRange(); "
        "r.setStart(t,4); r.setEnd(t,9); var s=getSelection(); "
        "s.removeAllRanges(); s.addRange(r); return 'ok';})()"));
    ASSERT_TRUE(
        Pump([&] { return html::GetSelection(doc).CreateRange().Text() == "First"; }, 8000));
    sim.Char('b', wxMOD_CONTROL);
    ASSERT_TRUE(Pump(
        [&] { return doc->Body()->InnerHtml().find("<B>First</B>") != std::string::npos; }, 8000))
        << doc->Body()->InnerHtml();
    EXPECT_FALSE(core::Globals().BookSaved);
    // Over a partly bold selection Ctrl+B makes all of it bold.
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var b=fc.known[1].querySelector('b').firstChild, t=fc.known[1].lastChild; "
        "var r=document.createRange(); r.setStart(b,0); r.setEnd(t,t.data.length); "
        "var s=getSelection(); s.removeAllRanges(); s.addRange(r); return 'ok';})()"));
    ASSERT_TRUE(Pump(
        [&] { return html::GetSelection(doc).CreateRange().Text() == "First paragraph."; }, 8000));
    sim.Char('b', wxMOD_CONTROL);
    EXPECT_TRUE(Pump(
        [&] {
            return doc->Body()->InnerHtml().find("<B>First paragraph.</B>") != std::string::npos;
        },
        8000))
        << doc->Body()->InnerHtml();
    sim.Char('z', wxMOD_CONTROL);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();
}

// A match found far down the book is scrolled into the view.
TEST_F(ProgramStart, FoundMatchIsScrolledIntoView) {
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    for (int i = 0; i < 300; ++i) html += "<DIV align=justify>Line " + std::to_string(i) + "</DIV>";
    html += "<DIV align=justify>Needle here.</DIV></BODY></HTML>";
    Start({Book("long.html0", html)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(mainwin::RunCommand({"FindReplaceWbF", {}}));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(window, nullptr);
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();
    window->FindCB->ChangeValue("Needle");
    wxCommandEvent e(wxEVT_BUTTON, window->FindB->GetId());
    e.SetEventObject(window->FindB);
    window->FindB->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 1 Replaced: 0");
    std::string shown;
    EXPECT_TRUE(Pump(
        [&] {
            return form->BookView().Script(
                       "(function(){var r=fc.known[fc.known.length-1].getBoundingClientRect(); "
                       "return String(r.top>=0 && r.bottom<=window.innerHeight);})()",
                       &shown) &&
                   shown == "true";
        },
        5000));
    // A new search from the book's start: its match now stands above the view.
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();
    window->FindCB->ChangeValue("Title");
    window->FindB->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 1 Replaced: 0");
    EXPECT_TRUE(Pump(
        [&] {
            return form->BookView().Script(
                       "(function(){var r=fc.known[0].getBoundingClientRect(); "
                       "return String(r.top>=0 && r.bottom<=window.innerHeight);})()",
                       &shown) &&
                   shown == "true";
        },
        5000));
    window->Close();
}

// Replace all is one undo step, and a second replace all in the same window
// finds its word again, before the last replacement too.
TEST_F(ProgramStart, ReplaceAllIsOneUndoAndASecondReplaceAllFindsItsWord) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    ASSERT_TRUE(mainwin::RunCommand({"FindReplaceWbF", {}}));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(window, nullptr);
    html::GetSelection(doc).SelectRange(0, 0);
    window->ClickNewSearch();
    auto replaceAll = [&](const char* find, const char* by) {
        window->FindCB->ChangeValue(find);
        window->ReplaceCB->ChangeValue(by);
        wxCommandEvent e(wxEVT_BUTTON, window->ReplaceAllB->GetId());
        e.SetEventObject(window->ReplaceAllB);
        window->ReplaceAllB->GetEventHandler()->ProcessEvent(e);
        return std::string(window->ReportL->GetValue().utf8_str());
    };
    EXPECT_EQ(replaceAll("paragraph", "line"), "Found: 2 Replaced: 2");
    EXPECT_EQ(replaceAll("First", "One"), "Found: 1 Replaced: 1");
    auto undo = [&] {
        wxCommandEvent click(wxEVT_MENU, form->Menus().Item("MnUndo")->GetId());
        form->GetEventHandler()->ProcessEvent(click);
    };
    undo();
    EXPECT_NE(doc->Body()->InnerHtml().find("First line."), std::string::npos)
        << doc->Body()->InnerHtml();
    undo();
    EXPECT_EQ(doc->Body()->InnerHtml(), before);
    EXPECT_TRUE(Pump([&] { return ViewText().find("line") == std::string::npos; }, 5000))
        << ViewText();
    window->Close();
    EXPECT_TRUE(boxes.Seen.empty());
}

// With "keep original format" on, Enter in the middle of a paragraph splits
// it into two paragraphs of the model; Shift+comma types the single angle
// quotation mark.
TEST_F(ProgramStart, EnterSplitsAParagraphAndShiftCommaTypesAnAngleQuote) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    // The caret behind "First " of "    First paragraph.".
    ASSERT_TRUE(CaretInView(form, 1, "", 10));
    ASSERT_TRUE(Pump([&] { return html::GetSelection(doc).CreateRange().Start() > 0; }, 5000));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(Pump([&] { return doc->Body()->Children().Length() == 4; }, 8000))
        << doc->Body()->InnerHtml();
    EXPECT_EQ(ModelBlockText(form, 1), "\u00a0\u00a0\u00a0\u00a0First");
    EXPECT_EQ(ModelBlockText(form, 2), "\u00a0\u00a0\u00a0\u00a0paragraph.");
    EXPECT_FALSE(core::Globals().BookSaved);
    ASSERT_TRUE(CaretInView(form, 3, "", 4));
    sim.Char(',', wxMOD_SHIFT);
    EXPECT_TRUE(Pump(
        [&] {
            return ModelBlockText(form, 3) == "\u00a0\u00a0\u00a0\u00a0\u2039Second paragraph.";
        },
        8000))
        << ModelBlockText(form, 3);
}
namespace {

TEST_F(ProgramStart, WidthTableMakerFromTheLrfWindowSavesATableAndPlots) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    wxCommandEvent open(wxEVT_BUTTON, lrfWindow->MakeWidthTableB->GetId());
    lrfWindow->MakeWidthTableB->GetEventHandler()->ProcessEvent(open);
    hyphen::TtfWidthTableF* maker = hyphen::TtfWidthTableF::Current();
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->IsShown());

    core::MakeDir(folder / "Tables");
    maker->FileNameT->SetValue(wxString::FromUTF8(folder / "Tables\\any.swt"));
    maker->TtfFontFamilyT->SetValue("DejaVu Sans");
    wxCommandEvent save(wxEVT_BUTTON, maker->MakeWidthTableB->GetId());
    maker->MakeWidthTableB->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(maker->Status->GetStatusText().utf8_string(), "done");
    EXPECT_TRUE(core::FileExists(folder / "Tables\\DejaVu Sans.swt"));

    maker->sNumT->SetValue("87");
    wxCommandEvent plot(wxEVT_BUTTON, maker->PlotB->GetId());
    maker->PlotB->GetEventHandler()->ProcessEvent(plot);
    EXPECT_GT(std::stoi(maker->WidthT->GetValue().utf8_string()), 0);
    EXPECT_FALSE(maker->ValABCT->GetValue().empty());
    EXPECT_TRUE(boxes.Seen.empty());
    maker->Close(true);
    lrfWindow->Close(true);
    Pump([] { return false; }, 100);
    EXPECT_EQ(hyphen::TtfWidthTableF::Current(), nullptr);
}

}  // namespace

namespace {

TEST_F(ProgramStart, FontViewerFromTheMenuMeasuresCode128AndStepsForward) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuItem* viewer = menus.Item("MnTtfFontViewer");
    ASSERT_NE(viewer, nullptr);
    wxMenuEvent refresh(wxEVT_MENU_OPEN, 0, menus.TopMenu(6));
    form->GetEventHandler()->ProcessEvent(refresh);
    ASSERT_TRUE(viewer->IsEnabled());
    wxCommandEvent run(wxEVT_MENU, viewer->GetId());
    form->GetEventHandler()->ProcessEvent(run);
    hyphen::TtfWidthTestF* window = hyphen::TtfWidthTestF::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Pump([&] { return window->Viewer().Measured; }, 3000));
    EXPECT_EQ(window->Viewer().CurrentCode, 128);
    EXPECT_EQ(window->SymNumT->GetValue().utf8_string(), "128");
    EXPECT_FALSE(window->SymWidthT->GetValue().empty());

    wxCommandEvent forward(wxEVT_BUTTON, window->ForwardB->GetId());
    window->ForwardB->GetEventHandler()->ProcessEvent(forward);
    EXPECT_EQ(window->SymNumT->GetValue().utf8_string(), "129");
    EXPECT_TRUE(Pump([&] { return window->Viewer().Measured; }, 3000));

    // Offscreen, "W" is drawn wider than "i" and within a pixel of its advance.
    window->FontNameT->SetValue("DejaVu Sans");
    window->FontSizeT->SetValue("16");
    window->ApplyViewParameters(false);
    fonts::CodePageWidths widths;
    ASSERT_TRUE(fonts::MeasureCodePage({"DejaVu Sans", 1251, 16, false, false}, widths));
    const int32_t w = window->MeasureDrawnWidth('W');
    EXPECT_GT(w, window->MeasureDrawnWidth('i'));
    EXPECT_LE(std::abs(w - widths.Chars['W'].Advance), 1) << w;
    EXPECT_TRUE(boxes.Seen.empty());
    window->Close(true);
    Pump([] { return false; }, 100);
    EXPECT_EQ(hyphen::TtfWidthTestF::Current(), nullptr);
}

TEST_F(ProgramStart, SectionEditorFromTheMainMenuWritesSectionMarks) {
    std::string body;
    for (int i = 1; i <= 4; ++i)
        body += "<SPAN id=title><DIV align=center>Part " + std::to_string(i) +
                "</DIV></SPAN><DIV align=justify>Text of part.</DIV>";
    Start({Book("parts.html0", "<HTML><BODY>" + body + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnVuviderBookSectionEditor")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    fb2::Fb2SectionEditorF* window = fb2::Fb2SectionEditorF::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->TitlesL->GetCount(), 4u);
    EXPECT_EQ(window->TitlesL->GetString(1), "Part 2");
    window->TitlesL->SetSelection(1);
    window->TitlesL->SetSelection(2);
    for (wxButton* button : {window->RightB, window->ApplyB}) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        button->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_EQ(window->TitlesL->GetString(2), "   Part 3");
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 3000));
    EXPECT_EQ(boxes.Seen[0].Text, "4 sections have been inserted into the book.");
    // The book in order: S a section start, E an end, T a title.
    const std::string book = form->FileDoc()->Body()->InnerHtml();
    std::string order;
    for (size_t at = book.find("<SPAN id="); at != std::string::npos;
         at = book.find("<SPAN id=", at + 1)) {
        const std::string id = book.substr(at + 9, book.find('>', at) - at - 9);
        order += id == "FbSection" ? "S" : id == "FbSectionEnd" ? "E" : id == "title" ? "T" : "";
    }
    EXPECT_EQ(order, "STSTESTEEST");
    EXPECT_EQ(fb2::Fb2().SectionCloseTags, "</section>");
    window->Close(true);
    EXPECT_TRUE(Pump([] { return fb2::Fb2SectionEditorF::Current() == nullptr; }, 3000));
}

// Program items are greyed while their program is not in the program folder.
TEST_F(ProgramStart, KyrFromTheMainMenuStartsTheCompanionWhichGreysItsItemWhenMissing) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    auto clickKyr = [&] {
        wxCommandEvent click(wxEVT_MENU, form->Menus().Item("MnKyr")->GetId());
        form->GetEventHandler()->ProcessEvent(click);
    };
    auto refresh = [&] {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, form->GetMenuBar()->GetMenu(6));
        form->GetEventHandler()->ProcessEvent(open);
    };
    refresh();
    for (const char* item : {"MnKyr", "MnQuireview", "MnGlyphpeek", "MnTomeaudit", "MnPagestrewer",
                             "MnQuirejoin", "MnLeafsprout"})
        EXPECT_FALSE(form->Menus().Item(item)->IsEnabled()) << item;
    clickKyr();
    Pump([] { return false; }, 200);
    EXPECT_TRUE(boxes.Seen.empty());

    const std::string kyr = folder.Fs() + "/Kyr", started = folder.Fs() + "/started";
    // The record is renamed into place whole: the test waits for its name.
    std::ofstream(kyr) << "#!/bin/sh\necho \"$#\" > \"" << started << ".part\" && mv \"" << started
                       << ".part\" \"" << started << "\"\n";
    std::filesystem::permissions(kyr, std::filesystem::perms::owner_all);
    refresh();
    EXPECT_TRUE(form->Menus().Item("MnKyr")->IsEnabled());
    clickKyr();
    EXPECT_TRUE(Pump([&] { return std::filesystem::exists(started); }));
    EXPECT_EQ(core::ReadWholeFile(folder / "started"), "0\n");
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(ProgramStart, VuviderBookMakeBookWritesTheFile) {
    Start({Book("road.html0", RoadBook)});
    ASSERT_TRUE(Ready());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    window->Fb2FileNameB->ChangeValue("long road");
    wxCommandEvent make(wxEVT_BUTTON, window->MakeBookB->GetId());
    window->MakeBookB->GetEventHandler()->ProcessEvent(make);
    const std::string made = core::JoinPath(core::Settings().Fb2OutputFolder, "long road.fb2");
    ASSERT_TRUE(core::FileExists(made));
    const std::string text = core::ReadWholeFile(made);
    EXPECT_TRUE(xml::ParseXmlDocument(text).Ok);
    EXPECT_NE(text.find("<p>Some text of the book.</p>"), std::string::npos);
    EXPECT_EQ(std::string(window->Label3->GetLabel().utf8_str()), "the book was saved as");
    EXPECT_EQ(fb2::Fb2().LastFile, made);
    EXPECT_TRUE(window->IsShown());

    // Options take effect at the click; a right click proposes the name again
    // without changing the option.
    window->ZipFileB->SetValue(true);
    wxCommandEvent zip(wxEVT_CHECKBOX, window->ZipFileB->GetId());
    window->ZipFileB->GetEventHandler()->ProcessEvent(zip);
    EXPECT_EQ(core::Settings().Fb2ZipFile, 1);
    wxMouseEvent right(wxEVT_RIGHT_UP);
    right.SetEventObject(window->LatinFileNameB);
    window->LatinFileNameB->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(std::string(window->Fb2FileNameB->GetValue().utf8_str()), "The Long Road.fb2");
    EXPECT_EQ(core::Settings().Fb2LatinFileName, 0);
    // Zipped: only the archive stays, the box shows it and Kyr has nothing to take.
    window->MakeBookB->GetEventHandler()->ProcessEvent(make);
    const std::string zipped =
        core::JoinPath(core::Settings().Fb2OutputFolder, "The Long Road.zip");
    EXPECT_TRUE(core::FileExists(zipped));
    EXPECT_FALSE(
        core::FileExists(core::JoinPath(core::Settings().Fb2OutputFolder, "The Long Road.fb2")));
    EXPECT_EQ(std::string(window->Fb2FileNameB->GetValue().utf8_str()), core::Utf8Text(zipped));
    EXPECT_EQ(fb2::Fb2().LastFile, "");
    for (wxButton* b : {window->LoadB, window->ValidateB, window->LoadToKyrB})
        EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(window->GoToB->IsEnabled());
    // "clean description" also lets the cover go.
    window->Cover->CoverPath = made;
    wxCommandEvent clean(wxEVT_BUTTON, window->CleanDescriptionB->GetId());
    window->CleanDescriptionB->GetEventHandler()->ProcessEvent(clean);
    EXPECT_EQ(window->Cover->CoverPath, "");
    EXPECT_EQ(FieldValue(window->Page(), "b_title"), "");
    window->Close(true);
    Pump([] { return false; }, 100);
}

}  // namespace

namespace {

// The LRF tools and width table of the built program folder, copied into the
// test's own one.
void CopyVarnelTools(std::initializer_list<const char*> names) {
    const std::filesystem::path from =
        std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter/Tools/Varnel";
    const std::filesystem::path to = core::ToFsPath(core::Globals().VarnelToolsFolder);
    std::filesystem::create_directories(to);
    for (const char* name : names)
        std::filesystem::copy_file(from / name, to / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ProgramStart, VerySimpleLrfBookIsMadeThroughMakelrf) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph of the night.</DIV>"
                "<DIV align=justify>The second one.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    CopyVarnelTools({"makelrf", "Vellumin-Th_8-36.swt", "VarnelImgTumb.gif"});
    // The book heads name the language of the book's text, not the setting's.
    core::Settings().BookLanguage = "German";
    EXPECT_EQ(lrf::Hooks().BookLanguageCode(), "en");
    core::Settings().BookLanguage = "auto";
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    window->DeviceL->SetStringSelection("Kavo Varnel");
    window->BookStyleC->SetStringSelection("very simple");
    wxCommandEvent style(wxEVT_CHOICE, window->BookStyleC->GetId());
    window->BookStyleC->GetEventHandler()->ProcessEvent(style);
    window->AutoLoadBookB->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    const std::string output = window->FileSavedB->GetValue().utf8_string();
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string text = LrfBookText(core::ToFsPath(output));
    EXPECT_NE(text.find("The first paragraph of the night."), std::string::npos) << text;
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    window->Close(true);
}

// The book source that an advanced export through the LRF window leaves in
// TmpOut; the fake Typemill of the test keeps the document as the "book".
std::string MakeAdvancedLrsSource(mainwin::Form1* form) {
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    if (!RunMakeEbooksItem(form, "Kavo Varnel (lrf)")) return "";
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    if (window == nullptr) return "";
    window->BookStyleC->SetStringSelection("advanced");
    window->AutoLoadBookB->SetValue(false);
    const std::string output = window->FileSavedB->GetValue().utf8_string();
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    window->Close(true);
    Pump([] { return lrf::MakeLrfF::Current() == nullptr; }, 2000);
    return core::JoinPath(core::Globals().TmpOutFolder, "tmp.lrs");
}

TEST_F(ProgramStart, LrsValidatorFromTheMenuValidatesAndMakesABook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    CopyVarnelTools(
        {"Vellumin-Th_8-36.swt", "VarnelImgTumb.gif", "LrsValidator/Schema/NyraZentel.xsd"});
    for (const char* name : {"lrs2lrf", "libZentelParser.so"})
        std::filesystem::copy_file(std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter" / name,
                                   core::ToFsPath(core::Globals().VarnelToolsFolder) + "/" + name);
    const std::string source = MakeAdvancedLrsSource(form);
    ASSERT_TRUE(core::FileExists(source)) << source;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnLrsValidator")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    lrf::LrsValidator* window = lrf::LrsValidator::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(window->LoadLrsFile(source, true));
    EXPECT_EQ(window->StatusText(1), "file loaded");
    window->ValidateOptL->SetStringSelection("schema");
    window->ValidateLrs();
    EXPECT_EQ(window->MessageText(), "No errors (against schema)");

    window->AutoLoadBookB->SetValue(false);
    window->MakeLrfFromEditor();
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    std::string made;
    for (const auto& e :
         std::filesystem::directory_iterator(core::ToFsPath(core::Settings().LrfOutputFolder)))
        if (e.path().filename().string().rfind("Fc_", 0) == 0) made = e.path().string();
    const std::string text = LrfBookText(made);
    EXPECT_NE(text.find("First paragraph."), std::string::npos) << made << ": " << text;
    EXPECT_NE(text.find("Second paragraph."), std::string::npos) << made << ": " << text;

    // A bad end tag on the third of three CR LF lines: the caret goes there.
    window->ValidateOptL->SetStringSelection("namespace");
    window->LrsEd->ChangeValue("<a>\r\n<b>\r\n</c></a>");
    window->ValidateLrs();
    EXPECT_EQ(window->MessageText().rfind("Error against namespace. ", 0), 0u);
    EXPECT_EQ(window->StatusText(1).rfind("Error pos: ", 0), 0u);
    EXPECT_NE(window->StatusText(2).find(" ln:3"), std::string::npos) << window->StatusText(2);
    window->Close(true);
    EXPECT_TRUE(Pump([] { return lrf::LrsValidator::Current() == nullptr; }, 3000));
    EXPECT_FALSE(core::FolderExists(core::Globals().LrsValidatorTmpOut));
}

// A simple book whose converter writes nothing, with "validate failed lrs"
// on: the failure is reported and the LRS editor opens on the book's source,
// checked.
TEST_F(ProgramStart, FailedLrfBuildOpensTheLrsValidatorOnItsSource) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    CopyVarnelTools(
        {"Vellumin-Th_8-36.swt", "VarnelImgTumb.gif", "LrsValidator/Schema/NyraZentel.xsd"});
    for (const char* name : {"lrs2lrf", "libZentelParser.so"})
        std::filesystem::copy_file(built / name, varnel / name);
    lrftest::WriteFakeTypemill(lrftest::TypemillMakesNothing);

    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    ASSERT_TRUE(lrfWindow->BookStyleC->SetStringSelection("simple"));
    lrfWindow->ValidateFailedB->SetValue(true);
    const std::string output = folder / "Night Train.lrf";
    lrfWindow->FileSavedB->SetValue(wxString::FromUTF8(output));
    wxCommandEvent make(wxEVT_BUTTON, lrfWindow->MakeFileB->GetId());
    lrfWindow->MakeFileB->GetEventHandler()->ProcessEvent(make);

    ASSERT_TRUE(Pump([] { return lrf::LrsValidator::Current() != nullptr; }, 8000));
    lrf::LrsValidator* window = lrf::LrsValidator::Current();
    EXPECT_TRUE(Pump([&] { return !window->MessageText().empty(); }, 3000));
    EXPECT_EQ(window->MessageText(), "No errors (against namespace)");
    const std::string source = core::JoinPath(core::Globals().LrsValidatorTmpOut, "tmp.lrs");
    EXPECT_EQ(window->GetTitle().utf8_string(), "Lrs Validator: " + source);
    const std::string shown = window->LrsEd->GetValue().utf8_string();
    EXPECT_NE(shown.find("The first paragraph."), std::string::npos) << shown.substr(0, 200);
    EXPECT_EQ(shown, lrf::LoadLrsFile(source).Text);
    EXPECT_FALSE(core::FileExists(output));
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_EQ(boxes.Seen[0].Text, "failed to make lrf-file");

    // The writer's source passes the schema, and lrs2lrf, which came along
    // from the work folder, makes the book of it.
    window->ValidateOptL->SetStringSelection("schema");
    window->ValidateLrs();
    EXPECT_EQ(window->MessageText(), "No errors (against schema)");
    window->AutoLoadBookB->SetValue(false);
    window->MakeLrfFromEditor();
    EXPECT_EQ(boxes.Seen.size(), 1u);
    std::string made;
    for (const auto& e :
         std::filesystem::directory_iterator(core::ToFsPath(core::Settings().LrfOutputFolder)))
        if (e.path().filename().string().rfind("Fc_", 0) == 0) made = e.path().string();
    EXPECT_NE(LrfBookText(made).find("The first paragraph."), std::string::npos) << made;
    window->Close(true);
    lrfWindow->Close(true);
}

// The screen point of the middle of the book's first picture in the view.
wxPoint PicturePoint(mainwin::Form1* form) {
    return ScriptPointOnScreen(
        form,
        "(function(){var b=document.querySelector('img').getBoundingClientRect();"
        " return Math.round(b.left+b.width/2)+','+Math.round(b.top+b.height/2);})()");
}

// F5 opens the picture dialog; a dropped PNG goes into the text at the caret
// under a fresh name in the book folder. A double click on it reads it back
// into the open dialog, and a new width is written over it.
TEST_F(ProgramStart, F5InsertsADroppedPictureAndADoubleClickEditsIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    imaging::Picture png;
    png.Create(40, 30, {200, 40, 40});
    const std::string dropped = folder / "red.png";
    ASSERT_TRUE(png.Save(core::ToFsPath(dropped), imaging::FormatForExtension("png")));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(CaretInView(form, 1, "", 9));
    sim.Char(WXK_F5);
    ASSERT_TRUE(Pump([] { return pictures::InsertHTMLPicture::Instance() != nullptr; }, 8000));
    pictures::InsertHTMLPicture* dialog = pictures::InsertHTMLPicture::Instance();
    EXPECT_EQ(dialog->GetTitle(), " Insert/Edit Picture");
    EXPECT_FALSE(dialog->ApplyEnabled());
    EXPECT_FALSE(dialog->RocketPreviewEnabled());
    wxArrayString files;
    files.Add(wxString::FromUTF8(core::ToFsPath(dropped).c_str()));
    dialog->TakeDroppedPicture(files);
    const std::string staging = core::JoinPath(core::Session().BookFolder, "TmpImg");
    EXPECT_EQ(dialog->FileBoxText().rfind(core::Utf8Text(staging), 0), 0u) << dialog->FileBoxText();
    ASSERT_TRUE(dialog->ApplyEnabled());
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewWidth)->GetValue()), "40");
    dialog->ClickInsert();

    html::Document* doc = form->FileDoc();
    ASSERT_EQ(doc->GetElementsByTagName("IMG").Length(), 1);
    html::Element* img = doc->GetElementsByTagName("IMG").Item(0);
    const std::string name = img->GetAttribute("src");
    EXPECT_TRUE(std::regex_match(name, std::regex("pRnd_[0-9]{10}\\.png"))) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Session().BookFolder, name)));
    EXPECT_EQ(img->ParentElement(), webview::WebViewSurface::TopBlocks(*doc)[1]);
    EXPECT_FALSE(core::Globals().BookSaved);

    // The view shows the picture after the window's next sync (which waits
    // while a script of the test runs); its double click reads it back in
    // edit mode.
    std::string shown;
    for (int i = 0; i < 20 && shown != "1"; ++i) {
        Pump([] { return false; }, 300);
        form->BookView().Script("String(document.images.length)", &shown);
    }
    ASSERT_EQ(shown, "1");
    sim.MouseMove(PicturePoint(form));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([] { return pictures::Pictures().PictureEditMode; }, 8000));
    EXPECT_EQ(pictures::InsertHTMLPicture::Instance(), dialog);
    EXPECT_EQ(dialog->SourceText(), name);
    // "rb prevew" shows it at the size read back, the height raised to the
    // smallest box.
    ASSERT_TRUE(dialog->RocketPreviewEnabled());
    dialog->ClickRocketPreview();
    pictures::RocketPicPreviewF* preview = pictures::RocketPicPreviewF::Instance();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetStatusBar()->GetStatusText(), "size=40x32 border=0 hspace=0 vspace=0");
    EXPECT_FALSE(preview->Text1->IsShown());
    dialog->TypeSize(pictures::SizeField::NewWidth, "20");
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewHeight)->GetValue()), "15");
    dialog->ClickInsert();
    ASSERT_EQ(doc->GetElementsByTagName("IMG").Length(), 1);
    img = doc->GetElementsByTagName("IMG").Item(0);
    EXPECT_EQ(img->GetAttribute("src"), name);
    EXPECT_NE(core::LowerAnsi(img->GetAttribute("style")).find("width: 20px"), std::string::npos)
        << img->GetAttribute("style");
    EXPECT_EQ(doc->GetElementById(pictures::PastedPictureId), nullptr);

    dialog->Close(true);
    EXPECT_EQ(pictures::InsertHTMLPicture::Instance(), nullptr);
    EXPECT_TRUE(Pump([] { return pictures::RocketPicPreviewF::Instance() == nullptr; }, 3000));
    EXPECT_FALSE(core::FolderExists(staging));
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Session().BookFolder, name)));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// F10 on the book opens the corrector window at the main window's right edge;
// its Format toolbar's "title" button makes the clicked paragraph a title, and
// its "close" keeps where it stood.
TEST_F(ProgramStart, F10OpensTheCorrectorWindowWhoseTitleButtonFormatsTheClickedParagraph) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    // The first start may have opened it already.
    corrector::UnloadToolFloat();
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() == nullptr; }, 3000));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_F10);
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000));
    corrector::ToolFloatF* tool = corrector::ToolFloatF::Instance();
    EXPECT_TRUE(core::Settings().CorrectorToolbarOpen);
    const wxRect main = form->GetRect(), stood = tool->GetRect();
    const int screenWidth = wxGetDisplaySize().x;
    EXPECT_EQ(stood.GetPosition(),
              wxPoint(std::min(main.x + main.width, screenWidth - stood.width), main.y));
    // The design width, or more where the buttons' signs need it.
    EXPECT_GE(stood.width, 91);

    html::Document* doc = form->FileDoc();
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseClick();
    ASSERT_TRUE(ReleasedAt(form, 2));
    corrector::FloatToolButton* title = tool->Button(corrector::FloatToolbar::Format, "title");
    ASSERT_NE(title, nullptr);
    sim.MouseMove(title->ClientToScreen(wxPoint(20, 7)));
    sim.MouseClick();
    EXPECT_TRUE(Pump(
        [&] {
            const std::string html = doc->Body()->InnerHtml();
            return html.find("<SPAN id=title>") != std::string::npos &&
                   html.find("<B>Second paragraph.</B>") != std::string::npos;
        },
        8000))
        << doc->Body()->InnerHtml();

    corrector::FloatToolButton* close = tool->CaptionButton("close");
    sim.MouseMove(close->ClientToScreen(wxPoint(7, 6)));
    sim.MouseClick();
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() == nullptr; }, 5000));
    EXPECT_FALSE(core::Settings().CorrectorToolbarOpen);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft,
                    stood.x * core::Globals().TwipsPerPixelX);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarTop, stood.y * core::Globals().TwipsPerPixelY);
}

// The picture dialog's browse: a file the picture check refuses shows its
// box, leaves the dialog without a picture and the start folder as it was; a
// picture is taken in and its folder kept for the next browse. A picture of
// the book whose file is missing is read back in red.
TEST_F(ProgramStart, BrowsedPictureIsCheckedAndAMissingOneIsShownInRed) {
    const std::string book = std::string(SmallBook).replace(
        std::string(SmallBook).find("</BODY>"), 7,
        "<DIV align=center><IMG src=\"gone.png\" style=\"WIDTH: 20px\"></DIV></BODY>");
    Start({Book("story.html0", book)});
    ASSERT_TRUE(Ready());
    const std::string pictures = folder / "pictures";
    core::MakeDir(pictures);
    const std::string notes = core::JoinPath(pictures, "notes.txt");
    core::WriteWholeFile(notes, "no picture");
    imaging::Picture png;
    png.Create(24, 12, {40, 200, 40});
    const std::string green = core::JoinPath(pictures, "green.png");
    ASSERT_TRUE(png.Save(core::ToFsPath(green), imaging::FormatForExtension("png")));
    core::Settings().PictureFolder = "C:\\";
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_F5);
    ASSERT_TRUE(Pump([] { return pictures::InsertHTMLPicture::Instance() != nullptr; }, 8000));
    pictures::InsertHTMLPicture* dialog = pictures::InsertHTMLPicture::Instance();

    dialog->TakeBrowsedPicture(notes);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("not supported image format: txt"), std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_FALSE(dialog->ApplyEnabled());
    EXPECT_FALSE(dialog->RocketPreviewEnabled());
    EXPECT_EQ(core::Settings().PictureFolder, "C:\\");

    dialog->TakeBrowsedPicture(green);
    EXPECT_EQ(boxes.Seen.size(), 1u);
    EXPECT_TRUE(dialog->ApplyEnabled());
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewWidth)->GetValue()), "24");
    EXPECT_EQ(core::Settings().PictureFolder, core::FileOperation(core::FaFolderPart, green));

    // The double click's step on the book's picture, read into the open dialog.
    html::Document* doc = form->FileDoc();
    html::TextRange picture(doc, 0, 0);
    ASSERT_TRUE(
        picture.MoveToElementText(doc->GetElementsByTagName("IMG").Item(0)->ParentElement()));
    picture.Select();
    editops::Hooks().PictureEditDblClick();
    EXPECT_EQ(pictures::InsertHTMLPicture::Instance(), dialog);
    EXPECT_EQ(dialog->FileBoxText(), "NOT FOUND: gone.png");
    EXPECT_EQ(dialog->FileBoxColour(), *wxRED);
    EXPECT_FALSE(dialog->ApplyEnabled());
    EXPECT_FALSE(dialog->RocketPreviewEnabled());
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewWidth)->GetValue()), "");
    dialog->Close(true);
}

}  // namespace

namespace {

// A click on a check box of the VuviderBook window, as the user gives it.
void Tick(wxCheckBox* box, bool state) {
    box->SetValue(state);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
}

TEST_F(ProgramStart, VuviderBookImportIdBringsBackTheKeptId) {
    Start({Book("road.html0", RoadBook)});
    ASSERT_TRUE(Ready());
    // The description kept from the book's own VuviderBook file.
    core::WriteWholeFile(
        fb2::KeptDescriptionPath(core::Session().BookFolder, core::CurrentBookFile()),
        "<description><title-info><book-title>The Long Road</book-title>"
        "</title-info><document-info><id>Kept-7</id></document-info>"
        "</description>");
    // The section images the window copies next to its page.
    core::MakeDir(folder / "icons");
    for (const char* image : {"plus.gif", "minus.gif"})
        core::WriteWholeFile(core::JoinPath(folder / "icons", image), "GIF89a");
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    const auto id = [&] { return FieldValue(window->Page(), "d_id"); };
    EXPECT_NE(id(), "Kept-7");  // "import id" starts off: a new id

    Tick(window->ImportIdB, true);
    EXPECT_EQ(id(), "Kept-7");
    Tick(window->ImportIdB, false);
    const std::string fresh = id();
    EXPECT_EQ(fresh.rfind("FC-", 0), 0u);
    Tick(window->ImportIdB, true);
    EXPECT_EQ(id(), "Kept-7");

    // Without "import description" the box cannot be ticked and the page stays.
    Tick(window->ImportDescriptionB, false);
    EXPECT_FALSE(window->ImportIdB->GetValue());
    Tick(window->ImportIdB, true);
    EXPECT_FALSE(window->ImportIdB->GetValue());
    EXPECT_EQ(id(), "Kept-7");

    // Closing takes the page, its two images and TmpOut with it.
    const std::string pageFolder =
        core::FileOperation(core::FaFolderPart, core::Globals().Fb2DescriptionPage);
    core::MakeDir(core::Globals().TmpOutFolder);
    const std::string work[] = {core::Globals().Fb2DescriptionPage,
                                core::JoinPath(pageFolder, "plus.gif"),
                                core::JoinPath(pageFolder, "minus.gif")};
    for (const std::string& file : work) EXPECT_TRUE(core::FileExists(file)) << file;
    window->Close(true);
    Pump([] { return false; }, 100);
    for (const std::string& file : work) EXPECT_FALSE(core::FileExists(file)) << file;
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(core::Settings().Fb2ImportDescription, 0);
}

// The LRS editor closed while lrs2lrf runs: the converter is ended, and the
// window and its work folder go once the make command has returned, without
// a failure message.
TEST_F(ProgramStart, LrsValidatorClosedDuringACompileEndsTheConverter) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnLrsValidator")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    wxWeakRef<lrf::LrsValidator> window = lrf::LrsValidator::Current();
    ASSERT_TRUE(window);
    const std::filesystem::path work(core::ToFsPath(core::Globals().LrsValidatorTmpOut));
    std::filesystem::create_directories(work);
    std::ofstream(work / "lrs2lrf") << "#!/bin/sh\nexec sleep 20\n";
    std::filesystem::permissions(work / "lrs2lrf", std::filesystem::perms::owner_all);
    window->LrsEd->ChangeValue("<a/>");

    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (core::ShellWait().TimerToolPid != 0) window->Close(true);
    });
    closer.Start(100);
    const auto started = std::chrono::steady_clock::now();
    {
        // The runner keeps the active event loop going, as the program's is.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        window->MakeLrfFromEditor();
    }
    closer.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(lrf::LrsValidator::Current(), nullptr);
    EXPECT_TRUE(Pump([&] { return !window; }, 3000));
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace

namespace {

// "Make Kavo Varnel file" of the main toolbar opens the LRF export window on
// the book; "make book" in the advanced style with the window's defaults
// writes the book into the default output folder through the built Typemill,
// and a setting changed in the window is in the settings record after the
// close.
TEST_F(ProgramStart, LrfWindowMakesAnAdvancedBookFromTheToolbar) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookAuthor align=center>Ann Lee</H2>"
                "<H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV>"
                "<DIV align=justify>The second one.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    PlaceBuiltTypemill();
    std::vector<std::string> opened;
    lrf::Hooks().OpenMadeBook = [&](const std::string& p) {
        opened.push_back(p);
        return true;
    };

    mainwin::ToolbarAdapter& toolbar = form->MainToolbarControl();
    wxCommandEvent show(wxEVT_TOOL, toolbar.ToolId("Make Kavo Varnel file"));
    form->GetEventHandler()->ProcessEvent(show);
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BookTitleB->GetValue().utf8_string(), "Night Train");
    EXPECT_EQ(window->BookAuthorB->GetValue().utf8_string(), "Ann Lee");
    EXPECT_EQ(window->BookStyleC->GetStringSelection().utf8_string(), "advanced");
    const std::string output = window->FileSavedB->GetValue().utf8_string();
    EXPECT_EQ(output, core::Settings().LrfOutputFolder + "\\Night Train.lrf");

    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error)) << error;
    EXPECT_NE(book.DocumentInfo.find(u"<Title reading=\"\">Night Train</Title>"),
              std::u16string::npos);
    const std::string text = LrfBookText(core::ToFsPath(output));
    EXPECT_NE(text.find("Night Train"), std::string::npos) << text;
    EXPECT_NE(text.find("The first paragraph."), std::string::npos) << text;
    EXPECT_EQ(opened, std::vector<std::string>{output}) << "auto load book is on by default";
    EXPECT_TRUE(core::FolderExists(core::Globals().TmpOutFolder)) << "the work files stay";

    window->TextSizeC->SetValue("20");
    window->Close(true);
    Pump([] { return lrf::MakeLrfF::Current() == nullptr; }, 2000);
    mainwin::BindSuiteServices();
    EXPECT_EQ(lrf::MakeLrfF::Current(), nullptr);
    EXPECT_FLOAT_EQ(core::Settings().LrfTextSize, 20.0f);
}

// The corrector window goes with the main window's moves (pulled inside the
// screen, or left alone when it should not follow), its caption button shrinks
// and expands it at the main window's edge, and its caption drags it while a
// press on the Format toolbar does not.
TEST_F(ProgramStart, TheCorrectorWindowFollowsTheMainWindowShrinksAndIsDraggedByItsCaption) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(mainwin::RunCommand({"ShowCorrectorToolbar"}));
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000));
    corrector::ToolFloatF* tool = corrector::ToolFloatF::Instance();
    const int expanded = tool->GetSize().x;
    EXPECT_GE(expanded, 91);
    const int screenWidth = static_cast<int>(core::Globals().ScreenWidthPixels);
    auto standsAt = [&](wxPoint p) { return Pump([&] { return tool->GetPosition() == p; }, 3000); };
    // The main window keeps its own least width.
    auto mainRight = [&] { return form->GetRect().GetRight() + 1; };

    form->Move(100, 60);
    EXPECT_TRUE(standsAt({mainRight(), 60})) << tool->GetPosition().x;
    form->Move(screenWidth - form->GetSize().x + 10, 80);
    EXPECT_TRUE(standsAt({screenWidth - expanded, 80})) << tool->GetPosition().x;
    corrector::Corrector().CorrectorToolbarInsideScreen = false;
    form->Move(screenWidth - form->GetSize().x + 20, 70);
    EXPECT_TRUE(standsAt({mainRight(), 70})) << tool->GetPosition().x;
    corrector::Corrector().CorrectorToolbarInsideScreen = true;
    corrector::Corrector().CorrectorToolbarFollowsMain = false;
    const wxPoint offScreen = tool->GetPosition();
    form->Move(150, 90);
    Pump([] { return false; }, 300);
    EXPECT_EQ(tool->GetPosition(), offScreen);
    corrector::Corrector().CorrectorToolbarFollowsMain = true;

    // Shrunk, the window docks again at the main window's edge.
    wxUIActionSimulator sim;
    const wxRect before = tool->GetRect();
    auto clickCaptionButton = [&] {
        sim.MouseMove(tool->CaptionButton("ShrinkExpand")->ClientToScreen(wxPoint(7, 6)));
        sim.MouseClick();
    };
    clickCaptionButton();
    ASSERT_TRUE(Pump([&] { return tool->GetSize().x < expanded; }, 3000));
    EXPECT_GE(tool->GetSize().x, 59);
    EXPECT_TRUE(core::Settings().CorrectorToolbarShrunk);
    EXPECT_FALSE(tool->ToolbarFormat->IsShown());
    EXPECT_EQ(tool->Cap->GetLabel(), "Cor..");
    EXPECT_EQ(tool->GetPosition(), wxPoint(mainRight(), 90));
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft,
                    before.x * core::Globals().TwipsPerPixelX);
    // Past the double-click time: the simulated second press would be lost.
    Pump([] { return false; }, 800);
    clickCaptionButton();
    ASSERT_TRUE(Pump([&] { return tool->GetSize().x == expanded; }, 3000));
    EXPECT_TRUE(tool->ToolbarFormat->IsShown());
    EXPECT_EQ(tool->GetRect(), wxRect(mainRight(), 90, expanded, before.height));
    // A quick second press comes as a double click and is a click all the same.
    corrector::FloatToolButton* shrink = tool->CaptionButton("ShrinkExpand");
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}) {
        wxMouseEvent e(type);
        e.SetEventObject(shrink);
        e.SetPosition({7, 6});
        e.SetLeftDown(type != wxEVT_LEFT_UP);
        shrink->HandleWindowEvent(e);
    }
    EXPECT_EQ(tool->GetSize().x, expanded);
    EXPECT_FALSE(core::Settings().CorrectorToolbarShrunk);

    const wxPoint start = tool->GetPosition();
    auto pressAndMove = [&](wxWindow* control, wxPoint at, int button) {
        sim.MouseMove(control->ClientToScreen(at));
        sim.MouseDown(button);
        Pump([] { return false; }, 100);
        sim.MouseMove(control->ClientToScreen(at) + wxPoint(30, 20));
        Pump([] { return false; }, 100);
        sim.MouseUp(button);
        Pump([] { return false; }, 200);
    };
    pressAndMove(tool->ToolbarFormat, wxPoint(20, 20), wxMOUSE_BTN_LEFT);
    EXPECT_EQ(tool->GetPosition(), start);
    pressAndMove(tool->Cap, wxPoint(10, 5), wxMOUSE_BTN_LEFT);
    EXPECT_TRUE(standsAt(start + wxPoint(30, 20))) << tool->GetPosition().x;
    // The caption drags under the right button too; no menu comes up.
    pressAndMove(tool->Cap, wxPoint(10, 5), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(standsAt(start + wxPoint(60, 40))) << tool->GetPosition().x;
    corrector::UnloadToolFloat();
}

}  // namespace
