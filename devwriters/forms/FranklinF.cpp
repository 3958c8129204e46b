/*
 * Collects the options for an eBookMan book, runs the export and shows its outcome in a single
 * window. Opening loads the stored settings into the controls and registers callbacks through
 * which other parts of the program reach this window; closing writes the settings back and
 * withdraws those callbacks. In between, changes to the name box and its related options pass
 * through NamesChanged, which recomputes the output path and the internal book name. The font list
 * and its vector of paths run in parallel by index, so they have to be changed together. Making a
 * book takes a snapshot of the controls, hands it to the export and applies the result to the
 * window.
 */
#include "devwriters/forms/FranklinF.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/forms/FormText.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devwriters/DevwritersHelp.h"
#include "devwriters/FranklinPublish.h"
#include "devwriters/ImpBook.h"
#include "devwriters/forms/EbmFontManagerF.h"
#include "devwriters/forms/ImpExportPage.h"
#include "textlib/Transliteration.h"

namespace devwriters {
namespace {

// Set by Show and cleared by OnClose or the destructor; null means that no usable window exists.
FranklinF* TheFranklinWindow = nullptr;

std::string FranklinBoxText(const wxTextCtrl* box) {
    return bookdoc::WxToBookText(box->GetValue());
}

std::string FranklinHelpPage(const char* name) {
    return core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "help"), name);
}

}  // namespace

FranklinF* FranklinF::Current() {
    return TheFranklinWindow;
}

// A new window is loaded before it is fitted, because loading decides whether the font controls
// are visible and so how much room is needed. An open window is just raised, without reloading the
// settings.
FranklinF* FranklinF::Show(wxWindow* owner) {
    if (!TheFranklinWindow) {
        TheFranklinWindow = new FranklinF(owner);
        TheFranklinWindow->LoadWindow();
        core::FitWindowToControls(TheFranklinWindow);
    }
    TheFranklinWindow->wxFrame::Show();
    TheFranklinWindow->Raise();
    return TheFranklinWindow;
}

// Floating on the parent is asked for only when there is an owner, since the toolkit requires a
// parent for that style. The font list link is registered last, when the controls it works on
// exist.
FranklinF::FranklinF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make Franklin eBookMan file", wxPoint(1, 1), wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    BuildControls();
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, &FranklinF::OnClose, this);
    SetFranklinFontList(&fontListLink_);
}

int FranklinF::FontListLink::SelectedAvaliableFont() {
    const int picked = window_.AvaliableFonts->GetSelection();
    return picked == wxNOT_FOUND ? -1 : picked;
}

// A negative index clears the selection and one past the end is ignored. A valid one also runs
// PickFont by hand, because a selection set by code sends no event and the setting would stay
// behind.
void FranklinF::FontListLink::SelectAvaliableFont(int index) {
    if (index < 0) {
        window_.AvaliableFonts->SetSelection(wxNOT_FOUND);
    } else if (index < static_cast<int>(window_.AvaliableFonts->GetCount())) {
        window_.AvaliableFonts->SetSelection(index);
        window_.PickFont();
    }
}

// Both go together: a path left over from the old list would be matched to a wrong name by index.
void FranklinF::FontListLink::ClearAvaliableFonts() {
    window_.AvaliableFonts->Clear();
    window_.fontPaths_.clear();
}

// Needed when the window is destroyed without a close event; after OnClose the pointer no longer
// refers to this window and is left alone.
FranklinF::~FranklinF() {
    if (TheFranklinWindow == this) TheFranklinWindow = nullptr;
}

void FranklinF::BuildControls() {
    auto* panel = new wxPanel(this);
    // The shared page builder lays out the parts and creates the cover frame and the output path
    // controls, which are then taken over as members.
    const ImpExportPage page =
        BuildImpExportPage(panel, {BuildNameBoxes(panel), BuildOptions(panel), BuildFonts(panel)},
                           BuildCommands(panel));
    CoverFr = page.CoverFr;
    FileSavedL = page.FileSavedL;
    FileSavedB = page.FileSavedB;
}

