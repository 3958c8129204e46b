/*
 * Provides the main tools window and connects its menus, toolbar, buttons and fields to the
 * program's logic. Controls are registered by name through Add, and the logic reads and writes
 * them as text by that name, with ToolsWindow() as its way to this object. User commands run the
 * other way, from the handlers bound in BindCommands and RunTool to free functions or to the other
 * windows. StartLeafsprout installs the hooks, starts the logic and fills the controls from the
 * settings, in that order; OnClose reads the controls back and takes everything down.
 */
#include "leafsprout/forms/ToolsF.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/PdfOpen.h"
#include "leafsprout/ToolActions.h"
#include "leafsprout/ToolsRules.h"
#include "leafsprout/forms/AdvancedF.h"
#include "leafsprout/forms/OutSumF.h"
#include "leafsprout/forms/PageWindowF.h"
#include "leafsprout/forms/PgPrevF.h"
#include "leafsprout/forms/TitleF.h"

namespace leafsprout {

namespace {

// Set by Load once the constructor has returned, so it is still null while the window is being
// built. OnClose clears it before the frame is destroyed.
ToolsF* theToolsWindow = nullptr;

wxArrayString Choices(const std::vector<std::string>& items) {
    wxArrayString out;
    for (const std::string& item : items) out.Add(core::AnsiToWx(item));
    return out;
}

std::vector<std::string> ReaderNames() {
    std::vector<std::string> names;
    for (const ReaderModel& r : ReaderModels()) names.emplace_back(r.Name);
    return names;
}

// The target looks the window up at the time of the drop instead of keeping a pointer, so a drop
// after OnClose is refused and does not reach a dying window.
class ToolsDropTarget : public wxFileDropTarget {
  public:
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        return theToolsWindow && theToolsWindow->OpenDroppedFiles(files);
    }
};

IPageWindow* MakePageWindow() {
    PageWindowF* page = PageWindowF::Load();
    // The page window goes one pixel to the right of the tools window, with their tops level:
    // tools at x 1 and 400 wide put the page at 402. Without a tools window it stays where it is.
    if (theToolsWindow)
        page->Move(theToolsWindow->GetPosition().x + theToolsWindow->GetSize().x + 1,
                   theToolsWindow->GetPosition().y);
    return page;
}

void ClosePreviewAndSummary() {
    // Close(true) tells the window that it may not refuse. Current() is asked each time because
    // the window may never have been opened, or may have been closed by the user.
    if (PgPrevF::Current()) PgPrevF::Current()->Close(true);
    if (OutSumF::Current()) OutSumF::Current()->Close(true);
}
void CloseTitleWindow() {
    if (TitleF::Current()) TitleF::Current()->Close(true);
}
void ShowTitleWindow() {
    TitleF::Load();
}

// Toolbar ids count up from here by button index. The menu ids below end at wxID_HIGHEST + 14, so
// the two ranges stay apart; they must, since wxWidgets uses one event type for menu items and
// tools.
constexpr int FirstToolId = wxID_HIGHEST + 100;

// Menu item ids.
enum : int {
    IdOpen = wxID_HIGHEST + 1,
    IdExit,
    IdFitBox,
    IdReaderBox,
    IdParticular,
    IdPreview,
    IdAdvanced,
    IdSaveAuto,
    IdSaveDialog,
    IdShowImages,
    IdDeleteImages,
    IdMakeBook,
    IdTestBook,
    IdSummary
};

}  // namespace

ToolsF* ToolsF::Load() {
    // A new window is only built here, not shown or filled; StartLeafsprout does both afterwards.
    if (!theToolsWindow) theToolsWindow = new ToolsF();
    return theToolsWindow;
}

ToolsF* ToolsF::Current() {
    return theToolsWindow;
}

