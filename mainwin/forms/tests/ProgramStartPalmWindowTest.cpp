#include <gtest/gtest.h>

#include "core/SettingsStore.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "palmlit/forms/PalmF.h"

namespace {

using namespace programstart;

class PalmWindow : public ProgramStart {
  protected:
    palmlit::PalmF* Open() {
        if (!RunMakeEbooksItem(form, "Palm/PocketPC (prc, pdb) (Ctrl+F3)")) return nullptr;
        return palmlit::PalmF::Current();
    }
};

TEST_F(PalmWindow, NamesTheBookFollowsTheFileTypeAndKeepsItOverAClose) {
    Start({Book("rain.html0",
                "<HTML><BODY><H2 id=BookAuthor align=center>Anna Lind</H2>"
                "<H2 id=BookTitle align=center>Rain and Snow</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    palmlit::PalmF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), " Make Palm or Pocket PC book");
    EXPECT_EQ(w->BookNameB->GetValue().utf8_string(), "Lind_Rain and Snow");
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Lind_Rain and Snow.prc"));

    w->FileTypeB->SetValue("Palm Reader");
    wxCommandEvent pick(wxEVT_COMBOBOX, w->FileTypeB->GetId());
    pick.SetEventObject(w->FileTypeB);
    w->FileTypeB->GetEventHandler()->ProcessEvent(pick);
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Lind_Rain and Snow.pdb"));
    EXPECT_EQ(w->DeviceTypeL->GetCount(), 4u);

    ASSERT_TRUE(CloseAndWait(w));
    EXPECT_EQ(core::Settings().PalmFileType, "Palm Reader");
}

}  // namespace
