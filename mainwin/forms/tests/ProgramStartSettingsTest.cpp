/*
 * Works the settings dialog and the windows it leads to: help, element colours, reload, defaults
 * and the system check. Each test starts the program with a book, opens the dialog and sends
 * events to its controls; the help test moves the real pointer instead. Where a press opens a
 * modal window, the call does not return until that window ends, so a timer made beforehand does
 * the answering from inside the modal loop. Results are read from the shared settings, the open
 * document and the boxes that the fixture recorded.
 */
#include <gtest/gtest.h>

#include "core/SettingsDialog.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/forms/HelpForm.h"
#include "pictures/ColorTable.h"
#include "pictures/ElementColors.h"
#include "pictures/PicturesState.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "platform/office/OfficeSuite.h"
#include "platform/wintest/ReadableWindow.h"
#include "platform/wintest/WindowManager.h"

namespace {

using namespace programstart;

class SettingsWindow : public ProgramStart {};

TEST_F(SettingsWindow, OpensByItsCommandAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(mainwin::RunCommand({"InputSettingsF"})); },
                   [] { return core::InputSettingsF::Instance(); });
}

// The settings' help window opens inside the screen, title bar and all, on a
// desktop whose window manager places and frames it: also when a person had
// moved the open help window down to the screen's foot.
class SettingsWindowFramed : public SettingsWindow {
  protected:
    // A member of the fixture, so it is built before the test body starts the program and lasts
    // until the test is over.
    wintest::WindowManager desktop;
};

TEST_F(SettingsWindowFramed, HelpOpensInsideTheScreen) {
    ASSERT_EQ(desktop.Problem(), "");
    CopyHelpPages();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(mainwin::RunCommand({"InputSettingsF"}));
    core::InputSettingsF* settings = core::InputSettingsF::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(settings));
    wxUIActionSimulator sim;
    // The click goes to a point on the screen, so the dialog must have stopped moving before its
    // button's position is read. The point lies 8 pixels inside the button's corner.
    auto pressHelp = [&] {
        ASSERT_TRUE(wintest::SettleWindow(settings));
        sim.MouseMove(settings->HelpBut->GetScreenRect().GetPosition() + wxPoint(8, 8));
        sim.MouseClick();
        ASSERT_TRUE(Pump([] { return navhelp::HelpForm::Instance() != nullptr; }, 10000));
        ASSERT_TRUE(wintest::SettleWindow(navhelp::HelpForm::Instance()));
    };
    auto inside = [](wxTopLevelWindow* w) {
        const wxRect r = w->GetScreenRect();
        const wxSize screen = wxGetDisplaySize();
        // GetRight and GetBottom name the last pixel inside the window, hence the strict
        // comparison: a window at 0 that is 1024 wide ends at 1023 and just fits a screen of 1024.
        return r.x >= 0 && r.y >= 0 && r.GetRight() < screen.x && r.GetBottom() < screen.y;
    };
    pressHelp();
    navhelp::HelpForm* help = navhelp::HelpForm::Instance();
    EXPECT_TRUE(wintest::Readable(help));
    EXPECT_TRUE(inside(help));
    // Leaves only the top third of the window on the screen: with a screen 900 high and a window
    // 600 high, it moves to 700 and would end at 1300.
    const int low = wxGetDisplaySize().y - help->GetSize().y / 3;
    help->Move(120, low);
    ASSERT_TRUE(Pump([&] { return help->GetPosition().y == low; }, 5000));
    pressHelp();
    // The second press must bring back the window already open, not make another; otherwise the
    // moved window would not be the one measured.
    ASSERT_EQ(navhelp::HelpForm::Instance(), help);
    EXPECT_TRUE(inside(help)) << help->GetScreenRect().y << " + " << help->GetSize().y;
    EXPECT_TRUE(wintest::Readable(help));
    CloseAndWait(help);
    settings->Close(true);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// Works the element colour dialog once its modal loop runs: "title", the
