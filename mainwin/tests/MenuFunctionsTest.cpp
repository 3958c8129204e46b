// The menu module on a recording menu surface: the run-time lists, the
// lesson list's commands, the language switch of a teaching book and the
// item states of the View, Insert and floating-toolbar menus.
#include <filesystem>
#include <map>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/InterfaceLanguage.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Dom.h"

namespace {

using namespace mainwin;

// Keeps a menu list in memory. It offers no removal, so code that fills the list a second time has
// to write over the places already there.
struct FakeList : IMenuList {
    struct Entry {
        std::string Caption;
        bool Separator = false, Enabled = false;
    };
    // The list starts with one blank entry, so a fill that ends at 15 items appends 14 and reuses
    // place 0.
    std::vector<Entry> Items{Entry{}};
    int Count() const override { return static_cast<int>(Items.size()); }
    void Append() override { Items.push_back({}); }
    // The index is not checked: place counts from 0 and must be below Count(), so a new item needs
    // Append first.
    void SetItem(int place, const std::string& caption, bool separator, bool enabled) override {
        Items[place] = {caption, separator, enabled};
    }
};

struct FakeSurface : IMenuSurface {
    // Reading a name that was never set adds it as false, so a false here means greyed or never
    // touched; a true proves that the item was set.
    std::map<std::string, bool> Enabled;
    std::map<std::string, std::string> Captions;
    std::vector<std::string> TopCaptions = std::vector<std::string>(11);
    std::vector<bool> TopVisible = std::vector<bool>(11, true);
    FakeList MakeEbooks, Lessons;
    void SetItemEnabled(const std::string& name, bool on) override { Enabled[name] = on; }
    void SetItemCaption(const std::string& name, const std::string& c) override {
        Captions[name] = c;
    }
    void SetTopMenuCaption(int i, const std::string& c) override { TopCaptions[i] = c; }
    void SetTopMenuVisible(int i, bool v) override { TopVisible[i] = v; }
    IMenuList* List(const std::string& name) override {
        if (name == "MnMakeLrfFile") return &MakeEbooks;
        return name == "MnMyFirstBook" ? &Lessons : nullptr;
    }
};

// Takes the place of the book window: an opening is noted and nothing is loaded, so a requested
// book never reaches doc or the session through it.
class FakeWindow : public BookWindowServices {
  public:
    html::Document doc{1251};
    std::vector<std::string> Opened;
    std::vector<core::OpeningMode> Modes;
    html::Document* BookDocument() override { return &doc; }
    void SaveBookTo(const std::string&) override {}
    // Code that asks the window for its book gets this session, which is why tests set
    // MainWin().Book to choose the book on show.
    core::BookSession& Book() override { return MainWin().Book; }
    // Path and mode are appended together, so Opened[i] and Modes[i] tell of the same opening. A
    // test that clears just Opened must not pair them by index afterwards.
    void OpenBook(core::BookOpening& opening) override {
        Opened.push_back(opening.Path);
        Modes.push_back(opening.Mode);
    }
    void ShowWaitWindow(const std::string&, const std::string&) override {}
    bool CopySelection() override { return false; }
};

class MenuFunctions : public mainwin::testing::MainwinTest {
  protected:
    // The surface, commands and hooks live outside the fixture, so they are installed anew for
    // each test. A command left registered from elsewhere would enable items that a test expects
    // greyed.
    void SetUp() override {
        MainwinTest::SetUp();
        ClearCommands();
        SetMenuSurface(&surface);
        bookdoc::ResetEditorDisplay();
        // Functions that take no window, such as EnableSectionMenus, reach the test's document
        // through this hook. The lambda holds this, so it must be cleared before the fixture goes.
        bookdoc::LiveDocHooks().FileDoc = [this] { return &window.doc; };
        core::Globals().SelfTeachingFolder = folder / "help\\Self Teaching";
        std::filesystem::create_directories(core::ToFsPath(core::Globals().SelfTeachingFolder));
    }
    void TearDown() override {
        SetMenuSurface(nullptr);
        ClearCommands();
        bookdoc::LiveDocHooks().FileDoc.Clear();
        // Resets all hooks at once, which also drops the lambdas that captured locals of a
        // finished test by reference.
        MenuHooks() = MenuServices{};
        MainwinTest::TearDown();
    }
    void Lesson(const std::string& name) {
        core::WriteWholeFile(core::JoinPath(core::Globals().SelfTeachingFolder, name),
                             "<HTML><BODY><DIV>lesson</DIV></BODY></HTML>");
    }
    // Registering makes the command available, which is what enables its menu item; running it
    // appends its name to ran, so a test can check which commands ran and in what order.
    void Record(const std::string& name) {
        RegisterCommand(name, [this, name](const CommandArgs&) { ran.push_back(name); });
    }
    FakeSurface surface;
    FakeWindow window;
    std::vector<std::string> ran;
};

TEST_F(MenuFunctions, MakeEbookListKeepsFifteenItemsAndGreysMissingLaunchers) {
    Record("ShowMakeLrfForm");
    FakeList list;
    FillMakeEbookMenu(list);
    FillMakeEbookMenu(list);
    ASSERT_EQ(list.Count(), 15);
    EXPECT_EQ(list.Items[0].Caption, "Kavo Reader (lrf)");
    EXPECT_EQ(list.Items[2].Caption, "Kavo Varnel (lrf) (Ctrl+F12)");
    EXPECT_TRUE(list.Items[13].Separator);
    EXPECT_EQ(list.Items[14].Caption, "Conventional: doc, rtf, html, txt");
    // Only the registered launcher is enabled.
    for (int i = 0; i < 15; ++i) {
        // Place 13 is the separator, whose enabled flag is left open. ShowMakeLrfForm belongs to
        // place 2, so that is the one item expected to be active.
        if (i != 13) {
            EXPECT_EQ(list.Items[i].Enabled, i == 2) << i;
        }
    }
    // The conventional formats go through the save of File > "save as".
    Record("SaveBookAsDialog");
    FillMakeEbookMenu(list);
    EXPECT_TRUE(list.Items[14].Enabled);
}

// Indexes here count from 1 while the places of the list count from 0: index 3 is place 2, the
// Ctrl+F12 item, 13 is place 12 and 15 is place 14, the conventional formats.
TEST_F(MenuFunctions, MakeEbookByIndexRunsTheLaunchersAndTheConventionalSave) {
    for (int16_t i = 1; i <= 13; ++i) Record(MakeEbookCommand(i).Name);
    Record("SaveBookAsDialog");
    // These run nothing: 0 and -1 lie below the first item, 14 is the separator at place 13, and
    // 16 and 99 lie past the last.
    for (int16_t i : {0, 14, 16, 99, -1}) MakeEbookByIndex(i);
    EXPECT_TRUE(ran.empty());
    MakeEbookByIndex(3);
    MakeEbookByIndex(13);
    MakeEbookByIndex(15);
    EXPECT_EQ(ran, (std::vector<std::string>{"ShowMakeLrfForm", "ShowMakeFcFileForm",
                                             "SaveBookAsDialog"}));
}

TEST_F(MenuFunctions, TopCaptionsAndLessonListAtStartUp) {
    RegisterBookWindowCommands(window);
    SetTopMenuCaptions();
    // The caption begins with a no-break space, C2 A0 in UTF-8. The literal is split because a hex
    // escape runs on over hex digits and would swallow the F of File.
    EXPECT_EQ(surface.TopCaptions[0],
              "\xC2\xA0"
              "File");
    EXPECT_EQ(surface.TopCaptions[8],
              "\xC2\xA0"
              "Make eBooks");
    EXPECT_EQ(surface.MakeEbooks.Count(), 15);
    ASSERT_EQ(surface.Lessons.Count(), 12);
    EXPECT_EQ(surface.Lessons.Items[0].Caption, "My first e-book");
    // The lesson is enabled although no lesson file was written: a missing one is reported when it
    // is chosen, not greyed beforehand.
    EXPECT_TRUE(surface.Lessons.Items[0].Enabled);
    EXPECT_TRUE(surface.Lessons.Items[7].Separator);
    EXPECT_EQ(surface.Lessons.Items[11].Caption, "Regular Expressions");
    UnregisterBookWindowCommands();
}

TEST_F(MenuFunctions, LessonsOpenAsTheBookOrSayWhyNot) {
    Lesson("InterfaceEng.html0");
    Lesson("FirstEbookEng.html0");
    // Lesson indexes count from 0, like the places of the list, so 1 is the second lesson, not the
    // first.
    OpenSelfTeachingItem(1, window);
    ASSERT_EQ(window.Opened.size(), 1u);
    EXPECT_EQ(window.Opened[0],
              core::JoinPath(core::Globals().SelfTeachingFolder, "InterfaceEng.html0"));
    // The open lesson is not loaded again.
    MainWin().Book.BookName = "FirstEbookEng";
    OpenSelfTeachingItem(0, window);
    EXPECT_EQ(window.Opened.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "already loaded");
    // A missing lesson, in either interface language; a separator and an
    // index outside the list the same.
    OpenSelfTeachingItem(2, window);
    OpenSelfTeachingItem(7, window);
    OpenSelfTeachingItem(40, window);
    core::Settings().RusHelp = true;
    OpenSelfTeachingItem(1, window);  // only the English file is there
    ASSERT_EQ(messages.size(), 5u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(messages[i], "under development\r\n");
    EXPECT_EQ(messages[4], "в работе");
    EXPECT_EQ(window.Opened.size(), 1u);
}

TEST_F(MenuFunctions, RegularExpressionsGoToTheDocumentViewer) {
    std::vector<ViewerRequest> shown;
    bool found = true;
    // The hook's result tells whether the file could be shown. Both locals are captured by
    // reference, so setting found to false later changes what the next call gets.
    MenuHooks().ShowFileInWb0 = [&](const ViewerRequest& r) {
        shown.push_back(r);
        return found;
    };
    OpenSelfTeachingItem(11, window);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Path, core::JoinPath(core::Globals().SelfTeachingFolder, "RegExp.html0"));
    EXPECT_EQ(shown[0].Title, " Regular Expressions");
    EXPECT_EQ(shown[0].Width, 600);
    EXPECT_EQ(shown[0].Height, 400);
    EXPECT_EQ(shown[0].Left, 0);
    EXPECT_FALSE(shown[0].NewWindow);
    EXPECT_TRUE(shown[0].Quiet);
    EXPECT_TRUE(window.Opened.empty());
    EXPECT_TRUE(messages.empty());
    found = false;
    OpenSelfTeachingItem(11, window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "under development\r\n");
}

TEST_F(MenuFunctions, LanguagePictureSwitchesTheTeachingBook) {
    Lesson("FirstEbookRus.html0");
    Lesson("FirstEbookEng.html0");
    struct Case {
        const char* Shown;  // the book the window shows
        const char* PictureId;
        bool Rus;  // the interface before
        bool Taken;
        const char* Opened;  // "" when nothing opens
        bool RusAfter;
    };
    // A switch needs the right picture, a name ending in exactly Eng or Rus and a counterpart to
    // open. FirstEbookEng leads to FirstEbookRus.html0 and RusHelp turns true; for xEng and
    // InterfaceEng no Rus file was written.
    const Case cases[] = {
        {"FirstEbookEng", "_TeachingLangBut_", false, true, "FirstEbookRus.html0", true},
        {"FirstEbookRus", "_TeachingLangBut_", true, true, "FirstEbookEng.html0", false},
        {"FirstEbookEng", "OtherPicture", false, false, "", false},
        {"xEng", "_TeachingLangBut_", false, false, "", false},
        {"FirstEbookeng", "_TeachingLangBut_", false, false, "", false},
        {"InterfaceEng", "_TeachingLangBut_", false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown + std::string(" ") + c.PictureId);
        // The picture is the first thing in the body, so the press at 5, 5 falls inside its 40 by
        // 40 area. The space before width also ends the unquoted id.
        window.doc.Load(std::string("<HTML><BODY><IMG id=") + c.PictureId +
                            " width=40 height=40><DIV>text</DIV></BODY></HTML>",
                        1251);
        MainWin().Book.BookName = c.Shown;
        core::Settings().RusHelp = c.Rus;
        window.Opened.clear();
        html::Event e;
        e.Type = "mousedown";
        e.ClientX = e.ClientY = 5;
        EXPECT_EQ(SwitchTeachingBookLanguage(e, window), c.Taken);
        EXPECT_EQ(e.Cancelled(), c.Taken);
        EXPECT_EQ(core::Settings().RusHelp, c.RusAfter);
        if (*c.Opened) {
            ASSERT_EQ(window.Opened.size(), 1u);
            EXPECT_EQ(window.Opened[0],
                      core::JoinPath(core::Globals().SelfTeachingFolder, c.Opened));
        } else {
            EXPECT_TRUE(window.Opened.empty());
        }
    }
}

TEST_F(MenuFunctions, SectionItemsFollowTheBooksMarks) {
    Record("ShowHideSections");
    Record("SectionNavigatorF");
    struct Case {
        const char* Body;
        bool Show, Hide, Tree, Delete;
    };
    // Marks alone allow showing and deleting. Hiding and the tree need a mark with its text, such
    // as [section 1], in the document; Show stays active even then.
    const Case cases[] = {
        {"<DIV>no marks</DIV>", false, false, false, false},
        {"<SPAN id=FbSection></SPAN><DIV>text</DIV><SPAN id=FbSectionEnd></SPAN>", true, false,
         false, true},
        {"<SPAN id=FbSection>[section 1]</SPAN><DIV>text</DIV><SPAN id=FbSectionEnd></SPAN>", true,
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        window.doc.Load(std::string("<HTML><BODY>") + c.Body + "</BODY></HTML>", 1251);
        EnableSectionMenus();
        EXPECT_EQ(surface.Enabled["MnShowSections"], c.Show);
        EXPECT_EQ(surface.Enabled["MnHideSections"], c.Hide);
        EXPECT_EQ(surface.Enabled["MnShowSectionTree"], c.Tree);
        EXPECT_EQ(surface.Enabled["MnDeleteSections"], c.Delete);
    }
    // The tree window not there: its item stays greyed even with shown marks.
    UnregisterCommand("SectionNavigatorF");
    EnableSectionMenus();
    EXPECT_FALSE(surface.Enabled["MnShowSectionTree"]);
    EXPECT_TRUE(surface.Enabled["MnHideSections"]);
}

TEST_F(MenuFunctions, NbspAndContentsItemsAfterALoad) {
    RegisterSuiteCommands();
    Record("ToggleTableOfContents");
    window.doc.Load("<HTML><BODY><DIV>a&nbsp;b</DIV></BODY></HTML>", 1251);
    // Setting the flag by hand stands for markers on display: with it, Hide is the one active item
    // of the three.
    bookdoc::EditorDisplay().NbspMarkersShown = true;
    EnableNbspMenus();
    EXPECT_FALSE(surface.Enabled["MnShowNbsp"]);
    EXPECT_FALSE(surface.Enabled["MnShowInnerNbsp"]);
    EXPECT_TRUE(surface.Enabled["MnHideNbsp"]);
    // Without the contents test both contents items are greyed.
    RefreshViewMenu();
    // RefreshViewMenu sets these items as for a book without markers, so Show and Hide swap
    // although the test leaves the flag alone.
    EXPECT_TRUE(surface.Enabled["MnShowNbsp"]);
    EXPECT_FALSE(surface.Enabled["MnHideNbsp"]);
    EXPECT_FALSE(surface.Enabled["MnShowInnerNbsp"]);  // kept as it was
    EXPECT_FALSE(surface.Enabled["MnInsertTOC"]);
    EXPECT_FALSE(surface.Enabled["MnInsertTOCAll"]);
    EXPECT_EQ(surface.Captions["MnInsertTOC"], "insert TOC");
    bool toc = true;
    // With the hook set, one item serves both ways: a book with contents offers "delete TOC" and
    // greys MnInsertTOCAll, one without offers "insert TOC" and enables MnInsertTOCAll.
    MenuHooks().TocExists = [&] { return toc; };
    RefreshTocMenu();
    EXPECT_EQ(surface.Captions["MnInsertTOC"], "delete TOC");
    EXPECT_TRUE(surface.Enabled["MnInsertTOC"]);
    EXPECT_FALSE(surface.Enabled["MnInsertTOCAll"]);
    toc = false;
    RefreshTocMenu();
    EXPECT_EQ(surface.Captions["MnInsertTOC"], "insert TOC");
    EXPECT_TRUE(surface.Enabled["MnInsertTOCAll"]);
}

TEST_F(MenuFunctions, OnlyTheExactWordHideHidesTheUpperMenu) {
    for (const char* mode : {"hide", "Hide", "show", ""}) {
        SCOPED_TRACE(mode);
        HideShowUpperMenu("hide");
        HideShowUpperMenu(mode);
        const bool visible = std::string(mode) != "hide";
        EXPECT_EQ(surface.TopVisible, std::vector<bool>(11, visible));
        EXPECT_EQ(core::Settings().ShowUpperMenu, visible);
    }
}

TEST_F(MenuFunctions, FloatingToolbarMenuStates) {
    struct Case {
        FloatMenuSettings In;
        FloatMenuState Out;
    };
    // In these cases the first state follows the first setting, and the other five stay off while
    // the second setting is off, whatever the third and fourth say. The last state is on only with
    // all four set.
    const Case cases[] = {
        {{true, false, true, true}, {true, false, false, false, false, false}},
        {{false, true, false, true}, {false, true, true, false, false, false}},
        {{false, true, true, false}, {false, true, true, true, true, false}},
        {{true, true, true, true}, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowFloatToolbarMenu(c.In), c.Out);
}

// The program items stand active: a missing program of a "Launch" item is
// named in the missing-file message, one of a "Start" item does nothing;
// Kyr's item is active only while Kyr is there. A program is found with or
// without its ".exe".
TEST_F(MenuFunctions, CompanionProgramsWithOrWithoutTheirEnding) {
    BindSuiteServices();
    const Command start{"Start", {"\\Shelfscope.exe"}};
    EXPECT_TRUE(CommandAvailable(start));
    EXPECT_TRUE(RunCommand(start));
    EXPECT_TRUE(messages.empty());
    // An empty file is enough, as the lookup goes by name: asked for Shelfscope.exe, it answers
    // with the file that lacks the ending.
    core::WriteWholeFile(folder / "Shelfscope", "");
    EXPECT_EQ(CompanionProgramPath("\\Shelfscope.exe"), folder / "Shelfscope");
    for (const char* program : {"\\Quireview.exe", "\\Pagestrewer.exe"}) {
        messages.clear();
        const Command launch{"Launch", {program}};
        EXPECT_TRUE(CommandAvailable(launch)) << program;
        EXPECT_TRUE(RunCommand(launch)) << program;
        ASSERT_EQ(messages.size(), 1u) << program;
        EXPECT_EQ(messages[0].rfind("cannot find file\r\n", 0), 0u) << messages[0];
        EXPECT_EQ(messages[0].find(".exe"), std::string::npos) << messages[0];
    }
    // Availability is worked out at each call: the file written next turns the answer without
    // binding the services again.
    EXPECT_FALSE(CommandAvailable({"StartKyrProgram", {}}));
    core::WriteWholeFile(folder / "Kyr", "");
    EXPECT_TRUE(CommandAvailable({"StartKyrProgram", {}}));
}

TEST_F(MenuFunctions, EmptyBookAndReload) {
    // Unsaved changes: the save offer comes first, and the empty book opens
    // whatever the answer.
    core::Session().BookSaved = false;
    OpenNewEmptyBook(window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Current file has been changed"), std::string::npos);
    messages.clear();
    ASSERT_EQ(window.Opened.size(), 1u);
    EXPECT_EQ(window.Opened[0], folder / "NewBook.html0");
    EXPECT_NE(core::ReadWholeFile(folder / "NewBook.html0").find("Start to type here"),
              std::string::npos);
    EXPECT_EQ(window.Modes[0], core::OpeningMode::EmptyBook);

    // The input file gone: nothing, and no message.
    MainWin().Book.InputPath = folder / "gone.html0";
    ReloadCurrentBook(window);
    EXPECT_EQ(window.Opened.size(), 1u);
    // The path is unchanged; only the file is there now, so its existence is checked at each
    // reload.
    core::WriteWholeFile(folder / "gone.html0", "<HTML><BODY></BODY></HTML>");
    ReloadCurrentBook(window);
    ASSERT_EQ(window.Opened.size(), 2u);
    EXPECT_EQ(window.Opened[1], folder / "gone.html0");
    EXPECT_EQ(window.Modes[1], core::OpeningMode::Reload);
    EXPECT_TRUE(messages.empty());
}

// The contents command sets the item from the book after it ran: a book
// without titles gets no contents and keeps offering "insert TOC".
TEST_F(MenuFunctions, ContentsItemFollowsTheBookAfterTheCommand) {
    // ToggleTableOfContents comes from this binding, not from Record, so it really works on the
    // document.
    BindSuiteServices();
    struct Case {
        const char* body;
        const char* caption;
        bool allEnabled;
    } cases[] = {
        {"<DIV>plain</DIV>", "insert TOC", true},
        {"<SPAN id=title><DIV align=center>T</DIV></SPAN><DIV>x</DIV>", "delete TOC", false},
    };
    for (const Case& c : cases) {
        window.doc.Load(std::string("<HTML><BODY>") + c.body + "</BODY></HTML>");
        ASSERT_TRUE(RunCommand({"ToggleTableOfContents", {"-1"}}));
        EXPECT_EQ(surface.Captions["MnInsertTOC"], c.caption) << c.body;
        EXPECT_EQ(surface.Enabled["MnInsertTOCAll"], c.allEnabled) << c.body;
    }
}

}  // namespace
