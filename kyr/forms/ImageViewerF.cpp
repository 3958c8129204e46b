#include "kyr/forms/ImageViewerF.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/BinaryList.h"
#include "kyr/KyrState.h"
#include "platform/imaging/Imaging.h"

namespace kyr {

namespace {

ImageViewerF*& SharedImageViewer() {
    static ImageViewerF* form = nullptr;
    return form;
}

// The picture's own size, read by the imaging layer before its file goes
// away.
wxSize PictureSize(const std::string& path) {
    imaging::Picture picture;
    if (!picture.LoadBitmap(core::ToFsPath(path))) return wxSize(0, 0);
    return wxSize(picture.PictureWidth(), picture.PictureHeight());
}

// The picture's bytes as a data address of its type.
std::string PictureDataUrl(const std::string& path) {
    const std::string bytes = core::ReadWholeFile(path);
    const char* type = bytes.rfind("\x89PNG", 0) == 0 ? "image/png" : "image/jpeg";
    return std::string("data:") + type + ";base64," + core::Base64Encode(bytes);
}

wxString Utf8(const std::string& ansi) {
    return wxString::FromUTF8(core::Utf8Text(ansi));
}

}  // namespace

ImageViewerF* ImageViewerF::Instance() {
    return SharedImageViewer();
}

ImageViewerF* ImageViewerF::ShowImageInViewer(wxWindow* owner, const std::string& path,
                                              const std::string& tag) {
    if (path.empty() || !core::FileExists(path)) return nullptr;
    ImageViewerF* form = SharedImageViewer() ? SharedImageViewer() : new ImageViewerF(owner);
    form->path_ = path;
    form->tag_ = tag;
    form->pictureSize_ = PictureSize(path);
    if (!wxIsBusy()) wxBeginBusyCursor();
    if (!form->IsShown()) form->Show();
    form->Raise();
    form->SetTitle(" Vuvider Book Image");
    // The page carries the picture itself: the view reads it after the page
    // has loaded, when its file may be gone.
    form->ImVi->SetPage(wxString::FromUTF8(ImageViewerPage(PictureDataUrl(path))), "file:///");
    // The view does not need the file: it goes at once.
    core::FileOperation(core::FaDeleteFiles, path);
    return form;
}

ImageViewerF::ImageViewerF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Kyr Image Viewer", wxPoint(1, 1), wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    SharedImageViewer() = this;
    ImVi = wxWebView::New(this, wxID_ANY);
    ImVi->EnableContextMenu(false);
    StatusMsg = CreateStatusBar(3);
    const int widths[3] = {FromDIP(60), -1, -1};
    StatusMsg->SetStatusWidths(3, widths);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ImVi, 1, wxEXPAND);
    SetSizer(sizer);
    SetSize(FromDIP(wxSize(500, 400)));
    ImVi->Bind(wxEVT_WEBVIEW_LOADED, &ImageViewerF::OnLoaded, this);
    Bind(wxEVT_CLOSE_WINDOW, &ImageViewerF::OnClose, this);
}

ImageViewerF::~ImageViewerF() {
    if (wxIsBusy()) wxEndBusyCursor();
    if (SharedImageViewer() == this) SharedImageViewer() = nullptr;
}

void ImageViewerF::OnLoaded(wxWebViewEvent&) {
    if (path_.empty()) return;
    ShowImageSizeInfo();
    if (wxIsBusy()) wxEndBusyCursor();
    path_.clear();
    ++pagesShown_;
}

void ImageViewerF::ShowImageSizeInfo() {
    StatusMsg->SetStatusText(ImageSizeText(pictureSize_.x + PictureRangeExtraWidth, pictureSize_.y),
                             0);
    StatusMsg->SetStatusText(Utf8(Kyr().Editor.CaretTagText), 1);
    StatusMsg->SetStatusText(Utf8(tag_), 2);
}

void ImageViewerF::OnClose(wxCloseEvent& event) {
    RemoveExtractedImagesFolder();
    if (wxIsBusy()) wxEndBusyCursor();
    event.Skip();
}

}  // namespace kyr
