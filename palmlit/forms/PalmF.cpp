/*
 * Runs the window that makes Palm and Pocket PC books. The file type decides which devices are
 * offered and whether the cover shows; type, device and hyphenation then go through ApplyRules,
 * which reads the controls into a view, lets ApplyPalmOptionRules change it and shows the outcome.
 * Book name, file type and the latin option feed MakePalmFileName, which keeps PalmDbName,
 * PalmOutputPath and the output box together, and MakeBook builds its options from those members.
 * While open, the window lends callbacks to the cover, text and font code, and these must be
 * withdrawn before it goes.
 */
#include "palmlit/forms/PalmF.h"

#include <wx/display.h>

#include <algorithm>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/forms/FormText.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/PalmManF.h"
#include "lrf/LrfState.h"
#include "mainwin/EbookMakers.h"
#include "palmlit/PalmDocWriter.h"
#include "palmlit/PalmFontList.h"
#include "palmlit/PalmMake.h"
#include "palmlit/PalmMessages.h"
#include "palmlit/PalmNames.h"
#include "palmlit/PalmWindowSettings.h"
#include "palmlit/PalmlitHelp.h"
#include "palmlit/PmlWriter.h"
#include "textlib/Transliteration.h"

namespace palmlit {
namespace {

PalmF* ThePalmWindow = nullptr;

// The book name shows the book's letters.
std::string PalmText(const wxTextCtrl* box) {
    // Text boxes use the book's own conversion, whereas the lists below hold plain ANSI choices.
    return bookdoc::WxToBookText(box->GetValue());
}
std::string PalmText(const wxComboBox* box) {
    return core::WxToAnsi(box->GetValue());
}

wxComboBox* PalmList(wxWindow* parent, const std::vector<std::string>& items, const char* name) {
    wxArrayString choices;
    for (const std::string& item : items) choices.Add(core::AnsiToWx(item));
    // Read-only, so a later SetValue takes effect only for a text that is among the choices.
    auto* box = new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, choices,
                               wxCB_READONLY);
    box->SetName(name);
    return box;
}

// Puts a caption before a control in one row. A caller that has to hide the caption later passes
// `label` to receive it; the parent window owns both.
wxSizer* Labelled(wxWindow* parent, const char* caption, wxWindow* control,
                  wxStaticText** label = nullptr) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(parent, wxID_ANY, caption);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (label) *label = text;
    return row;
}

// Shows or hides two controls together. The second may be null, the first may not.
void ShowPair(wxWindow* a, wxWindow* b, bool shown) {
    a->Show(shown);
    if (b) b->Show(shown);
}

std::string HelpFile(const std::string& name) {
    return core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "help"), name);
}

}  // namespace

PalmF* PalmF::Current() {
    return ThePalmWindow;
}

PalmF* PalmF::Show(wxWindow* owner) {
    // The order matters: loading decides which controls show, fitting gives the frame its size,
    // and PlaceOver needs that size to centre it.
    if (!ThePalmWindow) {
        ThePalmWindow = new PalmF(owner);
        ThePalmWindow->LoadWindow();
        core::FitWindowToControls(ThePalmWindow);
        ThePalmWindow->PlaceOver(owner);
    }
    ThePalmWindow->wxFrame::Show();
    ThePalmWindow->Raise();
    return ThePalmWindow;
}

// Centred across the main window, 54 pixels below its top; then kept on the
// screen.
void PalmF::PlaceOver(wxWindow* owner) {
    if (!owner) return;
    const wxRect o = owner->GetScreenRect();
    const wxSize size = GetSize();
    // For example, an owner at x 100, 1000 wide, and a window 600 wide give 100 + (1000 - 600) / 2
    // = 300.
    wxPoint at(o.x + (o.width - size.x) / 2, o.y + 54);
    // GetFromWindow answers -1 for an owner that is on no display; the maximum turns that into
    // display 0.
    const wxRect screen =
        wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(owner))))
            .GetClientArea();
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow. A window 2000 wide on a screen from 0 to 1919 gives a bound of -81, raised
    // to 0, so its left edge stays visible.
    at.x = std::clamp(at.x, screen.x, std::max(screen.x, screen.GetRight() - size.x));
    at.y = std::clamp(at.y, screen.y, std::max(screen.y, screen.GetBottom() - size.y));
    Move(at);
}

// Floating over a parent is asked for only if there is one, since wxWidgets expects a parent with
// that style.
PalmF::PalmF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make Palm or Pocket PC book", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    BuildControls();
    BindEvents();
    Bind(wxEVT_CLOSE_WINDOW, &PalmF::OnClose, this);
}

