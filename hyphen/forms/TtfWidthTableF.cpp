/*
 * Builds the width-table window and carries its events to the rules in WidthTableWindow. Changes
 * of charset or style, accepted steps, Enter in a number box and the plot button all lead to
 * UpdateCharPreview, which reads the controls, measures, and stores a character and font for
 * PaintPreview to draw later. Saving takes its own path through MakeWidthTable and reports in the
 * status bar or a message. One file-level pointer tracks the open window, so Show raises it
 * instead of making a second.
 */
#include "hyphen/forms/TtfWidthTableF.h"

#include <wx/dcbuffer.h>
#include <wx/dnd.h>

#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"
#include "hyphen/HyphenMessages.h"
#include "hyphen/RenderedWidth.h"
#include "hyphen/forms/TextBoxes.h"

namespace hyphen {

namespace {

// Set by Show, and cleared on closing or destruction. It does not own the window, which wxWidgets
// destroys.
TtfWidthTableF* TheTableMaker = nullptr;

// Both limits are inclusive, while the lower limit passed with them is an excluded 0, so the spin
// buttons and Enter work from 1 upwards.
constexpr int MaxPreviewSize = 72;
constexpr int MaxCode = 255;

// The status bar takes a dropped TrueType file.
class FontDropTarget : public wxFileDropTarget {
  public:
    // The window pointer is borrowed. The status bar owns this target and is itself a child of the
    // window, so the target does not outlive it.
    explicit FontDropTarget(TtfWidthTableF* window) : window_(window) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.empty()) return false;
        // Only the first of several dropped files is used. The drop counts as handled even when
        // Load turns the file down, and then the family box stays unchanged.
        window_->LoadDroppedTtfFile(core::FromFsPath(files[0].utf8_string()));
        return true;
    }

  private:
    TtfWidthTableF* window_;
};

}  // namespace

TtfWidthTableF* TtfWidthTableF::Current() {
    return TheTableMaker;
}

TtfWidthTableF* TtfWidthTableF::Show(wxWindow* owner) {
    if (!TheTableMaker) {
        TheTableMaker = new TtfWidthTableF(owner);
        // The static Show of this class hides the inherited one, so the call must name wxFrame to
        // make the window visible.
        TheTableMaker->wxFrame::Show();
    } else {
        TheTableMaker->Raise();
    }
    return TheTableMaker;
}

// Panel, sizers and controls are made with plain new because wxWidgets parents and sizers take
// them over. The window should be created through Show, which records it as the current one.
TtfWidthTableF::TtfWidthTableF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::TtfTableMaker), wxDefaultPosition,
              wxSize(520, 420)) {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(BuildTableGroup(panel), 0, wxEXPAND | wxALL, 4);
    page->Add(BuildPreviewGroup(panel), 1, wxEXPAND | wxALL, 4);
    panel->SetSizer(page);
    Status = CreateStatusBar(1);
    Status->SetDropTarget(new FontDropTarget(this));
    Bind(wxEVT_CLOSE_WINDOW, &TtfWidthTableF::OnClose, this);
}

TtfWidthTableF::~TtfWidthTableF() {
    // A closed frame is destroyed a little later, and Show may have made a new window by then. The
    // comparison keeps the old one from clearing the new one's pointer.
    if (TheTableMaker == this) TheTableMaker = nullptr;
}

wxSizer* TtfWidthTableF::BuildTableGroup(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    grid->AddGrowableCol(1);
    // The file name here is only a first display: saving takes the folder from it and derives the
    // name from the family box.
    FileNameT = new wxTextCtrl(
        panel, wxID_ANY,
        core::PathToWx(core::JoinPath(core::Globals().VarnelToolsFolder, "Vellumin-Th.swt")));
    TtfFontFamilyT = new wxTextCtrl(panel, wxID_ANY, "Dutch801 Rm BT Roman");
    grid->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::SavePath)), 0,
              wxALIGN_CENTRE_VERTICAL);
    grid->Add(FileNameT, 1, wxEXPAND);
    grid->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::FontFamily)), 0,
              wxALIGN_CENTRE_VERTICAL);
    grid->Add(TtfFontFamilyT, 1, wxEXPAND);
    MakeWidthTableB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Save));
    MakeWidthTableB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeWidthTable(); });
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::Table));
    group->Add(grid, 0, wxEXPAND | wxALL, 2);
    group->Add(MakeWidthTableB, 0, wxALIGN_RIGHT | wxALL, 2);
    return group;
}

