// Every window as a person first sees it, opened through the program's real
// start-up and menus: nothing cut, overlapping, off-screen or too small to
// read, and no size warning from the toolkit while it comes up.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bookdoc/forms/BookOrganizerF.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/DhtmlEditorF.h"
#include "cleaner/forms/FindReplaceFragmentF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "cleaner/forms/FontDlgF.h"
#include "cleaner/forms/frmFind.h"
#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/InputSettingsF.h"
#include "core/forms/MsgForm.h"
#include "core/forms/SetPathF.h"
#include "corrector/forms/FontsReaderF.h"
#include "corrector/forms/SpecialCharactersF.h"
#include "corrector/forms/ToolFloatF.h"
#include "devfonts/forms/RocketManF.h"
#include "devfonts/forms/WidthTableF.h"
#include "editops/forms/InsertTableF.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "hyphen/forms/TtfWidthTableF.h"
#include "hyphen/forms/TtfWidthTestF.h"
#include "importers/forms/EncodingF.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/BookEvents.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/MainMenuBar.h"
#include "mainwin/forms/UnRarF.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/HelpPanes.h"
#include "navhelp/forms/WbF.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "platform/archive/tests/ZipBuilder.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"
#include "platform/wintest/WindowManager.h"
#include "reader2/forms/ReaderAddFontF.h"
#include "reader2/forms/ReaderF.h"
#include "rocket/forms/RocketF.h"
#include "textlib/HtmlTextState.h"
#include "toolbar/forms/frmTBCustomise.h"

namespace {

using Finder = std::function<wxTopLevelWindow*()>;

// The first shown top-level window of the class.
template <class Window>
Finder Top() {
    return []() -> wxTopLevelWindow* {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* t = dynamic_cast<Window*>(w); t && t->IsShown()) return t;
        return nullptr;
    };
}

// Looks at a window once it is up. A modal window is looked at from its own
// loop (its opening returns only once it has closed) and then closed; any
// other after its opening has returned, never from inside a wait of the
// program's (a script call into a view), where pumping events is not safe.
// A modal window is closed by `close`, by default as Esc would.
using Closer = std::function<void(wxDialog*)>;

class WindowLooker : public wxTimer {
  public:
    WindowLooker(Finder find, Closer close) : find_(std::move(find)), close_(std::move(close)) {
        Start(20);
    }
    bool Looked = false;
    std::vector<std::string> Faults;
    wxRect Place;
    void Notify() override {
        auto* dialog = dynamic_cast<wxDialog*>(find_());
        if (Looked || !dialog || !dialog->IsShown() || !dialog->IsModal()) return;
        LookAt(dialog);
        if (close_)
            close_(dialog);
        else
            dialog->EndModal(wxID_CANCEL);
    }
    void LookAt(wxTopLevelWindow* w) {
        Stop();
        Looked = true;
        wintest::SettleWindow(w);
        Faults = wintest::ReadabilityFaults(w);
        Place = w->GetScreenRect();
    }

  private:
    Finder find_;
    Closer close_;
};

// The left edge that puts the window at the screen's right edge.
int ScreenWidthFor(wxWindow* w) {
    return wxGetDisplaySize().x - w->GetSize().x;
}

class ReadableWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // FC_TEST_DESKTOP=laptop: every window framed by a laptop's desktop.
        if (const char* desktop = std::getenv("FC_TEST_DESKTOP");
            desktop && std::string(desktop) == "laptop") {
            laptop.emplace(wintest::Desktop::Laptop);
            ASSERT_EQ(laptop->Problem(), "");
        }
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        mainwin::OpeningWork().Use(nullptr);
        const std::string book = core::ToFsPath(folder / "night.html0");
        core::WriteWholeFile(folder / "night.html0",
                             "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                             "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>");
        form = mainwin::StartFoliocrafter({folder.Fs(), {book}});
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(Pump([&] { return form->ReadyCount() >= 1; }));
    }
    void TearDown() override {
        // The window is gone before the next test's starts: its end takes
        // the main window's commands away, also from a window opened since.
        wxWeakRef<wxWindow> main(form);
        if (form) form->Close(true);
        // (The last window of the program is not hidden when it closes: no
        // event wakes the idle time in which it is deleted.)
        EXPECT_TRUE(Pump([&] {
            wxWakeUpIdle();
            return !main;
        }));
        Pump([] { return false; }, 150);
        core::Instances().Release();
        core::ResetInstances();
    }
    static bool Pump(const std::function<bool()>& pred, int ms = 10000) {
        return webview::WebViewSurface::PumpUntil(pred, ms);
    }
    // Runs a menu item of the main window by its name, as a click would.
    void RunMenuItem(const char* name) {
        mainwin::MainMenuBar& menus = form->Menus();
        wxMenuItem* item = menus.Item(name);
        ASSERT_NE(item, nullptr) << name;
        for (int i = 0; menus.TopMenu(i); ++i) {
            wxMenuEvent refresh(wxEVT_MENU_OPEN, 0, menus.TopMenu(i));
            form->GetEventHandler()->ProcessEvent(refresh);
        }
        ASSERT_TRUE(item->IsEnabled()) << name;
        wxCommandEvent run(wxEVT_MENU, item->GetId());
        form->GetEventHandler()->ProcessEvent(run);
    }
    // Runs the make-e-book item whose label starts with `label`.
    void RunMakeEbooksItem(const char* label) {
        wxMenu* makeEbooks = form->Menus().TopMenu(8);
        wxMenuEvent refresh(wxEVT_MENU_OPEN, 0, makeEbooks);
        form->GetEventHandler()->ProcessEvent(refresh);
        for (wxMenuItem* i : makeEbooks->GetMenuItems()) {
            if (!i->GetItemLabelText().StartsWith(label) || !i->IsEnabled()) continue;
            wxCommandEvent run(wxEVT_MENU, i->GetId());
            form->GetEventHandler()->ProcessEvent(run);
            return;
        }
        FAIL() << "no item " << label;
    }
    // Runs a menu item of the Book Cleaner, which it opens first.
    void RunCleanerMenuItem(const char* name) {
        RunMenuItem("MnBookCleaner");
        cleaner::CleanUpF* cleanerWindow = cleaner::CleanUpF::Instance();
        ASSERT_NE(cleanerWindow, nullptr);
        wxMenuItem* item = cleanerWindow->MenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        wxCommandEvent run(wxEVT_MENU, item->GetId());
        cleanerWindow->GetEventHandler()->ProcessEvent(run);
    }
    // Opens a window with `open`, finds it with `find` and checks it at its
    // first size; the window stays open unless it was modal.
    void ExpectReadable(const std::function<void()>& open, const Finder& find,
                        const Closer& close = {}) {
        wintest::ToolkitWarnings warnings;
        WindowLooker looker(find, close);
        open();
        if (!looker.Looked) {
            ASSERT_TRUE(Pump([&] {
                wxTopLevelWindow* w = find();
                return w && w->IsShown();
            })) << "the window did not come up";
            looker.LookAt(find());
        }
        std::string faults;
        for (const std::string& f : looker.Faults) faults += "\n  " + f;
        EXPECT_TRUE(looker.Faults.empty())
            << "at " << looker.Place.x << ',' << looker.Place.y << ' ' << looker.Place.width << 'x'
            << looker.Place.height << faults;
        std::string seen;
        for (const std::string& w : warnings.Seen()) seen += "\n  " + w;
        EXPECT_TRUE(warnings.Seen().empty()) << seen;
        place = looker.Place;
    }

    // The toolkit's warnings from the start-up on (until a window's own check
    // takes them).
    std::optional<wintest::WindowManager> laptop;
    wintest::ToolkitWarnings startWarnings;
    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
    wxRect place;  // where the last window checked stood
};

TEST_F(ReadableWindows, ReaderF) {
    ExpectReadable([&] { RunMakeEbooksItem("Kavo Reader (lrf)"); },
                   [] { return reader2::ReaderF::Current(); });
    reader2::ReaderF::Current()->Close(true);
}

TEST_F(ReadableWindows, MakeLrfF) {
    ExpectReadable([&] { RunMakeEbooksItem("Kavo Varnel (lrf)"); },
                   [] { return lrf::MakeLrfF::Current(); });
    // Closed and opened again, it comes back as it was.
    const wxRect first = place;
    lrf::MakeLrfF::Current()->Close(true);
    Pump([] { return false; }, 100);
    ExpectReadable([&] { RunMakeEbooksItem("Kavo Varnel (lrf)"); },
                   [] { return lrf::MakeLrfF::Current(); });
    EXPECT_EQ(place.GetSize(), first.GetSize());
}

