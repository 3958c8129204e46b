// The main window's own keys and its close, as a person meets them through
// the program's real start-up: the menus from the keyboard, a close taken
// back, and an import's outside tool cancelled with Esc.
#include <gtest/gtest.h>
#include <signal.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/TempProgramFolder.h"
#include "core/forms/MsgForm.h"
#include "importers/OutsideTools.h"
#include "mainwin/BookEvents.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/MainMenuBar.h"
#include "mainwin/forms/tests/PumpEvents.h"
#include "platform/webview/WebViewSurface.h"

namespace {

const char* const Story =
    "<HTML><BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:3; MARGIN-BOTTOM:245px\">"
    "<H2 id=BookTitle align=center>Title</H2>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First paragraph.</DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second paragraph.</DIV></BODY></HTML>";
const std::string Nbsp4 = "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0";

// Answers each box of the program once it is up: with the button that
// `Choose` picks (none: the first); remembers the texts and the buttons.
class BoxAnswerer : public wxTimer {
  public:
    using Choice = std::function<wxButton*(core::MsgForm&)>;
    BoxAnswerer() { Start(50); }
    Choice Choose;
    std::vector<std::string> Texts;
    std::vector<std::vector<std::string>> Buttons;
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        if (!box || !box->IsShown() || !box->IsModal() || box == answered_) return;
        answered_ = box;
        Texts.push_back(std::string(box->text1->GetLabel().utf8_str()));
        std::vector<std::string> shown;
        for (wxButton* b : {box->BoxBut, box->But2, box->But3})
            if (b && b->IsShown()) shown.push_back(std::string(b->GetLabel().utf8_str()));
        Buttons.push_back(shown);
        wxButton* button = Choose ? Choose(*box) : box->BoxBut;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

  private:
    core::MsgForm* answered_ = nullptr;
};

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetInstances();
        mainwin::OpeningWork().Use(nullptr);
    }
    void TearDown() override {
        if (form) {
            boxes.Choose = {};  // "yes" to a changed book
            form->Close(true);
            PumpEvents([] { return false; }, 150);
        }
        core::Instances().Release();
        core::ResetInstances();
    }
    void Start(const std::string& book) {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        const std::string path = folder / "story.html0";
        core::WriteWholeFile(path, book);
        form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(path)}});
        ASSERT_TRUE(form);
        ASSERT_TRUE(PumpEvents([&] { return form->ReadyCount() >= 1; }));
    }
    // A click at a screen point of the book, once its release has reached
    // the model's handlers (a key pressed before may overtake it).
    bool ClickAt(const wxPoint& at) {
        mainwin::BookEvents().LastUpPoint = {-1, -1};
        sim.MouseMove(at);
        sim.MouseClick();
        return PumpEvents([] {
            const mainwin::BookEventState& s = mainwin::BookEvents();
            return s.LastUpPoint.Y != -1 && !s.LeftButtonDown;
        });
    }
    // The book view has the keyboard after a click into the first paragraph
    // (a caret put elsewhere afterwards is told apart from the click's).
    void FocusView() {
        wxWindow* view = form->BookView().View();
        auto focused = [&] {
            std::string f;
            return form->BookView().Script("String(document.hasFocus())", &f) && f == "true";
        };
        for (int attempt = 0; attempt < 5; ++attempt) {
            ClickAt(BlockPoint(1));
            view->SetFocus();
            if (PumpEvents(focused, 1000)) return;
        }
        ADD_FAILURE() << "the book view did not get the focus";
    }
    // The screen point of the middle of top block i's first line.
    wxPoint BlockPoint(int block) {
        webview::WebViewSurface& view = form->BookView();
        std::string r;
        view.Script("(function(){var b=fc.known[" + std::to_string(block) +
                        "].getBoundingClientRect(); return "
                        "Math.round(b.left+b.width/2)+','+Math.round(b.top+8);})()",
                    &r);
        const double z = view.View()->GetZoomFactor();
        const int x = std::atoi(r.c_str()), y = std::atoi(r.substr(r.find(',') + 1).c_str());
        return view.View()->ClientToScreen(
            wxPoint(static_cast<int>(x * z), static_cast<int>(y * z)));
    }
    // The caret at `offset` in the text of top block i, in the view.
    bool CaretAt(int block, int offset) {
        webview::WebViewSurface& view = form->BookView();
        const std::string js = "(function(){var t=fc.known[" + std::to_string(block) +
                               "].lastChild; var r=document.createRange(); r.setStart(t," +
                               std::to_string(offset) +
                               "); r.collapse(true); var s=getSelection(); s.removeAllRanges(); "
                               "s.addRange(r); return 'ok';})()";
        return view.Script(js) &&
               PumpEvents([&] { return view.Selection().FocusBlock == block; }, 5000);
    }
    // Types at the end of the second paragraph, the keyboard in the view
    // after a click below the text, as the program's other typing tests do
    // (their pause lets the click's own handling finish).
    void TypeAtEndOfSecondParagraph(const char* text) {
        webview::WebViewSurface& view = form->BookView();
        const std::string atEnd =
            "(function(){var t=fc.known[2].lastChild; var r=document.createRange(); "
            "r.setStart(t,t.data.length); r.collapse(true); var s=getSelection(); "
            "s.removeAllRanges(); s.addRange(r); return 'ok';})()";
        ASSERT_TRUE(view.Script(atEnd));
        wxWindow* w = view.View();
        auto focused = [&] {
            std::string f;
            return view.Script("String(document.hasFocus())", &f) && f == "true";
        };
        bool hasFocus = false;
        for (int attempt = 0; attempt < 5 && !hasFocus; ++attempt) {
            sim.MouseMove(w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y - 20)));
            sim.MouseClick();
            w->SetFocus();
            PumpEvents([] { return false; }, 200);
            hasFocus = PumpEvents(focused, 1000);
        }
        ASSERT_TRUE(hasFocus);
        ASSERT_TRUE(view.Script(atEnd));
        sim.Text(text);
    }
    std::string BlockText(int i) {
        auto blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc());
        return blocks[i]->IsElement() ? form->FileDoc()->ToUtf8(blocks[i]->AsElement()->InnerText())
                                      : "";
    }

    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
    wxUIActionSimulator sim;
    BoxAnswerer boxes;
};

