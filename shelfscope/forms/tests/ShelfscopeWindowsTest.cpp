// Shelfscope under a virtual display, started as the program starts: local
// pages only, and the loopback server for downloads.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "shelfscope/BrowserState.h"
#include "shelfscope/FetchmoorJobs.h"
#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/forms/BrowserF.h"
#include "shelfscope/forms/FindTextF.h"
#include "shelfscope/forms/LinkListF.h"
#include "shelfscope/forms/Mouth.h"
#include "shelfscope/forms/PWdownloader.h"
#include "shelfscope/forms/ShelfscopeStart.h"
#include "shelfscope/tests/LoopbackServer.h"

using namespace shelfscope;

namespace {

// The test program's one toolkit environment is set up in PWdownloaderTest.cpp.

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
        setenv("XDG_CONFIG_HOME", core::ToFsPath(program / "config").c_str(), 1);
        core::SetMsgBoxHost(&box);
        namespace fs = std::filesystem;
        for (const char* name : {"ShelfscopeBlank.htm", "icons", "sounds", "help"})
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

    // A person's press and click on the link.
    w->Browser->RunScript(
        "var a=document.getElementById('next');"
        "a.dispatchEvent(new MouseEvent('mousedown',{bubbles:true}));a.click();");
    // The engine may tell the title after the page has completed.
    ASSERT_TRUE(Pump([&] { return Done(w, second) && Utf8(w->GetTitle()) != "Shelfscope: "; }));
    EXPECT_EQ(Utf8(w->GetTitle()), "Shelfscope: Second");
    EXPECT_EQ(Utf8(w->AddressBox->GetValue()), second);
    const BrowsingHistory& h = Browser().settings.mainHistory;
    ASSERT_GE(h.HighestIndex(), 2);
    EXPECT_EQ(h.urls[1], second);
    EXPECT_EQ(h.titles[1], "Second");
    // The address of the command line was asked for too.
    EXPECT_EQ(h.urls[2], first);

    // The recent pages: the second item opens the first page again.
    w->BuildRecentMenu();
    ASSERT_EQ(w->mnuRecent.GetMenuItemCount(), 2u);
    EXPECT_EQ(Utf8(w->mnuRecent.FindItemByPosition(1)->GetItemLabelText()),
              "First  URL: " + ShortenForMenu(first));
    EXPECT_TRUE(w->mnuRecent.FindItemByPosition(0)->IsChecked());
    w->mnuRecDocs_Click(1);
    ASSERT_TRUE(Pump([&] { return Done(w, first); }));
    EXPECT_EQ(h.urls[1], first);
    EXPECT_EQ(h.urls[2], second);

    // The downloader button shows the download window.
    wxCommandEvent press(wxEVT_BUTTON, w->DownBut->GetId());
    w->DownBut->ProcessWindowEvent(press);
    ASSERT_NE(PWdownloader::Current(), nullptr);
    EXPECT_TRUE(PWdownloader::Current()->IsShown());

    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current(); }));
    BrowserSettingsRecord saved;
    ASSERT_TRUE(DecodeBrowserSettings(core::ReadWholeFile(Browser().RecordPath()), saved));
    EXPECT_EQ(saved.mainHistory.urls[1], first);
    EXPECT_EQ(saved.mainHistory.urls[2], second);
    EXPECT_EQ(PWdownloader::Current(), nullptr);
}

TEST_F(Shelfscope, PlainArgumentOpensTheStartPageAndSearchPaneSplits) {
    // A place kept from a larger screen.
    BrowserSettingsRecord kept = DefaultBrowserSettings(15, 15);
    kept.window.left = 2500 * 15;
    kept.window.top = 1900 * 15;
    ASSERT_TRUE(core::WriteWholeFile(program / "Shelfscope.ini", EncodeBrowserSettings(kept)));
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
    w->Separator_Press();
    w->Separator_Move(-40);
    w->Separator_Release();
    EXPECT_EQ(w->WebSearch->GetSize().x, searchWidth - 40);

    // The downloader was not used: its record is not touched.
    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current(); }));
    EXPECT_TRUE(core::FileExists(Browser().RecordPath()));
    EXPECT_FALSE(core::FileExists(program / "Fetchmoor.ini"));
}

// Answers a page with a link to a book and the book itself; nothing else.
void ServeLibrary(shelftest::Peer& peer) {
    const std::string request = peer.ReadRequest();
    const std::string line = request.substr(0, request.find('\r'));
    auto asks = [&line](const char* path) { return line.find(path) != std::string::npos; };
    const std::string close = "Connection: close\r\n";
    if (asks("/library.htm ")) {
        const std::string page =
            "<!DOCTYPE html><html><head><title>Loopback Library</title></head><body>"
            "<a id='book' href='/tale.zip'>a tale</a></body></html>";
        peer.Send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n" + close +
                  "Content-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page);
    } else if (asks("/tale.zip ")) {
        peer.Send("HTTP/1.0 200 OK\r\n" + close + "Content-Length: 4\r\n\r\nbook");
    } else {
        peer.Send("HTTP/1.0 404 Not Found\r\n" + close + "Content-Length: 0\r\n\r\n");
    }
}

