/*
 * Keeps a chosen cover picture and its preview in step inside a resizable panel. The dialog, a
 * drop, the book and a direct call each end in setting CoverPath and CoverTag and then calling
 * ShowCoverPreview, or in clearing them. Layout works on a copy of the control positions: Rects
 * reads them, the shared cover frame routines change them, and Apply moves the controls. An empty
 * CoverPath means that there is no cover, and Relayout chooses its arrangement by it.
 */
#include "bookdoc/forms/CoverPictureFrame.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>

#include <algorithm>

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/forms/FormText.h"
#include "core/FileOperations.h"
#include "core/SettingsStore.h"
#include "core/forms/WxPicture.h"

namespace bookdoc {

namespace {

// Pairs of description and pattern split by "|", as wxFileDialog expects. The first pair covers
// all eight extensions and is the one preselected.
const char* const CoverFilter =
    "(*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)|*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*."
    "wmf|BMP - Windows Bitmap|*.bmp|CUR - Windows Cursor|*.cur|EMF - Windows Enhanced "
    "Metafile|*.emf|GIF - CumpuServe GIF|*.gif|ICO - Windows icon|*.ico|JPG - JPEG|*.jpg|PNG - "
    "Portable Network Graphics|*.png|WMF - Windows Metafile|*.wmf";

// A window owns and deletes its drop target, so the panel, the preview and the hint each get an
// object of their own, all pointing to the same frame.
class CoverDropTarget : public wxFileDropTarget {
  public:
    explicit CoverDropTarget(CoverPictureFrame* frame) : frame_(frame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<std::string> files;
        for (const wxString& n : names)
            files.push_back(core::FromFsPath(std::string(n.utf8_str())));
        frame_->DropCoverPicture(files);
        // The drop counts as accepted even when it yields no cover and the frame is cleared.
        return true;
    }

  private:
    CoverPictureFrame* frame_;
};

FrameRect RectOf(const wxWindow* w) {
    const wxRect r = w->GetRect();
    return {float(r.x), float(r.y), float(r.width), float(r.height)};
}

// Casts cut off the fraction, so 10.9 becomes 10. With `size` false only the position changes.
void Place(wxWindow* w, const FrameRect& r, bool size) {
    // A frame smaller than its margins has no room: nothing below nothing.
    if (size)
        w->SetSize(int(r.Left), int(r.Top), std::max(0, int(r.Width)), std::max(0, int(r.Height)));
    else
        w->Move(int(r.Left), int(r.Top));
}

// Room for the caption, the two buttons side by side and the hint above them
// with a margin of 8 pixels round each.
wxSize LeastFrameSize(wxWindow* caption, wxWindow* hint, wxWindow* button) {
    constexpr int Margin = 8;
    const wxSize b = button->GetBestSize(), h = hint->GetBestSize();
    // The second button is counted at the first one's size, which Relayout also gives it. With a
    // button of 80x25, a hint of 150x15 and a caption of 100x15, the width is max(184, 166, 100) =
    // 184 and the height 15 + 15 + 25 + 32 = 87.
    const int width = std::max({2 * b.x + 3 * Margin, h.x + 2 * Margin, caption->GetBestSize().x});
    const int height = caption->GetBestSize().y + h.y + b.y + 4 * Margin;
    return wxSize(width, height);
}

}  // namespace

CoverPictureFrame::CoverPictureFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size)
    : wxPanel(parent, id, pos, size) {
    // wxImage reads only BMP until the other handlers are registered.
    wxInitAllImageHandlers();
    Box = new wxStaticBox(this, wxID_ANY, "");
    Caption = new wxStaticText(this, wxID_ANY, WinCaption(WinText::BookCoverPicture));
    Preview = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    Hint = new wxStaticText(this, wxID_ANY, WinCaption(WinText::DragAndDropPictureFile),
                            wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    BrowseB = new wxButton(this, wxID_ANY, WinCaption(WinText::Browse));
    RemoveB = new wxButton(this, wxID_ANY, WinCaption(WinText::Remove));
    // An empty preview shows nothing: the hint stands in its place.
    Preview->Hide();
    wxSize least = LeastFrameSize(Caption, Hint, BrowseB);
    // Takes the larger value in each direction: 184x87 with a `size` of 220x300 gives 220x300.
    least.IncTo(size);
    SetMinSize(least);
    // A file may be dropped on the box, the preview or the hint.
    SetDropTarget(new CoverDropTarget(this));
    Preview->SetDropTarget(new CoverDropTarget(this));
    Hint->SetDropTarget(new CoverDropTarget(this));
    BrowseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseCoverPicture(); });
    RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveCoverPicture(); });
    Bind(wxEVT_SIZE, &CoverPictureFrame::Relayout, this);
    // The handler was bound after the panel was created, so the first layout is run by hand.
    wxSizeEvent first(GetSize());
    Relayout(first);
}

void CoverPictureFrame::Relayout(wxSizeEvent& event) {
    const wxSize s = GetClientSize();
    const wxSize button = BrowseB->GetBestSize();
    // Half the caption's height puts the box's top edge behind the middle of the caption. In a
    // 220x300 panel with a caption 16 high and buttons of 80x25, the box starts at 8 and is 292
    // high, the buttons stand at 267, and the right one starts at 132.
    const int top = Caption->GetBestSize().y / 2;
    Box->SetSize(0, top, s.x, std::max(0, s.y - top));
    const int buttonTop = s.y - button.y - 8;
    BrowseB->SetSize(8, buttonTop, button.x, button.y);
    RemoveB->SetSize(s.x - 8 - button.x, buttonTop, button.x, button.y);
    Caption->SetSize(Caption->GetBestSize());
    Caption->Move(0, 0);
    Hint->SetSize(Hint->GetBestSize());
    if (CoverPath.empty()) {
        ArrangeCoverFrame();
    } else {
        // With a cover the preview is only placed anew; the bitmap keeps the scale it got in
        // ShowCoverPreview.
        CoverFrameRects r = Rects();
        CentreCoverPreview(r, 1);
        Apply(r);
    }
    event.Skip();
}

