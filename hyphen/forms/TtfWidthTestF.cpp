/*
 * Runs a single font-viewer window whose state lives partly in its boxes and partly in a
 * SymbolViewer. ApplyViewParameters copies the boxes into the view fields, then ShowSymbol updates
 * the current code and starts a one-shot timer; when that fires, CaptureTick measures the drawn
 * character offscreen and asks for a repaint. Scanning goes through the same path from a repeating
 * timer, and saving a table pumps events itself so that the captures can still run. Everything
 * happens on the GUI thread, so the closing_ and saving_ flags are enough to keep a close and a
 * running save apart.
 */
#include "hyphen/forms/TtfWidthTestF.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <cmath>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "hyphen/HyphenMessages.h"
#include "hyphen/forms/TextBoxes.h"
#include "platform/fonts/Fonts.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "platform/winapi/EventLoop.h"

namespace hyphen {

namespace {

// Set by Show and cleared on close. It doesn't own the frame: wxWidgets deletes a top-level window
// after Destroy.
TtfWidthTestF* TheWidthTest = nullptr;

// Time between showing the window and the first ApplyViewParameters, which TimerNewParams
// triggers.
constexpr int NewParamsDelayMs = 100;
// The offscreen surface holds more than the widest measure.
constexpr int SurfaceWidth = WidestMeasure + 40, SurfaceHeight = 120;

wxColour Colour(PixelColor c) {
    return wxColour(c.Red, c.Green, c.Blue);
}

// The list isn't read-only, so a value outside it can be typed. wxTE_PROCESS_ENTER is needed for
// the box to send wxEVT_TEXT_ENTER, which BindEvents relies on for the font name and size.
wxComboBox* Combo(wxWindow* panel, const std::vector<std::string>& items, const char* value) {
    wxArrayString list;
    for (const std::string& i : items) list.Add(wxString::FromUTF8(i));
    return new wxComboBox(panel, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, list,
                          wxTE_PROCESS_ENTER);
}

// Takes the code as a Unicode code point, without going through a code page. Negative codes, which
// the number box accepts, name no character and give an empty string that callers test for.
std::string Unicode(int32_t code) {
    return code < 0 ? std::string()
                    : wxString(wxUniChar(static_cast<unsigned>(code))).utf8_string();
}

}  // namespace

TtfWidthTestF* TtfWidthTestF::Current() {
    return TheWidthTest;
}

TtfWidthTestF* TtfWidthTestF::Show(wxWindow* owner) {
    if (!TheWidthTest) {
        TheWidthTest = new TtfWidthTestF(owner);
        // The static Show(wxWindow*) hides the inherited one, so the base class has to be named.
        TheWidthTest->wxFrame::Show();
        // The first character is drawn from this timer and not from the constructor. That call
        // doesn't read the number box, so the viewer's starting code stands.
        TheWidthTest->TimerNewParams.StartOnce(NewParamsDelayMs);
    } else {
        TheWidthTest->Raise();
    }
    return TheWidthTest;
}

// The order matters: the controls must exist before BindEvents attaches to them, and the boxes
// must hold the starting values before the first ApplyViewParameters reads them back into the
// fields.
TtfWidthTestF::TtfWidthTestF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::TTFFontViewer), wxDefaultPosition,
              wxSize(640, 420)) {
    // Without an explicit id, SetOwner gives each timer a new one. BindEvents filters by these
    // ids, so it has to run after these three calls.
    TimerNewParams.SetOwner(this);
    TimerAutoScan.SetOwner(this);
    TimerDc.SetOwner(this);
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(BuildFontBoxes(panel), 0, wxEXPAND | wxALL, 4);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    SymPic = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(SurfaceWidth, SurfaceHeight));
    // wxAutoBufferedPaintDC requires this background style; PaintSymbol then clears the whole area
    // itself.
    SymPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    middle->Add(SymPic, 0, wxALL, 4);
    middle->Add(BuildValueBoxes(panel), 1, wxEXPAND | wxALL, 4);
    page->Add(middle, 1, wxEXPAND);
    page->Add(BuildScanBoxes(panel), 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(page);
    BindEvents();
    // ChangeValue, unlike SetValue, sends no text event, so filling a box from code never looks
    // like user input.
    SymNumT->ChangeValue(std::to_string(viewer_.CurrentCode));
    FontNameT->ChangeValue(wxString::FromUTF8(viewFontName_));
    core::FitWindowToControls(this);
}

