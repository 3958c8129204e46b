/*
 * Drives the settings window and the output folder window through the events their controls would
 * send, then checks the resulting settings, files and window state. The fixture resets the global
 * state around each test and routes message boxes to a scripted host, so an unexpected box shows
 * up as a recorded message.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "core/forms/InputSettingsF.h"
#include "core/forms/SetPathF.h"

using namespace core;

namespace {

// Setting a check box from code raises no event in wxWidgets, so the tests call this after
// SetValue. ProcessEvent runs the handlers before it returns, so the next line can check their
// effect.
void Send(wxWindow* control, wxEventType type) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

class SettingsWindows : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    ScriptedMsgBox box;
    IMsgBoxHost* previous = nullptr;

    void SetUp() override {
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
        ResetKeyWords();
        InitGlobalDefinitions();
        SettingsHost host;
        RestoreSettings(host, true, false);
        // Kept so that TearDown can put the earlier host back before box is destroyed; otherwise
        // the global pointer would outlive its target.
        previous = MsgBoxHost();
        SetMsgBoxHost(&box);
    }
    void TearDown() override {
        SetMsgBoxHost(previous);
        wxTheApp->ProcessIdle();  // windows that closed are deleted
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
        ResetKeyWords();
    }
};

TEST_F(SettingsWindows, SettingsDialogTakesABoxANumberAndAWord) {
    // Must come before the window opens, since this word is the one entry expected in List1.
    WriteWholeFile(Globals().SpecialWordsFile, "Chapter\r\n");
    ShowInputSettingsF(nullptr, false);
    InputSettingsF* d = InputSettingsF::Instance();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsShown());
    EXPECT_EQ(d->List1->GetCount(), 1u);
    // Re-formatting enables the verse box, which the defaults disable.
    EXPECT_FALSE(d->Box("FindVersesB")->IsEnabled());
    d->Box("ReformatHTMLB")->SetValue(true);
    Send(d->Box("ReformatHTMLB"), wxEVT_CHECKBOX);
    EXPECT_FALSE(d->Box("KeepBookFormatB")->GetValue());
    ASSERT_TRUE(d->Box("FindVersesB")->IsEnabled());
    d->Box("FindVersesB")->SetValue(true);
    Send(d->Box("FindVersesB"), wxEVT_CHECKBOX);
    EXPECT_EQ(Settings().FindVerses, 1);  // at once
    // The typed 200 ends up as 150 after Done, so the number is not stored as typed.
    static_cast<wxTextCtrl*>(d->Controls["MaxVerseLenB"])->SetValue("200");
    d->Text1->SetValue("Epilogue");
    Send(d->Add, wxEVT_BUTTON);
    EXPECT_EQ(d->List1->GetCount(), 2u);
    Send(d->Done, wxEVT_BUTTON);
    // The window has closed, so from here on only settings and files are read, not d.
    EXPECT_EQ(InputSettingsF::Instance(), nullptr);
    EXPECT_TRUE(Settings().ReformatHTML);
    EXPECT_EQ(Settings().MaxVerseLen, 150);
    EXPECT_EQ(ReadWholeFile(Globals().SpecialWordsFile), "Chapter\r\nEpilogue\r\n");
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(SettingsWindows, OutputFolderWindowSetsTheTypedFolder) {
    const std::string books = dir / "books";
    MakeDir(books);
    ShowFormForChosenEbookType("MS Reader (lit)", false);
    SetPathF* w = SetPathF::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->eBookTypeL->GetCount(), 13u);
    EXPECT_EQ(w->eBookTypeL->GetSelection(), 7);
    EXPECT_EQ(std::string(w->eBookDirT->GetValue().utf8_str()), ToFsPath(dir / "Lit"));
    // The slash and blank at the end are dropped and the path goes back to the program's own form,
    // so the stored folder equals books.
    w->eBookDirT->SetValue(wxString::FromUTF8(ToFsPath(books) + "/ "));
    Send(w->SetB, wxEVT_BUTTON);
    EXPECT_TRUE(box.Messages.empty());
    EXPECT_EQ(Settings().LitOutputFolder, books);
    Send(w->ExitB, wxEVT_BUTTON);
    EXPECT_EQ(SetPathF::Instance(), nullptr);
}

}  // namespace
