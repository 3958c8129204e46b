/*
 * Lets the user try brightness, contrast, colours, grey levels and equalizing on the captured
 * selection before taking them over. The brightness and contrast being tried live in Leaf().View,
 * not in the dialog; the other choices are read from the controls through Choice(). A change of
 * brightness or contrast is stored first and drawn second, because DrawPreview hands on only the
 * choice. Nothing goes to TakeAdvancedSettings until Set or TakeOver runs.
 */
#include "leafsprout/forms/AdvancedF.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/forms/WxText.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/ToolsRules.h"

namespace leafsprout {

namespace {

// Set by the constructor and cleared by the destructor only if it still points at that dialog, so
// a newer one keeps its place.
AdvancedF* theAdvanced = nullptr;
constexpr int PictureSide = 220;  // 3300 twips

// Expects at least Width * Height * 3 bytes in Rgb, so a 10 x 4 image copies 120. An empty image
// becomes a 1 x 1 bitmap, since a bitmap of no size is not valid. The false leaves the new
// picture's memory unfilled, as the copy overwrites all of it.
wxBitmap PictureOf(const PageImage& image) {
    if (image.Width <= 0 || image.Height <= 0) return wxBitmap(1, 1);
    wxImage picture(image.Width, image.Height, false);
    std::copy(image.Rgb.begin(), image.Rgb.begin() + image.Width * image.Height * 3,
              picture.GetData());
    return wxBitmap(picture);
}

}  // namespace

AdvancedF* AdvancedF::Current() {
    return theAdvanced;
}

AdvancedF::AdvancedF(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Advanced Text Settings", wxPoint(0, 0)) {
    theAdvanced = this;
    Leaf().View.AdvancedWindowShown = true;
    BuildControls();
    ShowChoice(ToolsChoice());
    PageImage captured;
    // Without a captured selection the 1 x 1 placeholder from BuildControls stays.
    if (LoadCapturedSelection(captured)) captured_->SetBitmap(PictureOf(captured));
    bright_->SetScrollbar(BarPosition(Leaf().View.TriedBrightness), 1, 255, 10);
    contrast_->SetScrollbar(BarPosition(Leaf().View.TriedContrast), 1, 255, 10);
    Leaf().View.TriedBrightness = Leaf().Settings.Brightness;
    Leaf().View.TriedContrast = Leaf().Settings.Contrast;
    ShowValues();
    DrawPreview();
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        CloseAdvancedSettings();
        event.Skip();
    });
}

AdvancedF::~AdvancedF() {
    // Also covers a dialog destroyed without a close event. After a close event this is a second
    // call, so CloseAdvancedSettings must bear being repeated.
    CloseAdvancedSettings();
    if (theAdvanced == this) theAdvanced = nullptr;
}

void AdvancedF::BuildControls() {
    auto picture = [this] {
        return new wxStaticBitmap(this, wxID_ANY, wxBitmap(1, 1), wxDefaultPosition,
                                  wxSize(PictureSide, PictureSide));
    };
    adjusted_ = picture();
    captured_ = picture();
    auto* pictures = new wxFlexGridSizer(2, 6, 6);
    pictures->Add(new wxStaticText(this, wxID_ANY, "eBook"));
    pictures->Add(new wxStaticText(this, wxID_ANY, "pdf"));
    pictures->Add(adjusted_);
    pictures->Add(captured_);
    bright_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    contrast_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    brightText_ = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxSize(50, -1));
    contrastText_ = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxSize(50, -1));
    auto* bars = new wxFlexGridSizer(3, 6, 6);
    bars->Add(new wxStaticText(this, wxID_ANY, "brightness"), 0, wxALIGN_CENTER_VERTICAL);
    bars->Add(bright_, 0, wxALIGN_CENTER_VERTICAL);
    bars->Add(brightText_);
    bars->Add(new wxStaticText(this, wxID_ANY, "contrast"), 0, wxALIGN_CENTER_VERTICAL);
    bars->Add(contrast_, 0, wxALIGN_CENTER_VERTICAL);
    bars->Add(contrastText_);
    wxArrayString colours;
    for (const std::string& c : ColourChoices()) colours.Add(c);
    // Read-only, so "16 colors" and whatever ShowChoice sets must be in the list from
    // ColourChoices().
    colours_ = new wxComboBox(this, wxID_ANY, "16 colors", wxDefaultPosition, wxDefaultSize,
                              colours, wxCB_READONLY);
    grey_ = new wxCheckBox(this, wxID_ANY, "grayscale");
    equalize_ = new wxCheckBox(this, wxID_ANY, "equalize");
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : std::initializer_list<wxWindow*>{colours_, grey_, equalize_})
        choices->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<const char*, void (AdvancedF::*)()> actions[] = {
        {"set", &AdvancedF::Set},
        {"initial", &AdvancedF::Initial},
        {"original", &AdvancedF::Original}};
    for (const auto& [caption, action] : actions) {
        auto* b = new wxButton(this, wxID_ANY, caption);
        // A structured binding can't be captured directly in C++17, hence the copy action =
        // action.
        b->Bind(wxEVT_BUTTON, [this, action = action](wxCommandEvent&) { (this->*action)(); });
        buttons->Add(b, 0, wxRIGHT, 6);
    }
    auto* cancel = new wxButton(this, wxID_CANCEL, "cancel");
    buttons->Add(cancel);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(pictures, 0, wxALL, 8);
    all->Add(bars, 0, wxLEFT | wxRIGHT, 8);
    all->Add(choices, 0, wxALL, 8);
    all->Add(buttons, 0, wxALL, 8);
    SetSizerAndFit(all);

    // With a range of 255 and a thumb of 1 the positions run from 0 to 254; less 127 that gives
    // -127 to 127, so position 137 means 10.
    bright_->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        if (!scrollGuard_) ApplyBrightness(e.GetPosition() - 127);
    });
    // Reports where a move ended, arrow and page clicks included, which thumb tracking does not.
    bright_->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) {
        if (!scrollGuard_) ApplyBrightness(e.GetPosition() - 127);
    });
    contrast_->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        if (!scrollGuard_) ApplyContrast(e.GetPosition() - 127);
    });
    contrast_->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) {
        if (!scrollGuard_) ApplyContrast(e.GetPosition() - 127);
    });
    colours_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        // Forced, because brightness and contrast are the same as before and the redraw could
        // otherwise be skipped.
        RedrawPreview(Leaf().View.TriedBrightness, Leaf().View.TriedContrast, true);
    });
    for (wxCheckBox* box : {grey_, equalize_})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            RedrawPreview(Leaf().View.TriedBrightness, Leaf().View.TriedContrast, true);
        });
}