TtfWidthTestF::~TtfWidthTestF() {
    TimerNewParams.Stop();
    TimerAutoScan.Stop();
    TimerDc.Stop();
    // After a close during a save, Show may already have made a new window. The comparison keeps
    // the old window's late destruction from clearing the pointer to the new one.
    if (TheWidthTest == this) TheWidthTest = nullptr;
}

wxSizer* TtfWidthTestF::BuildFontBoxes(wxWindow* panel) {
    // Two rows of three labelled boxes: one row of six is wider than the window.
    auto* row = new wxFlexGridSizer(6, 4, 4);
    // Each call fills two of the six columns, so the order of the calls is the layout: family,
    // size and bold in the first row, then italic, page and number in the second.
    auto labelled = [&](const char* label, wxWindow* control) {
        row->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
        row->Add(control, 0, wxEXPAND);
    };
    FontNameT = Combo(panel, fonts::FontFamilies(), "");
    FontNameT->SetToolTip(WinCaption(WinText::TypeFontNameAndPress));
    std::vector<std::string> sizes;
    // Offers the whole sizes 2 to 72. The starting value "16" matches the initial viewFontSize_.
    for (int s = 2; s <= 72; ++s) sizes.push_back(std::to_string(s));
    FontSizeT = Combo(panel, sizes, "16");
    FontSizeT->SetToolTip(WinCaption(WinText::TypeFontSizeAndPress));
    FontBoldL = Combo(panel, {"true", "false"}, "False");
    FontItalicL = Combo(panel, {"true", "false"}, "False");
    CpL = Combo(panel, {"1250", "1251", "1252"}, "1251");
    SymNumT =
        new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER);
    SymNumT->SetToolTip(WinCaption(WinText::TypeTheNumberAndPress));
    labelled(WinCaption(WinText::Family), FontNameT);
    labelled(WinCaption(WinText::Size), FontSizeT);
    labelled(WinCaption(WinText::Bold), FontBoldL);
    labelled(WinCaption(WinText::Italic), FontItalicL);
    labelled(WinCaption(WinText::Page), CpL);
    labelled(WinCaption(WinText::UnicodeN), SymNumT);
    return row;
}

wxSizer* TtfWidthTestF::BuildValueBoxes(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    // Adds a label and a read-only box as one row of the two-column grid and returns the box, so
    // the calls below set the order of the rows.
    auto value = [&](const char* label) {
        auto* box =
            new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1), wxTE_READONLY);
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(box);
        return box;
    };
    SymWidthT = value(WinCaption(WinText::Width));
    SymHeightT = value(WinCaption(WinText::Height));
    CEwidthT = value(WinCaption(WinText::CEWidth));
    www = value(WinCaption(WinText::TextExtent));
    SymAApiT = value(WinCaption(WinText::A));
    SymBApiT = value(WinCaption(WinText::B));
    SymCApiT = value(WinCaption(WinText::C));
    SymWidthApiT = value(WinCaption(WinText::ABC));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid);
    auto* options = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::PreviewOptions));
    ShowBorderB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::ShowBorder));
    ShowBorderB->SetValue(true);
    DefaultCpB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::DefaultANSI));
    options->Add(ShowBorderB);
    options->Add(DefaultCpB);
    column->Add(options, 0, wxEXPAND | wxTOP, 4);
    return column;
}

