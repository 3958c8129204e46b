#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fontdlg.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrSettings.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "kyr/tests/CorpusNovel.h"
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
    // What a script gives back in the view ("" when it cannot run).
    static std::string Answer(WebViewSurface& view, const std::string& script) {
        std::string t;
        view.Script(script, &t);
        return t;
    }
    static std::string ViewText(WebViewSurface& view) {
        return Answer(view, "document.body.innerText");
    }
    static std::vector<kyr::CleanUpRule> Rows(kyr::CleanUpF& c) { return c.ReadCleanUpTable(); }
    // A real click on the button, at its middle.
    static void Press(wxUIActionSimulator& sim, wxButton* button) {
        button->GetParent()->Raise();
        sim.MouseMove(
            button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
        sim.MouseClick();
        wxYield();
    }
    // A real click on the row's "case" box (0 the first row), with the keys
    // held, waited for until the table page has it.
    static bool ClickRowAt(kyr::CleanUpF& c, wxUIActionSimulator& sim, int row, int modifiers) {
        std::string at;
        if (!c.View().Script(
                "(function(){var r=document.querySelectorAll('#Case')[" + std::to_string(row) +
                    "].getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
                    "Math.round(r.top+r.height/2);})()",
                &at))
            return false;
        c.Raise();
        sim.MouseMove(c.View().View()->ClientToScreen(
            wxPoint(std::stoi(at), std::stoi(at.substr(at.find(',') + 1)))));
        bool released = false;
        const int id = c.Table().On("mouseup", [&released](html::Event&) { released = true; });
        if (modifiers & wxMOD_CONTROL) sim.KeyDown(WXK_CONTROL);
        if (modifiers & wxMOD_SHIFT) sim.KeyDown(WXK_SHIFT);
        sim.MouseClick();
        if (modifiers & wxMOD_SHIFT) sim.KeyUp(WXK_SHIFT);
        if (modifiers & wxMOD_CONTROL) sim.KeyUp(WXK_CONTROL);
        const bool taken = WebViewSurface::PumpUntil([&] { return released; }, 10000);
        c.Table().Off(id);
        return taken;
    }
    // A real click into the first field of that id, until it has the keys.
    static bool ClickField(kyr::CleanUpF& c, wxUIActionSimulator& sim, const std::string& id) {
        auto focused = [&] {
            std::string f;
            return c.View().Script("document.activeElement ? document.activeElement.id : ''", &f) &&
                   f == id;
        };
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::string at;
            if (!c.View().Script(
                    "(function(){var r=document.querySelectorAll('#" + id +
                        "')[0].getBoundingClientRect();return Math.round(r.left+8)+','+"
                        "Math.round(r.top+r.height/2);})()",
                    &at))
                return false;
            c.Raise();
            sim.MouseMove(c.View().View()->ClientToScreen(
                wxPoint(std::stoi(at), std::stoi(at.substr(at.find(',') + 1)))));
            sim.MouseClick();
            if (WebViewSurface::PumpUntil(focused, 1000)) return true;
        }
        return false;
    }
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

// A rule whose word is also a tag's name ("section" -> "part") changes the
// word in the book's text and no tag: the book still validates, and one
// undo takes the run back.
TEST_F(BookCleaner, ARuleWhoseWordIsATagNameChangesOnlyTheText) {
    std::string linked = core::ReadWholeFile(core::FromFsPath(book));
    core::ReplaceAll(linked, "First paragraph of the book.", "The first section of the book.");
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), linked));
    kyr::Form1& form = StartWithBook();
    kyr::CleanUpF& cleaner = OpenCleaner(form);
    wxCommandEvent click(wxEVT_BUTTON, cleaner.AddB->GetId());
    cleaner.AddB->GetEventHandler()->ProcessEvent(click);
    std::string r;
    ASSERT_TRUE(cleaner.View().Script(
        "(function(){function put(id,v){var e=document.querySelectorAll('#'+id)[0];e.value=v;"
        "e.dispatchEvent(new Event('input',{bubbles:true}));}put('RepWhat','section');"
        "put('RepBy','part');return 'ok';})()",
        &r));
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return Rows(cleaner).size() == 1 && Rows(cleaner)[0].Replace == "part"; }, 10000));
    const std::string before = ViewText(form.View());
    wxCommandEvent apply(wxEVT_BUTTON, cleaner.ApplyB->GetId());
    cleaner.ApplyB->GetEventHandler()->ProcessEvent(apply);
    ASSERT_EQ(Message(form), "user-defined replacements done");
    const std::string after = ViewText(form.View());
    EXPECT_NE(after.find("The first part of the book."), std::string::npos) << after;
    EXPECT_EQ(after.find("<part"), std::string::npos) << after;
    EXPECT_EQ(after.find("</part>"), std::string::npos) << after;
    form.ClickMenuItem("uValidate");
    EXPECT_EQ(Message(form), "No errors (against schema)");
    form.ClickMenuItem("uUndo");
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return ViewText(form.View()) == before; }, 10000));
}

