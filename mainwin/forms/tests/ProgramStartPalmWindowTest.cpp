/*
 * Drives the Palm book window from the running main window: a test loads a small HTML book, opens
 * the window by its menu item and checks its boxes, the settings or the written file. Settings,
 * the registered publisher and the current font manager are shared by the whole process. So a test
 * that depends on a setting sets it before Open, and the teardown deals with the other two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "devfonts/forms/PalmManF.h"
#include "devfonts/tests/FontFixtures.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/TextPublisher.h"
#include "palmlit/forms/PalmF.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace {

using namespace programstart;

// ProcessEvent runs the handlers before it returns, so a caller can check their direct effects on
// the next line.
void PalmClick(wxWindow* control, wxEventType type = wxEVT_BUTTON) {
    wxCommandEvent e(type, control->GetId());
    e.SetEventObject(control);
    // A real list box event carries the picked index, so it is copied in here; for a button the
    // cast gives null and the value stays 0.
    if (auto* list = dynamic_cast<wxListBox*>(control)) e.SetInt(list->GetSelection());
    control->GetEventHandler()->ProcessEvent(e);
}

class PalmWindow : public ProgramStart {
  protected:
    void TearDown() override {
        // The font manager test ends with the manager still open; a test that never opened one
        // gets null here.
        if (devfonts::PalmManF* m = devfonts::PalmManF::Current()) CloseAndWait(m);
        // The registration outlives the test object, so without this call one test's factory would
        // still be in place for the next.
        mobipub::RegisterMobiPublisher(nullptr);
        ProgramStart::TearDown();
    }
    // Gives null when the menu item could not be run, so callers assert on the result before they
    // use it.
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
    // The name joins the author's last word and the title with an underscore: "Anna Lind" and
    // "Rain and Snow" give "Lind_Rain and Snow".
    EXPECT_EQ(w->BookNameB->GetValue().utf8_string(), "Lind_Rain and Snow");
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Lind_Rain and Snow.prc"));

    w->FileTypeB->SetValue("Palm Reader");
    // Setting the value from code sends no selection event, so the pick is sent by hand; its
    // handling turns the .prc ending into .pdb.
    wxCommandEvent pick(wxEVT_COMBOBOX, w->FileTypeB->GetId());
    pick.SetEventObject(w->FileTypeB);
    w->FileTypeB->GetEventHandler()->ProcessEvent(pick);
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Lind_Rain and Snow.pdb"));
    EXPECT_EQ(w->DeviceTypeL->GetCount(), 4u);

    ASSERT_TRUE(CloseAndWait(w));
    EXPECT_EQ(core::Settings().PalmFileType, "Palm Reader");
}

TEST_F(PalmWindow, MakeBookWritesTheMobiPocketBookWithItsName) {
    mobipub::RegisterMobiPublisher(
        [] { return std::make_unique<mainwin::testing::TextPublisher>(); });
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV><HR>"
                "<DIV align=justify>After the break.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().PalmFileType = "MobiPocket Reader";
    core::Settings().PalmHyphenate = 0;
    palmlit::PalmF* w = Open();
    ASSERT_NE(w, nullptr);
    // This book has no BookAuthor heading, so the name is the title alone, with no underscore.
    EXPECT_EQ(w->BookNameB->GetValue().utf8_string(), "Night Train");
    const std::string output = w->PalmOutputPath;
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Night Train.prc"));
    PalmClick(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    // The message is built only when the check fails, so Seen[0] is not read while the list is
    // empty.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string book = core::ReadWholeFile(output);
    // "Night Train" has 11 characters, and the zero byte after it makes 12; it is added as a char
    // because a literal would end at it.
    EXPECT_EQ(book.substr(0, 12), std::string("Night Train") + '\0');
    EXPECT_NE(book.find("After the break."), std::string::npos) << book;
    // The HR between the two paragraphs comes out as this page break tag.
    EXPECT_NE(book.find("<mbp:pagebreak/>"), std::string::npos) << book;
    EXPECT_EQ(w->FileSavedL->GetLabel(), "the file has been saved as");
    EXPECT_TRUE(w->LoadB->IsShown());
    EXPECT_TRUE(w->GoToB->IsShown());
}

// "font manager" of the Palm window opens the manager, which lists the
// installed fonts with the window's font selected and follows a new pick.
TEST_F(PalmWindow, FontManagerOpensWithTheWindowsFont) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    const std::string fonts = core::Globals().FontsFolder;
    core::MakeDirWithParents(fonts);
    core::WriteWholeFile(core::JoinPath(fonts, "Alpha.pft"), devfontstest::TextFont());
    core::WriteWholeFile(core::JoinPath(fonts, "Beta.pft"), devfontstest::TextFont());
    core::Settings().PalmFileType = "MobiPocket Reader";
    core::Settings().PalmHyphenate = 1;
    core::Settings().PalmFont = core::JoinPath(fonts, "Beta.pft");
    palmlit::PalmF* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->AvaliableFonts->IsShown());
    // Beta.pft is the second of the two fonts, hence index 1.
    ASSERT_EQ(w->AvaliableFonts->GetSelection(), 1);
    PalmClick(w->FontManB);
    devfonts::PalmManF* m = nullptr;
    // The lambda also stores the manager in m, and waits until it is shown as well as created.
    ASSERT_TRUE(Pump([&] { return (m = devfonts::PalmManF::Current()) && m->IsShown(); }));
    ASSERT_EQ(m->InstalledFonts->GetCount(), 2u);
    EXPECT_EQ(m->InstalledFonts->GetStringSelection(), "Beta");
    // A pick in the window shows in the open manager.
    w->AvaliableFonts->SetSelection(0);
    PalmClick(w->AvaliableFonts, wxEVT_LISTBOX);
    EXPECT_EQ(core::Settings().PalmFont, core::JoinPath(fonts, "Alpha.pft"));
    // The setting changes within the click, while the manager is given time to follow.
    EXPECT_TRUE(Pump([&] { return m->InstalledFonts->GetStringSelection() == "Alpha"; }));
}

}  // namespace
