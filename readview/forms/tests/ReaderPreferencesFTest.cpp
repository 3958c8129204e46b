// The reader preferences as a person reaches them: reader mode on a small
// book, the reader menu's "reader preferences", and the dialog's commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "bookdoc/LiveDocument.h"
#include "corrector/forms/FontsReaderF.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "pictures/ColorPicker.h"
#include "pictures/forms/ColorsF1.h"
#include "platform/html/TextRange.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/ReaderPreferencesF.h"
#include "readview/forms/UserSizeF.h"

namespace {

using namespace programstart;
using readview::ReaderPreferencesF;

std::string PreferencesBook() {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 120; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) +
                " of the small book.</DIV>";
    return html + "</BODY></HTML>";
}

void TypeInto(wxTextCtrl* box, const char* text) {
    box->SetValue(text);
}

// Answers the modal user-size dialog once it is up: notes its boxes and
// presses "apply".
class UserSizeAnswer : public wxTimer {
  public:
    UserSizeAnswer() { Start(20); }
    std::string Width, Height;
    void Notify() override {
        readview::UserSizeF* d = readview::UserSizeF::Current();
        if (!d || !d->IsModal()) return;
        Stop();
        Width = std::string(d->WidthT->GetValue().utf8_str());
        Height = std::string(d->HeightT->GetValue().utf8_str());
        Click(d->ApplyB);
    }
};

class ReaderPreferencesWindow : public ProgramStart {
  protected:
    // The program in reader mode on a book of many lines; the reader menu's
    // item opens the dialog.
    ReaderPreferencesF* OpenFromReaderMenu(bool start = true) {
        if (!MenuChooser::Works()) return nullptr;
        if (start) {
            Start({Book("lines.html0", PreferencesBook())});
            if (!Ready() || !Settle() || !ChooseMenuItem("MnMode") || !Drain()) return nullptr;
        }
        if (core::Settings().EditorModeFlag) return nullptr;
        using mainwin::ContextMenu;
        mainwin::ContextMenuWindow& menus = form->ContextMenus();
        MenuChooser chooser(menus.Menu(ContextMenu::Reader),
                            menus.Item(ContextMenu::Reader, "MnPreferences"));
        mainwin::ShowReaderContextMenu();
        Pump([] {
            return ReaderPreferencesF::Current() && ReaderPreferencesF::Current()->IsShown();
        });
        return ReaderPreferencesF::Current();
    }
    // The paragraph whose line begins the page area, and that line's top.
    std::pair<std::string, int> TopLine() {
        const int y = readview::ReadingView().PageMargin + readview::AlignSlack + 1;
        html::TextRange probe(form->FileDoc(), 0, 0);
        if (!probe.MoveToPoint(0, y)) return {"", -1};
        html::Element* block = probe.ParentElement();
        return {block ? block->InnerText() : "", probe.BoundingTop()};
    }
};

