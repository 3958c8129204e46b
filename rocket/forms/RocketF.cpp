/*
 * Runs the "Make rb-file" window: builds its controls, moves values between them and a plain
 * RocketControls model, and starts the export. Clicks that need a rule go through Apply, which
 * reads the controls into model_, lets the rule change it and writes it back with ShowModel. While
 * filling_ is set, the title box does not react to changes, and fonts_ and genre_ hold the state
 * of the font list and the genre box. Show creates the one window and fills it before it appears;
 * OnClose stores the choices and removes the window from the shared pointers through which others
 * reach it.
 */
#include "rocket/forms/RocketF.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/GenreLists.h"
#include "bookdoc/forms/FormText.h"
#include "bookdoc/forms/GenreListEdits.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/RocketFonts.h"
#include "devfonts/RocketManager.h"
#include "devfonts/forms/FontFileDrop.h"
#include "devfonts/forms/RocketManF.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "rocket/RocketHelp.h"
#include "rocket/RocketPreview.h"
#include "rocket/RocketState.h"
#include "rocket/forms/RbPreview.h"
#include "textlib/Transliteration.h"

namespace rocket {
namespace {

RocketF* TheRocketWindow = nullptr;

lrf::ListBox ReadCombo(wxComboBox* box) {
    lrf::ListBox list{core::WxToAnsi(box->GetValue())};
    for (const wxString& item : box->GetStrings()) list.Items.push_back(core::WxToAnsi(item));
    return list;
}

// The text goes in last because Clear empties it together with the items. ChangeValue sends no
// text event, so filling the box does not count as typing.
void PutCombo(wxComboBox* box, const lrf::ListBox& list) {
    box->Clear();
    for (const std::string& item : list.Items) box->Append(core::AnsiToWx(item));
    box->ChangeValue(core::AnsiToWx(list.Text));
}

bookdoc::GenreBox ToGenreBox(const lrf::ListBox& list) {
    return {list.Text, list.Items};
}

lrf::ListBox FromGenreBox(const bookdoc::GenreBox& box) {
    return {box.Text, box.List};
}

// A text box shows the book's text (its title, its author) with every letter.
void ReadText(wxTextCtrl* box, lrf::TextBox& text) {
    text.Text = bookdoc::WxToBookText(box->GetValue());
}

// The box is rewritten only when its text differs. A keystroke in the title box comes back here
// through MakeFileName and ShowModel, and writing the same text again would move the caret while
// the user types.
void PutText(wxTextCtrl* box, const lrf::TextBox& text) {
    if (bookdoc::WxToBookText(box->GetValue()) != text.Text)
        box->ChangeValue(bookdoc::BookTextToWx(text.Text));
    box->Enable(text.Enabled);
}

// The book's path shows as the desktop writes it; the program keeps its own form.
void ReadPath(wxTextCtrl* box, lrf::TextBox& path) {
    path.Text = core::WxToPath(box->GetValue());
}

// The comparison is made in the program's form of the path, so a mere difference in how the
// desktop writes it does not cause a rewrite.
void PutPath(wxTextCtrl* box, const lrf::TextBox& path) {
    if (core::WxToPath(box->GetValue()) != path.Text) box->ChangeValue(core::PathToWx(path.Text));
    box->Enable(path.Enabled);
}

// Drops on the cover panel go through the window, so that the cover
// controls follow the picture taken.
class RocketCoverDrop : public wxFileDropTarget {
  public:
    // The window pointer is not owned. Each target belongs to the control it is set on, and those
    // controls are children of the window, so a target does not outlive it. For the same reason
    // every control needs a target object of its own.
    explicit RocketCoverDrop(RocketF* window) : window_(window) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<std::string> files;
        for (const wxString& name : names) files.push_back(core::FromFsPath(name.utf8_string()));
        window_->DropCoverFiles(files);
        return true;
    }

  private:
    RocketF* window_;
};

bool MultiBookOpen() {
    return bookdoc::BookMaker().MultiBookWindowOpen;
}

}  // namespace

RocketF* RocketF::Current() {
    return TheRocketWindow;
}

