/*
 * Shows the state of a PalmFontManager in one window and passes the user's actions on to it. Most
 * commands follow one path: an event changes Manager, then ShowModel copies its fields into the
 * controls and repaints the pictures. Strip clicks and scrolling take a shorter path that leaves
 * the other controls alone. The paint handlers read Manager and PalmPreview() and change neither.
 * One window is current at a time, from Show until it is closed.
 */
#include "devfonts/forms/PalmManF.h"

#include <wx/dcbuffer.h>

#include <cmath>

#include "bookdoc/LiveDocument.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "devfonts/MobiTypeFonts.h"
#include "devfonts/forms/FontFileDrop.h"
#include "devfonts/forms/PalmEnterFontName.h"
#include "devfonts/forms/PalmLineLenF.h"
#include "devfonts/forms/WidthTableF.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace devfonts {
namespace {

// The current window, or null. The pointer does not own it: wxWidgets destroys the frame, and the
// close handler or the destructor clears this.
PalmManF* ThePalmManager = nullptr;
const wxColour DarkBlueText(0, 0, 192), RedText(255, 0, 0), BlueText(0, 0, 255),
    DarkRedText(128, 0, 0);
// Sizes SymPic and scales the picture drawn in it, so both have to use the same factor.
constexpr int GlyphZoom = 2;

int TwipsPerPixelY() {
    // A value of zero or less counts as not set and gives 15, which is 1440 twips an inch at 96
    // pixels an inch. Others are rounded: 14.4 gives 14.
    const float tpp = core::Globals().TwipsPerPixelY;
    return tpp > 0 ? static_cast<int>(std::lround(tpp)) : 15;
}

wxImage ImageOf(const PixelBuffer& buffer, int zoom = 1) {
    // At least 1 by 1, because an image without pixels is invalid and could not become a bitmap
    // for the paint handlers.
    wxImage image(std::max(buffer.Width, 1), std::max(buffer.Height, 1));
    for (int y = 0; y < buffer.Height; ++y)
        for (int x = 0; x < buffer.Width; ++x) {
            // Pixels are packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
            const uint32_t c = buffer.At(x, y);
            image.SetRGB(x, y, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        }
    return zoom == 1 ? image : image.Scale(image.GetWidth() * zoom, image.GetHeight() * zoom);
}

wxStaticText* Caption(wxWindow* parent, const char* text, const wxColour& colour) {
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->SetForegroundColour(colour);
    return label;
}

wxTextCtrl* InfoBox(wxWindow* parent) {
    auto* box =
        new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // Wide enough for the longest text the glyph panel shows.
    const int width = box->GetTextExtent("first char=255, last char=255").x;
    box->SetMinSize(wxSize(width + 24, -1));
    box->SetForegroundColour(BlueText);
    return box;
}

void ShowNames(wxListBox* list, const std::vector<std::string>& names,
               std::vector<std::string>& shown, int selected) {
    // `shown` is the caller's copy of what the list box holds. Equal names leave the box alone, so
    // a refresh after a mere pick does not refill it and lose its scroll position.
    if (names != shown) {
        wxArrayString items;
        for (const std::string& n : names) items.Add(core::AnsiToWx(n));
        list->Set(items);
        shown = names;
    }
    // An index outside the list clears the selection: with three names, both -1 and 3 select
    // nothing. Setting it from code sends no wxEVT_LISTBOX, so Manager does not get its own
    // selection back as a new pick.
    if (selected >= 0 && static_cast<unsigned>(selected) < list->GetCount())
        list->SetSelection(selected);
    else
        list->SetSelection(wxNOT_FOUND);
}

// The notice for the screen, its words wrapped to the screen's width in
// this toolkit's font (the device's own lines are wider here).
std::vector<wxString> NoticeLines(wxDC& dc, int width) {
    wxString text;
    for (const std::string& line : MobiTypeScreenNotice(PalmPreview().Geometry.ScreenWidth))
        text += wxString(line) + " ";
    std::vector<wxString> lines(1);
    // The '\0' turns off wxSplit's escape character, a backslash by default. The blank added after
    // the last line leaves an empty word at the end, which the loop skips.
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        if (word.empty()) continue;
        const wxString longer = lines.back().empty() ? " " + word : lines.back() + " " + word;
        // The first word of a line is taken unmeasured, so a word wider than the screen gets a
        // line of its own and no empty line comes before it. Otherwise a line breaks when the next
        // word would pass the width: at 161 pixels, a line growing from 120 to 165 ends before
        // that word.
        if (!lines.back().empty() && dc.GetTextExtent(longer).x > width)
            lines.push_back(" " + word);
        else
            lines.back() = longer;
    }
    return lines;
}

}  // namespace

