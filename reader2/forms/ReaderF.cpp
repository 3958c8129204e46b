/*
 * Gathers the book's data, styles and options in one window and starts the making of the LRF file
 * from them. The tab builders create option controls by name and register them in Controls; model_
 * holds the values under the same names. ReadModel copies the widgets into a model and ShowModel
 * writes a model back, so a handler that changes model_ reads first and shows last.
 * SetCurrentParametersR brings the settings into the window and GetCurrentParametersR hands the
 * window's values to them. One window is current at a time, and closing it saves the genres, the
 * external fonts and the options.
 */
#include "reader2/forms/ReaderF.h"

#include <wx/filedlg.h>

#include "bookdoc/GenreLists.h"
#include "bookdoc/forms/FormText.h"
#include "bookdoc/forms/GenreListEdits.h"
#include "bookdoc/forms/WxTextBox.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/SettingsDialog.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/SetPathF.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "mainwin/EbookMakers.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "reader2/Reader2Help.h"
#include "reader2/Reader2Messages.h"
#include "reader2/ReaderExport.h"
#include "reader2/ReaderFonts.h"
#include "reader2/ReaderShared.h"
#include "reader2/SampleBook.h"
#include "reader2/SettingsFiles.h"
#include "reader2/forms/ReaderAddFontF.h"

namespace reader2 {
namespace {

// The current window or null. Show sets it; closing or destroying that window clears it.
ReaderF* TheWindow = nullptr;

// Takes the text and the entries together, in ANSI; PutGenre is the way back.
bookdoc::GenreBox ReadGenre(wxComboBox* box) {
    bookdoc::GenreBox genre{core::WxToAnsi(box->GetValue()), {}};
    for (const wxString& item : box->GetStrings()) genre.List.push_back(core::WxToAnsi(item));
    return genre;
}

void PutGenre(wxComboBox* box, const bookdoc::GenreBox& genre) {
    box->Clear();
    for (const std::string& item : genre.List) box->Append(core::AnsiToWx(item));
    // Set after Clear, which empties the text as well as the entries. ChangeValue sends no text
    // event, so the handler in BindGenreBox is not set off by it.
    box->ChangeValue(core::AnsiToWx(genre.Text));
}

// The option controls of the options tab by frame: name and caption.
struct OptionFrame {
    const char* caption;
    // The last letter of a name picks the kind of control made for it (see Control), so a name
    // cannot be changed freely. It must also match the name used in the model.
    std::vector<std::pair<const char*, const char*>> controls;
};

const std::vector<OptionFrame>& OptionFrames() {
    static const std::vector<OptionFrame> frames = {
        {"page",
         {{"PageOrientationL", "orientation"},
          {"PageBreaksB", "page breaks"},
          {"UserPageBreaksB", "user page breaks"},
          {"TocB", "toc"},
          {"TocOptL", ""},
          {"LatinTocB", "latin toc"}}},
        {"margins,px",
         {{"MarLeftT", "left"}, {"MarRightT", "right"}, {"MarTopT", "top"}, {"MarBotT", "bottom"}}},
        {"spacing, %", {{"LineSpaceL", "lines"}, {"WordSpaceL", "words"}}},
        {"book elements",
         {{"DashesL", "dashes"},
          {"HyphenateBookB", "hyphenate"},
          {"SeparateParsB", "separate paragraphs"},
          {"SplitLongTitlesB", "split long titles"}}},
        {"book author",
         {{"StartBookAuthorFromLastNameB", "from last name"},
          {"BookSeriePosB", "book serie pos: begining"}}},
        {"headers/footers",
         {{"PageHeadersB", "make headers"},
          {"PageFootersB", "make footers"},
          {"HeaderTxtL", "header"},
          {"FooterTxtL", "footer"},
          {"HeaderFooterAlignL", "align"},
          {"HeaderFooterStyleL", "style"},
          {"IncludeSubtitlesToFooterB", "footer: use subtitles"}}},
        {"images", {{"ImageColorL", "colours"}, {"ImageSizeL", "size"}}},
        {"skip", {{"SkipCoverPageB", "cover page"}, {"SkipFrontPageB", "front page"}}},
    };
    return frames;
}

// The rows of the styles tab, as a person reads them.
const std::pair<int, const char*> StyleRows[] = {
    {core::RePar, "paragraph"}, {core::ReBAut, "book author"},   {core::ReFront, "book title"},
    {core::ReTit, "title"},     {core::ReSubTit, "subtitle"},    {core::ReEpig, "epigraph"},
    {core::ReVerse, "verse"},   {core::ReTxtAut, "text author"}, {core::ReAnnot, "annotation"},
    {core::ReCite, "cite"},     {core::ReTable, "table"}};

}  // namespace

// Null when no window is open; callers have to test for it.
ReaderF* ReaderF::Current() {
    return TheWindow;
}

ReaderF* ReaderF::Show(wxWindow* owner) {
    if (!TheWindow) {
        TheWindow = new ReaderF(owner);
        TheWindow->LoadWindow();
        // Fitting comes after loading, because ShowModel widens the lists to their texts.
        core::FitWindowToControls(TheWindow);
    }
    // The static Show of this class hides the inherited one, hence the qualified call.
    TheWindow->wxFrame::Show();
    TheWindow->Raise();
    return TheWindow;
}

ReaderF::ReaderF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make Kavo Reader file", wxPoint(1, 1), wxDefaultSize),
      model_(MakeReaderControls()) {
    // SetOwner also gives the timer its id, which BindGenreBox uses to bind the handler, so it
    // comes before that call.
    timerGenre_.SetOwner(this);
    BuildControls();
    // Needs the controls built: it looks up buttons by name and takes entries from Controls.
    BindCommands();
    BindGenreBox();
    // "make" takes the keyboard once the window has come up.
    timerSetFocus_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { MakeFileB->SetFocus(); });
    timerSetFocus_.StartOnce(100);
    Bind(wxEVT_CLOSE_WINDOW, &ReaderF::OnClose, this);
}

