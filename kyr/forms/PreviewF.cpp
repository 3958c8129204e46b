#include "kyr/forms/PreviewF.h"

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrState.h"
#include "kyr/PreviewPage.h"
#include "kyr/forms/SettingsF.h"

namespace kyr {
namespace {

PreviewF* thePreview = nullptr;

const wxSize PreviewSize(550, 400);

// What the preview paints with: the settings window's controls, or the live
// settings as a freshly opened settings window would show them.
SettingsControls PreviewControls() {
    if (SettingsF* settings = SettingsF::Instance()) return settings->ControlValues();
    return ControlsOfSettings(Kyr().Settings);
}

}  // namespace

PreviewF* PreviewF::Instance() {
    return thePreview;
}

PreviewF* PreviewF::Shown() {
    if (!thePreview) thePreview = new PreviewF();
    if (!thePreview->IsShown()) thePreview->wxFrame::Show();
    return thePreview;
}

void PreviewF::ShowFb2TextPreview(bool force) {
    const SettingsControls controls = PreviewControls();
    if (!controls.PreviewOnChange && !force) return;
    wxWeakRef<PreviewF> window(Shown());
    window->pageFile_ = kyr::PreviewPageFile();
    switch (WritePreviewPage(controls)) {
        case PreviewOutcome::Written:
            if (window) window->Navigate(window->pageFile_);
            break;
        case PreviewOutcome::KeptLast:
            break;
        case PreviewOutcome::NoSample:
            core::MsgInfo(Say(KyrText::PreviewFileNotFound,
                              core::Utf8Text(core::ShownPath(PreviewSampleFile()))),
                          "Kyr");
            if (window) window->Close();
            break;
    }
}

void PreviewF::ShowPage(const std::string& caption, const std::string& file) {
    PreviewF* window = Shown();
    if (!caption.empty()) window->SetTitle(wxString::FromUTF8(caption.c_str()));
    window->Navigate(file);
}

PreviewF::PreviewF() : wxFrame(nullptr, wxID_ANY, " Kyr Preview") {
    thePreview = this;
    FbPreview = wxWebView::New(this, wxID_ANY);
    FbPreview->EnableContextMenu(false);
    // The page's own context menu is refused too, by a script the view runs
    // as each page starts: a script sent after the load would answer later,
    // and an answer for a preview closed meanwhile would reach a deleted view.
    FbPreview->AddUserScript("document.oncontextmenu=function(){return false;};");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(FbPreview, 1, wxEXPAND);
    SetSizer(sizer);
    // At the screen's left edge, right below the settings window.
    int top = 1;
    if (SettingsF* settings = SettingsF::Instance()) top = settings->GetRect().GetBottom() + 1;
    SetSize(1, top, FromDIP(PreviewSize.x), FromDIP(PreviewSize.y));
    FbPreview->Bind(wxEVT_WEBVIEW_LOADED, &PreviewF::OnLoaded, this);
    Bind(wxEVT_CLOSE_WINDOW, &PreviewF::OnClose, this);
}

PreviewF::~PreviewF() {
    if (thePreview == this) thePreview = nullptr;
}

void PreviewF::Navigate(const std::string& file) {
    const wxString fsPath = wxString::FromUTF8(core::ToFsPath(file));
    FbPreview->LoadURL(wxFileName::FileNameToURL(wxFileName(fsPath)));
}

void PreviewF::OnLoaded(wxWebViewEvent&) {
    ++pagesShown_;
    SetFocus();
}

void PreviewF::OnClose(wxCloseEvent&) {
    if (thePreview == this) thePreview = nullptr;
    if (!pageFile_.empty()) core::FileOperation(core::FaDeleteFiles, pageFile_);
    Destroy();
}

}  // namespace kyr
