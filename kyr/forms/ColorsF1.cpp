/*
 * Shows a grid of colour cells and hands the clicked cell's colour to one field of the settings
 * window. The constructor lays out the cells and reads the colour table. OnPaint and ClickAt then
 * use the same index, counted from 1, for cell and colour. A click is kept in selected_ and
 * picked_, repainted, and passed on by ApplyPickedColor.
 */
#include "kyr/forms/ColorsF1.h"

#include <wx/dcclient.h>

#include "core/ColorOperation.h"
#include "core/Paths.h"
#include "kyr/KyrState.h"
#include "kyr/forms/PreviewF.h"
#include "kyr/forms/SettingsF.h"

namespace kyr {
namespace {

ColorsF1* theColours = nullptr;

// Runs parallel to Kyr().ColorCaptions: the caption at index 2 sets "TagColorT". Both lists must
// keep the same order.
const char* const ColourFields[] = {"ForeColorT", "BackColorT", "TagColorT", "AttrNameColorT",
                                    "AttrValColorT"};

}  // namespace

// As the colour routine reads it: a digit pair that is no number counts as 0.
wxColour ColourOfText(const std::string& hex) {
    // The lowest byte is red: 0x0080FF gives red 255, green 128, blue 0.
    const int32_t rgb = core::HtmlColorToRgbValue(hex);
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

ColorsF1* ColorsF1::Show() {
    if (!theColours) theColours = new ColorsF1();
    // The qualified name is needed: the static Show() hides the inherited one, so a plain Show()
    // would call itself without end.
    theColours->wxFrame::Show();
    theColours->Raise();
    return theColours;
}

ColorsF1* ColorsF1::Instance() {
    return theColours;
}

ColorsF1::ColorsF1() : wxFrame(nullptr, wxID_ANY, " Set Colors") {
    const KyrState& k = Kyr();
    wxArrayString captions;
    for (const std::string& c : k.ColorCaptions) captions.Add(wxString::FromUTF8(c.c_str()));
    // ColorCaptions must not be empty, since captions[0] is the starting text.
    SetColorForB =
        new wxComboBox(this, wxID_ANY, captions[0], wxPoint(0, 0), wxDefaultSize, captions);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect list = SetColorForB->GetRect();
    cells_ = ColourCellRects(list.y * k.TwipsPerPixelY, list.height * k.TwipsPerPixelY);
    colours_ = LoadKyrColourTable(core::JoinPath(k.DozeviFolder, "ColorTable.dat"));
    const int bottom = cells_.back().Bottom + 4;
    SetClientSize(std::max(170, list.width + 2), bottom);
    SetMinClientSize(GetClientSize());
    if (SettingsF* s = SettingsF::Instance())
        Move(s->GetPosition().x + s->GetSize().x, s->GetPosition().y);
    Bind(wxEVT_PAINT, &ColorsF1::OnPaint, this);
    // A closed window is gone at once: the next opening reads the file again.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // Destroy() deletes a frame later, so the pointer is cleared first; Show() would otherwise
        // raise a dying window.
        if (theColours == this) theColours = nullptr;
        Destroy();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { ClickAt(e.GetX(), e.GetY()); });
}

ColorsF1::~ColorsF1() {
    // A newer window may already be registered, and its pointer must stay.
    if (theColours == this) theColours = nullptr;
}

void ColorsF1::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    for (int i = 1; i <= ColourCells; ++i) {
        const CellRect& c = cells_[static_cast<size_t>(i)];
        // Cells without a colour line stay unpainted.
        if (colours_[static_cast<size_t>(i)].empty()) continue;
        dc.SetBrush(wxBrush(ColourOfText(colours_[static_cast<size_t>(i)])));
        dc.DrawRectangle(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top);
    }
    if (!picked_) return;
    // The picked cell's sunken edge, one pixel outside it.
    const CellRect& s = cells_[static_cast<size_t>(selected_)];
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxGREY_PEN);
    // For a cell with Left 10 and Right 20 the outline falls on columns 9 and 20, just beside the
    // painted 10 to 19.
    dc.DrawRectangle(s.Left - 1, s.Top - 1, s.Right - s.Left + 2, s.Bottom - s.Top + 2);
}

void ColorsF1::ClickAt(double x, double y) {
    const int cell = HitColourCell(cells_, x, y);
    if (cell == 0) return;
    selected_ = cell;
    picked_ = true;
    Refresh();
    ApplyPickedColor();
}

void ColorsF1::ApplyPickedColor() {
    const std::string& c = colours_[static_cast<size_t>(selected_)];
    const std::string t(SetColorForB->GetValue().utf8_str());
    const std::vector<std::string>& captions = Kyr().ColorCaptions;
    SettingsF* settings = SettingsF::Instance();
    // The list's text can be typed over. A text that matches no caption changes no field, but the
    // preview is still shown again.
    for (size_t k = 0; k < captions.size() && k < 5; ++k) {
        if (captions[k] != t) continue;
        if (settings) settings->SetColour(ColourFields[k], c);
        break;
    }
    PreviewF::ShowFb2TextPreview(false);
}

}  // namespace kyr