ReaderF::~ReaderF() {
    // After a close, a new window may already be current while this one is still waiting to be
    // destroyed; the test keeps that one registered.
    if (TheWindow == this) TheWindow = nullptr;
}

// Makes a control by the last letter of its name: "TocB" becomes a check box, "MarLeftT" a text
// box and "LineSpaceL" a combo box. The label is used for check boxes alone; other controls get
// their caption from the caller.
wxWindow* ReaderF::Control(wxWindow* parent, const std::string& name, const char* label) {
    wxWindow* control = nullptr;
    if (name.ends_with("B"))
        control = new wxCheckBox(parent, wxID_ANY, label ? label : "");
    else if (name.ends_with("T"))
        control = new wxTextCtrl(parent, wxID_ANY);
    else
        control = new wxComboBox(parent, wxID_ANY);
    control->SetName(name);
    // ReadModel and ShowModel reach the control through this entry. A second control of the same
    // name would take the place of the first.
    Controls[name] = control;
    return control;
}

void ReaderF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    TabStrip1 = new wxNotebook(panel, wxID_ANY);
    TabStrip1->AddPage(BuildEbookTab(TabStrip1), "e-book");
    TabStrip1->AddPage(BuildStylesTab(TabStrip1), "styles");
    TabStrip1->AddPage(BuildOptionsTab(TabStrip1), "options");
    page->Add(TabStrip1, 1, wxEXPAND | wxALL, 2);
    FileSavedL = new wxStaticText(panel, wxID_ANY, "save file as", wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL);
    page->Add(FileSavedL, 0, wxEXPAND | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    FileSavedB->SetFont(wxFontInfo(10).FaceName("Arial Narrow"));
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 2);
    page->Add(BuildCommands(panel), 0, wxEXPAND | wxALL, 2);
    panel->SetSizer(page);
}