// A person's way on a real novel: "add", a click into the find cell, the
// rule typed key by key (no Enter), Tab, the replacement, a click on
// "apply": the first apply cleans the whole book, every line of it, also
// those that are not on the screen.
TEST_F(BookCleaner, ARuleTypedByKeysCleansEveryLineOfTheBookAtTheFirstApply) {
    const std::string novel = kyrtest::CorpusNovel(FC_CORPUS_DIR, FC_RESOURCES_DIR);
    if (novel.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    book = folder.Fs() + "/katrine.fb2";
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    kyr::Form1& form = StartWithBook();
    // Case is ignored, as by the rule.
    auto count = [&form](const std::string& word) {
        const std::string text =
            core::LowerAnsi(form.HTMLread().GetDocument()->Body()->InnerText());
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    };
    const size_t before = count("ravenel");
    ASSERT_GT(before, 100u);
    ASSERT_EQ(count("ravenhill"), 0u);
    kyr::CleanUpF& cleaner = OpenCleaner(form);
    wxUIActionSimulator sim;
    Press(sim, cleaner.AddB);
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return cleaner.RowCount() == 1 && cleaner.Ready(); }, 10000));
    ASSERT_TRUE(ClickField(cleaner, sim, "RepWhat"));
    sim.Text("Ravenel");
    sim.Char(WXK_TAB);
    sim.Text("Ravenhill");
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] {
            std::string typed;
            return cleaner.View().Script("document.querySelectorAll('#RepBy')[0].value", &typed) &&
                   typed == "Ravenhill";
        },
        10000));
    Press(sim, cleaner.ApplyB);
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return Message(form) == "user-defined replacements done"; }, 20000))
        << Message(form);
    EXPECT_EQ(count("ravenel"), 0u);
    EXPECT_EQ(count("ravenhill"), before);
}

// Rows added and removed keep the columns of the table as laid out (their
// cells as wide as the caption's), and rows picked by Ctrl+click and
// Shift+click show as selected.
TEST_F(BookCleaner, RowsKeepTheColumnsAndShowTheirSelection) {
    kyr::Form1& form = StartWithBook();
    kyr::CleanUpF& c = OpenCleaner(form);
    wxUIActionSimulator sim;
    for (int i = 0; i < 4; ++i) Press(sim, c.AddB);
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return c.RowCount() == 4 && c.Ready(); }, 10000));
    // "caption width|each row's find cell: '=' when as wide as the caption's
    // (its own padding aside), else its width".
    auto widths = [&c] {
        std::string w;
        c.View().Script(
            "(function(){var cap=document.querySelectorAll('input#caption')[0].offsetWidth;"
            "return cap+'|'+[].map.call(document.querySelectorAll('#RepWhat'),"
            "function(e){return "
            "Math.abs(e.offsetWidth-cap)<=4?'=':e.offsetWidth+',';}).join('');})()",
            &w);
        return w;
    };
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return widths().find("|====") != std::string::npos; }, 10000))
        << widths();
    ASSERT_TRUE(ClickRowAt(c, sim, 3, 0));
    Press(sim, c.RemoveB);
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return c.RowCount() == 3; }, 10000));
    EXPECT_TRUE(WebViewSurface::PumpUntil(
        [&] { return widths().substr(widths().find('|')) == "|==="; }, 10000))
        << widths();
    // Ctrl+click on row 1, Shift+click on row 2: rows 1 and 2 show selected.
    ASSERT_TRUE(ClickRowAt(c, sim, 1, wxMOD_CONTROL));
    ASSERT_TRUE(ClickRowAt(c, sim, 2, wxMOD_SHIFT));
    auto selected = [&c] {
        return Answer(c.View(),
                      "(function(){var s=window.getSelection();return [].map.call("
                      "document.querySelectorAll('#row'),function(r){return s.rangeCount&&"
                      "s.containsNode(r,true)?'1':'0';}).join('');})()");
    };
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return selected() == "011"; }, 10000))
        << selected();
    Press(sim, c.RemoveB);
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return c.RowCount() == 1; }, 10000));
}

