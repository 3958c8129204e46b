// The corrector window and the spell check as a person uses them on a real
// book: the program starts as it starts, the pointer clicks into the book and
// onto the corrector's buttons.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "convert/forms/SpellCheckF.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/CorrectorState.h"
#include "corrector/forms/ToolFloatF.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/forms/tests/PumpEvents.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"

namespace {

// A file of the file system, read through the program's own file layer.
std::string ReadFile(const std::filesystem::path& path) {
    return core::ReadWholeFile(core::FromFsPath(path.string()));
}

class UsingTheCorrector : public ::testing::Test {
  protected:
    void SetUp() override {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        mainwin::OpeningWork().Use(nullptr);
    }
    void TearDown() override {
        // The tests' edits are not kept: the close asks nothing.
        core::Session().BookSaved = true;
        wxWeakRef<mainwin::Form1> closing(form);
        if (form) form->Close(true);
        PumpEvents([&] { return !closing; }, 5000);
        core::Instances().Release();
        core::ResetInstances();
    }
    // Starts the program on a book file written into the program folder.
    bool StartOn(const std::string& name, const std::string& content) {
        core::WriteWholeFile(folder / name, content);
        form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(folder / name)}});
        return form && PumpEvents([&] { return form->ReadyCount() >= 1; }, 60000);
    }
    // The corrector window, opened from the main menu's command.
    corrector::ToolFloatF* OpenCorrector() {
        if (!corrector::ToolFloatF::Instance()) mainwin::RunCommand({"ShowCorrectorToolbar"});
        PumpEvents([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000);
        return corrector::ToolFloatF::Instance();
    }

    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
};

// The screen point of the middle of the first line of top block i.
wxPoint BlockPoint(mainwin::Form1* form, int block) {
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    view.Script("(function(){var b=fc.known[" + std::to_string(block) +
                    "].getBoundingClientRect(); return "
                    "Math.round(b.left+b.width/2)+','+Math.round(b.top+8);})()",
                &r);
    const double z = view.View()->GetZoomFactor();
    const int x = std::atoi(r.c_str()), y = std::atoi(r.substr(r.find(',') + 1).c_str());
    return view.View()->ClientToScreen(wxPoint(static_cast<int>(x * z), static_cast<int>(y * z)));
}

void ClickOn(wxUIActionSimulator& sim, wxWindow* w, wxPoint at) {
    sim.MouseMove(w->ClientToScreen(at));
    sim.MouseClick();
}

// The model's top block i as the view gets it.
std::string BlockHtml(mainwin::Form1* form, int i) {
    auto blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc());
    if (i < 0 || i >= static_cast<int>(blocks.size())) return "";
    return webview::WebViewSurface::BlockItem(*form->FileDoc(), blocks[i]).substr(1);
}

// A click of the pointer on top block i that the book's handlers have taken.
bool ClickIntoBlock(mainwin::Form1* form, wxUIActionSimulator& sim, int block, bool twice) {
    mainwin::BookEvents().LastUpPoint = {-1, -1};
    sim.MouseMove(BlockPoint(form, block));
    twice ? sim.MouseDblClick() : sim.MouseClick();
    return PumpEvents([] {
        const mainwin::BookEventState& s = mainwin::BookEvents();
        return s.LastUpPoint.Y >= 0 && !s.LeftButtonDown;
    });
}

// A press and release of a corrector button as the window gets them.
void PressAndRelease(corrector::FloatToolButton* button) {
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent e(type);
        e.SetEventObject(button);
        e.SetPosition({5, 5});
        e.SetLeftDown(type == wxEVT_LEFT_DOWN);
        button->HandleWindowEvent(e);
    }
}

