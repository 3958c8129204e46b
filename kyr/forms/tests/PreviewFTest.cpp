#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "kyr/PreviewPage.h"
#include "kyr/forms/ColorsF1.h"
#include "kyr/forms/PreviewF.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

namespace fs = std::filesystem;
using kyr::PreviewF;
using kyr::SettingsF;
using webview::WebViewSurface;

class PreviewWindow : public kyrformstest::KyrStarted {
  protected:
    // The program on a small book (its sample book taken away when asked),
    // the settings opened from the menu.
    SettingsF& OpenSettings(bool withSample = true) {
        kyr::Form1& form = StartWithBook();
        core::SetMsgBoxHost(&box);
        if (!withSample) fs::remove(core::ToFsPath(kyr::PreviewSampleFile()));
        form.ClickMenuItem("uSettings");
        SettingsF* w = SettingsF::Instance();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // A click on an item of the list, as the list reports it.
    static void Pick(SettingsF& w, const char* list, const char* item) {
        wxComboBox* l = w.List(list);
        ASSERT_TRUE(l->SetStringSelection(item)) << item;
        wxCommandEvent e(wxEVT_COMBOBOX, l->GetId());
        e.SetEventObject(l);
        e.SetInt(l->GetSelection());
        l->GetEventHandler()->ProcessEvent(e);
    }
    static void Tick(wxCheckBox* box, bool on) {
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(on ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(e);
    }
    static void Press(wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    // A colour of the grid picked for the setting the grid's list names.
    static std::string PickColour(SettingsF& w, const char* field, int cell) {
        Press(w.ColourButton(field));
        kyr::ColorsF1* grid = kyr::ColorsF1::Instance();
        if (!grid) return "";
        const kyr::CellRect& c = grid->Cells()[static_cast<size_t>(cell)];
        grid->ClickAt(c.Left + 5, c.Top + 5);
        return grid->Colours()[static_cast<size_t>(cell)];
    }
    static std::string Page() {
        PreviewF* p = PreviewF::Instance();
        std::string page;
        if (p)
            webview::RunViewScript(p->FbPreview, "document.documentElement.outerHTML", &page,
                                   10000);
        return page;
    }
    // The preview shows a page that holds every text (none: no such text).
    static bool Shows(const std::vector<std::string>& texts,
                      const std::vector<std::string>& none = {}) {
        return WebViewSurface::PumpUntil(
            [&] {
                if (!PreviewF::Instance() || PreviewF::Instance()->PagesShown() == 0) return false;
                const std::string page = Page();
                for (const std::string& t : texts)
                    if (page.find(t) == std::string::npos) return false;
                for (const std::string& t : none)
                    if (page.find(t) != std::string::npos) return false;
                return true;
            },
            30000);
    }
    static bool Closed() {
        return WebViewSurface::PumpUntil([] { return PreviewF::Instance() == nullptr; }, 10000);
    }
    core::ScriptedMsgBox box;
};

// With "preview on change" clear, a picked font size and a picked colour
// show nothing; "preview" shows both in the sample's page.
TEST_F(PreviewWindow, OffShowsNothingUntilPreview) {
    SettingsF& w = OpenSettings();
    Tick(w.Check("PreviewOnChangeB"), false);
    Pick(w, "FontSizeT", "16pt");
    const std::string colour = PickColour(w, "TagColorT", 30);
    ASSERT_FALSE(colour.empty());
    EXPECT_EQ(PreviewF::Instance(), nullptr);
    Press(w.PreviewB);
    ASSERT_NE(PreviewF::Instance(), nullptr);
    EXPECT_TRUE(Shows({"font-size:16pt", "color:" + colour + ";", "Мороз и солнце"})) << Page();
    // Nothing was stored: the live settings wait for "done".
    EXPECT_NE(kyr::Kyr().Settings.ViewFontSize, "16pt");
}

// With it ticked every picked item and the tag highlighting show at once;
// the closed preview leaves no page and opens again below the settings.
TEST_F(PreviewWindow, ReopensBelowTheSettingsAndLeavesNoPage) {
    SettingsF& w = OpenSettings();
    Tick(w.Check("PreviewOnChangeB"), true);
    Pick(w, "FontSizeT", "18pt");
    ASSERT_TRUE(Shows({"font-size:18pt", "span.t"})) << Page();
    Tick(w.Check("TagHighlightingB"), false);
    ASSERT_TRUE(Shows({"font-size:18pt"}, {"span.t"})) << Page();
    const std::string page = PreviewF::Instance()->PreviewPageFile();
    EXPECT_EQ(core::FileOperation(core::FaFolderPart, page),
              core::FileOperation(core::FaFolderPart, core::JoinPath(kyr::Kyr().TempFolder, "x")));
    EXPECT_TRUE(core::FileExists(page));
    PreviewF::Instance()->Close();
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(core::FileExists(page));

    Pick(w, "FontSizeT", "12pt");
    PreviewF* p = PreviewF::Instance();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Shows({"font-size:12pt"})) << Page();
    const wxRect settings = w.GetScreenRect();
    const wxRect preview = p->GetScreenRect();
    EXPECT_GE(preview.y, settings.GetBottom());
    EXPECT_LE(preview.y, settings.GetBottom() + 60);
    EXPECT_LE(preview.x, 10);
    // Closing the settings takes the preview and its page with it.
    w.Close();
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(core::FileExists(page));
}

TEST_F(PreviewWindow, MissingSampleIsReportedWithItsPath) {
    SettingsF& w = OpenSettings(false);
    Press(w.PreviewB);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0],
              "Preview file not found\r\n" + core::ToFsPath(kyr::PreviewSampleFile()));
    EXPECT_EQ(box.Shown[0].Title, "Kyr");
    EXPECT_TRUE(Closed());
}

