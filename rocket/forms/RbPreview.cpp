/*
 * Opens the single preview frame for a made Rocket book, shows its page and copies the book out on
 * request. ShowPreview checks that the page exists and replaces an earlier frame; Navigate then
 * loads the page into browser_, whose DocumentComplete callback passes the parsed document to
 * view_ for drawing. ThePreview points to the live frame, while importers::RbPreview() supplies
 * the page, folder and copy paths. Closing the frame deletes the preview folder.
 */
#include "rocket/forms/RbPreview.h"

#include <wx/artprov.h>
#include <wx/filedlg.h>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "importers/RbImport.h"
#include "platform/webview/WebViewSurface.h"
#include "rocket/RocketMessages.h"
#include "rocket/RocketState.h"
#include "rocket/RocketWindowRules.h"

namespace rocket {
namespace {

RbPreview* ThePreview = nullptr;
constexpr int DeviceWidth = 320, DeviceHeight = 480;
constexpr int SaveAsTool = 1;

}  // namespace

RbPreview* RbPreview::Current() {
    return ThePreview;
}

RbPreview* RbPreview::ShowPreview(wxWindow* owner) {
    const std::string page = importers::RbPreview().PagePath;
    if (page.empty() || !core::FileExists(page)) {
        core::MsgInfo(
            RocketMessage(RocketMsg::PreviewNotFound, core::Utf8Text(core::ShownPath(page))));
        return nullptr;
    }
    // Destroy on a frame sends no close event, so the handler that deletes the preview folder does
    // not run before the new page is loaded. The old frame is deleted later, and its destructor
    // compares ThePreview with this, which leaves the new pointer alone.
    if (ThePreview) ThePreview->Destroy();
    ThePreview = new RbPreview(owner);
    if (owner) ThePreview->Move(owner->GetScreenPosition() + wxPoint(70, 70));
    ThePreview->Show();
    ThePreview->Navigate(page);
    return ThePreview;
}

RbPreview::RbPreview(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "Preview", wxDefaultPosition, wxDefaultSize) {
    Toolbar1 = CreateToolBar();
    Toolbar1->AddTool(SaveAsTool, "SaveAs",
                      wxArtProvider::GetBitmap(wxART_FILE_SAVE_AS, wxART_TOOLBAR),
                      "Save rb-file as");
    Toolbar1->Realize();
    view_ = std::make_unique<webview::WebViewSurface>(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_->View(), 1, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);
    SetClientSize(DeviceWidth + 28, DeviceHeight + 25);
    browser_.BeforeNavigate2 = [](const std::string& url, bool& cancel) {
        cancel = !RbPreviewNavigationAllowed(url);
    };
    browser_.DocumentComplete = [this](const std::string&) { DocumentComplete(); };
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { Save_RbfileAs(); }, SaveAsTool);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        core::FileOperation(core::FaDeleteFolderTree, importers::RbPreview().PreviewFolder);
        if (ThePreview == this) ThePreview = nullptr;
        e.Skip();
    });
}

RbPreview::~RbPreview() {
    if (ThePreview == this) ThePreview = nullptr;
}

void RbPreview::Navigate(const std::string& page) {
    browser_.Navigate(FileUrl(page));
}

// The colours go into the document before ShowDocument hands it to the view. A document without a
// body is shown as it is.
void RbPreview::DocumentComplete() {
    html::Document* doc = browser_.GetDocument();
    if (html::Element* body = doc->Body()) {
        body->SetAttribute("bgColor", "#F0F2FB");
        body->SetAttribute("text", "#696969");
    }
    const std::string folder =
        core::FileOperation(core::FaFolderPart, importers::RbPreview().PagePath);
    view_->ShowDocument(*doc, FileUrl(core::ToFsPath(folder)));
    SetTitle("Preview: " + core::AnsiToWx(doc->Title()));
}

std::string RbPreview::ChooseFile() {
    wxFileDialog dialog(this, "Save rb-file as", core::ToFsPath(core::Settings().RbSaveFolder),
                        core::AnsiToWx(Rocket().RbPreviewTitle + ".rb"),
                        "Rocket eBook/REB1100 files (*.rb)|*.rb|", wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return "";
    return core::FromFsPath(dialog.GetPath().utf8_string());
}

// An empty path means the dialog was cancelled, and neither the setting nor a file is touched. The
// folder is remembered before the copy, so the next dialog starts there even when the copy fails.
void RbPreview::Save_RbfileAs(const std::string& chosen) {
    const std::string path = chosen.empty() ? ChooseFile() : chosen;
    if (path.empty()) return;
    core::Settings().RbSaveFolder = core::FileOperation(core::FaFolderPart, path);
    core::CopyFileReported(importers::RbPreview().CopyPath, path);
}

}  // namespace rocket