// The buttons of a page whose text runs over their edge, and those drawn
// over another, by their text.
// The page's buttons ("buttons: N") and those whose text is wider than their
// room or that are drawn over another.
const char* const CutPageButtons =
    "(function(){var out=[],b=document.querySelectorAll('button');"
    "out.push('buttons: '+b.length);"
    "for(var i=0;i<b.length;++i){var r=b[i].getBoundingClientRect(),s=getComputedStyle(b[i]);"
    "var t=document.createRange();t.selectNodeContents(b[i]);"
    "var room=b[i].clientWidth-parseFloat(s.paddingLeft)-parseFloat(s.paddingRight);"
    "if(t.getBoundingClientRect().width>room+1)out.push('cut '+b[i].innerText);"
    "for(var j=i+1;j<b.length;++j){var q=b[j].getBoundingClientRect();"
    "if(r.left<q.right&&q.left<r.right&&r.top<q.bottom&&q.top<r.bottom)"
    "out.push(b[i].innerText+' over '+b[j].innerText);}}return out.join('; ');})()";

// The page's fields and buttons that reach past the right edge of what the
// view shows, by their id (the view's width first).
const char* const FieldsPastTheEdge =
    "(function(){var w=document.documentElement.clientWidth,out=['width '+w];"
    "var f=document.querySelectorAll('input,textarea,button');"
    "for(var i=0;i<f.length;++i){var r=f[i].getBoundingClientRect();"
    "if(r.width>0&&r.right>w)out.push(f[i].id+' '+Math.round(r.left)+'-'+Math.round(r.right));}"
    "return out.join('; ');})()";

TEST_F(ReadableWindows, MakeFb2F) {
    // The book makers' refresh after the load shows the window's page anew:
    // it comes first.
    ASSERT_TRUE(Pump([&] { return !form->LoadStepsPending(); }));
    ExpectReadable([&] { RunMakeEbooksItem("Vuvider Book (fb2)"); },
                   [] { return fb2::MakeFb2F::Current(); });
    // The description page's own buttons show their words.
    fb2::MakeFb2F* window = fb2::MakeFb2F::Current();
    std::string cut;
    ASSERT_TRUE(window->FB2Header->Script(CutPageButtons, &cut));
    EXPECT_EQ(cut.rfind("buttons: ", 0), 0u) << cut;
    EXPECT_NE(cut, "buttons: 0");
    EXPECT_EQ(cut.find(';'), std::string::npos) << cut;
    // Every field of the description ends inside the view.
    std::string past;
    ASSERT_TRUE(window->FB2Header->Script(FieldsPastTheEdge, &past));
    EXPECT_EQ(past.find(';'), std::string::npos) << past;
}

TEST_F(ReadableWindows, Fb2Description) {
    core::WriteWholeFile(core::JoinPath(core::Session().BookFolder, "nightDescription.html0"),
                         "<HTML><BODY><DIV>A kept description</DIV></BODY></HTML>");
    ExpectReadable([] { mainwin::RunEventCommand("ShowFf2Description"); },
                   [] { return fb2::Fb2Description::Current(); });
}

TEST_F(ReadableWindows, MakeFcFileF) {
    ExpectReadable([&] { RunMakeEbooksItem("Foliocrafter (html0)"); },
                   [] { return bookdoc::MakeFcFileF::Current(); });
}

TEST_F(ReadableWindows, LrsValidator) {
    ExpectReadable([&] { RunMenuItem("MnLrsValidator"); },
                   [] { return lrf::LrsValidator::Current(); });
    // It stands clear of the main window's menu bar.
    const wxRect menuBar = form->GetMenuBar()->GetScreenRect();
    EXPECT_FALSE(place.Intersects(menuBar));
}

// The windows of the editor, each opened from the menu a person uses.
TEST_F(ReadableWindows, FindReplaceWbF) {
    ExpectReadable([&] { RunMenuItem("MnFindReplace"); }, Top<cleaner::FindReplaceWbF>());
}

// The program on a desktop whose window manager frames its windows, as a
// person's does: the frame's size reaches a window only after it was sized.
class ReadableWindowsFramed : public ReadableWindows {
  protected:
    wintest::WindowManager desktop;
};

TEST_F(ReadableWindowsFramed, FindReplaceWbF) {
    ASSERT_EQ(desktop.Problem(), "");
    ExpectReadable([&] { RunMenuItem("MnFindReplace"); }, Top<cleaner::FindReplaceWbF>());
}

TEST_F(ReadableWindows, TtfWidthTestF) {
    ExpectReadable([&] { RunMenuItem("MnTtfFontViewer"); }, Top<hyphen::TtfWidthTestF>());
}

TEST_F(ReadableWindows, TtfWidthTableF) {
    RunMakeEbooksItem("Kavo Varnel (lrf)");
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    ExpectReadable(
        [&] {
            wxCommandEvent open(wxEVT_BUTTON, lrfWindow->MakeWidthTableB->GetId());
            lrfWindow->MakeWidthTableB->GetEventHandler()->ProcessEvent(open);
        },
        Top<hyphen::TtfWidthTableF>());
}