// The order matters: BindCommands uses the named controls without a null test, so BuildControls
// has to come first. The window is announced to the logic last, when its menus, toolbar and
// controls can all be used.
ToolsF::ToolsF() : wxFrame(nullptr, wxID_ANY, " Leafsprout") {
    BuildMenus();
    BuildToolbar();
    BuildControls();
    CreateStatusBar(1);
    BindCommands();
    SetDropTarget(new ToolsDropTarget);
    SetToolsWindow(this);
}

ToolsF::~ToolsF() {
    // Both pointers are normally cleared in OnClose already. The comparisons cover a frame
    // destroyed without a close event and leave a newer window's registration alone.
    if (ToolsWindow() == this) SetToolsWindow(nullptr);
    if (theToolsWindow == this) theToolsWindow = nullptr;
}

wxWindow* ToolsF::Add(const std::string& name, wxWindow* control) {
    // A name used twice would leave only the later control reachable. The control is returned so
    // that a call can stand inside a row of the layout.
    controls_[name] = control;
    control->SetName(name);
    return control;
}

wxWindow* ToolsF::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    // An unknown name gives null, and the text and state methods below then do nothing or return
    // an empty string.
    return found == controls_.end() ? nullptr : found->second;
}

void ToolsF::BuildMenus() {
    // The text after each tab sets the shortcut key as well as showing it. The order in which the
    // menus are appended is also used by EnableControl, which addresses them by position: File 0,
    // Box 1, Page 2, eBook 3.
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(IdOpen, "open\tF2");
    file->AppendSeparator();
    file->Append(IdExit, "exit");
    auto* box = new wxMenu;
    box->Append(IdFitBox, "reader size (fit)");
    box->Append(IdReaderBox, "reader size");
    box->Append(IdParticular, "set particular box\tF3");
    auto* page = new wxMenu;
    page->Append(IdPreview, "page preview\tF4");
    page->Append(IdAdvanced, "advanced settings\tF5");
    page->AppendSeparator();
    page->Append(IdSaveAuto, "save selection as image (auto)\tF6");
    page->Append(IdSaveDialog, "save selection as image (dialog)");
    page->Append(IdShowImages, "show image dir");
    page->Append(IdDeleteImages, "delete all images");
    auto* book = new wxMenu;
    book->Append(IdMakeBook, "make eBook\tF9");
    book->Append(IdTestBook, "test eBook\tF11");
    book->AppendSeparator();
    book->Append(IdSummary, "show output summary\tF12");
    bar->Append(file, "File");
    bar->Append(box, "Box");
    bar->Append(page, "Page");
    bar->Append(book, "eBook");
    SetMenuBar(bar);
}

void ToolsF::BuildToolbar() {
    Toolbar1 = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    const std::map<std::string, wxArtID> art = {{"Open", wxART_FILE_OPEN},
                                                {"ReaderSizeBoxFit", wxART_REPORT_VIEW},
                                                {"ReaderSizeBox", wxART_LIST_VIEW},
                                                {"ShowPagePreview", wxART_FIND},
                                                {"ShowOutputSummary", wxART_INFORMATION},
                                                {"SaveSelection", wxART_FILE_SAVE},
                                                {"SaveSelectionDialog", wxART_FILE_SAVE_AS},
                                                {"MakeBook", wxART_EXECUTABLE_FILE}};
    const std::vector<ToolButton>& buttons = ToolbarButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A button whose key has no picture in this table still appears, with the missing-image
        // symbol.
        const auto found = art.find(buttons[i].Key);
        Toolbar1->AddTool(
            FirstToolId + static_cast<int>(i), buttons[i].Key,
            wxArtProvider::GetBitmapBundle(found == art.end() ? wxART_MISSING_IMAGE : found->second,
                                           wxART_TOOLBAR),
            buttons[i].Tooltip);
    }
    // Tools added before this call become visible only through it.
    Toolbar1->Realize();
    Toolbar1->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
        // An id below FirstToolId turns into a huge unsigned number here, so the single comparison
        // rejects ids on either side of the range.
        const size_t at = static_cast<size_t>(e.GetId() - FirstToolId);
        if (at < ToolbarButtons().size()) RunTool(ToolbarButtons()[at].Key);
    });
}

