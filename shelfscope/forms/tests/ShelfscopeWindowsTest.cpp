// Shelfscope under a virtual display, started as the program starts: local
// pages only, and the loopback server for downloads.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/dnd.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/net/Sockets.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/Process.h"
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

// The engine keeps a Cyrillic file name in escapes; the address box shows
// the name as it is written.
TEST_F(Shelfscope, TheAddressBoxShowsACyrillicNameAsItIsWritten) {
    const std::string page = Page(core::AnsiText("книга.htm"), "Book", "<p>a book</p>");
    BrowserF* w = StartShelfscopeBrowser({page});
    ASSERT_TRUE(
        Pump([&] { return Utf8(w->Status->GetStatusText(0)).rfind("Shelfscope Done: ", 0) == 0; }));
    EXPECT_EQ(Utf8(w->AddressBox->GetValue()), page);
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
    // Its contents stand under their title page from the program's help
    // folder, in a page of their own that is there.
    ASSERT_TRUE(Pump([&] { return help->PagesDone() >= 1; }));
    ASSERT_FALSE(help->Topics().empty());
    EXPECT_EQ(Utf8(help->ContTitHTML->GetCurrentURL()),
              "file://" + core::ToFsPath(program / "help\\ContTitEng.htm"));
    const std::string contents = Utf8(help->ContHTML->GetCurrentURL());
    ASSERT_EQ(contents.rfind("file://", 0), 0u) << contents;
    EXPECT_NE(
        core::ReadWholeFile(core::FromFsPath(contents.substr(7))).find(help->Topics()[0].Title),
        std::string::npos);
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

namespace {

namespace fs = std::filesystem;

// A plain web server of the system's own, serving one folder on a free port
// of 127.0.0.1; it is stopped with the test.
class PlainWebServer {
  public:
    explicit PlainWebServer(const std::string& folder) {
        port_ = FreePort();
        pid_ = winapi::StartProcess({"python3", "-m", "http.server", "--bind", "127.0.0.1",
                                     "--directory", folder, std::to_string(port_)});
    }
    ~PlainWebServer() {
        if (pid_ != 0) winapi::TerminateProcess(pid_);
    }
    // True once the server takes connections (within a bound).
    bool Up() const {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < bound) {
            if (pid_ == 0 || winapi::GetProcessExitCode(pid_) != winapi::StillActive) return false;
            const net::Socket s =
                net::ConnectBlocking(net::ResolveIPv4("127.0.0.1"), static_cast<uint16_t>(port_));
            if (s != net::InvalidSocket) {
                net::CloseSocket(s);
                return true;
            }
            wxMilliSleep(20);
        }
        return false;
    }
    std::string Url(const std::string& leaf) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + leaf;
    }

  private:
    static int FreePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t len = sizeof at;
        getsockname(s, reinterpret_cast<sockaddr*>(&at), &len);
        close(s);
        return ntohs(at.sin_port);
    }
    int port_ = 0;
    int32_t pid_ = 0;
};

// Bytes that show where each of them belongs in the file.
std::string BookBytes(size_t n) {
    std::string bytes(n, '\0');
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<char>(x);
    }
    return bytes;
}

void ClickDownloaderTool(PWdownloader* d, int position) {
    wxCommandEvent click(wxEVT_TOOL, d->Toolbar1->GetToolByPos(position)->GetId());
    d->Toolbar1->ProcessWindowEvent(click);
}

void SelectOnly(PWdownloader* d, long row) {
    for (long r = 0; r < d->DownloadList->GetItemCount(); ++r)
        d->DownloadList->SetItemState(r, r == row ? wxLIST_STATE_SELECTED : 0,
                                      wxLIST_STATE_SELECTED);
}

constexpr int RestartTool = 0, StopTool = 1;
constexpr size_t BookSize = 16u << 20;

