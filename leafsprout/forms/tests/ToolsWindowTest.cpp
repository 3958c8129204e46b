/*
 * Runs the whole program from StartLeafsprout and works it through its tools window: opening PDFs,
 * choosing readers, making test books, trying advanced settings, minimising and leaving. The
 * fixture gives each test a temporary program folder and a message box that records texts, so a
 * test learns the outcome from the recorded messages, the control texts and the state behind
 * Leaf(). Commands that finish later are awaited by pumping the event loop. Closing the tools
 * window takes its companion windows with it, and teardown waits until all of them are gone.
 */
#include <gtest/gtest.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>

#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/AdvancedSettings.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/ToolsRules.h"
#include "leafsprout/forms/AdvancedF.h"
#include "leafsprout/forms/OutSumF.h"
#include "leafsprout/forms/PageWindowF.h"
#include "leafsprout/forms/PgPrevF.h"
#include "leafsprout/forms/TitleF.h"
#include "leafsprout/forms/ToolsF.h"
#include "platform/pdf/tests/PdfFixture.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"

using namespace leafsprout;

namespace {

namespace fs = std::filesystem;

bool PumpTill(const std::function<bool()>& pred, int ms = 20000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// Sends the button's event straight to its handler, so the handler has run when this returns and
// no pointer or focus is needed. A disabled button would answer too, so tests check the enabled
// state separately.
void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Leafsprout started as the program starts, on a program folder of its own
// with our makelrf and the thumbnail in Tools/Varnel.
class LeafsproutProgram : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    ToolsF* tools = nullptr;
    void SetUp() override {
        ResetLeaf();
        // Set before the program starts, so that a message shown during the start is recorded as
        // well.
        core::SetMsgBoxHost(&box);
        const fs::path varnel = fs::path(dir.Fs()) / "Tools" / "Varnel";
        fs::create_directories(varnel);
        // These file calls throw on failure, so a missing program or picture fails the test before
        // Leafsprout is started.
        fs::copy_file(MAKELRF_PROGRAM, varnel / "makelrf");
        fs::copy_file(fs::path(VARNEL_RESOURCES) / "VarnelImgTumb.gif",
                      varnel / "VarnelImgTumb.gif");
        tools = StartLeafsprout();
        ASSERT_TRUE(wintest::SettleWindow(tools));
        // The made book is not handed to the desktop's viewer here.
        tools->SetControlText("ShowPreviewB", "0");
    }
    // A test may already have closed the tools window, hence the check. The message host is
    // cleared last, since windows that are still closing could show a message and the box dies
    // with the fixture.
    void TearDown() override {
        if (ToolsF::Current()) ToolsF::Current()->Close(true);
        PumpTill([] {
            return !ToolsF::Current() && !PageWindowF::Current() && !TitleF::Current() &&
                   !PgPrevF::Current() && !OutSumF::Current();
        });
        core::SetMsgBoxHost(nullptr);
    }
    // Writes three pages of 300 by 400: one with a small rectangle, one with nothing drawn and one
    // covered completely. The path comes back in the program's own form, so callers pass it
    // through core::ToFsPath before opening it.
    std::string Fixture() {
        const std::string path = dir / "three pages.pdf";
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function returns a string.
        EXPECT_TRUE(pdf::fixture::WritePdf(core::ToFsPath(path),
                                           {{300, 400, {{30, 30, 100, 100, 1, 0, 0}}},
                                            {300, 400, {}},
                                            {300, 400, {{0, 0, 300, 400, 0, 0, 1}}}},
                                           "Fixture", "Tester"));
        return path;
    }
    // Simulated keys go to whichever window is active on the desktop, so the tools window must be
    // in front first. If that does not happen within 5 seconds, no key is sent.
    void MakeTestBookWithF11() {
        tools->Raise();
        tools->SetFocus();
        ASSERT_TRUE(PumpTill([this] { return tools->IsActive(); }, 5000));
        wxUIActionSimulator keys;
        keys.Char(WXK_F11);
    }
};

}  // namespace

