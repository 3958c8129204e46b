/*
 * Runs the IMP export window, again as one shared instance that Show creates, loads and raises.
 * Title and author come from the book session and pass through MakeImpFileName, which may correct
 * them and decides the output path and whether a book can be made. MakeBook gathers all controls
 * into an ImpOptions, runs the build and shows the resulting label and indent. The options live in
 * the shared settings between openings: LoadWindow reads them and OnClose writes them back,
 * whichever way the window is closed.
 */
#include "devwriters/forms/ImpF.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/forms/FormText.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devwriters/DevwritersHelp.h"
#include "devwriters/ImpBuild.h"
#include "devwriters/forms/ImpExportPage.h"
#include "textlib/BookLanguage.h"

namespace devwriters {
namespace {

ImpF* TheImpWindow = nullptr;

std::string ImpBoxText(const wxTextCtrl* box) {
    return bookdoc::WxToBookText(box->GetValue());
}

// A box being typed in keeps its caret: only a changed text is written.
void SetImpBoxText(wxTextCtrl* box, const std::string& text) {
    // ChangeValue raises no text event, so writing the title from its own change handler does not
    // start that handler again.
    if (ImpBoxText(box) != text) box->ChangeValue(bookdoc::BookTextToWx(text));
}

}  // namespace

ImpF* ImpF::Current() {
    return TheImpWindow;
}

ImpF* ImpF::Show(wxWindow* owner) {
    if (!TheImpWindow) {
        TheImpWindow = new ImpF(owner);
        // Loading happens only for a new window. An open one keeps its edits, and RefreshFromBook
        // is the way to bring in another book.
        TheImpWindow->LoadWindow();
        core::FitWindowToControls(TheImpWindow);
    }
    TheImpWindow->wxFrame::Show();
    TheImpWindow->Raise();
    return TheImpWindow;
}

ImpF::ImpF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make imp-file (GEB1150/2150, REB1200)", wxPoint(1, 1),
              wxDefaultSize) {
    BuildControls();
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, &ImpF::OnClose, this);
}

ImpF::~ImpF() {
    // By the time a closed frame is really deleted, Show may have registered a successor, which
    // must stay registered.
    if (TheImpWindow == this) TheImpWindow = nullptr;
}

void ImpF::BuildControls() {
    auto* panel = new wxPanel(this);
    // The braced list is evaluated in order, title boxes before options, but whether the commands
    // are built before or after them is not fixed. The three builders must therefore not depend on
    // each other's controls.
    const ImpExportPage page = BuildImpExportPage(
        panel, {BuildBookBoxes(panel), BuildOptions(panel)}, BuildCommands(panel));
    // BindCommands uses CoverFr, so these members have to be filled before it runs.
    CoverFr = page.CoverFr;
    FileSavedL = page.FileSavedL;
    FileSavedB = page.FileSavedB;
}

wxSizer* ImpF::BuildBookBoxes(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    grid->AddGrowableCol(1);
    const wxFont times(wxFontInfo(10).FaceName("Times New Roman"));
    BookTitleB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(280, -1));
    BookAuthorB = new wxTextCtrl(panel, wxID_ANY);
    for (auto [label, box] :
         {std::pair<const char*, wxTextCtrl*>{"title", BookTitleB}, {"author", BookAuthorB}}) {
        box->SetFont(times);
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(box, 1, wxEXPAND);
    }
    return grid;
}

wxSizer* ImpF::BuildOptions(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    // The combo boxes are not read-only, so the user can type a name outside these lists, and
    // ReadOptions passes on the text as it stands.
    const wxString devices[] = {"GEB1150", "GEB2150", "REB1200"};
    DeviceTypeL =
        new wxComboBox(panel, wxID_ANY, "GEB1150", wxDefaultPosition, wxDefaultSize, 3, devices);
    const wxString languages[] = {"English", "French", "Spanish", "German"};
    BookLanguageL =
        new wxComboBox(panel, wxID_ANY, "English", wxDefaultPosition, wxDefaultSize, 4, languages);
    ParIndB = new wxTextCtrl(panel, wxID_ANY, "2", wxDefaultPosition, wxSize(50, -1));
    for (auto [label, control] : {std::pair<const char*, wxWindow*>{"device", DeviceTypeL},
                                  {"language", BookLanguageL},
                                  {"paragraph indent", ParIndB}}) {
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 0);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 2);
    ImpHypC = new wxCheckBox(panel, wxID_ANY, "hyphenate");
    RemParSepB = new wxCheckBox(panel, wxID_ANY, "no paragraph separations");
    ImpPrevB = new wxCheckBox(panel, wxID_ANY, "show preview");
    // LoadWindow replaces the ticks of ImpHypC and ImpPrevB with the stored ones. RemParSepB is
    // neither stored nor loaded, so it is ticked each time the window is created.
    for (wxCheckBox* box : {ImpHypC, RemParSepB, ImpPrevB}) {
        box->SetValue(true);
        column->Add(box, 0, wxALL, 2);
    }
    return column;
}

