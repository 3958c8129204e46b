/*
 * Renders one page to a bitmap and shows it in a single reusable window. ShowPagePreview takes the
 * picture and its placement from MakePagePreview, creates the window if there is none, then lays
 * out picture, warning and button from that result. The refresh button re-enters the same path
 * with the current page. thePreview and Leaf().View.PreviewWindowShown both follow the window's
 * life and have to change together.
 */
#include "leafsprout/forms/PgPrevF.h"

#include <wx/image.h>
#include <wx/panel.h>

#include "core/forms/WxText.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PagePreview.h"

namespace leafsprout {

namespace {

PgPrevF* thePreview = nullptr;

// A width or height of zero or less, or fewer than three bytes per pixel, gives an empty bitmap;
// 600 x 800 needs 1,440,000 bytes.
wxBitmap BitmapOf(const PageImage& image) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgb.size() < static_cast<size_t>(image.Width) * image.Height * 3)
        return wxBitmap();
    wxImage picture(image.Width, image.Height, false);
    std::copy(image.Rgb.begin(), image.Rgb.begin() + image.Width * image.Height * 3,
              picture.GetData());
    return wxBitmap(picture);
}

}  // namespace

PgPrevF* PgPrevF::Current() {
    return thePreview;
}

PgPrevF::PgPrevF() : wxFrame(nullptr, wxID_ANY, "eBook Page Preview") {
    panel_ = new wxPanel(this);
    picture_ = new wxStaticBitmap(panel_, wxID_ANY, wxBitmap());
    warning_ = new wxStaticText(panel_, wxID_ANY, "Selection is bigger than reader screen size");
    warning_->SetForegroundColour(wxColour(128, 0, 0));
    warning_->SetBackgroundColour(wxColour(224, 224, 224));
    warning_->Hide();
    refresh_ = new wxButton(panel_, wxID_ANY, "refresh");
    refresh_->Bind(wxEVT_BUTTON,
                   [](wxCommandEvent&) { ShowPagePreview(Leaf().View.CurrentPageIndex + 1); });
    Leaf().View.PreviewWindowShown = true;
    // Skip() lets the default handler destroy the frame; with the pointer cleared, the next
    // preview builds a new one.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        Leaf().View.PreviewWindowShown = false;
        thePreview = nullptr;
        event.Skip();
    });
}

PgPrevF::~PgPrevF() {
    if (thePreview == this) thePreview = nullptr;
}

void PgPrevF::ShowPagePreview(int page) {
    PagePreviewResult result;
    if (!MakePagePreview(page, result)) return;
    if (!thePreview) thePreview = new PgPrevF();
    PgPrevF* w = thePreview;
    const PreviewPlacement& p = result.Place;
    const int buttonHeight = w->refresh_->GetBestSize().y;
    // The button's row is added below the picture area: a height of 800 and a 30 pixel button give
    // 830.
    w->SetClientSize(std::max(p.WindowWidth, w->refresh_->GetBestSize().x),
                     p.WindowHeight + buttonHeight);
    w->panel_->SetSize(w->GetClientSize());
    w->picture_->SetBitmap(BitmapOf(result.Picture));
    w->picture_->SetSize(p.PictureLeft, p.PictureTop, p.PictureWidth, p.PictureHeight);
    w->warning_->Show(p.Reduced);
    if (p.Reduced)
        w->warning_->Move((p.WindowWidth - w->warning_->GetSize().x) / 2,
                          p.WindowHeight - w->warning_->GetSize().y);
    w->refresh_->SetSize(0, p.WindowHeight, w->refresh_->GetBestSize().x, buttonHeight);
    w->SetTitle(core::AnsiToWx(result.Caption));
    w->Show();
}

}  // namespace leafsprout
