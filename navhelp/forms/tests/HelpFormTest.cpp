/*
 * Checks the help window and the page viewer on a copy of the program's help pages in a temporary
 * program folder. Both windows have one shared instance and load their pages asynchronously, so a
 * test opens a window, waits on its load counter and then asks the page itself by script. Message
 * boxes go to a scripted host that records their texts. Settings, globals and the help state are
 * shared between tests, so the fixture resets them at the start and lets the windows go before it
 * resets the settings and globals again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/MainState.h"
#include "navhelp/HelpPages.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/HelpPanes.h"
#include "navhelp/forms/WbF.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"

using navhelp::HelpForm;
using navhelp::WbF;

namespace {

// The binary's one toolkit environment is set up by ElementBrowserFTest.cpp.

constexpr int LoadBoundMs = 20000;

// Runs events until the condition holds. One that stays false costs the full 20 seconds and then
// gives false, which the callers turn into a failure.
bool PumpUntil(const std::function<bool()>& done) {
    return webview::WebViewSurface::PumpUntil(done, LoadBoundMs);
}

// A page long enough to scroll, with a topic at its end.
std::string LongPage(const std::string& webLink) {
    // The top and end anchors have names and become the two entries of the contents. The web and
    // blank links have only an id, so they can be reached as elements but are not listed.
    std::string page = "<HTML><BODY><P><A name=top>Top</A></P>";
    for (int i = 0; i < 200; ++i) page += "<P>line " + std::to_string(i) + "</P>";
    return page + "<P><A name=end>End</A> <A id=web href=\"" + webLink +
           "\">web</A> <A id=blank href=\"about:blank\">blank</A></P></BODY></HTML>";
}

class HelpWindows : public ::testing::Test {
  protected:
    // The global definitions come before the copy, which needs HelpFolder from them. Existing
    // files are overwritten so that the copy does not fail on a page that is already there.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        navhelp::ResetHelp();
        std::filesystem::copy(FC_HELP_SOURCE, core::ToFsPath(core::Globals().HelpFolder),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        HelpForm::CloseHelpWindow();
        WbF::CloseShared();
        // Gone, not only closed: a closed viewer is deleted on a later turn of
        // the loop, which would come in the next case's.
        PumpUntil([] {
            // The list of top-level windows also covers windows that neither Instance() knows of.
            return !HelpForm::Instance() && !WbF::Instance() && wxTopLevelWindows.IsEmpty();
        });
        // The host is a member of this fixture and is about to be destroyed, so the shared pointer
        // to it is cleared. This waits until the windows are gone, so a message shown during their
        // closing is still recorded.
        core::SetMsgBoxHost(nullptr);
        core::ResetSettings();
        core::ResetGlobals();
    }
    std::string Help(const std::string& name) { return folder / "help" + "\\" + name; }
    // Waits until the window has finished at least this many pages since it opened: the count is a
    // total, so a second page is awaited with 2. A null form fails the expectation and is handed
    // back, so callers check it before use.
    static HelpForm* Loaded(HelpForm* form, int pages) {
        EXPECT_TRUE(form && PumpUntil([&] { return form->PagesDone() >= pages; }));
        return form;
    }
    static std::string PageText(wxWebView* view) {
        return navhelp::AskPane(view, "document.body.innerText");
    }

    core::TempProgramFolder folder;
    core::ScriptedMsgBox box;
};

TEST_F(HelpWindows, MainHelpShowsItsContentsAndSwitchesLanguage) {
    // Made before the window, so that warnings from its creation are collected too.
    wintest::ToolkitWarnings warnings;
    // The page names come as a Russian and English pair, then the title, the topic to scroll to
    // and the size. After the reset the English page is taken, and the language button carries the
    // name of the other language.
    HelpForm* form = Loaded(HelpForm::ShowCurrentHelp({"CrafterHelpRus.htm", "CrafterHelpEng.htm",
                                                       "Foliocrafter Main Help", "", 600, 533}),
                            1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->GetTitle(), "Foliocrafter Main Help");
    EXPECT_TRUE(mainwin::MainWin().HelpWindowOpen);
    EXPECT_EQ(form->CurrentPage(), Help("CrafterHelpEng.htm"));
    EXPECT_EQ(form->lang->GetLabel(), "russian");
    // The page's named anchors, in page order: its title first, the steps of
    // the road, an indented topic (blank text: the id, whose "_" indents it)
    // and last the quick help (blank text: the id before "|").
    const std::vector<navhelp::HelpTopic>& topics = form->Topics();
    // Stops the test here if the list is too short for the indexes used below.
    ASSERT_GE(topics.size(), 6u);
    EXPECT_EQ(topics.front().Title, "About Foliocrafter");
    EXPECT_EQ(topics[1].Title, "1. Opening a book");
    EXPECT_EQ(topics[2].Title, "_Formats and what they keep");
    EXPECT_EQ(topics.back().Title, "help");
    EXPECT_EQ(core::ReadWholeFile(navhelp::ContentsFile()),
              navhelp::HelpContentsPage(form->Topics()));
    EXPECT_TRUE(form->ShowContBut->IsShown());
    EXPECT_TRUE(form->ContTitHTML->IsShown());
    // The contents pane loads apart from the page and has its own counter.
    ASSERT_TRUE(PumpUntil([&] { return form->ContentsLoads() >= 1; }));

    form->lang_Click();
    Loaded(form, 2);
    EXPECT_EQ(form->CurrentPage(), Help("CrafterHelpRus.htm"));
    EXPECT_TRUE(core::Settings().RusHelp);
    EXPECT_EQ(form->lang->GetLabel(), "english");
    EXPECT_NE(PageText(form->WB).find("О программе"), std::string::npos);
    EXPECT_TRUE(box.Messages.empty());
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});

    form->Close();
    ASSERT_TRUE(PumpUntil([] { return HelpForm::Instance() == nullptr; }));
    EXPECT_FALSE(mainwin::MainWin().HelpWindowOpen);
    // The contents file lasts as long as the window and is removed when it closes.
    EXPECT_FALSE(core::FileExists(navhelp::ContentsFile()));
}

// Both windows at their first size, with a page that has contents.
class ReadableHelpWindows : public HelpWindows {};

TEST_F(ReadableHelpWindows, HelpForm) {
    wintest::ToolkitWarnings warnings;
    HelpForm* form = Loaded(HelpForm::ShowCurrentHelp({"CrafterHelpRus.htm", "CrafterHelpEng.htm",
                                                       "Foliocrafter Main Help", "", 600, 533}),
                            1);
    // The layout is judged after the page and its contents have loaded, since the contents
    // controls are part of what must be readable.
    ASSERT_TRUE(form && PumpUntil([&] { return form->ContentsLoads() >= 1; }));
    ASSERT_TRUE(wintest::SettleWindow(form));
    EXPECT_TRUE(wintest::Readable(form));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
}

TEST_F(ReadableHelpWindows, WbF) {
    wintest::ToolkitWarnings warnings;
    // The name is given without a language: the viewer puts "Eng" or "Rus" before the extension,
    // as RegExp.html0 becomes RegExpEng.html0. The last argument, true, keeps a missing file
    // silent.
    ASSERT_TRUE(WbF::ShowFileInWb0(
        {Help("Self Teaching\\RegExp.html0"), " Regular Expressions", 600, 400}, true));
    WbF* viewer = WbF::Instance();
    ASSERT_TRUE(PumpUntil([&] { return viewer->DocumentsDone() >= 1; }));
    ASSERT_TRUE(wintest::SettleWindow(viewer));
    EXPECT_TRUE(wintest::Readable(viewer));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
}

// Goes through three requests that find no page. Each must give null, exactly one message and no
// window.
TEST_F(HelpWindows, MissingPagesGiveTheMessageAndShowNothing) {
    // The Russian page exists while English is asked for, so the first case shows that the other
    // language is not taken in its place.
    core::WriteWholeFile(Help("OnlyRus.htm"), "<HTML><BODY>ru</BODY></HTML>");
    struct Case {
        bool russian;
        std::function<HelpForm*()> show;
        std::string message;
    } cases[] = {
        {false,
         [] {
             return HelpForm::ShowCurrentHelp({"OnlyRus.htm", "OnlyEng.htm", "x"});
         },
         "quick help on this topic is not available"},
        {true,
         [] {
             return HelpForm::ShowCurrentHelp({"NoneRus.htm", "NoneEng.htm", "x"});
         },
         "помощь по этому разделу отсутствует"},
        {false, [] { return HelpForm::ShowCurrentHelp0("FC_None.html0", "x", 600, 450); },
         "help on this topic is not available"},
    };
    for (const Case& c : cases) {
        box.Messages.clear();
        // Set before the call, because it decides both which page is looked for and the language
        // of the message.
        core::Settings().RusHelp = c.russian;
        EXPECT_EQ(c.show(), nullptr);
        EXPECT_EQ(box.Messages, std::vector<std::string>{c.message});
        EXPECT_EQ(HelpForm::Instance(), nullptr);
    }
}

// The Russian page is missing, so the click must leave the label, the setting and the page as they
// were; changing the setting first would leave it at odds with the page shown.
TEST_F(HelpWindows, LanguageButtonWithoutTheOtherPageDoesNothing) {
    core::WriteWholeFile(Help("LoneEng.htm"), "<HTML><BODY>en</BODY></HTML>");
    HelpForm* form = Loaded(HelpForm::ShowCurrentHelp({"LoneRus.htm", "LoneEng.htm", "x"}), 1);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->ShowContBut->IsShown());  // no named anchors
    EXPECT_FALSE(form->ContTitHTML->IsShown());
    form->lang_Click();
    EXPECT_EQ(form->lang->GetLabel(), "russian");
    EXPECT_FALSE(core::Settings().RusHelp);
    EXPECT_EQ(form->CurrentPage(), Help("LoneEng.htm"));
}

TEST_F(HelpWindows, PackedPageIsShownAndItsUnpackedFolderGoes) {
    core::WriteWholeFile(Help("FC_LessonEng.html0"),
                         "<HTML><BODY><P><A name=a>Packed topic</A></P></BODY></HTML>");
    // The language is put into the name here too: FC_Lesson.html0 becomes FC_LessonEng.html0.
    HelpForm* form = Loaded(HelpForm::ShowCurrentHelp0("FC_Lesson.html0", "Lesson", 600, 450), 1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->CurrentPage(), Help("FC_LessonEng.html0"));
    EXPECT_NE(PageText(form->WB).find("Packed topic"), std::string::npos);
    // By now the page has finished loading, so the unpacked files are no longer needed and the
    // text above still reads from the pane.
    EXPECT_FALSE(core::FolderExists(navhelp::HelpTempFolder()));
}

TEST_F(HelpWindows, ContentsClickScrollsAndWebLinksGoToShelfscope) {
    const std::string log = folder / "args.txt";
    // A shell script takes the place of the program that opens web links and writes down its
    // arguments. It writes to a ".part" file and then renames it, so once the log exists it is
    // complete and can be read at once.
    core::WriteWholeFile(folder / "Shelfscope",
                         "#!/bin/sh\necho \"$@\" > \"" + core::ToFsPath(log) + ".part\"\nmv \"" +
                             core::ToFsPath(log) + ".part\" \"" + core::ToFsPath(log) + "\"\n");
    // The script cannot be started without the execute permission.
    chmod(core::ToFsPath(folder / "Shelfscope").c_str(), 0755);
    core::WriteWholeFile(Help("LongEng.htm"), LongPage("http://x"));
    HelpForm* form = Loaded(HelpForm::ShowCurrentHelp({"LongRus.htm", "LongEng.htm", "x"}), 1);
    ASSERT_TRUE(form && PumpUntil([&] { return form->ContentsLoads() >= 1; }));

    // A release on the second entry of the dropped contents.
    form->ShowContBut_Click();
    EXPECT_TRUE(form->ContentsShown());
    // The contents entries have their numbers as ids, so '2' is the End topic. The event bubbles
    // so that a handler on an enclosing element receives it as well. The script returns '1' to
    // give AskPane an answer.
    navhelp::AskPane(form->ContHTML,
                     "(function(){document.getElementById('2').dispatchEvent("
                     "new MouseEvent('mouseup',{bubbles:true}));return '1';})()");
    // AskPane gives text, so the condition is turned into a string and compared with "true".
    EXPECT_TRUE(
        PumpUntil([&] { return navhelp::AskPane(form->WB, "String(scrollY>0)") == "true"; }));
    EXPECT_FALSE(form->ContentsShown());

    // Kept to show that neither link moves the help pane away from its page.
    const wxString shown = form->WB->GetCurrentURL();
    navhelp::AskPane(form->WB,
                     "(function(){document.getElementById('web').click();return '1';})()");
    EXPECT_TRUE(PumpUntil([&] { return core::FileExists(log); }));
    // The link is passed on unchanged as the sole argument; the line end comes from echo.
    EXPECT_EQ(core::ReadWholeFile(log), "http://x\n");
    navhelp::AskPane(form->WB,
                     "(function(){document.getElementById('blank').click();return '1';})()");
    EXPECT_EQ(form->WB->GetCurrentURL(), shown);
    // Still the first page: the web link went to the other program and loaded nothing here.
    EXPECT_EQ(form->PagesDone(), 1);
}

TEST_F(HelpWindows, TopicScrollsToItsTitleOrToTheElementOfThatId) {
    core::WriteWholeFile(Help("LongEng.htm"), LongPage("http://x"));
    struct Case {
        const char* topic;
        bool scrolled;
    } cases[] = {{"End", true}, {"web", true}, {"Top", false}, {"nothing", false}};
    // "End" is found by the anchor's text and "web" by its id. "Top" is found too but lies at the
    // head of the page, so it looks the same as "nothing", which matches no topic.
    for (const Case& c : cases) {
        HelpForm* form =
            Loaded(HelpForm::ShowCurrentHelp({"LongRus.htm", "LongEng.htm", "x", c.topic}), 1);
        ASSERT_TRUE(form);
        // Far down the page, or still at its head.
        EXPECT_EQ(navhelp::AskPane(form->WB, "String(scrollY>1000)"), c.scrolled ? "true" : "false")
            << c.topic;
        EXPECT_EQ(navhelp::AskPane(form->WB, "String(scrollY<100)"), c.scrolled ? "false" : "true")
            << c.topic;
        form->Close();
        // The next case needs a new window whose page count starts from zero; the old one would
        // already count a finished page.
        ASSERT_TRUE(PumpUntil([] { return HelpForm::Instance() == nullptr; }));
    }
}

TEST_F(HelpWindows, LargeTextCarriesOverToTheNextPageAndTheViewer) {
    HelpForm* form =
        Loaded(HelpForm::ShowCurrentHelp({"CrafterHelpRus.htm", "CrafterHelpEng.htm", "x"}), 1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ZoomSizeL->GetValue(), "Medium");
    form->ZoomSizeL->SetValue("Large");
    // Called directly, as choosing a size from the list would do.
    form->ZoomSizeL_Click();
    // The level is kept in the shared help state and not in the window, which is why it can
    // outlast the close below.
    EXPECT_EQ(navhelp::Help().HelpTextSizeLevel, 3);
    form->Close();
    ASSERT_TRUE(PumpUntil([] { return HelpForm::Instance() == nullptr; }));
    form = HelpForm::ShowCurrentHelp({"ContTitRus.htm", "ContTitEng.htm", "x"});
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ZoomSizeL->GetValue(), "Large");
    navhelp::ViewerShow show{Help("Self Teaching\\RegExp.html0"), " Regular Expressions"};
    ASSERT_TRUE(WbF::ShowFileInWb0(show, true));
    EXPECT_EQ(WbF::Instance()->ZoomSizeL->GetValue(), "Large");
}

TEST_F(HelpWindows, ViewerShowsTheLanguageVariant) {
    // With the settings just reset, RegExp.html0 leads to the English lesson first and to the
    // Russian one after the language click.
    navhelp::ViewerShow show{Help("Self Teaching\\RegExp.html0"), " Regular Expressions", 600, 400};
    ASSERT_TRUE(WbF::ShowFileInWb0(show, true));
    WbF* viewer = WbF::Instance();
    ASSERT_TRUE(PumpUntil([&] { return viewer->DocumentsDone() >= 1; }));
    EXPECT_EQ(viewer->GetTitle(), " Regular Expressions");
    EXPECT_TRUE(viewer->lang->IsShown());
    EXPECT_NE(PageText(viewer->WB).find("Characters with a meaning"), std::string::npos);
    EXPECT_EQ(viewer->ContentsEntries(), 3);
    EXPECT_TRUE(viewer->ShowContBut->IsShown());
    // The lesson's body font in points is set to 100 %.
    EXPECT_EQ(navhelp::AskPane(viewer->WB, "document.body.style.fontSize"), "100%");
    EXPECT_FALSE(core::FolderExists(navhelp::HelpTempFolder()));

    viewer->lang_Click();
    // The count goes on from the first document, so 2 means the Russian lesson has loaded.
    ASSERT_TRUE(PumpUntil([&] { return viewer->DocumentsDone() >= 2; }));
    EXPECT_TRUE(core::Settings().RusHelp);
    EXPECT_NE(PageText(viewer->WB).find("Знаки с особым смыслом"), std::string::npos);

    // A missing variant with silent set: nothing shown, no box.
    navhelp::ViewerShow missing{Help("Self Teaching\\Nothing.html0"), "x"};
    EXPECT_FALSE(WbF::ShowFileInWb0(missing, true));
    EXPECT_TRUE(box.Messages.empty());
    // The same request without silence gives one box. The language was switched above, so the
    // message is in Russian and names the Russian variant: Nothing.html0 became NothingRus.html0.
    EXPECT_FALSE(WbF::ShowFileInWb0(missing, false));
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0],
              "файл не найден\r\n" + core::ToFsPath(Help("Self Teaching\\NothingRus.html0")));
}

TEST_F(HelpWindows, ViewerWithoutLanguageShowsTheFileItself) {
    // Two named anchors, the second with nothing but a blank in it. The viewer lists just the
    // first, hence the one entry expected below.
    core::WriteWholeFile(folder / "comments.htm",
                         "<HTML><BODY><P><A name=n1>First rule</A><A name=n2> </A></P>"
                         "<P>rules</P></BODY></HTML>");
    navhelp::ViewerShow show{folder / "comments.htm", " Book Cleaner Comments: x"};
    // The path is used as it stands, with no language put into it, so the language button has
    // nothing to switch to and is hidden.
    ASSERT_TRUE(WbF::ShowFileInWb_NoLang(show, false));
    WbF* viewer = WbF::Instance();
    ASSERT_TRUE(PumpUntil([&] { return viewer->DocumentsDone() >= 1; }));
    EXPECT_FALSE(viewer->lang->IsShown());
    EXPECT_FALSE(viewer->ZoomSizeL->IsShown());
    EXPECT_EQ(viewer->ShownPath(), folder / "comments.htm");
    EXPECT_EQ(viewer->ContentsEntries(), 1);
    // The body's font size stays unset here, unlike in the lessons, where the viewer sets it to
    // 100%.
    EXPECT_EQ(navhelp::AskPane(viewer->WB, "document.body.style.fontSize"), "");
}

}  // namespace