// At its first size, and with a PDF of A4 pages open: the page size, in
// points with their fractions, shows whole in its field.
TEST(ReadableWindows, ToolsWindow) {
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    ResetLeaf();
    ToolsF* tools = StartLeafsprout();
    ASSERT_TRUE(wintest::SettleWindow(tools));
    EXPECT_TRUE(wintest::Readable(tools));
    const std::string a4 = dir.Fs() + "/a4.pdf";
    ASSERT_TRUE(
        pdf::fixture::WritePdf(a4, {{595.276, 841.89, {}}, {595.276, 841.89, {}}}, "A4", "Tester"));
    tools->OpenDropped(a4);
    // The first message is read only when the assertion fails, and then the list has at least one
    // entry.
    ASSERT_TRUE(box.Messages.empty()) << box.Messages[0];
    ASSERT_EQ(tools->ControlText("PdfPgSizeT"), "595.276x841.89");
    ASSERT_TRUE(wintest::SettleWindow(tools));
    EXPECT_TRUE(wintest::Readable(tools));
    core::SetMsgBoxHost(nullptr);
    tools->Close(true);
    PumpTill([] { return !ToolsF::Current(); });
}

TEST_F(LeafsproutProgram, KavoVarnelTestBookWithF11) {
    EXPECT_EQ(tools->GetTitle(), " Leafsprout");
    EXPECT_EQ(tools->ControlText("ReaderListL"), "REB1200");
    // No PDF is open yet, so there is nothing to make a book from; the same button must be enabled
    // after the drop below.
    EXPECT_FALSE(tools->Control("MakeBookB")->IsEnabled());
    tools->OpenDropped(core::ToFsPath(Fixture()));
    ASSERT_TRUE(box.Messages.empty()) << box.Messages[0];
    ASSERT_NE(PageWindowF::Current(), nullptr);
    EXPECT_EQ(tools->ControlText("TotPdfPgNumT"), "3");
    EXPECT_TRUE(tools->Control("MakeBookB")->IsEnabled());

    tools->ChooseReader("Kavo Varnel");
    EXPECT_EQ(tools->ControlText("rWidthT"), "600");
    EXPECT_EQ(tools->ControlText("rHeightT"), "800");
    Click(tools->Control("SetRegularBoxB"));
    EXPECT_TRUE(Leaf().Boxes.RegularBox.IsSet());
    EXPECT_TRUE(tools->Control("UnSetRegularBoxB")->IsEnabled());

    // The output summary lists every page under the regular box.
    tools->ShowOutputSummary();
    OutSumF* summary = OutSumF::Current();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(summary));
    EXPECT_TRUE(wintest::Readable(summary));
    EXPECT_EQ(summary->RegularList()->GetCount(), 3u);
    EXPECT_EQ(summary->OddState()->GetValue(), "no");

    MakeTestBookWithF11();
    // The summary is still open when the test book is started, and making the book is expected to
    // close it.
    EXPECT_TRUE(PumpTill([] { return OutSumF::Current() == nullptr; }));
    const std::string book = dir / "BookImg\\LeafsproutTest.lrf";
    // The test book says that it was made, and where.
    ASSERT_TRUE(PumpTill([&] { return !box.Messages.empty(); }))
        << core::ReadWholeFile(dir / "FCerrors.log");
    // Comparing the whole list also proves that no second message was shown.
    EXPECT_EQ(box.Messages, (std::vector<std::string>{"the file has been saved as\r\n" +
                                                      core::Utf8Text(core::ShownPath(book))}));
    EXPECT_TRUE(core::FileExists(book));
    // Read without another wait: by the time the message has been seen, test mode must be off
    // again and the folder of page images removed.
    EXPECT_FALSE(Leaf().View.TestBookMode);
    EXPECT_FALSE(core::FolderExists(Leaf().Defs.PageImageFolder));

    // F4 in the page window shows the page as the reader will.
    PageWindowF* page = PageWindowF::Current();
    page->Raise();
    // F4 is sent as a real key press too, so the page window has to be active and its canvas
    // focused.
    page->Canvas()->SetFocus();
    ASSERT_TRUE(PumpTill([page] { return page->IsActive(); }, 5000));
    wxUIActionSimulator keys;
    keys.Char(WXK_F4);
    ASSERT_TRUE(PumpTill([] { return PgPrevF::Current() != nullptr; }));
    EXPECT_EQ(PgPrevF::Current()->GetTitle(),
              "Kavo Varnel; 16 colors; grayscale: no; equalize: no; bright: 0; contrast: 0");
    EXPECT_FALSE(PgPrevF::Current()->Warning()->IsShown());
    ASSERT_TRUE(wintest::SettleWindow(PgPrevF::Current()));
    EXPECT_TRUE(wintest::Readable(PgPrevF::Current()));
}