PalmManF* PalmManF::Current() {
    return ThePalmManager;
}

PalmManF* PalmManF::Show(wxWindow* owner) {
    // Only a new window opens the manager. For one already open, Show just brings it to the front
    // with its state as it was.
    if (!ThePalmManager) {
        ThePalmManager = new PalmManF(owner);
        ThePalmManager->Manager.Open();
        ThePalmManager->ShowModel();
    }
    // The static Show hides the inherited one, so the base class has to be named.
    ThePalmManager->wxFrame::Show();
    ThePalmManager->Raise();
    return ThePalmManager;
}

void PalmManF::UpdatePalmPreview() {
    if (!ThePalmManager) return;
    ThePalmManager->Manager.UpdatePalmPreview();
    ThePalmManager->ShowModel();
    ThePalmManager->SetFocus();
}

PalmManF::PalmManF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "Palm Font Manager"), Manager(*this, TwipsPerPixelY()) {
    // Parent of all the controls, so it has to exist before the Build methods run. BindCommands
    // comes after them because it needs the controls they create.
    Background = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(BuildTop(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(BuildLists(), 0, wxEXPAND);
    middle->Add(BuildGlyphPanel(), 0, wxEXPAND | wxLEFT, 6);
    middle->Add(BuildScreen(), 0, wxLEFT, 6);
    column->Add(middle, 1, wxEXPAND | wxALL, 4);
    column->Add(BuildButtons(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    Background->SetSizer(column);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(Background, 1, wxEXPAND);
    SetSizerAndFit(frame);
    BindCommands();
    // Clearing the pointer here, before the frame is really destroyed, lets Show create a new
    // window at once and tells the destructor that Close has run. Skip passes the event on to the
    // default handler, which destroys the frame.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        Manager.Close();
        if (ThePalmManager == this) ThePalmManager = nullptr;
        e.Skip();
    });
}

PalmManF::~PalmManF() {
    // Covers a frame destroyed without a close event, for example together with its owner. After a
    // normal close the pointer is null or names a newer window, so Close does not run twice.
    if (ThePalmManager == this) {
        Manager.Close();
        ThePalmManager = nullptr;
    }
}

wxSizer* PalmManF::BuildTop() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    FontResourceFile = new wxTextCtrl(Background, wxID_ANY, "font file", wxDefaultPosition,
                                      wxDefaultSize, wxTE_READONLY);
    FontResourceFile->SetForegroundColour(DarkBlueText);
    top->Add(FontResourceFile, 0, wxEXPAND | wxBOTTOM, 2);
    FontPic = new wxPanel(Background, wxID_ANY, wxDefaultPosition,
                          wxSize(GlyphViewer::StripViewWidth, GlyphViewer::StripViewHeight));
    // wxAutoBufferedPaintDC requires this style. It also leaves the whole background to the paint
    // handler, which is why each of the three handlers clears its panel first.
    FontPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    FontPic->Bind(wxEVT_PAINT, &PalmManF::PaintStrip, this);
    top->Add(FontPic, 0, wxEXPAND);
    HScroll = new wxScrollBar(Background, wxID_ANY);
    top->Add(HScroll, 0, wxEXPAND);
    return top;
}

wxSizer* PalmManF::BuildLists() {
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* found = new wxBoxSizer(wxVERTICAL);
    FontsFoundL = Caption(Background, "new fonts found", RedText);
    found->Add(FontsFoundL, 0, wxBOTTOM, 2);
    ExtractedFontNames = new wxListBox(Background, wxID_ANY, wxDefaultPosition, wxSize(120, 150));
    ExtractedFontNames->SetForegroundColour(RedText);
    // The list box takes ownership of the drop target. The captured `this` outlives it, as the box
    // is a child of this frame.
    ExtractedFontNames->SetDropTarget(
        new FontFileDrop([this](const std::vector<std::string>& files) { DropFiles(files); }));
    found->Add(ExtractedFontNames, 1, wxEXPAND);
    lists->Add(found, 0, wxEXPAND | wxRIGHT, 6);
    auto* installed = new wxBoxSizer(wxVERTICAL);
    installed->Add(Caption(Background, "installed fonts", BlueText), 0, wxBOTTOM, 2);
    InstalledFonts = new wxListBox(Background, wxID_ANY, wxDefaultPosition, wxSize(120, 150));
    InstalledFonts->SetForegroundColour(BlueText);
    installed->Add(InstalledFonts, 1, wxEXPAND);
    lists->Add(installed, 0, wxEXPAND);
    return lists;
}

wxSizer* PalmManF::BuildGlyphPanel() {
    auto* panel = new wxBoxSizer(wxVERTICAL);
    Label2 = Caption(Background, "symbol bitmap preview", BlueText);
    Label4 = Caption(Background, "(click on the symbol)", DarkRedText);
    panel->Add(Label2, 0, wxBOTTOM, 2);
    panel->Add(Label4, 0, wxBOTTOM, 2);
    SymPic = new wxPanel(
        Background, wxID_ANY, wxDefaultPosition,
        wxSize(GlyphViewer::GlyphViewWidth * GlyphZoom, GlyphViewer::GlyphViewHeight * GlyphZoom));
    SymPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    SymPic->Bind(wxEVT_PAINT, &PalmManF::PaintGlyph, this);
    panel->Add(SymPic, 0, wxBOTTOM, 2);
    SymASCIINum = InfoBox(Background);
    SymbSize = InfoBox(Background);
    FontChars = InfoBox(Background);
    DefaultTextB = InfoBox(Background);
    for (wxWindow* box : {SymASCIINum, SymbSize, FontChars, DefaultTextB})
        panel->Add(box, 0, wxEXPAND | wxBOTTOM, 2);
    Label5 = Caption(Background, "min number of symbols", BlueText);
    panel->Add(Label5, 0, wxTOP, 4);
    MinSymNum = new wxTextCtrl(Background, wxID_ANY, "255");
    panel->Add(MinSymNum, 0, wxEXPAND);
    glyphPanel_ = panel;
    return panel;
}

wxSizer* PalmManF::BuildScreen() {
    auto* screen = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    PreviousPar = new core::NarrowButton(Background, wxID_ANY, "<");
    PreviousPar->SetToolTip("previous paragraph");
    NextPar = new core::NarrowButton(Background, wxID_ANY, ">");
    NextPar->SetToolTip("next paragraph");
    Label3 = Caption(Background, "Palm hyphenation preview", BlueText);
    heading->Add(PreviousPar, 0);
    heading->Add(Label3, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 6);
    heading->Add(NextPar, 0);
    screen->Add(heading, 0, wxEXPAND | wxBOTTOM, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Only a starting size: ShowScreen sets the real one from the preview's geometry.
    PalmScreen = new wxPanel(Background, wxID_ANY, wxDefaultPosition, wxSize(161, 160));
    PalmScreen->SetBackgroundStyle(wxBG_STYLE_PAINT);
    PalmScreen->Bind(wxEVT_PAINT, &PalmManF::PaintScreen, this);
    row->Add(PalmScreen, 0);
    PalmScroll =
        new wxScrollBar(Background, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    row->Add(PalmScroll, 0, wxEXPAND | wxLEFT, 1);
    screen->Add(row, 0);
    return screen;
}

wxSizer* PalmManF::BuildButtons() {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    LoadFontB = new wxButton(Background, wxID_ANY, "load new font");
    AddFont = new wxButton(Background, wxID_ANY, "add");
    RenameB = new wxButton(Background, wxID_ANY, "rename");
    Remove = new wxButton(Background, wxID_ANY, "remove");
    HiLowRes = new wxButton(Background, wxID_ANY, "Trov standard screen");
    // Keeps the button at least as wide as this first label when ShowModel sets a shorter one.
    HiLowRes->SetMinSize(HiLowRes->GetBestSize());
    for (wxButton* b : {LoadFontB, AddFont, RenameB, Remove}) buttons->Add(b, 0, wxRIGHT, 4);
    buttons->AddStretchSpacer();
    buttons->Add(HiLowRes, 0);
    return buttons;
}

// Shared by the commands without arguments: the member function changes Manager, and ShowModel
// then brings the controls up to date.
void PalmManF::Run(void (PalmFontManager::*command)()) {
    (Manager.*command)();
    ShowModel();
}

void PalmManF::BindCommands() {
    LoadFontB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadFontSourceFile(); });
    AddFont->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&PalmFontManager::AddFont); });
    RenameB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&PalmFontManager::RenameFont); });
    Remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&PalmFontManager::RemoveFont); });
    HiLowRes->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&) { Run(&PalmFontManager::SwitchScreenHeight); });
    NextPar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Run(&PalmFontManager::NextParagraph);
        // ShowModel may just have disabled this button at the last paragraph, so the focus moves
        // to the screen.
        PalmScreen->SetFocus();
    });
    PreviousPar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Run(&PalmFontManager::PreviousParagraph);
        PalmScreen->SetFocus();
    });
    InstalledFonts->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        Manager.PickInstalled(InstalledFonts->GetSelection());
        // Both lists take their selection from Manager again, so a pick in one can clear the
        // other.
        ShowModel();
    });
    ExtractedFontNames->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        Manager.PickExtracted(ExtractedFontNames->GetSelection());
        ShowModel();
    });
    // Runs on each edit of the text. ShowModel writes this field with ChangeValue, which sends no
    // wxEVT_TEXT, so showing the state does not come back here as typing.
    MinSymNum->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        Manager.MinSymNumChanged(core::WxToAnsi(MinSymNum->GetValue()));
    });
    FontPic->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        Manager.Viewer.Click(e.GetX());
        // The full ShowModel would also scroll the Palm screen back to its top.
        ShowGlyphPanel();
    });
    Label3->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { ShowWidthListing(); });
    PalmScreen->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { PreviewEditorSelection(); });
    // Mouse events do not climb from a control to its parent, so this answers double clicks on the
    // bare panel between the controls.
    Background->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { OpenLineWidthTool(); });
    BindGlyphScroll();
    BindScreenScroll();
}