wxWindow* ReaderF::BuildEbookTab(wxWindow* book) {
    auto* tab = new wxPanel(book);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* data = new wxStaticBoxSizer(wxVERTICAL, tab, "e-book data");
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    grid->AddGrowableCol(1);
    const wxFont times(wxFontInfo(10).FaceName("Times New Roman").Bold());
    // Author, title and genre are created directly, not through Control, which would turn a name
    // ending in B into a check box. They are therefore not in Controls, and ReadModel and
    // ShowModel pass them by.
    BookAuthorB = new wxTextCtrl(tab, wxID_ANY, "", wxDefaultPosition, wxSize(260, -1));
    BookTitleB = new wxTextCtrl(tab, wxID_ANY);
    GenreC = new wxComboBox(tab, wxID_ANY);
    GenreC->SetToolTip("remove - Alt+Del, add - Alt+Ins");
    for (auto [label, control] : {std::pair<const char*, wxWindow*>{"author", BookAuthorB},
                                  {"title", BookTitleB},
                                  {"genre", GenreC}}) {
        control->SetFont(times);
        grid->Add(new wxStaticText(tab, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    }
    data->Add(grid, 0, wxEXPAND | wxALL, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    ShiftBookAuthorB = new wxButton(tab, wxID_ANY, "shift");
    AddGenreB = new wxButton(tab, wxID_ANY, "add");
    RemoveGenreB = new wxButton(tab, wxID_ANY, "remove");
    ImportGenresB = new wxButton(tab, wxID_ANY, "import");
    for (wxButton* b : {ShiftBookAuthorB, AddGenreB, RemoveGenreB, ImportGenresB})
        buttons->Add(b, 0, wxALL, 1);
    data->Add(buttons, 0, wxALIGN_RIGHT);
    auto* settings = new wxStaticBoxSizer(wxVERTICAL, tab, "settings files");
    SettingsFilesL = new wxComboBox(tab, wxID_ANY);
    settings->Add(SettingsFilesL, 0, wxEXPAND | wxALL, 2);
    data->Add(settings, 0, wxEXPAND | wxALL, 2);
    auto* options = new wxStaticBoxSizer(wxVERTICAL, tab, "options");
    options->Add(new wxStaticText(tab, wxID_ANY, "book id (optional)"), 0, wxLEFT, 2);
    options->Add(Control(tab, "BookIdT"), 0, wxEXPAND | wxALL, 2);
    options->Add(Control(tab, "AutoLoadBookB", "auto-load"), 0, wxALL, 2);
    data->Add(options, 0, wxEXPAND | wxALL, 2);
    row->Add(data, 1, wxEXPAND | wxALL, 2);
    auto* cover = new wxBoxSizer(wxVERTICAL);
    CoverFr = new bookdoc::CoverPictureFrame(tab);
    cover->Add(CoverFr, 0, wxALL, 2);
    cover->Add(Control(tab, "CoverPictureStyleL"), 0, wxEXPAND | wxALL, 2);
    row->Add(cover, 0, wxEXPAND);
    tab->SetSizer(row);
    return tab;
}

wxWindow* ReaderF::BuildStylesTab(wxWindow* book) {
    auto* tab = new wxPanel(book);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(tab, wxID_ANY, "element's styles (optional, do not be afraid)"), 0,
                wxALL, 2);
    // Eight columns: the element's caption and seven attributes.
    auto* grid = new wxFlexGridSizer(8, 2, 2);
    for (const char* caption :
         {"element", "font", "size, pt", "indent", "align", "style", "shift, %", "width, %"})
        grid->Add(new wxStaticText(tab, wxID_ANY, caption));
    for (const auto& [element, caption] : StyleRows) {
        grid->Add(new wxStaticText(tab, wxID_ANY, caption), 0, wxALIGN_CENTRE_VERTICAL);
        // The attributes must run in the order of the column captions and number seven, or the
        // lists would stand under wrong headings.
        for (int attribute = core::RaFont; attribute <= core::RaSize; ++attribute) {
            wxWindow* list = Control(tab, StyleControlName(element, attribute));
            if (attribute == core::RaFont) list->SetMinSize(wxSize(170, -1));
            // The table row is shown but cannot be edited; ShowModel leaves its enabled state
            // alone.
            if (element == core::ReTable) list->Disable();
            grid->Add(list, 0, wxEXPAND);
        }
    }
    column->Add(grid, 0, wxALL, 2);
    auto* fonts = new wxStaticBoxSizer(wxHORIZONTAL, tab, "external fonts");
    ExternalFontsL =
        new wxListBox(tab, wxID_ANY, wxDefaultPosition, wxSize(200, 80), 0, nullptr, wxLB_EXTENDED);
    fonts->Add(ExternalFontsL, 1, wxEXPAND | wxALL, 2);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (const char* caption : {"add", "rem", "check"}) {
        auto* b = new wxButton(tab, wxID_ANY, caption);
        // Gives "Fontadd", "Fontrem" and "Fontcheck", the names BindCommands looks for. Changing a
        // caption here changes the name too.
        b->SetName(std::string("Font") + caption);
        buttons->Add(b, 0, wxALL, 1);
    }
    fonts->Add(buttons);
    auto* sizes = new wxBoxSizer(wxVERTICAL);
    sizes->Add(Control(tab, "ExtFontsSupportB", "external fonts suport"), 0, wxALL, 2);
    for (const char* caption : {"size +", "size -"}) {
        auto* b = new wxButton(tab, wxID_ANY, caption);
        // The caption itself is the name by which BindCommands finds the button.
        b->SetName(caption);
        sizes->Add(b, 0, wxALL, 1);
    }
    fonts->Add(sizes);
    column->Add(fonts, 0, wxEXPAND | wxALL, 2);
    tab->SetSizer(column);
    return tab;
}

wxWindow* ReaderF::BuildOptionsTab(wxWindow* book) {
    auto* tab = new wxPanel(book);
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    for (const OptionFrame& frame : OptionFrames()) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, tab, frame.caption);
        for (const auto& [name, caption] : frame.controls) {
            const std::string n = name;
            // A check box carries its own caption; other controls get a text in front of them.
            if (n.ends_with("B")) {
                box->Add(Control(tab, n, caption), 0, wxALL, 1);
                continue;
            }
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            // An empty caption, as for "TocOptL", gives no label, and the control fills the line
            // alone.
            if (*caption)
                line->Add(new wxStaticText(tab, wxID_ANY, caption), 0,
                          wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
            line->Add(Control(tab, n), 1);
            box->Add(line, 0, wxEXPAND | wxALL, 1);
        }
        grid->Add(box, 0, wxEXPAND);
    }
    auto* misc = new wxStaticBoxSizer(wxVERTICAL, tab, "misc");
    misc->Add(new wxStaticText(tab, wxID_ANY, "book style"));
    misc->Add(Control(tab, "BookStyleL"), 0, wxEXPAND);
    misc->Add(new wxStaticText(tab, wxID_ANY, "pages per screen"));
    misc->Add(Control(tab, "PagesPerScreenL"), 0, wxEXPAND);
    grid->Add(misc, 0, wxEXPAND);
    tab->SetSizer(grid);
    return tab;
}

wxSizer* ReaderF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Returns the buttons in the order of their captions, so the indices used below depend on the
    // order of each list.
    auto frame = [&](const char* caption, std::initializer_list<const char*> buttons) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, caption);
        std::vector<wxButton*> made;
        for (const char* b : buttons) {
            made.push_back(new core::NarrowButton(panel, wxID_ANY, b));
            box->Add(made.back(), 0, wxALL, 1);
        }
        row->Add(box, 0, wxRIGHT, 2);
        return made;
    };
    const auto ebook = frame("e-book", {"make", "test"});
    MakeFileB = ebook[0];
    TestBookB = ebook[1];
    MakeFileB->SetFont(MakeFileB->GetFont().Bold());
    const auto sample = frame("sample", {"make", "show"});
    MakeSampleB = sample[0];
    // Captions such as "make" and "show" occur in more than one frame, so buttons found later by
    // name get names of their own.
    sample[1]->SetName("ShowSampleB");
    const auto settings = frame("settings", {"load", "save", "default"});
    settings[0]->SetName("SettingsLoadB");
    settings[1]->SetName("SettingsSaveB");
    settings[2]->SetName("SettingsDefaultB");
    const auto path = frame("output path", {"show", "set", "clean"});
    path[0]->SetName("GoToPathB");
    path[1]->SetName("SetPathB");
    path[2]->SetName("CleanPathB");
    frame("", {"help"})[0]->SetName("help");
    return row;
}

