/*
 * Keeps one window that lists the installed Rocket fonts, draws the glyph strip of the picked one
 * and shows pages of the hyphenation preview. A pick loads the font into the state behind
 * RocketFonts(), from which the strip, the title and the width listing are then read. The preview
 * travels the other way: this window asks RocketOutput() to update a paragraph, and
 * ShowRocketScreen takes in the finished picture. The line numbers of the list box index
 * InstalledRocketFontPaths, so the two have to be refilled together. Both drawing panels paint
 * from stored offsets, which the scroll handlers change before they ask for a repaint.
 */
#include "devfonts/forms/RocketManF.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "convert/forms/SpellInfoF.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/RocketFonts.h"
#include "devfonts/forms/FontFileDrop.h"
#include "devfonts/forms/WidthTableF.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace devfonts {
namespace {

// The single open window, or null. The close handler and the destructor both clear it, so Show can
// build a new one later.
RocketManF* TheWindow = nullptr;
constexpr int StripViewWidth = 426, StripViewHeight = 32;

// A zero or negative global falls back to 15, which is 1440 twips to the inch at 96 dpi, so the
// scroll calculations get a positive ratio.
double TwipsPerPixel() {
    const float tpp = core::Globals().TwipsPerPixelX;
    return tpp > 0 ? tpp : 15;
}

}  // namespace

RocketManF* RocketManF::Current() {
    return TheWindow;
}

// The outcome is held in a local so that the wait box is taken down after a failed read as well as
// a good one. The busy cursor ends with the scope.
bool RocketManF::LoadFontWithWait(wxWindow* over, const std::string& path) {
    wxBusyCursor busy;
    convert::SpellInfoF::Show(over, "Rocket Font Manager",
                              "\r\n...reading font file...\r\nwait please");
    const bool read = LoadRocketFont(path);
    convert::SpellInfoF::Unload();
    return read;
}

// The list is filled only when the window is created; a later call just brings the existing window
// forward, and its owner argument then has no effect.
RocketManF* RocketManF::Show(wxWindow* owner) {
    if (!TheWindow) {
        TheWindow = new RocketManF(owner);
        TheWindow->MakeInstalledFontsListR();
    }
    // Named through wxFrame because the static Show declared in this class hides the inherited
    // one.
    TheWindow->wxFrame::Show();
    TheWindow->Raise();
    return TheWindow;
}

RocketManF::RocketManF(wxWindow* owner) : wxFrame(owner, wxID_ANY, " Rocket Font Manager") {
    BuildControls();
    // wxWidgets deletes a closed frame later, not at once, so the pointer is cleared here;
    // otherwise Show could hand out a window that is already going away. Skip lets the default
    // handling destroy the frame.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        core::DeleteFiles(core::Globals().RocketScreenBitmap);
        if (TheWindow == this) TheWindow = nullptr;
        e.Skip();
    });
}

// Covers a window destroyed without a close event. The comparison keeps the late deletion of an
// old window from clearing the pointer to a newer one.
RocketManF::~RocketManF() {
    if (TheWindow == this) TheWindow = nullptr;
}

