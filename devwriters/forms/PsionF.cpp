/*
 * Builds and runs the Psion export window and keeps its one instance in a file-level pointer.
 * Creation, loading and fitting to size happen in that order before the window appears. The title
 * box and the two filename boxes feed the output path, which the window shows and later hands to
 * the build together with the text options. Making a book runs synchronously inside the button's
 * handler and may come back with another path, which then replaces the window's own. Closing
 * writes part of the options back to the shared settings, where the next opening finds them.
 */
#include "devwriters/forms/PsionF.h"

#include <algorithm>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/forms/FormText.h"
#include "bookdoc/forms/WxTextBox.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devwriters/DevwritersHelp.h"
#include "devwriters/HiebookMessages.h"

namespace devwriters {
namespace {

// Set by Show and cleared on close or destruction; the window itself belongs to wxWidgets, so this
// pointer is not deleted here.
PsionF* ThePsionWindow = nullptr;

// Asked afresh at each use instead of being stored, so the button state and the guards follow the
// mode when it changes while this window is open.
bool PsionMultiBookMode() {
    return bookdoc::BookMaker().MultiBookWindowOpen;
}

// Returns the box it was given so that a new control can be created, ticked and stored in one
// expression.
wxCheckBox* Ticked(wxCheckBox* box) {
    box->SetValue(true);
    return box;
}

}  // namespace

PsionF* PsionF::Current() {
    return ThePsionWindow;
}

// LoadWindow shows and hides option rows while the frame is still hidden, so the fit has to come
// after it to measure the rows that remain.
PsionF* PsionF::Show(wxWindow* owner) {
    if (!ThePsionWindow) {
        ThePsionWindow = new PsionF(owner);
        ThePsionWindow->LoadWindow();
        core::FitWindowToControls(ThePsionWindow);
    }
    // The static Show declared in this class hides the inherited one, so the base class must be
    // named to reach it.
    ThePsionWindow->wxFrame::Show();
    ThePsionWindow->Raise();
    return ThePsionWindow;
}

PsionF::PsionF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make Psion file", wxPoint(1, 1), wxDefaultSize) {
    BuildControls();
    BindCommands();
    // The wrapper takes the title control, which exists only once BuildControls has run.
    titleBox_ = std::make_unique<bookdoc::WxTextBox>(BookTitleB);
    Bind(wxEVT_CLOSE_WINDOW, &PsionF::OnClose, this);
}

// wxWidgets destroys a closed frame later, when a new window may already be registered. The
// comparison keeps the old one from clearing the new one's pointer.
PsionF::~PsionF() {
    if (ThePsionWindow == this) ThePsionWindow = nullptr;
}