// A window that is already open is only raised and keeps what the user has entered; filling
// happens once, on creation. The fit to the controls comes after the filling, when labels and
// lists have their contents. This static Show hides the one of wxFrame, hence the qualified call
// below.
RocketF* RocketF::Show(wxWindow* owner) {
    if (!TheRocketWindow) {
        TheRocketWindow = new RocketF(owner);
        TheRocketWindow->FillRocketWindow();
        core::FitWindowToControls(TheRocketWindow);
    }
    TheRocketWindow->wxFrame::Show();
    TheRocketWindow->Raise();
    return TheRocketWindow;
}

RocketF::RocketF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "Make rb-file", wxPoint(1, 1), wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    // With no id given, SetOwner assigns the timer a fresh one. It has to run before BindGenreBox,
    // which binds the timer event to that id.
    timerGenre_.SetOwner(this);
    BuildControls();
    BindBoxes();
    BindGenreBox();
    BindCover();
    BindFontControls();
    Bind(wxEVT_CLOSE_WINDOW, &RocketF::OnClose, this);
    devfonts::SetRocketOutput(this);
    if (RocketBoxesWestern())
        for (wxWindow* box :
             std::initializer_list<wxWindow*>{TitBox, AuthBox, GenreC, FileSavedB}) {
            wxFont font = box->GetFont();
            font.SetEncoding(wxFONTENCODING_CP1252);
            box->SetFont(font);
        }
    // The callback captures this, so OnClose clears it before the window goes away.
    bookdoc::OpenCoverTakers().Rocket = [this](const std::string& path) {
        RocketInsertCoverFromFc(path);
    };
}

// OnClose has normally done this already; the destructor covers a window destroyed without a close
// event, for example along with its parent. The comparisons with this keep a newer window
// registered when an older one is deleted late.
RocketF::~RocketF() {
    if (devfonts::RocketOutput() == this) devfonts::SetRocketOutput(nullptr);
    if (TheRocketWindow == this) TheRocketWindow = nullptr;
}

void RocketF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(BuildBookBoxes(panel), 0, wxEXPAND | wxALL, 2);
    left->Add(BuildOptions(panel), 0, wxEXPAND | wxALL, 2);
    top->Add(left, 1, wxEXPAND);
    top->Add(BuildCover(panel), 0, wxALL, 2);
    page->Add(top, 1, wxEXPAND);
    FileSavedL = new wxStaticText(panel, wxID_ANY, "save file as", wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL);
    page->Add(FileSavedL, 0, wxEXPAND | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 2);
    page->Add(BuildCommands(panel), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    panel->SetSizer(page);
}

