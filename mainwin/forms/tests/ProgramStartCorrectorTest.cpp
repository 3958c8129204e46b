#include <gtest/gtest.h>

#include "corrector/CorrectorState.h"
#include "corrector/forms/FontsReaderF.h"
#include "corrector/forms/SpecialCharactersF.h"
#include "corrector/forms/ToolFloatF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/wintest/WindowManager.h"

namespace {

using namespace programstart;

class CorrectorWindow : public ProgramStart {
  protected:
    // The main window opens as wide as its toolbar, nearly the screen's
    // width: a person narrows it to have room for the corrector beside it.
    void NarrowMainWindow() {
        form->SetSize(wxSize(755, form->GetSize().y));
        Drain();
    }
};

// While it lives, two simulated clicks at one place are two clicks however
// soon the second follows: the display's double-click time is nil.
class NoDoubleClicks {
  public:
    NoDoubleClicks() { Set(0); }
    ~NoDoubleClicks() { Set(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)); }

  private:
    static void Set(int ms) {
        using DisplayFn = void* (*)();
        using SetFn = void (*)(void*, unsigned);
        static auto display =
            reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
        static auto set =
            reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "gdk_display_set_double_click_time"));
        if (display && set && display() && ms >= 0) set(display(), static_cast<unsigned>(ms));
    }
};

TEST_F(CorrectorWindow, OpensByItsKeyAndCloses) {
    OpensAndCloses(
        [&] {
            wxUIActionSimulator keys;
            PointAtView(form, keys);
            keys.Char(WXK_F10);
        },
        [] { return corrector::ToolFloatF::Instance(); });
}

// F10 on the book opens the corrector window at the main window's right edge;
// its Format toolbar's "title" button makes the clicked paragraph a title, and
// its "close" keeps where it stood.
TEST_F(CorrectorWindow, F10OpensTheCorrectorWindowWhoseTitleButtonFormatsTheClickedParagraph) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    NarrowMainWindow();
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

// The corrector window goes with the main window's moves (pulled inside the
// screen, or left alone when it should not follow), its caption button shrinks
// and expands it at the main window's edge, and its caption drags it while a
// press on the Format toolbar does not.
TEST_F(CorrectorWindow, TheCorrectorWindowFollowsTheMainWindowShrinksAndIsDraggedByItsCaption) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    NarrowMainWindow();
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
    // Over the main window it stands below the menus.
    EXPECT_TRUE(standsAt({screenWidth - expanded, form->ClientToScreen(wxPoint(0, 0)).y}))
        << tool->GetPosition().x;
    corrector::Corrector().CorrectorToolbarInsideScreen = false;
    form->Move(screenWidth - form->GetSize().x + 20, 70);
    EXPECT_TRUE(standsAt({mainRight(), 70})) << tool->GetPosition().x;
    corrector::Corrector().CorrectorToolbarInsideScreen = true;
    corrector::Corrector().CorrectorToolbarFollowsMain = false;
    const wxPoint offScreen = tool->GetPosition();
    form->Move(150, 90);
    // The move has come back from the server: a window that followed would stand elsewhere.
    Drain();
    EXPECT_EQ(tool->GetPosition(), offScreen);
    corrector::Corrector().CorrectorToolbarFollowsMain = true;

    // Shrunk, the window docks again at the main window's edge (it is first
    // put back on the screen, where the pointer reaches it).
    tool->Move(400, 300);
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
    // The shrunk window's new place and size have come back from the server.
    Drain();
    {
        // A second click of its own, however soon it comes after the first.
        NoDoubleClicks single;
        clickCaptionButton();
        ASSERT_TRUE(Pump([&] { return tool->GetSize().x == expanded; }, 3000));
    }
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
        Drain();
        sim.MouseMove(control->ClientToScreen(at) + wxPoint(30, 20));
        Drain();
        sim.MouseUp(button);
        Drain();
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

// The program on a desktop whose window manager stacks its windows, as a
// person's does.
class CorrectorWindowFramed : public CorrectorWindow {
  protected:
    wintest::WindowManager desktop;
    // Waits until the window manager stacks `upper` above `lower`.
    bool Above(wxTopLevelWindow* upper, wxTopLevelWindow* lower) {
        return Pump([&] {
            const int u = wintest::StackingPlace(upper), l = wintest::StackingPlace(lower);
            return u >= 0 && l >= 0 && u > l;
        });
    }
    static bool StandsAbove(wxTopLevelWindow* upper, wxTopLevelWindow* lower) {
        return wintest::StackingPlace(upper) > wintest::StackingPlace(lower);
    }
    // Tools > Book Corrector brings the corrector up over the main window.
    corrector::ToolFloatF* ChooseBookCorrector() {
        if (!ChooseMenuItem("MnBookCorrector")) return nullptr;
        Pump([] { return corrector::ToolFloatF::Instance() != nullptr; });
        return corrector::ToolFloatF::Instance();
    }
    // The corrector stands over the main window and stays over it when the
    // main window comes to the front; any other window brought to the front,
    // the help window here, comes over the corrector.
    void ExpectAboveTheMainWindowOnly(corrector::ToolFloatF* tool) {
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(Above(tool, form)) << "the corrector stands under the main window";
        ASSERT_TRUE(ChooseMenuItem("MnFoliocrafterHelp"));
        ASSERT_TRUE(Pump([] { return navhelp::HelpForm::Instance() != nullptr; }));
        navhelp::HelpForm* help = navhelp::HelpForm::Instance();
        EXPECT_TRUE(Above(help, tool));
        // The main window brought to the front, as a click on it does.
        form->Raise();
        ASSERT_TRUE(Above(form, help));
        EXPECT_TRUE(StandsAbove(tool, form)) << "the corrector went under the main window";
        help->Raise();
        ASSERT_TRUE(Above(help, form));
        EXPECT_TRUE(StandsAbove(help, tool)) << "the corrector stays over the help window";
        ASSERT_TRUE(CloseAndWait(help));
    }
};

TEST_F(CorrectorWindowFramed, TheMenuItemShowsItAboveTheMainWindowOnly) {
    ASSERT_EQ(desktop.Problem(), "");
    CopyHelpPages();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ExpectAboveTheMainWindowOnly(ChooseBookCorrector());
    corrector::UnloadToolFloat();
}

// The first start opens the sample book with the corrector (F10 leaves an
// open corrector as it is); the menu item shows it anew.
TEST_F(CorrectorWindowFramed, AtTheFirstStartItStandsAboveTheMainWindowOnly) {
    ASSERT_EQ(desktop.Problem(), "");
    CopyHelpPages();
    Start({});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }));
    ExpectAboveTheMainWindowOnly(corrector::ToolFloatF::Instance());
    ExpectAboveTheMainWindowOnly(ChooseBookCorrector());
    corrector::UnloadToolFloat();
}

}  // namespace