namespace {
// Binds a plain action to a named button of the window. If the name leads to no button, nothing is
// bound and no message appears, so a mistyped name shows up as a dead button.
template <class F>
void OnButton(wxWindow* window, const char* name, F f) {
    if (auto* b = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(name, window)))
        b->Bind(wxEVT_BUTTON, [f](wxCommandEvent&) { f(); });
}
}  // namespace

void ReaderF::BindCommands() {
    MakeFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(false); });
    TestBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(true); });
    MakeSampleB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeSample(); });
    OnButton(this, "ShowSampleB", [] { core::MsgInfo(Msg(MsgId::ViewerUnderDevelopment)); });
    if (auto* help = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("help", this)))
        core::ShowHelpOnF1(*this, *help);
    OnButton(this, "help", [] {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = Reader2HelpOf(Reader2HelpWindow::KavoReader);
        core::HelpWindow()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                            core::JoinPath(help, pages.English), pages.Caption);
    });
    OnButton(this, "SettingsLoadB", [this] { LoadSettings(); });
    OnButton(this, "SettingsSaveB", [this] { SaveSettings(); });
    OnButton(this, "SettingsDefaultB", [this] { DefaultSettings(); });
    OnButton(this, "GoToPathB", [] { mainwin::OpenFolderInExplorer(Options().OutputPath); });
    OnButton(this, "SetPathB", [] { core::ShowFormForChosenEbookType("Kavo Reader", false); });
    OnButton(this, "CleanPathB", [this] { CleanOutputPath(); });
    OnButton(this, "Fontadd", [this] { AddExternalFont(); });
    OnButton(this, "Fontrem", [this] {
        wxArrayInt selected;
        ExternalFontsL->GetSelections(selected);
        // Deleting from the last selected entry back keeps the remaining indices right: with 1 and
        // 3 selected, deleting 1 first would move entry 3 to 2.
        for (size_t i = selected.size(); i-- > 0;) ExternalFontsL->Delete(selected[i]);
    });
    OnButton(this, "Fontcheck", [this] {
        wxArrayInt selected;
        // With several entries selected, the first alone is checked; with none, nothing happens.
        if (ExternalFontsL->GetSelections(selected) == 0) return;
        const std::string name =
            core::TrimBlanks(core::WxToUtf8(ExternalFontsL->GetString(selected[0])));
        if (!name.empty() && fonts::IsFontDataAvailable(name, false)) {
            core::MsgInfo(Msg(MsgId::FontEmbeddable, name));
            return;
        }
        wxBell();
        core::MsgInfo(Msg(MsgId::FontNotEmbeddable, name));
        // A font that fails the check also leaves the list.
        ExternalFontsL->Delete(selected[0]);
    });
    OnButton(this, "size +", [this] {
        // Reads the window first, or ShowModel would write older values over what the user has
        // just typed. The other handlers that change model_ keep the same order.
        model_ = ReadModel();
        ChangeFontSizes(model_, true);
        ShowModel(model_);
    });
    OnButton(this, "size -", [this] {
        model_ = ReadModel();
        ChangeFontSizes(model_, false);
        ShowModel(model_);
    });
    BookTitleB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { MakeOutputName(); });
    for (const char* box : {"PageOrientationL", "PageBreaksB"}) {
        const auto refresh = [this](wxCommandEvent& e) {
            // Orientation and page breaks both bear on the header and footer controls, whose
            // enabled state is worked out again from the fresh values.
            model_ = ReadModel();
            SetHeaderFooterEnabled(model_);
            ShowModel(model_);
            e.Skip();
        };
        // Both kinds of event are bound to both controls, which saves telling the combo box from
        // the check box.
        Controls[box]->Bind(wxEVT_COMBOBOX, refresh);
        Controls[box]->Bind(wxEVT_CHECKBOX, refresh);
    }
    Controls["ExtFontsSupportB"]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // LoadFontLists takes the tick from model_, not from the check box, so the new state has
        // to be read first.
        model_ = ReadModel();
        LoadFontLists();
        // With external fonts off, the elements other than the table all go to one font, replacing
        // what was chosen. Ticking the box again does not bring the earlier choices back.
        if (!model_["ExtFontsSupportB"].Ticked)
            for (int e = core::ReFront; e <= core::ReBAut; ++e)
                if (e != core::ReTable)
                    model_[StyleControlName(e, core::RaFont)].Text = "Dutch801 Rm BT Roman";
        ShowModel(model_);
    });
    // Passing true takes the ticks from the boxes, since the new state has not reached the stored
    // options yet.
    for (const char* box : {"StartBookAuthorFromLastNameB", "BookSeriePosB"})
        Controls[box]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowBookFromEditor(true); });
}