void ToolsF::RunTool(const std::string& key) {
    // The table is matched by key, so the order of ToolbarButtons() can change without touching
    // it. The preview counts pages from 1 while CurrentPageIndex counts from 0: index 0 asks for
    // page 1.
    const std::map<std::string, std::function<void()>> actions = {
        {"Open", [this] { OpenPdfWithDialog(); }},
        {"ReaderSizeBoxFit", [] { FitSelectionToReader("ReaderSizeFit"); }},
        {"ReaderSizeBox", [] { FitSelectionToReader("ReaderSize"); }},
        {"ShowPagePreview",
         [this] { PreviewPage(static_cast<int16_t>(Leaf().View.CurrentPageIndex + 1)); }},
        {"ShowOutputSummary", [this] { ShowOutputSummary(); }},
        {"SaveSelection", [this] { SaveSelectionAsImage(""); }},
        {"SaveSelectionDialog", [this] { SaveSelectionWithDialog(); }},
        {"MakeBook", [] { StartBookMaking(false); }}};
    // A key that is none of these does nothing.
    const auto found = actions.find(key);
    if (found != actions.end()) found->second();
}

// The inverse of the toolbar handler's subtraction: the button at index 3 has the id FirstToolId +
// 3. A key that is not on the toolbar gives wxID_NONE.
int ToolsF::ToolId(const std::string& key) const {
    const std::vector<ToolButton>& buttons = ToolbarButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (key == buttons[i].Key) return FirstToolId + static_cast<int>(i);
    return wxID_NONE;
}