// first square, "done".
class ElementColorsWatcher : public wxTimer {
  public:
    // Ticks every 50 ms, also while the dialog's own modal loop holds the test's code.
    ElementColorsWatcher() { Start(50); }
    void Notify() override {
        pictures::ColorElementsF* d = pictures::ColorElementsF::Instance();
        if (!d || !d->IsModal() || done) return;
        // Set before the work, so that a further tick cannot start it a second time.
        done = true;
        // Noted while the dialog is open, since the test expects the preview to be gone once it
        // has closed.
        previewWritten = core::FileExists(pictures::ElementsPreviewPath());
        d->ChooseElement(2);
        focusedCode = d->Logic().ColorText();
        const pictures::CellRect cell =
            pictures::PaletteCellRect(1, pictures::ColorElementsLogic::Origin);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // The middle of the cell, so that the press cannot fall on a border shared with a
        // neighbour.
        press.SetPosition(wxPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        press.SetLeftDown(true);
        d->Surface()->GetEventHandler()->ProcessEvent(press);
        // Ends the dialog, which lets the "set colors" press in the test return.
        d->Done();
    }
    bool done = false, previewWritten = false;
    std::string focusedCode;
};

// The settings dialog's "set colors" opens " Set Element Color" over it;
// "title", square 1 and "done" set the title colour and leave the book alone.
TEST_F(SettingsWindow, SetColorsGivesTheTitleTheFirstColourOfTheTable) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    const std::string book = form->FileDoc()->DocumentElement()->OuterHtml();
    ASSERT_TRUE(mainwin::RunCommand({"InputSettingsF"}));
    core::InputSettingsF* settings = core::InputSettingsF::Instance();
    ASSERT_NE(settings, nullptr);
    ElementColorsWatcher watcher;
    wxCommandEvent setColors(wxEVT_BUTTON, settings->SetColorsB->GetId());
    setColors.SetEventObject(settings->SetColorsB);
    // Comes back only when the dialog has closed, so the watcher must already be running, and the
    // checks below see the finished state.
    settings->SetColorsB->GetEventHandler()->ProcessEvent(setColors);
    EXPECT_TRUE(watcher.done);
    EXPECT_TRUE(watcher.previewWritten);
    EXPECT_EQ(watcher.focusedCode, "#001950");
    EXPECT_EQ(pictures::ColorElementsF::Instance(), nullptr);
    EXPECT_EQ(core::Settings().TitleColor, "#000000");
    EXPECT_FALSE(core::FileExists(pictures::ElementsPreviewPath()));
    EXPECT_EQ(form->FileDoc()->DocumentElement()->OuterHtml(), book);
    settings->Close(true);
    EXPECT_TRUE(boxes.Seen.empty());
}

// Clicks a button of the dialog as the pointer does.
void Press(wxButton* button) {
    // The event goes straight to the button's handlers and is handled before this returns,
    // including any modal question that they ask.
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
}

// Answers each question of the program once it is up with its first
// ("yes") or second ("no") button; remembers the questions.
class QuestionAnswerer : public wxTimer {
  public:
    QuestionAnswerer() { Start(50); }
    bool Yes = false;
    std::vector<std::string> Asked;
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        // The box answered last is passed over, so that ticks which come while it is closing
        // neither press again nor record the question twice.
        if (!box || !box->IsShown() || !box->IsModal() || box == answered_) return;
        answered_ = box;
        Asked.push_back(std::string(box->text1->GetLabel().utf8_str()));
        Press(Yes ? box->BoxBut : box->But2);
    }

  private:
    core::MsgForm* answered_ = nullptr;
};