wxSizer* FranklinF::BuildNameBoxes(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    grid->AddGrowableCol(1);
    BookNameB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(280, -1));
    BookNameB->SetFont(wxFontInfo(10).FaceName("Times New Roman"));
    const wxString types[] = {"MobiPocket Reader"};
    FileTypeB = new wxComboBox(panel, wxID_ANY, "MobiPocket Reader", wxDefaultPosition,
                               wxDefaultSize, 1, types);
    // Pairs each label with its control, so that the rows of the two-column grid cannot get out of
    // step.
    for (auto [label, control] :
         {std::pair<const char*, wxWindow*>{"book name", BookNameB}, {"file type", FileTypeB}}) {
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    }
    return grid;
}

wxSizer* FranklinF::BuildOptions(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* indent = new wxBoxSizer(wxHORIZONTAL);
    indent->Add(new wxStaticText(panel, wxID_ANY, "paragraph indent (0-6) "), 0,
                wxALIGN_CENTRE_VERTICAL);
    ParIndB = new wxTextCtrl(panel, wxID_ANY, "2", wxDefaultPosition, wxSize(50, -1));
    indent->Add(ParIndB, 0);
    column->Add(indent, 0, wxALL, 2);
    NoEmptyB = new wxCheckBox(panel, wxID_ANY, "remove empty lines");
    UseLongDashesB = new wxCheckBox(panel, wxID_ANY, "use long dashes");
    KeepPictureSizeB = new wxCheckBox(panel, wxID_ANY, "keep picture sizes");
    RusSupportB = new wxCheckBox(panel, wxID_ANY, " Russian EBM system");
    LatFileB = new wxCheckBox(panel, wxID_ANY, "latin filename");
    PalmHypC = new wxCheckBox(panel, wxID_ANY, "hyphenate");
    for (wxCheckBox* box :
         {NoEmptyB, UseLongDashesB, KeepPictureSizeB, RusSupportB, LatFileB, PalmHypC})
        column->Add(box, 0, wxALL, 2);
    return column;
}

wxSizer* FranklinF::BuildFonts(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* list = new wxBoxSizer(wxVERTICAL);
    InstFontL = new wxStaticText(panel, wxID_ANY, "installed fonts");
    AvaliableFonts = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(180, 70));
    list->Add(InstFontL, 0);
    list->Add(AvaliableFonts, 1, wxEXPAND);
    row->Add(list, 1, wxEXPAND | wxALL, 2);
    auto* side = new wxBoxSizer(wxVERTICAL);
    FontManB = new wxButton(panel, wxID_ANY, "font manager");
    MarginsL = new wxStaticText(panel, wxID_ANY, "margins");
    MarginsB = new wxTextCtrl(panel, wxID_ANY, "0", wxDefaultPosition, wxSize(50, -1));
    side->Add(FontManB, 0, wxALL, 2);
    side->Add(MarginsL, 0, wxLEFT, 2);
    side->Add(MarginsB, 0, wxALL, 2);
    row->Add(side, 0);
    return row;
}

wxSizer* FranklinF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean EBM dir");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    MakeBookB = new wxButton(panel, wxID_ANY, "make book");
    row->Add(DeleteFilesB, 0, wxALL, 2);
    row->Add(HelpB, 0, wxALL, 2);
    row->AddStretchSpacer();
    row->Add(MakeBookB, 0, wxALL, 2);
    return row;
}