wxSizer* RocketF::BuildBookBoxes(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(3, 2, 2);
    grid->AddGrowableCol(1);
    AuthBox = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(280, -1));
    TitBox = new wxTextCtrl(panel, wxID_ANY);
    GenreC = new wxComboBox(panel, wxID_ANY);
    GenreC->SetToolTip("remove - Alt+Del, add - Alt+Ins");
    CyrToLat = new core::NarrowButton(panel, wxID_ANY, "lat");
    CyrToLat->SetToolTip("Cyrillic to Latin");
    grid->Add(new wxStaticText(panel, wxID_ANY, "author"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(AuthBox, 1, wxEXPAND);
    grid->Add(CyrToLat, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(new wxStaticText(panel, wxID_ANY, "title"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(TitBox, 1, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(panel, wxID_ANY, "genre"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(GenreC, 1, wxEXPAND);
    grid->AddSpacer(0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddGenreB = new wxButton(panel, wxID_ANY, "add");
    RemoveGenreB = new wxButton(panel, wxID_ANY, "remove");
    ImportGenresB = new wxButton(panel, wxID_ANY, "import");
    for (wxButton* b : {AddGenreB, RemoveGenreB, ImportGenresB}) buttons->Add(b, 0, wxALL, 1);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    return column;
}

wxSizer* RocketF::BuildOptions(wxWindow* panel) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, "options");
    // Creates a check box and adds it to the column at once, so the order of the calls is the
    // order on screen. That is why the font controls are built between "soft hyphenation" and the
    // paragraph indent.
    auto check = [&](wxCheckBox*& control, const char* caption) {
        control = new wxCheckBox(box->GetStaticBox(), wxID_ANY, caption);
        box->Add(control, 0, wxALL, 1);
    };
    check(SaveFileB, "save rb-file");
    check(LatFileB, "latin filename");
    check(AutInBook, "author in book title");
    check(RusSupportB, "Russian eBook system");
    check(HypHard, "hyphenate");
    check(HypSoft, "soft hyphenation (read help) ");
    HypSoft->SetForegroundColour(*wxRED);
    box->Add(BuildFontControls(box->GetStaticBox()), 0, wxEXPAND | wxLEFT, 16);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "paragraph indent (0-6) "), 0,
             wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    ParIndB = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxSize(40, -1));
    row->Add(ParIndB);
    box->Add(row, 0, wxALL, 1);
    check(RemoveREBparSepB, "remove REB paragraph separations");
    check(KeepPictureSizeB, "keep picture size");
    check(RunLibrarianB, "load rb-file to RocketLibrarian");
    check(RunEbookB, "load rb-file to eBookLibrarian");
    check(RbPrevBox, "show rb-file preview");
    return box;
}

wxSizer* RocketF::BuildFontControls(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* fonts = new wxBoxSizer(wxVERTICAL);
    InstFontL = new wxStaticText(parent, wxID_ANY, "installed fonts");
    fonts->Add(InstFontL, 0, wxBOTTOM, 2);
    AvaliableFonts = new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(150, 70), 0, nullptr,
                                   wxLB_SINGLE);
    AvaliableFonts->SetDropTarget(new devfonts::FontFileDrop(
        [this](const std::vector<std::string>& files) { DropFontFiles(files); }));
    fonts->Add(AvaliableFonts, 1, wxEXPAND);
    row->Add(fonts, 1, wxEXPAND | wxRIGHT, 8);
    auto* right = new wxBoxSizer(wxVERTICAL);
    FontManB = new wxButton(parent, wxID_ANY, "font manager");
    right->Add(FontManB, 0, wxEXPAND | wxBOTTOM, 4);
    OrientL = new wxStaticText(parent, wxID_ANY, "orientation");
    right->Add(OrientL, 0, wxBOTTOM, 2);
    OrientT = new wxChoice(parent, wxID_ANY);
    OrientT->Append("portrait");
    OrientT->Append("landscape");
    right->Add(OrientT, 0, wxEXPAND);
    row->Add(right, 0);
    return row;
}

wxSizer* RocketF::BuildCover(wxWindow* panel) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(panel, wxID_ANY, "cover picture options"), 0, wxALL, 2);
    CoverFr = new bookdoc::CoverPictureFrame(panel);
    box->Add(CoverFr, 0, wxALL, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    PreviewP = new wxButton(panel, wxID_ANY, "prevew");
    cWl = new wxStaticText(panel, wxID_ANY, "width (px)");
    Text1 = new wxTextCtrl(panel, wxID_ANY, "314", wxDefaultPosition, wxSize(50, -1));
    row->Add(PreviewP, 0, wxRIGHT, 4);
    row->Add(cWl, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    row->Add(Text1);
    box->Add(row, 0, wxALL, 2);
    return box;
}

wxSizer* RocketF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    MakeRbBut = new wxButton(panel, wxID_ANY, "make rb file");
    MakeRbBut->SetFont(MakeRbBut->GetFont().Bold());
    CancelBut = new wxButton(panel, wxID_ANY, "cancel");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean rb dir");
    for (wxButton* b : {MakeRbBut, CancelBut, HelpB, DeleteFilesB}) row->Add(b, 0, wxALL, 2);
    return row;
}

// One round trip for a rule: the model is read afresh, so the rule sees what the user has typed
// since the last call, and everything it changed is shown again. The writes send no change events,
// so a rule that alters the title does not by itself renew the file name; handlers that need this
// call MakeFileName afterwards.
template <class Rule>
void RocketF::Apply(Rule rule) {
    model_ = ReadModel();
    rule(model_);
    ShowModel(model_);
}

void RocketF::BindBoxes() {
    TitBox->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!filling_) MakeFileName();
    });
    LatFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MakeFileName(); });
    // The title is built first and the file name second, because the path is derived from the
    // title box. The explicit MakeFileName is needed since ShowModel puts the new title in without
    // an event.
    AutInBook->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        Apply([this](RocketControls& c) { c.TitBox.Text = MakeRbBookName(c, BookFacts()); });
        MakeFileName();
    });
    RusSupportB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        Apply([this](RocketControls& c) { RussianSystemClicked(c, BookFacts()); });
        MakeFileName();
    });
    CyrToLat->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Apply([](RocketControls& c) {
            c.TitBox.Text = textlib::TransliterateCyrillic(c.TitBox.Text);
            c.AuthBox.Text = textlib::TransliterateCyrillic(c.AuthBox.Text);
        });
        MakeFileName();
    });
    SaveFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        FileSavedL->Enable(SaveFileB->GetValue());
        FileSavedB->Enable(SaveFileB->GetValue());
    });
    // This box and the next one write their settings on the click itself, not only when the window
    // closes.
    RemoveREBparSepB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        core::Settings().RbRemoveParSep = RemoveREBparSepB->GetValue() ? 1 : 0;
    });
    KeepPictureSizeB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        core::Settings().RbKeepPictureSize = KeepPictureSizeB->GetValue() ? 1 : 0;
    });
    RunLibrarianB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        Apply([](RocketControls& c) { LibrarianClicked(c, Librarian::Rocket); });
    });
    RunEbookB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        Apply([](RocketControls& c) { LibrarianClicked(c, Librarian::Ebook); });
    });
    MakeRbBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeRbFile(); });
    // One device export at a time: the button waits while any make runs.
    MakeRbBut->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // The event is sent again and again while the program is idle, so a change of MakeEnabled
        // or the end of an export shows on the button without any call from here.
        e.Enable(model_.MakeEnabled && !core::ExportRunning());
    });
    CancelBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = RocketHelpOf(RocketHelpWindow::MakeRb);
        RocketHooks().ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                      core::JoinPath(help, pages.English), pages.Caption,
                                      RocketHelpHeight);
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Apply([](RocketControls& c) { CleanRbDir(c, MultiBookOpen()); });
        ShowFileSavedLabel("save file as");
    });
}

