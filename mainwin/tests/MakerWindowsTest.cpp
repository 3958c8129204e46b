// The export-window launchers and the refresh pass on recording window
// doubles: which checks run, which window shows and how, and which open
// windows follow the book.
#include <map>
#include <string>
#include <vector>

#include "Fixture.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/TextServices.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/WindowEvents.h"
#include "platform/html/Dom.h"

namespace {

using namespace mainwin;

// One record shared by the windows, their boxes, the text check and the browser double. Keeping a
// single list is what lets a test check the order of calls between them. The two flags are the
// answers the doubles give.
struct Recorder {
    std::vector<std::string> Calls;
    bool NoText = false;
    // True makes CheckForUnformattedNotes report a reason to stop the launch.
    bool NotesStop = false;
};

// A box that records what the pass writes into it.
class BoxDouble : public ITextBox {
  public:
    BoxDouble(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override {
        text_ = text;
        // The box name already holds its window's name, so an entry reads "Psion BookTitleB="
        // followed by the text.
        r_.Calls.push_back(name_ + "=" + text);
    }

  private:
    Recorder& r_;
    std::string name_, text_;
};

// A maker window that shows nothing: nearly each call adds a line starting with the window's name.
// Only Show and Close change whether it counts as open, which decides if the refresh pass visits
// it.
class Double : public IMakerWindow {
  public:
    Double(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
    // Public, so a test can set it on a window that a launch has already made.
    bool Latin = false;
    void Show(bool owned) override {
        open_ = true;
        r_.Calls.push_back(name_ + (owned ? " owned" : " unowned"));
    }
    bool IsOpen() const override { return open_; }
    void RefreshFromBook() override { r_.Calls.push_back(name_ + " refresh"); }
    void TakeFocus() override { r_.Calls.push_back(name_ + " focus"); }
    // Leaves the window closed, so a test can tell this route from Show.
    void MakeLitFileWithWord() override { r_.Calls.push_back(name_ + " word"); }
    bool CheckForUnformattedNotes() override {
        r_.Calls.push_back(name_ + " notes");
        return r_.NotesStop;
    }
    // A box is made when first asked for and kept, so asking again by the same name gives the same
    // box with its text. The window owns it, and the pointer is good only as long as the window
    // lives.
    ITextBox* Box(const std::string& box) override {
        auto& b = boxes_[box];
        if (!b) b = std::make_unique<BoxDouble>(r_, name_ + " " + box);
        return b.get();
    }
    bool LatinFileName() const override { return Latin; }
    void MakeOutputName(bool latin) override {
        r_.Calls.push_back(name_ + (latin ? " latin name" : " name"));
    }
    void HideLoadButtons() override { r_.Calls.push_back(name_ + " hide"); }
    void ShowSaveAsLabel() override { r_.Calls.push_back(name_ + " label"); }
    void RemovePicture() override { r_.Calls.push_back(name_ + " picture"); }
    // Plays the user closing the window. It is not part of the interface and records nothing.
    void Close() { open_ = false; }

  private:
    Recorder& r_;
    std::string name_;
    bool open_ = false;
    std::map<std::string, std::unique_ptr<BoxDouble>> boxes_;
};

// The element browser's reload, written into the record of calls.
class BrowserDouble : public IWindowEventWork {
  public:
    explicit BrowserDouble(Recorder& r) : r_(r) {}
    void RefreshElementBrowser() override { r_.Calls.push_back("browser"); }