// "reload file" imports the opened text again under the settings: at once
// while the book holds nothing but the import (with "make TOC" ticked the
// contents lists its chapters, headed by their numbers alone), after a
// question once an edit was saved into the working file (the text does not
// hold it). "no" keeps the book and the dialog, "yes" imports the text again.
TEST_F(SettingsWindow, ReloadAsksBeforeAnImportReplacesSavedEdits) {
    // The fixture's own answering of boxes is switched off, so that the questions are left to the
    // answerer below.
    boxes.Stop();
    QuestionAnswerer answers;
    std::string chapter;
    for (int i = 0; i < 12; ++i)
        chapter +=
            "  The miller's daughter went down to the river in the morning, as she did "
            "every day of the summer.\r\n\r\n";
    Start({Book("story.txt", "The Story\r\n\r\nI\r\n\r\n" + chapter + "II\r\n\r\n" + chapter)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    auto openSettings = [&] {
        ASSERT_TRUE(ChooseMenuItem("MnSettings"));
        ASSERT_TRUE(Pump([] { return core::InputSettingsF::Instance() != nullptr; }));
    };
    auto reload = [&] {
        openSettings();
        Press(core::InputSettingsF::Instance()->reload);
    };
    openSettings();
    wxCheckBox* contents = core::InputSettingsF::Instance()->Box("Contents");
    ASSERT_NE(contents, nullptr);
    contents->SetValue(true);
    // SetValue sends no event, so the tick is reported by hand; the 1 is what the event's
    // IsChecked reads as ticked.
    wxCommandEvent tick(wxEVT_CHECKBOX, contents->GetId());
    tick.SetEventObject(contents);
    tick.SetInt(1);
    contents->GetEventHandler()->ProcessEvent(tick);
    Press(core::InputSettingsF::Instance()->reload);
    // Counts the books made ready since the start: the first import was 1, the reload makes 2.
    ASSERT_TRUE(Ready(2));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(answers.Asked.empty()) << answers.Asked[0];
    html::Element* block = form->FileDoc()->GetElementById("BCONTENTS");
    ASSERT_NE(block, nullptr);
    std::vector<std::string> entries;
    for (const html::Element* e : block->All())
        if (e->Is("A")) entries.push_back(e->InnerText());
    EXPECT_EQ(entries, (std::vector<std::string>{"I", "II"}));

    html::Element* last =
        form->FileDoc()->Body()->Children().Item(form->FileDoc()->Body()->Children().Length() - 1);
    ASSERT_NE(last, nullptr);
    // The edit goes into the document directly rather than through the view, so the book is marked
    // unsaved by hand before the save.
    last->InsertAdjacentHtml("afterEnd", "<DIV align=justify>An edit of the reader.</DIV>");
    core::Session().BookSaved = false;
    ASSERT_TRUE(ChooseMenuItem("MnSave"));
    // Finding the phrase at position 0 means that the message begins with it; the rest of the
    // message may vary.
    ASSERT_EQ(form->StatusPanelText("msg").rfind("saved in the working file: ", 0), 0u)
        << form->StatusPanelText("msg");
    reload();
    ASSERT_EQ(answers.Asked.size(), 1u);
    EXPECT_NE(answers.Asked[0].find("will be lost"), std::string::npos) << answers.Asked[0];
    EXPECT_NE(core::InputSettingsF::Instance(), nullptr);
    EXPECT_TRUE(Drain());
    // The count is still 2, so no import ran after the "no".
    EXPECT_EQ(form->ReadyCount(), 2);
    EXPECT_NE(ViewText().find("An edit of the reader."), std::string::npos);

    // The dialog stayed open after the "no", so its button is pressed again without opening the
    // settings anew.
    answers.Yes = true;
    Press(core::InputSettingsF::Instance()->reload);
    ASSERT_EQ(answers.Asked.size(), 2u);
    ASSERT_TRUE(Ready(3));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ViewText().find("An edit of the reader."), std::string::npos);
    EXPECT_NE(ViewText().find("every day of the summer."), std::string::npos);
}

// "default" and "done" give every setting of the dialog the value of a
// first start.
TEST_F(SettingsWindow, DefaultSetsWhatAFirstStartSets) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::SettingsState& s = core::Settings();
    // Changed by hand first, so that the comparison does not rest on settings nobody has touched.
    s.RemoveTables = 0;
    s.ConvertTablesToText = 1;
    s.AlwaysUseKeywords = 0;
    s.NoFinishedBook = 1;
    ASSERT_TRUE(ChooseMenuItem("MnSettings"));
    ASSERT_TRUE(Pump([] { return core::InputSettingsF::Instance() != nullptr; }));
    core::InputSettingsF* dialog = core::InputSettingsF::Instance();
    Press(dialog->DefaultAllB);
    Press(dialog->Done);
    EXPECT_TRUE(Pump([] { return core::InputSettingsF::Instance() == nullptr; }));
    // The measure is a fresh record filled by SetRecordDefaults, not a list of values repeated
    // here.
    core::SettingsState first;
    core::SetRecordDefaults(first, core::Globals());
    // Goes through the dialog's own table, so a control added there with a field of one of these
    // three types is compared too. Each field is a pointer to a member: the first star takes it
    // out of the variant, the second applies it to the record. Controls whose field holds another
    // type are passed over.
    for (const core::SettingsControlInfo& c : core::SettingsDialogControls()) {
        if (auto b = std::get_if<bool core::SettingsState::*>(&c.Field))
            EXPECT_EQ(s.**b, first.**b) << c.Name;
        else if (auto f = std::get_if<int16_t core::SettingsState::*>(&c.Field))
            EXPECT_EQ(s.**f, first.**f) << c.Name;
        else if (auto t = std::get_if<std::string core::SettingsState::*>(&c.Field)) {
            EXPECT_EQ(s.**t, first.**t) << c.Name;
        }
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(SettingsWindow, SettingsSystemCheckNamesTheOfficeSuiteVersion) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    // The expected version is asked of the installed suite itself, so the test holds no fixed
    // number and needs no change when the suite is updated.
    const std::string version = office::CreateApplication(folder.Fs() + "/versioncheck")->Version();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::ShowInputSettingsF(form, false);
    core::InputSettingsF* dialog = core::InputSettingsF::Instance();
    ASSERT_TRUE(dialog);
    wxCommandEvent press(wxEVT_BUTTON, dialog->MsWordCheckB->GetId());
    press.SetEventObject(dialog->MsWordCheckB);
    dialog->MsWordCheckB->GetEventHandler()->ProcessEvent(press);
    // Exactly one box must have appeared, which also makes the reads of its title and text below
    // valid.
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_EQ(boxes.Seen[0].Title, "System Checking");
    EXPECT_NE(boxes.Seen[0].Text.find("MS Word version: " + version), std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_NE(boxes.Seen[0].Text.find("it is suitable"), std::string::npos);
    dialog->Close(true);
}

}  // namespace