void PalmManF::BindGlyphScroll() {
    // Steps and pages go through the viewer, which moves the bar itself.
    const auto changed = [this](wxScrollEvent& e) {
        Manager.Viewer.Scroll.SetValue(e.GetPosition());
        ShowGlyphPanel();
    };
    for (const auto type :
         {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
          wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_THUMBRELEASE})
        HScroll->Bind(type, changed);
    HScroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        // A drag writes the value directly and reports it through ScrollDragged. The release that
        // ends the drag then goes through SetValue above, like a step or a page.
        Manager.Viewer.Scroll.Value = e.GetPosition();
        Manager.Viewer.ScrollDragged();
        ShowGlyphPanel();
    });
}

void PalmManF::BindScreenScroll() {
    // Turns a bar value, in twips divided by Factor, into the pixel row of the rendering drawn at
    // the top. With 15 twips a pixel, 3000 gives row 200 at Factor 1 and row 400 at Factor 2.
    const auto row = [this](int value) {
        return static_cast<int>(
            std::lround(static_cast<double>(value) / TwipsPerPixelY() * Manager.PalmScroll.Factor));
    };
    const auto changed = [this, row](wxScrollEvent& e) {
        screenRow_ = row(e.GetPosition());
        // ShowScreen sets the bar up so that its last position is Maximum; this is true only when
        // the bar stands at its end.
        bandOnly_ = e.GetPosition() >= Manager.PalmScroll.Maximum;
        PalmScreen->Refresh();
    };
    for (const auto type :
         {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
          wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_THUMBRELEASE})
        PalmScroll->Bind(type, changed);
    PalmScroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this, row](wxScrollEvent& e) {
        screenRow_ = row(e.GetPosition());
        // No clipping while dragging, even at the end of the bar; the release event decides it
        // again.
        bandOnly_ = false;
        PalmScreen->Refresh();
    });
}