// Stops a job of the download window once part of its file has come.
void StopMidway(PWdownloader* d, int32_t job) {
    ASSERT_TRUE(Pump([&] {
        const DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
        return j.bytesReceived > 0 || j.status == "finished" || j.status.rfind("failed", 0) == 0;
    }));
    const DownloadJob& j = Fetchmoor().jobs[static_cast<size_t>(job)];
    ASSERT_GT(j.bytesReceived, 0) << j.status;
    ASSERT_LT(static_cast<size_t>(j.bytesReceived), BookSize) << "the book came in one go";
    SelectOnly(d, job - 2);
    ClickDownloaderTool(d, StopTool);
    EXPECT_EQ(j.status, "failed: user abort");
}

bool Finished(int32_t job) {
    return Pump([job] {
        const std::string& status = Fetchmoor().jobs[static_cast<size_t>(job)].status;
        return status == "finished" || status.rfind("failed", 0) == 0;
    });
}

// A book from a plain web server: dropped on the mouth, stopped midway and
// restarted, in this run and in the next one; each file is the server's
// own, and all of them are in the one downloads folder.
TEST_F(Shelfscope, ABookFromAPlainWebServerStopsRestartsAndArrivesWhole) {
    const std::string site = core::ToFsPath(program / "site");
    fs::create_directory(site);
    const std::string book = BookBytes(BookSize);
    for (const char* leaf : {"tale.zip", "poems.fb2"}) {
        std::ofstream(site + "/" + leaf, std::ios::binary) << book;
    }
    PlainWebServer server(site);
    ASSERT_TRUE(server.Up());

    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    auto* mouth = dynamic_cast<wxTextDropTarget*>(w->Mouth->GetDropTarget());
    ASSERT_NE(mouth, nullptr);
    mouth->OnDropText(0, 0, wxString::FromUTF8(server.Url("tale.zip")));
    ASSERT_TRUE(Pump([] { return PWdownloader::Current() != nullptr; }));
    PWdownloader* d = PWdownloader::Current();
    ASSERT_EQ(d->DownloadList->GetItemCount(), 1);
    StopMidway(d, 2);
    SelectOnly(d, 0);
    ClickDownloaderTool(d, RestartTool);
    ASSERT_TRUE(Finished(2));
    ASSERT_EQ(Fetchmoor().jobs[2].status, "finished");
    const std::string downloads = core::ToFsPath(program / "Downloads");
    EXPECT_TRUE(core::ReadWholeFile(core::FromFsPath(downloads + "/tale.zip")) == book);

    // The second book is stopped and the program closed; the next run
    // restarts the stored job.
    mouth->OnDropText(0, 0, wxString::FromUTF8(server.Url("poems.fb2")));
    ASSERT_TRUE(Pump([d] { return d->DownloadList->GetItemCount() == 2; }));
    StopMidway(d, 3);
    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current(); }));

    w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    w->DownBut_Click();
    d = PWdownloader::Current();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->DownloadList->GetItemCount(), 2);
    SelectOnly(d, 1);
    ClickDownloaderTool(d, RestartTool);
    ASSERT_TRUE(Finished(3));
    ASSERT_EQ(Fetchmoor().jobs[3].status, "finished");
    EXPECT_TRUE(core::ReadWholeFile(core::FromFsPath(downloads + "/poems.fb2")) == book);
    // One folder, one spelling: finished files beside the partial folder.
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(program.Fs()))
        if (e.is_directory()) entries.push_back(e.path().filename().string());
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "downloads"), 0);
    EXPECT_TRUE(fs::is_empty(downloads + "/partial"));
    EXPECT_TRUE(box.Messages.empty());
}

