/*
 * Lets the user choose, drop or remove a cover picture and shows it as a thumbnail. Browsing and
 * dropping both end in LitInsertCoverFromFc, which either arranges the picture or clears the cover
 * through RemoveLitPicture. CoverPicturePath is the shared state, and empty means no cover. Places
 * are kept in twips: recorded_ holds the starting layout, layout_ the present one, and ApplyLayout
 * turns the latter into pixels. RecordLayout therefore has to run before any picture is arranged.
 */
#include "palmlit/forms/LitCoverPanel.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>

#include "bookdoc/forms/CoverThumbnailPanel.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/MsgForm.h"
#include "palmlit/LitState.h"
#include "palmlit/forms/LitCoverPreview.h"
#include "palmlit/forms/LitWindowFit.h"
#include "pictures/PictureUtilities.h"

namespace palmlit {
namespace {

const char* const LitCoverFilter =
    "(*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)|*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*."
    "wmf|BMP - Windows Bitmap|*.bmp|CUR - Windows Cursor|*.cur|EMF - Windows Enhanced "
    "Metafile|*.emf|GIF - CumpuServe GIF|*.gif|ICO - Windows icon|*.ico|JPG - JPEG|*.jpg|PNG - "
    "Portable Network Graphics|*.png|WMF - Windows Metafile|*.wmf";

// Takes a drop for the panel while the panel takes covers. The drop is over
// before the picture is looked at: a message about it does not hold the
// drag, and it stands above the window, which stays in front.
class LitCoverDropTarget : public wxFileDropTarget {
  public:
    explicit LitCoverDropTarget(LitCoverPanel* panel) : panel_(panel) {}
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override {
        return panel_->IsEnabled() ? wxFileDropTarget::OnDragOver(x, y, def) : wxDragNone;
    }
    bool OnDrop(wxCoord x, wxCoord y) override {
        return panel_->IsEnabled() && wxFileDropTarget::OnDrop(x, y);
    }
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        if (!panel_->IsEnabled()) return false;
        std::vector<std::string> files;
        for (const wxString& n : names) files.push_back(core::FromFsPath(n.utf8_string()));
        LitCoverPanel* panel = panel_;
        // The work is queued on the panel and runs after the drop has returned. The file list is
        // copied into the lambda because names does not outlive this call, and the panel is
        // captured instead of the drop target.
        panel->CallAfter([panel, files] {
            wxWindow* window = wxGetTopLevelParent(panel);
            window->Raise();
            core::BoxesOwnedBy owner(window);
            panel->DropLitPicture(files);
        });
        return true;
    }

  private:
    LitCoverPanel* panel_;
};

constexpr int LitPanelGap = 4;

int LitPx(float twips, float perPixel) {
    // Adding a half before the cast rounds to the nearest pixel: 100 twips at 15 per pixel are
    // 6.67 and give 7.
    return static_cast<int>(twips / perPixel + 0.5f);
}

}  // namespace