TEST_F(ReaderPreferencesWindow, ReaderMenuOpensThemAndApplyPutsANewMarginOnTheBook) {
    ReaderPreferencesF* w = OpenFromReaderMenu();
    ASSERT_NE(w, nullptr);
    core::SettingsState& s = core::Settings();
    EXPECT_EQ(w->LeftMarT->GetValue(), std::to_string(s.ReaderLeftMargin));
    EXPECT_EQ(w->ZoomValT->GetValue(), std::to_string(s.ReadStyle.Zoom));
    EXPECT_EQ(w->LinkGoB->GetValue(), "single click");
    EXPECT_EQ(w->AlarmHourT->GetValue(), "23");
    EXPECT_EQ(w->AlarmMinT->GetValue(), "50");
    EXPECT_TRUE(w->ShowProgressB->GetValue());
    EXPECT_TRUE(readview::ReaderPreferences().Open);

    TypeInto(w->LeftMarT, "64");
    TypeInto(w->LineHeightT, "900");
    Click(w->ApplyB);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(s.ReaderLeftMargin, 64);
    EXPECT_EQ(w->LineHeightT->GetValue(), "500");
    EXPECT_EQ(form->FileDoc()->Body()->GetStyle().Get("marginLeft"), "64px");

    // Typing keeps two digits; the minute's spinner rolls over into the hour.
    TypeInto(w->AlarmHourT, "7");
    EXPECT_EQ(w->AlarmHourT->GetValue(), "07");
    TypeInto(w->AlarmMinT, "55");
    wxSpinEvent up(wxEVT_SPIN_UP, w->UpDownMin->GetId());
    up.SetEventObject(w->UpDownMin);
    w->UpDownMin->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(w->AlarmMinT->GetValue(), "00");
    EXPECT_EQ(w->AlarmHourT->GetValue(), "08");

    // Closing without "apply" drops the typed margin and keeps the rest.
    TypeInto(w->LeftMarT, "90");
    w->HyphenateBookOnLoadB->SetValue(true);
    w->Close();
    ASSERT_TRUE(Pump([] { return ReaderPreferencesF::Current() == nullptr; }));
    EXPECT_EQ(s.ReaderLeftMargin, 64);
    EXPECT_EQ(s.AlarmHour, "08");
    EXPECT_EQ(s.AlarmMinute, "00");
    EXPECT_EQ(s.HyphenateOnLoad, 1);
    EXPECT_FALSE(readview::ReaderPreferences().Open);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(ReaderPreferencesWindow, UserSizeShowsTheTextAreaAndApplyUnchangedKeepsTheWindow) {
    ReaderPreferencesF* w = OpenFromReaderMenu();
    ASSERT_NE(w, nullptr);
    const wxRect before = form->GetRect();
    UserSizeAnswer answer;
    Click(w->UserSizeB);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(answer.Width.empty());
    EXPECT_EQ(readview::UserSizeOfWindow(w->MainFrame()),
              (readview::UserSizeBoxes{answer.Width, answer.Height}));
    EXPECT_EQ(form->GetRect(), before);
    EXPECT_EQ(w->BookSizeB->GetValue(), "user");
    EXPECT_EQ(readview::UserSizeF::Current(), nullptr);
}

TEST_F(ReaderPreferencesWindow, ProgressColourOpensThePickerForTheBarAndAModeSwitchClosesThem) {
    ReaderPreferencesF* w = OpenFromReaderMenu();
    ASSERT_NE(w, nullptr);
    Click(w->SetProgressColorB);
    ASSERT_TRUE(Pump([] { return pictures::ColorsF1::Instance() != nullptr; }));
    EXPECT_TRUE(pictures::PickerFlags().ProgressColorMode);
    EXPECT_EQ(pictures::ColorsF1::Instance()->TargetText(), pictures::TargetProgressLeft);
    pictures::ColorsF1::Instance()->Close(true);
    ASSERT_TRUE(Pump([] { return pictures::ColorsF1::Instance() == nullptr; }));
    EXPECT_FALSE(pictures::PickerFlags().ProgressColorMode);

    // "default" shows the bar again but leaves the box as the person left it.
    w->ShowProgressB->SetValue(false);
    wxCommandEvent untick(wxEVT_CHECKBOX, w->ShowProgressB->GetId());
    untick.SetEventObject(w->ShowProgressB);
    w->ShowProgressB->GetEventHandler()->ProcessEvent(untick);
    EXPECT_TRUE(core::Settings().ShowProgress);
    TypeInto(w->TopMarT, "40");
    Click(w->DefaultB);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(core::Settings().ShowProgress);
    EXPECT_FALSE(w->ShowProgressB->GetValue());
    EXPECT_EQ(w->TopMarT->GetValue(), "5");
    EXPECT_EQ(readview::ReadingView().PageMargin, 5);

    ASSERT_TRUE(mainwin::RunCommand({"SwitchReaderMode", {"FcEditor"}}));
    EXPECT_EQ(ReaderPreferencesF::Current(), nullptr);
    EXPECT_FALSE(readview::ReaderPreferences().Open);
    ASSERT_TRUE(Drain());
}

// The tick takes effect at once: the next book opened in the reader comes
// with soft hyphens.
TEST_F(ReaderPreferencesWindow, HyphenationTickedHyphenatesTheNextBookLoaded) {
    ReaderPreferencesF* w = OpenFromReaderMenu();
    ASSERT_NE(w, nullptr);
    w->HyphenateBookOnLoadB->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, w->HyphenateBookOnLoadB->GetId());
    tick.SetEventObject(w->HyphenateBookOnLoadB);
    tick.SetInt(1);
    w->HyphenateBookOnLoadB->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(core::Settings().HyphenateOnLoad, 1);
    // "Milk" and "cash desk" in Windows-1251: a soft hyphen after each of the
    // first syllables of "milk".
    const std::string book =
        "<HTML><HEAD><meta content=\"text/html; charset=windows-1251\" "
        "http-equiv=\"Content-Type\"></HEAD><BODY>"
        "<DIV align=justify>\xEC\xEE\xEB\xEE\xEA\xEE \xEA\xE0\xF1\xF1\xE0</DIV></BODY></HTML>";
    const std::string shy = "\xC2\xAD";
    const std::string shown = OpenAndAsk("milk.html0", book, 2, "document.body.innerText");
    EXPECT_EQ(
        shown.rfind("\xD0\xBC\xD0\xBE" + shy + "\xD0\xBB\xD0\xBE" + shy + "\xD0\xBA\xD0\xBE ", 0),
        0u)
        << shown;
}