bool PalmManF::AskFontName(std::string& name) {
    return PalmEnterFontName::Ask(this, name);
}

void PalmManF::ShowMessage(const std::string& message) {
    core::MsgInfo(message);
}

void PalmManF::ShowModel() {
    SetTitle(core::AnsiToWx(Manager.Caption));
    FontResourceFile->ChangeValue(core::PathToWx(Manager.FontResourceFile));
    // The three parts come before Layout and Fit because they change labels, hide controls and
    // resize the screen. ShowScreen also rewinds the Palm screen, so a full refresh loses its
    // scroll position.
    ShowLists();
    ShowGlyphPanel();
    ShowScreen();
    AddFont->Enable(Manager.AddEnabled);
    RenameB->Enable(Manager.RenameEnabled);
    Remove->Enable(Manager.RemoveEnabled);
    HiLowRes->SetLabel(Manager.HiLowRes);
    // Rewriting an equal text would needlessly move the caret.
    if (core::WxToAnsi(MinSymNum->GetValue()) != Manager.MinSymNum)
        MinSymNum->ChangeValue(core::AnsiToWx(Manager.MinSymNum));
    // Layout places the controls for their new sizes and visibility, and Fit then adapts the frame
    // to them.
    Background->Layout();
    Fit();
}

void PalmManF::ShowLists() {
    FontsFoundL->SetLabel(core::AnsiToWx(Manager.FontsFoundL));
    ShowNames(ExtractedFontNames, Manager.ExtractedNames, shownExtracted_,
              Manager.ExtractedSelected);
    ShowNames(InstalledFonts, Manager.InstalledNames, shownInstalled_, Manager.InstalledSelected);
}