// A press on the corrector takes the focus from the main window, whose
// reselect then waits on the view: the button's release comes inside that
// wait. Its command waits for the view too and formats the clicked paragraph.
TEST_F(UsingTheCorrector, TitleClickedWhileTheProgramWaitsOnTheViewFormatsTheClickedParagraph) {
    ASSERT_TRUE(StartOn("story.html0", ReadFile(FC_SOURCE_SAMPLE)));
    corrector::ToolFloatF* tool = OpenCorrector();
    ASSERT_NE(tool, nullptr);
    wxUIActionSimulator sim;
    const std::string paragraph = BlockHtml(form, 4);
    ASSERT_NE(paragraph.find("This page is a book"), std::string::npos) << paragraph;
    ASSERT_TRUE(ClickIntoBlock(form, sim, 4, false));
    bool delivered = false;
    form->CallAfter([&] {
        PressAndRelease(tool->Button(corrector::FloatToolbar::Format, "title"));
        delivered = true;
    });
    std::string answer;
    ASSERT_TRUE(form->BookView().Script("var t=Date.now(); while (Date.now()-t < 300) {} 'asked'",
                                        &answer));
    EXPECT_TRUE(delivered);
    auto titled = [&] {
        for (int i = 3; i <= 6; ++i) {
            const std::string b = BlockHtml(form, i);
            if (b.find("<SPAN id=title>") != std::string::npos &&
                b.find("This page is a book") != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(PumpEvents(titled, 8000)) << form->FileDoc()->Body()->InnerHtml();
}

// "D" on a paragraph selected by a double click takes the whole paragraph
// (no empty division stays) and leaves a caret where it stood: a second "D"
// takes one character, never the title and the text that moved up after it.
TEST_F(UsingTheCorrector, DeleteButtonTakesTheSelectedParagraphAndThenOneCharacter) {
    ASSERT_TRUE(StartOn("story.html0", ReadFile(FC_SOURCE_SAMPLE)));
    corrector::ToolFloatF* tool = OpenCorrector();
    ASSERT_NE(tool, nullptr);
    html::Document* doc = form->FileDoc();
    const int blocks = static_cast<int>(webview::WebViewSurface::TopBlocks(*doc).size());
    const std::string title = BlockHtml(form, 8), after = BlockHtml(form, 9);
    ASSERT_EQ(title, "<DIV align=center><SPAN id=title><B>Saving</B></SPAN></DIV>");
    wxUIActionSimulator sim;
    ASSERT_TRUE(ClickIntoBlock(form, sim, 7, true));
    ASSERT_TRUE(PumpEvents([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    corrector::FloatToolButton* del = tool->Button(corrector::FloatToolbar::Correct, "delete");
    ClickOn(sim, del, {10, 10});
    ASSERT_TRUE(PumpEvents([&] {
        return static_cast<int>(webview::WebViewSurface::TopBlocks(*doc).size()) == blocks - 1;
    }));
    EXPECT_EQ(BlockHtml(form, 7), title);
    EXPECT_EQ(doc->Body()->InnerHtml().find("<DIV align=justify></DIV>"), std::string::npos);
    const html::TextRange caret = html::GetSelection(doc).CreateRange();
    EXPECT_TRUE(caret.IsCollapsed()) << caret.HtmlText();

    ClickOn(sim, del, {10, 10});
    EXPECT_TRUE(PumpEvents(
        [&] { return BlockHtml(form, 7) != title || BlockHtml(form, 8) != after; }, 3000));
    EXPECT_EQ(BlockHtml(form, 7), "<DIV align=center><SPAN id=title><B>aving</B></SPAN></DIV>");
    EXPECT_EQ(BlockHtml(form, 8), after);
}

// Ctrl+Z in the book view: the pointer rests on it (the keys go to the
// window under it) and the key's undo has reached the model, which changed
// or beeped (nothing left to undo).
bool CtrlZInTheBook(mainwin::Form1* form, wxUIActionSimulator& sim, const int& beeps) {
    wxWindow* view = form->BookView().View();
    sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, view->GetSize().y - 10)));
    const uint64_t before = form->FileDoc()->Version();
    const int beepsBefore = beeps;
    sim.Char('z', wxMOD_CONTROL);
    return PumpEvents([&] { return form->FileDoc()->Version() != before || beeps != beepsBefore; },
                      8000);
}

// A line selected by a drag from its first letter to the first letter of
// the next line is made a title, taken back, made a title again; a click
// into the title and the delete button. Each Ctrl+Z then gives the book as
// it stood before its command: the delete, the title, and nothing more.
TEST_F(UsingTheCorrector, EveryCtrlZGivesTheBookAsItStoodBeforeItsCommand) {
    const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    ASSERT_TRUE(StartOn("story.html0", "<HTML><BODY><DIV align=justify>" + indent +
                                           "The first line of the story.</DIV>"
                                           "<DIV align=justify>" +
                                           indent +
                                           "A line to make a title of.</DIV>"
                                           "<DIV align=justify>" +
                                           indent + "The line after it.</DIV></BODY></HTML>"));
    corrector::ToolFloatF* tool = OpenCorrector();
    ASSERT_NE(tool, nullptr);
    html::Document* doc = form->FileDoc();
    auto body = [&] { return doc->Body()->InnerHtml(); };
    const std::string original = body();
    int beeps = 0;
    core::CountedBeeps countedBeeps{beeps};
    wxUIActionSimulator sim;
    corrector::FloatToolButton* title = tool->Button(corrector::FloatToolbar::Format, "title");
    auto makeTitle = [&] {
        const std::string before = body();
        if (!programstart::DragAcross(sim, programstart::CharacterPoint(form, 1, 4),
                                      programstart::CharacterPoint(form, 2, 4)))
            return false;
        ClickOn(sim, title, {10, 10});
        return PumpEvents([&] {
            return body() != before && body().find("<SPAN id=title>") != std::string::npos;
        });
    };
    ASSERT_TRUE(makeTitle()) << body();
    ASSERT_TRUE(CtrlZInTheBook(form, sim, beeps));
    ASSERT_EQ(body(), original);

    ASSERT_TRUE(makeTitle()) << body();
    const std::string titled = body();
    int titleBlock = -1;
    for (int i = 0; i < static_cast<int>(webview::WebViewSurface::TopBlocks(*doc).size()); ++i)
        if (BlockHtml(form, i).find("<SPAN id=title>") != std::string::npos) titleBlock = i;
    ASSERT_GE(titleBlock, 0);
    ASSERT_TRUE(ClickIntoBlock(form, sim, titleBlock, false));
    ClickOn(sim, tool->Button(corrector::FloatToolbar::Correct, "delete"), {10, 10});
    ASSERT_TRUE(PumpEvents([&] { return body() != titled; })) << body();

    ASSERT_TRUE(CtrlZInTheBook(form, sim, beeps));
    EXPECT_EQ(body(), titled);
    ASSERT_TRUE(CtrlZInTheBook(form, sim, beeps));
    EXPECT_EQ(body(), original);
    ASSERT_TRUE(CtrlZInTheBook(form, sim, beeps));
    EXPECT_EQ(body(), original);
    // The view shows the book as the model holds it: the line once.
    std::string shown;
    ASSERT_TRUE(PumpEvents([&] {
        return form->BookView().Script("document.body.innerText", &shown) &&
               shown.find("A line to make a title of.") != std::string::npos;
    }));
    EXPECT_EQ(shown.find("A line to make a title of."), shown.rfind("A line to make a title of."))
        << shown;
    EXPECT_EQ(beeps, 1);
}

// Wherever the main window goes, the corrector stands beside it at its top,
// or, where the screen's right edge leaves no room, over it below its menus;
// always on the screen.
TEST_F(UsingTheCorrector, CorrectorFollowsTheMainWindowWithoutCoveringItsMenus) {
    ASSERT_TRUE(StartOn("story.html0", ReadFile(FC_SOURCE_SAMPLE)));
    corrector::ToolFloatF* tool = OpenCorrector();
    ASSERT_NE(tool, nullptr);
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    const int width = tool->GetSize().x;
    auto clearOfMenus = [&] {
        return !tool->GetScreenRect().Intersects(form->GetMenuBar()->GetScreenRect()) &&
               screen.Contains(tool->GetScreenRect());
    };
    struct Case {
        int Right;  // the main window's right edge from the screen's right edge
        int Top;
        bool Beside;
    };
    for (const Case& c : {Case{0, 70, false}, Case{400, 60, true}, Case{-30, 90, false},
                          Case{width + 5, 50, true}}) {
        SCOPED_TRACE(c.Right);
        form->Move(screen.width - c.Right - form->GetSize().x, c.Top);
        const wxRect main = form->GetScreenRect();
        const int left = c.Beside ? main.GetRight() + 1 : screen.width - width;
        EXPECT_TRUE(
            PumpEvents([&] { return tool->GetPosition().x == left && clearOfMenus(); }, 3000))
            << tool->GetPosition().x << "," << tool->GetPosition().y;
        if (c.Beside) {
            EXPECT_EQ(tool->GetPosition().y, main.y);
        }
    }
    // An arrangement (shrink and expand) keeps the same rule.
    corrector::ShrinkExpand();
    EXPECT_TRUE(PumpEvents([&] { return tool->GetSize().x < width && clearOfMenus(); }, 3000));
    corrector::ShrinkExpand();
    EXPECT_TRUE(PumpEvents([&] { return tool->GetSize().x == width && clearOfMenus(); }, 3000));
}

// A restart in reader mode with the corrector open does not put it over the
// page's text; it comes back with the editor.
TEST_F(UsingTheCorrector, AfterARestartInReaderModeTheCorrectorWaitsForTheEditor) {
    ASSERT_TRUE(StartOn("story.html0", ReadFile(FC_SOURCE_SAMPLE)));
    ASSERT_NE(OpenCorrector(), nullptr);
    ASSERT_TRUE(mainwin::RunCommand({"SwitchReaderMode", {"FcReader"}}));
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    wxWeakRef<mainwin::Form1> closing(form);
    form->Close(true);
    ASSERT_TRUE(PumpEvents([&] { return !closing; }, 5000));
    core::Instances().Release();
    mainwin::ResetMainWin();
    core::ResetForm1();
    core::ResetGlobals();
    core::ResetSettings();
    core::ResetInstances();
    // The last book, as the next start opens it.
    form = mainwin::StartFoliocrafter({folder.Fs(), {}});
    ASSERT_TRUE(form && PumpEvents([&] { return form->ReadyCount() >= 1; }, 60000));
    PumpEvents([&] { return !form->LoadStepsPending(); }, 5000);
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    const wxRect page = form->BookView().View()->GetScreenRect();
    corrector::ToolFloatF* tool = corrector::ToolFloatF::Instance();
    EXPECT_TRUE(!tool || !tool->IsShown() || !tool->GetScreenRect().Intersects(page))
        << tool->GetScreenRect().x << " over the page to " << page.GetRight();
    ASSERT_TRUE(mainwin::RunCommand({"SwitchReaderMode", {"FcEditor"}}));
    EXPECT_TRUE(PumpEvents(
        [] {
            return corrector::ToolFloatF::Instance() &&
                   corrector::ToolFloatF::Instance()->IsShown();
        },
        5000));
}

// The spell check's word far below the view is scrolled into it, as the
// find's match is: a person sees the word the window names.
TEST_F(UsingTheCorrector, SpellCheckScrollsItsWordIntoView) {
    const std::filesystem::path novel = std::filesystem::path(FC_CORPUS_DIR) / "colonel.txt";
    std::error_code error;
    if (!std::filesystem::is_regular_file(novel, error))
        GTEST_SKIP() << "no corpus folder beside the repository";
    ASSERT_TRUE(StartOn("colonel.txt", ReadFile(novel)));
    html::Document* doc = form->FileDoc();
    const auto blocks = webview::WebViewSurface::TopBlocks(*doc);
    ASSERT_GT(blocks.size(), 500u);
    // The check starts at a paragraph two thirds into the book; the view
    // shows the book's start.
    html::TextRange from(doc, 0, 0);
    ASSERT_TRUE(blocks[blocks.size() * 2 / 3]->IsElement());
    from.MoveToElementText(blocks[blocks.size() * 2 / 3]->AsElement());
    ASSERT_TRUE(form->BookView().Script("window.scrollTo(0, 0); 'ok'"));
    ASSERT_TRUE(PumpEvents([&] { return form->BookView().LastScrollTop() == 0; }));
    ASSERT_TRUE(mainwin::RunCommand({"SpellCheckF", {}}));
    convert::SpellCheckF* window = convert::SpellCheckF::Instance();
    ASSERT_NE(window, nullptr);
    window->Raise();
    PumpEvents([&] { return window->IsActive(); }, 3000);
    html::GetSelection(doc).SelectRange(from.Start(), from.Start());

    wxCommandEvent click(wxEVT_BUTTON, window->StartB->GetId());
    click.SetEventObject(window->StartB);
    window->StartB->GetEventHandler()->ProcessEvent(click);
    ASSERT_FALSE(window->txtWord->GetValue().empty());
    const html::TextRange word = html::GetSelection(doc).CreateRange();
    EXPECT_EQ(word.Text(), std::string(window->txtWord->GetValue().utf8_str()));
    EXPECT_GE(word.Start(), from.Start());
    const int viewHeight = doc->Body()->ClientHeight();
    EXPECT_TRUE(PumpEvents([&] {
        const int top = word.BoundingTop();
        return top >= 0 && top + word.BoundingHeight() <= viewHeight;
    })) << word.BoundingTop()
        << " of " << viewHeight;
    window->Close();
    EXPECT_TRUE(PumpEvents([] { return convert::SpellCheckF::Instance() == nullptr; }, 2000));
}

}  // namespace
