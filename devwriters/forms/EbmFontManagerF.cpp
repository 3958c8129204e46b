/*
 * Turns the state of an EBM font manager object into a window and turns the window's clicks, keys
 * and drops into calls on that object. One window exists at a time: it is created on first demand,
 * reads the current book file, and forgets itself when closed. Control mostly runs one way: a
 * handler calls the manager or the strip scroller, then Mirror copies the resulting state back
 * into the controls and asks for a repaint. The paint handlers draw from pixel buffers kept by the
 * manager and by the shared preview state, so they change nothing themselves. The controls must be
 * built before the events are bound, because the binding code dereferences them.
 */
#include "devwriters/forms/EbmFontManagerF.h"

#include <wx/dcbuffer.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "bookdoc/LiveDocument.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/WidthTableF.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"
#include "devwriters/EbmScreenPaging.h"
#include "platform/html/TextRange.h"

namespace devwriters {
namespace {

// The one open window, or null. Show sets it; the close handler and the destructor clear it.
FranklinManF* TheEbmManager = nullptr;
// Size of the device picture and the place of the screen panel inside it, in pixels. PaintScreen
// uses the same offsets to turn picture coordinates into panel coordinates, so the picture and the
// page numbers move together when these change.
constexpr int EbmSkinWidth = 250, EbmSkinHeight = 400, EbmScreenLeft = 25, EbmScreenTop = 30;

// Falls back to 15 twips when the global value is zero or negative; 15 is the figure for 96 dots
// per inch, as 1440 / 96 = 15.
float EbmTwipsPerPixel() {
    const float tpp = core::Globals().TwipsPerPixelX;
    return tpp > 0 ? tpp : 15;
}

// Copies packed 0xRRGGBB pixels into the toolkit's three bytes per pixel: 0x2F3440 becomes 0x2F,
// 0x34, 0x40. An empty buffer gives an invalid bitmap, which the callers test with IsOk before
// drawing. The buffer must not hold more than Width * Height pixels, since the loop runs to the
// pixel count and the image has room for just that many.
wxBitmap EbmBufferBitmap(const devfonts::PixelBuffer& b) {
    if (b.Width <= 0 || b.Height <= 0) return wxBitmap();
    wxImage image(b.Width, b.Height);
    unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < b.Pixels.size(); ++i) {
        rgb[3 * i] = static_cast<unsigned char>(b.Pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(b.Pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(b.Pixels[i]);
    }
    return wxBitmap(image);
}

// The buffered device context needs a panel whose background style is wxBG_STYLE_PAINT, which the
// Build methods set. Clearing first matters when the buffer is empty or smaller than the panel, as
// the uncovered area would otherwise show undefined content.
void PaintEbmBuffer(wxPanel* panel, const devfonts::PixelBuffer& buffer) {
    wxAutoBufferedPaintDC dc(panel);
    dc.SetBackground(wxBrush(panel->GetBackgroundColour()));
    dc.Clear();
    const wxBitmap bitmap = EbmBufferBitmap(buffer);
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0);
}

std::string EbmProgramFile(const std::string& relative) {
    return core::JoinPath(core::Core().ProgramFolder, relative);
}

// The name prompt " enter font name": the proposal shown, the entry without
// its outer blanks returned.
bool AskEbmFontName(wxWindow* parent, std::string& name) {
    // A cancel returns false and leaves the name as it was. An entry of blanks alone still returns
    // true, with an empty name, so the caller has to deal with that case.
    wxTextEntryDialog prompt(parent, "", " enter font name", core::AnsiToWx(name));
    if (prompt.ShowModal() != wxID_OK) return false;
    name = core::TrimBlanks(core::WxToAnsi(prompt.GetValue()));
    return true;
}

// Hands files dropped on the found fonts list to the window. The window pointer is not owned; the
// list holding this target is a descendant of that window, so the target does not outlive it.
class EbmFontDrop : public wxFileDropTarget {
  public:
    explicit EbmFontDrop(FranklinManF* window) : window_(window) {}
    // Converts the whole list of names first, so the window gets the drop as one batch. The drop
    // is reported as accepted whatever the window makes of the files.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        std::vector<std::string> paths;
        for (const wxString& f : files) paths.push_back(core::FromFsPath(f.utf8_string()));
        window_->DropFiles(paths);
        return true;
    }

