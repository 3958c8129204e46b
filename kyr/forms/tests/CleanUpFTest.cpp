#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrSettings.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/webview/WebViewSurface.h"

namespace {

namespace fs = std::filesystem;
using webview::WebViewSurface;

class BookCleaner : public kyrformstest::KyrStarted {
  protected:
    kyr::Form1& StartWithBook() {
        kyr::Form1& form = KyrStarted::StartWithBook();
        core::SetMsgBoxHost(&box);
        return form;
    }
    kyr::CleanUpF& OpenCleaner(kyr::Form1& form) {
        form.ClickMenuItem("uBookCleaner");
        kyr::CleanUpF* c = kyr::CleanUpF::Instance();
        EXPECT_NE(c, nullptr);
        EXPECT_TRUE(WebViewSurface::PumpUntil([c] { return c->Ready(); }, 10000));
        return *c;
    }
    static std::string ViewText(WebViewSurface& view) {
        std::string t;
        view.Script("document.body.innerText", &t);
        return t;
    }
    static std::vector<kyr::CleanUpRule> Rows(kyr::CleanUpF& c) { return c.ReadCleanUpTable(); }
    core::ScriptedMsgBox box;
};

// Through the program: the menu opens the cleaner; a row "a" -> "b" typed
// into the table runs over the whole book; the engine's undo steps restore it.
TEST_F(BookCleaner, TypedRuleCleansTheWholeBookAndUndoes) {
    kyr::Form1& form = StartWithBook();
    kyr::CleanUpF& cleaner = OpenCleaner(form);
    wxCommandEvent click(wxEVT_BUTTON, cleaner.AddB->GetId());
    cleaner.AddB->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(cleaner.RowCount(), 1);
    std::string r;
    ASSERT_TRUE(cleaner.View().Script(
        "(function(){function put(id,v){var e=document.querySelectorAll('#'+id)[0];e.value=v;"
        "e.dispatchEvent(new Event('input',{bubbles:true}));}put('RepWhat','a');"
        "put('RepBy','b');return 'ok';})()",
        &r));
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] {
            const auto rows = Rows(cleaner);
            return rows.size() == 1 && rows[0].Find == "a" && rows[0].Replace == "b";
        },
        10000));
    EXPECT_TRUE(Rows(cleaner)[0].Enabled);
    const std::string before = ViewText(form.View());
    ASSERT_NE(before.find("paragraph"), std::string::npos);
    wxCommandEvent apply(wxEVT_BUTTON, cleaner.ApplyB->GetId());
    cleaner.ApplyB->GetEventHandler()->ProcessEvent(apply);
    EXPECT_EQ(Message(form), "user-defined replacements done");
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return ViewText(form.View()).find("pbrbgrbph") != std::string::npos; }, 10000));
    const int steps = kyr::Kyr().Editor.UndoCount;
    EXPECT_EQ(steps, 2);
    for (int i = 0; i < steps; ++i) form.HTMLread().ExecWB(15);
    form.SyncView();
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return ViewText(form.View()) == before; }, 10000));
}

// Row commands on the table.
TEST_F(BookCleaner, RowCommands) {
    kyr::Form1& form = StartWithBook();
    kyr::CleanUpF& c = OpenCleaner(form);
    for (int i = 0; i < 6; ++i) c.AddCleanUpRow("last", false);
    EXPECT_EQ(c.RowCount(), 6);
    // Rows told apart by their find texts.
    for (int i = 0; i < 6; ++i)
        c.Table().GetElementsByName("RepWhat").Item(i)->SetAttribute("value", std::to_string(i));
    auto finds = [&c] {
        std::string s;
        for (const auto& row : c.ReadCleanUpTable()) s += row.Find.empty() ? "_" : row.Find;
        return s;
    };
    c.RightClickRow(1);
    c.AddCleanUpRow("after", true);
    EXPECT_EQ(finds(), "01_2345");
    c.RightClickRow(0);
    c.AddCleanUpRow("before", true);
    EXPECT_EQ(finds(), "_01_2345");
    c.RightClickRow(-1);  // the caption row
    c.AddCleanUpRow("before", true);
    EXPECT_EQ(c.RowCount(), 8);
    // Ctrl+click on row 2, Shift+click on row 5: the button removes 2 to 5.
    c.ClickRow(2, true, false);
    c.ClickRow(5, false, true);
    c.RemoveSelectedCleanUpRow(false);
    EXPECT_EQ(finds(), "_045");
    c.RightClickRow(1);
    c.RemoveSelectedCleanUpRow(true);
    EXPECT_EQ(finds(), "_45");
    c.RemoveSelectedCleanUpRow(true);  // the point was used up
    EXPECT_EQ(finds(), "_45");
    c.CheckAllCleanUpRows(false);
    for (const auto& row : c.ReadCleanUpTable()) EXPECT_FALSE(row.Enabled);
    c.CheckAllCleanUpRows(true);
    for (const auto& row : c.ReadCleanUpTable()) EXPECT_TRUE(row.Enabled);
    c.RemoveAllCleanUpRows();
    EXPECT_EQ(c.RowCount(), 0);
    EXPECT_TRUE(c.ReadCleanUpTable().empty());
}