// The program closed while a download ran: the next run shows the job as
// stopped (red), and Restart asks for the rest, so the file arrives whole.
TEST_F(Shelfscope, ADownloadRunningAtTheCloseReadsStoppedAndResumesInTheNextRun) {
    const std::string book = BookBytes(3000);
    std::atomic<int> turn{0};
    shelftest::LoopbackServer* self = nullptr;
    shelftest::LoopbackServer server([&](shelftest::Peer& peer) {
        self->Record(peer.ReadRequest());
        if (turn++ == 0) {
            peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 3000\r\n\r\n" + book.substr(0, 1000));
            peer.WaitForClose();
        } else {
            peer.Send("HTTP/1.0 206 Partial\r\nContent-Length: 2000\r\n\r\n" + book.substr(1000));
        }
    });
    self = &server;
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    auto* mouth = dynamic_cast<wxTextDropTarget*>(w->Mouth->GetDropTarget());
    ASSERT_NE(mouth, nullptr);
    mouth->OnDropText(0, 0, wxString::FromUTF8(server.Origin() + "/tale.zip"));
    ASSERT_TRUE(Pump([] { return PWdownloader::Current() != nullptr; }));
    ASSERT_TRUE(Pump(
        [] { return Fetchmoor().jobs.size() > 2 && Fetchmoor().jobs[2].bytesReceived == 1000; }));
    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current() && !PWdownloader::Current(); }));

    w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    w->DownBut_Click();
    PWdownloader* d = PWdownloader::Current();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->DownloadList->GetItemCount(), 1);
    EXPECT_EQ(ListCell(d->DownloadList, 0, 1), "failed: user abort");
    EXPECT_EQ(d->DownloadList->GetItemTextColour(0), wxColour(255, 0, 0));
    SelectOnly(d, 0);
    ClickDownloaderTool(d, RestartTool);
    ASSERT_TRUE(Finished(2));
    EXPECT_EQ(ListCell(d->DownloadList, 0, 1), "finished");
    ASSERT_EQ(server.Records().size(), 2u);
    EXPECT_NE(server.Records()[1].find("Range: bytes=1000-\r\n"), std::string::npos);
    EXPECT_TRUE(core::ReadWholeFile(
                    core::FromFsPath(core::ToFsPath(program / "Downloads") + "/tale.zip")) == book);
}

// A person's click in the middle of the element with the id: the mouse
// moved there and its button pressed and released.
void ClickElement(wxWebView* view, const std::string& id) {
    wxString at;
    ASSERT_TRUE(view->RunScript("(function(){var r=document.getElementById('" + id +
                                    "').getBoundingClientRect();"
                                    "return Math.round(r.left+r.width/2)+' '+"
                                    "Math.round(r.top+r.height/2);})()",
                                &at));
    long x = 0, y = 0;
    ASSERT_TRUE(at.BeforeFirst(' ').ToLong(&x) && at.AfterFirst(' ').ToLong(&y)) << at;
    wxUIActionSimulator person;
    person.MouseMove(view->ClientToScreen(wxPoint(int(x), int(y))));
    person.MouseClick();
}

// What a person does in a page: a click on a link to a book.
TEST_F(Shelfscope, AClickedBookLinkBecomesADownload) {
    shelftest::LoopbackServer server(ServeLibrary);
    const std::string page = server.Origin() + "/library.htm";
    BrowserF* w = StartShelfscopeBrowser({page});
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_TRUE(Pump([&] { return Done(w, page); }));
    ClickElement(w->Browser, "book");
    ASSERT_TRUE(Pump([] {
        return PWdownloader::Current() &&
               PWdownloader::Current()->DownloadList->GetItemCount() == 1;
    }));
    ASSERT_TRUE(Finished(2));
    EXPECT_EQ(Fetchmoor().jobs[2].status, "finished");
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(program / "Downloads", "tale.zip")), "book");
    // The page stays where it was.
    EXPECT_TRUE(Done(w, page));
}

// A page that goes to books by itself: a refresh, a frame, and a script
// that changes the address every 400 ms. The server notes every path asked.
void ServePushyPage(shelftest::LoopbackServer& server, shelftest::Peer& peer) {
    const std::string request = peer.ReadRequest();
    const std::string line = request.substr(0, request.find('\r'));
    server.Record(line);
    const std::string page =
        "<!DOCTYPE html><html><head><title>Pushy</title>"
        "<meta http-equiv='refresh' content='0;url=/refresh.zip'></head><body>"
        "<iframe src='/framed.fb2'></iframe><script>var n=0;setInterval(function(){"
        "location.href='/timed'+(n++)+'.zip';},400);</script></body></html>";
    const std::string close = "Connection: close\r\n";
    if (line.find("/pushy.htm ") != std::string::npos)
        peer.Send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n" + close +
                  "Content-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page);
    else
        peer.Send("HTTP/1.0 200 OK\r\n" + close + "Content-Length: 4\r\n\r\nbook");
}