  private:
    Recorder& r_;
};

// Holds the record and sets up the text check, the browser and an empty window registry around
// each test. Windows are registered by the tests themselves, so each sees only the kinds it names.
class MakerWindowsTest : public mainwin::testing::MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        ClearMakerWindows();
        core::Session().BookSaved = true;  // no save question unless a case asks
        MenuHooks().NoTextInMainWindow = [this](bool quiet) {
            rec.Calls.push_back(quiet ? "text check quiet" : "text check");
            return rec.NoText;
        };
        WindowEventWork().Use(&browser);
    }
    void TearDown() override {
        // The registered makers, the hook and the browser pointer all lead back into this fixture,
        // so they are dropped before it is destroyed.
        ClearMakerWindows();
        MenuHooks().NoTextInMainWindow.Clear();
        WindowEventWork().Use(nullptr);
        MainwinTest::TearDown();
    }
    void Register(MakerKind kind, const std::string& name) {
        // Only a maker function is registered; the double is built when a launch first needs it.
        // Kind and name are captured by value because they outlive this call.
        RegisterMakerWindow(kind, [this, kind, name] {
            auto d = std::make_unique<Double>(rec, name);
            // A plain pointer beside the registry's ownership, valid until the registry lets go of
            // the window. After ClearMakerWindows the kind must be launched again before its entry
            // is used.
            made[static_cast<int>(kind)] = d.get();
            return d;
        });
    }
    std::string Joined() const {
        std::string out;
        for (const std::string& c : rec.Calls) out += (out.empty() ? "" : "; ") + c;
        return out;
    }
    // Declared before the browser, which holds a reference to it, so it is built first and
    // destroyed last.
    Recorder rec;
    BrowserDouble browser{rec};
    std::map<int, Double*> made;
};

TEST_F(MakerWindowsTest, LaunchersRunTheirChecksAndShowTheirWindow) {
    struct Case {
        MakerKind kind;
        const char* name;
        const char* expected;
    } cases[] = {
        {MakerKind::Rocket, "Rocket", "Rocket owned"},  // no text check, no save offer
        {MakerKind::Lrf, "Lrf", "text check; Lrf owned"},
        {MakerKind::Lit, "Lit", "text check; Lit unowned"},
        {MakerKind::Fb2, "Fb2", "text check; Fb2 notes; Fb2 owned"},
        {MakerKind::FcFile, "FcFile", "text check; FcFile owned"},
        {MakerKind::MultiBookImage, "Multi", "text check; Multi unowned"},
    };
    for (const Case& c : cases) {
        ClearMakerWindows();
        rec.Calls.clear();
        Register(c.kind, c.name);
        // Goes by the launcher's command name rather than calling LaunchMakerWindow, so the link
        // from kind to command is tested as well.
        EXPECT_TRUE(RunCommand({MakerLauncherName(c.kind)}));
        EXPECT_EQ(Joined(), c.expected);
    }
}

TEST_F(MakerWindowsTest, EmptyBookStopsEveryLauncherButRocket) {
    rec.NoText = true;
    Register(MakerKind::Rocket, "Rocket");
    Register(MakerKind::Psion, "Psion");
    EXPECT_FALSE(LaunchMakerWindow(MakerKind::Psion, core::Session()));
    EXPECT_TRUE(LaunchMakerWindow(MakerKind::Rocket, core::Session()));
    EXPECT_EQ(Joined(), "text check; Rocket owned");
    // Uses count because the index operator would itself add an empty entry. The maker function
    // fills this map, so no entry means that it never ran.
    EXPECT_EQ(made.count(static_cast<int>(MakerKind::Psion)), 0u);  // not even made
}

TEST_F(MakerWindowsTest, SaveOfferComesAfterTheCheckAndNotForRocket) {
    core::Session().BookSaved = false;
    // With this setting on, an unsaved book brings up the question; the next test covers it
    // switched off.
    core::Settings().NotSaved = true;
    // The launch goes on after "no", and nothing needs to be saved for the test.
    box.DefaultAnswer = "no";
    Register(MakerKind::Rocket, "Rocket");
    LaunchMakerWindow(MakerKind::Rocket, core::Session());
    EXPECT_TRUE(messages.empty());
    Register(MakerKind::Palm, "Palm");
    LaunchMakerWindow(MakerKind::Palm, core::Session());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Do you want to save the changes?"), std::string::npos);
}

// The launch offers to save the book it is handed, not the bound one: with
// the question switched off, that book is saved at once under its own file.
TEST_F(MakerWindowsTest, SaveOfferIsForTheBookTheLaunchIsHanded) {
    core::Settings().NotSaved = false;
    std::vector<std::string> saved;
    core::Misc().SaveCurrentHTML = [&saved](const std::string& path) { saved.push_back(path); };
    // A fresh session counts as unsaved, whereas SetUp marked the bound one as saved. Only the
    // second launch below may therefore save.
    core::BookSession handed;
    handed.LoadedPath = "handed.html0";
    Register(MakerKind::Palm, "Palm");
    EXPECT_TRUE(LaunchMakerWindow(MakerKind::Palm, core::Session()));
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(LaunchMakerWindow(MakerKind::Palm, handed));
    EXPECT_EQ(saved, std::vector<std::string>{"handed.html0"});
    EXPECT_TRUE(handed.BookSaved);
    // The hook holds a reference to the local list and must go before the test returns.
    core::Misc().SaveCurrentHTML.Clear();
}

TEST_F(MakerWindowsTest, FormatStepsOfLitVuviderBookAndImp) {
    Register(MakerKind::Lit, "Lit");
    core::Settings().UseWordForLit = 1;
    EXPECT_TRUE(LaunchMakerWindow(MakerKind::Lit, core::Session()));
    EXPECT_EQ(Joined(), "text check; Lit word");
    EXPECT_FALSE(made[static_cast<int>(MakerKind::Lit)]->IsOpen());

    rec.Calls.clear();
    rec.NotesStop = true;
    Register(MakerKind::Fb2, "Fb2");
    // The window is made and asked about its notes, but the launch ends before Show.
    EXPECT_FALSE(LaunchMakerWindow(MakerKind::Fb2, core::Session()));
    EXPECT_EQ(Joined(), "text check; Fb2 notes");

    Register(MakerKind::Imp, "Imp");
    Register(MakerKind::BookImage, "BookImage");
    // The book's text reads as Russian.
    class RussianText : public core::ILanguageAndCharset {
      public:
        std::string DetectFileCharset(const std::string&) override { return "Win1251"; }
    } russian;
    // Declared after the double it refers to, so it is destroyed first.
    core::UsingImplementer<core::ILanguageAndCharset> using_(core::LanguageAndCharset(), russian);
    // Only "yes" leads to the BookImage window. "no" and an empty answer both stay with Imp, and
    // the launch succeeds in all three cases.
    for (const char* answer : {"yes", "no", ""}) {
        rec.Calls.clear();
        box.Answers = {{answer, 0}};
        box.Shown.clear();
        EXPECT_TRUE(LaunchMakerWindow(MakerKind::Imp, core::Session()));
        EXPECT_EQ(Joined(), std::string("text check; ") +
                                (std::string(answer) == "yes" ? "BookImage" : "Imp") + " unowned")
            << answer;
    }
}

TEST_F(MakerWindowsTest, UnregisteredKindStaysGreyedAndALaunchMakesTheWindowOnce) {
    EXPECT_FALSE(CommandAvailable({"ShowMakeFcFileForm"}));
    EXPECT_FALSE(RunCommand({"ShowMakeFcFileForm"}));
    Register(MakerKind::FcFile, "FcFile");
    EXPECT_TRUE(CommandAvailable({"ShowMakeFcFileForm"}));
    LaunchMakerWindow(MakerKind::FcFile, core::Session());
    IMakerWindow* first = MakerWindow(MakerKind::FcFile);
    LaunchMakerWindow(MakerKind::FcFile, core::Session());
    // The same pointer after a second launch shows that the window was reused.
    EXPECT_EQ(MakerWindow(MakerKind::FcFile), first);
}

TEST_F(MakerWindowsTest, RefreshVisitsOpenWindowsInOrderAndEndsWithTheBrowser) {
    RefreshBookMakerWindows(core::Session(), false);
    EXPECT_EQ(Joined(), "browser");

    Register(MakerKind::FcFile, "FcFile");
    Register(MakerKind::Lrf, "Lrf");
    Register(MakerKind::Psion, "Psion");
    Register(MakerKind::Imp, "Imp");
    // Launched in another order than the pass visits them: FcFile comes before Lrf here but after
    // it in the expected record, so the order belongs to the pass.
    LaunchMakerWindow(MakerKind::FcFile, core::Session());
    LaunchMakerWindow(MakerKind::Lrf, core::Session());
    LaunchMakerWindow(MakerKind::Psion, core::Session());
    LaunchMakerWindow(MakerKind::Imp, core::Session());
    made[static_cast<int>(MakerKind::Psion)]->Close();
    rec.Calls.clear();
    RefreshBookMakerWindows(core::Session(), false);
    // IMP comes last in the pass, so it ends with the focus; a closed
    // window is neither refreshed nor reopened.
    EXPECT_EQ(Joined(),
              "Lrf refresh; Lrf focus; FcFile refresh; FcFile focus; Imp refresh; Imp focus; "
              "browser");
    EXPECT_FALSE(made[static_cast<int>(MakerKind::Psion)]->IsOpen());
    rec.Calls.clear();
    // With true the focus calls are gone, while the refreshes and their order stay the same.
    RefreshBookMakerWindows(core::Session(), true);
    EXPECT_EQ(Joined(), "Lrf refresh; FcFile refresh; Imp refresh; browser");
}

TEST_F(MakerWindowsTest, PassWritesTheBoxesOfTheWindowsWithoutTheirOwnRefresh) {
    // "Ivan Petrov" and "Quiet Harbour" in Russian, in Windows-1251.
    const std::string author = "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2";
    const std::string title = "\xD2\xE8\xF5\xE0\xFF \xE3\xE0\xE2\xE0\xED\xFC";
    html::Document doc(1251);
    doc.Load("<HTML><BODY><H2 id=BookAuthor>" + author + "</H2><H2 id=BookTitle>" + title +
                 "</H2><DIV>text</DIV></BODY></HTML>",
             1251);
    // Hands the pass a pointer to the local document, so the hook is reset at the end of the test,
    // before the document is destroyed.
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
    // The spelling expected in Latin letters: in the title \xFF comes out as "ia" and the closing
    // \xFC as an apostrophe.
    const std::string latinTitle = "Tihaia gavan'", latinAuthor = "Ivan Petrov";
    struct Case {
        MakerKind kind;
        const char* name;
        bool latin;
        std::string expected;
    } const cases[] = {
        // The title only, no picture to remove.
        {MakerKind::Psion, "Psion", false,
         "Psion BookTitleB=" + title + "; Psion name; Psion label; Psion focus"},
        // Latin letters in the boxes whatever "latin filename" says.
        {MakerKind::Hiebook, "Hiebook", false,
         "Hiebook BookTitleB=" + latinTitle + "; Hiebook BookAuthorB=" + latinAuthor +
             "; Hiebook name; Hiebook hide; Hiebook label; Hiebook picture; Hiebook focus"},
        {MakerKind::Hiebook, "Hiebook", true,
         "Hiebook BookTitleB=" + latinTitle + "; Hiebook BookAuthorB=" + latinAuthor +
             "; Hiebook latin name; Hiebook hide; Hiebook label; Hiebook picture; Hiebook focus"},
        {MakerKind::Lit, "Lit", true,
         "Lit BookTitleB=" + title + "; Lit BookAuthorB=" + author +
             "; Lit hide; Lit latin name; Lit label; Lit picture; Lit focus"},
        {MakerKind::Palm, "Palm", false,
         "Palm name; Palm hide; Palm label; Palm picture; Palm focus"},
        {MakerKind::Franklin, "Franklin", false,
         "Franklin BookNameB=" + title +
             "; Franklin name; Franklin label; Franklin picture; "
             "Franklin focus"},
    };
    for (const Case& c : cases) {
        ClearMakerWindows();
        Register(c.kind, c.name);
        LaunchMakerWindow(c.kind, core::Session());
        // Set only now, because the double does not exist until the launch has made it.
        made[static_cast<int>(c.kind)]->Latin = c.latin;
        // Drops the launch's own entries, such as the text check, and leaves the refresh alone in
        // the record.
        rec.Calls.clear();
        RefreshBookMakerWindows(core::Session(), false);
        EXPECT_EQ(Joined(), c.expected + "; browser") << c.name;
    }
    // Reading the book brings the open book's title and author up to it.
    EXPECT_EQ(core::Session().BookTitle, title);
    EXPECT_EQ(core::Session().BookAuthor, author);
    bookdoc::ResetLiveDocHooks();
}

}  // namespace