TEST_F(LeafsproutProgram, ImpTestBookHasNoPublisherHere) {
    // Of several dropped files only the first is opened.
    wxArrayString dropped;
    dropped.Add(wxString::FromUTF8(core::ToFsPath(Fixture())));
    // This file is never written. Three pages and an empty message list therefore show that the
    // second path was not tried.
    dropped.Add(wxString::FromUTF8(core::ToFsPath(dir / "missing.pdf")));
    EXPECT_TRUE(tools->OpenDroppedFiles(dropped));
    EXPECT_EQ(tools->ControlText("TotPdfPgNumT"), "3");
    ASSERT_TRUE(box.Messages.empty());
    tools->ChooseReader("REB1200");
    MakeTestBookWithF11();
    ASSERT_TRUE(PumpTill([&] { return !box.Messages.empty(); }));
    // The book ends in this one message, which names the absent tool, and no other message may
    // come with it.
    EXPECT_EQ(box.Messages,
              (std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::ImpPublisher)}));
}

TEST_F(LeafsproutProgram, AdvancedSettingsTriedAndTaken) {
    tools->OpenDropped(core::ToFsPath(Fixture()));
    ASSERT_TRUE(CaptureSelectionBitmap());
    {
        // The inner block ends the first window's life before the second is made. Its brightness
        // of 20 is only tried: after the cancel the setting must still be 0 and the captured
        // bitmap must be deleted.
        AdvancedF tried(tools);
        tried.Show();
        ASSERT_TRUE(wintest::SettleWindow(&tried));
        EXPECT_TRUE(wintest::Readable(&tried));
        tried.ApplyBrightness(20);
        EXPECT_EQ(tried.BrightnessText()->GetValue(), "20");
        tried.Close(true);  // "cancel"
    }
    EXPECT_EQ(Leaf().Settings.Brightness, 0);
    EXPECT_FALSE(core::FileExists(Leaf().Defs.PageBitmapPath));
    // The cancel removed the bitmap, so the selection is captured again for the second window.
    ASSERT_TRUE(CaptureSelectionBitmap());
    AdvancedF again(tools);
    EXPECT_EQ(again.BrightnessText()->GetValue(), "0");
    // The bar stands 127 above the brightness, since its values start at -127. It still shows the
    // 20 tried before, 127 + 20 = 147, although the text is back at 0; Initial() brings it to 127,
    // which is brightness 0.
    EXPECT_EQ(again.BrightnessBar()->GetThumbPosition(), 147);
    again.Initial();
    EXPECT_EQ(again.BrightnessBar()->GetThumbPosition(), 127);
    again.Colours()->SetValue("black");
    again.ApplyBrightness(-127);
    // Only this call carries the window's values into the settings and the colour choice into the
    // tools window.
    again.TakeOver();
    EXPECT_EQ(Leaf().Settings.Brightness, -127);
    EXPECT_EQ(tools->ControlText("ScreenL"), "black");
}

TEST_F(LeafsproutProgram, MinimisingHidesTheOpenCompanions) {
    tools->OpenDropped(core::ToFsPath(Fixture()));
    tools->ShowOutputSummary();
    TitleF::Load()->Close(true);  // closed meanwhile: stays closed
    ASSERT_TRUE(PumpTill([] { return !TitleF::Current(); }));
    // Sends the event that minimising (true) or restoring (false) would send, so the result does
    // not depend on the desktop's window manager.
    auto iconize = [this](bool down) {
        wxIconizeEvent event(tools->GetId(), down);
        event.SetEventObject(tools);
        tools->ProcessWindowEvent(event);
    };
    iconize(true);
    EXPECT_FALSE(PageWindowF::Current()->IsShown());
    EXPECT_FALSE(OutSumF::Current()->IsShown());
    iconize(false);
    EXPECT_TRUE(PageWindowF::Current()->IsShown());
    EXPECT_TRUE(OutSumF::Current()->IsShown());
    // Restoring shows again the windows that were hidden; it must not load one that had been
    // closed.
    EXPECT_EQ(TitleF::Current(), nullptr);
}

TEST_F(LeafsproutProgram, ExitWritesTheSettings) {
    tools->ChooseReader("SoftBook");
    // Closed without force, as a user would do it, so the ordinary exit path writes the settings.
    tools->Close();
    ASSERT_TRUE(PumpTill([] { return !ToolsF::Current(); }));
    // Clears the state in memory, so the values checked below can only come from what the exit
    // wrote. The "0" was put into ShowPreviewB by SetUp.
    ResetLeaf();
    ToolsF* again = StartLeafsprout();
    EXPECT_EQ(again->ControlText("ReaderListL"), "SoftBook");
    EXPECT_EQ(again->ControlText("ShowPreviewB"), "0");
    // The old pointer refers to a window that no longer exists.
    tools = again;
}

