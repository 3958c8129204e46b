#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bookdoc/BookMakerHost.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "devwriters/forms/PsionF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

const char* const MyBook =
    "<HTML><BODY><H2 id=BookTitle align=center>My Book</H2>"
    "<DIV align=justify>&nbsp;&nbsp;The first paragraph.</DIV></BODY></HTML>";

class PsionWindow : public ProgramStart {
  protected:
    devwriters::PsionF* Open() {
        if (!RunMakeEbooksItem(form, "Psion(tcr) (Ctrl+F10)")) return nullptr;
        return devwriters::PsionF::Current();
    }
    static void Tick(wxCheckBox* box, bool value) {
        box->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetInt(value);
        click.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(PsionWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); },
                   [] { return devwriters::PsionF::Current(); });
}

TEST_F(PsionWindow, MakesTheTcrWithTheCompressor) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string output = core::JoinPath(core::Settings().PsionOutputFolder, "my_book.tcr");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), output);

    const std::string tcr = folder / "TCR.exe";
    core::WriteWholeFile(tcr, "#!/bin/sh\ncp tmp.txt tmp.tcr\n");
    chmod(core::ToFsPath(tcr).c_str(), 0755);
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_EQ(core::ReadWholeFile(output).substr(0, 5), "PPL\r\n");
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "the file has been saved as");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // Another book loaded in the editor: the open window follows it.
    std::string day =
        core::FromFsPath(Book("day.html0",
                              "<HTML><BODY><H2 id=BookTitle align=center>Day Train</H2>"
                              "<DIV align=justify>Text.</DIV></BODY></HTML>"));
    form->Show_book(day);
    ASSERT_TRUE(Ready(2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Day Train");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(),
              core::JoinPath(core::Settings().PsionOutputFolder, "day_train.tcr"));
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "save file as");
}

TEST_F(PsionWindow, OptionsShowTheirBoxesAndTheIndentIsStoredOnClosing) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ParIndB->IsShown());
    Tick(w->pplB, false);
    EXPECT_TRUE(w->ParIndB->IsShown());
    w->DashesLength->SetValue("long");
    Tick(w->pplB, true);
    EXPECT_FALSE(w->ParIndB->IsShown());
    EXPECT_EQ(w->DashesLength->GetValue(), "middle");
    Tick(w->ReplaceSpacesInFilenameB, false);
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(),
              core::JoinPath(core::Settings().PsionOutputFolder, "My Book.tcr"));

    w->ParIndB->ChangeValue("9");
    CloseAndWait(w);
    EXPECT_EQ(core::Settings().ParIndent, 6);
    w = Open();
    ASSERT_NE(w, nullptr);
    w->ParIndB->ChangeValue("x");
    CloseAndWait(w);
    EXPECT_EQ(core::Settings().ParIndent, 6);
}

TEST_F(PsionWindow, MultiBookModeOnlyEditsTheOptions) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue(), "");
    EXPECT_EQ(w->FileSavedB->GetValue(), "");
    EXPECT_FALSE(w->MakeBookB->IsEnabled());
    CloseAndWait(w);
    bookdoc::BookMaker().MultiBookWindowOpen = false;
}

}  // namespace
