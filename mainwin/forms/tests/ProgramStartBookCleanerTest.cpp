/*
 * Drives the Book Cleaner window inside the started main window, from its menu item to the changed
 * book. Rules reach the window's table by typing, by setting the row boxes or from a rule file;
 * "apply" then rewrites the document behind FileDoc(), which is where the tests read the result.
 * Tests that use the main window directly call Start and wait on Ready first. Windows are found
 * through their static Instance(), which turns null only some events after Close, so each closing
 * is pumped for rather than checked at once. File questions are answered by a scripted dialog
 * object, and the tests end by checking that no message box appeared.
 */
#include <gtest/gtest.h>

#include "cleaner/RuleTable.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/DhtmlEditorF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "cleaner/forms/FontDlgF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using namespace programstart;

// Adds nothing to ProgramStart; the name of its own gives these tests their own suite, so they can
// be filtered and run apart.
class BookCleanerWindow : public ProgramStart {};

TEST_F(BookCleanerWindow, OpensFromTheMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnBookCleaner")); },
                   [] { return cleaner::CleanUpF::Instance(); });
}

TEST_F(BookCleanerWindow, BookCleanerAppliesATypedRuleAndUndoRestoresTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    // The menu event goes straight to the form's handler, which runs it before ProcessEvent
    // returns, so Instance() can be checked on the next line without pumping.
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnBookCleaner")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), form);
    // Without a rule file "whole" is chosen, and "apply" is active with it.
    EXPECT_TRUE(window->CleanAllB->GetValue());
    EXPECT_TRUE(window->ApplyB->IsEnabled());
    // The body's markup before the rule is the measure for the undo at the end. The element is
    // looked up again after the apply and after the undo instead of reusing this pointer.
    html::Element* body = form->FileDoc()->GetElementsByTagName("BODY").Item(0);
    const std::string before = body->InnerHtml();

    // A new row; the user types the rule into its boxes.
    const int32_t rowsBefore = window->ShownRowCount();
    // The new row must be the last one: with 1 row before, the count becomes 2 and the new index 1
    // equals rowsBefore. RowAt can give its boxes only once the row exists.
    window->RunCommand(cleaner::CleanerCommand::AddRow);
    const int32_t row = window->ShownRowCount() - 1;
    ASSERT_EQ(row, rowsBefore);
    const cleaner::CleanUpF::RowControls& cells = window->RowAt(row);
    // The window takes the focus once the main window's start-up has settled.
    EXPECT_TRUE(Settle());
    // The wait's result is not checked here, because typeInto makes the stricter test that the
    // very box to be typed into has the focus.
    window->Raise();
    Pump([&] { return window->IsActive(); }, 3000);
    wxUIActionSimulator keys;
    // Simulated keys go to whatever has the focus, so the box must hold it before a key is sent.
    // The keys arrive through the event loop, hence the second wait for the full text.
    auto typeInto = [&](wxTextCtrl* box, const char* text) {
        box->SetFocus();
        ASSERT_TRUE(Pump([&] { return wxWindow::FindFocus() == box; }, 5000));
        keys.Text(text);
        ASSERT_TRUE(Pump([&] { return box->GetValue() == text; }, 5000)) << box->GetValue();
    };
    typeInto(cells.RepWhat, "paragraph");
    typeInto(cells.RepBy, "line");
    // An ASSERT inside the lambda leaves only the lambda. This line stops the test itself, which
    // would otherwise apply a half-typed rule.
    ASSERT_FALSE(HasFatalFailure());

    wxCommandEvent apply(wxEVT_BUTTON, window->ApplyB->GetId());
    apply.SetEventObject(window->ApplyB);
    window->ApplyB->GetEventHandler()->ProcessEvent(apply);
    body = form->FileDoc()->GetElementsByTagName("BODY").Item(0);
    EXPECT_NE(ModelBlockText(form, 1).find("First line."), std::string::npos);
    EXPECT_NE(ModelBlockText(form, 2).find("Second line."), std::string::npos);
    EXPECT_EQ(body->InnerHtml().find("paragraph"), std::string::npos);

    // One apply may count as several undo steps, so the number of undos comes from the session; at
    // least one step must have been recorded.
    ASSERT_GE(core::Session().UndoStepCount, 1);
    for (int i = 0; i < core::Session().UndoStepCount; ++i) form->FileDoc()->Undo();
    body = form->FileDoc()->GetElementsByTagName("BODY").Item(0);
    EXPECT_EQ(body->InnerHtml(), before);

    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty());
}