TEST_F(ReadableWindows, CleanUpF) {
    ExpectReadable([&] { RunMenuItem("MnBookCleaner"); }, Top<cleaner::CleanUpF>());
    // It stands beside the main window, not over all of it.
    EXPECT_NE(place, form->GetScreenRect());
}

// The comment of the rules in a viewer of its own, as the comment page's
// menu shows it ("show in new window").
TEST_F(ReadableWindows, BookCleanerCommentInNewWindow) {
    RunMenuItem("MnBookCleaner");
    cleaner::CleanUpF* cleanerWindow = cleaner::CleanUpF::Instance();
    ASSERT_NE(cleanerWindow, nullptr);
    ExpectReadable(
        [&] { cleanerWindow->RunCommand(cleaner::CleanerCommand::ShowCommentInNewWindow, true); },
        []() -> wxTopLevelWindow* {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* t = dynamic_cast<navhelp::WbF*>(w);
                    t && t->GetTitle().StartsWith(" Book Cleaner Comments: "))
                    return t;
            return nullptr;
        });
}

TEST_F(ReadableWindows, BookOrganizerF) {
    ExpectReadable([&] { RunMenuItem("MnOrganizeBooks"); }, Top<bookdoc::BookOrganizerF>());
}

TEST_F(ReadableWindows, InputSettingsF) {
    ExpectReadable([&] { RunMenuItem("MnSettings"); }, Top<core::InputSettingsF>());
}

TEST_F(ReadableWindows, ColorsF1) {
    ExpectReadable([&] { RunMenuItem("MnColorsAo"); }, Top<pictures::ColorsF1>());
}

TEST_F(ReadableWindows, SpellCheckF) {
    ExpectReadable([&] { RunMenuItem("MnSpellCheck"); }, Top<convert::SpellCheckF>());
}

TEST_F(ReadableWindows, ToolFloatF) {
    // With the main window at the screen's right edge the corrector lies over
    // it, below its menus.
    form->Move(ScreenWidthFor(form), form->GetPosition().y);
    Pump([] { return false; }, 100);
    ExpectReadable([&] { RunMenuItem("MnBookCorrector"); }, Top<corrector::ToolFloatF>());
    EXPECT_FALSE(place.Intersects(form->GetMenuBar()->GetScreenRect()));
}

TEST_F(ReadableWindows, EncodingF) {
    ExpectReadable([&] { RunMenuItem("MnEncoding"); }, Top<importers::EncodingF>());
}

TEST_F(ReadableWindows, SpecialCharactersF) {
    ExpectReadable([&] { RunMenuItem("MnSpecialCharacters"); },
                   Top<corrector::SpecialCharactersF>());
}

TEST_F(ReadableWindows, FontsReaderF) {
    ExpectReadable([&] { RunMenuItem("MnFontsAo"); }, Top<corrector::FontsReaderF>());
}

TEST_F(ReadableWindows, Fb2SectionEditorF) {
    ExpectReadable([&] { RunMenuItem("MnVuviderBookSectionEditor"); },
                   Top<fb2::Fb2SectionEditorF>());
}

TEST_F(ReadableWindows, frmTBCustomise) {
    ExpectReadable([&] { RunMenuItem("MnToolbar"); }, Top<toolbar::frmTBCustomise>());
}

TEST_F(ReadableWindows, InsertTableF) {
    ExpectReadable([&] { RunMenuItem("MnInsertTable"); }, Top<editops::InsertTableF>());
}

TEST_F(ReadableWindows, ColorElementsF) {
    RunMenuItem("MnSettings");
    core::InputSettingsF* settings = core::InputSettingsF::Instance();
    ASSERT_NE(settings, nullptr);
    ExpectReadable(
        [&] {
            wxCommandEvent open(wxEVT_BUTTON, settings->SetColorsB->GetId());
            open.SetEventObject(settings->SetColorsB);
            settings->SetColorsB->GetEventHandler()->ProcessEvent(open);
        },
        Top<pictures::ColorElementsF>());
}

TEST_F(ReadableWindows, FontDlgF) {
    ExpectReadable([&] { RunCleanerMenuItem("MnTableFontU"); }, Top<cleaner::FontDlgF>());
}

TEST_F(ReadableWindows, DhtmlEditorF) {
    ExpectReadable([&] { RunCleanerMenuItem("MnCommentEditorU"); }, Top<cleaner::DhtmlEditorF>());
}