// Makes a box together with its spin button and hands the button back through `spin`. The handlers
// keep the box pointer and the limit by value, so each pair works with its own limit.
wxTextCtrl* TtfWidthTableF::NumberBox(wxWindow* panel, const char* value, wxSpinButton*& spin,
                                      int upper) {
    // Without wxTE_PROCESS_ENTER the box would not raise the Enter event bound below.
    auto* box = new wxTextCtrl(panel, wxID_ANY, value, wxDefaultPosition, wxSize(60, -1),
                               wxTE_PROCESS_ENTER);
    spin = new wxSpinButton(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The button's own position is never read; its events serve only as plus one and minus one.
    // The range is wide on both sides of its starting 0 so that the arrows do not soon run into an
    // end while the box can still move.
    spin->SetRange(-1000000, 1000000);
    spin->Bind(wxEVT_SPIN_UP, [this, box, upper](wxSpinEvent&) { StepBox(box, 1, upper); });
    spin->Bind(wxEVT_SPIN_DOWN, [this, box, upper](wxSpinEvent&) { StepBox(box, -1, upper); });
    box->Bind(wxEVT_TEXT_ENTER, [this, box, upper](wxCommandEvent&) {
        if (FieldEnterAccepted(Utf8(box), 0, upper)) UpdateCharPreview();
    });
    return box;
}

wxSizer* TtfWidthTableF::BuildPreviewGroup(wxWindow* panel) {
    auto* controls = new wxFlexGridSizer(3, 2, 4);
    // Each row must add exactly three cells, or later controls would slide into the wrong columns.
    // The spacer stands in for an absent third control.
    auto row = [&](const char* label, wxWindow* a, wxWindow* b) {
        controls->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        controls->Add(a);
        if (b)
            controls->Add(b);
        else
            controls->AddSpacer(1);
    };
    const wxString pages[] = {"1250", "1251", "1252"};
    CharSetT = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, pages);
    CharSetT->SetStringSelection("1251");
    row(WinCaption(WinText::Charset), CharSetT, nullptr);
    // NumberBox sets the spin button pointer as well, so it has to run before the row that places
    // both.
    SizeT = NumberBox(panel, "17", FontSizeChangeB, MaxPreviewSize);
    row(WinCaption(WinText::Size), SizeT, FontSizeChangeB);
    sNumT = NumberBox(panel, "193", AnsiNumChangeB, MaxCode);
    row(WinCaption(WinText::AnsiN), sNumT, AnsiNumChangeB);
    BoldB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::Bold));
    ItalicB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::Italic));
    row("", BoldB, ItalicB);
    PlotB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Plot));
    row("", PlotB, nullptr);
    // One handler serves all four controls. Typing in the size or code box redraws nothing by
    // itself; Enter or the plot button does.
    auto redraw = [this](wxCommandEvent&) { UpdateCharPreview(); };
    PlotB->Bind(wxEVT_BUTTON, redraw);
    CharSetT->Bind(wxEVT_CHOICE, redraw);
    BoldB->Bind(wxEVT_CHECKBOX, redraw);
    ItalicB->Bind(wxEVT_CHECKBOX, redraw);

    auto* values = new wxFlexGridSizer(2, 2, 4);
    // Makes a labelled read-only result box, places it in the grid and returns it for the member
    // that UpdateCharPreview fills.
    auto value = [&](const char* label) {
        auto* box =
            new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1), wxTE_READONLY);
        values->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        values->Add(box);
        return box;
    };
    WidthT = value(WinCaption(WinText::Width));
    HeightT = value(WinCaption(WinText::Height));
    ValAT = value(WinCaption(WinText::A));
    ValBT = value(WinCaption(WinText::B));
    ValCT = value(WinCaption(WinText::C));
    ValABCT = value(WinCaption(WinText::ABC));
    RealFontNameT =
        new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);

    auto* frame = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::SymbolPreview));
    PicWprev = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(140, 140));
    // wxAutoBufferedPaintDC requires this style: the paint handler then draws the background
    // itself, and the system does not erase it first.
    PicWprev->SetBackgroundStyle(wxBG_STYLE_PAINT);
    PicWprev->Bind(wxEVT_PAINT, &TtfWidthTableF::PaintPreview, this);
    frame->Add(PicWprev, 1, wxEXPAND);
    frame->Add(RealFontNameT, 0, wxEXPAND | wxTOP, 2);

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(controls, 0, wxALL, 2);
    row1->Add(frame, 1, wxEXPAND | wxALL, 2);
    row1->Add(values, 0, wxALL, 2);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::Preview));
    group->Add(row1, 1, wxEXPAND);
    return group;
}

// A refused step changes neither the text nor the preview. ChangeValue raises no text event, so
// the redraw has to be asked for.
void TtfWidthTableF::StepBox(wxTextCtrl* box, int step, int upper) {
    std::string text = Utf8(box);
    if (!StepNumberBox(step, text, 0, upper)) return;
    box->ChangeValue(wxString::FromUTF8(text));
    UpdateCharPreview();
}