void ReaderF::BindGenreBox() {
    GenreC->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        // The picked genre goes first in the list.
        bookdoc::GenreBox box = ReadGenre(GenreC);
        // Removing the genre before inserting it moves it without leaving a double: picking b in
        // a, b, c gives b, a, c.
        std::erase(box.List, box.Text);
        box.List.insert(box.List.begin(), box.Text);
        PutGenre(GenreC, box);
        // Marks the next text event as the result of this pick. The timer then puts the first
        // entry, the picked genre, into the text once the combo box has finished its own handling.
        genrePicked_ = true;
        timerGenre_.StartOnce(50);
    });
    GenreC->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        // Typing stops the pending timer, which would otherwise overwrite the typed text. The
        // first text event after a pick is let through and clears the mark, so the one after it
        // counts as typing.
        if (!genrePicked_) timerGenre_.Stop();
        genrePicked_ = false;
        e.Skip();
    });
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            // An empty list leaves the text as it is.
            if (GenreC->GetCount() > 0) GenreC->ChangeValue(GenreC->GetString(0));
        },
        timerGenre_.GetId());
    // The two callbacks let the shared genre editing read and replace the box without knowing this
    // window.
    bookdoc::BindGenreListEdits(this, {GenreC, AddGenreB, RemoveGenreB, ImportGenresB},
                                {[this] { return ReadGenre(GenreC); },
                                 [this](const bookdoc::GenreBox& box) { PutGenre(GenreC, box); }});
    ShiftBookAuthorB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShiftBookAuthor(); });
}

