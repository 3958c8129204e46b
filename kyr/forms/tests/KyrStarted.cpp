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
#include "platform/webview/WebViewSurface.h"

namespace kyrformstest {

namespace fs = std::filesystem;

void KyrStarted::SetUp() {
    KyrWindows::SetUp();
    const fs::path schemas = folder.Fs() + "/Kyr Dozevi/Schemas";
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
    delete kyr::Form1::Instance();
    core::SetMsgBoxHost(nullptr);
    kyr::EditorCommands().clear();
    KyrWindows::TearDown();
}

std::string KyrStarted::Message(kyr::Form1& form) {
    return std::string(form.StatusMsg->GetStatusText().utf8_str());
}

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

kyr::Form1& KyrStarted::StartWithBook() {
    kyr::StartKyr({folder.Fs(), {book}});
    kyr::Form1* form = kyr::Form1::Instance();
    EXPECT_NE(form, nullptr);
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [form] { return Message(*form) == "document complete"; }, 30000))
        << Message(*form);
    return *form;
}

}  // namespace kyrformstest