void PalmManF::ShowGlyphPanel() {
    const GlyphViewer& v = Manager.Viewer;
    const bool notice = Manager.MobiNotice;
    // The notice replaces the glyph details, so their controls are hidden as a group. They are
    // still filled below and are current when shown again.
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{Label2, Label4, SymPic, SymASCIINum, SymbSize, FontChars,
                                          DefaultTextB, Label5, MinSymNum})
        w->Show(!notice);
    SymASCIINum->ChangeValue(v.SymASCIINum);
    SymbSize->ChangeValue(v.SymbSize);
    FontChars->ChangeValue(v.FontChars);
    DefaultTextB->ChangeValue(Manager.DefaultTextB);
    // Red marks a font without a default symbol.
    DefaultTextB->SetForegroundColour(PalmPreview().DefaultSymbol ? *wxBLACK : RedText);
    // The greatest position of a wxScrollBar is its range less its thumb, so the page is added to
    // the range. With Maximum 500 and LargeChange 40 the range is 540 and the bar stops at 500.
    HScroll->SetScrollbar(v.Scroll.Value, v.Scroll.LargeChange,
                          v.Scroll.Maximum + v.Scroll.LargeChange, v.Scroll.LargeChange);
    FontPic->Refresh();
    SymPic->Refresh();
}

void PalmManF::ShowScreen() {
    const PalmPreviewGeometry& g = PalmPreview().Geometry;
    PalmScreen->SetMinSize(wxSize(g.ScreenWidth + 1, g.ScreenHeight()));
    PalmScreen->SetSize(PalmScreen->GetMinSize());
    // ScreenVersion tells whether the bitmap file holds a new rendering. Refreshes that leave it
    // unchanged, such as after a rename, need not read the file again.
    if (Manager.ScreenShown && Manager.ScreenVersion != loadedVersion_) {
        wxImage rendering;
        // Silences wxWidgets' own error messages in this block, so an unreadable file brings up no
        // message box.
        wxLogNull quiet;
        if (rendering.LoadFile(core::ToFsPath(core::Globals().PalmScreenBitmap), wxBITMAP_TYPE_BMP))
            WholeBmpPalm1 = wxBitmap(rendering);
        // Set after a failed load too: the earlier bitmap stays, and the file is not tried again
        // until the version changes.
        loadedVersion_ = Manager.ScreenVersion;
    }
    // The bar starts at the top again: so does the picture.
    screenRow_ = 0;
    bandOnly_ = false;
    const PreviewScroll& s = Manager.PalmScroll;
    PalmScroll->Show(s.Shown && !Manager.MobiNotice);
    // The thumb is at least 1 so that the bar stays valid with nothing to scroll: Maximum 0 and
    // LargeChange 0 give a range of 1 filled by a thumb of 1.
    PalmScroll->SetScrollbar(0, std::max(s.LargeChange, 1), s.Maximum + std::max(s.LargeChange, 1),
                             std::max(s.LargeChange, 1));
    PreviousPar->Enable(Manager.PreviousParEnabled);
    NextPar->Enable(Manager.NextParEnabled);
    PalmScreen->Refresh();
}