// Alt alone opens the bar at "File" (which has no free letter), the free
// letters open their menus, and the book's own Alt keys still work and open
// no menu. A closed menu has the book painted again.
TEST_F(WindowKeys, LoneAltAndTheFreeLettersOpenTheMenusAndTheBooksAltKeysStay) {
    Start(Story);
    mainwin::MainMenuBar& menus = form->Menus();
    std::vector<int> opened;
    int closed = 0;
    form->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        for (int i = 0; i < 11; ++i)
            if (menus.TopMenu(i) == e.GetMenu()) opened.push_back(i);
        e.Skip();
    });
    form->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& e) {
        ++closed;
        e.Skip();
    });
    FocusView();
    auto closeMenu = [&] {
        const int before = closed, repaints = form->BookViewRepaints();
        sim.Char(WXK_ESCAPE);
        EXPECT_TRUE(PumpEvents([&] { return closed > before; }));
        EXPECT_GT(form->BookViewRepaints(), repaints);
    };

    sim.KeyDown(WXK_ALT);
    sim.KeyUp(WXK_ALT);
    ASSERT_TRUE(PumpEvents([&] { return !opened.empty(); })) << "Alt alone opened no menu";
    EXPECT_EQ(opened, std::vector<int>{0});
    // The arrows walk on to "Edit".
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpEvents([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1], 1);
    closeMenu();

    opened.clear();
    sim.Char('b', wxMOD_ALT);
    ASSERT_TRUE(PumpEvents([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<int>{8});  // Make eBooks
    closeMenu();

    // Alt+T is the book's: the paragraph becomes a title, no menu opens
    // (Alt+D after it opens "Edit" and nothing came before it).
    FocusView();
    ASSERT_TRUE(ClickAt(BlockPoint(2)));
    opened.clear();
    html::Document* doc = form->FileDoc();
    sim.Char('t', wxMOD_ALT);
    ASSERT_TRUE(PumpEvents([&] {
        return doc->Body()->InnerHtml().find("<SPAN id=title>") != std::string::npos;
    })) << doc->Body()->InnerHtml();
    sim.Char('d', wxMOD_ALT);
    ASSERT_TRUE(PumpEvents([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<int>{1});
    closeMenu();
}

// A close pressed by mistake is taken back with "cancel": the program stays,
// the edit stays, the view takes new typing, and a save keeps both.
TEST_F(WindowKeys, CancelAtTheClosePromptKeepsTheProgramAndTheEdits) {
    Start(Story);
    core::Settings().NotSaved = true;
    TypeAtEndOfSecondParagraph("xyz");
    ASSERT_TRUE(PumpEvents([&] { return BlockText(2) == Nbsp4 + "Second paragraph.xyz"; }))
        << form->FileDoc()->Body()->InnerHtml();
    ASSERT_FALSE(core::Session().BookSaved);

    wxWeakRef<mainwin::Form1> alive(form);
    boxes.Choose = [](core::MsgForm& box) { return box.But3; };
    form->Close();
    ASSERT_TRUE(PumpEvents([&] { return !boxes.Texts.empty() && !core::MsgForm::Current(); }));
    boxes.Choose = {};
    ASSERT_EQ(boxes.Buttons.size(), 1u);
    EXPECT_EQ(boxes.Buttons[0], (std::vector<std::string>{"yes", "no", "cancel"}));
    // Whatever the close had armed has run out by now.
    PumpEvents([] { return false; }, 300);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(BlockText(2), Nbsp4 + "Second paragraph.xyz");

    TypeAtEndOfSecondParagraph("abc");
    ASSERT_TRUE(PumpEvents([&] { return BlockText(2) == Nbsp4 + "Second paragraph.xyzabc"; }))
        << BlockText(2);
    std::string shown;
    EXPECT_TRUE(form->BookView().Script("fc.known[2].textContent", &shown));
    EXPECT_EQ(shown, Nbsp4 + "Second paragraph.xyzabc");
    wxCommandEvent save(wxEVT_MENU, form->Menus().Item("MnSave")->GetId());
    form->GetEventHandler()->ProcessEvent(save);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_NE(core::ReadWholeFile(folder / "story.html0").find("Second paragraph.xyzabc"),
              std::string::npos);

    // Closed for real now: no question, the book was saved.
    form->Close();
    EXPECT_TRUE(PumpEvents([&] { return !alive; }));
    form = nullptr;
    EXPECT_EQ(boxes.Texts.size(), 1u);
}

// An import waits on an outside tool that would run long: Esc ends it and the
// programs it started, a message says so, and the book shown before stays.
TEST_F(WindowKeys, EscCancelsALongImportToolAndKeepsTheShownBook) {
    Start(Story);
    const std::string started = folder / "tool-started";
    // The number is written aside and renamed: the file is whole once it is there.
    const std::string fsStarted = core::ToFsPath(started);
    core::WriteWholeFile(folder / "pdftohtml", "#!/bin/sh\necho $$ > '" + fsStarted +
                                                   ".part' && mv '" + fsStarted + ".part' '" +
                                                   fsStarted + "'\nexec sleep 600\n");
    std::filesystem::permissions(folder.Fs() + "/pdftohtml", std::filesystem::perms::owner_all);
    std::filesystem::copy_file(FC_HARBOUR_PDF, folder.Fs() + "/long.pdf");
    // Should Esc not reach it, the tool's own bound ends the wait.
    importers::BookTools().BaseLimits.Seconds = 60;
    FocusView();

    bool pressed = false;
    wxTimer escape;
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (pressed || !core::FileExists(started) || !core::ShellWait().BoundedRunWaiting) return;
        pressed = true;
        sim.Char(WXK_ESCAPE);
    });
    escape.Start(50);
    std::string path = folder / "long.pdf";
    {
        // The import waits inside the program's running event loop, as it
        // does after the start-up.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        form->Show_book(path);
    }
    escape.Stop();
    ASSERT_TRUE(pressed) << (boxes.Texts.empty() ? "" : boxes.Texts[0]);
    ASSERT_TRUE(PumpEvents([&] { return !boxes.Texts.empty(); }));
    EXPECT_NE(boxes.Texts[0].find("pdftohtml was cancelled"), std::string::npos) << boxes.Texts[0];
    const int pid = std::atoi(core::ReadWholeFile(started).c_str());
    ASSERT_GT(pid, 0);
    EXPECT_NE(kill(pid, 0), 0) << "the tool still runs";
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "story");
    std::string text;
    EXPECT_TRUE(form->BookView().Script("document.body.innerText", &text));
    EXPECT_NE(text.find("Second paragraph."), std::string::npos) << text;
    EXPECT_EQ(core::ReadWholeFile(folder / "story.html0"), Story);
}

}  // namespace