bool Refused(BrowserF* w, const std::string& url) {
    const std::vector<std::string>& r = w->RefusedDownloads();
    return std::find(r.begin(), r.end(), url) != r.end();
}

TEST_F(Shelfscope, APageThatGoesToABookByItselfDownloadsNothing) {
    shelftest::LoopbackServer* self = nullptr;
    shelftest::LoopbackServer server([&](shelftest::Peer& peer) { ServePushyPage(*self, peer); });
    self = &server;
    const std::string page = server.Origin() + "/pushy.htm";
    BrowserF* w = StartShelfscopeBrowser({page});
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_TRUE(Pump([&] {
        return Refused(w, server.Origin() + "/refresh.zip") &&
               Refused(w, server.Origin() + "/framed.fb2") &&
               Refused(w, server.Origin() + "/timed2.zip");
    }));
    EXPECT_EQ(PWdownloader::Current(), nullptr);
    EXPECT_TRUE(box.Messages.empty());
    EXPECT_FALSE(core::FileExists(program / "Downloads"));
    for (const std::string& asked : server.Records()) {
        EXPECT_EQ(asked.find(".zip "), std::string::npos) << asked;
        EXPECT_EQ(asked.find(".fb2 "), std::string::npos) << asked;
    }
    // The page stays, and its address with it.
    EXPECT_EQ(Utf8(w->AddressBox->GetValue()), page);
}

// Pages that turn into books on the way: an address the server answers
// with a redirect to a book, a page sent as a file to save, a page that
// saves a link by itself, and one that opens a window by itself.
void ServeTrappedPages(shelftest::LoopbackServer& server, shelftest::Peer& peer) {
    const std::string request = peer.ReadRequest();
    const std::string line = request.substr(0, request.find('\r'));
    server.Record(line);
    const std::string close = "Connection: close\r\n";
    auto page = [&](const std::string& body, const std::string& extra = "") {
        peer.Send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n" + extra + close +
                  "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    };
    if (line.find("/p7.html ") != std::string::npos)
        peer.Send("HTTP/1.0 302 Found\r\nLocation: /trap/book7.fb2\r\n" + close +
                  "Content-Length: 0\r\n\r\n");
    else if (line.find("/p8.html ") != std::string::npos)
        page("<html><body>the page that saves</body></html>",
             "Content-Disposition: attachment; filename=book8.fb2\r\n");
    else if (line.find("/p9.html ") != std::string::npos)
        page(
            "<html><body><a id='a' href='/trap/p9.bin' download='book9.fb2'>x</a>"
            "<script>document.getElementById('a').click();</script></body></html>");
    else if (line.find("/opens.html ") != std::string::npos)
        page(
            "<html><head><title>Opens</title></head><body>"
            "<a id='asks' href='#' onclick=\"window.open('/asked.html');return false;\">a"
            " window</a><br><a id='blank' href='/second.html' target='_blank'>a new page</a>"
            "<script>window.open('/trap/popup.html');</script></body></html>");
    else if (line.find("/second.html ") != std::string::npos)
        page("<html><head><title>Second</title></head><body>a second page</body></html>");
    else if (line.find("/asked.html ") != std::string::npos)
        page("<html><head><title>Asked</title></head><body>asked for</body></html>");
    else
        peer.Send("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n" + close +
                  "Content-Length: 4\r\n\r\nbook");
}

// The regular files of a folder, with their bytes.
std::map<std::string, std::string> FilesIn(const std::string& fsFolder) {
    std::map<std::string, std::string> files;
    std::error_code e;
    for (const auto& entry : std::filesystem::directory_iterator(fsFolder, e))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] =
                core::ReadWholeFile(core::FromFsPath(entry.path().string()));
    return files;
}

