/*
 * Shows a book's metadata and saving options and writes the book file through maker_. The controls
 * and maker_.B hold the same data twice: ToModel copies the controls into the model, a maker
 * routine works on the model, and FromModel shows the result. Editing handlers keep to that order,
 * since skipping the first step loses what was typed and skipping the last leaves old text that
 * the next ToModel would write back. TheWindow holds the single open window and is cleared on
 * closing.
 */
#include "bookdoc/forms/MakeFcFileF.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookdocMessages.h"
#include "bookdoc/MakerMessages.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/forms/FormText.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/forms/SetPathF.h"
#include "core/forms/WindowFit.h"

namespace bookdoc {

namespace {

// The open window or null. It owns nothing: wxWidgets deletes the frame, and OnClose or the
// destructor resets the pointer.
MakeFcFileF* TheWindow = nullptr;

// Rebuilds the box from the model's items. The box takes one selection at a time, so if several
// items are marked the last one shows.
void ListToControl(const MakerList& list, wxListBox* box) {
    box->Clear();
    for (size_t i = 0; i < list.Items.size(); ++i) {
        box->Append(AnsiToWx(list.Items[i]));
        // Selected may be shorter than Items; items beyond its end count as not selected.
        if (i < list.Selected.size() && list.Selected[i]) box->SetSelection(static_cast<int>(i));
    }
}

wxFont BoxFont(const char* face) {
    wxFont f(wxFontInfo(10).FaceName(face));
    return f.IsOk() ? f : *wxNORMAL_FONT;
}

}  // namespace

MakeFcFileF* MakeFcFileF::Current() {
    return TheWindow;
}

MakeFcFileF* MakeFcFileF::Show(wxWindow* owner) {
    if (!TheWindow) {
        TheWindow = new MakeFcFileF(owner);
        // The static Show hides the frame's own Show, so the base method has to be named.
        TheWindow->wxFrame::Show();
        TheWindow->Timer_SetFocus.StartOnce(50);
    } else {
        TheWindow->Raise();
    }
    return TheWindow;
}

MakeFcFileF::MakeFcFileF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, Utf8ToWx(MakerText(MakerMsg::MakerCaption)), wxDefaultPosition,
              wxDefaultSize, wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      Timer_SetFocus(this) {
    // The genre and language lists report through the program's message box.
    BuildControls();
    // Open fills the model and FromModel shows it. ToModel must not run before that, or the empty
    // controls would overwrite what Open set.
    maker_.Open();
    FromModel();
    Timer_SetFocus.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        Timer_SetFocus.Stop();
        if (MakeFcFileB->IsEnabled()) MakeFcFileB->SetFocus();
    });
    Bind(wxEVT_CLOSE_WINDOW, &MakeFcFileF::OnClose, this);
    core::FitWindowToControls(this);
    CentreOnParent();
}

MakeFcFileF::~MakeFcFileF() {
    // A closed frame is deleted later, when a new window may already be in TheWindow; the
    // comparison keeps the old one from clearing the new one's pointer. It also covers a frame
    // deleted without a close event, as when its owner goes.
    if (TheWindow == this) TheWindow = nullptr;
}