void ToolsF::BuildControls() {
    // The names given here are the contract with the rest of the program: BindCommands, the
    // settings methods and the logic find the controls by them, so a renamed control has to be
    // renamed there too.
    auto* p = new wxPanel(this);
    // Each field is wide enough for the widest text it shows, with a
    // character's room more: the toolkit measures its frame only once shown.
    auto text = [&](const std::string& name, const char* first, const char* widest) {
        // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, on which the zoom
        // and page fields depend.
        auto* field = new wxTextCtrl(p, wxID_ANY, first, wxDefaultPosition, wxDefaultSize,
                                     wxTE_PROCESS_ENTER);
        // For a widest text of "8888" the room measured is that of five digits;
        // GetSizeFromTextSize then adds the control's own borders.
        const wxSize room = field->GetTextExtent(std::string(widest) + "8");
        field->SetMinSize(wxSize(field->GetSizeFromTextSize(room).x, -1));
        return Add(name, field);
    };
    auto button = [&](const std::string& name, const char* caption) {
        return Add(name, new core::NarrowButton(p, wxID_ANY, caption));
    };
    auto label = [&](const char* caption) { return new wxStaticText(p, wxID_ANY, caption); };
    auto row = [](std::initializer_list<wxWindow*> items) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* w : items) sizer->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        return sizer;
    };
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(row({button("OpenB", "open pdf"), button("ExitB", "exit")}), 0, wxALL, 4);

    // This list can also be typed into, unlike the two read-only ones below. Controls that are
    // placed with Control(name) must be added before their row is built, or the row would receive
    // a null pointer.
    Add("ReaderListL", new wxComboBox(p, wxID_ANY, "REB1200", wxDefaultPosition, wxDefaultSize,
                                      Choices(ReaderNames())));
    all->Add(row({label("reader"), Control("ReaderListL"), text("rWidthT", "600", "8888"),
                  label("x"), text("rHeightT", "800", "8888")}),
             0, wxALL, 4);
    all->Add(row({label("box"), text("pWidthT", "600", "8888"), label("x"),
                  text("pHeightT", "800", "8888")}),
             0, wxALL, 4);
    Add("ScreenL", new wxComboBox(p, wxID_ANY, "16 colors", wxDefaultPosition, wxDefaultSize,
                                  Choices(ColourChoices()), wxCB_READONLY));
    Add("GrayScaleB", new wxCheckBox(p, wxID_ANY, "grayscale"));
    Add("EqualizeB", new wxCheckBox(p, wxID_ANY, "equalize"));
    all->Add(row({Control("ScreenL"), Control("GrayScaleB"), Control("EqualizeB")}), 0, wxALL, 4);
    Add("ShowPreviewB", new wxCheckBox(p, wxID_ANY, "show book preview"));
    Add("BoxOptL", new wxComboBox(p, wxID_ANY, "pdf page", wxDefaultPosition, wxDefaultSize,
                                  Choices(BoxOptions()), wxCB_READONLY));
    all->Add(row({Control("ShowPreviewB"), Control("BoxOptL")}), 0, wxALL, 4);

    all->Add(row({label("page"), text("CurPdfPgNumB", "600", "88888"), label("of"),
                  text("TotPdfPgNumT", "600", "88888"),
                  // Points with their fractions, six digits each (595.276x841.89 for A4).
                  text("PdfPgSizeT", "600x800", "8888.88x8888.88")}),
             0, wxALL, 4);
    Add("PdfScroll", new wxScrollBar(p, wxID_ANY, wxDefaultPosition, wxSize(220, -1)));
    Add("PgScrl", new wxScrollBar(p, wxID_ANY, wxDefaultPosition, wxSize(220, -1)));
    all->Add(row({label("pages"), Control("PdfScroll")}), 0, wxALL, 4);
    all->Add(row({label("scroll"), Control("PgScrl")}), 0, wxALL, 4);
    Add("ZoomSlider",
        new wxSlider(p, wxID_ANY, 80, LeastZoom, MostZoom, wxDefaultPosition, wxSize(160, -1)));
    all->Add(row({label("zoom"), button("ZoomDownB", "-"), text("ZoomT", "100", "8888"),
                  button("ZoomUpB", "+"), Control("ZoomSlider")}),
             0, wxALL, 4);

    // The grid fills from left to right in four columns: caption, set, unset and an extra field. A
    // row without the extra gets a spacer in its place; otherwise the next caption would move up
    // into the empty cell.
    auto* boxes = new wxFlexGridSizer(4, 4, 4);
    auto boxRow = [&](const char* caption, const std::string& set, const std::string& unset,
                      const char* unsetCaption, wxWindow* extra) {
        boxes->Add(label(caption), 0, wxALIGN_CENTER_VERTICAL);
        boxes->Add(button(set, "set"));
        boxes->Add(button(unset, unsetCaption));
        if (extra)
            boxes->Add(extra, 0, wxALIGN_CENTER_VERTICAL);
        else
            boxes->AddSpacer(1);
    };
    boxRow("regular box", "SetRegularBoxB", "UnSetRegularBoxB", "rem", nullptr);
    boxRow("odd pages", "SetBoxForOddB", "UnSetBoxForOddB", "rem", nullptr);
    boxRow("even pages", "SetBoxForEvenB", "UnSetBoxForEvenB", "rem", nullptr);
    boxRow("this page", "SetBoxForChosenB", "UnSetBoxForChosenB", "clear all",
           text("BoxPdfPgNumT", "600", "88888"));
    boxRow("exclude page", "SetExcludeB", "ClearAllExcludedB", "clear all",
           text("ExcludePgT", "600", "88888"));
    all->Add(boxes, 0, wxALL, 4);
    all->Add(row({button("MakeBookB", "make book"), button("TestBookB", "test book"),
                  button("OutputSummaryB", "show output summary")}),
             0, wxALL, 4);
    Add("BookProg", new wxGauge(p, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 12)));
    all->Add(Control("BookProg"), 0, wxEXPAND | wxALL, 4);
    p->SetSizer(all);
    // The panel covers the frame's client area and would receive the drops there, so it needs a
    // target too. A window owns its drop target, hence a second object and not the frame's.
    p->SetDropTarget(new ToolsDropTarget);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(p, 1, wxEXPAND);
    SetSizerAndFit(frame);
}