wxSizer* ImpF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean imp dir");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    CancelBut = new wxButton(panel, wxID_ANY, "cancel");
    MakeFileB = new wxButton(panel, wxID_ANY, "make book");
    row->Add(DeleteFilesB, 0, wxALL, 2);
    row->Add(HelpB, 0, wxALL, 2);
    row->AddStretchSpacer();
    row->Add(CancelBut, 0, wxALL, 2);
    row->Add(MakeFileB, 0, wxALL, 2);
    return row;
}

void ImpF::BindCommands() {
    // Only the title box recomputes the names while typing. An edited author is picked up at the
    // next recomputation, or directly by ReadOptions when the book is made.
    BookTitleB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        MakeImpFileName();
        SetStateLabel("save file as");
    });
    MakeFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(); });
    // Goes through OnClose like the frame's own close button, so cancel also stores the options.
    CancelBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); });
    DeleteFilesB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { CleanImpDir(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); });
    CoverFr->RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveImpPicture(); });
}

void ImpF::LoadWindow() {
    if (textlib::GetLanguageFontCharset() == 0)
        for (wxTextCtrl* box : {BookTitleB, BookAuthorB, FileSavedB}) {
            // GetFont returns a copy, so the changed encoding takes effect only through SetFont.
            wxFont font = box->GetFont();
            font.SetEncoding(wxFONTENCODING_CP1252);
            box->SetFont(font);
        }
    CloseQuireview();
    CoverFr->RemoveCoverPicture();
    auto& s = core::Settings();
    // The clamped value is written back, so the settings and the box agree from the start.
    s.ParIndent = ClampImpIndent(s.ParIndent);
    ParIndB->ChangeValue(std::to_string(s.ParIndent));
    DeviceTypeL->SetValue(core::AnsiToWx(s.ImpDeviceType));
    BookLanguageL->SetValue(core::AnsiToWx(s.ImpBookLanguage));
    // Only a stored 1 ticks the box; 0 or any other number leaves it clear.
    ImpHypC->SetValue(s.ImpHyphenate == 1);
    ImpPrevB->SetValue(s.ImpPreview == 1);
    const bool multiBook = bookdoc::BookMaker().MultiBookWindowOpen;
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{MakeFileB, BookTitleB, BookAuthorB, CoverFr})
        w->Enable(!multiBook);
    // Runs after the loop above because MakeImpFileName sets MakeFileB again and so has the last
    // word on that button.
    TakeBookValues();
    // The callback holds a plain pointer to this window, so OnClose has to remove it before the
    // window goes away.
    bookdoc::OpenCoverTakers().Imp = [this](const std::string& path) {
        CoverFr->InsertCoverFromFc(path);
    };
    // A running export owns the work folder.
    if (!core::ExportRunning()) {
        // Deleting and recreating the folder leaves it present but empty for the next build.
        core::FileOperation(core::FaDeleteFolderTree, ImpWorkFolder());
        core::MakeDir(ImpWorkFolder());
    }
}

void ImpF::TakeBookValues() {
    auto& b = core::Session();
    SetImpBoxText(BookTitleB, bookdoc::GetBookTitle(b.BookTitle));
    SetImpBoxText(BookAuthorB, bookdoc::GetBookAuthor(b.BookAuthor));
    // Called explicitly, since filling the boxes with ChangeValue does not trigger the title
    // handler.
    MakeImpFileName();
    SetStateLabel("save file as");
}