void PsionF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    BookTitleB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(300, -1));
    BookTitleB->SetFont(wxFontInfo(10).FaceName("Times New Roman").Bold());
    BookTitleB->SetForegroundColour(wxColour(128, 0, 0));
    BookTitleB->SetBackgroundColour(wxColour(224, 255, 255));
    titleRow->Add(new wxStaticText(panel, wxID_ANY, "book title"), 0,
                  wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    titleRow->Add(BookTitleB, 1, wxEXPAND);
    page->Add(titleRow, 0, wxEXPAND | wxALL, 4);
    page->Add(BuildOptions(panel), 0, wxEXPAND | wxALL, 4);
    FileSavedL = new wxStaticText(panel, wxID_ANY, SaveFileAsLabel, wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    page->Add(FileSavedL, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    FileSavedB->SetFont(wxFontInfo(9).FaceName("Arial Narrow"));
    FileSavedB->SetForegroundColour(*wxBLUE);
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 4);
    page->Add(BuildCommands(panel), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 4);
    panel->SetSizer(page);
}

wxSizer* PsionF::BuildOptions(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* type = new wxBoxSizer(wxVERTICAL);
    type->Add(new wxStaticText(panel, wxID_ANY, "file type"), 0, wxBOTTOM, 2);
    const wxString simple = "Simple tcr-file";
    // The only choice is also the starting value, and the read-only style keeps other text out.
    FileTypeB = new wxComboBox(panel, wxID_ANY, simple, wxDefaultPosition, wxDefaultSize, 1,
                               &simple, wxCB_READONLY);
    type->Add(FileTypeB, 0);
    row->Add(type, 0, wxRIGHT, 12);
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    Label3 = new wxStaticText(panel, wxID_ANY, "paragraph indent (0-6) ");
    ParIndB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(40, -1));
    // One character is enough for 0 to 6, but letters and the digits 7 to 9 can still be typed;
    // the length limit does not check the range.
    ParIndB->SetMaxLength(1);
    grid->Add(Label3, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(ParIndB, 0);
    LatFileB = new wxCheckBox(panel, wxID_ANY, "latin filename");
    ReplaceSpacesInFilenameB =
        Ticked(new wxCheckBox(panel, wxID_ANY, "spaces to \"_\" in filename"));
    NoEmptyB = new wxCheckBox(panel, wxID_ANY, "remove empty lines");
    pplB = Ticked(new wxCheckBox(panel, wxID_ANY, "PPL standard"));
    // The grid has two columns, so each box is followed by an empty cell; without it the next box
    // would land beside this one instead of below.
    for (wxCheckBox* box : {LatFileB, ReplaceSpacesInFilenameB, NoEmptyB, pplB}) {
        grid->Add(box, 0);
        grid->AddSpacer(0);
    }
    const wxString dashes[] = {"short", "middle", "long"};
    // This list is a plain drop-down and stays editable, so ReadOptions can return text that is
    // none of the three entries.
    DashesLength = new wxComboBox(panel, wxID_ANY, "middle", wxDefaultPosition, wxDefaultSize, 3,
                                  dashes, wxCB_DROPDOWN);
    grid->Add(new wxStaticText(panel, wxID_ANY, "dashes length"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(DashesLength, 0);
    // The quote marks are single bytes of the ANSI code page and not valid UTF-8, so the caption
    // goes through AnsiToWx.
    Replace145B = Ticked(
        new wxCheckBox(panel, wxID_ANY, core::AnsiToWx("replace \x91...\x92 by \xAB...\xBB")));
    Replace34B =
        Ticked(new wxCheckBox(panel, wxID_ANY, core::AnsiToWx("replace \"...\" by \xAB...\xBB")));
    for (wxCheckBox* box : {Replace145B, Replace34B}) {
        grid->Add(box, 0);
        grid->AddSpacer(0);
    }
    Label5 = new wxStaticText(panel, wxID_ANY, "max length (symbols) ");
    Max34LengthT = new wxTextCtrl(panel, wxID_ANY, "50", wxDefaultPosition, wxSize(50, -1));
    Max34LengthT->SetMaxLength(3);
    grid->Add(Label5, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(Max34LengthT, 0);
    row->Add(grid, 1);
    return row;
}

wxSizer* PsionF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    MakeBookB = new wxButton(panel, wxID_ANY, "make book");
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean tcr dir");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    for (wxButton* b : {MakeBookB, DeleteFilesB, HelpB}) row->Add(b, 0, wxALL, 2);
    return row;
}

void PsionF::BindCommands() {
    // Both boxes change how the file name is formed, so either click derives the path again from
    // the current title.
    for (wxCheckBox* box : {LatFileB, ReplaceSpacesInFilenameB})
        box->Bind(wxEVT_CHECKBOX,
                  [this](wxCommandEvent&) { MakePsionBookName(LatFileB->GetValue()); });
    pplB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { PplChanged(); });
    Replace34B->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Replace34Changed(); });
    MakeBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(); });
    // One make at a time in the whole program.
    MakeBookB->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
        e.Enable(!core::ExportRunning() && !PsionMultiBookMode());
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CleanTcrDir(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = DevwritersHelpOf(DevwritersHelpWindow::Psion);
        PsionHooks().ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                     core::JoinPath(help, pages.English), pages.Caption);
    });
}

void PsionF::LoadWindow() {
    // In MultiBook mode the options stay usable while the button, title and path are disabled.
    const bool multiBook = PsionMultiBookMode();
    if (multiBook)
        for (wxWindow* w : std::initializer_list<wxWindow*>{MakeBookB, BookTitleB, FileSavedB})
            w->Disable();
    // The temporary output tree is left alone while an export is running.
    if (!core::ExportRunning())
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    std::string title;
    BookTitleB->ChangeValue(bookdoc::BookTextToWx(bookdoc::GetBookTitle(title)));
    core::SettingsState& s = core::Settings();
    // The clamped value is written back to the settings, not just shown: a stored -2 becomes 0,
    // and one above the limit becomes MaxParagraphIndent.
    s.ParIndent =
        static_cast<core::SettingsInt>(std::clamp<int>(s.ParIndent, 0, core::MaxParagraphIndent));
    ParIndB->ChangeValue(std::to_string(s.ParIndent));
    LatFileB->SetValue(s.PsionLatFile != 0);
    NoEmptyB->SetValue(s.RemoveEmptyLines != 0);
    // The name is built from the title and the latin box, so both must be filled before this call.
    MakePsionBookName(LatFileB->GetValue());
    ShowSaveAsLabel();
    // Setting boxes from code sends no click event, so the two handlers are called by hand to
    // bring the dependent controls into line.
    PplChanged();
    Replace34Changed();
}