void RocketF::BindFontControls() {
    HypHard->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { HyphenationClicked(true); });
    HypSoft->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { HyphenationClicked(false); });
    AvaliableFonts->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        AvaliableFontsPicked(fonts_, AvaliableFonts->GetSelection());
    });
    FontManB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenFontManager(); });
    // The orientation goes straight to the program-wide value and not through Apply.
    OrientT->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        core::Globals().RocketOrientation = core::WxToAnsi(OrientT->GetStringSelection());
    });
}

// The rules may change fonts_ as well as the two boxes, so the list is redrawn afterwards;
// ShowFontList also brings the enabled state of the font controls up to date.
void RocketF::HyphenationClicked(bool hard) {
    Apply([this, hard](RocketControls& c) {
        if (hard)
            HypHardClicked(c, fonts_);
        else
            HypSoftClicked(c, fonts_);
    });
    ShowFontList();
}

// Clear drops the selection, so it is set again from fonts_. A negative Selected means that no
// font is chosen and leaves the list without a highlighted line.
void RocketF::ShowFontList() {
    AvaliableFonts->Clear();
    for (const std::string& name : fonts_.Names) AvaliableFonts->Append(core::AnsiToWx(name));
    if (fonts_.Selected >= 0) AvaliableFonts->SetSelection(fonts_.Selected);
    EnableFontControls();
}

// Reads the controls and not model_, so it is right even after a box was changed directly, as
// MakeRbFile does when it unticks "hyphenate".
void RocketF::EnableFontControls() {
    const bool on = RocketFontControlsEnabled(ReadModel());
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{AvaliableFonts, InstFontL, FontManB, OrientT, OrientL})
        w->Enable(on);
}

void RocketF::MakeRocketAvaliableFontsList(bool quiet) {
    // The namespace is spelled out because the member of the same name hides the free function.
    rocket::MakeRocketAvaliableFontsList(fonts_, quiet);
    ShowFontList();
}

