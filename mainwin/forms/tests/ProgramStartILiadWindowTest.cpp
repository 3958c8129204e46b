#include <gtest/gtest.h>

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

    CloseAndWait(w);
    EXPECT_EQ(core::Settings().IliadFileType, "txt");
}

}  // namespace