PalmF::~PalmF() {
    // Matters when no close event came. After OnClose the pointer is null or belongs to a newer
    // window, and unbinding then would take away the callbacks that window has just set.
    if (ThePalmWindow == this) {
        ThePalmWindow = nullptr;
        UnbindWhenClosed();
    }
}

wxSizer* PalmF::BuildChoices(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* types = new wxBoxSizer(wxHORIZONTAL);
    FileTypeB = PalmList(
        panel, {FileTypeMobiPocket, FileTypePalmReader, FileTypePalmReaderPro, FileTypeSimplePrc},
        "FileTypeB");
    // A first filling that gives the list its size; FillDevices replaces it once the saved file
    // type is known.
    DeviceTypeL = PalmList(panel, PalmDeviceList(FileTypeMobiPocket), "DeviceTypeL");
    types->Add(Labelled(panel, "file type", FileTypeB), 1, wxRIGHT, 8);
    types->Add(Labelled(panel, "device", DeviceTypeL), 1);
    column->Add(types, 0, wxEXPAND | wxALL, 4);
    auto* name = new wxBoxSizer(wxHORIZONTAL);
    BookNameB = new wxTextCtrl(panel, wxID_ANY);
    BookNameB->SetName("BookNameB");
    LatB = new core::NarrowButton(panel, wxID_ANY, "lat");
    name->Add(Labelled(panel, "book name", BookNameB), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    name->Add(LatB, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(name, 0, wxEXPAND | wxALL, 4);
    return column;
}

wxSizer* PalmF::BuildOptions(wxWindow* panel) {
    auto* options = new wxBoxSizer(wxVERTICAL);
    ParIndB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(40, -1));
    options->Add(Labelled(panel, "paragraph indent (0-6) ", ParIndB), 0, wxBOTTOM, 4);
    // Takes the member pointer by reference, so one call creates the box, stores it in the member
    // and adds it to the column.
    auto check = [&](wxCheckBox*& box, const char* caption) {
        box = new wxCheckBox(panel, wxID_ANY, caption);
        options->Add(box, 0, wxBOTTOM, 3);
    };
    check(LatFileB, "latin filename");
    check(AutInBook, "author in book name");
    check(NoEmptyB, "remove empty lines");
    check(UseLongDashesB, "use long dashes");
    check(KeepPictureSizeB, "keep picture sizes");
    check(PalmHypC, "hyphenate");
    check(CSpotRunB, "file for CSpotRun");
    HypWidthB = PalmList(panel, {"160", "320"}, "HypWidthB");
    // The caption is kept in HypWidthL because ShowView hides it together with its list; the
    // margins row does the same.
    options->Add(Labelled(panel, "screen width", HypWidthB, &HypWidthL), 0, wxBOTTOM, 3);
    MarginsB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(40, -1));
    options->Add(Labelled(panel, "margins", MarginsB, &MarginsL), 0, wxBOTTOM, 3);
    InstFontL = new wxStaticText(panel, wxID_ANY, "installed fonts");
    AvaliableFonts = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(160, 70));
    FontManB = new wxButton(panel, wxID_ANY, "font manager");
    options->Add(InstFontL, 0);
    options->Add(AvaliableFonts, 0, wxEXPAND | wxBOTTOM, 3);
    options->Add(FontManB, 0);
    return options;
}

