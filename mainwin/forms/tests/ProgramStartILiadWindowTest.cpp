#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "iliad/forms/iLiadF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class ILiadWindow : public ProgramStart {
  protected:
    iliad::iLiadF* Open() {
        if (!RunMakeEbooksItem(form, "iLiad")) return nullptr;
        return iliad::iLiadF::Current();
    }
};

TEST_F(ILiadWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return iliad::iLiadF::Current(); });
}

TEST_F(ILiadWindow, ShowsTheBookTurnsOffWhatTextHasNoUseForAndKeepsTheSettings) {
    Start({Book("harbour.html0",
                "<HTML><BODY><H2 id=BookAuthor align=center>Anna Lind</H2>"
                "<H2 id=BookTitle align=center>Quiet Harbour</H2>"
                "<SPAN id=title><DIV align=center>One</DIV></SPAN>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    iliad::iLiadF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), " Make iLiad File");
    EXPECT_EQ(w->AuthBox->GetValue().utf8_string(), "Anna Lind");
    EXPECT_EQ(w->TitBox->GetValue().utf8_string(), "Quiet Harbour");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), "Lind_Quiet Harbour");

    auto* type = dynamic_cast<wxComboBox*>(w->Controls.at("FileTypeL"));
    type->SetSelection(type->FindString("txt"));
    wxCommandEvent pick(wxEVT_COMBOBOX, type->GetId());
    type->GetEventHandler()->ProcessEvent(pick);
    for (const char* off : {"PdfPrinterL", "JustifyB", "FontNameL", "TextSizeC", "MarTopT",
                            "PgWidthT", "PageBreaksB", "MakeFootnotesB"})
        EXPECT_FALSE(w->Controls.at(off)->IsEnabled()) << off;
    EXPECT_TRUE(w->Controls.at("ParIndB")->IsEnabled());

    // "make book" writes the text into the iLiad folder.
    dynamic_cast<wxCheckBox*>(w->Controls.at("ShowPreviewB"))->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    const std::string made =
        core::JoinPath(core::Settings().ILiadOutputFolder, "Lind_Quiet Harbour.txt");
    ASSERT_TRUE(core::FileExists(made)) << (boxes.Seen.empty() ? "" : boxes.Seen[0].Text);
    EXPECT_NE(core::ReadWholeFile(made).find("    The first paragraph.\r\n"), std::string::npos);
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "file has been saved as");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::Utf8Text(made));
    EXPECT_TRUE(w->ShowFileB->IsEnabled());
    EXPECT_TRUE(boxes.Seen.empty());

    CloseAndWait(w);
    EXPECT_EQ(core::Settings().IliadFileType, "txt");
}

}  // namespace