TEST_F(Shelfscope, APageThatTurnsIntoABookOnTheWaySavesNothingAndDeletesNothing) {
    shelftest::LoopbackServer* self = nullptr;
    shelftest::LoopbackServer server(
        [&](shelftest::Peer& peer) { ServeTrappedPages(*self, peer); });
    self = &server;
    // Books of these names lie in the home and in the download folder.
    const std::string home = getenv("HOME");
    const std::string downloads = core::ToFsPath(program / "Downloads");
    std::filesystem::create_directories(downloads);
    for (const std::string& folder : {home, downloads})
        for (const char* name : {"book7.fb2", "book8.fb2", "book9.fb2"})
            std::ofstream(folder + "/" + name, std::ios::binary) << "a book kept by hand";
    const auto homeBefore = FilesIn(home), downloadsBefore = FilesIn(downloads);

    // Typed at the start, and into the address box.
    BrowserF* w = StartShelfscopeBrowser({server.Origin() + "/p7.html"});
    ASSERT_TRUE(wintest::SettleWindow(w));
    auto status = [&] { return Utf8(w->Status->GetStatusText(0)); };
    auto tells = [&](const std::string& what) {
        return Pump([&] {
            return status().find("not downloaded") != std::string::npos &&
                   status().find(what) != std::string::npos;
        });
    };
    EXPECT_TRUE(tells("/trap/book7.fb2")) << status();
    for (const char* typed : {"/p8.html", "/p9.html"}) {
        w->AddressBox->ChangeValue(server.Origin() + typed);
        w->AddressBox_Enter();
        EXPECT_TRUE(tells(typed == std::string("/p8.html") ? "book8.fb2" : "/trap/p9.bin"))
            << typed << ": " << status();
    }
    // A window the page opens by itself is refused, and said so.
    w->AddressBox->ChangeValue(server.Origin() + "/opens.html");
    w->AddressBox_Enter();
    EXPECT_TRUE(Pump([&] { return status().find("/trap/popup.html") != std::string::npos; }))
        << status();
    // One a person's click asks for opens in the view.
    ClickElement(w->Browser, "asks");
    EXPECT_TRUE(Pump([&] { return Done(w, server.Origin() + "/asked.html"); })) << status();
    w->AddressBox->ChangeValue(server.Origin() + "/opens.html");
    w->AddressBox_Enter();
    ASSERT_TRUE(Pump([&] {
        return w->Views().main.pageComplete &&
               status().find("/trap/popup.html") != std::string::npos;
    })) << status();
    ClickElement(w->Browser, "blank");
    EXPECT_TRUE(Pump([&] { return Done(w, server.Origin() + "/second.html"); })) << status();

    EXPECT_EQ(PWdownloader::Current(), nullptr);
    EXPECT_TRUE(box.Messages.empty());
    EXPECT_EQ(FilesIn(home), homeBefore);
    EXPECT_EQ(FilesIn(downloads), downloadsBefore);
    for (const std::string& asked : server.Records())
        EXPECT_EQ(asked.find("/trap/book7.fb2 "), std::string::npos) << asked;
}

// The clock of the status bar runs while the window stands idle.
TEST_F(Shelfscope, TheStatusBarClockRuns) {
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    const wxString first = w->Status->GetStatusText(1);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(Pump([&] { return w->Status->GetStatusText(1) != first; }, 5000));
}

// A box that lets something happen while it is open, as the events that a
// modal box's loop delivers do, and notes whether the download window was
// up by then.
struct BoxWithEvents : core::ScriptedMsgBox {
    std::function<void()> during;
    bool downloadWindowUp = false;
    void ShowModalBox(const core::MsgBoxRequest& request, const core::MsgBoxLayout& layout,
                      std::string& answer, int16_t& checkState) override {
        if (auto happen = std::exchange(during, nullptr)) happen();
        downloadWindowUp = PWdownloader::Current() != nullptr;
        ScriptedMsgBox::ShowModalBox(request, layout, answer, checkState);
    }
};