  private:
    FranklinManF* window_;
};

}  // namespace

FranklinManF* FranklinManF::Current() {
    return TheEbmManager;
}

// The book file is read when the window is created; calling this again while it is open just
// brings it to the front and keeps its state. Load comes after construction, so the callbacks and
// controls it may reach already exist.
FranklinManF* FranklinManF::Show(wxWindow* owner) {
    if (!TheEbmManager) {
        TheEbmManager = new FranklinManF(owner);
        TheEbmManager->Manager.Load(core::ReadWholeFile(core::CurrentBookFile()));
        TheEbmManager->Mirror();
    }
    // The base class is named because the static Show of this class hides the toolkit's method.
    TheEbmManager->wxFrame::Show();
    TheEbmManager->Raise();
    return TheEbmManager;
}

FranklinManF::FranklinManF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " EBM Font Manager"), Manager(EbmTwipsPerPixel()) {
    wxInitAllImageHandlers();  // the device picture and the pointers
    // Both callbacks capture this window. The manager is a member of it, so they cannot outlive
    // what they point to.
    Manager.PromptFontName = [this](std::string& name) { return AskEbmFontName(this, name); };
    // Lets the manager have the window brought up to date from inside a call, without knowing
    // about controls.
    Manager.OnPicturesChanged = [this] { Mirror(); };
    auto* panel = new wxPanel(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(BuildGlyphs(panel), 0, wxEXPAND | wxALL, 4);
    left->Add(BuildLists(panel), 1, wxEXPAND | wxALL, 4);
    row->Add(left, 1, wxEXPAND);
    row->Add(BuildScreen(panel), 0, wxALL, 4);
    panel->SetSizer(row);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
    // Binding follows building, since the three Bind methods use the control pointers that the
    // Build methods fill.
    BindEvents();
    BindScrollEvents();
    BindScreenEvents();
}

// Covers destruction that does not pass through the close event, such as the owner being
// destroyed. The comparison keeps an old window from clearing the pointer to a newer one.
FranklinManF::~FranklinManF() {
    if (TheEbmManager == this) TheEbmManager = nullptr;
}

wxSizer* FranklinManF::BuildGlyphs(wxWindow* parent) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The panel has exactly the size of the strip's view, because the buffer is drawn at 0, 0
    // without scaling. The same holds for the enlarged glyph below.
    FontPic = new wxPanel(parent, wxID_ANY, wxDefaultPosition,
                          wxSize(EbmGlyphStrip::StripViewWidth, EbmGlyphStrip::StripViewHeight));
    FontPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    FontPic->SetBackgroundColour(*wxWHITE);
    column->Add(FontPic, 0);
    HScroll = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition,
                              wxSize(EbmGlyphStrip::StripViewWidth, -1));
    column->Add(HScroll, 0, wxEXPAND | wxBOTTOM, 6);
    auto* glyph = new wxBoxSizer(wxHORIZONTAL);
    SymPic = new wxPanel(parent, wxID_ANY, wxDefaultPosition,
                         wxSize(EbmGlyphStrip::GlyphViewWidth, EbmGlyphStrip::GlyphViewHeight));
    SymPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    SymPic->SetBackgroundColour(wxColour(0xC0, 0xC0, 0xC0));
    glyph->Add(SymPic, 0);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(parent, wxID_ANY, "symbol bitmap"), 0, wxBOTTOM, 4);
    // Both text boxes are read-only to the user; Mirror fills them from the strip.
    SymASCIINum =
        new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(160, -1), wxTE_READONLY);
    SymbSize =
        new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(160, -1), wxTE_READONLY);
    texts->Add(SymASCIINum, 0, wxEXPAND | wxBOTTOM, 4);
    texts->Add(SymbSize, 0, wxEXPAND);
    glyph->Add(texts, 0, wxLEFT, 8);
    column->Add(glyph, 0);
    return column;
}