std::string ListCell(wxListCtrl* list, long row, int column) {
    return list->GetItemText(row, column).utf8_string();
}

void ClickTool(BrowserF* w, const std::string& key) {
    wxCommandEvent click(wxEVT_TOOL, w->ToolId(key));
    w->Toolbar1->ProcessWindowEvent(click);
}

TEST_F(Shelfscope, DroppedLinkIsDownloadedAndTheShownPageJoinsTheLibraries) {
    shelftest::LoopbackServer server(ServeLibrary);
    const std::string page = server.Origin() + "/library.htm";
    BrowserF* w = StartShelfscopeBrowser({page});
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_TRUE(Pump([&] { return Done(w, page); }));
    const std::string link = server.Origin() + "/tale.zip";
    auto* target = dynamic_cast<wxTextDropTarget*>(w->Mouth->GetDropTarget());
    ASSERT_NE(target, nullptr);
    target->OnDropText(0, 0, "ftp://not.a.download/");
    target->OnDropText(0, 0, wxString::FromUTF8(link));
    ASSERT_TRUE(Pump([] { return PWdownloader::Current() != nullptr; }));
    PWdownloader* downloads = PWdownloader::Current();
    ASSERT_EQ(downloads->DownloadList->GetItemCount(), 1);
    ASSERT_TRUE(Pump([&] {
        const std::string status = ListCell(downloads->DownloadList, 0, 1);
        return status == "finished" || status.rfind("failed", 0) == 0;
    }));
    ASSERT_EQ(ListCell(downloads->DownloadList, 0, 1), "finished");
    EXPECT_EQ(
        core::ReadWholeFile(core::FromFsPath(Fetchmoor().settings.downloadFolder + "/tale.zip")),
        "book");

    ClickTool(w, "Libraries");
    LinkListF* libraries = LinkListF::Current(LinkListKind::Libraries);
    ASSERT_NE(libraries, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(libraries));
    ClickTool(w, "Add");
    ASSERT_EQ(libraries->Entries().back(), (LinkEntry{"Loopback Library", page}));
    libraries->done1_Click();
    EXPECT_EQ(core::ReadWholeFile(program / "Libraries.dat"),
              "\r\n\r\nLoopback Library\r\n" + page + "\r\n");
    EXPECT_TRUE(box.Messages.empty());

    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current(); }));
    InitFetchmoor(Fetchmoor().programFolder);
    RestoreDownloaderSettings();
    ASSERT_EQ(Fetchmoor().HighestIndex(), 2);
    EXPECT_EQ(Fetchmoor().jobs[2].fileLocation, link);
}

TEST_F(Shelfscope, ListWindowsSnapTheirHeightAndTheStartPageIsNoLink) {
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    const std::string start = "file://" + core::ToFsPath(Browser().StartPagePath());
    ASSERT_TRUE(Pump([&] { return Done(w, start); }));
    ClickTool(w, "Add");
    EXPECT_EQ(box.Messages, (std::vector<std::string>{"bad link, nothing added"}));

    core::WriteWholeFile(program / "SearchDefault.dat", "Engine\r\nhttp://e.example.org/\r\n");
    w->Toolbar1->ToggleTool(w->ToolId("Search"), true);
    ClickTool(w, "Search");
    EXPECT_TRUE(w->WebSearch->IsShown());
    LinkListF* search = LinkListF::Current(LinkListKind::SearchEngines);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(search));
    const wxSize before = search->GetSize();
    const int buttonX = search->done1->GetPosition().x;
    search->SetSize(before.x + 100, before.y + 60);
    ASSERT_TRUE(wintest::SettleWindow(search));
    EXPECT_EQ(search->GetSize().y, before.y);
    EXPECT_EQ(search->done1->GetPosition().x, buttonX + 100);
    search->default1_Click();
    // The list as it stood (one empty entry) was saved first.
    EXPECT_EQ(core::ReadWholeFile(program / "Search.dat"), "\r\n\r\n");
    EXPECT_EQ(search->Entries(), (std::vector<LinkEntry>{{"Engine", "http://e.example.org/"}}));
    // Closing the window releases the toolbar's "Search".
    search->Close(true);
    EXPECT_FALSE(w->Toolbar1->GetToolState(w->ToolId("Search")));

    ClickTool(w, "Find");
    FindTextF* find = FindTextF::Current();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(find));
    find->FindWhat->ChangeValue("mouth");
    EXPECT_NE(find->FindNext_Click(), wxNOT_FOUND);

    ClickTool(w, "Help");
    navhelp::HelpForm* help = navhelp::HelpForm::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Utf8(help->GetTitle()), "Shelfscope Help");
    EXPECT_NE(help->CurrentPage().find("ShelfscopeHelpEng.htm"), std::string::npos);
}

