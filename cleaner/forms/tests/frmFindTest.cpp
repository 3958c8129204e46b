/*
 * Takes the find dialog through one session on a real text control: opening, one find, then
 * replace all. Message boxes go to a scripted host and the scroll hook to a counter, and both are
 * taken back at the end because they refer to locals of the test.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "cleaner/forms/frmFind.h"
#include "cleaner/forms/tests/WindowTestSupport.h"
#include "core/GlobalDefinitions.h"
#include "core/ScriptedMsgBox.h"

namespace {

// The dialog over a rich-text box of a window: it starts with the box's
// selection, finds in the box, and replaces all in one pass.
TEST(RichTextFindDialog, FindsAndReplacesInTheBox) {
    core::ResetGlobals();
    core::ScriptedMsgBox boxes;
    core::SetMsgBoxHost(&boxes);
    int scrolls = 0;
    cleaner::RichFindHooks().SetFindScrollPending = [&] { ++scrolls; };
    auto* owner = new wxFrame(nullptr, wxID_ANY, "codes");
    auto* text = new wxTextCtrl(owner, wxID_ANY, "<b>cat</b> and <B>cat</B>", wxDefaultPosition,
                                wxSize(300, 100), wxTE_MULTILINE | wxTE_RICH2);
    owner->Show();
    // Characters 3 to 6 of the text are the first "cat", just after "<b>".
    text->SetSelection(3, 6);
    cleaner::frmFind* dialog = cleaner::frmFind::SearchRtfText(text);
    EXPECT_EQ(dialog->cboFind->GetValue(), "cat");

    dialog->cboFind->SetValue("<b>");
    dialog->ClickFind();
    long from = 0, to = 0;
    text->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    EXPECT_EQ(dialog->cmdFind->GetLabel(), "find next");
    EXPECT_EQ(scrolls, 1);

    // The replacement contains the text sought, so a pass that searched its own output would not
    // end. Match case is off, so "<B>" counts too, which makes two.
    dialog->cboReplace->SetValue("<strong><b>");
    dialog->ClickReplaceAll();
    EXPECT_EQ(text->GetValue(), "<strong><b>cat</b> and <strong><b>cat</B>");
    EXPECT_EQ(boxes.Messages.back(), "2 replacements have been made.");
    EXPECT_EQ(dialog->cmdFind->GetLabel(), "find");
    EXPECT_FALSE(dialog->cmdReplace->IsEnabled());
    EXPECT_FALSE(dialog->cmdReplaceAll->IsEnabled());

    // The dialog goes before the frame, which owns the text box that the dialog points to.
    dialog->Destroy();
    owner->Destroy();
    cleaner::RichFindHooks().SetFindScrollPending.Clear();
    core::SetMsgBoxHost(nullptr);
}

}  // namespace