void ReaderF::ShiftBookAuthor() {
    BookAuthorB->SetFocus();
    const std::string text = bookdoc::WxToBookText(BookAuthorB->GetValue());
    long from = 0, to = 0;
    BookAuthorB->GetSelection(&from, &to);
    // With part of the name selected, that part is what gets rotated; without a selection it is
    // the whole text. The full text is passed along in both cases.
    std::string name = from < to ? bookdoc::WxToBookText(BookAuthorB->GetStringSelection()) : text;
    const std::string rotated =
        core::RotateNameWords("left", name, text, "Ошибка. В поле \"author\" нет текста",
                              "Error. No text in \"author\" box", false);
    // An empty result leaves the box unchanged.
    if (!rotated.empty()) BookAuthorB->ChangeValue(bookdoc::BookTextToWx(rotated));
}

// Starts from a copy of model_, so list entries, enabled flags and values without a control here
// are kept. Being const it does not update model_; callers assign the result.
ReaderControls ReaderF::ReadModel() const {
    ReaderControls model = model_;
    for (auto& [name, control] : model) {
        const auto it = Controls.find(name);
        if (it == Controls.end()) continue;
        if (auto* box = dynamic_cast<wxCheckBox*>(it->second))
            control.Ticked = box->GetValue() ? 1 : 0;
        else if (auto* text = dynamic_cast<wxTextEntry*>(it->second))
            control.Text = core::WxToAnsi(text->GetValue());
    }
    return model;
}

// Writes a model into the widgets and does not touch model_. Names without a control here are
// skipped.
void ReaderF::ShowModel(const ReaderControls& model) {
    for (const auto& [name, control] : model) {
        const auto it = Controls.find(name);
        if (it == Controls.end()) continue;
        if (auto* box = dynamic_cast<wxCheckBox*>(it->second)) {
            box->SetValue(control.Ticked != 0);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(it->second)) {
            // Clearing also drops the combo box's text, so the text is set after the entries are
            // in. It need not be one of them.
            combo->Clear();
            for (const std::string& entry : control.Entries) combo->Append(core::AnsiToWx(entry));
            combo->ChangeValue(core::AnsiToWx(control.Text));
            // A font name or any other entry shows whole.
            core::WidenToText(combo, combo->GetValue());
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(it->second)) {
            text->ChangeValue(core::AnsiToWx(control.Text));
        }
        // Controls whose name begins with "Table" keep the state BuildStylesTab gave them.
        if (name.rfind("Table", 0) != 0) it->second->Enable(control.Enabled);
    }
}

// Changes the entries in model_ and nothing on screen; a ShowModel must follow. The texts stay as
// they are, so an element keeps its font even when the new list lacks it.
void ReaderF::LoadFontLists() {
    std::vector<std::string> external;
    for (const wxString& entry : ExternalFontsL->GetStrings())
        external.push_back(core::WxToUtf8(entry));
    const std::vector<std::string> fonts =
        ElementFontEntries(external, model_["ExtFontsSupportB"].Ticked != 0);
    // The table has its own list of families, which does not depend on the external fonts.
    for (int e = core::ReFront; e <= core::ReBAut; ++e)
        model_[StyleControlName(e, core::RaFont)].Entries =
            e == core::ReTable ? fonts::HorizontalFontFamilies() : fonts;
}

void ReaderF::SetCurrentParametersR() {
    // The qualified name reaches the free function; the plain name would find this method.
    reader2::SetCurrentParametersR(model_);
    // The external list is filled before LoadFontLists, which reads it from the list box, and
    // after the model has its settings, which hold the tick for external fonts.
    ExternalFontsL->Clear();
    for (const std::string& name : LoadExternalFontList(false))
        ExternalFontsL->Append(core::Utf8ToWx(name));
    LoadFontLists();
    ShowModel(model_);
}

// Takes the window's values into model_, passes them on to the settings, and shows the model again
// so that changes made on the way reach the controls.
void ReaderF::GetCurrentParametersR(bool registerFonts) {
    model_ = ReadModel();
    reader2::GetCurrentParametersR(model_, registerFonts);
    ShowModel(model_);
}

void ReaderF::LoadWindow() {
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    // False because the check boxes have not been filled yet: SetCurrentParametersR comes further
    // down, so the stored options decide.
    ShowBookFromEditor(false);
    bookdoc::GenreBox genre;
    // The saved list is loaded first, as SetGenreBoxFromBook then works on that filled box.
    bookdoc::LoadGenreList(core::Globals().ReaderGenresFile, genre, true);
    bookdoc::SetGenreBoxFromBook(genre);
    PutGenre(GenreC, genre);
    SetCurrentParametersR();
    MakeOutputName();
}

