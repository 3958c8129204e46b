/*
 * Drives the real program for window tests: it lays out a temporary program folder, starts the
 * program on a book, acts on its view and menus, and shuts everything down again. Actions go in
 * through scripts, simulated mouse input or events sent to handlers. Their effects arrive later,
 * so most helpers note a state, act, then pump events until that state changes or a time limit
 * passes. A false result therefore means that the expected effect was not seen in time, or that
 * the target text or menu item was not found.
 */
#include <wx/app.h>
#include <wx/menu.h>

#include <filesystem>

#include "core/MsgBox.h"
#include "kyr/EditorKeys.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/PreviewF.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/ToolListWindows.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"

namespace kyrformstest {

namespace fs = std::filesystem;

void BoxAnswerer::Notify() {
    core::MsgForm* box = core::MsgForm::Current();
    // A box already answered stays shown until its loop has ended.
    if (!box || !box->IsShown() || !box->IsModal() || !box->Answer.empty()) return;
    // The text is recorded before the button's handler runs, so a test that sees the count in
    // Texts grow may still find the box open.
    Texts.push_back(std::string(box->text1->GetLabel().utf8_str()));
    // Choose is asked anew for each box, so a test can change its answer between boxes; without it
    // BoxBut is pressed.
    wxButton* button = Choose ? Choose(*box) : box->BoxBut;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void KyrStarted::SetUp() {
    KyrWindows::SetUp();
    const fs::path schemas = folder.Fs() + "/Kyr Dozevi/Schemas";
    // copy_file does not create directories, so this comes before the copies; it also makes the
    // parent folder that receives the sample book.
    fs::create_directories(schemas);
    for (const auto& entry : fs::directory_iterator(FC_KYR_SCHEMAS))
        fs::copy_file(entry.path(), schemas / entry.path().filename());
    // The sample book of the settings window's preview comes with the program.
    fs::copy_file(std::string(FC_KYR_DOZEVI) + "/SampleForPreview.fb2",
                  folder.Fs() + "/Kyr Dozevi/SampleForPreview.fb2");
    book = folder.Fs() + "/linked.fb2";
    fs::copy_file(std::string(FC_TEST_DATA) + "/linked.fb2", book);
}

void KyrStarted::TearDown() {
    if (kyr::CleanUpF* c = kyr::CleanUpF::Instance()) c->Close();
    if (kyr::InLineTagsF* t = kyr::InLineTagsF::Instance()) t->Close();
    if (kyr::SchemasF* s = kyr::SchemasF::Instance()) s->Close();
    if (kyr::SettingsF* s = kyr::SettingsF::Instance()) s->Close();
    if (kyr::PreviewF* p = kyr::PreviewF::Instance()) p->Close();
    if (kyr::Form1* form = kyr::Form1::Instance()) form->CloseProgram();
    webview::WebViewSurface::PumpUntil(
        [] {
            return !kyr::Form1::Instance() && !kyr::CleanUpF::Instance() &&
                   !kyr::InLineTagsF::Instance() && !kyr::SchemasF::Instance() &&
                   !kyr::SettingsF::Instance() && !kyr::PreviewF::Instance();
        },
        10000);
    // Deleting null does nothing, so this acts only on a main window that outlived the wait.
    delete kyr::Form1::Instance();
    core::SetMsgBoxHost(nullptr);
    kyr::EditorCommands().clear();
    KyrWindows::TearDown();
}

std::string KyrStarted::Message(kyr::Form1& form) {
    return std::string(form.StatusMsg->GetStatusText().utf8_str());
}

// The handler runs before this returns. True means an item with the caption was found, not that
// its command succeeded.
bool KyrStarted::ChooseMenu(kyr::Form1& form, const wxString& caption) {
    wxMenuBar* bar = form.GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const int id = bar->GetMenu(i)->FindItem(caption);
        if (id == wxNOT_FOUND) continue;
        wxCommandEvent click(wxEVT_MENU, id);
        form.GetEventHandler()->ProcessEvent(click);
        return true;
    }
    return false;
}

// The path in book is read at the call, so a test that wants another text rewrites that file
// first. It returns once the status line reads "document complete".
kyr::Form1& KyrStarted::StartWithBook() {
    kyr::StartKyr({folder.Fs(), {book}});
    kyr::Form1* form = kyr::Form1::Instance();
    EXPECT_NE(form, nullptr);
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [form] { return Message(*form) == "document complete"; }, 30000))
        << Message(*form);
    return *form;
}

void KyrStarted::Settle() {
    webview::WebViewSurface::PumpUntil([] { return kyr::Form1::Instance() == nullptr; }, 10000);
    delete kyr::Form1::Instance();
}