// Creates the controls, nests them in sizers and binds the handlers; the values come later from
// FromModel. The controls are children of panel, which deletes them, so the members are plain
// pointers.
void MakeFcFileF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    auto label = [&](const char* text) {
        auto* l = new wxStaticText(panel, wxID_ANY, text);
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };
    const wxFont serif = BoxFont("Times New Roman");
    const wxFont sans = BoxFont("Microsoft Sans Serif");

    label(WinCaption(WinText::Author));
    AuthBox = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(AuthBox, 1, wxEXPAND);
    label(WinCaption(WinText::Title));
    TitBox = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(TitBox, 1, wxEXPAND);
    label(WinCaption(WinText::Subtitle));
    SubTitBox = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(SubTitBox, 1, wxEXPAND);
    label(WinCaption(WinText::Annotation));
    AbstractT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 80),
                               wxTE_MULTILINE | wxVSCROLL);
    grid->Add(AbstractT, 1, wxEXPAND);
    for (wxTextCtrl* t : {AuthBox, TitBox, SubTitBox, AbstractT}) t->SetFont(serif);

    // Genre and language lists side by side.
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* genre = new wxBoxSizer(wxVERTICAL);
    GenreBox = new wxTextCtrl(panel, wxID_ANY);
    GenresL = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 100));
    GenreAddB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Add));
    GenreRemoveB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Remove));
    GenreDefaultB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Default));
    KeepGenreB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::KeepGenre));
    auto* genreButtons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {GenreAddB, GenreRemoveB, GenreDefaultB})
        genreButtons->Add(b, 0, wxRIGHT, 2);
    genre->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Genre)));
    genre->Add(GenreBox, 0, wxEXPAND);
    genre->Add(GenresL, 1, wxEXPAND);
    genre->Add(genreButtons);
    genre->Add(KeepGenreB);
    auto* lang = new wxBoxSizer(wxVERTICAL);
    LangBox = new wxTextCtrl(panel, wxID_ANY);
    LangL = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 100));
    LangAddB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Add));
    LangRemoveB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Remove));
    auto* langButtons = new wxBoxSizer(wxHORIZONTAL);
    langButtons->Add(LangAddB, 0, wxRIGHT, 2);
    langButtons->Add(LangRemoveB);
    lang->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Language)));
    lang->Add(LangBox, 0, wxEXPAND);
    lang->Add(LangL, 1, wxEXPAND);
    lang->Add(langButtons);
    lists->Add(genre, 1, wxEXPAND | wxRIGHT, 8);
    lists->Add(lang, 1, wxEXPAND);
    for (wxWindow* w : std::initializer_list<wxWindow*>{GenreBox, GenresL, LangBox, LangL})
        w->SetFont(sans);

    auto* options = new wxFlexGridSizer(2, 4, 12);
    wxArrayString ratings;
    for (int i = 1; i <= 10; ++i) ratings.Add(wxString::Format("%d", i));
    RatingB = new wxComboBox(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, ratings);
    ParIndL = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::ParagraphIndent06));
    ParIndB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(40, -1));
    // Locked until its label is double-clicked; nothing here locks it again while the window
    // lives.
    ParIndB->Enable(false);
    OrigFileNameB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::OriginalFileName));
    LatFileB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::LatinFilename));
    CompressB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::CompressFile));
    HyphenateB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::Hyphenate));
    KeepPictureSizeB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::KeepPictureSizes));
    auto* rating = new wxBoxSizer(wxHORIZONTAL);
    rating->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Rating)), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    rating->Add(RatingB);
    auto* indent = new wxBoxSizer(wxHORIZONTAL);
    indent->Add(ParIndL, 0, wxALIGN_CENTER_VERTICAL);
    indent->Add(ParIndB);
    options->Add(rating);
    options->Add(indent);
    options->Add(CompressB);
    options->Add(HyphenateB);
    options->Add(KeepPictureSizeB);
    options->Add(OrigFileNameB);
    options->Add(LatFileB);

    FileSavedL =
        new wxStaticText(panel, wxID_ANY, WinCaption(WinText::SaveFileAs), wxDefaultPosition,
                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    FileSavedB->SetFont(sans);
    SetFcPathB = new wxButton(panel, wxID_ANY, WinCaption(WinText::SetFcPath));
    DeleteFilesB = new wxButton(panel, wxID_ANY, WinCaption(WinText::CleanFcPath));
    MakeFcFileB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Make));
    CancelBut = new wxButton(panel, wxID_ANY, WinCaption(WinText::Cancel));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(SetFcPathB, 0, wxRIGHT, 4);
    buttons->Add(DeleteFilesB, 0, wxRIGHT, 4);
    buttons->AddStretchSpacer();
    buttons->Add(MakeFcFileB, 0, wxRIGHT, 4);
    buttons->Add(CancelBut);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 0, wxEXPAND | wxALL, 8);
    all->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(options, 0, wxEXPAND | wxALL, 8);
    all->Add(FileSavedL, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(FileSavedB, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(buttons, 0, wxEXPAND | wxALL, 8);
    panel->SetSizer(all);
    all->SetSizeHints(this);
    // At least 520 pixels wide: a needed width of 480 gives 520, one of 600 stays 600.
    SetClientSize(wxSize(std::max(520, all->GetMinSize().x), all->GetMinSize().y));

    // The name follows the author and the title as they are typed.
    for (wxTextCtrl* t : {AuthBox, TitBox})
        t->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            // Text events sent while FromModel fills the boxes are ignored, as RenameFile would
            // read controls that are only half filled.
            if (!syncing_) RenameFile(LatFileB->GetValue() ? 1 : 0);
        });
    LatFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        core::Settings().FcFileLatFile = LatFileB->GetValue() ? 1 : 0;
        RenameFile(LatFileB->GetValue() ? 1 : 0);
    });
    OrigFileNameB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RenameFile(0); });
    ParIndL->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { ParIndB->Enable(true); });

    // The member pointer picks which list of maker_.B a click works on, so one handler serves both
    // boxes. The handlers copy what they capture, because this lambda ends with BuildControls.
    auto listClick = [this](wxListBox* box, MakerList FcMakerBoxes::*list) {
        box->Bind(wxEVT_LISTBOX, [this, box, list](wxCommandEvent& e) {
            ToModel();
            const bool multi = wxGetKeyState(WXK_SHIFT) || wxGetKeyState(WXK_CONTROL);
            MakerListClick(maker_.B.*list, static_cast<size_t>(e.GetSelection()), multi);
            TakeListBoxTexts();
            FromModel();
            (void)box;
        });
    };
    listClick(GenresL, &FcMakerBoxes::GenresL);
    listClick(LangL, &FcMakerBoxes::LangL);
    auto command = [this](wxButton* b, std::function<void(FcMakerBoxes&)> f) {
        b->Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) {
            ToModel();
            f(maker_.B);
            TakeListBoxTexts();
            FromModel();
        });
    };
    command(GenreAddB, [](FcMakerBoxes& m) { MakerGenreAdd(m.GenresL); });
    command(GenreRemoveB, [](FcMakerBoxes& m) { MakerListRemove(m.GenresL); });
    command(GenreDefaultB, [](FcMakerBoxes& m) { MakerGenresDefault(m.GenresL); });
    command(LangAddB, [](FcMakerBoxes& m) { MakerLanguageAdd(m.LangL); });
    command(LangRemoveB, [](FcMakerBoxes& m) { MakerListRemove(m.LangL); });

    SetFcPathB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        core::ShowFormForChosenEbookType("Foliocrafter (html0)", false, GetParent());
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The folder is named in the question, and any answer but yes leaves before the model or
        // the maker is touched.
        const std::string question = MakerText(MakerMsg::CleanFcPathQuestion) + "\r\n" +
                                     core::Utf8Text(core::ShownPath(DefaultFcFileFolder()));
        if (wxMessageBox(Utf8ToWx(question), "", wxYES_NO, this) != wxYES) return;
        ToModel();
        maker_.CleanFcPath();
        FromModel();
    });
    MakeFcFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeFile(); });
    CancelBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