// Fills author and title from the book in the session. `fromBoxes` says where the two author and
// series choices come from: the check boxes, or the stored options while the window is being
// loaded.
void ReaderF::ShowBookFromEditor(bool fromBoxes) {
    bookdoc::WxTextBox title(BookTitleB), author(BookAuthorB);
    const auto ticked = [this](const char* name) {
        return static_cast<wxCheckBox*>(Controls[name])->GetValue();
    };
    const bool lastNameFirst = fromBoxes ? ticked("StartBookAuthorFromLastNameB")
                                         : Options().StartBookAuthorFromLastName == 1;
    // The tick puts the series tag at the beginning, while the call below asks the opposite
    // question, so a ticked box gives TagAfterTitle = false.
    const bool tagBefore = fromBoxes ? ticked("BookSeriePosB") : Options().BookSeriePos == 1;
    mainwin::FillBookAuthorTitleBoxes(core::Session(), {.Title = title,
                                                        .Author = &author,
                                                        .AddSeriesTag = true,
                                                        .LastNameFirst = lastNameFirst,
                                                        .TagAfterTitle = !tagBefore});
    MakeOutputName();
}

void ReaderF::MakeOutputName() {
    bookdoc::WxPathBox file(FileSavedB);
    bookdoc::WxTextBox title(BookTitleB), author(BookAuthorB);
    // The folder comes from the stored options, so an output path changed there shows up the next
    // time the name is made.
    mainwin::MakeEbookFileName({.FileName = &file,
                                .Title = title,
                                .Author = author,
                                .Extension = "lrf",
                                .Folder = Options().OutputPath,
                                .TransliterateName = true,
                                .AuthorInName = true});
    FileSavedL->SetLabel("save file as");
}

// Brings cover, author, title and genre up to date in a window that is already open. Unlike
// LoadWindow it keeps the genre list on screen and leaves styles and options alone, so unsaved
// choices survive.
void ReaderF::RefreshReaderWindow() {
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    ShowBookFromEditor(true);
    bookdoc::GenreBox genre = ReadGenre(GenreC);
    bookdoc::SetGenreBoxFromBook(genre);
    PutGenre(GenreC, genre);
    // The id belongs to one book and must not pass to the next.
    static_cast<wxTextCtrl*>(Controls["BookIdT"])->ChangeValue("");
}

// Copies the boxes into a request, hides the window during the export and brings it back whatever
// the outcome, which is not looked at here.
void ReaderF::MakeBook(bool test) {
    ReaderBookRequest request;
    request.OutputBox = core::WxToPath(FileSavedB->GetValue());
    request.CoverPicturePath = CoverFr->CoverPath;
    request.TestBook = test;
    request.Boxes = {
        .BookAuthorB = bookdoc::WxToBookText(BookAuthorB->GetValue()),
        .BookTitleB = bookdoc::WxToBookText(BookTitleB->GetValue()),
        .GenreC = core::WxToAnsi(GenreC->GetValue()),
        .BookIdT = core::WxToAnsi(static_cast<wxTextCtrl*>(Controls["BookIdT"])->GetValue()),
        .TitleSeriesTag = mainwin::EbookMakers().AddedSeriesTag};
    request.PictureColourText =
        core::WxToAnsi(static_cast<wxComboBox*>(Controls["ImageColorL"])->GetValue());
    Hide();
    // The export calls back for the window's settings when it needs them and says whether fonts
    // are to be registered. The window is hidden by then but its controls can still be read.
    MakeReaderBook(request, [this](bool registerFonts) { GetCurrentParametersR(registerFonts); });
    // Path and picture colour are copied back from the request, so the boxes show the values the
    // export ended with.
    FileSavedB->ChangeValue(core::PathToWx(request.OutputBox));
    static_cast<wxComboBox*>(Controls["ImageColorL"])->ChangeValue(request.PictureColourText);
    wxFrame::Show();
    Raise();
}

// The sample's language follows the interface language; the settings come from the window through
// the same callback as for a real book.
void ReaderF::MakeSample() {
    MakeSampleReaderBook(core::UseRussian() ? "russian" : "english",
                         [this](bool registerFonts) { GetCurrentParametersR(registerFonts); });
}

