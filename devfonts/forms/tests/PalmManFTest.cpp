/*
 * Drives the Palm font windows as a user would, by sending events straight to their controls, and
 * checks both the widgets and the state behind them. The fixture gives each test its own program
 * folder, a two-paragraph book and a scripted message box, and puts the shared globals back
 * afterwards. Modal dialogs would block the test, so OnModal queues an action that runs inside the
 * dialog's own loop. One long test follows a font from drop to notice, with each step building on
 * the last; the shorter ones check that single windows are readable.
 */
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/modalhook.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/forms/PalmEnterFontName.h"
#include "devfonts/forms/PalmLineLenF.h"
#include "devfonts/forms/PalmManF.h"
#include "devfonts/tests/FontFixtures.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace devfontstest;

// Acts on each modal dialog once its loop runs (the action must end it).
class OnModal : public wxModalDialogHook {
  public:
    // Has to be set before a dialog opens, since calling an empty std::function throws. It can be
    // replaced between dialogs.
    std::function<void(wxDialog*)> Act;
    OnModal() { Register(); }
    ~OnModal() override { Unregister(); }
    // Enter runs before the modal loop starts, so the action is queued and the loop picks it up.
    // Returning wxID_NONE lets the dialog open as usual; another value would be taken as its
    // result without showing it.
    int Enter(wxDialog* dialog) override {
        wxTheApp->CallAfter([this, dialog] { Act(dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// ProcessEvent runs the handlers before it returns, so the effects can be checked on the next
// line. If a handler opens a modal dialog, the call returns only after that dialog has ended.
void Click(wxWindow* control, wxEventType type = wxEVT_BUTTON) {
    wxCommandEvent e(type, control->GetId());
    e.SetEventObject(control);
    // A real list event carries the chosen line, so the made-up one takes it from the current
    // selection.
    if (auto* list = dynamic_cast<wxListBox*>(control)) e.SetInt(list->GetSelection());
    control->GetEventHandler()->ProcessEvent(e);
}

// Mouse events do not travel up to parent windows, so this must be given the very control that has
// the handler.
void DoubleClick(wxWindow* control) {
    wxMouseEvent e(wxEVT_LEFT_DCLICK);
    e.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(e);
}

// Finds a pixel whose red and green are both zero, whatever its blue, and stops at the first; a
// white bitmap gives false.
bool HasInk(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0) return true;
    return false;
}

// Gives the first top-level window with exactly this title, or null, which is how a test reaches a
// frame it holds no pointer to.
wxTopLevelWindow* WindowTitled(const wxString& title) {
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == title) return dynamic_cast<wxTopLevelWindow*>(w);
    return nullptr;
}

// The temporary folder is a member, so it exists before SetUp works out the global paths and goes
// only after TearDown has closed the windows that use it.
class PalmFontManagerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SetMsgBoxHost(&box_);
        devfonts::ResetDeviceFonts();
        devfonts::ResetPalmPreview();
        // The preview reads this book. Its two justified paragraphs are what give the first one a
        // next paragraph and no previous one.
        core::Session().LoadedPath =
            Write("book.htm",
                  "<BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;It was a bright cold day in "
                  "April, and the clocks were striking thirteen.</DIV>\r\n"
                  "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The hallway smelt of boiled "
                  "cabbage.</DIV></BODY>");
    }
    void TearDown() override {
        if (devfonts::PalmManF* w = devfonts::PalmManF::Current()) w->Close(true);
        // Destroying a top-level window only schedules its deletion; ProcessPendingEvents then
        // carries it out, while the message box host and the font state still exist.
        for (wxWindow* w : wxTopLevelWindows) w->Destroy();
        wxTheApp->ProcessPendingEvents();
        core::SetMsgBoxHost(nullptr);
        devfonts::ResetDeviceFonts();
        devfonts::ResetPalmPreview();
        core::ResetSession();
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
};

// The steps depend on each other: the dropped font is the one added, the added one is measured,
// and the MobiType file becomes the second line of the same list.
TEST_F(PalmFontManagerWindow, LoadsAddsMeasuresListsAndShowsTheMobiTypeNotice) {
    wintest::ToolkitWarnings warnings;
    devfonts::PalmManF* w = devfonts::PalmManF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_FALSE(w->AddFont->IsEnabled());
    EXPECT_FALSE(w->Remove->IsEnabled());

    // A Palm file dropped on the new fonts list.
    auto* drop = dynamic_cast<wxFileDropTarget*>(w->ExtractedFontNames->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    // Two records go in, but only the one holding a whole font is expected in the list.
    const std::string prc = Write("palm.prc", Prc({{"NFNT", "x"}, {"nFNT", TextFont()}}));
    wxArrayString dropped;
    dropped.Add(wxString::FromUTF8(core::ToFsPath(prc)));
    // Calls the drop target directly, which needs no real drag, and the coordinates are plain
    // zeros.
    drop->OnDropFiles(0, 0, dropped);
    ASSERT_EQ(w->ExtractedFontNames->GetCount(), 1u);
    EXPECT_EQ(w->ExtractedFontNames->GetSelection(), 0);
    EXPECT_EQ(w->GetTitle(), wxString::FromUTF8(prc));
    EXPECT_TRUE(w->Manager.GlyphsShown);
    const std::vector<uint32_t>& strip = w->Manager.Viewer.StripView.Pixels;
    EXPECT_NE(std::count(strip.begin(), strip.end(), devfonts::GlyphViewer::Black), 0);
    EXPECT_TRUE(w->WholeBmpPalm1.IsOk());
    EXPECT_TRUE(HasInk(w->WholeBmpPalm1));
    // The preview stands on the first of the book's two paragraphs, so there is only a way
    // forward.
    EXPECT_TRUE(w->NextPar->IsEnabled());
    EXPECT_FALSE(w->PreviousPar->IsEnabled());

    // "add" with the proposal, through the prompt's own ok.
    OnModal modal;
    bool promptReadable = false;
    wxString proposal;
    modal.Act = [&](wxDialog* d) {
        auto* prompt = dynamic_cast<devfonts::PalmEnterFontName*>(d);
        ASSERT_NE(prompt, nullptr);
        promptReadable = wintest::SettleWindow(prompt) && wintest::Readable(prompt);
        proposal = prompt->NameStrB->GetValue();
        Click(prompt->okB);
    };
    // Blocks until the queued action has pressed ok, so the values that the action captured are
    // set by the time they are checked.
    Click(w->AddFont);
    EXPECT_TRUE(promptReadable);
    EXPECT_EQ(proposal, "palm_10pt");
    // Adding moves the font from one list to the other: the file lies in the fonts folder, the new
    // fonts list is empty, and the setting points to the added file.
    const std::string added = core::JoinPath(core::Globals().FontsFolder, "palm_10pt.pft");
    EXPECT_TRUE(core::FileExists(added));
    EXPECT_EQ(w->ExtractedFontNames->GetCount(), 0u);
    ASSERT_EQ(w->InstalledFonts->GetCount(), 1u);
    EXPECT_EQ(w->InstalledFonts->GetSelection(), 0);
    EXPECT_EQ(core::Settings().PalmFont, added);

    // The close box of the prompt gives up the rename.
    modal.Act = [](wxDialog* d) { d->Close(); };
    Click(w->RenameB);
    EXPECT_EQ(devfonts::DeviceFonts().FontNamePromptAnswer, "cancel");
    EXPECT_EQ(w->InstalledFonts->GetString(0), "palm_10pt");

    // A double click on the free area: the line width tool.
    wxString measured;
    bool toolReadable = false;
    modal.Act = [&](wxDialog* d) {
        auto* tool = dynamic_cast<devfonts::PalmLineLenF*>(d);
        ASSERT_NE(tool, nullptr);
        toolReadable = wintest::SettleWindow(tool) && wintest::Readable(tool);
        // With the double space reduced, "It was" has six characters, and at 5 pixels each they
        // make the expected 30; the unreduced text would have seven.
        tool->LineText->ChangeValue("It  was");
        tool->RemoveDoubleSpaces();
        Click(tool->CalcLineLen);
        measured = tool->GetTitle();
        // Calculating leaves the tool open, so the action ends the dialog itself; without this the
        // double click below would not return.
        tool->EndModal(wxID_CANCEL);
    };
    DoubleClick(w->Background);
    EXPECT_TRUE(toolReadable);
    EXPECT_EQ(measured, "line width= 30 px");

    // A double click on the preview's caption: the width listing.
    DoubleClick(w->Label3);
    wxTopLevelWindow* listing = WindowTitled("Font Width Table");
    ASSERT_NE(listing, nullptr);

    // A double click on the screen shows the editor's selected text.
    html::Document doc;
    doc.Load(
        "<HTML><BODY><DIV align=justify>Chosen words</DIV><DIV align=justify>Rest</DIV>"
        "</BODY></HTML>");
    // The hook hands out the address of a local document, so it is reset further down, before that
    // document goes out of scope.
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
    DoubleClick(w->PalmScreen);  // nothing selected: nothing changes
    EXPECT_EQ(devfonts::PalmPreview().LaidOut.find("Chosen"), std::string::npos);
    html::GetSelection(&doc).SelectRange(0, 17);
    DoubleClick(w->PalmScreen);
    EXPECT_NE(devfonts::PalmPreview().LaidOut.find("Chosen"), std::string::npos)
        << html::GetSelection(&doc).CreateRange().HtmlText();
    bookdoc::ResetLiveDocHooks();

    // A MobiType font picked: the notice in place of the previews.
    ASSERT_TRUE(
        core::WriteWholeFile(core::JoinPath(core::Globals().FontsFolder, "mobi.mtf"), "GLYT mobi"));
    // The file was written behind the window's back, and this update brings it into the list.
    devfonts::PalmManF::UpdatePalmPreview();
    ASSERT_EQ(w->InstalledFonts->GetCount(), 2u);
    w->InstalledFonts->SetSelection(1);
    // SetSelection sends no event, so the click supplies the one that a user's choice would cause.
    Click(w->InstalledFonts, wxEVT_LISTBOX);
    EXPECT_TRUE(w->Manager.MobiNotice);
    EXPECT_FALSE(w->Label2->IsShown());
    EXPECT_FALSE(w->NextPar->IsEnabled());
    // No message box may have come up in any of the steps so far.
    EXPECT_TRUE(box_.Messages.empty());
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});

    // The forced close cannot be refused. Once the pending events have run, the work folder must
    // be gone and the open flag cleared.
    w->Close(true);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(core::FolderExists(devfonts::FontWorkFolder()));
    EXPECT_FALSE(devfonts::DeviceFonts().PalmFontManagerOpen);
}

// The Palm output window with its wide screen chosen.
class WidePalmWindow : public devfonts::PalmOutputView {
  public:
    std::vector<int> SelectedFonts() override { return {}; }
    void SelectFont(int) override {}
    std::string ScreenWidthText() override { return "320"; }
    void MakePalmAvaliableFontsList() override {}
};

using ReadableWindows = PalmFontManagerWindow;

TEST_F(ReadableWindows, PalmManF) {
    WidePalmWindow palm;
    // The output is registered before the window is shown and the button pressed, and unregistered
    // at the end because it lives on this test's stack.
    devfonts::SetPalmOutput(&palm);
    devfonts::PalmManF* w = devfonts::PalmManF::Show(nullptr);
    Click(w->HiLowRes);
    EXPECT_EQ(w->HiLowRes->GetLabel(), "Trov standard screen");
    EXPECT_EQ(w->PalmScreen->GetSize(), wxSize(321, 480));
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    devfonts::SetPalmOutput(nullptr);
}

// Shown without a modal loop, so no hook is needed, but the test has to destroy the window itself.
TEST_F(ReadableWindows, PalmLineLenF) {
    auto* tool = new devfonts::PalmLineLenF(nullptr);
    tool->Show();
    ASSERT_TRUE(wintest::SettleWindow(tool));
    EXPECT_TRUE(wintest::Readable(tool));
    tool->Destroy();
}

TEST_F(ReadableWindows, PalmEnterFontName) {
    OnModal modal;
    bool readable = false;
    modal.Act = [&](wxDialog* d) {
        readable = wintest::SettleWindow(d) && wintest::Readable(d);
        auto* prompt = dynamic_cast<devfonts::PalmEnterFontName*>(d);
        ASSERT_NE(prompt, nullptr);
        // Spaces around the name are dropped and the one inside is kept: "  x y  " comes back as
        // "x y".
        prompt->NameStrB->ChangeValue("  x y  ");
        Click(prompt->okB);
    };
    std::string name = "proposal";
    // The string goes in as the proposal and comes back as the answer; true means that the prompt
    // was left through ok.
    EXPECT_TRUE(devfonts::PalmEnterFontName::Ask(nullptr, name));
    EXPECT_TRUE(readable);
    EXPECT_EQ(name, "x y");
}

}  // namespace
