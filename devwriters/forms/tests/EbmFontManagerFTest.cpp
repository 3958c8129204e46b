#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"
#include "devwriters/forms/EbmFontManagerF.h"
#include "devwriters/tests/EbmFontFixtures.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace ebmtest;
using devwriters::FranklinManF;

// The Franklin window's list as it would follow the manager: the fonts
// folder's listing, the only font picked as the export font.
class FranklinListStandIn : public devwriters::FranklinFontListView {
  public:
    // Lists the font files again from disk and drops the old selection. With exactly one font it
    // selects index 0, which also writes the export font setting; with none or several the setting
    // stays as it was.
    void MakeFranklinAvaliableFontsList() override {
        int32_t count = 0;
        Items = core::ListFiles(core::JoinPath(core::Globals().FontsFolder, "*.fns"), count);
        // The first entry of the listing is not a font. Dropping it makes index 0 the first font,
        // so one installed file gives a list of size 1.
        if (!Items.empty()) Items.erase(Items.begin());
        Selected = -1;
        if (Items.size() == 1) SelectAvaliableFont(0);
    }
    int SelectedAvaliableFont() override { return Selected; }
    // An index of -1 clears the selection and leaves the setting alone. Others must lie within
    // Items, as only the lower bound is tested.
    void SelectAvaliableFont(int index) override {
        Selected = index;
        if (index >= 0) core::Settings().FranklinFont = Items[static_cast<size_t>(index)];
    }
    void ClearAvaliableFonts() override { Items.clear(), Selected = -1; }
    std::vector<std::string> Items;
    int Selected = -1;
};