// Rule files: save as, load back, a bad signature, No over an existing
// file, deleting the current file, and a dropped file.
TEST_F(BookCleaner, RuleFiles) {
    kyr::Form1& form = StartWithBook();
    kyr::CleanUpF& c = OpenCleaner(form);
    c.AddCleanUpRow("last", false);
    c.AddCleanUpRow("last", false);
    c.Table().GetElementsByName("RepWhat").Item(0)->SetAttribute("value", "say \"hi\"");
    const std::string dir = kyr::Kyr().UserCleanUpFolder;
    const std::string first = dir + "\\first.dat", other = dir + "\\other.dat";
    c.AskFile = [&](const std::string&, bool) { return first; };
    c.SaveCleanUpFileAs();
    EXPECT_EQ(std::string(c.GetTitle().utf8_str()), " Book Cleaner: first.dat");
    const std::string bytes = core::ReadWholeFile(first);
    EXPECT_EQ(bytes, kyr::EncodeCleanUpFile({"whole book", c.ReadCleanUpTable()}));
    // No over an existing file writes nothing.
    core::WriteWholeFile(other, "keep");
    box.Answers = {{"no", 0}};
    c.AskFile = [&](const std::string&, bool) { return other; };
    c.SaveCleanUpFileAs();
    EXPECT_EQ(core::ReadWholeFile(other), "keep");
    EXPECT_EQ(kyr::Kyr().CleanUpRuleFile, first);
    // A bad signature keeps the table and the file.
    EXPECT_FALSE(c.LoadRuleFile(other));
    EXPECT_EQ(box.Messages.back(), "cannot load file: bad file signature");
    EXPECT_EQ(kyr::Kyr().CleanUpRuleFile, first);
    EXPECT_EQ(c.RowCount(), 2);
    // Loading gives the rows back, the quote whole.
    c.RemoveAllCleanUpRows();
    ASSERT_TRUE(c.LoadRuleFile(first));
    WebViewSurface::PumpUntil([&] { return c.Ready(); }, 10000);
    ASSERT_EQ(c.RowCount(), 2);
    EXPECT_EQ(c.ReadCleanUpTable()[0].Find, "say \"hi\"");
    std::string shown;
    ASSERT_TRUE(c.View().Script("document.querySelectorAll('#RepWhat')[0].value", &shown));
    EXPECT_EQ(shown, "say \"hi\"");
    // Deleting the current file and another empties table and caption.
    c.DeletePaths({first, other});
    EXPECT_FALSE(core::FileExists(first));
    EXPECT_FALSE(core::FileExists(other));
    EXPECT_EQ(c.RowCount(), 0);
    EXPECT_EQ(kyr::Kyr().CleanUpRuleFile, "");
    EXPECT_EQ(std::string(c.GetTitle().utf8_str()), " Book Cleaner");
    // A dropped rule file loads; the table page stays.
    core::WriteWholeFile(other, kyr::EncodeCleanUpFile({"from cursor up", {{"x", "y"}}}));
    c.View().OnViewNavigating("file://" + core::ToFsPath(other));
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return c.RowCount() == 1; }, 10000));
    EXPECT_EQ(std::string(c.CleanWhere->GetValue().utf8_str()), "from cursor up");
    EXPECT_EQ(c.View().Shown(), &c.Table());
}

}  // namespace