AdvancedChoice AdvancedF::Choice() const {
    return {core::WxToAnsi(colours_->GetValue()), grey_->GetValue(), equalize_->GetValue()};
}

// Setting the controls from code sends no check box or combo box event, so the caller redraws the
// preview itself.
void AdvancedF::ShowChoice(const AdvancedChoice& choice) {
    colours_->SetValue(core::AnsiToWx(choice.Colours));
    grey_->SetValue(choice.Grey);
    equalize_->SetValue(choice.Equalize);
}

void AdvancedF::DrawPreview() {
    PageImage adjusted;
    if (DrawAdvancedPreview(Choice(), adjusted)) adjusted_->SetBitmap(PictureOf(adjusted));
}

void AdvancedF::ShowValues() {
    brightText_->ChangeValue(std::to_string(Leaf().View.TriedBrightness));
    contrastText_->ChangeValue(std::to_string(Leaf().View.TriedContrast));
}

void AdvancedF::ApplyBrightness(int value) {
    Leaf().View.TriedBrightness = static_cast<int16_t>(value);
    DrawPreview();
    ShowValues();
}

void AdvancedF::ApplyContrast(int value) {
    Leaf().View.TriedContrast = static_cast<int16_t>(value);
    DrawPreview();
    ShowValues();
}

void AdvancedF::RedrawPreview(int brightness, int contrast, bool force) {
    if (SkipsRedraw(contrast, force)) return;
    Leaf().View.TriedBrightness = static_cast<int16_t>(brightness);
    Leaf().View.TriedContrast = static_cast<int16_t>(contrast);
    ShowValues();
    DrawPreview();
}

void AdvancedF::PlaceScrollBars() {
    // The guard keeps the scroll handlers from taking this move for the user's and drawing again.
    scrollGuard_ = true;
    bright_->SetThumbPosition(BarPosition(Leaf().View.TriedBrightness));
    contrast_->SetThumbPosition(BarPosition(Leaf().View.TriedContrast));
    scrollGuard_ = false;
}

void AdvancedF::Initial() {
    ShowChoice(ToolsChoice());
    RedrawPreview(Leaf().Settings.Brightness, Leaf().Settings.Contrast, false);
    // Comes after RedrawPreview because the bars are placed from the tried values in Leaf().View.
    PlaceScrollBars();
}

// Keeps the tools window's colours but switches off grey and equalize and asks for brightness and
// contrast 0.
void AdvancedF::Original() {
    AdvancedChoice choice = ToolsChoice();
    choice.Grey = false;
    choice.Equalize = false;
    ShowChoice(choice);
    RedrawPreview(0, 0, false);
    PlaceScrollBars();
}

void AdvancedF::TakeOver() {
    TakeAdvancedSettings(Choice());
}

void AdvancedF::Set() {
    TakeOver();
    // EndModal is only allowed in a modal run; a modeless dialog is closed instead, and true means
    // the close can't be refused.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Close(true);
}

}  // namespace leafsprout