namespace {

// A PDF named on the command line opens at the start; a page number typed
// with Return shows that page; the numeric fields show their numbers whole;
// the toolbar's buttons follow the menus and run their commands.
TEST_F(LeafsproutProgram, CommandLinePdfPageNumberFieldsAndToolbar) {
    const std::string pdf = Fixture();
    // SetUp has already started the program without arguments, so that run must be gone before a
    // second start. The PDF stays in place, because the temporary folder lives as long as the
    // fixture.
    tools->Close(true);
    ASSERT_TRUE(PumpTill([] { return !ToolsF::Current() && !PageWindowF::Current(); }));
    ResetLeaf();
    tools = StartLeafsprout({core::ToFsPath(pdf)});
    ASSERT_TRUE(wintest::SettleWindow(tools));
    ASSERT_NE(PageWindowF::Current(), nullptr);
    EXPECT_EQ(tools->ControlText("TotPdfPgNumT"), "3");
    EXPECT_NE(PageWindowF::Current()->GetTitle(), "Form1");

    // Setting the text alone does not change the page; the Return event does, and it is handled
    // before this returns.
    auto enter = [this](const std::string& number) {
        tools->SetControlText("CurPdfPgNumB", number);
        wxCommandEvent event(wxEVT_TEXT_ENTER, tools->Control("CurPdfPgNumB")->GetId());
        event.SetEventObject(tools->Control("CurPdfPgNumB"));
        tools->Control("CurPdfPgNumB")->ProcessWindowEvent(event);
    };
    // The field counts pages from 1, while the index and the scroll position count from 0: page 3
    // is index 2.
    enter("3");
    EXPECT_EQ(Leaf().View.CurrentPageIndex, 2);
    EXPECT_EQ(tools->ControlText("PdfScroll"), "2");
    // Page 9 is past the end of the three pages, so the page stays and the field goes back to 3.
    enter("9");
    EXPECT_EQ(Leaf().View.CurrentPageIndex, 2);
    EXPECT_EQ(tools->ControlText("CurPdfPgNumB"), "3");

    // Page numbers are tried at 32767, the largest value of an int16_t, the type PreviewPage
    // takes.
    const std::pair<const char*, const char*> widest[] = {
        {"rWidthT", "4700"},         {"rHeightT", "5900"},      {"pWidthT", "1200"},
        {"pHeightT", "1600"},        {"CurPdfPgNumB", "32767"}, {"TotPdfPgNumT", "32767"},
        {"PdfPgSizeT", "1224x1584"}, {"ZoomT", "400"},          {"ExcludePgT", "32767"}};
    for (const auto& [name, text] : widest) {
        // The cast gives null both for a missing control and for one that is not a text field, so
        // the assertion catches either.
        auto* field = dynamic_cast<wxTextCtrl*>(tools->Control(name));
        ASSERT_NE(field, nullptr) << name;
        // GetSizeFromTextSize adds the field's own borders to the width of the text, so the
        // comparison is between whole controls.
        EXPECT_LE(field->GetSizeFromTextSize(field->GetTextExtent(text)).x, field->GetSize().x)
            << name;
    }

    ASSERT_NE(tools->Toolbar1, nullptr);
    ASSERT_EQ(tools->Toolbar1->GetToolsCount(), 8u);
    EXPECT_EQ(tools->Toolbar1->GetToolShortHelp(tools->ToolId("SaveSelectionDialog")),
              "save selection as image (dialog)");
    EXPECT_TRUE(tools->Toolbar1->GetToolEnabled(tools->ToolId("MakeBook")));
    wxCommandEvent click(wxEVT_TOOL, tools->ToolId("ShowOutputSummary"));
    tools->Toolbar1->ProcessWindowEvent(click);
    ASSERT_TRUE(PumpTill([] { return OutSumF::Current() != nullptr; }));
}

// Without a document the toolbar offers only "open".
TEST(LeafsproutToolbar, WithoutAPdfOnlyOpenIsOffered) {
    core::TempProgramFolder dir;
    ResetLeaf();
    ToolsF* tools = StartLeafsprout();
    ASSERT_TRUE(wintest::SettleWindow(tools));
    // One comparison covers both cases: "Open" must be enabled and every other button disabled.
    for (const ToolButton& b : ToolbarButtons())
        EXPECT_EQ(tools->Toolbar1->GetToolEnabled(tools->ToolId(b.Key)),
                  std::string(b.Key) == "Open")
            << b.Key;
    tools->Close(true);
    PumpTill([] { return !ToolsF::Current(); });
}

}  // namespace
