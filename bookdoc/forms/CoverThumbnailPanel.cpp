/*
 * Lets the user pick a cover through a file dialog or a drop and shows it scaled in a small box.
 * Record measures the buttons and the hint once into record_, in twips; layout_ is then computed
 * from it, and Apply turns layout_ back into pixels and moves the controls. A dialog choice and a
 * drop both go through AcceptCoverPicture, while a refusal or a cancelled dialog ends in
 * RemoveCoverPicture. Code that changes layout_ or CoverFile must call Apply afterwards, since the
 * picture's visibility depends on CoverFile.
 */
#include "bookdoc/forms/CoverThumbnailPanel.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>

#include <algorithm>

#include "bookdoc/CoverFrame.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxPicture.h"

namespace bookdoc {
namespace {

const char* const ThumbnailFilter =
    "(*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)|*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*."
    "wmf|BMP - Windows Bitmap|*.bmp|CUR - Windows Cursor|*.cur|EMF - Windows Enhanced "
    "Metafile|*.emf|GIF - CumpuServe GIF|*.gif|ICO - Windows icon|*.ico|JPG - JPEG|*.jpg|PNG - "
    "Portable Network Graphics|*.png|WMF - Windows Metafile|*.wmf|";

// The thumbnail's first box and the room the tallest thumbnail may take.
constexpr float FirstThumbHeight = 2235;
// Room in twips, which Record divides by TwipsPerPixel: at 15 twips a pixel, 2400 gives 160
// pixels.
constexpr float PanelThumbRoom = 2400;
// In pixels, unlike the two heights above, so it is multiplied by the twips per pixel before it
// goes into record_.
constexpr int PanelMargin = 4;

// Holds a bare pointer to the panel, which stays valid because SetDropTarget hands this object to
// the panel to own and delete.
class ThumbnailDropTarget : public wxFileDropTarget {
  public:
    explicit ThumbnailDropTarget(CoverThumbnailPanel* panel) : panel_(panel) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<std::string> files;
        for (const wxString& n : names)
            files.push_back(core::FromFsPath(std::string(n.utf8_str())));
        panel_->DropCoverFiles(files);
        return true;
    }

  private:
    CoverThumbnailPanel* panel_;
};

}  // namespace

CoverThumbnailPanel::CoverThumbnailPanel(wxWindow* parent, bool withPreviewButton)
    : wxPanel(parent, wxID_ANY) {
    BrowseP = new wxButton(this, wxID_ANY, "browse");
    RemoveP = new wxButton(this, wxID_ANY, "remove");
    if (withPreviewButton) PreviewP = new wxButton(this, wxID_ANY, "preview");
    PicPrew = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    Label5 = new wxStaticText(this, wxID_ANY, CoverDropHint, wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL);
    Label5->SetForegroundColour(*wxBLUE);
    BrowseP->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseCoverPicture(); });
    RemoveP->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveCoverPicture(); });
    SetDropTarget(new ThumbnailDropTarget(this));
    // The buttons and the hint must exist before Record, which measures them, and record_ must be
    // filled before EmptyThumbnailLayout reads it.
    Record();
    layout_ = EmptyThumbnailLayout(record_);
    Apply();
}

float CoverThumbnailPanel::TwipsPerPixel() const {
    const float t = core::Globals().TwipsPerPixelX;
    // A scale that is zero or negative falls back to 15 twips a pixel, so the divisions by this
    // value never divide by zero.
    return t > 0 ? t : 15;
}

// The buttons at their best size side by side; the first thumbnail box as
// wide as their row.
void CoverThumbnailPanel::Record() {
    const float tpp = TwipsPerPixel();
    const wxSize browse = BrowseP->GetBestSize(), remove = RemoveP->GetBestSize();
    // With a browse button 75 pixels wide and 15 twips a pixel, BrowseLeft is 4 * 15 = 60 and
    // RemoveLeft is (4 + 75 + 4) * 15 = 1245.
    record_.BrowseLeft = PanelMargin * tpp;
    record_.RemoveLeft = (PanelMargin + browse.x + PanelMargin) * tpp;
    record_.RemoveWidth = remove.x * tpp;
    record_.PreviewLeft = record_.BrowseLeft;
    record_.PreviewWidth = record_.RowWidth();
    record_.PreviewHeight = FirstThumbHeight;
    const int hintWidth = std::max(60, int(record_.PreviewWidth / tpp) - 2 * PanelMargin);
    // Wrapping comes before the measuring, as it changes the label's best size.
    Label5->Wrap(hintWidth);
    record_.HintWidth = Label5->GetBestSize().x * tpp;
    const int buttonsHeight = std::max(browse.y, remove.y);
    const int extra = PreviewP ? PreviewP->GetBestSize().y + PanelMargin : 0;
    const int width = int(std::max(record_.RowWidth(), ThumbnailMaxWidth) / tpp) + 2 * PanelMargin;
    const int height = buttonsHeight + extra + int(PanelThumbRoom / tpp) + 3 * PanelMargin;
    SetMinSize(wxSize(width, height));
    SetSize(wxSize(width, height));
}