// With PPL on, the indent controls disappear and the dash length goes back to middle. Turning it
// off shows the indent again but leaves the dash length as it is.
void PsionF::PplChanged() {
    const bool ppl = pplB->GetValue();
    ParIndB->Show(!ppl);
    Label3->Show(!ppl);
    if (ppl) DashesLength->SetValue("middle");
    // The window grows to the options shown: the commands below keep their room.
    if (IsShown()) core::GrowToControls(this);
}

// The length limit is offered only while straight quotes are being replaced. Hiding the box keeps
// its text, and ReadOptions still passes that text on.
void PsionF::Replace34Changed() {
    const bool shown = Replace34B->GetValue();
    Label5->Show(shown);
    Max34LengthT->Show(shown);
    if (IsShown()) core::GrowToControls(this);
}

// Derives the path from the title and stores it in outputPath_, replacing any path a finished
// build put there. In MultiBook mode it empties the title and returns with outputPath_ unchanged.
void PsionF::MakePsionBookName(bool latin) {
    if (PsionMultiBookMode()) {
        BookTitleB->ChangeValue("");
        FileSavedB->Disable();
        return;
    }
    std::string title = bookdoc::WxToBookText(BookTitleB->GetValue());
    // The qualified name picks the free function; a bare one would find this method. The call may
    // also alter the title.
    outputPath_ = devwriters::MakePsionBookName(title, latin, ReplaceSpacesInFilenameB->GetValue());
    // The title is written back only if it changed, which spares the caret and selection
    // otherwise. ChangeValue sends no text event.
    if (title != bookdoc::WxToBookText(BookTitleB->GetValue()))
        BookTitleB->ChangeValue(bookdoc::BookTextToWx(title));
    FileSavedB->ChangeValue(core::PathToWx(outputPath_));
}

void PsionF::ShowSaveAsLabel() {
    FileSavedL->SetLabel(SaveFileAsLabel);
}

// Only the title box can be reached by name; other names give null. The window keeps ownership, so
// the pointer must not outlive it.
mainwin::ITextBox* PsionF::Box(const std::string& name) {
    return name == "BookTitleB" ? titleBox_.get() : nullptr;
}

PsionTextOptions PsionF::ReadOptions() const {
    PsionTextOptions o;
    o.DashesLength = core::WxToAnsi(DashesLength->GetValue());
    o.Ppl = pplB->GetValue();
    o.RemoveEmptyLines = NoEmptyB->GetValue();
    o.Replace145 = Replace145B->GetValue();
    o.Replace34 = Replace34B->GetValue();
    o.Max34Length = core::WxToAnsi(Max34LengthT->GetValue());
    return o;
}

void PsionF::MakeBook() {
    // The same condition disables the button, but that update runs only now and then and MakeBook
    // is public, so it is tested again here.
    if (core::ExportRunning() || PsionMultiBookMode()) return;
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    // The request carries its own copy of the path, so outputPath_ stays as it was unless the
    // outcome is Made.
    PsionRequest request{core::WxToAnsi(ParIndB->GetValue()), ReadOptions(), outputPath_};
    if (MakePsionTcrFile(request) == PsionOutcome::Made) {
        // The name of its own the person chose beside a book there already.
        outputPath_ = request.OutputPath;
        FileSavedL->SetLabel(FileSavedLabel);
        FileSavedB->ChangeValue(core::PathToWx(outputPath_));
    }
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
}

void PsionF::CleanTcrDir() {
    // The program's own Psion folder, as the sibling windows clean theirs.
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().OutFolderPsion);
    // After a build the path may be one the person chose; this returns to the name derived from
    // the title and the boxes.
    MakePsionBookName(LatFileB->GetValue());
    ShowSaveAsLabel();
}

// Only the indent, the latin name and the empty-line option are stored. PPL, dashes and quote
// replacement start from their built-in values at the next opening.
void PsionF::OnClose(wxCloseEvent& event) {
    core::SettingsState& s = core::Settings();
    ReadPsionIndent(core::WxToAnsi(ParIndB->GetValue()), s.ParIndent);
    s.PsionLatFile = LatFileB->GetValue() ? 1 : 0;
    s.RemoveEmptyLines = NoEmptyB->GetValue() ? 1 : 0;
    // Cleared now, not at destruction, so that a Show in between creates a fresh window instead of
    // raising the closing one.
    if (ThePsionWindow == this) ThePsionWindow = nullptr;
    // Skipping passes the event to the default handler, which destroys the frame.
    event.Skip();
}

}  // namespace devwriters
