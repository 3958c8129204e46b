/*
 * Collects the data of a book in one window and passes it to the title logic as a TitleFields
 * value. Fields() reads the controls into such a value and ShowFields() writes one back, so the
 * handlers for title and encoding take a snapshot, let the logic change it and show the result.
 * Genre edits take a shorter path through EditGenres, which touches the genre control alone.
 * theTitleWindow holds the one open window from Load until it closes, and closing hands the last
 * snapshot to CloseTitleFields.
 */
#include "leafsprout/forms/TitleF.h"

#include <wx/filedlg.h>
#include <wx/fontenum.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "bookdoc/GenreLists.h"
#include "core/ComboLists.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/forms/WxListControls.h"
#include "core/forms/WxText.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/LeafsproutState.h"
#include "platform/winapi/ShellOpen.h"

namespace leafsprout {

namespace {

TitleF* theTitleWindow = nullptr;

const wxColour CaptionBlue(0, 0, 255);
constexpr const char* TitleFontName = "Times New Roman";

wxCheckBox* Caption(wxWindow* parent, const char* text) {
    auto* box = new wxCheckBox(parent, wxID_ANY, text);
    box->SetForegroundColour(CaptionBlue);
    return box;
}

wxArrayString ToWx(const std::vector<std::string>& items) {
    wxArrayString out;
    for (const std::string& item : items) out.Add(core::AnsiToWx(item));
    return out;
}

}  // namespace

TitleF* TitleF::Load() {
    // The load sequence runs for a new window only; one that is already open keeps what the user
    // typed and is just raised. ApplyFont has to follow ShowFields because it reads the encoding
    // back from its control.
    if (!theTitleWindow) {
        theTitleWindow = new TitleF();
        TitleFields fields;
        LoadTitleFields(fields);
        theTitleWindow->ShowFields(fields);
        theTitleWindow->ApplyFont();
        theTitleWindow->Move(0, 0);
    }
    theTitleWindow->Show();
    theTitleWindow->Raise();
    return theTitleWindow;
}

TitleF* TitleF::Current() {
    return theTitleWindow;
}

// The timer names this frame as its owner, which is why its events reach the handler bound below.
TitleF::TitleF() : wxFrame(nullptr, wxID_ANY, " Insert Book Data"), genreTimer_(this) {
    BuildControls();
    Bind(wxEVT_CLOSE_WINDOW, &TitleF::OnClose, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        genreTimer_.Stop();
        // SetValue sends a text event, but genreChosen_ is already false by now, so the timer is
        // not started again.
        if (genre_->GetCount() > 0) genre_->SetValue(genre_->GetString(0));
    });
}

TitleF::~TitleF() {
    // A newer window may be registered by the time this one is destroyed, so the pointer is
    // cleared only while it still names this object.
    if (theTitleWindow == this) theTitleWindow = nullptr;
}