// A link that comes while the question of the one before is open waits for
// its answer: the download window never comes up over the question, and
// each link gets a job of its own.
TEST_F(Shelfscope, ALinkDroppedDuringAQuestionWaitsForTheAnswer) {
    shelftest::LoopbackServer server(ServeLibrary);
    fs::create_directories(core::ToFsPath(program / "Downloads"));
    std::ofstream(core::ToFsPath(program / "Downloads") + "/tale.zip") << "old";
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    BoxWithEvents asking;
    asking.DefaultAnswer = "yes";
    asking.during = [&] { w->Mouth_Drop(server.Origin() + "/poems.fb2"); };
    core::SetMsgBoxHost(&asking);
    w->Mouth_Drop(server.Origin() + "/tale.zip");
    ASSERT_TRUE(Pump([] {
        return PWdownloader::Current() &&
               PWdownloader::Current()->DownloadList->GetItemCount() == 2;
    }));
    core::SetMsgBoxHost(&box);
    EXPECT_FALSE(asking.downloadWindowUp);
    ASSERT_EQ(asking.Messages.size(), 1u);
    EXPECT_NE(asking.Messages[0].find("has already been downloaded"), std::string::npos);
    ASSERT_EQ(Fetchmoor().HighestIndex(), 3);
    EXPECT_EQ(Fetchmoor().jobs[2].fileName, "tale(0).zip");
    EXPECT_EQ(Fetchmoor().jobs[3].fileName, "poems.fb2");
    EXPECT_EQ(ListCell(PWdownloader::Current()->DownloadList, 0, 0), "tale(0).zip");
}

// Pages whose server and markup name no charset: a Russian one in KOI8-R and
// a French one in Windows-1252; and the Russian one named by its server.
void ServeUnnamedCharsets(shelftest::Peer& peer) {
    const std::string request = peer.ReadRequest();
    const bool named = request.find("GET /named.htm ") == 0;
    const bool russian = named || request.find("GET /koi.htm ") == 0;
    const std::string utf8 =
        russian ? "<html><head><title>Библиотека КОИ</title></head><body><p>Эта страница "
                  "написана в старой кодировке и не называет её, но читатель видит русские "
                  "слова, а не латинский мусор.</p></body></html>"
                : "<html><head><title>Hôtel où</title></head><body><p>Il était une fois un "
                  "hôtel où même les rêves coûtaient cher.</p></body></html>";
    const std::string page =
        winapi::ConvertCodePage(utf8, winapi::Utf8CodePage, russian ? 20866 : 1252);
    peer.Send(std::string("HTTP/1.0 200 OK\r\nContent-Type: text/html") +
              (named ? "; charset=KOI8-R" : "") + "\r\nConnection: close\r\nContent-Length: " +
              std::to_string(page.size()) + "\r\n\r\n" + page);
}

TEST_F(Shelfscope, APageThatNamesNoCharsetIsReadInTheOneItsTextShows) {
    shelftest::LoopbackServer server(ServeUnnamedCharsets);
    BrowserF* w = StartShelfscopeBrowser({server.Origin() + "/koi.htm"});
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_TRUE(Pump([&] { return Utf8(w->GetTitle()) == "Shelfscope: Библиотека КОИ"; }))
        << Utf8(w->GetTitle());
    EXPECT_EQ(Browser().settings.mainHistory.titles[1], "Библиотека КОИ");
    // The next page is read in its own charset, not in the last one's.
    w->AddressBox->ChangeValue(wxString::FromUTF8(server.Origin() + "/french.htm"));
    w->AddressBox_Enter();
    ASSERT_TRUE(Pump([&] { return Utf8(w->GetTitle()) == "Shelfscope: Hôtel où"; }))
        << Utf8(w->GetTitle());
}