void RocketManF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    FontPic =
        new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(StripViewWidth, StripViewHeight));
    // wxAutoBufferedPaintDC needs this style, which leaves the whole background to the paint
    // handler.
    FontPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    FontPic->Bind(wxEVT_PAINT, &RocketManF::PaintStrip, this);
    column->Add(FontPic, 0, wxEXPAND);
    HScroll = new wxScrollBar(panel, wxID_ANY);
    column->Add(HScroll, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(panel, wxID_ANY, "fonts found"), 0, wxALL, 2);
    InstalledFonts = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(120, 121));
    // The list box takes ownership of the drop target, and the callback's captured window outlives
    // its child list.
    InstalledFonts->SetDropTarget(
        new FontFileDrop([this](const std::vector<std::string>& files) { DropFiles(files); }));
    left->Add(InstalledFonts, 1, wxEXPAND | wxALL, 2);
    Remove = new wxButton(panel, wxID_ANY, "remove");
    left->Add(Remove, 0, wxEXPAND | wxALL, 1);
    left->Add(new wxButton(panel, wxID_ANY, "help"), 0, wxEXPAND | wxALL, 1);
    left->Add(new wxButton(panel, wxID_ANY, "done"), 0, wxEXPAND | wxALL, 1);
    row->Add(left, 0, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    PreviousPar = new core::NarrowButton(panel, wxID_ANY, "<");
    PreviousPar->SetToolTip("previous paragraph");
    NextPar = new core::NarrowButton(panel, wxID_ANY, ">");
    NextPar->SetToolTip("next paragraph");
    // Both buttons must exist before this call. They start disabled, as no paragraph has been
    // shown yet.
    EnableParagraphButtons(false, false);
    Label3 = new wxStaticText(panel, wxID_ANY, "Rocket hyphenation preview");
    heading->Add(PreviousPar, 0, wxALL, 1);
    heading->Add(Label3, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 8);
    heading->Add(NextPar, 0, wxALL, 1);
    right->Add(heading, 0, wxEXPAND);
    auto* screenRow = new wxBoxSizer(wxHORIZONTAL);
    RocketScreen = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(321, 199));
    RocketScreen->SetBackgroundStyle(wxBG_STYLE_PAINT);
    RocketScreen->Bind(wxEVT_PAINT, &RocketManF::PaintScreen, this);
    screenRow->Add(RocketScreen, 1, wxEXPAND);
    RocketScroll =
        new wxScrollBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    RocketScroll->Disable();
    screenRow->Add(RocketScroll, 0, wxEXPAND);
    right->Add(screenRow, 1, wxEXPAND | wxALL, 2);
    row->Add(right, 1, wxEXPAND);
    column->Add(row, 1, wxEXPAND);
    panel->SetSizer(column);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
    InstalledFonts->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { PickFont(); });
    Remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveFont(); });
    Label3->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { ShowWidthListing(); });
    RocketScreen->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { PreviewEditorSelection(); });
    PreviousPar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepParagraph(-1); });
    NextPar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepParagraph(1); });
    // One handler serves dragging, line and page steps and the final position, so the preview
    // follows the thumb while it moves.
    for (const auto type : {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEUP,
                            wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN})
        RocketScroll->Bind(type, [this](wxScrollEvent& e) { ScrollScreen(e.GetPosition()); });
    HScroll->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) {
        offset_ = StripOffset(e.GetPosition(), TwipsPerPixel(), scroll_.Scale);
        FontPic->Refresh();
    });
    HScroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        offset_ = StripOffset(e.GetPosition(), TwipsPerPixel(), scroll_.Scale);
        FontPic->Refresh();
    });
}

// The list allows a single selection, so the result holds no line or exactly one; the vector is
// the form that the font functions take.
std::vector<int> RocketManF::SelectedLines() const {
    const int line = InstalledFonts->GetSelection();
    return line == wxNOT_FOUND ? std::vector<int>{} : std::vector<int>{line};
}

// An empty text means there is nothing to report, which lets callers pass a result on without
// testing it.
void RocketManF::ShowMessage(const std::string& message) {
    if (!message.empty()) core::MsgInfo(message);
}

void RocketManF::MakeInstalledFontsListR() {
    InstalledFonts->Clear();
    // The names are derived from this same vector, which keeps list line i and path i on the same
    // font.
    InstalledRocketFontPaths = devfonts::InstalledRocketFontPaths();
    for (const std::string& name : InstalledRocketFontNames(InstalledRocketFontPaths))
        InstalledFonts->Append(core::AnsiToWx(name));
    Remove->Enable(!InstalledRocketFontPaths.empty());
    // Selecting a line from code sends no list box event, so restoring the selection here does not
    // run PickFont.
    for (int line : MirroredSelection(InstalledRocketFontPaths.size()))
        InstalledFonts->SetSelection(line);
}

void RocketManF::SynhronizeFontSelectionsR() {
    SynchronizeFontSelections(InstalledRocketFontPaths, SelectedLines());
}

void RocketManF::PickFont() {
    const std::vector<int> selected = SelectedLines();
    if (selected.empty()) return;
    const std::string& path = InstalledRocketFontPaths[static_cast<size_t>(selected.front())];
    // A listed file that has since vanished ends the pick before the settings or the output's
    // selection change.
    if (!core::FileExists(path)) return;
    if (RocketOutputView* output = RocketOutput()) output->SelectFont(selected.front());
    core::Settings().RbFont = path;
    if (!LoadFontWithWait(this, path)) return;
    const RocketFontState& s = RocketFonts();
    // Takes the index of the last column, hence one less than the column count.
    scroll_ = ComputeStripScroll(s.Pixels.Columns - 1, StripViewWidth, s.Header.CellWidth(),
                                 TwipsPerPixel());
    // A wx scroll bar stops at range minus thumb size, so the thumb is added to the range. With
    // Maximum 50 and LargeChange 10 the range is 60 and the last position is 50.
    HScroll->SetScrollbar(0, scroll_.LargeChange, scroll_.Maximum + scroll_.LargeChange,
                          scroll_.LargeChange);
    offset_ = 0;
    stripLoaded_ = true;
    FontPic->Refresh();
    // Asks for the current paragraph again now that the new font is loaded, so the paragraph
    // number survives a change of font.
    if (RocketOutputView* output = RocketOutput()) output->UpdatePreview(PalmPreview().Paragraph);
    SetTitle(core::AnsiToWx("Rocket Font Manager: font " + s.Header.Name()));
}

