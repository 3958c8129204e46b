/*
 * Shows one page of the book as a bitmap in a single window, kept in a function-level static that
 * opening, closing and destruction all go through. Opening discards any earlier window, renders
 * the picture and estimate from the dialog's current values, then drops the pagination window.
 * Asking for the first page sets a shared text flag and starts the page HTML anew, and the next
 * window opened reads that flag.
 */
#include "bookimage/forms/BookImgPrevF.h"

#include <wx/mstream.h>

#include "bookimage/BookImageState.h"
#include "bookimage/BookImgDialog.h"
#include "bookimage/PageHtml.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPageF.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "platform/imaging/Imaging.h"

namespace bookimage {

namespace {

BookImgPrevF*& PreviewInstance() {
    static BookImgPrevF* window = nullptr;
    return window;
}

constexpr int Pad = 4;

BookImgControls DialogNow() {
    return BookImgF::Current() ? BookImgF::Current()->ReadModel() : MakeBookImgControls();
}

// The picture as the window shows it, through the program folder's preview file.
wxBitmap PictureBitmap(imaging::Picture& picture) {
    const std::string path = core::JoinPath(core::Core().ProgramFolder, "00_TmpImgPrev.bmp");
    wxImage image;
    // An empty picture, a failed save or a failed load leaves the image invalid, and the caller
    // then gets a 1 by 1 bitmap.
    if (!picture.IsEmpty() && picture.Save(core::ToFsPath(path), "BMP"))
        image.LoadFile(wxString::FromUTF8(core::ToFsPath(path)), wxBITMAP_TYPE_BMP);
    core::DeleteFiles(path);
    return image.IsOk() ? wxBitmap(image) : wxBitmap(1, 1);
}

}  // namespace

BookImgPrevF* BookImgPrevF::Show(wxWindow* owner) {
    Unload();
    PreviewInstance() = new BookImgPrevF(owner);
    PreviewInstance()->LoadWindow();
    return PreviewInstance();
}

BookImgPrevF* BookImgPrevF::Current() {
    return PreviewInstance();
}

void BookImgPrevF::Unload() {
    BookImgPrevF* w = PreviewInstance();
    if (!w) return;
    // Cleared before Destroy, because the toolkit may delete a frame later, when a newer window is
    // already registered.
    PreviewInstance() = nullptr;
    BookImage().BookImgPreviewShown = false;
    w->Destroy();
}

BookImgPrevF::BookImgPrevF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Book Image: Page Preview", wxPoint(0, 0), wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW) {
    auto* panel = new wxPanel(this);
    ShowPg1 = new wxButton(panel, wxID_ANY, "show first page");
    PrevBox = new wxStaticBitmap(panel, wxID_ANY, wxBitmap(1, 1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ShowPg1, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, Pad);
    sizer->Add(PrevBox, 0, wxALL, Pad);
    panel->SetSizer(sizer);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizer(frame);
    ShowPg1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowFirstPage(); });
    PrevBox->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { ShowFirstPage(); });
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { Unload(); });
}

BookImgPrevF::~BookImgPrevF() {
    // If window A is replaced by B before A is deleted, the pointer holds B here, so A leaves B's
    // registration and shown flag alone.
    if (PreviewInstance() == this) {
        PreviewInstance() = nullptr;
        BookImage().BookImgPreviewShown = false;
    }
}

void BookImgPrevF::LoadWindow() {
    BookImageState& st = BookImage();
    st.BookImgPreviewShown = true;
    const BookImgControls dialog = DialogNow();
    const bool firstPage = st.BookImgPreviewTextReady == "True";
    SetTitle(wxString::FromUTF8(dialog.DeviceTypeL) +
             (firstPage ? ": first page preview" : ": page preview"));
    imaging::Picture picture;
    std::string report;
    MakePagePreviewAndEstimate(dialog, picture, report);
    PrevBox->SetBitmap(PictureBitmap(picture));
    // Hidden before the sizer measures, so the button takes no room in a first page preview.
    ShowPg1->Show(!firstPage);
    GetSizer()->SetSizeHints(this);
    Fit();
    wxFrame::Show();
    // Comes after the picture is made, since unloading clears the page document and capture hooks
    // from the shared state.
    BookImgPageF::Unload();
}

void BookImgPrevF::ShowFirstPage() {
    // The next preview is a new window; this one goes first.
    CallAfter([] {
        Unload();
        BookImage().BookImgPreviewTextReady = "True";
        BookImgControls dialog = DialogNow();
        MakePreviewPageHtml(dialog, true);
    });
}

}  // namespace bookimage
