// The corrector window and the spell check as a person uses them on a real
// book: the program starts as it starts, the pointer clicks into the book and
// onto the corrector's buttons.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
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
#include "mainwin/forms/ProgramStart.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"

namespace {

bool Pump(const std::function<bool()>& pred, int ms = 10000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class CorrectorWindow : public ::testing::Test {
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
        // The tests' edits are not kept: the close asks nothing.
        core::Globals().BookSaved = true;
        if (form) form->Close(true);
        Pump([] { return false; }, 150);
        core::Instances().Release();
        core::ResetInstances();
    }
    // Starts the program on a book file written into the program folder.
    bool StartOn(const std::string& name, const std::string& content) {
        core::WriteWholeFile(folder / name, content);
        form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(folder / name)}});
        return form && Pump([&] { return form->ReadyCount() >= 1; }, 60000);
    }
    // The corrector window, opened from the main menu's command.
    corrector::ToolFloatF* OpenCorrector() {
        if (!corrector::ToolFloatF::Instance()) mainwin::RunCommand({"ShowCorrectorToolbar"});
        Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000);
        return corrector::ToolFloatF::Instance();
    }
    std::string Body() { return form->FileDoc()->Body()->InnerHtml(); }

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
    return Pump([] {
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
TEST_F(CorrectorWindow, TitleClickedWhileTheProgramWaitsOnTheViewFormatsTheClickedParagraph) {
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
    ASSERT_TRUE(form->BookView().Script(
        "var t=Date.now(); while (Date.now()-t < 300) {} 'asked'", &answer));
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
    EXPECT_TRUE(Pump(titled, 8000)) << form->FileDoc()->Body()->InnerHtml();
}

// "D" on a paragraph selected by a double click takes the whole paragraph
// (no empty division stays) and leaves a caret where it stood: a second "D"
// takes one character, never the title and the text that moved up after it.
TEST_F(CorrectorWindow, DeleteButtonTakesTheSelectedParagraphAndThenOneCharacter) {
    ASSERT_TRUE(StartOn("story.html0", ReadFile(FC_SOURCE_SAMPLE)));
    corrector::ToolFloatF* tool = OpenCorrector();
    ASSERT_NE(tool, nullptr);
    html::Document* doc = form->FileDoc();
    const int blocks = static_cast<int>(webview::WebViewSurface::TopBlocks(*doc).size());
    const std::string title = BlockHtml(form, 8), after = BlockHtml(form, 9);
    ASSERT_EQ(title, "<DIV align=center><SPAN id=title><B>Saving</B></SPAN></DIV>");
    wxUIActionSimulator sim;
    ASSERT_TRUE(ClickIntoBlock(form, sim, 7, true));
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    corrector::FloatToolButton* del = tool->Button(corrector::FloatToolbar::Correct, "delete");
    ClickOn(sim, del, {10, 10});
    ASSERT_TRUE(Pump([&] {
        return static_cast<int>(webview::WebViewSurface::TopBlocks(*doc).size()) == blocks - 1;
    }));
    EXPECT_EQ(BlockHtml(form, 7), title);
    EXPECT_EQ(doc->Body()->InnerHtml().find("<DIV align=justify></DIV>"), std::string::npos);
    const html::TextRange caret = html::GetSelection(doc).CreateRange();
    EXPECT_TRUE(caret.IsCollapsed()) << caret.HtmlText();

    ClickOn(sim, del, {10, 10});
    EXPECT_TRUE(Pump([&] { return BlockHtml(form, 7) != title || BlockHtml(form, 8) != after; },
                     3000));
    EXPECT_EQ(BlockHtml(form, 7), "<DIV align=center><SPAN id=title><B>aving</B></SPAN></DIV>");
    EXPECT_EQ(BlockHtml(form, 8), after);
}

}  // namespace