// A message from the installation means that nothing is refreshed: it is shown and the lists stay
// as they are. Otherwise an open font manager renews its installed list first, then this window
// renews its own, and only then are the manager's selections matched, since both lists must be
// current by that point.
void RocketF::DropFontFiles(const std::vector<std::string>& files) {
    const std::string message = InstallRocketSystemFonts(files);
    if (!message.empty()) {
        core::MsgInfo(message);
        return;
    }
    devfonts::RocketManF* manager = devfonts::RocketManF::Current();
    if (manager) manager->MakeInstalledFontsListR();
    MakeRocketAvaliableFontsList(true);
    if (manager) manager->SynhronizeFontSelectionsR();
}

// The preview text and the paragraph number are set before the manager is shown, so that it opens
// on the first paragraph of the current book.
void RocketF::OpenFontManager() {
    devfonts::SetPreviewSource(core::ReadWholeFile(core::CurrentBookFile()));
    devfonts::PalmPreview().Paragraph = 1;
    devfonts::RocketManF::Show(nullptr);
}

// The list allows a single selection, so the result holds one line number or is empty.
std::vector<int> RocketF::SelectedFonts() {
    const int line = AvaliableFonts->GetSelection();
    return line == wxNOT_FOUND ? std::vector<int>{} : std::vector<int>{line};
}

// A line outside the list is ignored: with three fonts, 0 to 2 are accepted, while -1 and 3 change
// nothing. The negative test comes first because the cast would turn -1 into a huge number.
// SetSelection sends no event, so fonts_.Selected is set by hand.
void RocketF::SelectFont(int line) {
    if (line < 0 || static_cast<unsigned>(line) >= AvaliableFonts->GetCount()) return;
    AvaliableFonts->SetSelection(line);
    fonts_.Selected = line;
}

void RocketF::MakeAvailableFontsList() {
    MakeRocketAvaliableFontsList(true);
}

// The overload below takes its number by reference; the local copy absorbs any change to it, and
// the caller does not learn of it.
void RocketF::UpdatePreview(int paragraph) {
    int32_t shown = paragraph;
    UpdateRocketPreview(shown);
}

// Works out the preview of a paragraph and passes it to the font manager, if one is open. The
// paragraph buttons are set even when nothing was drawn, so the user can still move on; the
// picture on the manager's screen is then left alone.
void RocketF::UpdateRocketPreview(int32_t& paragraph) {
    RocketParagraph shown;
    const bool drawn = rocket::UpdateRocketPreview(paragraph, shown);
    devfonts::RocketManF* manager = devfonts::RocketManF::Current();
    if (!manager) return;
    manager->EnableParagraphButtons(shown.HasPrevious, shown.HasNext);
    if (!drawn) return;
    const RocketPreviewState& s = RocketPreview();
    wxImage image(s.Picture.Width, s.Picture.Height);
    // wxImage holds three bytes per pixel, so Rgb must fit Width * Height * 3 bytes: a picture of
    // 320 by 480 takes 460800.
    std::copy(s.Picture.Rgb.begin(), s.Picture.Rgb.end(), image.GetData());
    const float tpp = core::Globals().TwipsPerPixelY;
    // A twip is 1/1440 inch, so the fallback of 15 twips per pixel equals 96 dots per inch. It is
    // used when the stored value is zero or negative.
    manager->ShowRocketScreen(
        image, s.RocketPreviewPageHeight,
        SetRocketPreviewScroll(s.RocketPreviewHeight, devfonts::RocketFonts().Header.H(),
                               tpp > 0 ? tpp : 15));
}

void RocketF::BindGenreBox() {
    // A picked item goes through genre_, which may rearrange the list, and the result is written
    // back. That write sends no text event, so TextChanged is called directly. The timer starts
    // only if genre_ asks for it, and its single tick below reads the box again, lets genre_
    // finish and shows the outcome.
    GenreC->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        lrf::ListBox genre = ReadCombo(GenreC);
        genre_.ItemPicked(genre);
        PutCombo(GenreC, genre);
        // The reordered list is the box's change that the timer waits for.
        genre_.TextChanged();
        if (genre_.TimerOn()) timerGenre_.StartOnce(lrf::GenrePicker::TimerGenreMs);
    });
    GenreC->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        genre_.TextChanged();
        e.Skip();
    });
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            lrf::ListBox genre = ReadCombo(GenreC);
            genre_.Tick(genre);
            PutCombo(GenreC, genre);
        },
        timerGenre_.GetId());
    // The shared genre editing works on a GenreBox, so it is given two functions: one that reads
    // the combo box into that form and one that writes it back.
    bookdoc::BindGenreListEdits(
        this, {GenreC, AddGenreB, RemoveGenreB, ImportGenresB},
        {[this] { return ToGenreBox(ReadCombo(GenreC)); },
         [this](const bookdoc::GenreBox& box) { PutCombo(GenreC, FromGenreBox(box)); }});
}