// A preview closed as soon as its page has loaded takes nothing of the page's
// with it that could still call back into the closed window.
TEST_F(PreviewWindow, ClosedRightAfterItsPageLoadsEndsCleanly) {
    SettingsF& w = OpenSettings();
    for (int round = 0; round < 10; ++round) {
        Press(w.PreviewB);
        PreviewF* p = PreviewF::Instance();
        ASSERT_NE(p, nullptr);
        // Once: a second load of the closing window would close it again.
        auto closing = std::make_shared<bool>(false);
        p->FbPreview->Bind(wxEVT_WEBVIEW_LOADED, [p, closing](wxWebViewEvent& e) {
            e.Skip();
            if (std::exchange(*closing, true)) return;
            p->Close();
        });
        ASSERT_TRUE(Closed());
    }
    // Long enough for any late answer of a closed page to arrive.
    Press(w.PreviewB);
    ASSERT_TRUE(Shows({"Мороз и солнце"}));
}

// Neither the view nor the page offers a context menu.
TEST_F(PreviewWindow, NoContextMenu) {
    SettingsF& w = OpenSettings();
    Press(w.PreviewB);
    ASSERT_TRUE(Shows({"Мороз и солнце"}));
    PreviewF* p = PreviewF::Instance();
    EXPECT_FALSE(p->FbPreview->IsContextMenuEnabled());
    EXPECT_TRUE(WebViewSurface::PumpUntil(
        [p] {
            std::string prevented;
            webview::RunViewScript(
                p->FbPreview,
                "(function(){var e=new MouseEvent('contextmenu',{bubbles:true,cancelable:true});"
                "document.body.dispatchEvent(e);return String(e.defaultPrevented);})()",
                &prevented, 10000);
            return prevented == "true";
        },
        10000));
}

}  // namespace

namespace {

using ReadableWindows = kyrformstest::KyrStarted;

// The preview at its first size, opened by the settings window's "preview".
TEST_F(ReadableWindows, PreviewF) {
    kyr::Form1& form = StartWithBook();
    form.ClickMenuItem("uSettings");
    ASSERT_NE(SettingsF::Instance(), nullptr);
    wxButton* preview = SettingsF::Instance()->PreviewB;
    wxCommandEvent press(wxEVT_BUTTON, preview->GetId());
    preview->GetEventHandler()->ProcessEvent(press);
    PreviewF* p = PreviewF::Instance();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(WebViewSurface::PumpUntil([p] { return p->PagesShown() > 0; }, 30000));
    ASSERT_TRUE(wintest::SettleWindow(p));
    EXPECT_TRUE(wintest::Readable(p));
    // Neither window covers the other.
    EXPECT_FALSE(p->GetScreenRect().Intersects(SettingsF::Instance()->GetScreenRect()));
}

}  // namespace
