#include <gtest/gtest.h>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "pictures/ColorTable.h"
#include "pictures/ElementColors.h"
#include "pictures/PicturesState.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "platform/office/OfficeSuite.h"

namespace {

using namespace programstart;

class SettingsWindow : public ProgramStart {};

TEST_F(SettingsWindow, OpensByItsCommandAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(mainwin::RunCommand({"InputSettingsF"})); },
                   [] { return core::InputSettingsF::Instance(); });
}

// Works the element colour dialog once its modal loop runs: "title", the
// first square, "done".
class ElementColorsWatcher : public wxTimer {
  public:
    ElementColorsWatcher() { Start(50); }
    void Notify() override {
        pictures::ColorElementsF* d = pictures::ColorElementsF::Instance();
        if (!d || !d->IsModal() || done) return;
        done = true;
        previewWritten = core::FileExists(pictures::ElementsPreviewPath());
        d->ChooseElement(2);
        focusedCode = d->Logic().ColorText();
        const pictures::CellRect cell =
            pictures::PaletteCellRect(1, pictures::ColorElementsLogic::Origin);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        press.SetLeftDown(true);
        d->Surface()->GetEventHandler()->ProcessEvent(press);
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

TEST_F(SettingsWindow, SettingsSystemCheckNamesTheOfficeSuiteVersion) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    const std::string version = office::CreateApplication(folder.Fs() + "/versioncheck")->Version();
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::ShowInputSettingsF(form, false);
    core::InputSettingsF* dialog = core::InputSettingsF::Instance();
    ASSERT_TRUE(dialog);
    wxCommandEvent press(wxEVT_BUTTON, dialog->MsWordCheckB->GetId());
    press.SetEventObject(dialog->MsWordCheckB);
    dialog->MsWordCheckB->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_EQ(boxes.Seen[0].Title, "System Checking");
    EXPECT_NE(boxes.Seen[0].Text.find("MS Word version: " + version), std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_NE(boxes.Seen[0].Text.find("it is suitable"), std::string::npos);
    dialog->Close(true);
}

}  // namespace