wxSizer* FranklinManF::BuildLists(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* installed = new wxBoxSizer(wxVERTICAL);
    installed->Add(new wxStaticText(parent, wxID_ANY, "installed fonts"), 0, wxBOTTOM, 2);
    InstalledFonts = new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(170, 150));
    installed->Add(InstalledFonts, 1, wxEXPAND);
    row->Add(installed, 1, wxEXPAND | wxRIGHT, 6);
    auto* found = new wxBoxSizer(wxVERTICAL);
    found->Add(new wxStaticText(parent, wxID_ANY, "new fonts found"), 0, wxBOTTOM, 2);
    ExtractedFontNames = new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(170, 150));
    // The list box takes ownership of the drop target, so nothing here deletes it.
    ExtractedFontNames->SetDropTarget(new EbmFontDrop(this));
    found->Add(ExtractedFontNames, 1, wxEXPAND);
    row->Add(found, 1, wxEXPAND | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Creates a button and adds it to the column in one go, so the order of the calls below is the
    // order on screen.
    const auto button = [&](const char* caption) {
        auto* b = new wxButton(parent, wxID_ANY, caption);
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 2);
        return b;
    };
    LoadFontB = button("load new font");
    AddFont = button("add");
    RenameB = button("rename");
    Remove = button("remove");
    PrintWidthTableB = button("print width table");
    SelectedTextPrevB = button("selected text preview");
    row->Add(buttons, 0);
    return row;
}

wxSizer* FranklinManF::BuildScreen(wxWindow* parent) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    PreviousPar = new core::NarrowButton(parent, wxID_ANY, "<");
    PreviousPar->SetToolTip("previous paragraph");
    NextPar = new core::NarrowButton(parent, wxID_ANY, ">");
    NextPar->SetToolTip("next paragraph");
    heading->Add(PreviousPar, 0);
    heading->Add(new wxStaticText(parent, wxID_ANY, "EBM hyphenation preview"), 1,
                 wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 8);
    heading->Add(NextPar, 0);
    column->Add(heading, 0, wxEXPAND | wxBOTTOM, 4);
    SkinPic = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(EbmSkinWidth, EbmSkinHeight));
    SkinPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    SkinPic->SetBackgroundColour(wxColour(0x2F, 0x34, 0x40));
    const EbmScreen screen = FranklinScreenMetrics();
    // The screen is a child of the device picture and is placed by pixel, not by a sizer, so it
    // stays over the picture's display area. wxWANTS_CHARS asks for the keys that dialog
    // navigation would otherwise take.
    FranklinScreen = new wxPanel(SkinPic, wxID_ANY, wxPoint(EbmScreenLeft, EbmScreenTop),
                                 wxSize(screen.Width, screen.Height), wxWANTS_CHARS);
    FranklinScreen->SetBackgroundStyle(wxBG_STYLE_PAINT);
    FranklinScreen->SetBackgroundColour(*wxWHITE);
    column->Add(SkinPic, 0);
    return column;
}