void RocketF::BindCover() {
    // Skip lets the click go on to the panel's own handling, and CallAfter delays the update until
    // the event is over. Updating right here could still see the cover path from before the click.
    for (wxButton* b : {CoverFr->BrowseB, CoverFr->RemoveB})
        b->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            e.Skip();
            CallAfter([this] { UpdateCoverButtons(); });
        });
    CoverFr->SetDropTarget(new RocketCoverDrop(this));
    CoverFr->Preview->SetDropTarget(new RocketCoverDrop(this));
    CoverFr->Hint->SetDropTarget(new RocketCoverDrop(this));
    PreviewP->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PreviewRocketCover(); });
}

RocketBookFacts RocketF::BookFacts() const {
    return {bookdoc::GetBookTitleText(), bookdoc::GetBookAuthorText(),
            bookdoc::MakeSeriesShortTag()};
}

// Starts from model_ and not from an empty value, because some fields have no control to be read
// from, among them MakeEnabled, the caption and Text1.Enabled. What the last rule decided about
// them thus survives until the next one.
RocketControls RocketF::ReadModel() const {
    RocketControls c = model_;
    ReadText(AuthBox, c.AuthBox);
    ReadText(TitBox, c.TitBox);
    ReadPath(FileSavedB, c.FileSavedB);
    // The box takes a name while "save rb-file" is ticked.
    c.FileSavedB.Enabled = SaveFileB->GetValue();
    ReadText(ParIndB, c.ParIndB);
    ReadText(Text1, c.Text1);
    c.GenreC = ReadCombo(GenreC);
    c.OrientT.Text = core::WxToAnsi(OrientT->GetStringSelection());
    // Pairs each check box with its field. A new check box needs an entry here and in the matching
    // table of ShowModel; with only one of them its state would be lost in one direction.
    const std::pair<wxCheckBox*, lrf::CheckBox RocketControls::*> boxes[] = {
        {SaveFileB, &RocketControls::SaveFileB},
        {LatFileB, &RocketControls::LatFileB},
        {AutInBook, &RocketControls::AutInBook},
        {RusSupportB, &RocketControls::RusSupportB},
        {HypHard, &RocketControls::HypHard},
        {HypSoft, &RocketControls::HypSoft},
        {RemoveREBparSepB, &RocketControls::RemoveREBparSepB},
        {KeepPictureSizeB, &RocketControls::KeepPictureSizeB},
        {RunLibrarianB, &RocketControls::RunLibrarianB},
        {RunEbookB, &RocketControls::RunEbookB},
        {RbPrevBox, &RocketControls::RbPrevBox}};
    for (const auto& [box, field] : boxes) (c.*field).On = box->GetValue();
    c.RbCoverFile = CoverFr->CoverPath;
    c.RocketCoverTag = CoverFr->CoverTag;
    return c;
}