void ToolsF::BindCommands() {
    auto onButton = [this](const std::string& name, std::function<void()> action) {
        // The action is copied into the handler, which outlives this call. The name must belong to
        // a control made in BuildControls, as the result is used without a test.
        Control(name)->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
    };
    onButton("OpenB", [this] { OpenPdfWithDialog(); });
    onButton("ExitB", [this] { Close(); });
    onButton("SetRegularBoxB", [] { SetRegularBox(); });
    onButton("UnSetRegularBoxB", [] { UnsetRegularBox(); });
    // Both set buttons call the same routine and pass it no parity, while the two unset buttons
    // name theirs.
    onButton("SetBoxForOddB", [] { SetParityBox(); });
    onButton("SetBoxForEvenB", [] { SetParityBox(); });
    onButton("UnSetBoxForOddB", [] { UnsetParityBox("odd"); });
    onButton("UnSetBoxForEvenB", [] { UnsetParityBox("even"); });
    onButton("SetBoxForChosenB", [] { SetParticularBox(); });
    onButton("UnSetBoxForChosenB", [] { ClearParticularBoxes(); });
    onButton("SetExcludeB", [] { ExcludeCurrentPage(); });
    onButton("ClearAllExcludedB", [] { ClearExcludedPages(); });
    onButton("MakeBookB", [] { StartBookMaking(false); });
    onButton("TestBookB", [] { StartBookMaking(true); });
    onButton("OutputSummaryB", [this] { ShowOutputSummary(); });
    onButton("ZoomDownB", [] { ZoomBy(-1); });
    onButton("ZoomUpB", [] { ZoomBy(1); });
    // The zoom and page fields act on Enter only, so a half-typed number is not applied.
    Control("ZoomT")->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { ZoomFromText(); });
    Control("CurPdfPgNumB")->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { PageFromText(); });
    Control("ZoomSlider")->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        ZoomTo(static_cast<wxSlider*>(Control("ZoomSlider"))->GetValue());
    });
    Control("ReaderListL")->Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) { ApplyReader(false); });
    // This event comes when a scroll has ended, so dragging through many pages does not load each
    // one on the way.
    Control("PdfScroll")->Bind(wxEVT_SCROLL_CHANGED, [](wxScrollEvent&) { GoToScrolledPage(); });
    Control("PgScrl")->Bind(wxEVT_SCROLL_CHANGED, [](wxScrollEvent&) { ScrollPageView(); });
    const std::map<int, std::function<void()>> menu = {
        {IdOpen, [this] { OpenPdfWithDialog(); }},
        {IdExit, [this] { Close(); }},
        {IdFitBox, [] { FitSelectionToReader("ReaderSizeFit"); }},
        {IdReaderBox, [] { FitSelectionToReader("ReaderSize"); }},
        {IdParticular, [] { SetParticularBox(); }},
        {IdPreview,
         [this] { PreviewPage(static_cast<int16_t>(Leaf().View.CurrentPageIndex + 1)); }},
        {IdAdvanced, [this] { OpenAdvancedSettings(); }},
        {IdSaveAuto, [this] { SaveSelectionAsImage(""); }},
        {IdSaveDialog, [this] { SaveSelectionWithDialog(); }},
        {IdShowImages, [] { ShowImagesFolder(); }},
        {IdDeleteImages, [] { DeleteAllImages(); }},
        {IdMakeBook, [] { StartBookMaking(false); }},
        {IdTestBook, [] { StartBookMaking(true); }},
        {IdSummary, [this] { ShowOutputSummary(); }},
    };
    // Each action is copied into its handler because the table is local and gone when this method
    // returns. The id limits a handler to its own menu item.
    for (const auto& [id, action] : menu)
        Bind(
            wxEVT_MENU, [action = action](wxCommandEvent&) { action(); }, id);
    Bind(wxEVT_CLOSE_WINDOW, &ToolsF::OnClose, this);
    Bind(wxEVT_ICONIZE, &ToolsF::OnIconize, this);
}