TEST_F(ReadableWindows, UnRarF) {
    // An archive of two books asks which one to open; the first is chosen.
    const std::string zip = folder / "books.zip";
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(zip),
        {{"one.html0", "<HTML><BODY><DIV align=justify>First book.</DIV></BODY></HTML>"},
         {"two.html0", "<HTML><BODY><DIV align=justify>Second book.</DIV></BODY></HTML>"}}));
    std::string path = zip;
    ExpectReadable([&] { form->Show_book(path); }, Top<mainwin::UnRarF>(),
                   [](wxDialog* d) {
                       static_cast<mainwin::UnRarF*>(d)->Logic.ClickItem(0);
                       d->EndModal(wxID_OK);
                   });
}

TEST_F(ReadableWindows, SpellInfoF) {
    ExpectReadable([&] { form->ShowWaitWindow("Saving", "...saving file and settings..."); },
                   [] { return convert::SpellInfoF::Instance(); });
    form->ShowWaitWindow("", "");
}

TEST_F(ReadableWindows, MsgForm) {
    // The widest box: a question of several lines, two buttons and a tick.
    ExpectReadable(
        [] {
            core::MsgAsk("the file has been changed\r\nsave the changes?", "Foliocrafter", "yes",
                         "no", "do not ask again");
        },
        [] { return core::MsgForm::Current(); });
}

TEST_F(ReadableWindows, SetPathF) {
    RunMenuItem("MnSettings");
    core::InputSettingsF* settings = core::InputSettingsF::Instance();
    ASSERT_NE(settings, nullptr);
    ExpectReadable(
        [&] {
            wxCommandEvent open(wxEVT_BUTTON, settings->SetPathB->GetId());
            open.SetEventObject(settings->SetPathB);
            settings->SetPathB->GetEventHandler()->ProcessEvent(open);
        },
        Top<core::SetPathF>());
}

TEST_F(ReadableWindows, InsertHTMLPicture) {
    ExpectReadable([] { mainwin::RunEventCommand("ShowInsertPicture"); },
                   Top<pictures::InsertHTMLPicture>());
}

TEST_F(ReadableWindows, RocketPicPreviewF) {
    // A picture wider than the device's screen shows the width warning too.
    const std::string picture = folder / "wide.png";
    imaging::Picture wide;
    wide.Create(400, 100, {0, 0, 0});
    ASSERT_TRUE(wide.Save(core::ToFsPath(picture), imaging::FormatForExtension("png")));
    mainwin::RunEventCommand("ShowInsertPicture");
    pictures::InsertHTMLPicture* dialog = pictures::InsertHTMLPicture::Instance();
    ASSERT_NE(dialog, nullptr);
    dialog->TakeBrowsedPicture(picture);
    ASSERT_TRUE(dialog->RocketPreviewEnabled());
    ExpectReadable([&] { dialog->ClickRocketPreview(); },
                   [] { return pictures::RocketPicPreviewF::Instance(); });
}

// The find window of a rich-text box of html codes.
TEST_F(ReadableWindows, frmFind) {
    auto* owner = new wxFrame(form, wxID_ANY, "codes");
    auto* box = new wxTextCtrl(owner, wxID_ANY, "<b>cat</b>", wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_RICH2);
    cleaner::frmFind* window = nullptr;
    ExpectReadable([&] { window = cleaner::frmFind::SearchRtfText(box); },
                   [&]() -> wxTopLevelWindow* { return window; });
    if (window) window->Destroy();
    owner->Destroy();
}

// The fragment editor's find window, over an editor with no fragment loaded.
TEST_F(ReadableWindows, FindReplaceFragmentF) {
    struct NoFragment : cleaner::IFragmentEditor {
        html::Document* Document() override { return nullptr; }
        double WindowTop() override { return 0; }
        double WindowLeft() override { return 0; }
        double ViewTop() override { return 0; }
        double ViewLeft() override { return 0; }
    } editor;
    ExpectReadable([&] { cleaner::FindReplaceFragmentF::Show(form, editor); },
                   [] { return cleaner::FindReplaceFragmentF::Instance(); });
    cleaner::FindReplaceFragmentF::Instance()->Destroy();
}

// The long-text window of a message, as an import's style-sheet check shows it.
TEST_F(ReadableWindows, MsgFormTextF) {
    ExpectReadable(
        [] {
            core::MyMsgText("the book's style sheets were not found:\r\nbook.css\r\nprint.css",
                            " Cascading Style Sheets not found", 0, 0, true, false);
        },
        Top<core::MsgFormTextF>());
    Top<core::MsgFormTextF>()()->Close(true);
}

