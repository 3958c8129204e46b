/*
 * Follows a device font from the dropped system container to the hyphenated book and the font
 * manager's screen. SysIcons builds the container, DropFontFiles installs its fonts, and the
 * export window and the manager then list the same installed fonts and share one selection. The
 * order matters: fonts must be installed and "hyphenate" ticked before the font controls can be
 * used. Click sends the event that a user's action would have sent after a control was set from
 * code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/RocketFonts.h"
#include "devfonts/forms/RocketManF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/wintest/ReadableWindow.h"
#include "rocket/RocketPreview.h"
#include "rocket/forms/RocketF.h"
#include "rocket/forms/tests/RocketPages.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using namespace programstart;
using rocketformstest::PageOf;

// The words are long, so that line ends of the device fall inside them and hyphens are needed.
// Three paragraphs give the font manager a first, a middle and a last one to step through.
std::string LongParagraphs() {
    std::string body;
    for (int p = 0; p < 3; ++p) {
        body += "<DIV align=justify>";
        for (int i = 0; i < 30; ++i)
            body +=
                "Uncharacteristically extraordinary circumstances necessitated considerable "
                "reorganisation. ";
        body += "</DIV>";
    }
    return "<HTML><BODY><H2 id=BookTitle align=center>Long Words</H2>" + body + "</BODY></HTML>";
}

// Setting a check box or a list selection from code sends no command event, so a test sets the
// control first and then calls this to run the window's handler.
template <class Control>
void Click(Control* control, wxEventType type) {
    wxCommandEvent e(type, control->GetId());
    e.SetEventObject(control);
    // The event carries the new state, as one from the user would. The type test is made at
    // compile time because a button has neither GetValue nor GetSelection.
    if constexpr (std::is_same_v<Control, wxCheckBox>) e.SetInt(control->GetValue());
    if constexpr (std::is_same_v<Control, wxListBox>) e.SetInt(control->GetSelection());
    control->GetEventHandler()->ProcessEvent(e);
}

class RocketFontsWindow : public ProgramStart {
  protected:
    rocket::RocketF* Open() {
        if (!RunMakeEbooksItem(form, "REB1100/Rocket eBook (rb) (Ctrl+F1)")) return nullptr;
        return rocket::RocketF::Current();
    }
    void TearDown() override {
        if (devfonts::RocketManF* m = devfonts::RocketManF::Current()) m->Close(true);
        // The manager is gone before the base fixture takes the main window down.
        Pump([] { return devfonts::RocketManF::Current() == nullptr; });
        ProgramStart::TearDown();
    }
    // A device system container whose large font is `width` pixels a glyph.
    std::string SysIcons(const std::string& folderName, const std::string& name, int width) {
        // The loose font files lie in a folder of their own, "devicework" beside "device", so the
        // folder with the container holds nothing else.
        const std::string work = folder / (folderName + "work");
        core::MakeDirWithParents(work);
        std::vector<std::string> entries;
        for (const std::string& font : {std::string("large.rbf"), std::string("small.rbf")}) {
            entries.push_back(core::JoinPath(work, font));
            // Both fonts are written with the same glyph width.
            core::WriteWholeFile(entries.back(), rockettest::EvenRocketFont(width));
        }
        core::MakeDirWithParents(folder / folderName);
        const std::string path = core::JoinPath(folder / folderName, name);
        bookdoc::WriteRbFile(path, entries);
        return path;
    }
};

TEST_F(RocketFontsWindow, DroppedSystemFontHyphenatesTheMadeBook) {
    Start({Book("long.html0", LongParagraphs())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    rocket::RocketF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->AvaliableFonts->IsEnabled());
    EXPECT_FALSE(w->OrientT->IsEnabled());

    // Another letter case is refused and installs nothing.
    w->DropFontFiles({SysIcons("other", "SysIcons.rb", 9)});
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_NE(boxes.Seen[0].Text.find("Only the sysIcons.rb file can be processed."),
              std::string::npos);
    EXPECT_TRUE(devfonts::InstalledRocketFontPaths().empty());
    w->DropFontFiles({SysIcons("device", "sysIcons.rb", 9)});
    // An entry is installed under its name without the extension and with "_sys" added: large.rbf
    // is listed as large_sys.
    ASSERT_EQ(w->AvaliableFonts->GetCount(), 2u);
    EXPECT_EQ(w->AvaliableFonts->GetString(0).utf8_string(), "large_sys");
    EXPECT_EQ(w->AvaliableFonts->GetString(1).utf8_string(), "small_sys");

    // Soft is ticked first so that ticking hard has something to clear: the two kinds of
    // hyphenation exclude each other.
    w->HypSoft->SetValue(true);
    Click(w->HypSoft, wxEVT_CHECKBOX);
    w->HypHard->SetValue(true);
    Click(w->HypHard, wxEVT_CHECKBOX);
    EXPECT_FALSE(w->HypSoft->GetValue());
    for (wxWindow* c : std::initializer_list<wxWindow*>{w->AvaliableFonts, w->InstFontL,
                                                        w->FontManB, w->OrientT, w->OrientL})
        EXPECT_TRUE(c->IsEnabled());
    w->AvaliableFonts->SetSelection(0);
    Click(w->AvaliableFonts, wxEVT_LISTBOX);
    // The setting holds the full path of the installed file, while the list shows just its name.
    const std::string large = core::JoinPath(core::Globals().FontsFolder, "large_sys.rbf");
    EXPECT_EQ(core::Settings().RbFont, large);
    w->OrientT->SetStringSelection("landscape");
    Click(w->OrientT, wxEVT_CHOICE);
    EXPECT_EQ(core::Globals().RocketOrientation, "landscape");
    // Put back, so the book below is measured for the portrait screen.
    w->OrientT->SetStringSelection("portrait");
    Click(w->OrientT, wxEVT_CHOICE);

    const std::string output = w->FileSavedB->GetValue().utf8_string();
    w->SaveFileB->SetValue(true);
    // Without the preview the export has only the file to deliver, which is what the wait below
    // looks for.
    w->RbPrevBox->SetValue(false);
    Click(w->MakeRbBut, wxEVT_BUTTON);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }));
    // The long paragraphs were broken at the device's line ends, measured
    // with the chosen font.
    const std::string page = PageOf(output);
    // The book's own text has no hyphen, so a hyphen followed by a space comes from a word broken
    // at a line end.
    EXPECT_NE(page.find("- "), std::string::npos) << page.substr(0, 2000);
    // 9 is the width given to SysIcons above, so the widths in use are those of the dropped font.
    EXPECT_EQ(devfonts::RocketFonts().Widths['a'], 9);
}

TEST_F(RocketFontsWindow, TheFontManagerShowsOneParagraphAsTheScreenWould) {
    Start({Book("long.html0", LongParagraphs())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    rocket::RocketF* w = Open();
    ASSERT_NE(w, nullptr);
    w->DropFontFiles({SysIcons("device", "sysIcons.rb", 8)});
    w->HypHard->SetValue(true);
    Click(w->HypHard, wxEVT_CHECKBOX);
    Click(w->FontManB, wxEVT_BUTTON);
    ASSERT_TRUE(Pump([] { return devfonts::RocketManF::Current() != nullptr; }));
    devfonts::RocketManF* m = devfonts::RocketManF::Current();
    // No font loaded yet: no paragraph to step to.
    EXPECT_FALSE(m->PreviousPar->IsEnabled());
    EXPECT_FALSE(m->NextPar->IsEnabled());
    m->InstalledFonts->SetSelection(1);
    m->PickFont();
    // A font picked in the manager is selected in the export window too.
    EXPECT_EQ(w->AvaliableFonts->GetSelection(), 1);
    // Paragraphs count from 1. At 1 there is nothing before, and at 3, the book's last, nothing
    // after, so one of the two step buttons is disabled at either end.
    EXPECT_EQ(devfonts::PalmPreview().Paragraph, 1);
    EXPECT_FALSE(m->PreviousPar->IsEnabled());
    EXPECT_TRUE(m->NextPar->IsEnabled());
    EXPECT_TRUE(m->RocketScroll->IsEnabled());
    EXPECT_TRUE(core::FileExists(core::Globals().RocketScreenBitmap));
    // In the preview text a broken word ends in a hyphen and a carriage return; in the made page
    // above it was a hyphen and a space.
    EXPECT_NE(rocket::RocketPreview().RocketPreviewText.find("-\r"), std::string::npos);
    // Two steps lead from paragraph 1 over 2 to 3.
    Click(m->NextPar, wxEVT_BUTTON);
    Click(m->NextPar, wxEVT_BUTTON);
    EXPECT_EQ(devfonts::PalmPreview().Paragraph, 3);
    EXPECT_TRUE(m->PreviousPar->IsEnabled());
    EXPECT_FALSE(m->NextPar->IsEnabled());
    // Another font shows the same paragraph, and while it is read a box
    // asks the user to wait.
    {
        // Lives for this block alone, so the boxes of the first font are not in its list.
        // Comparing the whole vector also proves that there was exactly one.
        WaitBoxesSeen waits;
        m->InstalledFonts->SetSelection(0);
        m->PickFont();
        EXPECT_EQ(waits.Seen,
                  std::vector<std::string>{
                      "Rocket Font Manager|\r\n...reading font file...\r\nwait please"});
    }
    // The box that asks for patience is gone once the font has been read.
    EXPECT_EQ(convert::SpellInfoF::Instance(), nullptr);
    EXPECT_EQ(devfonts::PalmPreview().Paragraph, 3);
    EXPECT_FALSE(m->NextPar->IsEnabled());
    if (const char* pictures = std::getenv("FC_WINDOW_PICTURES")) {
        m->Move(640, 0);
        wintest::SettleWindow(m);
        wintest::SettleWindow(w);
        wintest::SaveWindowPicture(m->GetScreenRect(), std::string(pictures) + "/RocketManF.png");
        wintest::SaveWindowPicture(w->GetScreenRect(), std::string(pictures) + "/RocketFFonts.png");
    }
    // Removing a font empties the screen and lists the rest in both windows.
    m->InstalledFonts->SetSelection(1);
    // Two fonts were installed, so the export window is left with one.
    m->RemoveFont();
    EXPECT_FALSE(m->RocketScroll->IsEnabled());
    EXPECT_EQ(w->AvaliableFonts->GetCount(), 1u);
    // "hyphenate" cleared: the font controls wait.
    w->HypHard->SetValue(false);
    Click(w->HypHard, wxEVT_CHECKBOX);
    for (wxWindow* c : std::initializer_list<wxWindow*>{w->AvaliableFonts, w->InstFontL,
                                                        w->FontManB, w->OrientT, w->OrientL})
        EXPECT_FALSE(c->IsEnabled());
}

}  // namespace

namespace {

// The window opened with "hyphenate" ticked lists the fonts installed before,
// and "save file as" takes a name as soon as "save rb-file" is ticked, also
// after another option shows the boxes anew.
TEST_F(RocketFontsWindow, TheOptionsShowTheirControlsAsSoonAsTheyAreTicked) {
    Start({Book("long.html0", LongParagraphs())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    rocket::RocketF* w = Open();
    ASSERT_NE(w, nullptr);
    w->DropFontFiles({SysIcons("device", "sysIcons.rb", 9)});
    ASSERT_EQ(w->AvaliableFonts->GetCount(), 2u);
    w->HypHard->SetValue(true);
    Click(w->HypHard, wxEVT_CHECKBOX);
    // Left unticked on closing, so the window opened next starts with its path box disabled and
    // the tick below has something to change.
    w->SaveFileB->SetValue(false);
    Click(w->SaveFileB, wxEVT_CHECKBOX);
    w->Close(true);
    ASSERT_TRUE(Pump([] { return rocket::RocketF::Current() == nullptr; }));
    // The reopened window takes "hyphenate" from this setting, and with it the enabled font list.
    ASSERT_EQ(core::Settings().RbHypHard, 1);

    w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->AvaliableFonts->GetCount(), 2u);
    EXPECT_TRUE(w->AvaliableFonts->IsEnabled());
    EXPECT_FALSE(w->FileSavedB->IsEnabled());
    w->SaveFileB->SetValue(true);
    Click(w->SaveFileB, wxEVT_CHECKBOX);
    EXPECT_TRUE(w->FileSavedB->IsEnabled());
    // Turned to the opposite of whatever it was, so the option really changes. Its handler shows
    // all the boxes anew, which must not disable the path box again.
    w->LatFileB->SetValue(!w->LatFileB->GetValue());
    Click(w->LatFileB, wxEVT_CHECKBOX);
    EXPECT_TRUE(w->FileSavedB->IsEnabled());
}

}  // namespace