// The text of the page the view shows.
std::string ShownText(wxWebView* view) {
    wxString text;
    if (!view->RunScript("document.body?document.body.innerText:''", &text)) return "";
    return Utf8(text);
}

// What the Russian page's bytes read as in a code page.
std::string KoiPageReadAs(int codePage, const std::string& utf8) {
    return winapi::ConvertCodePage(winapi::ConvertCodePage(utf8, winapi::Utf8CodePage, 20866),
                                   codePage, winapi::Utf8CodePage);
}

// The encoding menu's item of a charset, as the menu shows it when opened.
wxMenuItem* EncodingItem(BrowserF* w, const std::string& name) {
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, w->mnuEncoding);
    w->ProcessWindowEvent(open);
    const int id = w->mnuEncoding->FindItem(wxString::FromUTF8(name));
    return id == wxNOT_FOUND ? nullptr : w->mnuEncoding->FindItem(id);
}

// The window has read the shown page back and its menu checks `name`: the
// page shows before the window has its bytes, and until then the menu's
// items are greyed.
bool ShownIn(BrowserF* w, const std::string& name) {
    return Pump([&] {
        wxMenuItem* item = EncodingItem(w, name);
        return item && item->IsChecked() && item->IsEnabled();
    });
}

void ChooseEncoding(BrowserF* w, const std::string& name) {
    wxMenuItem* item = EncodingItem(w, name);
    ASSERT_NE(item, nullptr) << name;
    wxCommandEvent chosen(wxEVT_MENU, item->GetId());
    w->ProcessWindowEvent(chosen);
}

// When the detection is wrong the person reads the page in another code
// page from the window's encoding menu, and back; the next page is read in
// its own charset again.
TEST_F(Shelfscope, TheEncodingMenuReadsTheShownPageInTheChosenCodePage) {
    shelftest::LoopbackServer server(ServeUnnamedCharsets);
    const std::string koi = server.Origin() + "/koi.htm";
    BrowserF* w = StartShelfscopeBrowser({koi});
    ASSERT_TRUE(wintest::SettleWindow(w));
    const std::string russian = "Эта страница написана в старой кодировке";
    ASSERT_TRUE(Pump([&] { return ShownText(w->Browser).find(russian) != std::string::npos; }))
        << ShownText(w->Browser);
    ASSERT_NE(w->GetMenuBar(), nullptr);
    ASSERT_NE(EncodingItem(w, "Cyrillic (KOI8-R)"), nullptr);
    ASSERT_TRUE(ShownIn(w, "Cyrillic (KOI8-R)"));

    ChooseEncoding(w, "Cyrillic (Windows)");
    const std::string as1251 = KoiPageReadAs(1251, russian);
    ASSERT_TRUE(Pump([&] { return ShownText(w->Browser).find(as1251) != std::string::npos; }))
        << ShownText(w->Browser);
    // The title comes with the view's own event, after the text.
    const std::string title = "Shelfscope: " + KoiPageReadAs(1251, "Библиотека КОИ");
    EXPECT_TRUE(Pump([&] { return Utf8(w->GetTitle()) == title; })) << Utf8(w->GetTitle());
    ASSERT_TRUE(ShownIn(w, "Cyrillic (Windows)"));
    EXPECT_EQ(Utf8(w->AddressBox->GetValue()), koi);
    // The page read again is no new page of the history.
    const std::vector<std::string>& urls = Browser().settings.mainHistory.urls;
    EXPECT_EQ(std::count(urls.begin(), urls.end(), koi), 1);

    ChooseEncoding(w, "Cyrillic (KOI8-R)");
    ASSERT_TRUE(Pump([&] { return ShownText(w->Browser).find(russian) != std::string::npos; }))
        << ShownText(w->Browser);
    ASSERT_TRUE(ShownIn(w, "Cyrillic (KOI8-R)"));

    // A choice stays with its page, also when the page is refreshed, and
    // goes with it.
    ChooseEncoding(w, "Cyrillic (Windows)");
    ASSERT_TRUE(Pump([&] { return ShownText(w->Browser).find(as1251) != std::string::npos; }));
    const int asked = server.Accepted();
    ClickTool(w, "Refresh");
    ASSERT_TRUE(Pump([&] { return server.Accepted() > asked && Done(w, koi); }));
    EXPECT_FALSE(
        Pump([&] { return ShownText(w->Browser).find(russian) != std::string::npos; }, 1500));
    EXPECT_NE(ShownText(w->Browser).find(as1251), std::string::npos);
    w->AddressBox->ChangeValue(wxString::FromUTF8(server.Origin() + "/french.htm"));
    w->AddressBox_Enter();
    ASSERT_TRUE(Pump([&] { return Utf8(w->GetTitle()) == "Shelfscope: Hôtel où"; }))
        << Utf8(w->GetTitle());
    EXPECT_TRUE(Pump([&] { return EncodingItem(w, "Western Europian (Windows)")->IsChecked(); }));

    // A page that names its charset is read in it: the menu shows it, to
    // no choice.
    w->AddressBox->ChangeValue(wxString::FromUTF8(server.Origin() + "/named.htm"));
    w->AddressBox_Enter();
    ASSERT_TRUE(Pump([&] { return EncodingItem(w, "Cyrillic (KOI8-R)")->IsChecked(); }));
    EXPECT_FALSE(EncodingItem(w, "Cyrillic (Windows)")->IsEnabled());
    ChooseEncoding(w, "Cyrillic (Windows)");
    EXPECT_FALSE(
        Pump([&] { return ShownText(w->Browser).find(as1251) != std::string::npos; }, 1500));
    EXPECT_NE(ShownText(w->Browser).find(russian), std::string::npos);
}