void FranklinManF::BindEvents() {
    FontPic->Bind(wxEVT_PAINT,
                  [this](wxPaintEvent&) { PaintEbmBuffer(FontPic, Manager.Strip.StripView); });
    SymPic->Bind(wxEVT_PAINT,
                 [this](wxPaintEvent&) { PaintEbmBuffer(SymPic, Manager.Strip.GlyphView); });
    // The picture is loaded once and the paint handler keeps its own copy of the bitmap. When the
    // file cannot be read, the panel shows its plain background colour and the screen on it still
    // works.
    const wxImage skin(core::ToFsPath(EbmProgramFile(core::JoinPath("icons", "ebm.jpg"))));
    const wxBitmap skinBitmap = skin.IsOk() ? wxBitmap(skin) : wxBitmap();
    SkinPic->Bind(wxEVT_PAINT, [this, skinBitmap](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(SkinPic);
        dc.SetBackground(wxBrush(SkinPic->GetBackgroundColour()));
        dc.Clear();
        if (skinBitmap.IsOk()) dc.DrawBitmap(skinBitmap, 0, 0);
    });
    // Mirror sets the selection again after the pick. That does not loop, because a selection set
    // by code sends no list box event.
    InstalledFonts->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        Manager.PickInstalledFont(InstalledFonts->GetSelection());
        Mirror();
    });
    ExtractedFontNames->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        Manager.PickFoundFont(ExtractedFontNames->GetSelection());
        Mirror();
    });
    LoadFontB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadFontFileFromDialog(); });
    // Makes a handler from a manager method without arguments: call it, then mirror. The inner
    // lambda copies the method pointer, so it stays valid after this function returns.
    const auto run = [this](void (EbmFontManager::*step)()) {
        return [this, step](wxCommandEvent&) {
            (Manager.*step)();
            Mirror();
        };
    };
    AddFont->Bind(wxEVT_BUTTON, run(&EbmFontManager::AddFont));
    RenameB->Bind(wxEVT_BUTTON, run(&EbmFontManager::RenameFont));
    Remove->Bind(wxEVT_BUTTON, run(&EbmFontManager::RemoveFont));
    PrintWidthTableB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowWidthTable(); });
    SelectedTextPrevB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PreviewSelectedText(); });
    // The current paragraph is read at the moment of the click, not when the handler is bound. No
    // range check is made here; Mirror disables the buttons according to the preview state.
    NextPar->Bind(wxEVT_BUTTON,
                  [this](wxCommandEvent&) { ShowParagraph(EbmPreview().Paragraph + 1); });
    PreviousPar->Bind(wxEVT_BUTTON,
                      [this](wxCommandEvent&) { ShowParagraph(EbmPreview().Paragraph - 1); });
    // The manager is closed while the controls still exist. The pointer is cleared at once, so a
    // Show during the delayed destruction makes a new window instead of raising the dying one.
    // Skipping the event lets the default handler destroy the frame.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        Manager.Close();
        if (TheEbmManager == this) TheEbmManager = nullptr;
        e.Skip();
    });
}

// The toolkit's scroll bar reports the kind of each action: arrows, page
// areas and the box map onto the strip's own handling of them.
void FranklinManF::BindScrollEvents() {
    // Shared ending of the scroll actions: the toolkit has moved its own box, so the strip's model
    // is written back over it before the rest is mirrored.
    const auto after = [this] {
        SyncScrollBar();
        Mirror();
    };
    HScroll->Bind(wxEVT_SCROLL_LINEDOWN, [this, after](wxScrollEvent&) {
        Scroller.ArrowClicked(+1);
        after();
    });
    HScroll->Bind(wxEVT_SCROLL_LINEUP, [this, after](wxScrollEvent&) {
        Scroller.ArrowClicked(-1);
        after();
    });
    HScroll->Bind(wxEVT_SCROLL_PAGEDOWN, [this, after](wxScrollEvent&) {
        Scroller.PageClicked(+1);
        after();
    });
    HScroll->Bind(wxEVT_SCROLL_PAGEUP, [this, after](wxScrollEvent&) {
        Scroller.PageClicked(-1);
        after();
    });
    // While the box is dragged just the strip is redrawn, and Update paints it at once instead of
    // waiting for the queue. The scroll bar is not written to here, so the box is not moved under
    // the user's pointer; the release brings everything into line.
    HScroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        Scroller.BoxDragged(e.GetPosition());
        FontPic->Refresh();
        FontPic->Update();
    });
    HScroll->Bind(wxEVT_SCROLL_THUMBRELEASE, [this, after](wxScrollEvent&) {
        Scroller.BoxReleased();
        after();
    });
    FontPic->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        Scroller.MouseDown(e.GetX());
        Mirror();
    });
    // The right button picks a glyph in the same way as the left one.
    FontPic->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        Scroller.MouseDown(e.GetX());
        Mirror();
    });
}