// The previous value of filling_ is restored and not simply cleared, so a call from within
// FillRocketWindow leaves the flag set until the filling is done.
void RocketF::ShowModel(const RocketControls& c) {
    const bool wasFilling = filling_;
    filling_ = true;
    PutText(AuthBox, c.AuthBox);
    PutText(TitBox, c.TitBox);
    PutPath(FileSavedB, c.FileSavedB);
    PutText(ParIndB, c.ParIndB);
    Text1->ChangeValue(core::AnsiToWx(c.Text1.Text));
    OrientT->SetStringSelection(core::AnsiToWx(c.OrientT.Text));
    const std::pair<wxCheckBox*, const lrf::CheckBox*> boxes[] = {
        {SaveFileB, &c.SaveFileB},
        {LatFileB, &c.LatFileB},
        {AutInBook, &c.AutInBook},
        {RusSupportB, &c.RusSupportB},
        {HypHard, &c.HypHard},
        {HypSoft, &c.HypSoft},
        {RemoveREBparSepB, &c.RemoveREBparSepB},
        {KeepPictureSizeB, &c.KeepPictureSizeB},
        {RunLibrarianB, &c.RunLibrarianB},
        {RunEbookB, &c.RunEbookB},
        {RbPrevBox, &c.RbPrevBox}};
    // SetValue on a check box sends no click event, so showing the model does not start the rules
    // bound to the boxes.
    for (const auto& [box, state] : boxes) box->SetValue(state->On);
    FileSavedL->Enable(c.SaveFileB.On);
    // The enabled state of the width box stands for all four cover controls, so the model needs
    // just one flag for them.
    for (wxWindow* w : {static_cast<wxWindow*>(PreviewP), static_cast<wxWindow*>(cWl),
                        static_cast<wxWindow*>(Text1), static_cast<wxWindow*>(CoverFr->RemoveB)})
        w->Enable(c.Text1.Enabled);
    ShowFileSavedLabel(c.FileSavedL);
    filling_ = wasFilling;
}

// The caption goes back as well: after a save it says that the file has been saved, which no
// longer holds for a newly made name.
void RocketF::MakeFileName() {
    Apply([](RocketControls& c) {
        MakeRbFileName(c, MultiBookOpen());
        c.FileSavedL = "save file as";
    });
}

void RocketF::ShowFileSavedLabel(const std::string& caption) {
    FileSavedL->SetLabel(core::Utf8ToWx(caption));
    // The label stays centred over the path box; before the window has its
    // size the first layout does it.
    if (IsShown() && FileSavedL->GetContainingSizer()) FileSavedL->GetContainingSizer()->Layout();
}

// Fills a new window from the settings and the book. The cover and the genres are taken first,
// then the option boxes, because the title and author texts depend on "author in book title" and
// "Russian eBook system". The values are put into model_ directly, since reading the still empty
// controls would overwrite them.
void RocketF::FillRocketWindow() {
    filling_ = true;
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    bookdoc::GenreBox genre;
    bookdoc::LoadGenreList(core::Globals().RocketGenresFile, genre, true);
    bookdoc::SetGenreBoxFromBook(genre);
    model_.GenreC = FromGenreBox(genre);
    LoadRocketControls(model_);
    model_.RbCoverFile = CoverFr->CoverPath;
    model_.RocketCoverTag = CoverFr->CoverTag;
    UpdateRocketCoverButtons(model_);
    const RocketBookFacts book = BookFacts();
    model_.TitBox.Text = MakeRbBookName(model_, book);
    model_.AuthBox.Text =
        model_.RusSupportB.On ? book.Author : textlib::TransliterateCyrillic(book.Author);
    PutCombo(GenreC, model_.GenreC);
    ShowModel(model_);
    filling_ = false;
    // Only after ShowModel, because MakeFileName reads the title back from the controls.
    MakeFileName();
    // Hard hyphenation wins when the settings hold both.
    if (model_.HypHard.On) HyphenationClicked(true);
    // Needed when hard hyphenation is off, as HyphenationClicked has then not run and the font
    // controls have not been given their state.
    EnableFontControls();
    // A ticked librarian box whose program is missing asks at once.
    if (model_.RunLibrarianB.On)
        Apply([](RocketControls& c) { LibrarianClicked(c, Librarian::Rocket); });
    // Tests the model that the first librarian rule has left, not the state loaded from the
    // settings.
    if (model_.RunEbookB.On)
        Apply([](RocketControls& c) { LibrarianClicked(c, Librarian::Ebook); });
}

// Brings the open window to the current book while the option boxes keep the user's choices. The
// texts are transliterated unless "Russian eBook system" is ticked.
void RocketF::RefreshRocketWindow() {
    Apply([this](RocketControls& c) {
        const RocketBookFacts book = BookFacts();
        c.TitBox.Text = c.RusSupportB.On ? book.Title : textlib::TransliterateCyrillic(book.Title);
        c.AuthBox.Text =
            c.RusSupportB.On ? book.Author : textlib::TransliterateCyrillic(book.Author);
        // Follows the title, from which the path is made; doing both in one rule shows them
        // together.
        MakeRbFileName(c, MultiBookOpen());
        c.GenreC.Text.clear();
        c.FileSavedL = "save file as";
    });
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    bookdoc::GenreBox genre = ToGenreBox(ReadCombo(GenreC));
    bookdoc::SetGenreBoxFromBook(genre);
    PutCombo(GenreC, FromGenreBox(genre));
    UpdateCoverButtons();
}