wxSizer* PalmF::BuildResult(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    FileSavedL = new wxStaticText(panel, wxID_ANY, MsgSaveFileAs(), wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    FileSavedB->SetName("FileSavedB");
    column->Add(FileSavedL, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(FileSavedB, 0, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    LoadB = new wxButton(panel, wxID_ANY, "load file");
    GoToB = new wxButton(panel, wxID_ANY, "go to file");
    MakeBookB = new wxButton(panel, wxID_ANY, "make book");
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean palm dir");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    // "load file" and "go to file" keep their room while hidden: "make book"
    // stays where the person found it after a make.
    for (wxButton* b : {LoadB, GoToB})
        buttons->Add(b, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    for (wxButton* b : {MakeBookB, DeleteFilesB, HelpB}) buttons->Add(b, 0, wxALL, 3);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    return column;
}

void PalmF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(BuildChoices(panel), 0, wxEXPAND);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(BuildOptions(panel), 1, wxALL, 4);
    CoverFr = new bookdoc::CoverThumbnailPanel(panel);
    // Keeps its room while hidden, so the options beside it don't shift when a file type shows no
    // cover.
    middle->Add(CoverFr, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 4);
    page->Add(middle, 1, wxEXPAND);
    page->Add(BuildResult(panel), 0, wxEXPAND);
    panel->SetSizer(page);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND);
    SetSizer(outer);
}

void PalmF::BindEvents() {
    FileTypeB->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnTypeChange(); });
    DeviceTypeL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnDeviceChange(); });
    PalmHypC->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnHyphenateClick(); });
    // Runs for typing and for SetValue, but not for ChangeValue; the methods below use ChangeValue
    // on this box so as not to start it.
    BookNameB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        MakePalmFileName(LatinFileName());
        ShowSaveAsLabel();
    });
    LatB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // SetValue raises the text event, so the box's handler also sets the label back to "save
        // as".
        BookNameB->SetValue(
            bookdoc::BookTextToWx(textlib::TransliterateCyrillic(PalmText(BookNameB))));
        MakePalmFileName(LatinFileName());
    });
    LatFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MakePalmFileName(LatinFileName()); });
    AutInBook->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The book name is made before the file name, which is derived from the text in the name
        // box.
        MakePalmBookName();
        MakePalmFileName(LatinFileName());
        ShowSaveAsLabel();
    });
    AvaliableFonts->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnFontPicked(); });
    HypWidthB->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { RefreshFontManager(); });
    FontManB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowFontManager(); });
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // With the folder cleaned the result of the last make no longer counts: name, label and
        // buttons go back to their state before a make.
        CleanPalmDir();
        MakePalmFileName(LatinFileName());
        ShowSaveAsLabel();
        HideLoadButtons();
    });
    GoToB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToFile(); });
    LoadB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadFile(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const core::QuickHelp& pages = PalmlitHelpOf(PalmlitHelpWindow::MakePalm);
        PalmWindowWork()->ShowCurrentHelp(HelpFile(pages.Russian), HelpFile(pages.English),
                                          pages.Caption);
    });
    MakeBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(); });
}

// Refills the device list for the current file type and selects the device PalmDeviceForType gives
// for the wanted one. The list has to be filled before SetValue, which ignores a text it doesn't
// hold.
void PalmF::FillDevices(const std::string& device) {
    DeviceTypeL->Clear();
    for (const std::string& d : PalmDeviceList(PalmText(FileTypeB)))
        DeviceTypeL->Append(core::AnsiToWx(d));
    DeviceTypeL->SetValue(core::AnsiToWx(PalmDeviceForType(PalmText(FileTypeB), device)));
    CoverFr->Show(PalmCoverShown(PalmText(FileTypeB)));
}

// Fills a new window from the stored values. The order is part of the work: the type comes before
// its devices, the device before the fonts, and all ticks before the names and rules that read
// them.
void PalmF::LoadWindow() {
    // Read first, because both name methods below return early when it is set.
    multiBook_ = bookdoc::BookMaker().MultiBookWindowOpen;
    if (!core::ExportRunning()) RemovePalmWorkFolder();
    const PalmWindowValues v = LoadPalmWindowValues();
    AutInBook->SetValue(v.AuthorInBookName);
    UseLongDashesB->SetValue(v.UseLongDashes);
    FileTypeB->SetValue(core::AnsiToWx(v.FileType));
    FillDevices(v.Device);
    ParIndB->ChangeValue(core::AnsiToWx(v.ParIndentText));
    NoEmptyB->SetValue(v.RemoveEmptyLines);
    KeepPictureSizeB->SetValue(v.KeepPictureSize);
    CSpotRunB->SetValue(v.CSpotRun);
    MarginsB->ChangeValue(core::AnsiToWx(v.MarginsText));
    LatFileB->SetValue(v.LatinFileName);
    PalmHypC->SetValue(v.Hyphenate);
    HypWidthB->SetValue(core::AnsiToWx(v.WidthText));
    for (wxWindow* w : {static_cast<wxWindow*>(BookNameB), static_cast<wxWindow*>(LatB),
                        static_cast<wxWindow*>(CoverFr), static_cast<wxWindow*>(FileSavedB),
                        static_cast<wxWindow*>(MakeBookB)})
        w->Enable(!multiBook_);
    MakePalmBookName();
    // In a MultiBook job neither name method sets PalmDbName, so an empty one gets this name here
    // and keeps it.
    if (PalmDbName.empty()) PalmDbName = "noname";
    // Uses the device chosen above. On a later click OnHyphenateClick fills the list instead,
    // after the rules have shown it.
    if (PalmHypC->GetValue()) MakePalmAvaliableFontsList();
    ApplyRules(PalmEvent::Opening);
    MakePalmFileName(LatinFileName());
    ShowSaveAsLabel();
    HideLoadButtons();
    // Last, so that no other part reaches the window before its controls hold their values.
    BindWhileOpen();
}