void PalmManF::PaintStrip(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(FontPic);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The notice takes precedence over the glyphs; with neither, the strip stays white.
    if (Manager.MobiNotice) {
        dc.SetTextForeground(RedText);
        dc.SetFont(wxFont(wxFontInfo(18).Bold()));
        dc.DrawText(MobiTypeFontNotice, 0, 0);
    } else if (Manager.GlyphsShown) {
        dc.DrawBitmap(wxBitmap(ImageOf(Manager.Viewer.StripView)), 0, 0);
    }
}

void PalmManF::PaintGlyph(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(SymPic);
    dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    dc.Clear();
    // An empty SymASCIINum means no glyph to show, and the panel stays grey.
    if (Manager.GlyphsShown && !Manager.Viewer.SymASCIINum.empty())
        dc.DrawBitmap(wxBitmap(ImageOf(Manager.Viewer.GlyphView, GlyphZoom)), 0, 0);
}

void PalmManF::PaintScreen(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(PalmScreen);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (Manager.MobiNotice) {
        dc.SetFont(wxFont(wxFontInfo(8)));
        int y = 0;
        // Wrapped at each paint with the font just set, since NoticeLines measures the words with
        // this same dc.
        for (const wxString& line : NoticeLines(dc, PalmScreen->GetClientSize().x)) {
            dc.DrawText(line, 0, y);
            y += dc.GetCharHeight();
        }
        return;
    }
    // The bitmap outlives the paragraph it was loaded for, so a valid one is not enough:
    // ScreenShown says whether it may be drawn.
    if (!Manager.ScreenShown || !WholeBmpPalm1.IsOk()) return;
    if (bandOnly_)  // at the end: only the lines that fit the screen
        dc.SetClippingRegion(0, 0, WholeBmpPalm1.GetWidth(), PalmPreview().VisibleHeight);
    // Row screenRow_ of the rendering lands at the top of the panel. The panel was cleared before
    // any clipping was set, so the rows below the clipped band are white: a VisibleHeight of 154
    // on a 160 pixel screen leaves 6.
    dc.DrawBitmap(WholeBmpPalm1, 0, -screenRow_);
}

void PalmManF::LoadFontSourceFile() {
    // Emptied and shown before the dialog opens, so cancelling the dialog leaves the list of found
    // fonts cleared.
    Manager.ClearExtractedList();
    ShowModel();
    const char* filter =
        "all Palm font files (*.pdb;*.prc;*.pft)|*.pdb;*.prc;*.pft|pdb files (*.pdb)|*.pdb|"
        "prc files (*.prc)|*.prc|pft files (*.pft)|*.pft";
    wxFileDialog dialog(this, "", core::ToFsPath(core::Settings().PalmFontFolder), "", filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    Manager.LoadFontSourceFile(core::FromFsPath(dialog.GetPath().utf8_string()));
    ShowModel();
}

void PalmManF::DropFiles(const std::vector<std::string>& files) {
    Manager.DropFiles(files);
    ShowModel();
}

void PalmManF::ShowWidthListing() {
    const std::string listing = Manager.InstalledWidthListing();
    // An empty listing opens no window.
    if (!listing.empty()) WidthTableF::ShowListing(this, "Font Width Table", listing);
}

void PalmManF::OpenLineWidthTool() {
    PalmLineLenF::ShowModalTool(this);
}

void PalmManF::PreviewEditorSelection() {
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    // Without a document, or with a selection that is not text, such as a bare caret, the preview
    // keeps its paragraph.
    if (!doc) return;
    const html::Selection selection = html::GetSelection(doc);
    if (selection.Type() != "Text") return;
    // The selection goes over as HTML, so its markup reaches the preview along with the text.
    Manager.PreviewSelection(selection.CreateRange().HtmlText());
    ShowModel();
}

}  // namespace devfonts