void RocketF::RocketInsertCoverFromFc(const std::string& path) {
    CoverFr->InsertCoverFromFc(path);
    UpdateCoverButtons();
}

void RocketF::DropCoverFiles(const std::vector<std::string>& files) {
    CoverFr->DropCoverPicture(files);
    UpdateCoverButtons();
}

// The common last step after a cover was inserted, dropped, removed or taken from the book. Apply
// picks up the panel's present path, and ShowModel then enables or disables the controls by it.
void RocketF::UpdateCoverButtons() {
    Apply([](RocketControls& c) { UpdateRocketCoverButtons(c); });
}

// Without a size there is nothing to show, and the click has no effect.
void RocketF::PreviewRocketCover() {
    const std::optional<PictureSize> size = RocketCoverPreviewSize(ReadModel());
    if (!size) return;
    float width = size->Width, height = size->Height;
    pictures::ShowRocketPicturePreview(this, CoverFr->CoverPath, width, height, "middle", 0, 0, 0);
}

// The name is made again and shown first, so that the request matches the title and options of
// this moment. The librarian and preview choices are stored before the export starts. The result
// then decides which of the steps below follow, and closing comes last because the others still
// use the window.
void RocketF::MakeRbFile() {
    model_ = ReadModel();
    MakeRbFileName(model_, MultiBookOpen());
    model_.FileSavedL = "save file as";
    ShowModel(model_);
    StoreMakeChoices(model_);
    pictures::RocketPicPreviewF::CloseIfOpen();
    RocketBookRequest request =
        RequestFromControls(model_, !devfonts::InstalledRocketFontPaths().empty());
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    const RocketBookResult result = MakeRbBook(request);
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
    if (result.UntickHyphenate) {
        // SetValue does not run the click handler, so the font controls are updated separately.
        HypHard->SetValue(false);
        EnableFontControls();
    }
    if (result.Saved) {
        // The name of its own the person chose beside a book there already.
        model_ = ReadModel();
        // The model is read again just above so that ShowModel does not undo changes made since
        // the start, such as the unticked "hyphenate" box. The path is taken from the request
        // after the export, because MakeRbBook can put another name there.
        model_.FileSavedB.Text = Rocket().RbOutputPath = request.OutputPath;
        ShowModel(model_);
        // Comes after ShowModel, which would put the model's own caption back. The model keeps
        // "save file as", so the next rule that runs restores it.
        ShowFileSavedLabel("the file has been saved as");
    }
    // The preview belongs to this window's parent and not to this window, so it stays open when
    // the line below closes the window.
    if (result.PreviewReady) RbPreview::ShowPreview(GetParent());
    if (result.CloseWindow) Close();
}

// The timer stops first so that no tick arrives during the closing. The genres, the option boxes
// and the font choice are read while the controls still exist. Skip at the end lets the default
// handler destroy the window.
void RocketF::OnClose(wxCloseEvent& event) {
    timerGenre_.Stop();
    bookdoc::OpenCoverTakers().Rocket.Clear();
    bookdoc::SaveGenreList(core::Globals().RocketGenresFile, ToGenreBox(ReadCombo(GenreC)));
    StoreRocketControls(ReadModel());
    // The font selection counts only with hard hyphenation, so it is recorded just in that case.
    if (HypHard->GetValue()) AvaliableFontsPicked(fonts_, AvaliableFonts->GetSelection());
    if (devfonts::RocketOutput() == this) devfonts::SetRocketOutput(nullptr);
    pictures::RocketPicPreviewF::CloseIfOpen();
    // The frame is deleted some time after this handler. Clearing the pointer now makes a Show in
    // between build a new window and not raise the one that is going away.
    if (TheRocketWindow == this) TheRocketWindow = nullptr;
    event.Skip();
}

}  // namespace rocket