// Copies what the user can edit. The lists' Items, FileSavedL and MakeEnabled are not read back,
// since the controls cannot change them.
void MakeFcFileF::ToModel() {
    FcMakerBoxes& b = maker_.B;
    b.AuthBox = WxToAnsi(AuthBox->GetValue());
    b.TitBox = WxToAnsi(TitBox->GetValue());
    b.SubTitBox = WxToAnsi(SubTitBox->GetValue());
    b.AbstractT = WxToAnsi(AbstractT->GetValue());
    // The control ends lines with LF alone; the file keeps CR LF.
    std::string& a = b.AbstractT;
    std::string crlf;
    for (size_t i = 0; i < a.size(); ++i) {
        // A CR is added where an LF has none before it: "a", LF, "b" becomes "a", CR, LF, "b",
        // while text that already has CR LF stays as it is, so repeated calls do not pile up CRs.
        // The test for i == 0 keeps a[i - 1] inside the string.
        if (a[i] == '\n' && (i == 0 || a[i - 1] != '\r')) crlf += '\r';
        crlf += a[i];
    }
    a.swap(crlf);
    b.GenreBox = WxToAnsi(GenreBox->GetValue());
    b.LangBox = WxToAnsi(LangBox->GetValue());
    b.RatingB = WxToAnsi(RatingB->GetValue());
    b.ParIndB = WxToAnsi(ParIndB->GetValue());
    b.FileSavedB = core::WxToPath(FileSavedB->GetValue());
    b.OrigFileNameB = OrigFileNameB->GetValue();
    b.LatFileB = LatFileB->GetValue();
    b.CompressB = CompressB->GetValue();
    b.HyphenateB = HyphenateB->GetValue();
    b.KeepPictureSizeB = KeepPictureSizeB->GetValue();
    b.KeepGenreB = KeepGenreB->GetValue();
    // The list routines get a MakerList alone, so the text typed above the list travels with it in
    // BoxText.
    b.GenresL.BoxText = b.GenreBox;
    b.LangL.BoxText = b.LangBox;
    for (auto [box, list] : {std::pair{GenresL, &b.GenresL}, std::pair{LangL, &b.LangL}}) {
        // Selected is rebuilt to the length of Items, with at most one mark; GetSelection gives
        // wxNOT_FOUND, which is -1, when no row is chosen, and then all stay false.
        list->Selected.assign(list->Items.size(), false);
        const int chosen = box->GetSelection();
        if (chosen >= 0 && static_cast<size_t>(chosen) < list->Items.size())
            list->Selected[static_cast<size_t>(chosen)] = true;
    }
}