// Answers the font dialog as a person would: its title is kept, and it ends
// with the font given (or a cancel, with none).
class FontAnswer : public wxModalDialogHook {
  public:
    explicit FontAnswer(wxFont font) : font_(std::move(font)) { Register(); }
    ~FontAnswer() override { Unregister(); }
    std::vector<std::string> Titles;
    int Enter(wxDialog* dialog) override {
        auto* fonts = dynamic_cast<wxFontDialog*>(dialog);
        if (!fonts) return wxID_NONE;
        Titles.push_back(std::string(dialog->GetTitle().utf8_str()));
        if (!font_.IsOk()) return wxID_CANCEL;
        fonts->GetFontData().SetChosenFont(font_);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

  private:
    wxFont font_;
};

// The pop-up menu ends with "font": the dialog "Change viewer font" gives the
// table its font, the rows typed so far kept; a cancel changes nothing.
TEST_F(BookCleaner, PopupFontGivesTheTableItsFont) {
    kyr::Form1& form = StartWithBook();
    kyr::CleanUpF& c = OpenCleaner(form);
    const wxMenuItemList& items = c.MnuCLeanUp.GetMenuItems();
    ASSERT_GE(items.size(), 2u);
    wxMenuItem* font = items.back();
    EXPECT_EQ(font->GetItemLabelText(), "font");
    EXPECT_TRUE(items[items.size() - 2]->IsSeparator());
    c.AddCleanUpRow("last", false);
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return c.RowCount() == 1 && c.Ready(); }, 10000));
    std::string r;
    ASSERT_TRUE(
        c.View().Script("(function(){var e=document.querySelectorAll('#RepWhat')[0];e.value='kept';"
                        "e.dispatchEvent(new Event('input',{bubbles:true}));return 'ok';})()",
                        &r));
    auto choose = [&](const wxFont& chosen) {
        FontAnswer answer(chosen);
        wxCommandEvent run(wxEVT_MENU, font->GetId());
        c.GetEventHandler()->ProcessEvent(run);
        return answer.Titles;
    };
    const kyr::KyrState& k = kyr::Kyr();
    const std::string name = k.CleanUpFontName;
    const int16_t size = k.CleanUpFontSize;
    EXPECT_EQ(choose(wxNullFont), std::vector<std::string>{"Change viewer font"});
    EXPECT_EQ(k.CleanUpFontName, name);
    EXPECT_EQ(k.CleanUpFontSize, size);

    EXPECT_EQ(choose(wxFont(wxFontInfo(14).FaceName("DejaVu Serif"))),
              std::vector<std::string>{"Change viewer font"});
    EXPECT_EQ(k.CleanUpFontName, "DejaVu Serif");
    EXPECT_EQ(k.CleanUpFontSize, 14);
    EXPECT_FALSE(k.CleanUpFontBold);
    // The table shown has the font, and the row its text.
    auto shown = [&c] {
        return Answer(c.View(),
                      "(function(){var e=document.querySelectorAll('#RepWhat')[0];if(!e)return "
                      "'';var st=getComputedStyle(e);return e.value+'|'+st.fontFamily+'|'+"
                      "st.fontSize+'|'+st.fontWeight;})()");
    };
    EXPECT_TRUE(WebViewSurface::PumpUntil(
        [&] { return c.Ready() && shown().rfind("kept|\"DejaVu Serif\"|", 0) == 0; }, 10000))
        << shown();
    const std::string look = shown();
    EXPECT_NE(look.find("|400"), std::string::npos) << look;
    EXPECT_NE(look.find("|18.66"), std::string::npos) << look;  // 14 points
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
    // As the program's own changes of the table, shown in the view.
    c.View().SyncToView();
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