// The phrase goes unescaped into a single-quoted script string and must lie within one text node,
// so it can hold no quote or backslash. Its length is counted in bytes but used as a script
// offset, which agree for ASCII: "<?x" found at i puts the caret at i+3.
bool KyrStarted::CaretAfter(kyr::Form1& form, const std::string& after) {
    std::string r;
    const std::string js =
        "(function(){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT);"
        "var n;while((n=w.nextNode())){var i=n.data.indexOf('" +
        after +
        "');if(i>=0){var s=window.getSelection();var g=document.createRange();"
        "g.setStart(n,i+" +
        std::to_string(after.size()) +
        ");g.collapse(true);n.parentElement.scrollIntoView({block:'center'});"
        "s.removeAllRanges();s.addRange(g);return 'ok';}}return 'no';})()";
    // Read before the script runs, as the wait looks for a change from this position. A caret
    // already at the target would not count as moved.
    html::Document& doc = *form.HTMLread().GetDocument();
    const int before = html::GetSelection(&doc).CreateRange().Start();
    // The model follows the view's selection when the view reports it.
    return form.View().Script(js, &r) && r == "ok" &&
           webview::WebViewSurface::PumpUntil(
               [&] { return html::GetSelection(&doc).CreateRange().Start() != before; }, 10000);
}

// Waits for the count of edits taken from the view to rise, so the model has received an edit on
// return. The text is quoted as in CaretAfter.
bool KyrStarted::Type(kyr::Form1& form, const std::string& text) {
    const int before = form.View().ViewEditsTaken();
    std::string r;
    if (!form.View().Script("document.execCommand('insertText',false,'" + text + "')", &r))
        return false;
    return webview::WebViewSurface::PumpUntil([&] { return form.View().ViewEditsTaken() > before; },
                                              10000);
}

bool KyrStarted::Click(kyr::Form1& form, wxUIActionSimulator& sim, bool focus) {
    html::Document& doc = *form.HTMLread().GetDocument();
    bool released = false;
    // Registered before the click so that the release cannot be missed, and removed before
    // returning because the handler refers to a local variable.
    const int id = doc.On("mouseup", [&released](html::Event&) { released = true; });
    sim.MouseClick();
    if (focus) form.View().View()->SetFocus();
    const bool taken = webview::WebViewSurface::PumpUntil([&] { return released; }, 10000);
    doc.Off(id);
    return taken;
}

// Measures only the phrase's last character and clicks its right edge at mid-height. For "Ravenel
// Plantation", 18 characters found at i, the range is i+17 to i+18.
bool KyrStarted::ClickAfter(kyr::Form1& form, wxUIActionSimulator& sim, const std::string& after) {
    // The last character's box, its line in the middle of the view.
    const std::string js =
        "(function(){var a='" + after +
        "',w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),n;"
        "while((n=w.nextNode())){var i=n.data.indexOf(a);if(i<0)continue;"
        "n.parentElement.scrollIntoView({block:'center'});var g=document.createRange();"
        "g.setStart(n,i+a.length-1);g.setEnd(n,i+a.length);var b=g.getBoundingClientRect();"
        "return Math.round(b.right)+','+Math.round((b.top+b.bottom)/2);}return '';})()";
    std::string point;
    if (!form.View().Script(js, &point) || point.find(',') == std::string::npos) return false;
    // stoi stops at the comma, so "412,305" gives x 412 and y 305.
    const int x = std::stoi(point), y = std::stoi(point.substr(point.find(',') + 1));
    sim.MouseMove(form.View().View()->ClientToScreen(wxPoint(x, y)));
    html::Document& doc = *form.HTMLread().GetDocument();
    const int before = html::GetSelection(&doc).CreateRange().Start();
    if (!Click(form, sim)) return false;
    // The model follows the view's caret when the view reports it.
    return webview::WebViewSurface::PumpUntil(
        [&] { return html::GetSelection(&doc).CreateRange().Start() != before; }, 10000);
}

std::string KyrStarted::ModelText(kyr::Form1& form) {
    html::Document& doc = *form.HTMLread().GetDocument();
    return doc.ToUtf8(html::CreateTextRange(&doc).Text());
}

bool KyrStarted::FocusView(kyr::Form1& form, wxUIActionSimulator& sim) {
    auto focused = [&form] {
        std::string f;
        return form.View().Script("String(document.hasFocus())", &f) && f == "true";
    };
    // A click may land before the page takes the focus, so each try gives it a second to report
    // it, up to five times. A click whose release never arrives ends the attempts at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        sim.MouseMove(form.View().View()->ClientToScreen(wxPoint(200, 40)));
        if (!Click(form, sim, true)) return false;
        if (webview::WebViewSurface::PumpUntil(focused, 1000)) return true;
    }
    return false;
}

}  // namespace kyrformstest
