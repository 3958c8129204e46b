// The corrector's text commands reached through the command table and the
// keys, on a model book: the formatted text is selected again by the main
// window's one-shot timer.
#include <gtest/gtest.h>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/bindings/WindowEditCommands.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/FormatSelection.h"
#include "editops/tests/StatusWindow.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace mainwin {
namespace {

// The bold word in the middle makes a selection of several words cross an element boundary.
const std::string Paragraph =
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;one <B>two</B> three</DIV>";

// A clock whose armed timers the test fires.
class TestClock : public BookClock {
  public:
    // Maps each armed timer to its delay in milliseconds; arming a timer again replaces its delay.
    std::map<BookTimer, int> Armed;
    void Arm(BookTimer t, int ms) override { Armed[t] = ms; }
    void Disarm(BookTimer t) override { Armed.erase(t); }
};

// The main window's timer switch arms the book handlers' timer.
class TimerWindow : public editops::fakes::StatusWindow {
  public:
    // Must be set before a timer is switched on; SetUp points it at the fixture's handlers.
    BookEventHandlers* Handlers = nullptr;
    void SwitchTimerOn(const std::string& timer) override {
        if (timer == "Timer_SelAfterFormat") Handlers->Arm(BookTimer::SelAfterFormat);
    }
};

// Serves the test's document and the global session; saving, opening and the wait window do
// nothing.
class BookWindow : public BookWindowServices {
  public:
    html::Document* Doc = nullptr;
    html::Document* BookDocument() override { return Doc; }
    void SaveBookTo(const std::string&) override {}
    core::BookSession& Book() override { return core::Session(); }
    void OpenBook(core::BookOpening&) override {}
    void ShowWaitWindow(const std::string&, const std::string&) override {}
    bool CopySelection() override { return false; }
};

class TextCommands : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    // Order matters: the old commands are cleared before the two Register calls, and the document
    // is loaded and given to the book window before the handlers attach to it.
    void SetUp() override {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::ResetForm1();
        ResetBookEvents();
        corrector::CountedUndoMark() = {};
        ClearCommands();
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + Paragraph + "</BODY></HTML>");
        bookWindow.Doc = &doc;
        RegisterCorrectorTextCommands(bookWindow);
        RegisterCorrectorCommands(bookWindow);
        MenuHooks().NoTextInMainWindow = [](bool) { return false; };
        window.Handlers = &handlers;
        handlers.Attach(doc);
        // Starts as saved so that a test can see an edit clear the mark.
        core::Session().BookSaved = true;
    }
    // The registered commands were given the fixture's book window, so they are cleared before it
    // is destroyed.
    void TearDown() override {
        handlers.Detach();
        ClearCommands();
        MenuHooks() = {};
    }
    // Selects the first match, case included, even where it runs across tags. A text that is not
    // found fails the test but ends only this helper, not the test body.
    void Select(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText(text, 1000000000, html::TextRange::FindMatchCase));
        r.Select();
    }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }

    html::HeadlessSurface surface;
    html::Document doc;
    BookWindow bookWindow;
    TestClock clock;
    TimerWindow window;
    BookEventHandlers handlers{clock, nullptr};
    // The keys reach the same work through the window's editing commands.
    WindowEditCommands edits{bookWindow};
    // Declared after the commands it refers to, so it is destroyed before them.
    core::UsingImplementer<IBookEditCommands> passedIn{EditCommands(), edits};
};

// The command formats at once but leaves the reselecting to the timer: it stores a range and arms
// SelAfterFormat, and the handler run by OnTimer selects that range.
TEST_F(TextCommands, FormattedTextIsSelectedAgainAfterFiftyMilliseconds) {
    Select("one two");
    ASSERT_TRUE(RunCommand({"FormatSelectedText", {"italic"}}));
    // The new tag encloses the bold one whole, and the leading spaces stay outside because they
    // were not selected.
    EXPECT_EQ(doc.Body()->InnerHtml(),
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;<I>one <B>two</B></I> three</DIV>");
    ASSERT_EQ(clock.Armed.count(BookTimer::SelAfterFormat), 1u);
    EXPECT_EQ(clock.Armed[BookTimer::SelAfterFormat], 50);
    // Emptied first, so the text found selected below can only come from the timer's handler.
    html::GetSelection(&doc).Empty();
    handlers.OnTimer(BookTimer::SelAfterFormat);
    EXPECT_EQ(Selected(), "one two");
    EXPECT_FALSE(BookEvents().RangeToReselect.has_value());
    // The handler disarms its timer, so it does not fire a second time.
    EXPECT_EQ(clock.Armed.count(BookTimer::SelAfterFormat), 0u);
}

// Two edits by key and one undo: Alt+U makes capitals, Alt+1 moves the first word to the end, and
// the undo takes back only the move.
TEST_F(TextCommands, AltKeysCaseAndShiftAndCtrlZUndoes) {
    Select("one two three");
    DispatchShortcutKey(doc, 'U', false, true);
    EXPECT_EQ(doc.Body()->InnerHtml(),
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;ONE <B>TWO</B> THREE</DIV>");
    // The search matches case, so the words must now be given in capitals.
    Select("ONE TWO THREE");
    DispatchShortcutKey(doc, '1', false, true);
    // The words move but the tags stay: the second place remains bold, so THREE becomes bold and
    // TWO loses it.
    EXPECT_EQ(doc.Body()->InnerHtml(),
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;TWO <B>THREE</B> ONE</DIV>");
    EXPECT_FALSE(core::Session().BookSaved);
    ASSERT_TRUE(RunCommand({"UndoRedo", {"undo"}}));
    EXPECT_EQ(doc.Body()->InnerHtml(),
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;ONE <B>TWO</B> THREE</DIV>");
}

}  // namespace
}  // namespace mainwin