class EbmFontManagerWindow : public ::testing::Test {
  protected:
    // Settings and globals come first, then the message box host and the module resets, and the
    // font list is registered once the manager has been reset.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SetMsgBoxHost(&box_);
        devwriters::ResetEbmFonts();
        devwriters::ResetEbmPreview();
        devwriters::ResetEbmManager();
        devwriters::SetFranklinFontList(&list_);
        core::CurrentBookFile() = folder_ / "book.html0";
        // Exactly two paragraphs, so a single step forward reaches the end, where the next button
        // must go grey.
        ASSERT_TRUE(core::WriteWholeFile(
            core::CurrentBookFile(),
            "<HTML><BODY><DIV align=justify>The first paragraph of the book.</DIV>\r\n"
            "<DIV align=justify>The second one.</DIV></BODY></HTML>"));
    }
    // The window is closed while the state it works with still exists, and pending events then let
    // wxWidgets finish destroying it. The list and message box are fixture members, so both
    // pointers are taken back before they die.
    void TearDown() override {
        if (FranklinManF* w = FranklinManF::Current()) w->Close(true);
        wxTheApp->ProcessPendingEvents();
        devwriters::SetFranklinFontList(nullptr);
        core::SetMsgBoxHost(nullptr);
        devwriters::ResetEbmManager();
        devwriters::ResetEbmPreview();
        devwriters::ResetEbmFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    // A single pixel of value 0 counts as ink, so this shows that something was drawn, not that
    // the text is right.
    static bool ScreenHasInk() {
        for (uint32_t p : devwriters::EbmPreview().Screen.Pixels)
            if (p == 0) return true;
        return false;
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    FranklinListStandIn list_;
};

TEST_F(EbmFontManagerWindow, ReadableAtItsFirstSize) {
    // Created before the window so that warnings raised during its construction are caught too.
    wintest::ToolkitWarnings warnings;
    FranklinManF* w = FranklinManF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    EXPECT_EQ(w->GetTitle(), " EBM Font Manager");
    // No font is installed yet, so there is nothing to rename.
    EXPECT_FALSE(w->RenameB->IsEnabled());
}

TEST_F(EbmFontManagerWindow, OpensAFontShowsTheBookAndInstallsTheFont) {
    FranklinManF* w = FranklinManF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    const std::string fnt = folder_ / "device.fnt";
    // Two fonts of different heights give two list entries, with the first selected after opening.
    ASSERT_TRUE(core::WriteWholeFile(fnt, MakeFnt({{EvenFont(9)}, {EvenFont(12, 2)}})));
    w->OpenFontFile(fnt);
    EXPECT_EQ(w->GetTitle().utf8_string(), fnt + " ");
    ASSERT_EQ(w->ExtractedFontNames->GetCount(), 2u);
    EXPECT_EQ(w->ExtractedFontNames->GetSelection(), 0);
    EXPECT_EQ(w->SymASCIINum->GetValue(), "ASCII=0");
    EXPECT_EQ(devwriters::EbmPreview().PageNumberText, "- 1 -");
    EXPECT_EQ(devwriters::EbmPreview().Paragraph, 1);
    EXPECT_TRUE(ScreenHasInk());
    EXPECT_TRUE(w->NextPar->IsEnabled());
    EXPECT_FALSE(w->PreviousPar->IsEnabled());
    // A button event made by hand runs the handler at once, with no need for a mouse or an event
    // loop.
    wxCommandEvent next(wxEVT_BUTTON, w->NextPar->GetId());
    w->NextPar->GetEventHandler()->ProcessEvent(next);
    EXPECT_EQ(devwriters::EbmPreview().Paragraph, 2);
    EXPECT_FALSE(w->NextPar->IsEnabled());

    // The strip's scroll bar and a click on the strip reach the strip's handling.
    wxScrollEvent arrow(wxEVT_SCROLL_LINEDOWN, w->HScroll->GetId());
    arrow.SetEventObject(w->HScroll);
    w->HScroll->GetEventHandler()->ProcessEvent(arrow);
    EXPECT_EQ(w->SymASCIINum->GetValue(), "ASCII=1");
    EXPECT_EQ(w->HScroll->GetThumbPosition(), w->Manager.Strip.Scroll.Value);
    // The event goes to the strip's own handler, so the position counts from the corner of that
    // control, not of the window.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(12, 10));
    w->FontPic->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(w->SymASCIINum->GetValue(), "ASCII=3");

    wxCommandEvent print(wxEVT_BUTTON, w->PrintWidthTableB->GetId());
    w->PrintWidthTableB->GetEventHandler()->ProcessEvent(print);
    // The width table is a window of its own that the test holds no pointer to, so it is found by
    // its title among the top-level windows.
    wxWindow* table = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->GetLabel() == " Font Width Table") table = top;
    ASSERT_NE(table, nullptr);
    // Closed here because the fixture's cleanup closes just the manager window.
    table->Close(true);

    // Replaces the question for a name. The hook receives the proposed name, and returning true
    // without changing it accepts it, so that name must appear among the installed fonts.
    w->Manager.PromptFontName = [](std::string& name) {
        EXPECT_EQ(name, "Normal 9 pt");
        return true;
    };
    wxCommandEvent add(wxEVT_BUTTON, w->AddFont->GetId());
    w->AddFont->GetEventHandler()->ProcessEvent(add);
    ASSERT_EQ(w->InstalledFonts->GetCount(), 1u);
    EXPECT_EQ(w->InstalledFonts->GetString(0), "Normal 9 pt");
    EXPECT_TRUE(w->RenameB->IsEnabled());
    ASSERT_EQ(list_.Items.size(), 1u);
    EXPECT_EQ(core::Settings().FranklinFont, list_.Items[0]);
    EXPECT_TRUE(box_.Messages.empty());
}

// Our own device picture and pointers load as the window loads them; the
// empty pointer shows nothing.
TEST(EbmFontManagerPictures, DevicePictureAndPointersLoad) {
    // The JPEG and cursor formats can be read only after their handlers are registered.
    wxInitAllImageHandlers();
    const std::string icons = std::string(FC_RESOURCES_DIR) + "/icons/";
    wxImage skin;
    ASSERT_TRUE(skin.LoadFile(icons + "ebm.jpg"));
    EXPECT_EQ(skin.GetSize(), wxSize(250, 400));
    for (const char* name : {"FingerUp.cur", "FingerDown.cur", "empty_cur.cur"}) {
        wxImage pointer;
        ASSERT_TRUE(pointer.LoadFile(icons + name, wxBITMAP_TYPE_CUR)) << name;
        EXPECT_TRUE(wxCursor(pointer).IsOk()) << name;
        int opaque = 0;
        for (int y = 0; y < pointer.GetHeight(); ++y)
            for (int x = 0; x < pointer.GetWidth(); ++x) opaque += !pointer.IsTransparent(x, y);
        // The equality checks both directions: the empty pointer must have no opaque pixel, and
        // each finger pointer must have at least one.
        EXPECT_EQ(opaque == 0, std::string(name) == "empty_cur.cur") << name;
    }
}

}  // namespace