// Passes both boxes through the naming rules and writes back only what differs. A path typed by
// hand lasts until the next call, for example the next edit of the title, and is then replaced by
// the derived one.
void ImpF::MakeImpFileName() {
    const bool multiBook = bookdoc::BookMaker().MultiBookWindowOpen;
    const ImpNames names =
        devwriters::MakeImpFileName(ImpBoxText(BookTitleB), ImpBoxText(BookAuthorB), multiBook);
    SetImpBoxText(BookTitleB, names.Title);
    SetImpBoxText(BookAuthorB, names.Author);
    if (core::WxToPath(FileSavedB->GetValue()) != names.OutputPath)
        FileSavedB->ChangeValue(core::PathToWx(names.OutputPath));
    MakeFileB->Enable(names.MakeEnabled);
    FileSavedB->Enable(!multiBook);
}

void ImpF::RefreshFromBook() {
    // The cover was chosen for the previous book and must not end up in the new one.
    CoverFr->RemoveCoverPicture();
    TakeBookValues();
}

void ImpF::RemoveImpPicture() {
    CoverFr->RemoveCoverPicture();
}

// The label spans the window and centres its text itself.
void ImpF::SetStateLabel(const std::string& caption) {
    FileSavedL->SetLabel(caption);
}

ImpOptions ImpF::ReadOptions() const {
    ImpOptions o;
    o.Device = core::WxToAnsi(DeviceTypeL->GetValue());
    o.Language = core::WxToAnsi(BookLanguageL->GetValue());
    o.Indent = ImpBoxText(ParIndB);
    o.Hyphenate = ImpHypC->GetValue();
    o.JoinParagraphs = RemParSepB->GetValue();
    o.Preview = ImpPrevB->GetValue();
    o.Title = ImpBoxText(BookTitleB);
    o.Author = ImpBoxText(BookAuthorB);
    // The path comes from the box, so one typed by hand is the one used. The indent above is
    // likewise handed over as raw text, unchecked here.
    o.OutputPath = core::WxToPath(FileSavedB->GetValue());
    o.CoverPath = CoverFr->CoverPath;
    return o;
}

void ImpF::MakeBook() {
    if (core::ExportRunning()) return;
    CloseQuireview();
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    MakeFileB->Disable();
    const ImpMakeResult result = ImpMakeBook(ReadOptions());
    MakeFileB->Enable();
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
    // If the build did not run, the label and the typed indent stay as they were. The button and
    // the overlays have already been restored above, so this early return leaves nothing switched.
    if (!result.Ran) return;
    // The indent the build used shows again.
    ParIndB->ChangeValue(std::to_string(core::Settings().ParIndent));
    SetStateLabel(result.Label);
}

void ImpF::ShowHelp() {
    const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
    const core::QuickHelp& pages = DevwritersHelpOf(DevwritersHelpWindow::Imp);
    core::HelpWindow()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                        core::JoinPath(help, pages.English), pages.Caption);
}

void ImpF::StoreSettings() {
    auto& s = core::Settings();
    s.ImpDeviceType = core::WxToAnsi(DeviceTypeL->GetValue());
    std::string indent = ImpBoxText(ParIndB);
    // Stored as parsed, without a range check; LoadWindow clamps it when the window is next
    // opened.
    s.ParIndent = core::ParseLooseInteger(indent);
    s.ImpBookLanguage = core::WxToAnsi(BookLanguageL->GetValue());
    s.ImpHyphenate = ImpHypC->GetValue() ? 1 : 0;
    s.ImpPreview = ImpPrevB->GetValue() ? 1 : 0;
}

void ImpF::OnClose(wxCloseEvent& event) {
    CloseQuireview();
    // The controls are read here while they still exist, before Destroy.
    StoreSettings();
    bookdoc::OpenCoverTakers().Imp = nullptr;
    // Destroy only schedules the deletion of a frame. Dropping the pointer first makes a Show call
    // in the meantime create a new window instead of raising the dying one.
    if (TheImpWindow == this) TheImpWindow = nullptr;
    Destroy();
    // The frame has already been told to destroy itself, so the event is kept from the default
    // close handler, which would do it again.
    event.Skip(false);
}

}  // namespace devwriters
