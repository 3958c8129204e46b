/*
 * Shows the book's kept description page in one modeless window for the whole program.
 * ShowFf2Description looks the page up, opens the window when there is none and hands it the file;
 * later calls reuse that window until its destructor clears TheViewer.
 */
#include "fb2/forms/Fb2Description.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ZoomTest.h"
#include "fb2/Fb2Messages.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "platform/winapi/CodePages.h"

namespace fb2 {

namespace {

Fb2Description* TheViewer = nullptr;

// The browser's second-smallest text size.
constexpr int ViewerZoomLevel = 1;

}  // namespace

Fb2Description* Fb2Description::Current() {
    return TheViewer;
}

void Fb2Description::ShowFf2Description() {
    if (!CheckForFb2Description()) return;
    // Set by the check above, so it must not be read before it.
    const std::string path = Fb2().DescriptionHtmlPath;
    // One viewer for the program, modeless and without owner.
    if (!TheViewer) {
        TheViewer = new Fb2Description();
        TheViewer->Show();
    }
    TheViewer->ShowFile(path);
    TheViewer->Raise();
}

Fb2Description::Fb2Description()
    : wxFrame(nullptr, wxID_ANY, WinCaption(WinText::BookDescription), wxDefaultPosition,
              wxSize(487, 340)) {
    ShowDescription = new webview::WebViewSurface(this);
    ShowDescription->View()->SetPosition(wxPoint(4, 4));
    Bind(wxEVT_SIZE, &Fb2Description::OnSize, this);
}

Fb2Description::~Fb2Description() {
    if (TheViewer == this) TheViewer = nullptr;
    // Deleted here, before the base class takes down the frame's child windows.
    delete ShowDescription;
    ShowDescription = nullptr;
}

void Fb2Description::ShowFile(const std::string& path) {
    Shown = path;
    doc_.Load(core::ReadWholeFile(path), winapi::AnsiCodePage);
    const std::string folder = core::FileOperation(core::FaFolderPart, path);
    ShowDescription->ShowDocument(doc_, "file://" + core::ToFsPath(folder) + "/");
    ShowDescription->View()->SetFocus();
    ShowDescription->SetZoom(ViewerZoomLevel);
    core::RestoreBrowserZoom(false);
}

void Fb2Description::OnSize(wxSizeEvent& event) {
    // Lets the frame's own size handling run as well.
    event.Skip();
    const wxSize outer = GetSize();
    const auto fitted =
        FitViewerBrowser(outer.x, outer.y, ShowDescription->View()->GetPosition().y, IsIconized());
    // No value, as when minimised, leaves the browser's size alone. A window of 487 x 340 with the
    // browser at 4 from the top gives 472 x 308.
    if (fitted) ShowDescription->View()->SetSize(fitted->Width, fitted->Height);
}

}  // namespace fb2
