/*
 * Opens the find and replace window over a small headless document and checks the document, the
 * lists and the search state after each action. The fixture hooks its document into the program
 * before the window opens, and closes the window before it takes the hooks away. Most actions are
 * direct calls to the window's methods; the right-click test sends real pointer and key input and
 * asks GTK which pop-ups are shown. Closing and destroying take effect in the event loop, so Pump
 * follows them before anything is checked.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "cleaner/FindReplace.h"
#include "cleaner/FindWindowLogic.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "cleaner/forms/tests/WindowTestSupport.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace {

using cleaner::testing::Pump;

class FindReplaceWindow : public ::testing::Test {
  protected:
    // As the first member it exists before SetUp and goes last, after the closing window has saved
    // its histories.
    core::TempProgramFolder folder;
    // Declared before the document, which is given a pointer to it and so has to be destroyed
    // first.
    html::HeadlessSurface surface;
    html::Document doc;
    cleaner::FindReplaceWbF* window = nullptr;

    void SetUp() override {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        // Set after the initialisation so that the scale is fixed for the tests: 100 pixels are
        // 1500 twips.
        core::Globals().TwipsPerPixelX = core::Globals().TwipsPerPixelY = 15;
        core::ResetForm1();
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY><DIV>cat dog cat</DIV><DIV>bird cat</DIV></BODY></HTML>");
        doc.ClearUndo();
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        // Does nothing, so a find leaves the view alone.
        cleaner::FindHooksSlots().ScrollFoundRangeIntoView = [](const html::TextRange*,
                                                                html::Document*) {};
        window = cleaner::FindReplaceWbF::Show(nullptr);
        Pump();
    }
    // The window is closed while the hooks and globals still stand, because closing saves the
    // histories. The hooks go afterwards: the document hook captures this fixture and must not
    // outlive it. Tests that end without a window skip the closing.
    void TearDown() override {
        if (cleaner::FindReplaceWbF::Instance()) CloseWindow();
        cleaner::FindHooksSlots().ScrollFoundRangeIntoView.Clear();
        bookdoc::ResetLiveDocHooks();
        core::ResetGlobals();
    }
    void CloseWindow() {
        // The forced close cannot be refused, but the toolkit deletes the window later, from its
        // event loop; Pump lets that happen before the pointer is dropped.
        window->Close(true);
        Pump();
        window = nullptr;
    }
    std::string Report() { return std::string(window->ReportL->GetValue().utf8_str()); }
};

TEST_F(FindReplaceWindow, OpensFreshAndFindsReplacesAndCounts) {
    EXPECT_TRUE(cleaner::FindState().FindWindowOpen);
    EXPECT_TRUE(window->DownB->GetValue());
    EXPECT_TRUE(window->AutoFindNextB->GetValue());
    EXPECT_FALSE(window->ReplaceB->IsEnabled());
    window->FindCB->SetValue("cat");
    window->ClickFind();
    EXPECT_EQ(html::GetSelection(&doc).CreateRange().Start(), 0);
    EXPECT_TRUE(window->ReplaceB->IsEnabled());
    EXPECT_EQ(Report(), "Found: 1 Replaced: 0");
    window->ReplaceCB->SetValue("cow");
    window->ClickReplaceAll();
    // The break between the two DIVs reads as CR LF in the range's text.
    EXPECT_EQ(doc.ToUtf8(html::CreateTextRange(&doc).Text()), "cow dog cow\r\nbird cow");
    // The document holds three "cat". The one that the click found is not counted again by the
    // replace all, so the total is 3 and not 4.
    EXPECT_EQ(Report(), "Found: 3 Replaced: 3");
    EXPECT_EQ(window->ReplaceAllB->GetLabel(), "replace all");
    // A text that was used stands at the top of its history list.
    EXPECT_EQ(window->ListF->GetString(0), "cat");
    EXPECT_EQ(window->ListR->GetString(0), "cow");
}

TEST_F(FindReplaceWindow, WideningMovesTheButtonsAndWidensTheBoxes) {
    const wxPoint findB = window->FindB->GetPosition(), dropF = window->DropF->GetPosition();
    const int boxWidth = window->FindCB->GetSize().GetWidth();
    const int reportWidth = window->ReportL->GetSize().GetWidth();
    // Dropped before the resize so that the last check can show that a change of width closes the
    // list.
    window->ToggleList(false);
    EXPECT_TRUE(window->ListShown(false));
    window->FitToWidth(window->GetSize().GetWidth() + 100);  // 1500 twips
    EXPECT_EQ(window->FindB->GetPosition().x, findB.x + 100);
    EXPECT_EQ(window->DropF->GetPosition().x, dropF.x + 100);
    EXPECT_EQ(window->FindCB->GetSize().GetWidth(), boxWidth + 100);
    EXPECT_EQ(window->ReportL->GetSize().GetWidth(), reportWidth + 100);
    EXPECT_FALSE(window->ListShown(false));
}

// A dropped list closes when the pointer moves in its top row or left column,
// but not on the first movement over it, nor at its right or bottom edge.
TEST_F(FindReplaceWindow, DroppedListClosesAtItsTopAndLeftEdges) {
    struct Case {
        const char* Name;
        std::vector<wxPoint> Moves;
        bool StaysOpen;
    } cases[] = {
        {"first movement at the top", {{5, 0}}, true},
        {"top row after a movement inside", {{5, 5}, {5, 0}}, false},
        {"left column after a movement inside", {{5, 5}, {0, 7}}, false},
        {"right and bottom edges", {{5, 5}, {60, 5}, {5, 40}}, true},
    };
    for (const Case& c : cases) {
        window->ToggleList(false);
        ASSERT_TRUE(window->ListShown(false)) << c.Name;
        for (const wxPoint& p : c.Moves) window->PointerMovedInList(false, p.x, p.y);
        EXPECT_EQ(window->ListShown(false), c.StaysOpen) << c.Name;
        // ToggleList switches between open and closed. A list left open here would be closed by
        // the next case's first call, and its ASSERT would fail.
        if (window->ListShown(false)) window->ToggleList(false);
    }
}

// The history menu: "remove" takes the entry under the pointer, "save as"
// writes the list under the history's extension, "load from file" replaces
// the list from a file, and both close the lists.
TEST_F(FindReplaceWindow, HistoryMenuRemovesSavesAndLoads) {
    // The flag picks the box: false for find, true for replace. New entries go to the top, so this
    // order leaves "one", "two", "three".
    for (const char* e : {"three", "two", "one"}) window->AddToHistory(false, e);
    window->ToggleList(false);
    Pump();
    // Goes down pixel by pixel until the list reports its second entry, index 1, so the test needs
    // no row height. The limit of 200 turns a missing entry into a failure instead of an endless
    // loop.
    wxPoint second(5, 0);
    while (second.y < 200 && window->ListF->HitTest(second) != 1) ++second.y;
    ASSERT_LT(second.y, 200);
    window->RemoveHistoryEntryAt(false, second);
    EXPECT_EQ(window->FindHistory.Entries(), (std::vector<std::string>{"one", "three"}));
    // No entry lies at this height, so nothing is removed.
    window->RemoveHistoryEntryAt(false, wxPoint(2, 5000));  // under the last entry
    EXPECT_EQ(window->FindHistory.Entries().size(), 2u);

    window->SaveHistoryAs(false, folder / "saved.txt");
    EXPECT_FALSE(window->ListShown(false));
    // Makes the find history differ from the file. The replace side can then have "one" and
    // "three" only from the file, and the last check shows that neither that load nor the empty
    // path touched the find side.
    window->FindHistory.SetEntries({"other"});
    window->ReplaceCB->ChangeValue("typed");
    window->LoadHistoryFrom(true, folder / "saved.hf");
    EXPECT_EQ(window->ReplaceHistory.Entries(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(window->ReplaceCB->GetValue(), "typed");
    window->LoadHistoryFrom(false, std::string());  // a cancelled dialog
    EXPECT_EQ(window->FindHistory.Entries(), (std::vector<std::string>{"other"}));
}

// The toolkit's pop-up windows that are shown now (a text box's own Cut,
// Copy and Paste menu among them).
int ShownPopUps() {
    // Has the layout of GLib's GList, whose nodes are read through it, so the order of the three
    // pointers must stay.
    struct List {
        void* Data;
        List* Next;
        List* Prev;
    };
    using ListFn = List* (*)();
    using WidgetFn = int (*)(void*);
    using FreeFn = void (*)(List*);
    // The functions are looked up by name among the libraries already loaded, which spares the
    // test the GTK headers. Being static, the pointers are fetched once.
    static auto toplevels =
        reinterpret_cast<ListFn>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    static auto visible = reinterpret_cast<WidgetFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    static auto type =
        reinterpret_cast<WidgetFn>(dlsym(RTLD_DEFAULT, "gtk_window_get_window_type"));
    static auto release = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "g_list_free"));
    // A missing function gives -1, which the caller's ASSERT_GE catches; 0 would pass for "no
    // pop-ups".
    if (!toplevels || !visible || !type || !release) return -1;
    // GTK's own value for a pop-up window, GTK_WINDOW_POPUP.
    constexpr int PopUpWindow = 1;
    int shown = 0;
    List* all = toplevels();
    for (List* w = all; w; w = w->Next) shown += visible(w->Data) && type(w->Data) == PopUpWindow;
    // GTK hands over the list but not the windows in it, so the nodes alone are freed.
    release(all);
    return shown;
}

// Counts the pop-ups shown while the menu that a release of the right button
// brings up is open, and presses Esc in it.
class EscapeTheMenu : public wxTimer {
  public:
    // Fires once, after 300 ms. An open menu runs its own event loop and holds up the code that
    // opened it, so the count and the Esc have to come from a timer.
    EscapeTheMenu() { Start(300, true); }
    // Stays -1 until the timer has fired; the test waits for that.
    int Shown = -1;
    void Notify() override {
        // Counted before the key is sent, because Esc takes the menu away.
        Shown = ShownPopUps();
        wxUIActionSimulator().Char(WXK_ESCAPE);
    }
};

// A right click in the find box brings up the window's own menu of the box,
// never the toolkit's menu of a text box over it.
TEST_F(FindReplaceWindow, ARightClickInTheFindBoxShowsOnlyTheWindowsMenu) {
    window->Raise();
    Pump();
    wxUIActionSimulator sim;
    sim.MouseMove(window->FindCB->GetScreenRect().GetLeftTop() + wxPoint(10, 8));
    Pump();
    const int before = ShownPopUps();
    ASSERT_GE(before, 0);
    sim.MouseDown(wxMOUSE_BTN_RIGHT);
    // With the button still down, 20 calls of 5 turns each give a toolkit menu time to appear; the
    // count must not change.
    for (int i = 0; i < 20; ++i) Pump();
    EXPECT_EQ(ShownPopUps(), before);
    // Started before the button is released, since the release may not return until the menu is
    // closed.
    EscapeTheMenu escape;
    sim.MouseUp(wxMOUSE_BTN_RIGHT);
    const wxStopWatch waited;
    while (escape.Shown < 0 && waited.Time() < 5000) Pump();
    // The window's own menu, and that one alone.
    EXPECT_EQ(escape.Shown, before + 1);
}

TEST_F(FindReplaceWindow, RegExpModeSearchesDownWithItsOwnHistories) {
    window->ChooseDirection(true);
    window->AddToHistory(false, "plain word");
    window->ToggleRegExp(true);
    EXPECT_TRUE(window->DownB->GetValue());
    EXPECT_FALSE(window->UpB->IsEnabled());
    EXPECT_FALSE(window->WholeWordB->IsEnabled());
    EXPECT_TRUE(core::FileExists(cleaner::HistoryFiles(false).Find));  // plain pair saved
    EXPECT_EQ(window->ListF->GetCount(), 0u);                          // RegExp pair loaded
    // The dot stands for the "i" of "bird". As plain text "b.rd" is nowhere in the document, so a
    // hit proves that the pattern was used.
    window->FindCB->SetValue("b.rd");
    window->ClickFind();
    EXPECT_EQ(doc.ToUtf8(html::GetSelection(&doc).CreateRange().Text()), "bird");
    window->ToggleRegExp(false);
    EXPECT_TRUE(window->UpB->IsEnabled());
    // Leaving RegExp mode frees the up button but keeps the direction at down.
    EXPECT_TRUE(window->DownB->GetValue());
    EXPECT_EQ(window->ListF->GetString(0), "plain word");
    window->ToggleRegExp(true);
    CloseWindow();  // closing saves the pair in use
    EXPECT_TRUE(core::FileExists(cleaner::HistoryFiles(true).Find));
    EXPECT_FALSE(cleaner::FindState().FindWindowOpen);
}

TEST_F(FindReplaceWindow, GoesWithItsOwnerAndSavesTheHistories) {
    // Closes the fixture's window, which has no owner, so that Show makes a new one under the
    // frame.
    CloseWindow();
    auto* owner = new wxFrame(nullptr, wxID_ANY, "main");
    window = cleaner::FindReplaceWbF::Show(owner);
    window->AddToHistory(true, "kept");
    owner->Destroy();
    Pump();
    // The window went with its owner, so the pointer is just dropped; TearDown finds no instance
    // and closes nothing.
    window = nullptr;
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance(), nullptr);
    EXPECT_FALSE(cleaner::FindState().FindWindowOpen);
    EXPECT_EQ(cleaner::FindState().Window, nullptr);
    EXPECT_TRUE(core::FileExists(cleaner::HistoryFiles(false).Replace));
}

}  // namespace