wxSizer* TtfWidthTestF::BuildScanBoxes(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    BackB = new core::NarrowButton(panel, wxID_ANY, "<");
    ForwardB = new core::NarrowButton(panel, wxID_ANY, ">");
    RefreshB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Refresh));
    for (wxButton* b : {BackB, ForwardB, RefreshB}) row->Add(b, 0, wxALL, 2);
    auto* scan = new wxStaticBoxSizer(wxHORIZONTAL, panel, WinCaption(WinText::ScanOptions));
    ScanDirL = Combo(panel, {"forward", "back"}, "forward");
    // No event is bound to this box. ScanTick reads it on each tick, so a new delay takes effect
    // while a scan is running.
    DelayT = new wxTextCtrl(panel, wxID_ANY, "200", wxDefaultPosition, wxSize(60, -1));
    DelayT->SetToolTip(WinCaption(WinText::TypeTheNumberAndPress));
    AutoScanB = new wxButton(panel, wxID_ANY, WinCaption(WinText::AutoScan));
    scan->Add(ScanDirL, 0, wxALL, 2);
    scan->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::DelayMs)), 0,
              wxALIGN_CENTRE_VERTICAL);
    scan->Add(DelayT, 0, wxALL, 2);
    scan->Add(AutoScanB, 0, wxALL, 2);
    row->Add(scan, 0, wxLEFT, 6);
    auto* output =
        new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::SymbolWidthTableOutput));
    OutputFileT = new wxTextCtrl(
        panel, wxID_ANY,
        core::PathToWx(core::JoinPath(core::Core().ProgramFolder, WidthTableFileName)));
    SaveTableB = new wxButton(panel, wxID_ANY, WinCaption(WinText::SaveWidthTable));
    SaveResultT = new wxStaticText(panel, wxID_ANY, "");
    output->Add(OutputFileT, 0, wxEXPAND | wxALL, 2);
    output->Add(SaveTableB, 0, wxALL, 2);
    output->Add(SaveResultT, 0, wxEXPAND | wxALL, 2);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(row);
    page->Add(output, 0, wxEXPAND | wxTOP, 4);
    return page;
}

// Routes each control to one of a few entry points. Changes to the font, page or options go
// through ApplyViewParameters, which also picks up a number typed but not yet confirmed with
// Enter.
void TtfWidthTestF::BindEvents() {
    auto apply = [this](wxCommandEvent&) { ApplyViewParameters(true); };
    for (wxComboBox* box : {FontNameT, FontSizeT}) {
        box->Bind(wxEVT_COMBOBOX, apply);
        box->Bind(wxEVT_TEXT_ENTER, apply);
    }
    for (wxComboBox* box : {FontBoldL, FontItalicL, CpL}) box->Bind(wxEVT_COMBOBOX, apply);
    RefreshB->Bind(wxEVT_BUTTON, apply);
    ShowBorderB->Bind(wxEVT_CHECKBOX, apply);
    DefaultCpB->Bind(wxEVT_CHECKBOX, apply);
    SymNumT->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        // Text that isn't a number converts to 0, and a fraction is rounded to the nearest whole
        // number.
        const double v = std::nearbyint(std::strtod(Utf8(SymNumT).c_str(), nullptr));
        // The code must fit a signed 16-bit range. With 40000 typed, the test fails, CurrentCode
        // stays as it was, and the next line puts the old number back in the box.
        if (v >= -32768 && v <= 32767) viewer_.CurrentCode = static_cast<int32_t>(v);
        SymNumT->ChangeValue(std::to_string(viewer_.CurrentCode));
        ShowSymbol("", true, false);
    });
    // The direction is passed as text: "back" for one way and an empty string for the other. Here
    // keepPosition is false, while the paths that only redraw pass true.
    BackB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowSymbol("back", false, false); });
    ForwardB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowSymbol("", false, false); });
    AutoScanB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleScan(); });
    SaveTableB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveWidthTable(); });
    // All three timers send their events to this frame, so the id is what tells the handlers
    // apart.
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ApplyViewParameters(false); }, TimerNewParams.GetId());
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ScanTick(); }, TimerAutoScan.GetId());
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { CaptureTick(); }, TimerDc.GetId());
    SymPic->Bind(wxEVT_PAINT, &TtfWidthTestF::PaintSymbol, this);
    Bind(wxEVT_CLOSE_WINDOW, &TtfWidthTestF::OnClose, this);
}