// Shows the whole model. ChangeValue, unlike SetValue, sends no text event, and syncing_ guards
// the author and title handlers as well.
void MakeFcFileF::FromModel() {
    syncing_ = true;
    const FcMakerBoxes& b = maker_.B;
    AuthBox->ChangeValue(AnsiToWx(b.AuthBox));
    TitBox->ChangeValue(AnsiToWx(b.TitBox));
    SubTitBox->ChangeValue(AnsiToWx(b.SubTitBox));
    AbstractT->ChangeValue(AnsiToWx(b.AbstractT));
    GenreBox->ChangeValue(AnsiToWx(b.GenreBox));
    LangBox->ChangeValue(AnsiToWx(b.LangBox));
    RatingB->ChangeValue(AnsiToWx(b.RatingB));
    ParIndB->ChangeValue(AnsiToWx(b.ParIndB));
    FileSavedB->ChangeValue(core::PathToWx(b.FileSavedB));
    FileSavedL->SetLabel(AnsiToWx(b.FileSavedL));
    OrigFileNameB->SetValue(b.OrigFileNameB);
    LatFileB->SetValue(b.LatFileB);
    CompressB->SetValue(b.CompressB);
    HyphenateB->SetValue(b.HyphenateB);
    KeepPictureSizeB->SetValue(b.KeepPictureSizeB);
    KeepGenreB->SetValue(b.KeepGenreB);
    MakeFcFileB->Enable(b.MakeEnabled);
    ListToControl(b.GenresL, GenresL);
    ListToControl(b.LangL, LangL);
    syncing_ = false;
}

// The way back from BoxText after a list routine. Without it FromModel would show the old GenreBox
// and LangBox texts, and the routine's change to the text would be lost.
void MakeFcFileF::TakeListBoxTexts() {
    maker_.B.GenreBox = maker_.B.GenresL.BoxText;
    maker_.B.LangBox = maker_.B.LangL.BoxText;
}

void MakeFcFileF::RenameFile(int latin) {
    ToModel();
    maker_.MakeFcFileName(latin);
    FromModel();
}

// ToModel comes first, so that whatever the refresh leaves alone keeps what the user has typed.
void MakeFcFileF::RefreshFromBook() {
    ToModel();
    maker_.RefreshFromBook();
    FromModel();
}

// The window closes whether or not the file was written. The method can still return after Close,
// because closing only schedules the frame's deletion and the result is in a local.
bool MakeFcFileF::MakeFile() {
    MakerServices()->ShowHideReaderOverlays("show");
    ToModel();
    const bool written = maker_.SaveFcFile();
    // Needed before Close, because OnClose calls ToModel again and would overwrite anything saving
    // changed in the model with the old control values.
    FromModel();
    MakerServices()->ShowHideReaderOverlays("hide");
    Close();
    return written;
}

// The maker's Close gets the last control values through ToModel. TheWindow is cleared before
// Destroy, which deletes a frame later, so that a Show in between makes a new window instead of
// raising the closing one.
void MakeFcFileF::OnClose(wxCloseEvent&) {
    ToModel();
    maker_.Close();
    if (TheWindow == this) TheWindow = nullptr;
    Destroy();
}

}  // namespace bookdoc