void FranklinF::BindCommands() {
    // Typing in the name box recomputes the path at once. The names are written back with
    // ChangeValue, which sends no text event, so this does not call itself.
    BookNameB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { NamesChanged(); });
    LatFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { NamesChanged(); });
    // The title is taken from the book again because this box decides whether it is
    // transliterated. Text typed into the name box is replaced by that.
    RusSupportB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        TakeBookTitle();
        NamesChanged();
    });
    // The font list is built when hyphenation is ticked; unticking just hides the controls and
    // keeps the list.
    PalmHypC->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        ShowFontControls(PalmHypC->GetValue());
        if (PalmHypC->GetValue()) MakeFranklinAvaliableFontsList();
    });
    AvaliableFonts->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { PickFont(); });
    FontManB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FranklinManF::Show(this); });
    // The names are worked out again after the folder tree is gone.
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        core::FileOperation(core::FaDeleteFolderTree, ProgramEbmFolder());
        NamesChanged();
    });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON,
                [this](wxCommandEvent&) { ShowHelp(DevwritersHelpOf(DevwritersHelpWindow::Ebm)); });
    MakeBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FranklinMakeMobiFile(); });
}

// Call this once for a new window, before it is shown. Values are set by code, which sends no
// events, so the effects that a click would have, such as showing the font controls, are called
// explicitly.
void FranklinF::LoadWindow() {
    Franklin().FranklinWindowOpen = true;
    const bool multiBook = bookdoc::BookMaker().MultiBookWindowOpen;
    // While the multi-book window is open, the name, cover, output path and make button are
    // disabled here.
    for (wxWindow* w : std::initializer_list<wxWindow*>{MakeBookB, BookNameB, CoverFr, FileSavedB})
        w->Enable(!multiBook);
    CoverFr->RemoveCoverPicture();
    // A running export may still be using the work folder, so it is cleared only when none is
    // running.
    if (!core::ExportRunning()) core::FileOperation(core::FaDeleteFolderTree, ImpWorkFolder());
    auto& s = core::Settings();
    FileTypeB->SetValue(core::AnsiToWx(s.FranklinFileType));
    // The clamped value goes back into the settings as well, so the box and the setting agree from
    // the start.
    s.ParIndent = ClampImpIndent(s.ParIndent);
    ParIndB->ChangeValue(std::to_string(s.ParIndent));
    LatFileB->SetValue(s.FranklinLatFile == 1);
    NoEmptyB->SetValue(s.RemoveEmptyLines == 1);
    UseLongDashesB->SetValue(s.FranklinUseLongDashes == 1);
    KeepPictureSizeB->SetValue(s.FranklinKeepPictureSize == 1);
    RusSupportB->SetValue(s.FranklinRusSupport == 1);
    PalmHypC->SetValue(s.FranklinHyphenate == 1);
    ShowFontControls(PalmHypC->GetValue());
    if (PalmHypC->GetValue()) MakeFranklinAvaliableFontsList();
    MarginsB->ChangeValue(std::to_string(s.FranklinMargins));
    TakeBookTitle();
    NamesChanged();
    // This callback and the next capture the window, so OnClose has to remove them before the
    // window goes.
    bookdoc::OpenCoverTakers().Franklin = [this](const std::string& path) {
        CoverFr->InsertCoverFromFc(path);
    };
    core::CoreTextServices().FranklinUseLongDashes = [this] {
        return static_cast<int32_t>(UseLongDashesB->GetValue() ? 1 : 0);
    };
}

// During LoadWindow the frame is not yet visible, so no growing takes place here; Show fits the
// window afterwards.
void FranklinF::ShowFontControls(bool shown) {
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{InstFontL, AvaliableFonts, FontManB, MarginsB, MarginsL})
        w->Show(shown);
    // The controls shown take their places, below the name boxes, and the
    // window grows to hold them.
    if (IsShown()) core::GrowToControls(this);
}

// Uses ChangeValue, so the text handler does not run: callers have to follow with NamesChanged to
// bring the output path into line.
void FranklinF::TakeBookTitle() {
    std::string title = bookdoc::GetBookTitle(core::Session().BookTitle);
    if (!RusSupportB->GetValue()) title = textlib::TransliterateCyrillic(title);
    BookNameB->ChangeValue(bookdoc::BookTextToWx(title));
}