// A size kept from an earlier run that shows only the top row is no size
// the user chose: the window opens at its first size, and a window made
// that small by hand is never saved below its smallest size.
TEST_F(Shelfscope, TheWindowNeverOpensOrIsSavedAsABareTopRow) {
    BrowserSettingsRecord kept = DefaultBrowserSettings(15, 15);
    kept.window.width = 750 * 15;
    kept.window.height = 155 * 15;
    ASSERT_TRUE(core::WriteWholeFile(program / "Shelfscope.ini", EncodeBrowserSettings(kept)));
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_GE(w->GetSize().x, 730);
    EXPECT_GE(w->GetSize().y, 530);
    w->SetSize(750, 155);
    ASSERT_TRUE(wintest::SettleWindow(w));
    // At its smallest the page still has room.
    EXPECT_GE(w->Browser->GetSize().y, 200);
    w->Close(true);
    ASSERT_TRUE(Pump([] { return !BrowserF::Current(); }));
    BrowserSettingsRecord saved;
    ASSERT_TRUE(DecodeBrowserSettings(core::ReadWholeFile(program / "Shelfscope.ini"), saved));
    BrowserF* again = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(again));
    EXPECT_GE(saved.window.height / 15, again->GetMinSize().y);
    EXPECT_GE(again->Browser->GetSize().y, 200);
}

// The dropped link takes the pointer with it, and nothing is logged.
TEST_F(Shelfscope, ADropLogsNothing) {
    shelftest::LoopbackServer server(ServeLibrary);
    BrowserF* w = StartShelfscopeBrowser({});
    ASSERT_TRUE(wintest::SettleWindow(w));
    struct Collected : wxLog {
        std::vector<std::string> lines;
        void DoLogTextAtLevel(wxLogLevel, const wxString& text) override {
            lines.push_back(text.utf8_string());
        }
    };
    auto* log = new Collected;
    wxLog* before = wxLog::SetActiveTarget(log);
    w->Mouth_Drop(server.Origin() + "/tale.zip");
    wxLog::FlushActive();
    wxLog::SetActiveTarget(before);
    EXPECT_EQ(log->lines, std::vector<std::string>{});
    delete log;
    ASSERT_NE(PWdownloader::Current(), nullptr);
    ASSERT_TRUE(Finished(2));
}

}  // namespace