// Passes the texts as typed and leaves the parsing to MeasureCharPreview. An empty family box
// stays empty here, whereas saving replaces it with the default family.
CharPreviewRequest TtfWidthTableF::PreviewRequest() const {
    return CharPreviewRequest{.Family = Utf8(TtfFontFamilyT),
                              .CodePage = CharSetT->GetStringSelection().utf8_string(),
                              .Size = Utf8(SizeT),
                              .Code = Utf8(sNumT),
                              .Bold = BoldB->GetValue(),
                              .Italic = ItalicB->GetValue()};
}

void TtfWidthTableF::UpdateCharPreview() {
    // Emptied before measuring, so that an error leaves blanks instead of the numbers of the
    // previous character.
    for (wxTextCtrl* box : {WidthT, HeightT, ValAT, ValBT, ValCT, ValABCT}) box->ChangeValue("");
    const CharPreviewRequest request = PreviewRequest();
    const CharPreview p = MeasureCharPreview(request);
    if (!p.Error.empty()) {
        // An empty character makes PaintPreview leave the panel white. The refresh is requested
        // before the message, so the old glyph is not kept for the next paint.
        shownCharacter_.clear();
        PicWprev->Refresh();
        core::MsgInfo(p.Error);
        return;
    }
    // The size is held to at least 1 point for drawing, since an empty or zero size box would give
    // a font of size 0. The measurement above used the unadjusted size.
    shownFont_ = wxFont(wxFontInfo(std::max(1.0f, p.PointSize))
                            .FaceName(wxString::FromUTF8(request.Family))
                            .Bold(request.Bold)
                            .Italic(request.Italic));
    shownCharacter_ = CodeToCharacter(request.CodePage, p.Code);
    SetNumber(WidthT, p.Width);
    SetNumber(HeightT, p.Height);
    SetNumber(ValAT, p.A);
    SetNumber(ValBT, p.B);
    SetNumber(ValCT, p.C);
    // The spacing before, the body and the spacing after add up to the full advance. The outer two
    // may be negative: 1, 9 and -1 give 9.
    SetNumber(ValABCT, p.A + p.B + p.C);
    RealFontNameT->ChangeValue(shownFont_.GetFaceName());
    PicWprev->Refresh();
}

// Draws only from the stored character and font, so uncovering or resizing the panel measures
// nothing again and ignores edits not yet plotted.
void TtfWidthTableF::PaintPreview(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(PicWprev);
    dc.SetBackground(*wxWHITE_BRUSH);
    // Needed on every paint, even with nothing to show, because nothing else erases the panel.
    dc.Clear();
    if (shownCharacter_.empty()) return;
    dc.SetFont(shownFont_);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(wxString::FromUTF8(shownCharacter_), 0, 0);
}

// Has three outcomes: a font failure shows a message and closes the window, another failure is put
// in the status bar and the window stays open, and success updates the path, the title and the
// status.
void TtfWidthTableF::MakeWidthTable() {
    Status->SetStatusText("");
    const std::string family = Utf8(TtfFontFamilyT);
    const WidthTableResult result =
        MakeDefaultVarnelWidthTable(core::WxToPath(FileNameT->GetValue()), family);
    if (result.Error == "not valid font name") {
        core::MsgInfo(result.Error);
        // The forced close cannot be vetoed. It goes through OnClose, so a dropped font is
        // unregistered on this path as well.
        Close(true);
        return;
    }
    if (!result.Written) {
        Status->SetStatusText(wxString::FromUTF8(result.Error));
        return;
    }
    // The box now shows the file really written. Its folder is the same, so saving again goes to
    // the same place.
    FileNameT->ChangeValue(wxString::FromUTF8(result.Path));
    // Uses the same fallback as the save itself, so the title names the family that the table was
    // made for even when the box is empty.
    SetTitle(wxString::FromUTF8(WinCaption(WinText::TtfTableMaker2) +
                                (family.empty() ? std::string(DefaultWidthTableFamily) : family)));
    Status->SetStatusText(WinCaption(WinText::Done));
}

// Fills in the family only. The preview keeps its last character until something asks for a
// redraw.
void TtfWidthTableF::LoadDroppedTtfFile(const std::string& path) {
    const std::string family = dropped_.Load(path);
    if (!family.empty()) TtfFontFamilyT->ChangeValue(wxString::FromUTF8(family));
}

// The font is released at once rather than at the later destruction, and the cleared pointer lets
// Show make a new window meanwhile.
void TtfWidthTableF::OnClose(wxCloseEvent& event) {
    dropped_.Unregister();
    if (TheTableMaker == this) TheTableMaker = nullptr;
    // Skip passes the event on to the default handler, which destroys the frame. Without it the
    // window would stay open with no pointer to it.
    event.Skip();
}

}  // namespace hyphen