// A rule applied to two selected paragraphs (which the Book Cleaner makes
// one): one Ctrl+Z in the book gives both back as they were.
TEST_F(BookCleanerWindow, OneCtrlZTakesBackARuleAppliedToSelectedParagraphs) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>One paragraph.</DIV>"
                "<DIV align=justify>Two paragraph.</DIV>"
                "<DIV align=justify>Three paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    // Both ranges start out empty. Each is moved onto one paragraph, then the end of the first is
    // pulled to the end of the second, so that it spans both.
    html::TextRange two(doc, 0, 0), first(doc, 0, 0);
    ASSERT_TRUE(first.MoveToElementText(doc->Body()->Children().Item(0)));
    ASSERT_TRUE(two.MoveToElementText(doc->Body()->Children().Item(1)));
    first.SetEndPoint("EndToEnd", two);
    first.Select();
    // Select marks the range in the model only; the view has to show the same selection before the
    // cleaner window is opened over it.
    ASSERT_TRUE(form->BookView().ShowModelSelection());
    ASSERT_TRUE(ChooseMenuItem("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    window->CleanSelB->SetValue(true);
    // Setting a radio button from code sends no event, so the choice is announced by hand as a
    // click would do it.
    wxCommandEvent choose(wxEVT_RADIOBUTTON, window->CleanSelB->GetId());
    choose.SetEventObject(window->CleanSelB);
    window->CleanSelB->GetEventHandler()->ProcessEvent(choose);
    ASSERT_FALSE(window->CleanAllB->GetValue());
    // Proves that the selection survived the opening of the window and covers both paragraphs, the
    // block boundary reading as a line break.
    ASSERT_EQ(html::GetSelection(doc).CreateRange().Text(), "One paragraph.\r\nTwo paragraph.");
    window->RunCommand(cleaner::CleanerCommand::AddRow);
    const cleaner::CleanUpF::RowControls& cells = window->RowAt(window->ShownRowCount() - 1);
    cells.RepWhat->SetValue("paragraph");
    cells.RepBy->SetValue("line");
    Click(window->ApplyB);
    // The rule must have changed the selected text and left the third paragraph, which also holds
    // the word "paragraph", alone.
    ASSERT_NE(doc->Body()->InnerHtml().find("One line."), std::string::npos)
        << doc->Body()->InnerHtml();
    ASSERT_NE(doc->Body()->InnerHtml().find("Three paragraph."), std::string::npos)
        << doc->Body()->InnerHtml();
    ASSERT_TRUE(CloseAndWait(window));

    wxUIActionSimulator sim;
    PointAtView(form, sim);
    // The key is sent once. If the apply had been recorded as several steps, the markup would not
    // return to its first state and the wait would run out.
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();
    // The streamed text is evaluated only when the check fails, so Seen[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The Book Cleaner's file dialogs answered from a list; the questions are
// answered No.
class CleanerDialogAnswers : public cleaner::ICleanerDialogs {
  public:
    // Open and save questions draw on this one list, in the order they are asked. Each answer is
    // used up, so a test fills the list again before the next menu click that needs a file.
    std::vector<std::string> Files;
    std::vector<std::string> Questions;
    // Registers itself for the whole window class and takes itself out again when destroyed, also
    // when a failed ASSERT leaves the test early. Only one such object can be in use at a time.
    CleanerDialogAnswers() { cleaner::CleanUpF::UseDialogs(this); }
    ~CleanerDialogAnswers() override { cleaner::CleanUpF::UseDialogs(nullptr); }
    std::string AskOpenFile(const std::string&, const std::string&, const std::string&,
                            bool) override {
        return Next();
    }
    std::string AskSaveFile(const std::string&, const std::string&, const std::string&) override {
        return Next();
    }
    bool AskYesNo(const std::string& question) override {
        Questions.push_back(question);
        return false;
    }

  private:
    std::string Next() {
        // An empty list answers with an empty file name instead of failing.
        if (Files.empty()) return "";
        std::string f = Files.front();
        Files.erase(Files.begin());
        return f;
    }
};

// A rule file of one rule (find, replace, "use" ticked) and a comment page.
std::string OneRuleFile(const std::string& find, const std::string& replace,
                        const std::string& comment) {
    // Writes the lowest byte first: 1 becomes the bytes 01 00 00 00.
    auto int32 = [](int32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    // Each character becomes two bytes, itself and a zero, which is UTF-16 for ASCII input only.
    // The length in front is the byte count less one: "First" gives 10 bytes and the prefix 9, and
    // an empty text gives -1.
    auto text = [&](const std::string& ascii) {
        std::string units;
        // The braces matter: they build a string of these two characters, while parentheses would
        // build one of c zero bytes.
        for (char c : ascii) units += std::string{c, '\0'};
        return int32(static_cast<int32_t>(units.size()) - 1) + units;
    };
    // The literals hold zero bytes, so their lengths are passed along; without them the string
    // would end at the first zero. The comment page comes last and has no length of its own.
    return int32(1) + std::string("\4\0\1\0", 4) + text(find) + text(replace) +
           std::string("\0\0\0\0\1\0", 6) + comment;
}

// Sends the command directly to the window, without opening a menu. A missing item fails the test
// but leaves only this helper, and the caller runs on.
void ClickMenu(wxWindow* window, wxMenuItem* item) {
    ASSERT_NE(item, nullptr);
    wxCommandEvent e(wxEVT_MENU, item->GetId());
    window->GetEventHandler()->ProcessEvent(e);
}

std::string Value(wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

TEST_F(BookCleanerWindow, BookCleanerLoadsEditsSavesAndAppliesARuleFileFromItsMenus) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    const std::string rules = core::JoinPath(core::Globals().CleanerFolder, "rules.bcf");
    core::WriteWholeFile(rules, OneRuleFile("First", "Opening", "<HTML><BODY>note</BODY></HTML>"));
    CleanerDialogAnswers dialogs;
    ClickMenu(form, form->Menus().Item("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);

    // "script", "load".
    dialogs.Files = {rules};
    ClickMenu(window, window->MenuItem("MnLoadU"));
    ASSERT_EQ(window->ShownRowCount(), 1);
    EXPECT_EQ(Value(window->RowAt(0).RepWhat), "First");
    EXPECT_EQ(Value(window->RowAt(0).RepBy), "Opening");
    EXPECT_EQ(std::string(window->GetTitle().utf8_str()),
              " Book Cleaner (FOR EXPERTS ONLY): rules.bcf");

    // The table's context menu: "add row after" on the first row.
    if (MenuChooser::Works()) {
        // The chooser is set up before the menu pops up. Where it does not work, the other branch
        // runs the same command directly, so the checks below hold for both.
        MenuChooser chooser(&window->MnuCLeanUp, window->MenuItem("MnAddAfter"));
        window->PopUpTableMenu(window->ElementOf(window->RowAt(0).RepWhat));
        ASSERT_FALSE(chooser.Shown.empty());
        EXPECT_EQ(chooser.Shown.front(), "add row");
    } else {
        window->RunCommand(cleaner::CleanerCommand::AddRowAfter);
    }
    ASSERT_EQ(window->ShownRowCount(), 2);
    // Row numbers shown to the user count from 1 while RowAt counts from 0. A new row starts out
    // enabled.
    EXPECT_EQ(Value(window->RowAt(1).RowNum), "2");
    EXPECT_TRUE(window->RowAt(1).Enabled->GetValue());
    window->RowAt(1).RepWhat->SetValue("Second");
    window->RowAt(1).RepBy->SetValue("Closing");

    // "save as" writes what the writer makes of the page, byte for byte.
    dialogs.Files = {core::JoinPath(core::Globals().CleanerFolder, "saved")};
    ClickMenu(window, window->MenuItem("MnSaveAsU"));
    const std::string saved =
        core::ReadWholeFile(core::JoinPath(core::Globals().CleanerFolder, "saved.bcf"));
    const std::string comment = core::ReadWholeFile(core::Globals().CleanerCommentTmpPage);
    // The expected bytes are built from the window's live table and the comment page on disk, so
    // this compares the saved file with the writer's output, not with a fixed sample.
    EXPECT_EQ(saved, cleaner::CleanUpFileBytes(window->Logic().Table(), 4, comment));
    EXPECT_NE(comment.find("note"), std::string::npos) << comment;
    EXPECT_EQ(saved.back(), '>');

    // "apply" runs the rows over the whole book.
    wxCommandEvent apply(wxEVT_BUTTON, window->ApplyB->GetId());
    apply.SetEventObject(window->ApplyB);
    window->ApplyB->GetEventHandler()->ProcessEvent(apply);
    EXPECT_NE(ModelBlockText(form, 1).find("Opening paragraph."), std::string::npos);
    EXPECT_NE(ModelBlockText(form, 2).find("Closing paragraph."), std::string::npos);

    // Closing drops an unsaved edit; the window opens again on the file as saved.
    window->RowAt(0).RepBy->SetValue("Lost");
    window->Close();
    ASSERT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    ClickMenu(form, form->Menus().Item("MnBookCleaner"));
    window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->ShownRowCount(), 2);
    EXPECT_EQ(Value(window->RowAt(0).RepBy), "Opening");
    EXPECT_EQ(Value(window->RowAt(1).RepWhat), "Second");
    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(BookCleanerWindow, BookCleanerTableFontAndCommentEditorFromItsMenus) {
    Start({});
    ASSERT_TRUE(Ready());
    CleanerDialogAnswers dialogs;
    ClickMenu(form, form->Menus().Item("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);

    // "table", "font": a bigger size rebuilds the table with it.
    ClickMenu(window, window->MenuItem("MnTableFontU"));
    cleaner::FontDlgF* font = cleaner::FontDlgF::Instance();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(font->GetTitle().utf8_str()), " Book Cleaner: Table Font");
    EXPECT_EQ(font->FontSizeL->GetCount(), 6u);
    // With "apply on change" off a pick waits for "apply".
    font->ApplyOnChangeB->SetValue(false);
    font->FontSizeL->SetValue("x-large");
    wxCommandEvent pick(wxEVT_COMBOBOX, font->FontSizeL->GetId());
    // Setting the box's value from code does not send the selection event, so it is sent by hand.
    // The setting must still be 9 after it and become 18 only with "apply".
    pick.SetEventObject(font->FontSizeL);
    font->FontSizeL->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(core::Settings().CleanerFontSize, 9.0f);
    wxCommandEvent apply(wxEVT_BUTTON, font->ApplyB->GetId());
    apply.SetEventObject(font->ApplyB);
    font->ApplyB->GetEventHandler()->ProcessEvent(apply);
    EXPECT_EQ(core::Settings().CleanerFontSize, 18.0f);
    ASSERT_EQ(window->ShownRowCount(), 1);
    // The size has to reach both the visible boxes and the markup of the table behind them, and
    // the rebuild must keep the single row.
    EXPECT_EQ(window->RowAt(0).RepWhat->GetFont().GetPointSize(), 18);
    EXPECT_NE(window->Logic().Table().Body()->InnerHtml().find("font: 18pt"), std::string::npos);
    font->Close();

    // Saved under a new name and loaded back.
    window->RowAt(0).RepWhat->SetValue("big");
    const std::string path = core::JoinPath(core::Globals().CleanerFolder, "fonted.bcf");
    dialogs.Files = {path};
    ClickMenu(window, window->MenuItem("MnSaveAsU"));
    ASSERT_TRUE(core::FileExists(path));
    // Changing the box after saving makes sure that the "big" found below was read from the file
    // and was not simply left standing.
    window->RowAt(0).RepWhat->SetValue("changed");
    dialogs.Files = {path};
    ClickMenu(window, window->MenuItem("MnLoadU"));
    EXPECT_EQ(Value(window->RowAt(0).RepWhat), "big");

    // "comment", "comment editor": a whole-page "bold" on the comment page.
    ClickMenu(window, window->MenuItem("MnCommentEditorU"));
    cleaner::DhtmlEditorF* editor = cleaner::DhtmlEditorF::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(std::string(editor->GetTitle().utf8_str()), "Book Cleaner: Comment Editor");
    editor->Pick(editor->FontStyleL, "bold");
    html::Element* body = window->Logic().Comment().Body();
    EXPECT_EQ(body->GetStyle().Get("font-weight"), "bold");
    EXPECT_TRUE(core::Settings().DhtmlEditorFontBold);

    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    // Only the cleaner window was closed; the comment editor has to go with it.
    EXPECT_TRUE(Pump([] { return cleaner::DhtmlEditorF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A right click on the comment page pops up its menu, whose "show in new
// window" shows the comment in a viewer of its own beside the one "show in
// window" opened.
TEST_F(BookCleanerWindow, CommentMenuShowsTheCommentInANewWindow) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnBookCleaner"));
    cleaner::CleanUpF* window = cleaner::CleanUpF::Instance();
    ASSERT_NE(window, nullptr);
    // Counts the viewers by title prefix among the shown top-level windows, so a hidden one does
    // not count. The list is built anew at each call.
    auto viewers = [] {
        std::vector<wxTopLevelWindow*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* t = dynamic_cast<wxTopLevelWindow*>(w);
                t && t->IsShown() && t->GetTitle().StartsWith(" Book Cleaner Comments: "))
                found.push_back(t);
        return found;
    };
    ClickMenu(window, window->MenuItem("MnCommShowInIEU"));
    ASSERT_TRUE(Pump([&] { return viewers().size() == 1; }, 5000));
    wxTopLevelWindow* shared = viewers().front();

    ASSERT_TRUE(MenuChooser::Works());
    MenuChooser chooser(&window->MnuCLeanUpComment, window->MenuItem("MnCommShowInNewIE"));
    window->Raise();
    ASSERT_TRUE(Settle());
    wxWebView* comment = window->CommentDH->View();
    wxUIActionSimulator sim;
    // This is a real mouse click at a screen position, 30 by 10 pixels inside the comment page, so
    // the window was raised first to keep others from covering that spot.
    sim.MouseMove(comment->GetScreenRect().GetLeftTop() + wxPoint(30, 10));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(Pump([&] { return viewers().size() == 2; }, 8000)) << chooser.Shown.size();
    EXPECT_EQ(chooser.Shown, (std::vector<std::string>{"comment editor", "-", "show in window",
                                                       "show in new window"}));
    const std::vector<wxTopLevelWindow*> both = viewers();
    // The first viewer must still be one of the two: the second command opened another window and
    // did not replace it. Its place in the list is left open.
    EXPECT_NE(std::find(both.begin(), both.end(), shared), both.end());
    // Walks the copied list, since closing windows may change the toolkit's own. The forced close
    // cannot be refused by a viewer.
    for (wxTopLevelWindow* v : both) v->Close(true);
    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::CleanUpF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