// The label goes back to its neutral text because a finished export may have replaced it, and that
// message would not fit the new name.
void FranklinF::NamesChanged() {
    MakeFranklinBookName(LatFileB->GetValue());
    ShowSaveAsLabel();
}

void FranklinF::MakeFranklinBookName(bool latin) {
    // The namespace is needed here, as the method has the same name as the function that holds the
    // naming rules.
    const FranklinNames names =
        devwriters::MakeFranklinBookName(FranklinBoxText(BookNameB), RusSupportB->GetValue(), latin,
                                         bookdoc::BookMaker().MultiBookWindowOpen);
    // The box is rewritten only when the rules changed its text; doing so at every keystroke would
    // move the insertion point while the user types.
    if (FranklinBoxText(BookNameB) != names.BoxText)
        BookNameB->ChangeValue(bookdoc::BookTextToWx(names.BoxText));
    FileSavedB->ChangeValue(core::PathToWx(names.OutputPath));
    // Kept for ReadOptions, which passes it to the export beside the path shown.
    bookName_ = names.BookName;
}

// The stored font goes in as the wish, and the font file reported with the list is stored in its
// place. Names and paths are filled from the same result, which keeps their indexes equal.
void FranklinF::MakeFranklinAvaliableFontsList() {
    const FranklinFontList list =
        devwriters::MakeFranklinAvaliableFontsList(core::Settings().FranklinFont);
    AvaliableFonts->Clear();
    fontPaths_ = list.Paths;
    for (const std::string& name : list.Names) AvaliableFonts->Append(core::AnsiToWx(name));
    core::Settings().FranklinFont = list.FontFile;
    if (list.Selected >= 0) {
        AvaliableFonts->SetSelection(list.Selected);
        return;
    }
    // No device font: the help tells how to take them from the device.
    core::PlaySoundFile("", true);
    ShowHelp(DevwritersHelpOf(DevwritersHelpWindow::EbmHyphenation));
}

void FranklinF::PickFont() {
    const int picked = AvaliableFonts->GetSelection();
    // Guards the lookup against no selection and against a list longer than its paths.
    if (picked == wxNOT_FOUND || picked >= static_cast<int>(fontPaths_.size())) return;
    core::Settings().FranklinFont = fontPaths_[static_cast<size_t>(picked)];
    // An open font manager is told about the pick; without one the setting alone is enough.
    if (FranklinManF* manager = FranklinManF::Current())
        manager->Franklin_MakeInstalledFontsList(true);
}

// Brings the title, names and cover into line with the book now in the session; the remaining
// options keep their values.
void FranklinF::RefreshFromBook() {
    TakeBookTitle();
    NamesChanged();
    RemoveFranklinPicture();
}

void FranklinF::RemoveFranklinPicture() {
    CoverFr->RemoveCoverPicture();
}

void FranklinF::ShowSaveAsLabel() {
    FileSavedL->SetLabel("save file as");
}

// Gathers the controls into one plain value, so the export does not need to know the window. The
// indent and margins travel as raw text, not as numbers.
FranklinOptions FranklinF::ReadOptions() const {
    FranklinOptions o;
    o.Indent = FranklinBoxText(ParIndB);
    o.RemoveEmptyLines = NoEmptyB->GetValue();
    o.KeepPictureSize = KeepPictureSizeB->GetValue();
    o.Hyphenate = PalmHypC->GetValue();
    o.FontsListed = AvaliableFonts->GetCount() > 0;
    // Tells the export whether the margin box is on show, which ShowFontControls ties to the
    // hyphenation box.
    o.MarginsVisible = MarginsB->IsShown();
    o.MarginsText = FranklinBoxText(MarginsB);
    o.BookName = bookName_;
    o.OutputPath = core::WxToPath(FileSavedB->GetValue());
    o.CoverPath = CoverFr->CoverPath;
    std::string title, author;
    o.BookTitle = bookdoc::GetBookTitle(title);
    o.BookAuthor = bookdoc::GetBookAuthor(author);
    return o;
}