// What other parts reach of the open window; cleared when it closes.
void PalmF::BindWhileOpen() {
    // Both callbacks hold a bare `this` and read the live controls; UnbindWhenClosed is their
    // counterpart, and a callback added here needs its removal there.
    bookdoc::OpenCoverTakers().Palm = [this](const std::string& path) {
        PalmInsertCoverFromFc(path);
    };
    core::CoreTextServices().PalmUseLongDashes = [this] {
        return UseLongDashesB->GetValue() ? 1 : 0;
    };
    devfonts::SetPalmOutput(this);
}

void PalmF::UnbindWhenClosed() {
    bookdoc::OpenCoverTakers().Palm.Clear();
    core::CoreTextServices().PalmUseLongDashes.Clear();
    // The font code's output is taken back only if it is still this window.
    if (devfonts::PalmOutput() == this) devfonts::SetPalmOutput(nullptr);
}

// Collects what the rules start from. IsShown gives a control's own flag, even while the frame
// isn't on the screen yet, so this also works from LoadWindow.
PalmOptionView PalmF::CurrentView() const {
    PalmOptionView v;
    v.Hyphenate = PalmHypC->GetValue();
    v.FontsShown = AvaliableFonts->IsShown();
    v.MarginsShown = MarginsB->IsShown();
    v.WidthShown = HypWidthB->IsShown();
    v.CSpotRunShown = CSpotRunB->IsShown();
    v.WidthText = PalmText(HypWidthB);
    return v;
}

// Puts the result of the rules into the controls. Setting the tick and the width raises neither of
// the events bound to them, so the rules don't start themselves again.
void PalmF::ShowView(const PalmOptionView& v) {
    PalmHypC->SetValue(v.Hyphenate);
    InstFontL->Show(v.FontsShown);
    ShowPair(AvaliableFonts, FontManB, v.FontsShown);
    ShowPair(MarginsL, MarginsB, v.MarginsShown);
    ShowPair(HypWidthL, HypWidthB, v.WidthShown);
    CSpotRunB->Show(v.CSpotRunShown);
    HypWidthB->SetValue(core::AnsiToWx(v.WidthText));
    Layout();
    if (GetSizer()) GetSizer()->Layout();
}

void PalmF::ApplyRules(PalmEvent event) {
    // The stored width goes along as text, the form the "160" and "320" choices have.
    const std::string saved = std::to_string(core::Settings().PalmHypWidth);
    ShowView(ApplyPalmOptionRules(CurrentView(), event, PalmText(FileTypeB), PalmText(DeviceTypeL),
                                  saved));
}

void PalmF::OnTypeChange() {
    // The argument is a copy of the current device text, so it outlives the clearing of the list
    // inside FillDevices.
    FillDevices(PalmText(DeviceTypeL));
    ApplyRules(PalmEvent::TypeChange);
    MakePalmFileName(LatinFileName());
    ShowSaveAsLabel();
}

void PalmF::OnDeviceChange() {
    // The rules may change the width, so the font manager is refreshed after them.
    ApplyRules(PalmEvent::DeviceChange);
    RefreshFontManager();
}

void PalmF::ShowFontManager() {
    if (PalmHypC->GetValue()) PalmWindowWork()->ShowPalmFontManager();
}

// The open manager reads the width, device and font list again.
void PalmF::RefreshFontManager() {
    if (devfonts::PalmManF::Current()) devfonts::PalmManF::UpdatePalmPreview();
}

void PalmF::OnHyphenateClick() {
    ApplyRules(PalmEvent::HyphenateClick);
    // Fills the list only if the rules left it visible; unticking normally needs no new list.
    if (AvaliableFonts->IsShown()) MakePalmAvaliableFontsList();
}

void PalmF::OnFontPicked() {
    const std::string font = SelectedFontFile();
    // Nothing is selected, or the line has no file: the stored font stays as it was.
    if (font.empty()) return;
    core::Settings().PalmFont = font;
    RefreshFontManager();
}