// The external font chooser of the Kavo Reader window's styles, modal.
TEST_F(ReadableWindows, ReaderAddFontF) {
    RunMakeEbooksItem("Kavo Reader (lrf)");
    reader2::ReaderF* reader = reader2::ReaderF::Current();
    ASSERT_NE(reader, nullptr);
    auto* add = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("Fontadd", reader));
    ASSERT_NE(add, nullptr);
    ExpectReadable(
        [&] {
            wxCommandEvent click(wxEVT_BUTTON, add->GetId());
            click.SetEventObject(add);
            add->GetEventHandler()->ProcessEvent(click);
        },
        Top<reader2::ReaderAddFontF>());
    reader->Close(true);
}

// The width table of the Rocket font manager: a double click on its label.
TEST_F(ReadableWindows, WidthTableF) {
    RunMakeEbooksItem("REB1100/Rocket eBook (rb)");
    rocket::RocketF* rocketWindow = rocket::RocketF::Current();
    ASSERT_NE(rocketWindow, nullptr);
    wxCommandEvent manage(wxEVT_BUTTON, rocketWindow->FontManB->GetId());
    rocketWindow->FontManB->GetEventHandler()->ProcessEvent(manage);
    devfonts::RocketManF* manager = devfonts::RocketManF::Current();
    ASSERT_NE(manager, nullptr);
    ExpectReadable(
        [&] {
            wxMouseEvent twice(wxEVT_LEFT_DCLICK);
            twice.SetEventObject(manager->Label3);
            manager->Label3->GetEventHandler()->ProcessEvent(twice);
        },
        Top<devfonts::WidthTableF>());
    Top<devfonts::WidthTableF>()()->Close(true);
    manager->Close(true);
    rocketWindow->Close(true);
}