LitCoverPanel::LitCoverPanel(wxWindow* parent) : wxPanel(parent) {
    // The PNG handler serves as the sign that the image handlers are already registered, so they
    // are not all added again for each panel.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    BrowseP = new wxButton(this, wxID_ANY, "browse");
    RemoveP = new wxButton(this, wxID_ANY, "remove");
    PicPrew = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    Label5 = new wxStaticText(this, wxID_ANY, bookdoc::CoverDropHint, wxDefaultPosition,
                              wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    Label5->SetForegroundColour(*wxBLUE);
    PreviewP = new wxButton(this, wxID_ANY, "cover prevew");
    PicPrew->Hide();
    PreviewP->Hide();
    // The design: the buttons side by side, the box below them as wide as
    // their row, "cover prevew" under the box.
    const wxSize browse = BrowseP->GetBestSize(), remove = RemoveP->GetBestSize();
    BrowseP->SetSize(LitPanelGap, 0, browse.x, browse.y);
    RemoveP->SetSize(LitPanelGap + browse.x + LitPanelGap, 0, remove.x, remove.y);
    const int rowWidth = browse.x + LitPanelGap + remove.x;
    const int thumbTop = browse.y + LitPanelGap;
    // The box keeps a proportion of 1545 to 2235. Multiplying first matters in whole numbers: a
    // width of 150 gives 216, while dividing first would give a factor of 1 and a square box.
    PicPrew->SetSize(LitPanelGap, thumbTop, rowWidth, rowWidth * 2235 / 1545);
    Label5->Wrap(rowWidth - 2 * LitPanelGap);
    const wxSize preview = PreviewP->GetBestSize();
    PreviewP->SetSize(LitPanelGap + (rowWidth - preview.x) / 2, PicPrew->GetRect().GetBottom() + 2,
                      preview.x, preview.y);
    SetMinSize(wxSize(std::max(rowWidth, preview.x) + 2 * LitPanelGap,
                      PreviewP->GetRect().GetBottom() + LitPanelGap));
    // Reads back the places set above, so it has to come after the last of them.
    RecordLayout();
    SetDropTarget(NewDropTarget());
    BrowseP->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseLitPicture(); });
    RemoveP->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveLitPicture(); });
    PreviewP->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPreviewWindow(); });
}

wxDropTarget* LitCoverPanel::NewDropTarget() {
    // A new object for each call, because wxWidgets makes a window the owner of its drop target
    // and deletes it; two controls cannot share one.
    return new LitCoverDropTarget(this);
}

float LitCoverPanel::TwipsPerPixel() const {
    const float t = core::Globals().TwipsPerPixelX;
    // Falls back to 15 twips, which is a pixel at 96 dpi, while the global value is not set. This
    // also keeps LitPx from dividing by zero.
    return t > 0 ? t : 15.0f;
}

// Takes the controls where they stand now as the starting layout. Called while a thumbnail is
// arranged, it would make those moved places the ones that RemoveLitPicture returns to.
void LitCoverPanel::RecordLayout() {
    const float t = TwipsPerPixel();
    const wxRect thumb = PicPrew->GetRect();
    recorded_.ThumbLeft = thumb.x * t;
    recorded_.ThumbTop = thumb.y * t;
    recorded_.ThumbWidth = thumb.width * t;
    recorded_.ThumbHeight = thumb.height * t;
    recorded_.BrowseLeft = BrowseP->GetPosition().x * t;
    recorded_.RemoveLeft = RemoveP->GetPosition().x * t;
    recorded_.RemoveWidth = RemoveP->GetSize().x * t;
    recorded_.PreviewLeft = PreviewP->GetPosition().x * t;
    recorded_.PreviewTop = PreviewP->GetPosition().y * t;
    recorded_.PreviewWidth = PreviewP->GetSize().x * t;
    recorded_.HintWidth = Label5->GetBestSize().x * t;
    layout_ = LitPanelAtStart(recorded_);
    ApplyLayout();
}

void LitCoverPanel::ApplyLayout() {
    const float t = TwipsPerPixel();
    const int thumbTop = LitPx(recorded_.ThumbTop, t);
    PicPrew->SetSize(LitPx(layout_.ThumbLeft, t), thumbTop, LitPx(layout_.ThumbWidth, t),
                     LitPx(layout_.ThumbHeight, t));
    BrowseP->Move(LitPx(layout_.BrowseLeft, t), 0);
    RemoveP->Move(LitPx(layout_.RemoveLeft, t), 0);
    const wxSize hint = Label5->GetBestSize();
    // Centres the hint in the height of the box: a hint 36 pixels high in a box of 216 starts 90
    // pixels below its top.
    Label5->SetSize(LitPx(layout_.HintLeft, t),
                    thumbTop + (LitPx(layout_.ThumbHeight, t) - hint.y) / 2, hint.x, hint.y);
    PreviewP->Move(LitPx(layout_.PreviewLeft, t), LitPx(layout_.PreviewTop, t));
    const wxRect thumb = PicPrew->GetRect();
    const int right =
        std::max({thumb.GetRight(), RemoveP->GetRect().GetRight(), PreviewP->GetRect().GetRight()});
    // The minimum size only grows, so the panel does not shrink again when a cover is removed.
    // GetRight is the last pixel inside the rectangle, hence the extra 1.
    SetMinSize(wxSize(std::max(GetMinSize().x, right + LitPanelGap + 1),
                      std::max(GetMinSize().y, PreviewP->GetRect().GetBottom() + LitPanelGap)));
}