std::string TtfWidthTestF::CodePage() const {
    return Utf8(CpL);
}

// Builds the font afresh from the view fields on each call. Measuring, painting and saving all use
// it, so they agree on the font as long as the fields don't change between them.
wxFont TtfWidthTestF::ViewFont() const {
    return wxFont(wxFontInfo(static_cast<double>(SizeBoxValue(viewFontSize_)))
                      .FaceName(wxString::FromUTF8(viewFontName_))
                      .Bold(viewFontBold_)
                      .Italic(viewFontItalic_));
}

// Makes the boxes the source of the view fields. Pass readNumber as false when the viewer's code
// is newer than the number box or must not be replaced by it, as the startup and scan timers do.
void TtfWidthTestF::ApplyViewParameters(bool readNumber) {
    if (readNumber) {
        const double v = std::nearbyint(std::strtod(Utf8(SymNumT).c_str(), nullptr));
        if (v >= -32768 && v <= 32767) viewer_.CurrentCode = static_cast<int32_t>(v);
    }
    viewFontName_ = Utf8(FontNameT);
    viewFontSize_ = static_cast<float>(LeadingNumber(Utf8(FontSizeT)));
    ReadTruthValue(Utf8(FontBoldL), viewFontBold_);
    ReadTruthValue(Utf8(FontItalicL), viewFontItalic_);
    ApplyFontToBoxes();
    ShowSymbol("", true, false);
}

// Writes the settings back in one form. The family shown is the one the wxFont reports, and the
// next ApplyViewParameters reads that text into viewFontName_.
void TtfWidthTestF::ApplyFontToBoxes() {
    const wxFont font = ViewFont();
    FontNameT->ChangeValue(font.GetFaceName());
    FontSizeT->ChangeValue(std::to_string(SizeBoxValue(viewFontSize_)));
    FontBoldL->ChangeValue(viewFontBold_ ? "True" : "False");
    FontItalicL->ChangeValue(viewFontItalic_ ? "True" : "False");
}

// Shows the advance width at once but leaves the drawn width to CaptureTick. Starting TimerDc
// again while it is pending restarts its delay, so quick steps lead to one capture, of the latest
// code.
void TtfWidthTestF::ShowSymbol(const std::string& direction, bool keepPosition, bool advance) {
    viewer_.ShowSymbol(direction, keepPosition, advance);
    SymNumT->ChangeValue(std::to_string(viewer_.CurrentCode));
    wxMemoryDC dc;
    // A memory DC needs a bitmap selected before it can measure text. One pixel is enough, since
    // nothing is drawn.
    wxBitmap bitmap(1, 1, 24);
    dc.SelectObject(bitmap);
    dc.SetFont(ViewFont());
    const wxSize extent =
        dc.GetTextExtent(wxString::FromUTF8(CodeToCharacter(CodePage(), viewer_.CurrentCode)));
    SetNumber(CEwidthT, extent.x);
    // ShowAbcWidths uses the code as an index into a table of single-byte characters, so this
    // range check is its precondition.
    if (viewer_.CurrentCode >= 0 && viewer_.CurrentCode < 256) ShowAbcWidths();
    TimerDc.StartOnce(CaptureDelayMs);
}

void TtfWidthTestF::ShowAbcWidths() {
    fonts::CodePageWidths widths;
    fonts::CharWidths w;
    if (fonts::MeasureCodePage(
            {viewFontName_, 1252, static_cast<float>(SizeBoxValue(viewFontSize_)), viewFontBold_,
             viewFontItalic_},
            widths))
        w = widths.Chars[static_cast<size_t>(viewer_.CurrentCode)];
    SetNumber(SymAApiT, w.A);
    SetNumber(SymBApiT, w.B);
    SetNumber(SymCApiT, w.C);
    // A and C are the side bearings and may be negative; the sum is the full advance. For example,
    // A = -1, B = 9 and C = 1 give 9.
    SetNumber(SymWidthApiT, w.A + w.B + w.C);
}