void RocketManF::PaintStrip(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(FontPic);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!stripLoaded_) return;
    const RocketPixelGrid& grid = RocketFonts().Pixels;
    const int height = RocketFonts().Header.H();
    // Centres the glyphs vertically: a height of 16 in a panel 32 high starts at row 8.
    const int top = (FontPic->GetClientSize().y - height) / 2;
    const int width = FontPic->GetClientSize().x;
    dc.SetPen(*wxBLACK_PEN);
    // Only columns in view are visited. With 1000 columns, offset 700 and width 426, x runs from
    // 700 to 999 and lands on panel columns 0 to 299.
    for (int y = 0; y < height; ++y)
        for (int x = offset_; x < std::min(grid.Columns, offset_ + width); ++x)
            if (grid.At(x, y)) dc.DrawPoint(x - offset_, top + y);
}

// The target number is not bounded here; the enabled state of the two paragraph buttons limits
// where a click can lead.
void RocketManF::StepParagraph(int step) {
    if (RocketOutputView* output = RocketOutput())
        output->UpdatePreview(PalmPreview().Paragraph + step);
}

void RocketManF::EnableParagraphButtons(bool previous, bool next) {
    PreviousPar->Enable(previous);
    NextPar->Enable(next);
}

// A new picture starts at its top row, whatever was scrolled before. LargeChange is raised to at
// least 1 to give the bar a usable thumb and page: with Maximum 40 and LargeChange 0 the range is
// 41 and the last position still 40.
void RocketManF::ShowRocketScreen(const wxImage& whole, int pageHeight,
                                  const RocketScreenScroll& scroll) {
    screen_ = wxBitmap(whole);
    screenScroll_ = scroll;
    pageHeight_ = pageHeight;
    screenOffset_ = 0;
    RocketScroll->Enable(scroll.Enabled);
    if (scroll.Enabled)
        RocketScroll->SetScrollbar(0, std::max(scroll.LargeChange, 1),
                                   scroll.Maximum + std::max(scroll.LargeChange, 1),
                                   std::max(scroll.LargeChange, 1));
    RocketScreen->Refresh();
}

void RocketManF::ScrollScreen(int value) {
    screenOffset_ = StripOffset(value, TwipsPerPixel(), screenScroll_.Scale);
    RocketScreen->Refresh();
}

// The screen shows whole lines of the paragraph from the scrolled row.
void RocketManF::PaintScreen(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(RocketScreen);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!screen_.IsOk()) return;
    // GetSubBitmap needs a rectangle inside the bitmap, so the top row is clamped and the row
    // count cut to what remains. A picture 500 high with a page of 199 and offset 400 gives 100
    // rows. A page height of zero sets no limit of its own.
    const int top = std::clamp(screenOffset_, 0, std::max(screen_.GetHeight() - 1, 0));
    const int rows =
        std::min(pageHeight_ > 0 ? pageHeight_ : screen_.GetHeight(), screen_.GetHeight() - top);
    if (rows <= 0) return;
    dc.DrawBitmap(screen_.GetSubBitmap(wxRect(0, top, screen_.GetWidth(), rows)), 0, 0);
}

// The list is rebuilt whatever the message says, and before it is shown, so the fonts on disk are
// already listed behind the message box.
void RocketManF::DropFiles(const std::vector<std::string>& files) {
    const std::string message = InstallSystemFonts(files);
    MakeInstalledFontsListR();
    ShowMessage(message);
}

void RocketManF::RemoveFont() {
    const std::string message = RemoveRocketFont(InstalledRocketFontPaths, SelectedLines());
    // A message means the removal did not go through as asked, so the list, the strip and the
    // preview stay as they are.
    if (!message.empty()) return ShowMessage(message);
    MakeInstalledFontsListR();
    stripLoaded_ = false;
    FontPic->Refresh();
    ClearRocketScreen();
}

// PaintScreen stops after the white fill when the bitmap is not valid, so an empty bitmap blanks
// the screen.
void RocketManF::ClearRocketScreen() {
    screen_ = wxBitmap();
    RocketScroll->Disable();
    RocketScreen->Refresh();
}

void RocketManF::PreviewEditorSelection() {
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    if (!doc) return;
    const html::Selection selection = html::GetSelection(doc);
    // A bare caret or a selected control is not of type "Text" and leaves the preview alone.
    if (selection.Type() != "Text") return;
    std::string source = selection.CreateRange().HtmlText();
    core::RemoveEmptyJustifiedDivs(source);
    // The source has to be in place before the update, which starts at paragraph 1 because the old
    // number belonged to another text.
    SetPreviewSource(source);
    if (RocketOutputView* output = RocketOutput()) output->UpdatePreview(1);
}

void RocketManF::ShowWidthListing() {
    // The listing is built from RocketFonts().Widths, so the widths must be loaded first.
    LoadSelectedRocketFontWidths();
    WidthTableF::ShowListing(this, "Rocket Font Width Table",
                             RocketWidthListing(RocketFonts().Widths));
}

}  // namespace devfonts