void FranklinManF::BindScreenEvents() {
    FranklinScreen->Bind(wxEVT_PAINT, &FranklinManF::PaintScreen, this);
    FranklinScreen->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        // Translates the toolkit's codes to the key values that TurnPageByKey expects, with 0 for
        // any other key. Those are skipped so that the toolkit can handle them as usual.
        const int key = e.GetKeyCode() == WXK_PAGEDOWN ? PageDownKey
                        : e.GetKeyCode() == WXK_PAGEUP ? PageUpKey
                                                       : 0;
        if (key == 0) return e.Skip();
        if (TurnPageByKey(key)) FranklinScreen->Refresh();
    });
    FranklinScreen->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        const EbmPreviewState& s = EbmPreview();
        // The namespace is written out because the member of the same name hides the function. The
        // zone is stored, and a click below acts on the stored value, not on its own coordinates.
        ScreenClickZone = devwriters::ScreenClickZone(s.PageCount, s.CurrentPage, e.GetY(),
                                                      FranklinScreenMetrics().Height);
        SetPointer(ScreenClickZone);
    });
    FranklinScreen->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        // Takes the focus even when the click turns no page, so that the page keys work from then
        // on.
        FranklinScreen->SetFocus();
        if (TurnPageByClick(ScreenClickZone)) FranklinScreen->Refresh();
    });
}

// When the pointer file cannot be loaded, the method leaves the previous cursor in place.
void FranklinManF::SetPointer(const std::string& zone) {
    const std::string file = EbmProgramFile(PointerFile(PointerForZone(zone)));
    wxImage image;
    if (!image.LoadFile(core::ToFsPath(file), wxBITMAP_TYPE_CUR)) return;
    FranklinScreen->SetCursor(wxCursor(image));
}

void FranklinManF::PaintScreen(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(FranklinScreen);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const EbmPreviewState& s = EbmPreview();
    const wxBitmap bitmap = EbmBufferBitmap(s.Screen);
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0);
    // Without page numbers the page picture alone is the finished screen.
    if (!s.PageNumbersShown) return;
    // The page number and count stand on the screen's bottom margin, placed
    // on the device picture as the device shows them.
    wxFont font = GetFont();
    // A width of 0 leaves the character width to the toolkit; the height is fixed at 10 pixels.
    font.SetPixelSize(wxSize(0, 10));
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    // The offset counts from the top of the device picture, and the panel starts 30 pixels lower,
    // so those 30 are taken off.
    const int top = PageNumberTopOffset - EbmScreenTop;
    const wxSize number = dc.GetTextExtent(s.PageNumberText);
    const wxSize count = dc.GetTextExtent(s.PageCountText);
    // The left edge and width given are those of the device picture as seen from the panel: it
    // runs from -25 to 225. The measured text widths are passed along for the placing.
    dc.DrawText(s.PageNumberText, PageNumberLeft(-EbmScreenLeft, EbmSkinWidth, number.x), top);
    dc.DrawText(s.PageCountText, PageCountLeft(-EbmScreenLeft, EbmSkinWidth, count.x), top);
}

// The toolkit's last reachable position is range minus thumb size. With a thumb of 1, a maximum of
// 40 needs a range of 41 to make position 40 reachable. A negative maximum counts as 0, which
// leaves position 0 alone.
void FranklinManF::SyncScrollBar() {
    const devfonts::ScrollBarModel& m = Manager.Strip.Scroll;
    HScroll->SetScrollbar(m.Value, 1, std::max(m.Maximum, 0) + 1, m.LargeChange);
}