// Fills the list box and PalmFontFileList from one listing. A line's number is the index into
// both, so they have to be replaced together and kept in the same order.
void PalmF::MakePalmAvaliableFontsList() {
    const PalmFontListing listing = palmlit::MakePalmAvaliableFontsList(PalmText(DeviceTypeL));
    AvaliableFonts->Clear();
    for (const std::string& name : listing.Names) AvaliableFonts->Append(core::AnsiToWx(name));
    PalmFontFileList = listing.Files;
    // A negative number means no selection. SetSelection raises no list event, so PalmFont isn't
    // written here.
    if (listing.Selected >= 0) AvaliableFonts->SetSelection(listing.Selected);
    RefreshFontManager();
}

bool PalmF::LatinFileName() const {
    return LatFileB->GetValue();
}

std::string PalmF::ScreenWidthText() {
    return PalmText(HypWidthB);
}

// The list takes a single selection, so the result holds one line number or is empty.
std::vector<int> PalmF::SelectedFonts() {
    const int at = AvaliableFonts->GetSelection();
    if (at == wxNOT_FOUND) return {};
    return {at};
}

// As the list's own click, without its event: the manager has already
// taken the font.
void PalmF::SelectFont(int line) {
    if (line < 0 || static_cast<unsigned>(line) >= AvaliableFonts->GetCount()) return;
    AvaliableFonts->SetSelection(line);
    const std::string font = SelectedFontFile();
    if (!font.empty()) core::Settings().PalmFont = font;
}

// Makes the book name from the book's facts and the author tick, then the file name from it. In a
// MultiBook job it empties the box and disables "make book" instead.
void PalmF::MakePalmBookName() {
    if (multiBook_) {
        BookNameB->ChangeValue("");
        MakeBookB->Disable();
        return;
    }
    PalmDbName = palmlit::MakePalmBookName(CurrentPalmBookFacts(AutInBook->GetValue()));
    BookNameB->ChangeValue(bookdoc::BookTextToWx(PalmDbName));
    // Called directly, because ChangeValue didn't start the box's text handler.
    MakePalmFileName(LatinFileName());
}

// Derives database name and output path from the name box, the file type and the output folder.
// MakeBook relies on it having run, since ReadMakeOptions takes both from the members and not from
// the boxes.
void PalmF::MakePalmFileName(bool latin) {
    if (multiBook_) {
        BookNameB->ChangeValue("");
        MakeBookB->Disable();
        return;
    }
    const PalmFileNames names = palmlit::MakePalmFileName(PalmText(BookNameB), PalmText(FileTypeB),
                                                          latin, core::Settings().PalmOutputFolder);
    // Only the box is written here; the two names to use come from the same result just below.
    if (names.BoxEmptied) BookNameB->ChangeValue("untitled");
    PalmDbName = names.DbName;
    PalmOutputPath = names.OutputPath;
    FileSavedB->ChangeValue(core::PathToWx(PalmOutputPath));
}

void PalmF::RemovePalmPicture() {
    CoverFr->RemoveCoverPicture();
}

void PalmF::PalmInsertCoverFromFc(const std::string& path) {
    CoverFr->AcceptCoverPicture(path);
}

void PalmF::HideLoadButtons() {
    LoadB->Hide();
    GoToB->Hide();
    Layout();
}

void PalmF::ShowSaveAsLabel() {
    FileSavedL->SetLabel(MsgSaveFileAs());
    Layout();
}

std::string PalmF::SelectedFontFile() const {
    const int at = AvaliableFonts->GetSelection();
    // The size check covers a line without an entry in the file list; the caller gets an empty
    // string, as for no selection.
    if (at == wxNOT_FOUND || static_cast<size_t>(at) >= PalmFontFileList.size()) return {};
    return PalmFontFileList[static_cast<size_t>(at)];
}

// Copies the controls as they stand, hidden ones included. OnClose stores the result and
// ReadMakeOptions builds on it.
PalmWindowValues PalmF::ReadWindowValues() const {
    PalmWindowValues v;
    v.FileType = PalmText(FileTypeB);
    v.Device = PalmText(DeviceTypeL);
    v.ParIndentText = PalmText(ParIndB);
    v.LatinFileName = LatFileB->GetValue();
    v.AuthorInBookName = AutInBook->GetValue();
    v.RemoveEmptyLines = NoEmptyB->GetValue();
    v.UseLongDashes = UseLongDashesB->GetValue();
    v.KeepPictureSize = KeepPictureSizeB->GetValue();
    v.Hyphenate = PalmHypC->GetValue();
    v.CSpotRun = CSpotRunB->GetValue();
    v.MarginsText = PalmText(MarginsB);
    v.WidthText = PalmText(HypWidthB);
    v.SelectedFontFile = SelectedFontFile();
    return v;
}