// A drag with the list's own rows, and a rename in place; the double-click
// opens the entry in the browser and the next opening selects its row.
TEST_F(Shelfscope, LibrariesMoveRenameAndOpenTheirEntries) {
    std::string file;
    for (int i = 0; i < 5; ++i)
        file += "Library " + std::to_string(i) + "\r\nhttp://lib" + std::to_string(i) +
                ".example.org/\r\n";
    ASSERT_TRUE(core::WriteWholeFile(program / "Libraries.dat", file));
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    ClickTool(w, "Libraries");
    LinkListF* list = LinkListF::Current(LinkListKind::Libraries);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(list));
    EXPECT_EQ(list->ListNames->GetSelection(), wxNOT_FOUND);

    // Row 1 dragged to the middle of the last row.
    list->ListNames->SetSelection(1);
    int lastRowY = -1;
    for (int y = 0; y < list->ListNames->GetClientSize().y && lastRowY < 0; ++y)
        if (list->ListNames->HitTest(wxPoint(5, y)) == 4) lastRowY = y + 4;
    ASSERT_GT(lastRowY, 0);
    list->ListNames_MouseDown();
    list->ListNames_MouseMove(lastRowY);
    list->ListNames_MouseUp();
    EXPECT_EQ(list->Entries()[4].name, "Library 1");
    EXPECT_EQ(list->Entries()[1].name, "Library 2");
    EXPECT_EQ(list->ListNames->GetString(4), "Library 1");
    EXPECT_EQ(list->ListNames->GetSelection(), wxNOT_FOUND);

    list->ListNames->SetSelection(0);
    list->rename1_Click();
    ASSERT_TRUE(list->Text1->IsShown());
    EXPECT_EQ(list->Text1->GetValue(), "Library 0");
    EXPECT_LT(list->Text1->GetSize().x, list->ListNames->GetSize().x);
    list->Text1->ChangeValue("Renamed");
    list->CommitRename();
    EXPECT_FALSE(list->Text1->IsShown());
    EXPECT_EQ(list->Entries()[0], (LinkEntry{"Renamed", "http://lib0.example.org/"}));

    // The double-click saves the list and opens the entry.
    list->ListNames->SetSelection(2);
    list->ListNames_DblClick();
    ASSERT_TRUE(Pump([] { return !LinkListF::Current(LinkListKind::Libraries); }));
    EXPECT_EQ(Browser().selectedLibraryRow, 2);
    EXPECT_EQ(core::ReadWholeFile(program / "Libraries.dat").substr(0, 9), "Renamed\r\n");
    ClickTool(w, "Libraries");
    EXPECT_EQ(LinkListF::Current(LinkListKind::Libraries)->ListNames->GetSelection(), 2);
}

// Every window of the program as it first opens.
class ReadableWindows : public Shelfscope {
  protected:
    BrowserF* Started() {
        BrowserF* w = StartShelfscopeBrowser({});
        EXPECT_TRUE(wintest::SettleWindow(w));
        return w;
    }
};

TEST_F(ReadableWindows, BrowserF) {
    BrowserF* w = Started();
    EXPECT_TRUE(wintest::Readable(w));
    w->ShowSearchPane(true);
    EXPECT_TRUE(wintest::Readable(w));
}

TEST_F(ReadableWindows, LibsF) {
    ClickTool(Started(), "Libraries");
    LinkListF* list = LinkListF::Current(LinkListKind::Libraries);
    ASSERT_TRUE(list && wintest::SettleWindow(list));
    EXPECT_TRUE(wintest::Readable(list));
}

TEST_F(ReadableWindows, SearchF) {
    BrowserF* w = Started();
    w->Toolbar1->ToggleTool(w->ToolId("Search"), true);
    ClickTool(w, "Search");
    LinkListF* list = LinkListF::Current(LinkListKind::SearchEngines);
    ASSERT_TRUE(list && wintest::SettleWindow(list));
    EXPECT_TRUE(wintest::Readable(list));
}

TEST_F(ReadableWindows, FindTextF) {
    ClickTool(Started(), "Find");
    FindTextF* find = FindTextF::Current();
    ASSERT_TRUE(find && wintest::SettleWindow(find));
    EXPECT_TRUE(wintest::Readable(find));
}

}  // namespace