void LitCoverPanel::LitInsertCoverFromFc(const std::string& path) {
    // Set before the check because ArrangeLitCoverPicture reads the member; a refused path is
    // cleared again by RemoveLitPicture.
    CoverPicturePath = path;
    if (path.empty() || !LitCoverPictureAccepted(path)) return RemoveLitPicture();
    ArrangeLitCoverPicture();
}

void LitCoverPanel::DropLitPicture(const std::vector<std::string>& files) {
    CoverPicturePath.clear();
    // Only the first of several dropped files is used, and an empty list clears the cover.
    LitInsertCoverFromFc(files.empty() ? "" : files.front());
}

void LitCoverPanel::BrowseLitPicture() {
    CoverPicturePath.clear();
    core::SettingsState& s = core::Settings();
    wxFileDialog dialog(this, "", wxString::FromUTF8(core::ToFsPath(s.PictureFolder)), "",
                        LitCoverFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling the dialog leaves no cover, even if one was chosen before.
    if (dialog.ShowModal() != wxID_OK) return RemoveLitPicture();
    const std::string chosen = core::FromFsPath(dialog.GetPath().utf8_string());
    LitInsertCoverFromFc(chosen);
    // The path is empty here if the file was refused, so only the folder of an accepted picture is
    // remembered for the next dialog.
    if (!CoverPicturePath.empty())
        s.PictureFolder = core::FileOperation(core::FaFolderPart, chosen);
}

void LitCoverPanel::ArrangeLitCoverPicture() {
    float width = 0, height = 0;
    pictures::GetPictureSize(CoverPicturePath, width, height);
    const float t = TwipsPerPixel();
    wxImage image;
    // When the size is unknown or the file cannot be loaded, the thumbnail step is skipped, but
    // the path stays chosen and the preview button still appears.
    if (width > 0 && height > 0 &&
        image.LoadFile(wxString::FromUTF8(core::ToFsPath(CoverPicturePath)))) {
        ArrangeLitCoverThumb(recorded_, layout_, width * t, height * t, t);
        ApplyLayout();
        const wxSize box = PicPrew->GetSize();
        // A side of at least 1 is kept because wxImage cannot be scaled to zero.
        image.Rescale(std::max(1, box.x), std::max(1, box.y), wxIMAGE_QUALITY_HIGH);
        PicPrew->SetBitmap(wxBitmap(image));
        // Setting a bitmap can resize the control to its best size, so the box is set again.
        PicPrew->SetSize(box);
        Label5->Hide();
        PicPrew->Show();
    }
    PreviewP->Show();
    FitLitWindow(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)), GetParent(), false);
}

void LitCoverPanel::RemoveLitPicture() {
    PreviewP->Hide();
    PicPrew->SetBitmap(wxNullBitmap);
    PicPrew->Hide();
    CoverPicturePath.clear();
    layout_ = LitPanelAtStart(recorded_);
    ApplyLayout();
    Label5->Show();
    // An open preview would go on showing the removed cover; the forced close cannot be vetoed.
    if (LitCoverPreview* preview = LitCoverPreview::Current()) preview->Close(true);
}

void LitCoverPanel::ShowPreviewWindow() {
    // Covers both an empty path and a file deleted since it was chosen; in either case no preview
    // opens.
    if (!core::FileExists(CoverPicturePath)) return;
    // The path is stored in the shared state before the preview is shown, so it is already there
    // when that window starts.
    Lit().LitCoverSourcePath = CoverPicturePath;
    LitCoverPreview::Show(wxGetTopLevelParent(this));
}

}  // namespace palmlit
