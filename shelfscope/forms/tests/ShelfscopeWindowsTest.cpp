// Shelfscope under a virtual display, started as the program starts: local
// pages only, and the loopback server for downloads.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "shelfscope/BrowserState.h"
#include "shelfscope/forms/BrowserF.h"
#include "shelfscope/forms/ShelfscopeStart.h"

using namespace shelfscope;

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

bool Pump(const std::function<bool()>& pred, int ms = 20000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

std::string Utf8(const wxString& s) {
    return s.utf8_string();
}

class Shelfscope : public ::testing::Test {
  protected:
    core::TempProgramFolder program;
    core::ScriptedMsgBox box;

    void SetUp() override {
        core::SetMsgBoxHost(&box);
        namespace fs = std::filesystem;
        for (const char* name : {"ShelfscopeBlank.htm", "icons", "sounds"})
            fs::copy(fs::path(FC_RESOURCES) / name, fs::path(program.Fs()) / name,
                     fs::copy_options::recursive);
    }
    void TearDown() override {
        if (BrowserF* w = BrowserF::Current()) w->Close(true);
        Pump([] { return !BrowserF::Current(); });
        core::SetMsgBoxHost(nullptr);
    }
    // A page of the program folder and its address.
    std::string Page(const std::string& name, const std::string& title, const std::string& body) {
        core::WriteWholeFile(program / name, "<!DOCTYPE html><html><head><title>" + title +
                                                 "</title></head><body>" + body + "</body></html>");
        return "file://" + core::ToFsPath(program / name);
    }
    static bool Done(BrowserF* w, const std::string& url) {
        return Utf8(w->Status->GetStatusText(0)) == "Shelfscope Done: " + url;
    }
};

TEST_F(Shelfscope, ClickedLinkIsShownAndKeptInTheHistory) {
    const std::string second = Page("second.htm", "Second", "<p>the second page</p>");
    const std::string first =
        Page("first.htm", "First", "<p><a id='next' href='second.htm'>next page</a></p>");
    BrowserF* w = StartShelfscopeBrowser({first});
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_TRUE(Pump([&] { return Done(w, first); }));
    EXPECT_TRUE(wintest::Readable(w));

    // A person's press and click on the link.
    w->Browser->RunScript(
        "var a=document.getElementById('next');"
        "a.dispatchEvent(new MouseEvent('mousedown',{bubbles:true}));a.click();");
    ASSERT_TRUE(Pump([&] { return Done(w, second); }));
    EXPECT_EQ(Utf8(w->GetTitle()), "Shelfscope: Second");
    EXPECT_EQ(Utf8(w->AddressBox->GetValue()), second);
    const BrowsingHistory& h = Browser().settings.mainHistory;
    ASSERT_GE(h.HighestIndex(), 2);
    EXPECT_EQ(h.urls[1], second);
    EXPECT_EQ(h.titles[1], "Second");
    // The address of the command line was asked for too.
    EXPECT_EQ(h.urls[2], first);

    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current(); }));
    BrowserSettingsRecord saved;
    ASSERT_TRUE(DecodeBrowserSettings(core::ReadWholeFile(Browser().RecordPath()), saved));
    EXPECT_EQ(saved.mainHistory.urls[1], second);
}

TEST_F(Shelfscope, PlainArgumentOpensTheStartPageAndSearchPaneSplits) {
    BrowserF* w = StartShelfscopeBrowser({"/not/an/address"});
    ASSERT_TRUE(wintest::SettleWindow(w));
    const std::string start = "file://" + core::ToFsPath(Browser().StartPagePath());
    ASSERT_TRUE(Pump([&] { return Done(w, start); }));
    EXPECT_EQ(Utf8(w->GetTitle()), "Shelfscope");
    EXPECT_TRUE(Browser().settings.mainHistory.IsEmpty());
    EXPECT_FALSE(w->WebSearch->IsShown());
    EXPECT_EQ(w->Browser->GetPosition().x, 0);

    w->ShowSearchPane(true);
    const int searchWidth = w->WebSearch->GetSize().x;
    EXPECT_GE(searchWidth * 3 + 3, w->GetSize().x);
    EXPECT_GT(w->Browser->GetPosition().x, searchWidth);
    EXPECT_TRUE(wintest::Readable(w));
    w->Separator_Press();
    w->Separator_Move(-40);
    w->Separator_Release();
    EXPECT_EQ(w->WebSearch->GetSize().x, searchWidth - 40);
}

}  // namespace
