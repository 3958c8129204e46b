// The export-window launchers and the refresh pass on recording window
// doubles: which checks run, which window shows and how, and which open
// windows follow the book.
#include <map>

#include "Fixture.h"
#include "cleaner/CleanerRun.h"
#include "core/MiscFunctions.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/MenuFunctions.h"

namespace {

using namespace mainwin;

struct Recorder {
    std::vector<std::string> Calls;
    bool NoText = false;
    bool NotesStop = false;
};

class Double : public IMakerWindow {
  public:
    Double(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
    void Show(bool owned) override {
        open_ = true;
        r_.Calls.push_back(name_ + (owned ? " owned" : " unowned"));
    }
    bool IsOpen() const override { return open_; }
    void RefreshFromBook() override { r_.Calls.push_back(name_ + " refresh"); }
    void TakeFocus() override { r_.Calls.push_back(name_ + " focus"); }
    void MakeLitFileWithWord() override { r_.Calls.push_back(name_ + " word"); }
    bool CheckForUnformattedNotes() override {
        r_.Calls.push_back(name_ + " notes");
        return r_.NotesStop;
    }
    void Close() { open_ = false; }

  private:
    Recorder& r_;
    std::string name_;
    bool open_ = false;
};

class MakerWindowsTest : public mainwin::testing::MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        ClearMakerWindows();
        core::Globals().BookSaved = true;  // no save question unless a case asks
        MenuHooks().NoTextInMainWindow = [this](bool quiet) {
            rec.Calls.push_back(quiet ? "text check quiet" : "text check");
            return rec.NoText;
        };
        cleaner::RunHooks().RefreshElementBrowser = [this] { rec.Calls.push_back("browser"); };
    }
    void TearDown() override {
        ClearMakerWindows();
        MenuHooks().NoTextInMainWindow.Clear();
        cleaner::RunHooks().RefreshElementBrowser.Clear();
        MainwinTest::TearDown();
    }
    void Register(MakerKind kind, const std::string& name) {
        RegisterMakerWindow(kind, [this, kind, name] {
            auto d = std::make_unique<Double>(rec, name);
            made[static_cast<int>(kind)] = d.get();
            return d;
        });
    }
    std::string Joined() const {
        std::string out;
        for (const std::string& c : rec.Calls) out += (out.empty() ? "" : "; ") + c;
        return out;
    }
    Recorder rec;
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
        EXPECT_TRUE(RunCommand({MakerLauncherName(c.kind)}));
        EXPECT_EQ(Joined(), c.expected);
    }
}

TEST_F(MakerWindowsTest, EmptyBookStopsEveryLauncherButRocket) {
    rec.NoText = true;
    Register(MakerKind::Rocket, "Rocket");
    Register(MakerKind::Psion, "Psion");
    EXPECT_FALSE(LaunchMakerWindow(MakerKind::Psion));
    EXPECT_TRUE(LaunchMakerWindow(MakerKind::Rocket));
    EXPECT_EQ(Joined(), "text check; Rocket owned");
    EXPECT_EQ(made.count(static_cast<int>(MakerKind::Psion)), 0u);  // not even made
}

TEST_F(MakerWindowsTest, SaveOfferComesAfterTheCheckAndNotForRocket) {
    core::Globals().BookSaved = false;
    core::Settings().NotSaved = true;
    box.DefaultAnswer = "no";
    Register(MakerKind::Rocket, "Rocket");
    LaunchMakerWindow(MakerKind::Rocket);
    EXPECT_TRUE(messages.empty());
    Register(MakerKind::Palm, "Palm");
    LaunchMakerWindow(MakerKind::Palm);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Do you want to save the changes?"), std::string::npos);
}

TEST_F(MakerWindowsTest, FormatStepsOfLitVuviderBookAndImp) {
    Register(MakerKind::Lit, "Lit");
    core::Settings().UseWordForLit = 1;
    EXPECT_TRUE(LaunchMakerWindow(MakerKind::Lit));
    EXPECT_EQ(Joined(), "text check; Lit word");
    EXPECT_FALSE(made[static_cast<int>(MakerKind::Lit)]->IsOpen());

    rec.Calls.clear();
    rec.NotesStop = true;
    Register(MakerKind::Fb2, "Fb2");
    EXPECT_FALSE(LaunchMakerWindow(MakerKind::Fb2));
    EXPECT_EQ(Joined(), "text check; Fb2 notes");

    Register(MakerKind::Imp, "Imp");
    Register(MakerKind::BookImage, "BookImage");
    core::Misc().DetectFileCharset = [](const std::string&) { return std::string("Win1251"); };
    for (const char* answer : {"yes", "no", ""}) {
        rec.Calls.clear();
        box.Answers = {{answer, 0}};
        box.Shown.clear();
        EXPECT_TRUE(LaunchMakerWindow(MakerKind::Imp));
        EXPECT_EQ(Joined(), std::string("text check; ") +
                                (std::string(answer) == "yes" ? "BookImage" : "Imp") + " unowned")
            << answer;
    }
    core::Misc().DetectFileCharset.Clear();
}

TEST_F(MakerWindowsTest, UnregisteredKindStaysGreyedAndALaunchMakesTheWindowOnce) {
    EXPECT_FALSE(CommandAvailable({"ShowMakeFcFileForm"}));
    EXPECT_FALSE(RunCommand({"ShowMakeFcFileForm"}));
    Register(MakerKind::FcFile, "FcFile");
    EXPECT_TRUE(CommandAvailable({"ShowMakeFcFileForm"}));
    LaunchMakerWindow(MakerKind::FcFile);
    IMakerWindow* first = MakerWindow(MakerKind::FcFile);
    LaunchMakerWindow(MakerKind::FcFile);
    EXPECT_EQ(MakerWindow(MakerKind::FcFile), first);
}

TEST_F(MakerWindowsTest, RefreshVisitsOpenWindowsInOrderAndEndsWithTheBrowser) {
    RefreshBookMakerWindows(false);
    EXPECT_EQ(Joined(), "browser");

    Register(MakerKind::FcFile, "FcFile");
    Register(MakerKind::Lit, "Lit");
    Register(MakerKind::Psion, "Psion");
    LaunchMakerWindow(MakerKind::FcFile);
    LaunchMakerWindow(MakerKind::Lit);
    LaunchMakerWindow(MakerKind::Psion);
    made[static_cast<int>(MakerKind::Psion)]->Close();
    rec.Calls.clear();
    RefreshBookMakerWindows(false);
    // FcFile comes last in the pass, so it ends with the focus; a closed
    // window is neither refreshed nor reopened.
    EXPECT_EQ(Joined(), "Lit refresh; Lit focus; FcFile refresh; FcFile focus; browser");
    EXPECT_FALSE(made[static_cast<int>(MakerKind::Psion)]->IsOpen());
    rec.Calls.clear();
    RefreshBookMakerWindows(true);
    EXPECT_EQ(Joined(), "Lit refresh; FcFile refresh; browser");
}

}  // namespace