void CoverThumbnailPanel::Apply() {
    const float tpp = TwipsPerPixel();
    const int buttonsHeight = BrowseP->GetBestSize().y;
    BrowseP->SetSize(int(layout_.BrowseLeft / tpp), PanelMargin, BrowseP->GetBestSize().x,
                     buttonsHeight);
    RemoveP->SetSize(int(layout_.RemoveLeft / tpp), PanelMargin, RemoveP->GetBestSize().x,
                     buttonsHeight);
    int top = PanelMargin * 2 + buttonsHeight;
    if (PreviewP) {
        PreviewP->Move(int(record_.BrowseLeft / tpp), top);
        top += PreviewP->GetBestSize().y + PanelMargin;
    }
    PicPrew->SetSize(int(layout_.PreviewLeft / tpp), top,
                     std::max(1, int(layout_.PreviewWidth / tpp)),
                     std::max(1, int(layout_.PreviewHeight / tpp)));
    const wxSize hint = Label5->GetBestSize();
    // A third of the way down the box, in whole pixels: a box 149 pixels high puts the hint 49
    // below its top.
    Label5->SetSize(int(layout_.HintLeft / tpp), top + int(layout_.PreviewHeight / tpp) / 3, hint.x,
                    hint.y);
    Label5->Show(layout_.HintShown);
    PicPrew->Show(!CoverFile.empty());
}

void CoverThumbnailPanel::AcceptCoverPicture(const std::string& path) {
    if (path.empty() || CheckPictureForPreview(path) == "error") {
        RemoveCoverPicture();
        return;
    }
    CoverFile = path;
    const wxImage image = core::LoadWxPicture(path);
    if (!image.IsOk()) {
        // Without a size the thumbnail stays as it was laid out.
        Apply();
        return;
    }
    const float tpp = TwipsPerPixel();
    layout_ =
        ArrangeCoverThumbnail(record_, layout_, image.GetWidth() * tpp, image.GetHeight() * tpp);
    // At least one pixel each way, since wxImage::Scale needs positive sizes and a very flat
    // picture could round down to 0.
    const int w = std::max(1, int(layout_.PreviewWidth / tpp));
    const int h = std::max(1, int(layout_.PreviewHeight / tpp));
    PicPrew->SetBitmap(wxBitmap(image.Scale(w, h, wxIMAGE_QUALITY_HIGH)));
    Apply();
}

void CoverThumbnailPanel::DropCoverFiles(const std::vector<std::string>& files) {
    CoverFile.clear();
    AcceptCoverPicture(files.empty() ? std::string() : files.front());
}

void CoverThumbnailPanel::BrowseCoverPicture() {
    CoverFile.clear();
    // A reference into the settings, so the assignment at the end is what remembers the folder for
    // the next dialog; it happens only when the picture was accepted.
    std::string& folder = core::Settings().PictureFolder;
    wxFileDialog dialog(this, "", wxString::FromUTF8(core::ToFsPath(folder)), "", ThumbnailFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        RemoveCoverPicture();
        return;
    }
    const std::string path = core::FromFsPath(std::string(dialog.GetPath().utf8_str()));
    AcceptCoverPicture(path);
    if (!CoverFile.empty()) folder = core::FileOperation(core::FaFolderPart, path);
}

void CoverThumbnailPanel::RemoveCoverPicture() {
    CoverFile.clear();
    PicPrew->SetBitmap(wxNullBitmap);
    layout_ = EmptyThumbnailLayout(record_);
    Apply();
}

}  // namespace bookdoc