void TitleF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    author_ = new wxTextCtrl(panel, wxID_ANY);
    title_ = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(Caption(panel, "author"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(author_, 1, wxEXPAND);
    grid->Add(Caption(panel, "title"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(title_, 1, wxEXPAND);

    genre_ = new wxComboBox(panel, wxID_ANY);
    genre_->SetToolTip("remove - Alt+Del, add - Alt+Ins");
    encoding_ = new wxComboBox(panel, wxID_ANY, "windows-1251", wxDefaultPosition, wxDefaultSize,
                               ToWx({"windows-1251", "windows-1252", "windows-1250"}));
    auto* genreRow = new wxBoxSizer(wxHORIZONTAL);
    genreRow->Add(Caption(panel, "genre"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    genreRow->Add(genre_, 1, wxRIGHT, 12);
    genreRow->Add(Caption(panel, "encoding"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    genreRow->Add(encoding_, 1);

    auto* addGenre = new wxButton(panel, wxID_ANY, "add");
    auto* removeGenre = new wxButton(panel, wxID_ANY, "remove");
    auto* importGenres = new wxButton(panel, wxID_ANY, "import");
    startPage_ = new wxTextCtrl(panel, wxID_ANY, "600");
    endPage_ = new wxTextCtrl(panel, wxID_ANY, "600");
    keepImages_ = new wxCheckBox(panel, wxID_ANY, "keep page images");
    auto* pagesRow = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {addGenre, removeGenre, importGenres}) pagesRow->Add(b, 0, wxRIGHT, 6);
    pagesRow->AddStretchSpacer();
    pagesRow->Add(new wxStaticText(panel, wxID_ANY, "pages from"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    pagesRow->Add(startPage_, 0, wxRIGHT, 4);
    pagesRow->Add(new wxStaticText(panel, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    pagesRow->Add(endPage_, 0);

    savedLabel_ = new wxStaticText(panel, wxID_ANY, "save file as");
    savedLabel_->SetForegroundColour(CaptionBlue);
    output_ = new wxTextCtrl(panel, wxID_ANY);
    makeBook_ = new wxButton(panel, wxID_ANY, "make book");
    makeBook_->SetFont(makeBook_->GetFont().Bold());
    goTo_ = new wxButton(panel, wxID_ANY, "go to file");
    auto* showImages = new wxButton(panel, wxID_ANY, "show image dir");
    auto* deleteImages = new wxButton(panel, wxID_ANY, "delete image dir");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {makeBook_, goTo_, showImages, deleteImages}) buttons->Add(b, 0, wxRIGHT, 6);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 0, wxEXPAND | wxALL, 8);
    all->Add(genreRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(pagesRow, 0, wxEXPAND | wxALL, 8);
    all->Add(keepImages_, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, 8);
    all->Add(savedLabel_, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 8);
    all->Add(output_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(buttons, 0, wxALL, 8);
    panel->SetSizer(all);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
    // The fitted size becomes the smallest size, but with at least 420 pixels of width: a fitted
    // 380 is raised to 420, while 500 stays 500.
    SetMinSize(wxSize(std::max(GetSize().x, 420), GetSize().y));

    title_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTitleChanged(); });
    encoding_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnEncodingChosen(); });
    genre_->Bind(wxEVT_KEY_DOWN, &TitleF::OnGenreKey, this);
    genre_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        // Choosing a genre moves it to the top of the list, which can disturb the text shown. The
        // flag marks the next text event as coming from a choice and not from typing.
        genreChosen_ = true;
        core::WxComboList list(genre_);
        core::MoveComboTextToTop(list);
    });
    genre_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // The text is put right 50 ms later, once the control has finished its own update; the
        // timer handler then copies entry 0, the genre just moved up, into the field. Typed text
        // finds the flag false and starts nothing.
        if (genreChosen_) genreTimer_.StartOnce(50);
        genreChosen_ = false;
    });
    addGenre->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        EditGenres([](bookdoc::GenreBox& box) { bookdoc::AddGenreToList(box); });
    });
    removeGenre->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        EditGenres([](bookdoc::GenreBox& box) { bookdoc::RemoveGenreFromList(box); });
    });
    importGenres->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        EditGenres([this](bookdoc::GenreBox& box) {
            bookdoc::ImportGenreFile(
                box, [this](const std::string& filter, const std::string& folder) {
                    wxFileDialog dialog(this, "import", core::PathToWx(folder), "",
                                        core::AnsiToWx(filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
                    // A cancelled dialog is reported to ImportGenreFile as an empty path.
                    if (dialog.ShowModal() != wxID_OK) return std::string();
                    return core::FromFsPath(core::WxToUtf8(dialog.GetPath()));
                });
        });
    });
    makeBook_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMakeBook(); });
    goTo_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const std::string path = core::WxToPath(output_->GetValue());
        // The button opens the folder that holds the book, not the book, and does nothing when the
        // file named in the field does not exist.
        if (core::FileExists(path)) OpenFolder(core::FileOperation(core::FaFolderPart, path));
    });
    showImages->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const std::string& folder = Leaf().Defs.PageImageFolder;
        // The folder is made first if needed, so that there is something to open.
        if (!core::FolderExists(folder)) core::MakeDir(folder);
        OpenFolder(folder);
    });
    deleteImages->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        core::FileOperation(core::FaDeleteFolderTree, Leaf().Defs.PageImageFolder);
    });
}

// Texts leave the controls in the ANSI form the logic works with, except the output, which is
// converted as a path. The genre list is copied entry by entry, in its shown order.
TitleFields TitleF::Fields() const {
    TitleFields f;
    f.Author = core::WxToAnsi(author_->GetValue());
    f.Title = core::WxToAnsi(title_->GetValue());
    f.Genre = core::WxToAnsi(genre_->GetValue());
    for (unsigned i = 0; i < genre_->GetCount(); ++i)
        f.Genres.push_back(core::WxToAnsi(genre_->GetString(i)));
    f.Encoding = core::WxToAnsi(encoding_->GetValue());
    f.StartPage = core::WxToAnsi(startPage_->GetValue());
    f.EndPage = core::WxToAnsi(endPage_->GetValue());
    f.KeepImages = keepImages_->GetValue();
    f.Output = core::WxToPath(output_->GetValue());
    // No control shows the extension; it is carried in extension_ between ShowFields and the next
    // snapshot, and would be lost to the logic without it.
    f.Extension = extension_;
    return f;
}