// Call this after any change of the manager's state that the controls show. It sends no selection
// or text events, so handlers can call it without starting themselves again.
void FranklinManF::Mirror() {
    const auto fill = [](wxListBox* list, const std::vector<std::string>& lines, int selected) {
        wxArrayString items;
        for (const std::string& line : lines) items.Add(core::AnsiToWx(line));
        // The list is refilled only when its lines differ, which avoids flicker and keeps its
        // scroll position after a mere change of selection.
        if (list->GetStrings() != items) list->Set(items);
        // An index outside the lines clears the selection: with 3 lines, 0 to 2 select and -1 or 3
        // do not.
        if (selected >= 0 && selected < static_cast<int>(lines.size()))
            list->SetSelection(selected);
        else
            list->SetSelection(wxNOT_FOUND);
    };
    fill(InstalledFonts, Manager.InstalledFonts, Manager.InstalledSelected);
    fill(ExtractedFontNames, Manager.ExtractedFontNames, Manager.FoundSelected);
    RenameB->Enable(Manager.RenameRemoveEnabled);
    Remove->Enable(Manager.RenameRemoveEnabled);
    SetTitle(core::AnsiToWx(Manager.Caption));
    SymASCIINum->ChangeValue(Manager.Strip.SymASCIINum);
    SymbSize->ChangeValue(Manager.Strip.SymbSize);
    NextPar->Enable(EbmPreview().NextEnabled);
    PreviousPar->Enable(EbmPreview().PreviousEnabled);
    SyncScrollBar();
    // Refresh only marks the panels; the painting follows when the event loop gets to it.
    for (wxPanel* p : {FontPic, SymPic, FranklinScreen}) p->Refresh();
}

void FranklinManF::Franklin_MakeInstalledFontsList(bool keepExportSelection) {
    Manager.MakeInstalledFontsList(keepExportSelection);
    Mirror();
}

void FranklinManF::LoadFontFileFromDialog() {
    wxFileDialog dialog(
        this, "", core::ToFsPath(core::Settings().PalmFontFolder), "",
        "all EBM font files(*.seb;*.fnt;*.fns)|*.seb;*.fnt;*.fns|EbmDoc "
        "files(*.fnt)|*.fnt|single EBM font files (Foliocrafter format)(*.fns)|*.fns",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A cancel returns before the manager is called, so the loaded fonts stay as they are.
    if (dialog.ShowModal() != wxID_OK) return;
    OpenFontFile(core::FromFsPath(dialog.GetPath().utf8_string()));
}

// Entry point for a path that is already known. The manager's method shares its name with this
// window's dialog method but takes the chosen path.
void FranklinManF::OpenFontFile(const std::string& path) {
    Manager.LoadFontFileFromDialog(path);
    Mirror();
}

void FranklinManF::DropFiles(const std::vector<std::string>& files) {
    Manager.DropFiles(files);
    Mirror();
}

void FranklinManF::ShowWidthTable() {
    devfonts::WidthTableF::ShowListing(this, " Font Width Table", Manager.WidthTableText());
}

// Without a document the type is "None". The html is read just for a selection of type "Text"; for
// other types the manager gets the type and an empty string.
void FranklinManF::PreviewSelectedText() {
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    const html::Selection selection = html::GetSelection(doc);
    const std::string type = doc ? selection.Type() : "None";
    Manager.PreviewSelectedText(type, type == "Text" ? selection.CreateRange().HtmlText() : "");
    FranklinScreen->SetFocus();
}

// The preview is moved first, because Mirror reads its state to enable the two paragraph buttons.
// The focus goes back to the screen last, since the clicked button had taken it and the page keys
// need it.
void FranklinManF::ShowParagraph(int32_t paragraph) {
    ShowFranklinPreview(paragraph);
    Mirror();
    FranklinScreen->SetFocus();
}

}  // namespace devwriters
