// The help window and the document viewer as a person reaches them: F1 in
// the main window, the language button, and a lesson of the Help menu.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>

#include "core/SettingsStore.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/HelpPanes.h"
#include "navhelp/forms/WbF.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace programstart;

// Adds a way to run a menu item by the words it shows, so a test needs no internal item name.
class HelpWindowStart : public ProgramStart {
  protected:
    // Runs the menu item with this caption, wherever it is in the menus.
    bool ChooseCaption(const wxString& caption) {
        wxMenuBar* bar = form->GetMenuBar();
        // Menus get their opening event first, as when a person pulls them down, so a handler that
        // fills or changes items on opening has run before the captions are searched.
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
            wxMenuEvent open(wxEVT_MENU_OPEN, 0, bar->GetMenu(i));
            form->GetEventHandler()->ProcessEvent(open);
        }
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
            // FindItem looks into submenus too and ignores mnemonics. The menus are searched from
            // left to right, so a caption found in two of them runs the first one, and a caption
            // found in none gives false.
            const int id = bar->GetMenu(i)->FindItem(caption);
            if (id == wxNOT_FOUND) continue;
            wxCommandEvent click(wxEVT_MENU, id);
            form->GetEventHandler()->ProcessEvent(click);
            return true;
        }
        return false;
    }
};

TEST_F(HelpWindowStart, F1ShowsTheMainHelpAndItsRussianPage) {
    CopyHelpPages();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator keys;
    PointAtView(form, keys);
    keys.Char(WXK_F1);
    ASSERT_TRUE(Pump([] { return navhelp::HelpForm::Instance() != nullptr; }, 10000));
    navhelp::HelpForm* help = navhelp::HelpForm::Instance();
    // The page and the contents load separately, so both counters must have moved before the panes
    // are read.
    ASSERT_TRUE(Pump([&] { return help->PagesDone() >= 1 && help->ContentsLoads() >= 1; }, 20000));
    EXPECT_EQ(help->GetTitle(), "Foliocrafter Main Help");
    const std::string text = navhelp::AskPane(help->WB, "document.body.innerText");
    EXPECT_NE(text.find("About Foliocrafter"), std::string::npos);
    // The headings show their words: a sub-topic's mark is for the contents.
    const std::string headings =
        navhelp::AskPane(help->WB,
                         "Array.prototype.map.call(document.querySelectorAll('h1,h2,h3,h4,h5,h6'),"
                         "function(h){return h.innerText.trim();}).join('\\n')");
    // The headings are joined by line breaks, so two breaks mean at least three headings.
    EXPECT_GE(std::count(headings.begin(), headings.end(), '\n'), 2) << headings;
    EXPECT_EQ(headings.find('_'), std::string::npos) << headings;
    // The text stands at the engine's own size, not the smallest.
    EXPECT_EQ(help->ZoomSizeL->GetValue(), "Medium");
    EXPECT_EQ(help->WB->GetZoom(), wxWEBVIEW_ZOOM_MEDIUM);
    EXPECT_TRUE(help->ShowContBut->IsShown());
    ASSERT_TRUE(wintest::SettleWindow(help));
    EXPECT_TRUE(wintest::Readable(help));

    wxCommandEvent click(wxEVT_BUTTON, help->lang->GetId());
    click.SetEventObject(help->lang);
    help->lang->GetEventHandler()->ProcessEvent(click);
    // PagesDone keeps counting over the life of the window. The English page made it 1, so waiting
    // for 2 is what makes sure the text read next comes from the page loaded after the click.
    ASSERT_TRUE(Pump([&] { return help->PagesDone() >= 2; }, 20000));
    EXPECT_NE(navhelp::AskPane(help->WB, "document.body.innerText").find("О программе"),
              std::string::npos);
    // The button changes the program's own setting, not just the page in this window.
    EXPECT_TRUE(core::Settings().RusHelp);
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(HelpWindowStart, RegularExpressionsLessonOpensInTheViewer) {
    CopyHelpPages();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(Settle());
    ASSERT_TRUE(ChooseCaption("Regular Expressions"));
    ASSERT_TRUE(Pump([] { return navhelp::WbF::Instance() != nullptr; }, 10000));
    navhelp::WbF* viewer = navhelp::WbF::Instance();
    // The viewer exists before its document has loaded, and its text can be read only after this
    // wait.
    ASSERT_TRUE(Pump([&] { return viewer->DocumentsDone() >= 1; }, 20000));
    EXPECT_EQ(viewer->GetTitle(), " Regular Expressions");
    EXPECT_NE(navhelp::AskPane(viewer->WB, "document.body.innerText").find("Regular Expressions"),
              std::string::npos);
    EXPECT_TRUE(viewer->lang->IsShown());
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