// Does nothing while another export is running. The calls with "show" and "hide" bracket the
// export, so a new early return must not be put between them.
void FranklinF::FranklinMakeMobiFile() {
    if (core::ExportRunning()) return;
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    const FranklinMakeResult result = devwriters::FranklinMakeMobiFile(ReadOptions());
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
    // An export that did not run leaves the window as it was, including the label and path.
    if (!result.Ran) return;
    // Unticking comes before a possible close, because OnClose stores the box's state: in the
    // other order the old tick would be saved.
    if (result.UntickHyphenate) {
        PalmHypC->SetValue(false);
        ShowFontControls(false);
    }
    // Close runs OnClose, which stores the settings and schedules destruction, so the method
    // returns without touching the controls again.
    if (result.CloseWindow) {
        Close(true);
        return;
    }
    // Shows the indent as it stands in the settings after the export, which may differ from what
    // was typed.
    ParIndB->ChangeValue(std::to_string(core::Settings().ParIndent));
    if (!result.Label.empty()) FileSavedL->SetLabel(result.Label);
    if (result.Made && !result.OutputPath.empty())
        FileSavedB->ChangeValue(core::PathToWx(result.OutputPath));
}

void FranklinF::ShowHelp(const core::QuickHelp& pages) {
    core::HelpWindow()->ShowCurrentHelp(FranklinHelpPage(pages.Russian.c_str()),
                                        FranklinHelpPage(pages.English.c_str()), pages.Caption);
}

// The counterpart of LoadWindow: boxes are stored as 1 or 0, since loading treats just 1 as
// ticked. It reads the controls, so it has to run before they are destroyed.
void FranklinF::StoreSettings() {
    auto& s = core::Settings();
    s.FranklinFileType = core::WxToAnsi(FileTypeB->GetValue());
    // The current setting is passed along with the box's text, so the conversion has the earlier
    // value at hand.
    s.ParIndent = ImpIndentFromBox(FranklinBoxText(ParIndB), s.ParIndent);
    s.FranklinLatFile = LatFileB->GetValue() ? 1 : 0;
    s.RemoveEmptyLines = NoEmptyB->GetValue() ? 1 : 0;
    s.FranklinUseLongDashes = UseLongDashesB->GetValue() ? 1 : 0;
    s.FranklinKeepPictureSize = KeepPictureSizeB->GetValue() ? 1 : 0;
    s.FranklinRusSupport = RusSupportB->GetValue() ? 1 : 0;
    s.FranklinHyphenate = PalmHypC->GetValue() ? 1 : 0;
    std::string margins = FranklinBoxText(MarginsB);
    s.FranklinMargins = core::ParseLooseInteger(margins);
    // With hyphenation off the font list may never have been filled, so the stored font is left
    // alone instead of being overwritten with nothing.
    if (!PalmHypC->GetValue()) return;
    const int picked = AvaliableFonts->GetSelection();
    // No selection, or an index without a path, stores an empty font name.
    s.FranklinFont = picked == wxNOT_FOUND || picked >= static_cast<int>(fontPaths_.size())
                         ? ""
                         : fontPaths_[static_cast<size_t>(picked)];
}

// Withdraws what other parts of the program hold of this window, stores the settings while the
// controls exist, and then destroys the frame. The order matters: a callback left behind would
// point to a destroyed window.
void FranklinF::OnClose(wxCloseEvent& event) {
    Franklin().FranklinWindowOpen = false;
    // The link is removed only if it is still this window's own, so one registered by another
    // window survives.
    if (TheFranklinFontList() == &fontListLink_) SetFranklinFontList(nullptr);
    StoreSettings();
    bookdoc::OpenCoverTakers().Franklin = nullptr;
    core::CoreTextServices().FranklinUseLongDashes.Clear();
    if (TheFranklinWindow == this) TheFranklinWindow = nullptr;
    Destroy();
    // The window has already been destroyed by the call above, so the default close handler is not
    // to run as well.
    event.Skip(false);
}

}  // namespace devwriters