// The new look lays the book out anew; the reader stays at the line that
// began the page, through the temporary reading-position bookmark.
TEST_F(ReaderPreferencesWindow, ApplyKeepsTheSameFirstLineAtTheTop) {
    ReaderPreferencesF* w = OpenFromReaderMenu();
    ASSERT_NE(w, nullptr);
    if (!bookdoc::LiveDocumentWindows().IsPassedIn())
        GTEST_SKIP() << "the temporary reading-position bookmark is not bound at start-up";
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(mainwin::RunCommand({"ScrollPageDown"}));
        ASSERT_TRUE(ViewSettled());
    }
    ASSERT_GT(form->FileDoc()->Body()->ScrollTop(), 0);
    const auto before = TopLine();
    ASSERT_FALSE(before.first.empty());
    TypeInto(w->LeftMarT, "64");
    TypeInto(w->LineHeightT, "200");
    Click(w->ApplyB);
    // The scroll timer's tick after the nudge lays the pages out again.
    ASSERT_TRUE(Pump([] { return !readview::ReaderControls().StyleRelayoutPending; }));
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(form->FileDoc()->GetElementsByName("()*^^^%^*").Length(), 0);
    const auto after = TopLine();
    EXPECT_EQ(after.first, before.first);
    EXPECT_NEAR(after.second, readview::ReadingView().PageMargin, readview::AlignSlack);
}

// What the reader reads back of the book's look while it shows the reader's
// (its font window, a save, its preferences' "apply") stays the reader's:
// back in the editor the book has the editor's white page and normal weight,
// and the saved book file carries the editor's look.
TEST_F(ReaderPreferencesWindow, TheEditorKeepsItsOwnLookAfterATripToTheReader) {
    struct Road {
        const char* Name;
        std::function<bool()> Run;
    };
    const Road roads[] = {
        {"the reader's font window",
         [] {
             if (!mainwin::RunCommand({"FontsReaderF"})) return false;
             corrector::FontsReaderF* fonts = corrector::FontsReaderF::Instance();
             return fonts && Drain() && CloseAndWait(fonts);
         }},
        {"a save",
         [this] {
             wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
             form->GetEventHandler()->ProcessEvent(save);
             return Drain();
         }},
        {"the preferences' apply",
         [this] {
             ReaderPreferencesF* w = OpenFromReaderMenu(false);
             if (!w) return false;
             Click(w->ApplyB);
             return Drain() && CloseAndWait(w);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        // Each road from the settings' defaults: no settings file of the road before.
        core::FileOperation(core::FaDeleteFiles, folder / "Foliocrafter.ini");
        core::ResetSettings();
        Start({Book("lines.html0", PreferencesBook())});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
        const core::ViewStyle editor = core::Settings().EditStyle;
        ASSERT_TRUE(ChooseMenuItem("MnMode"));
        ASSERT_TRUE(Drain());
        ASSERT_FALSE(core::Settings().EditorModeFlag);
        ASSERT_TRUE(road.Run());
        ASSERT_TRUE(ChooseMenuItem("MnMode"));
        ASSERT_TRUE(Drain());
        ASSERT_TRUE(core::Settings().EditorModeFlag);
        const core::ViewStyle& after = core::Settings().EditStyle;
        EXPECT_EQ(after.BackColor, editor.BackColor);
        EXPECT_EQ(after.FontWeight, editor.FontWeight);
        EXPECT_EQ(after.FontFace, editor.FontFace);
        const auto bare = [](std::string colour) {
            colour.erase(0, colour.rfind('#') + 1);
            return core::LowerAscii(colour);
        };
        EXPECT_EQ(bare(form->FileDoc()->BgColor()), bare(editor.BackColor));
        std::string shown;
        ASSERT_TRUE(ViewSettled());
        ASSERT_TRUE(
            form->BookView().Script("getComputedStyle(document.body).backgroundColor+' '+"
                                    "getComputedStyle(document.body).fontWeight",
                                    &shown));
        EXPECT_EQ(shown, "rgb(255, 255, 255) 400");
        const std::string saved = core::LowerAscii(core::ReadWholeFile(folder / "lines.html0"));
        EXPECT_EQ(saved.find("f0f8ff"), std::string::npos);
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        Close();
    }
}

}  // namespace