std::string ToolsF::ControlText(const std::string& name) {
    // The summary window's "auto refresh" also refreshes the page preview.
    if (name == "AutoRefreshB")
        return OutSumF::Current() && OutSumF::Current()->AutoRefresh() ? "1" : "0";
    // The casts find out what kind of control it is. Check boxes read as "1" or "0", bars, slider
    // and gauge as their position in digits; a button or an unknown name falls through to the
    // empty string.
    wxWindow* c = Control(name);
    if (auto* t = dynamic_cast<wxTextCtrl*>(c)) return core::WxToAnsi(t->GetValue());
    if (auto* b = dynamic_cast<wxComboBox*>(c)) return core::WxToAnsi(b->GetValue());
    if (auto* k = dynamic_cast<wxCheckBox*>(c)) return k->GetValue() ? "1" : "0";
    if (auto* s = dynamic_cast<wxScrollBar*>(c)) return std::to_string(s->GetThumbPosition());
    if (auto* z = dynamic_cast<wxSlider*>(c)) return std::to_string(z->GetValue());
    if (auto* g = dynamic_cast<wxGauge*>(c)) return std::to_string(g->GetValue());
    return {};
}

// Writing a control from the program must not look like a user's action. ChangeValue sends no
// event, and the combo boxes, whose SetValue does send a text event, are bound for list choices
// only, so no command runs from here.
void ToolsF::SetControlText(const std::string& name, const std::string& text) {
    wxWindow* c = Control(name);
    const int number = static_cast<int>(core::LeadingNumber(text));
    if (auto* t = dynamic_cast<wxTextCtrl*>(c))
        t->ChangeValue(core::AnsiToWx(text));
    else if (auto* b = dynamic_cast<wxComboBox*>(c))
        b->SetValue(core::AnsiToWx(text));
    else if (auto* k = dynamic_cast<wxCheckBox*>(c))
        k->SetValue(text == "1");
    else if (auto* s = dynamic_cast<wxScrollBar*>(c))
        s->SetThumbPosition(number);
    else if (auto* z = dynamic_cast<wxSlider*>(c))
        z->SetValue(number);
    else if (auto* g = dynamic_cast<wxGauge*>(c))
        g->SetValue(std::clamp(number, 0, g->GetRange()));
}