// Draws the character at the left edge of a fresh bitmap, then lets ScanDrawnWidth find the width
// from the pixels. The surface doesn't depend on the window, so the result is the same when the
// window is covered.
int32_t TtfWidthTestF::MeasureDrawnWidth(int32_t code) const {
    const wxString s = wxString::FromUTF8(CodeToCharacter(CodePage(), code));
    wxBitmap bitmap(SurfaceWidth, SurfaceHeight, 24);
    {
        // The inner block ends the DC's life before the bitmap is converted, because a bitmap
        // shouldn't be read while still selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(Colour(MeasureBackground)));
        dc.Clear();
        dc.SetFont(ViewFont());
        if (!s.empty()) {
            // The text is drawn with an opaque cell, as the measuring draw does.
            const wxSize extent = dc.GetTextExtent(s);
            // A transparent pen keeps the rectangle exactly as wide as the text extent. Cell and
            // glyph share one colour, so blank side bearings and spaces count towards the drawn
            // width.
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(Colour(MeasureText)));
            dc.DrawRectangle(0, 0, extent.x, extent.y);
            dc.SetTextForeground(Colour(MeasureText));
            dc.DrawText(s, 0, 0);
        }
    }
    const wxImage image = bitmap.ConvertToImage();
    return ScanDrawnWidth([&image](int32_t x, int32_t y) {
        // Positions right of or below the image count as background, so the scan can run past the
        // edge without reading outside the pixel data.
        if (x >= image.GetWidth() || y >= image.GetHeight()) return MeasureBackground;
        return PixelColor{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    });
}

// Second half of ShowSymbol, run when TimerDc fires. During a save the same tick supplies the
// measurements that SaveViewerWidthTable waits for.
void TtfWidthTestF::CaptureTick() {
    viewer_.CaptureTick([this](int32_t code) { return MeasureDrawnWidth(code); });
    SetNumber(SymWidthT, viewer_.MeasuredWidth);
    wxMemoryDC dc;
    wxBitmap bitmap(1, 1, 24);
    dc.SelectObject(bitmap);
    dc.SetFont(ViewFont());
    const wxString s = wxString::FromUTF8(CodeToCharacter(CodePage(), viewer_.CurrentCode));
    SetNumber(SymHeightT, s.empty() ? 0 : dc.GetTextExtent(s).y);
    const std::string unicode = Unicode(viewer_.CurrentCode);
    // This extent is of the Unicode character with the same number, not of the code page's
    // character, so it can differ from CEwidthT. Code 224 is measured here as U+00E0 whatever page
    // is chosen.
    SetNumber(www, unicode.empty() ? 0 : dc.GetTextExtent(wxString::FromUTF8(unicode)).x);
    SymPic->Refresh();
}

void TtfWidthTestF::PaintSymbol(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(SymPic);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Until the first capture there is no width to centre by, so the area stays white.
    if (!viewer_.Measured) return;
    const wxString s = wxString::FromUTF8(CodeToCharacter(CodePage(), viewer_.CurrentCode));
    dc.SetFont(ViewFont());
    const int w = viewer_.MeasuredWidth, h = dc.GetTextExtent(s).y;
    const wxSize area = SymPic->GetClientSize();
    // Centres by the measured width, not the text extent. An area 101 wide and a character 40 wide
    // give 30.5, which the cast below turns into 30.
    const double left = (area.x - w) / 2.0, top = (area.y - h) / 2.0;
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(s, static_cast<int>(left), static_cast<int>(top));
    if (!ShowBorderB->GetValue()) return;
    dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SHORT_DASH));
    for (const BorderLine& l : SymbolBorderLines(left, top, w, h, 1, 1))
        dc.DrawLine(static_cast<int>(l.X1), static_cast<int>(l.Y1), static_cast<int>(l.X2),
                    static_cast<int>(l.Y2));
}