// The help window's find box, from F1's help and its "find".
TEST_F(ReadableWindows, HelpFindBox) {
    const std::filesystem::path help =
        std::filesystem::path(FC_SOURCE_SAMPLE).parent_path().parent_path();
    std::filesystem::copy(help, std::filesystem::path(folder.Fs()) / "help",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    RunMenuItem("MnFoliocrafterHelp");
    ASSERT_TRUE(Pump([] {
        navhelp::HelpForm* h = navhelp::HelpForm::Instance();
        return h && h->PagesDone() >= 1;
    }));
    navhelp::HelpForm* helpWindow = navhelp::HelpForm::Instance();
    ExpectReadable(
        [&] {
            wxCommandEvent find(wxEVT_BUTTON, helpWindow->FindB->GetId());
            find.SetEventObject(helpWindow->FindB);
            helpWindow->FindB->GetEventHandler()->ProcessEvent(find);
        },
        Top<navhelp::HelpFindBox>());
    helpWindow->Close(true);
}

// The main window itself, as a fresh start shows it: at its first size, wide
// enough for its whole toolbar, the book view filling the room between the
// toolbar and the status line, and started without a warning of the toolkit.
TEST_F(ReadableWindows, Form1) {
    std::string seen;
    for (const std::string& w : startWarnings.Seen()) seen += "\n  " + w;
    EXPECT_TRUE(startWarnings.Seen().empty()) << seen;
    ExpectReadable([] {}, [&]() -> wxTopLevelWindow* { return form; });
    const core::GlobalDefinitions& g = core::Globals();
    EXPECT_EQ(place.height, std::lround(g.DefaultWindowHeight / g.TwipsPerPixelY));
    EXPECT_GE(place.width, std::lround(g.DefaultWindowWidth / g.TwipsPerPixelX));
    const wxRect view = form->BookView().View()->GetRect();
    EXPECT_EQ(view.GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(view.height, form->GetClientSize().y);
    EXPECT_GT(view.width, form->GetClientSize().x / 2);
}

// The main window framed by a desktop's window manager: the frame takes its
// borders from the window's width, and the whole toolbar still shows.
TEST_F(ReadableWindowsFramed, Form1) {
    ASSERT_EQ(desktop.Problem(), "");
    ExpectReadable([] {}, [&]() -> wxTopLevelWindow* { return form; });
}

// The main window after a save of an imported book with a long file name:
// the status bar shows the whole working file that the book went to; in a
// narrower window it shortens the path in its middle, and the file's name
// stays in sight.
TEST_F(ReadableWindows, Form1AfterASave) {
    const std::string name = "Twain, Mark - The Adventures of Tom Sawyer (illustrated edition)";
    const std::string book = folder / (name + ".txt");
    core::WriteWholeFile(book,
                         "The Adventures of Tom Sawyer\r\n\r\n  \"Tom!\" No answer.\r\n"
                         "  \"Tom!\" No answer.\r\n");
    const int ready = form->ReadyCount();
    // As a file brought in from outside, by the open dialog or a drop.
    core::BookOpening opening{book, core::OpeningMode::NewFile};
    form->Show_book(opening);
    ASSERT_TRUE(Pump([&] {
        return form->ReadyCount() > ready && mainwin::MainWin().Book.BookName == name &&
               !form->LoadStepsPending();
    }));
    RunMenuItem("MnSave");
    ASSERT_TRUE(Pump([&] {
        return form->StatusPanelText("msg").rfind("saved in the working file: ", 0) == 0;
    })) << form->StatusPanelText("msg");
    const std::string saved = form->StatusPanelText("msg");
    ExpectReadable([] {}, [&]() -> wxTopLevelWindow* { return form; });
    form->SetSize(753, form->GetSize().y);
    // The page numbers, shown again after the load and the resize, clear the
    // message at moments that a busy machine sets: the save's message is
    // told again in the narrower bar until its layout has followed.
    ASSERT_TRUE(Pump([&] {
        return form->GetSize().x == 753 &&
               form->GetStatusBar()->GetSize().x == form->GetClientSize().x;
    }));
    std::vector<std::string> statusFaults;
    wxString shown;
    auto savedAndWhole = [&] {
        form->SetStatusPanelText("msg", saved);
        statusFaults.clear();
        for (const std::string& fault : wintest::ReadabilityFaults(form))
            if (fault.find("field") != std::string::npos) statusFaults.push_back(fault);
        shown = form->GetStatusBar()->GetStatusText(0);
        return statusFaults.empty() && shown.EndsWith(wxString::FromUTF8(name + ".html0")) &&
               form->StatusPanelText("msg").rfind("saved in the working file: ", 0) == 0;
    };
    EXPECT_TRUE(Pump(savedAndWhole, 5000))
        << (statusFaults.empty() ? "" : statusFaults.front()) << " shown: " << shown
        << " message: " << form->StatusPanelText("msg");
}

// Progress figures in a quick run, as a long import sets them, then a wider
// text: the bar paints a few of them at once, not every one, and the panels,
// fitted at most so often, end fitted to the last one.
TEST_F(ReadableWindows, Form1AfterAQuickRunOfProgressTexts) {
    const std::string last = "12345 pages";
    // The book's own page count comes once its view has its height; on a
    // busy machine that is after the start: it would replace the run's last.
    ASSERT_TRUE(Pump([&] {
        return !form->LoadStepsPending() && !form->StatusPanelText("TotPg").empty();
    })) << "no page count shown";
    wxStatusBar* bar = form->GetStatusBar();
    int paints = 0;
    auto count = [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    };
    bar->Bind(wxEVT_PAINT, count);
    for (int percent = 10; percent <= 100; ++percent)
        form->SetStatusPanelText("TotPg", std::to_string(percent) + " %");
    form->SetStatusPanelText("TotPg", last);
    EXPECT_TRUE(bar->Unbind(wxEVT_PAINT, count));
    EXPECT_LE(paints, 46) << "of 92 texts";
    const int need = bar->GetTextExtent(wxString::FromUTF8(last.c_str())).x;
    wxRect field;
    EXPECT_TRUE(Pump([&] { return bar->GetFieldRect(2, field) && field.width > need; }, 5000))
        << "the panel is " << field.width << " px wide for a text of " << need;
    ExpectReadable([] {}, [&]() -> wxTopLevelWindow* { return form; });
}

// The same windows on a laptop's 1366 x 768 screen (the suite's display),
// framed by its desktop (tall title bars, a panel at the foot of the
// screen): the settings and every make-e-book window stand whole above the
// panel and show all their controls there, scrolled where they are taller
// than the screen.
class ReadableWindowsAt1366x768 : public ReadableWindows {
  protected:
    void SetUp() override {
        ASSERT_EQ(desktop.Problem(), "");
        ReadableWindows::SetUp();
    }
    wintest::WindowManager desktop{wintest::Desktop::Laptop};
};

TEST_F(ReadableWindowsAt1366x768, InputSettingsF) {
    ASSERT_EQ(wintest::ScreenUnderTest().y, 768) << "the suite's display is not 1366x768";
    ExpectReadable([&] { RunMenuItem("MnSettings"); }, Top<core::InputSettingsF>());
}

TEST_F(ReadableWindowsAt1366x768, EveryMakeEbooksWindow) {
    ASSERT_EQ(wintest::ScreenUnderTest().y, 768) << "the suite's display is not 1366x768";
    const char* const items[] = {"Kavo Reader (lrf)",
                                 "iLiad",
                                 "Kavo Varnel (lrf)",
                                 "REB1100/Rocket eBook (rb)",
                                 "MS Reader(lit)",
                                 "Palm/PocketPC (prc, pdb)",
                                 "Hiebook (kml)",
                                 "Vuvider Book (fb2)",
                                 "REB1200, GEB1150/2150, SoftBook (imp)",
                                 "Book Image (lrf, imp, rb, kml)",
                                 "eBookMan (prc)",
                                 "Psion(tcr)",
                                 "Foliocrafter (html0)"};
    for (const char* item : items) {
        SCOPED_TRACE(item);
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        const Finder opened = [before]() -> wxTopLevelWindow* {
            for (wxWindow* w : wxTopLevelWindows)
                if (std::find(before.begin(), before.end(), w) == before.end() && w->IsShown() &&
                    !dynamic_cast<core::MsgForm*>(w))
                    return dynamic_cast<wxTopLevelWindow*>(w);
            return nullptr;
        };
        ExpectReadable([&] { RunMakeEbooksItem(item); }, opened);
        for (wxWindow* w : wxTopLevelWindows)
            if (std::find(before.begin(), before.end(), w) == before.end()) w->Close(true);
        Pump([] { return false; }, 200);
    }
}

// A window that the desktop placed at the screen's foot while it was still
// small (before the desktop or its controls gave it its size) comes up
// whole once it has its size: each of the make-e-book windows and
// MultiBook's jobs window, placed so and grown.
TEST_F(ReadableWindowsAt1366x768, AWindowPlacedSmallAtTheFootComesUpWhole) {
    struct Item {
        const char* Label;
        bool Menu;  // a main menu item, else a make-e-book item
    };
    for (const Item& item : {Item{"Book Image (lrf, imp, rb, kml)", false},
                             {"Psion(tcr)", false},
                             {"eBookMan (prc)", false},
                             {"MnMultiBookJobs", true}}) {
        SCOPED_TRACE(item.Label);
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        item.Menu ? RunMenuItem(item.Label) : RunMakeEbooksItem(item.Label);
        wxTopLevelWindow* w = nullptr;
        ASSERT_TRUE(Pump([&] {
            for (wxWindow* t : wxTopLevelWindows)
                if (std::find(before.begin(), before.end(), t) == before.end() && t->IsShown() &&
                    !dynamic_cast<core::MsgForm*>(t))
                    w = dynamic_cast<wxTopLevelWindow*>(t);
            return w != nullptr;
        }));
        ASSERT_TRUE(wintest::SettleWindow(w));
        const wxSize full = w->GetSize(), least = w->GetMinSize();
        const wxRect area = wintest::ScreenAreaUnderTest();
        w->SetMinSize(wxSize(full.x, 40));
        w->SetSize(w->GetPosition().x, area.GetBottom() + 1 - 40, full.x, 40);
        ASSERT_TRUE(wintest::SettleWindow(w));
        w->SetMinSize(least);
        w->SetSize(full);
        ASSERT_TRUE(wintest::SettleWindow(w));
        EXPECT_TRUE(wintest::Readable(w));
        for (wxWindow* t : wxTopLevelWindows)
            if (std::find(before.begin(), before.end(), t) == before.end()) t->Close(true);
        Pump([] { return false; }, 200);
    }
}

// MultiBook's jobs window on the same screen, its bottom in sight.
TEST_F(ReadableWindowsAt1366x768, MultiBookWindows) {
    ASSERT_EQ(wintest::ScreenUnderTest().y, 768) << "the suite's display is not 1366x768";
    for (const char* item : {"MnMultiBookJobs"}) {
        SCOPED_TRACE(item);
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        const Finder opened = [before]() -> wxTopLevelWindow* {
            for (wxWindow* w : wxTopLevelWindows)
                if (std::find(before.begin(), before.end(), w) == before.end() && w->IsShown() &&
                    !dynamic_cast<core::MsgForm*>(w))
                    return dynamic_cast<wxTopLevelWindow*>(w);
            return nullptr;
        };
        ExpectReadable([&] { RunMenuItem(item); }, opened);
        for (wxWindow* w : wxTopLevelWindows)
            if (std::find(before.begin(), before.end(), w) == before.end()) w->Close(true);
        Pump([] { return false; }, 200);
    }
}

}  // namespace
