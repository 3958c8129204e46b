// The help buttons as a person presses them: the LRF export window, the Book
// Cleaner and the corrector each bring their own page into the help window.
// Each caption the window shows is one its folder's help table declares, so
// that the test of the help pages, which reads the tables, checks what the
// window really shows.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <filesystem>
#include <set>

#include "cleaner/CleanerHelp.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "core/CoreHelp.h"
#include "core/forms/InputSettingsF.h"
#include "corrector/CorrectorHelp.h"
#include "corrector/forms/ToolFloatF.h"
#include "lrf/LrfHelp.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/NavhelpHelp.h"
#include "navhelp/forms/ElementBrowserF.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/HelpPanes.h"

namespace {

using namespace programstart;

// Blanks as one, trimmed, lower case: how a caption is looked for.
std::string Folded(const wxString& text) {
    std::string out;
    for (char c : std::string(text.Lower().utf8_str())) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool HasLetters(const std::string& text) {
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

void AddShown(std::set<std::string>& captions, const wxString& text) {
    const std::string folded = Folded(text);
    if (HasLetters(folded)) captions.insert(folded);
}

// What the window shows a person to name its controls: the labels of its
// buttons, boxes, frames and texts, its tooltips and its menus.
void CollectShown(wxWindow* w, std::set<std::string>& captions) {
    if (!w->IsShown()) return;
    if (dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
        dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxStaticText*>(w) ||
        dynamic_cast<wxStaticBox*>(w))
        AddShown(captions, wxControl::RemoveMnemonics(w->GetLabel()));
    if (w->GetToolTip()) AddShown(captions, w->GetToolTipText());
    for (wxWindow* child : w->GetChildren()) CollectShown(child, captions);
}

void CollectMenus(wxFrame* frame, std::set<std::string>& captions) {
    wxMenuBar* bar = frame->GetMenuBar();
    if (!bar) return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        AddShown(captions, wxMenuItem::GetLabelText(bar->GetMenuLabel(i)));
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems())
            if (!item->IsSeparator()) AddShown(captions, item->GetItemLabelText());
    }
}

class HelpButtons : public ProgramStart {
  protected:
    void StartOnABook() {
        CopyHelpPages();
        Start({Book("story.html0", SmallBook)});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
    }
    // Every caption the window shows is declared in its help table.
    static void ExpectDeclared(wxWindow* window, const core::QuickHelp& help) {
        std::set<std::string> shown;
        CollectShown(window, shown);
        if (auto* frame = dynamic_cast<wxFrame*>(window)) CollectMenus(frame, shown);
        std::set<std::string> declared;
        for (const std::string& c : help.Captions) declared.insert(Folded(wxString::FromUTF8(c)));
        std::string undeclared;
        for (const std::string& c : shown)
            if (!declared.count(c)) undeclared += " \"" + c + "\"";
        EXPECT_EQ(undeclared, "") << help.Window << " shows captions its help table lacks";
        EXPECT_GT(shown.size(), 3u) << help.Window;
    }
    // The help window is up with the window's page of the interface
    // language, under the table's caption, and shows its text.
    void ExpectPageShown(const core::QuickHelp& help) {
        // A missing page says so in a box instead.
        ASSERT_TRUE(Pump(
            [&] { return navhelp::HelpForm::Instance() != nullptr || !boxes.Seen.empty(); }, 10000))
            << help.Window;
        ASSERT_TRUE(boxes.Seen.empty()) << help.Window << ": " << boxes.Seen[0].Text;
        navhelp::HelpForm* window = navhelp::HelpForm::Instance();
        ASSERT_TRUE(Pump([&] { return window->PagesDone() >= 1; }, 20000));
        EXPECT_EQ(window->GetTitle().utf8_string(), help.Caption);
        const std::filesystem::path shown = core::ToFsPath(window->CurrentPage());
        const std::filesystem::path english = help.English;
        // A packed page is shown from its unpacked copy.
        EXPECT_EQ(shown.stem(), english.stem());
        const std::string text = navhelp::AskPane(window->WB, "document.body.innerText");
        EXPECT_NE(text.find("help"), std::string::npos) << text.substr(0, 200);
        EXPECT_GT(text.size(), 500u);
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    }
    static void Click(wxButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(HelpButtons, LrfExportWindowShowsItsPage) {
    StartOnABook();
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    const core::QuickHelp& help = lrf::LrfHelpOf(lrf::LrfHelpWindow::MakeLrf);
    ExpectDeclared(window, help);
    Click(window->HelpB);
    ExpectPageShown(help);
}

TEST_F(HelpButtons, BookCleanerShowsItsPage) {
    StartOnABook();
    ASSERT_TRUE(ChooseMenuItem("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    const core::QuickHelp& help = cleaner::CleanerHelpOf(cleaner::CleanerHelpWindow::BookCleaner);
    ExpectDeclared(window, help);
    Click(window->HelpB);
    ExpectPageShown(help);
}

TEST_F(HelpButtons, CorrectorShowsItsPage) {
    StartOnABook();
    wxUIActionSimulator keys;
    if (!corrector::ToolFloatF::Instance()) {
        PointAtView(form, keys);
        keys.Char(WXK_F10);
    }
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000));
    corrector::ToolFloatF* tool = corrector::ToolFloatF::Instance();
    const core::QuickHelp& help =
        corrector::CorrectorHelpOf(corrector::CorrectorHelpWindow::Corrector);
    ExpectDeclared(tool, help);
    corrector::FloatToolButton* button = tool->Button(corrector::FloatToolbar::UpDown, "help");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Active());
    // The window's buttons act on the release of a press on them.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent e(type);
        e.SetEventObject(button);
        e.SetPosition({5, 5});
        e.SetLeftDown(type == wxEVT_LEFT_DOWN);
        button->HandleWindowEvent(e);
    }
    ExpectPageShown(help);
}

// F1 pressed in a window with a help page opens that page, wherever in the
// window the keyboard focus stands.
TEST_F(HelpButtons, F1OpensThePageOfTheWindowWithTheFocus) {
    StartOnABook();
    struct Case {
        const char* MenuItem;
        std::function<wxTopLevelWindow*()> Window;
        std::function<wxWindow*(wxTopLevelWindow*)> Focused;
        const core::QuickHelp& Help;
    };
    const Case cases[] = {
        {"MnFindReplace", [] { return cleaner::FindReplaceWbF::Instance(); },
         [](wxTopLevelWindow*) { return cleaner::FindReplaceWbF::Instance()->FindCB; },
         cleaner::CleanerHelpOf(cleaner::CleanerHelpWindow::FindReplace)},
        {"MnSettings", [] { return core::InputSettingsF::Instance(); },
         [](wxTopLevelWindow*) { return core::InputSettingsF::Instance()->Text1; },
         core::CoreHelpOf(core::CoreHelpWindow::Settings)},
        {"MnElementBrowser", [] { return navhelp::ElementBrowserF::Current(); },
         [](wxTopLevelWindow*) { return navhelp::ElementBrowserF::Current()->ShortLenT; },
         navhelp::NavhelpHelpOf(navhelp::NavhelpHelpWindow::ElementBrowser)},
    };
    wxUIActionSimulator keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MenuItem);
        ASSERT_TRUE(ChooseMenuItem(c.MenuItem));
        ASSERT_TRUE(Pump([&] { return c.Window() && c.Window()->IsShownOnScreen(); }));
        wxTopLevelWindow* window = c.Window();
        // Keys go to the window under the pointer: it rests on the control,
        // which a click gives the focus.
        wxWindow* control = c.Focused(window);
        keys.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
        keys.MouseClick();
        control->SetFocus();
        Drain();
        keys.Char(WXK_F1);
        ASSERT_NO_FATAL_FAILURE(ExpectPageShown(c.Help));
        ASSERT_TRUE(CloseAndWait(navhelp::HelpForm::Instance()));
        ASSERT_TRUE(CloseAndWait(window));
    }
}

}  // namespace

namespace {

// Help, "Self Teaching", "My first e-book" in the Russian interface opens the
// Russian lesson as the book.
TEST_F(HelpButtons, FirstLessonOpensInRussian) {
    StartOnABook();
    core::Settings().RusHelp = true;
    wxMenuBar* bar = form->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, bar->GetMenu(i));
        form->GetEventHandler()->ProcessEvent(open);
    }
    int id = wxNOT_FOUND;
    for (size_t i = 0; i < bar->GetMenuCount() && id == wxNOT_FOUND; ++i)
        id = bar->GetMenu(i)->FindItem("My first e-book");
    ASSERT_NE(id, wxNOT_FOUND);
    wxCommandEvent click(wxEVT_MENU, id);
    form->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(Ready(2));
    EXPECT_NE(ViewText().find("Первые шаги с Foliocrafter"), std::string::npos) << ViewText();
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