// The title has to be written with ChangeValue, which sends no text event: SetValue would call
// OnTitleChanged, which calls this method again.
void TitleF::ShowFields(const TitleFields& f) {
    extension_ = f.Extension;
    author_->ChangeValue(core::AnsiToWx(f.Author));
    title_->ChangeValue(core::AnsiToWx(f.Title));
    genre_->Set(ToWx(f.Genres));
    genre_->ChangeValue(core::AnsiToWx(f.Genre));
    // SetValue does send a text event, but only a choice from the list is bound for this control,
    // so OnEncodingChosen does not run.
    encoding_->SetValue(core::AnsiToWx(f.Encoding));
    startPage_->ChangeValue(core::AnsiToWx(f.StartPage));
    endPage_->ChangeValue(core::AnsiToWx(f.EndPage));
    output_->ChangeValue(core::PathToWx(f.Output));
    // The output path may have changed, so the button stays off until OnMakeBook has made a book
    // and found its file.
    goTo_->Disable();
    Layout();
}

void TitleF::ApplyFont() {
    // The fields show Unicode text: the character set only decides whether
    // the face can show the encoding's letters at all.
    wxFont font = author_->GetFont();
    // The serif face is used only if it is installed and its character set matches that of the
    // encoding; otherwise the fields keep their present face. Bold is set in either case.
    const std::string encoding = core::WxToAnsi(encoding_->GetValue());
    if (wxFontEnumerator::IsValidFacename(TitleFontName) &&
        TitleFontCharset(TitleFontName, encoding) == CharsetForEncoding(encoding))
        font.SetFaceName(TitleFontName);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    author_->SetFont(font);
    title_->SetFont(font);
}

void TitleF::OnTitleChanged() {
    TitleFields f = Fields();
    RebuildOutputPath(f);
    ShowFields(f);
}

void TitleF::OnEncodingChosen() {
    // The new encoding is already in the control, so both the font and the snapshot taken next use
    // it. The output path is rebuilt last, from the fields as the metadata step left them.
    ApplyFont();
    TitleFields f = Fields();
    RereadPdfMetadata(f);
    RebuildOutputPath(f);
    ShowFields(f);
}

void TitleF::OnGenreKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode() == WXK_INSERT   ? 45
                    : event.GetKeyCode() == WXK_DELETE ? 46
                                                       : 0;
    // Keys other than Alt+Ins and Alt+Del are skipped on to the combo box, or typing would stop
    // working. The two handled keys are not skipped, so the control does not act on them as well.
    if (key == 0 || !event.AltDown()) {
        event.Skip();
        return;
    }
    // The genre routine is given key numbers, not wxWidgets codes: Insert goes in as 45 and Delete
    // as 46.
    EditGenres([key](bookdoc::GenreBox& box) { bookdoc::GenreComboHotKeys(key, 4, box); });
}

// The edit works on copies of the text and list, and the control is updated once it returns. The
// text is written after the list, because replacing the list can clear it.
void TitleF::EditGenres(const std::function<void(bookdoc::GenreBox&)>& edit) {
    TitleFields f = Fields();
    bookdoc::GenreBox box{f.Genre, f.Genres};
    edit(box);
    genre_->Set(ToWx(box.List));
    genre_->ChangeValue(core::AnsiToWx(box.Text));
}

void TitleF::OnMakeBook() {
    // The file is looked for only after MakeBookFromTitle reports success; if either test fails,
    // the button keeps its state.
    if (MakeBookFromTitle(Fields()) && core::FileExists(Leaf().Book.OutputPath)) goTo_->Enable();
}

void TitleF::OpenFolder(const std::string& programPath) {
    winapi::ShellOpenFile(core::ToFsPath(programPath));
}

void TitleF::OnClose(wxCloseEvent& event) {
    // The snapshot is taken while the controls still exist; Skip() then lets the default handler
    // destroy the frame. Clearing the pointer here makes a Load() that comes before that
    // destruction build a fresh window.
    CloseTitleFields(Fields());
    if (theTitleWindow == this) theTitleWindow = nullptr;
    event.Skip();
}

}  // namespace leafsprout