void ToolsF::SetControlColour(const std::string& name, uint32_t colour) {
    if (wxWindow* c = Control(name)) {
        // The colour holds red in its lowest byte, then green, then blue: 0x0000FF is pure red and
        // 0xFF0000 pure blue.
        c->SetForegroundColour(
            wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        c->Refresh();
    }
}

void ToolsF::EnableControl(const std::string& name, bool enabled) {
    // These names stand for whole menus, not for controls in the map; the numbers are the
    // positions given by BuildMenus, so a menu inserted there shifts them.
    static const std::map<std::string, int> menus = {{"uMnBox", 1}, {"uMnPage", 2}, {"uMnBook", 3}};
    const auto menu = menus.find(name);
    if (menu != menus.end()) {
        GetMenuBar()->EnableTop(menu->second, enabled);
        // The toolbar's buttons follow the menus that hold the same commands.
        for (const ToolButton& b : ToolbarButtons())
            if (name == b.Menu) Toolbar1->EnableTool(ToolId(b.Key), enabled);
        return;
    }
    if (wxWindow* c = Control(name)) c->Enable(enabled);
}

// A scroll bar has no minimum of its own. With a thumb of 1 and a range of maximum - minimum + 1
// its last position is maximum - minimum, so 1 to 600 gives positions 0 to 599; the call also puts
// the thumb back to 0. The slider keeps the true limits, and the gauge gets a range of at least 1
// even when both ends are equal.
void ToolsF::SetControlRange(const std::string& name, int minimum, int maximum) {
    wxWindow* c = Control(name);
    if (auto* s = dynamic_cast<wxScrollBar*>(c))
        s->SetScrollbar(0, 1, maximum - minimum + 1, 10);
    else if (auto* z = dynamic_cast<wxSlider*>(c))
        z->SetRange(minimum, maximum);
    else if (auto* g = dynamic_cast<wxGauge*>(c))
        g->SetRange(std::max(1, maximum - minimum));
}

void ToolsF::SetStatusText(const std::string& text) {
    // The base class has to be named, because this method hides the frame's own one of the same
    // name.
    wxFrame::SetStatusText(core::AnsiToWx(text));
}

bool ToolsF::OpenDroppedFiles(const wxArrayString& files) {
    // Only the first of several files is opened.
    if (files.empty()) return false;
    // The path is passed on as UTF-8, the form in which the file dialogs below also hand theirs to
    // FromFsPath.
    OpenDropped(std::string(files[0].utf8_str()));
    return true;
}

void ToolsF::OpenDropped(const std::string& fsPath) {
    OpenPdf(core::FromFsPath(fsPath));
}

void ToolsF::ChooseReader(const std::string& model) {
    // Setting the text does not raise the list's event, so the reader is applied by hand, with the
    // same argument as a choice by the user.
    SetControlText("ReaderListL", model);
    ApplyReader(false);
}

void ToolsF::OpenPdfWithDialog() {
    wxFileDialog dialog(this, "open pdf-file", core::PathToWx(Leaf().Settings.LastPdfFolder), "",
                        "Acrobat Files (*.pdf)|*.pdf", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return;
    OpenPdf(core::FromFsPath(core::WxToUtf8(dialog.GetPath())));
}

void ToolsF::PreviewPage(int16_t pageNumber) {
    PgPrevF::ShowPagePreview(pageNumber);
}

void ToolsF::OpenAdvancedSettings() {
    // Without a captured selection the dialog is not opened at all.
    if (!CaptureSelectionBitmap()) return;
    AdvancedF dialog(this);
    dialog.ShowModal();
}

void ToolsF::SaveSelectionAsImage(const std::string& name) {
    std::string path = name;
    // The namespace is needed to reach the free function; the bare name would call this method
    // again without end. The toolbar and the "auto" menu item pass an empty name, the dialog a
    // full path.
    leafsprout::SaveSelectionAsImage(path);
}

void ToolsF::SaveSelectionWithDialog() {
    // The folder is made before the dialog is built, so that the dialog can start in it. The
    // suggested name is the page number counted from 1, so index 41 suggests "42", and the filter
    // depends on the reader chosen at the moment.
    core::MakeDir(Leaf().Defs.SavedImagesFolder);
    wxFileDialog dialog(this, "Save selection as", core::PathToWx(Leaf().Defs.SavedImagesFolder),
                        std::to_string(Leaf().View.CurrentPageIndex + 1),
                        core::AnsiToWx(SaveDialogFilter(ControlText("ReaderListL"))), wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return;
    SaveSelectionAsImage(core::FromFsPath(core::WxToUtf8(dialog.GetPath())));
}

void ToolsF::StartBook(bool test) {
    StartBookMaking(test);
}

void ToolsF::ShowOutputSummary() {
    OutSumF::Load();
}

void ToolsF::ApplySettingsToControls() {
    const SettingsRecord& s = Leaf().Settings;
    // Only the value 1 ticks a box; any other number in the settings shows as unticked.
    SetControlText("GrayScaleB", s.GrayScale == 1 ? "1" : "0");
    SetControlText("EqualizeB", s.Equalize == 1 ? "1" : "0");
    SetControlText("ShowPreviewB", s.ShowBookPreview == 1 ? "1" : "0");
    SetControlText("ScreenL", s.ColourMode);
    SetControlText("ReaderListL", s.ReaderName);
    SetControlText("BoxOptL", s.BoxOption);
}

// The counterpart of ApplySettingsToControls: a setting added to one needs its line in the other.
// It has to run while the controls still exist, which is why OnClose calls it before the frame
// goes.
void ToolsF::ReadControlsToSettings() {
    SettingsRecord& s = Leaf().Settings;
    s.GrayScale = ControlText("GrayScaleB") == "1" ? 1 : 0;
    s.Equalize = ControlText("EqualizeB") == "1" ? 1 : 0;
    s.ShowBookPreview = ControlText("ShowPreviewB") == "1" ? 1 : 0;
    s.ColourMode = ControlText("ScreenL");
    s.ReaderName = ControlText("ReaderListL");
    s.BoxOption = ControlText("BoxOptL");
}

void ToolsF::OnIconize(wxIconizeEvent& event) {
    // The companion windows follow the tools window down and back up.
    const bool down = event.IsIconized();
    // A repeated event for the state already reached is ignored, so the companion windows are
    // shown or hidden only on a real change.
    if (down == windowsHidden_) return;
    windowsHidden_ = down;
    const ViewState& v = Leaf().View;
    // The view flags decide which windows take part, so that one not marked as shown does not come
    // up when the tools window is restored.
    if (v.PageWindowShown && PageWindowF::Current()) PageWindowF::Current()->Show(!down);
    if (v.TitleWindowShown && TitleF::Current()) TitleF::Current()->Show(!down);
    if (v.PreviewWindowShown && PgPrevF::Current()) PgPrevF::Current()->Show(!down);
    if (v.SummaryWindowShown && OutSumF::Current()) OutSumF::Current()->Show(!down);
}

void ToolsF::OnClose(wxCloseEvent& event) {
    // The companions close first, so the title window's own close step still finds the logic
    // running. The settings are filled from the controls before ExitLeafsproutLogic, which would
    // otherwise see the values from before the user's changes.
    ClosePreviewAndSummary();
    CloseTitleWindow();
    ReadControlsToSettings();
    ExitLeafsproutLogic();
    if (PageWindowF::Current()) PageWindowF::Current()->Close(true);
    // Both pointers are cleared before Skip() lets the default handler destroy the frame, so that
    // later lookups get null instead of a window on its way out.
    SetToolsWindow(nullptr);
    theToolsWindow = nullptr;
    event.Skip();
}

ToolsF* StartLeafsprout(const std::vector<std::string>& arguments) {
    // The PDF layer, the page window maker, the drop handler and the window hooks are all in place
    // before the logic starts, so it can call on them from its first step.
    InstallPdfLayer();
    SetPageWindowMaker(MakePageWindow);
    PageWindowF::SetDropHandler(
        [](const std::string& fsPath) { OpenPdf(core::FromFsPath(fsPath)); });
    SetBookStartWindows({ClosePreviewAndSummary, CloseTitleWindow, ShowTitleWindow});
    StartLeafsproutLogic();
    ToolsF* tools = ToolsF::Load();
    // The controls take their values from Leaf().Settings, so this comes after
    // StartLeafsproutLogic, and before FinishLeafsproutStart so that this step finds them filled.
    tools->ApplySettingsToControls();
    FinishLeafsproutStart();
    tools->Move(1, 1);
    tools->Show();
    // A PDF named on the command line opens as one dropped on the window.
    if (!arguments.empty() && !arguments.front().empty()) tools->OpenDropped(arguments.front());
    return tools;
}

}  // namespace leafsprout