PalmMakeOptions PalmF::ReadMakeOptions() const {
    const PalmWindowValues v = ReadWindowValues();
    PalmMakeOptions o;
    o.FileType = v.FileType;
    o.DeviceType = v.Device;
    o.ParIndentText = v.ParIndentText;
    o.Hyphenate = v.Hyphenate;
    o.RemoveEmptyLines = v.RemoveEmptyLines;
    o.KeepPictureSize = v.KeepPictureSize;
    o.UseLongDashes = v.UseLongDashes;
    o.CSpotRun = v.CSpotRun;
    // The margins text is passed on even if its box is hidden, so the visibility has to go with
    // it.
    o.MarginsVisible = MarginsB->IsShown();
    o.MarginsText = v.MarginsText;
    // Whether the width list is shown counts as well as its text.
    o.LineWidth = PalmLineWidthFrom(HypWidthB->IsShown(), v.WidthText);
    o.DbName = PalmDbName;
    o.OutputPath = PalmOutputPath;
    o.CoverFile = CoverFr->CoverFile;
    std::string title, author;
    o.BookTitle = bookdoc::GetBookTitle(title);
    o.BookAuthor = bookdoc::GetBookAuthor(author);
    return o;
}

void PalmF::ShowMakeResult(const PalmMakeResult& result) {
    // A failure without a label of its own leaves the "save as" text in place. The two file
    // buttons stay hidden, as MakeBook left them.
    if (!result.Made) {
        if (!result.FailedLabel.empty()) FileSavedL->SetLabel(core::AnsiToWx(result.FailedLabel));
        Layout();
        return;
    }
    FileSavedL->SetLabel(MsgFileSavedAs());
    FileSavedB->ChangeValue(core::PathToWx(result.OutputPath));
    LoadB->Show();
    GoToB->Show();
    Layout();
}

// The window's choices go to the writer of the chosen file type; only the
// font question's first button closes the window.
void PalmF::MakeBook() {
    if (core::ExportRunning()) return;
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    // Refreshes the members that ReadMakeOptions copies next.
    MakePalmFileName(LatinFileName());
    ShowSaveAsLabel();
    HideLoadButtons();
    const PalmMakeOptions options = ReadMakeOptions();
    core::Settings().PalmFileType = options.FileType;
    core::Settings().PalmDeviceType = options.DeviceType;
    // The second argument tells the command whether there is any font in the list at all.
    const PalmMakeOutcome outcome = RunPalmMakeCommand(options, AvaliableFonts->GetCount() > 0);
    // Done before a possible Close, whose handler stores the ticks as they stand. No click event
    // follows, so the option rules don't run here.
    if (outcome.UntickHyphenate) PalmHypC->SetValue(false);
    // The make may settle on another path; the member has to follow, because "load file" and "go
    // to file" use it.
    if (!outcome.OutputPath.empty() && outcome.OutputPath != PalmOutputPath) {
        PalmOutputPath = outcome.OutputPath;
        FileSavedB->ChangeValue(core::PathToWx(PalmOutputPath));
    }
    // Closing takes precedence over a result. If neither applies, the window keeps the label and
    // hidden buttons set above.
    if (outcome.CloseWindow)
        Close(true);
    else if (outcome.Routed)
        ShowMakeResult(outcome.Result);
    // Reached on every way past the first check, which pairs it with the "show" call.
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
}

void PalmF::GoToFile() {
    mainwin::OpenFolderInExplorer(core::FileOperation(core::FaFolderPart, PalmOutputPath));
}

void PalmF::LoadFile() {
    // A Pocket PC book is shown in its folder, any other is handed over for loading. The window
    // closes in both cases.
    if (PalmText(DeviceTypeL) == DevicePocketPc)
        GoToFile();
    else
        lrf::HandOverMadeBook(PalmOutputPath);
    Close();
}

void PalmF::OnClose(wxCloseEvent& event) {
    // Comes first, while the controls still hold the person's choices.
    StorePalmWindowValues(ReadWindowValues());
    // Cleared here and not left to the destructor, because the frame is deleted later and Show
    // must be able to build a new one until then.
    if (ThePalmWindow == this) ThePalmWindow = nullptr;
    UnbindWhenClosed();
    // The work folder may be in use by an export, so it is removed only when none runs.
    if (!core::ExportRunning()) RemovePalmWorkFolder();
    event.Skip();
}

}  // namespace palmlit