// A snapshot of the present positions, so controls that were just moved must be moved before this
// call.
CoverFrameRects CoverPictureFrame::Rects() const {
    CoverFrameRects r;
    r.Preview = RectOf(Preview);
    r.Box = RectOf(Box);
    r.Caption = RectOf(Caption);
    r.Hint = RectOf(Hint);
    r.Browse = RectOf(BrowseB);
    r.Remove = RectOf(RemoveB);
    return r;
}

// Only the preview, the hint and the caption are written back; changes to the box or button
// rectangles have no effect. The caption is raised so that the box does not cover it.
void CoverPictureFrame::Apply(const CoverFrameRects& r) {
    Place(Preview, r.Preview, true);
    Place(Hint, r.Hint, false);
    Place(Caption, r.Caption, false);
    Caption->Raise();
}

void CoverPictureFrame::ArrangeCoverFrame() {
    CoverFrameRects r = Rects();
    // The qualifier is needed: inside the class the plain name finds the member without
    // parameters.
    bookdoc::ArrangeCoverFrame(r, 1);
    Apply(r);
    Hint->Raise();
}

bool CoverPictureFrame::ShowCoverPreview(const std::string& path) {
    if (path.empty()) return false;
    Hint->Hide();
    Preview->Show();
    CoverFrameRects r = Rects();
    const PreviewBounds bounds = CoverPreviewBounds(r, 1, 1);
    const wxImage image = core::LoadWxPicture(path);
    if (!image.IsOk()) return false;
    float w = float(image.GetWidth()), h = float(image.GetHeight());
    ScalePictureToBounds(w, h, bounds);
    // Rounds to the nearest pixel, so 199.6 becomes 200. The floor of 1 is for very flat or narrow
    // pictures: a height of 0.4 would round to 0, and wxImage cannot scale to an empty size.
    const int iw = std::max(1, int(w + 0.5f)), ih = std::max(1, int(h + 0.5f));
    Preview->SetBitmap(wxBitmap(image.Scale(iw, ih, wxIMAGE_QUALITY_HIGH)));
    // The rectangle takes the bitmap's rounded size before centring, so that Apply gives the
    // control exactly that size.
    r.Preview.Width = float(iw);
    r.Preview.Height = float(ih);
    CentreCoverPreview(r, 1);
    Apply(r);
    Preview->Refresh();
    return true;
}

void CoverPictureFrame::RemoveCoverPicture() {
    Preview->SetBitmap(wxNullBitmap);
    Preview->Hide();
    CoverPath.clear();
    CoverTag.clear();
    ArrangeCoverFrame();
    Hint->Show();
}

void CoverPictureFrame::BrowseCoverPicture() {
    core::SettingsState& s = core::Settings();
    wxFileDialog dialog(this, "", wxString::FromUTF8(core::ToFsPath(s.PictureFolder).c_str()), "",
                        CoverFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancel keeps the cover the frame shows.
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string chosen = core::FromFsPath(std::string(dialog.GetPath().utf8_str()));
    InsertCoverFromFc(chosen);
    // InsertCoverFromFc empties CoverPath when it refuses a picture, so the folder is remembered
    // only for an accepted one.
    if (!CoverPath.empty()) s.PictureFolder = core::FileOperation(core::FaFolderPart, chosen);
}

void CoverPictureFrame::InsertCoverFromFc(const std::string& path) {
    if (path.empty() || CheckPictureForPreview(path) == "error") {
        // The preview never shows a picture that is not the cover.
        RemoveCoverPicture();
        return;
    }
    CoverPath = path;
    CoverTag = CoverTagInBook(path);
    ShowCoverPreview(path);
}

void CoverPictureFrame::DropCoverPicture(const std::vector<std::string>& files) {
    const std::string path = CoverFromDroppedFiles(files);
    // A drop without a usable picture clears the earlier cover too, unlike a cancelled dialog.
    if (path.empty()) {
        RemoveCoverPicture();
        return;
    }
    CoverPath = path;
    CoverTag = CoverTagInBook(path);
    ShowCoverPreview(path);
}

void CoverPictureFrame::InsertCoverFromBook() {
    std::string tag;
    const std::string path = CoverFromEditorFile(tag);
    if (path.empty()) {
        // Without a cover in the book, the path and the preview stay, but the tag goes, since it
        // belonged to the book shown before.
        CoverTag.clear();
        return;
    }
    CoverPath = path;
    CoverTag = tag;
    ShowCoverPreview(path);
}

void CoverPictureFrame::TakeBookCover() {
    ArrangeCoverFrame();
    InsertCoverFromBook();
}

// The path is taken without the check that InsertCoverFromFc makes, so the caller must pass a
// picture that is known to load.
void CoverPictureFrame::TakeCoverPicture(const std::string& path) {
    CoverPath = path;
    CoverTag = CoverTagInBook(path);
    ShowCoverPreview(path);
}

}  // namespace bookdoc