void TtfWidthTestF::ToggleScan() {
    if (viewer_.Scanning) {
        TimerAutoScan.Stop();
        viewer_.StopScan();
        AutoScanB->SetLabel(WinCaption(WinText::StartScan));
        return;
    }
    // Applied before the scan starts so that it begins at the number now in the box and with the
    // font now chosen.
    ApplyViewParameters(true);
    viewer_.StartScan();
    TimerAutoScan.Start(viewer_.ScanIntervalMs);
    AutoScanB->SetLabel(WinCaption(WinText::StopScan));
}

void TtfWidthTestF::ScanTick() {
    viewer_.ScanTick(Utf8(DelayT), Utf8(ScanDirL));
    // The viewer takes the delay from the box text and may change its interval. Starting a running
    // wxTimer restarts it, so that is done only when the interval differs.
    if (TimerAutoScan.GetInterval() != viewer_.ScanIntervalMs)
        TimerAutoScan.Start(viewer_.ScanIntervalMs);
    SymNumT->ChangeValue(std::to_string(viewer_.CurrentCode));
    // The number isn't read back, since the viewer's code is already the current one; the font
    // boxes are, so font changes apply in the middle of a scan.
    ApplyViewParameters(false);
}

void TtfWidthTestF::SaveWidthTable() {
    // wxYield below lets the save button be pressed again while a save is running; this flag turns
    // that second call into a no-op.
    if (saving_) return;
    saving_ = true;
    // Only the folder part of the path is passed on to the save. A bare file name has no folder
    // part, and the program folder is used instead.
    std::string folder =
        core::FileOperation(core::FaFolderPart, core::WxToPath(OutputFileT->GetValue()));
    if (folder.empty()) folder = core::Core().ProgramFolder;
    const auto extentWidth = [this](int32_t code) {
        wxMemoryDC dc;
        wxBitmap bitmap(1, 1, 24);
        dc.SelectObject(bitmap);
        dc.SetFont(ViewFont());
        return dc.GetTextExtent(wxString::FromUTF8(CodeToCharacter("1252", code))).x;
    };
    // Called again and again while the save waits for a capture. It starts TimerDc if a capture is
    // armed, lets pending events run so that CaptureTick can fire, and returns false once the
    // window is closing, which ends the wait.
    const auto waitPass = [this] {
        // Each code of the save is measured by its own capture.
        if (viewer_.CaptureArmed() && !TimerDc.IsRunning()) TimerDc.StartOnce(CaptureDelayMs);
        wxYield();
        winapi::PollPause();
        return !closing_;
    };
    const ViewerTableResult result = SaveViewerWidthTable(viewer_, folder, extentWidth, waitPass);
    saving_ = false;
    // OnClose left the window alive because this method was still running on it. Destroy defers
    // the deletion of a frame, so returning through this object afterwards is fine.
    if (closing_) {
        Destroy();
        return;
    }
    SaveResultT->SetLabel(
        wxString::FromUTF8(result.Written ? WinCaption(WinText::Saved) : result.Error));
}

void TtfWidthTestF::OnClose(wxCloseEvent& event) {
    // A save waiting for a measurement ends without writing.
    closing_ = true;
    TimerAutoScan.Stop();
    TimerNewParams.Stop();
    // Returning without Skip keeps the default handler from destroying the frame. The pointer is
    // still cleared, so Show can open a new window while the old save winds down.
    if (saving_) {
        // The waiting save sees the flag and destroys the window.
        Hide();
        if (TheWidthTest == this) TheWidthTest = nullptr;
        return;
    }
    if (TheWidthTest == this) TheWidthTest = nullptr;
    event.Skip();
}

}  // namespace hyphen