void ReaderF::SaveSettings() {
    const std::string folder = core::JoinPath(core::Globals().ReaderToolsFolder, "Settings");
    wxFileDialog dialog(this, "Save KavoReader Settings", core::ToFsPath(folder), "",
                        "KavoReader Settings files (*.rst)|*.rst|", wxFD_SAVE);
    // Cancelling, or a dialog closed without a name, leaves everything as it was.
    if (dialog.ShowModal() != wxID_OK || dialog.GetFilename().empty()) return;
    const std::string path = SettingsFilePath(core::FromFsPath(dialog.GetPath().utf8_string()));
    // The question is asked here and not by the dialog, because it must concern the path as
    // SettingsFilePath returns it, which is the one written.
    if (core::FileExists(path)) {
        core::MsgAsk(Msg(MsgId::FileExistsReplace, core::Utf8Text(core::ShownPath(path))), "",
                     Msg(MsgId::Yes), Msg(MsgId::No));
        if (core::MsgBoxResult().MsgBoxAnswer != "yes") return;
    }
    // The file is written from the stored settings, so the window's values have to get there
    // first.
    GetCurrentParametersR(false);
    // After a failed write the caption keeps the name of the previous settings.
    if (!WriteSettingsFile(path)) return;
    SetTitle(
        core::Utf8ToWx(SettingsCaption(core::FileOperation(core::FaFileNameNoExtension, path))));
}

void ReaderF::LoadSettings() {
    const std::string folder = core::JoinPath(core::Globals().ReaderToolsFolder, "Settings");
    wxFileDialog dialog(this, "Load KavoReader Settings", core::ToFsPath(folder), "",
                        "KavoReader Settings files (*.rst)|*.rst|",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string path = core::FromFsPath(dialog.GetPath().utf8_string());
    std::string message;
    // On failure the window is not refilled; a message is shown if the loader gave one.
    if (!LoadSettingsFile(path, message)) {
        if (!message.empty()) core::MsgInfo(message);
        return;
    }
    // Loading changes the stored settings alone; this call brings them into the controls,
    // replacing unsaved edits.
    SetCurrentParametersR();
    SetTitle(
        core::Utf8ToWx(SettingsCaption(core::FileOperation(core::FaFileNameNoExtension, path))));
    SettingsFilesL->ChangeValue(core::Utf8ToWx(core::FileOperation(core::FaFileName, path)));
}

// Replaces the stored settings first and then refills the window from them, so unsaved edits are
// lost. The file box is emptied because no settings file stands behind the values.
void ReaderF::DefaultSettings() {
    UseDefaultSettings();
    SetCurrentParametersR();
    SetTitle(core::Utf8ToWx(SettingsCaption("Default")));
    SettingsFilesL->ChangeValue("");
}

void ReaderF::CleanOutputPath() {
    const std::string chosen = Options().OutputPath;
    // Both the standard folder and the chosen one are cleaned; when they are the same, the
    // question names the folder once.
    const std::string standard = core::Globals().OutFolderKavoReader;
    // Deleting folders with all they hold is asked first.
    core::MsgAsk(core::Msg("Delete these folders with all they hold?\r\n",
                           "Удалить эти папки со всем содержимым?\r\n") +
                     core::Utf8Text(core::ShownPath(standard)) +
                     (chosen == standard ? "" : "\r\n" + core::Utf8Text(core::ShownPath(chosen))),
                 "", Msg(MsgId::Yes), Msg(MsgId::No));
    // An answer other than "yes" deletes nothing.
    if (core::MsgBoxResult().MsgBoxAnswer == "yes") mainwin::CleanOutputFolders(chosen, standard);
}

void ReaderF::AddExternalFont() {
    ReaderAddFontF chooser(this, ExternalFontsL);
    chooser.ShowModal();
    // The chooser inserts straight into ExternalFontsL, so an unchanged count means no font was
    // added and the lists need no rebuilding.
    if (ExternalFontsL->GetCount() == chooser.CountAtOpening()) return;
    // The element lists offer the new fonts; each keeps the font it showed.
    model_ = ReadModel();
    LoadFontLists();
    ShowModel(model_);
}

void ReaderF::OnClose(wxCloseEvent& event) {
    // Stopped first, so that no timer handler runs on controls that are going away.
    timerGenre_.Stop();
    timerSetFocus_.Stop();
    bookdoc::SaveGenreList(core::Globals().ReaderGenresFile, ReadGenre(GenreC));
    std::vector<std::string> external;
    for (const wxString& entry : ExternalFontsL->GetStrings())
        external.push_back(core::WxToUtf8(entry));
    SaveExternalFontList(external, true);
    // Reads the widgets, so it has to run while they still exist.
    GetCurrentParametersR(false);
    // The frame is destroyed some time after this handler; clearing the pointer now makes the next
    // Show build a new window and not raise the closing one.
    if (TheWindow == this) TheWindow = nullptr;
    // Lets the default handling go on, which destroys the frame; without it the window would stay
    // open.
    event.Skip();
}

}  // namespace reader2
