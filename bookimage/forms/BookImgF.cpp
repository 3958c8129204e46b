/*
 * Runs the single dialog in which a book of page images is set up, previewed and made. Values
 * travel between the boxes and a plain model: ShowModel fills the boxes, ReadModel copies them
 * back, and Preview and Make read them afresh before handing the model on. The capture and the
 * cover source reach the window through hooks that HookCapture sets at load and UnhookCapture
 * takes away at close. A timer polls the shared book-image state to free the buttons and the
 * export flag. A close during a make only hides the window; Make destroys it once the work has
 * returned.
 */
#include "bookimage/forms/BookImgF.h"

#include <wx/dnd.h>
#include <wx/gauge.h>

#include "bookdoc/CoverFrame.h"
#include "bookimage/BookImageLists.h"
#include "bookimage/BookImageServices.h"
#include "bookimage/BookImageState.h"
#include "bookimage/BookImgDialog.h"
#include "bookimage/BookimageHelp.h"
#include "bookimage/PageCapture.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/BookImgPrevF.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "mainwin/MakerWindows.h"

namespace bookimage {

namespace {

// The one open dialog, or null. Show fills it, and OnClose empties it before the window is
// deleted, so a null here does not mean that the old window's object is already gone.
BookImgF*& DialogInstance() {
    static BookImgF* window = nullptr;
    return window;
}

wxString U(const std::string& utf8) {
    return wxString::FromUTF8(utf8);
}
// Book texts are in the system code page; the boxes show them as they read.
wxString FromBook(const std::string& text) {
    return wxString(text.c_str(), wxCSConv("CP1251"));
}
// Back from the box to the book's code page. A conversion that yields no buffer gives an empty
// string, because a std::string cannot be built from a null pointer.
std::string ToBook(const wxString& text) {
    const wxCharBuffer b = text.mb_str(wxCSConv("CP1251"));
    return b.data() ? std::string(b.data()) : std::string();
}

// Names in the order of the preset table, which is the order the device list shows.
std::vector<std::string> DeviceNames() {
    std::vector<std::string> names;
    for (const DevicePreset& d : DevicePresetTable()) names.push_back(d.Name);
    return names;
}

// Only the first dropped file counts.
class ImpDrop : public wxFileDropTarget {
  public:
    // False tells the drag source that nothing was taken, which happens only for an empty list.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.empty()) return false;
        OpenDroppedBook(core::FromFsPath(files[0].utf8_string()));
        return true;
    }
};

// Milliseconds between two calls of UpdateCommands, so the buttons follow the state of a make
// about five times a second.
constexpr int CommandsTickMs = 200;

}  // namespace

// Opens the dialog or brings the open one to the front; the owner matters only when a window is
// created. The instance is stored before LoadWindow runs, so Current already answers while the
// window is loading.
BookImgF* BookImgF::Show(wxWindow* owner) {
    if (!DialogInstance()) {
        DialogInstance() = new BookImgF(owner);
        DialogInstance()->LoadWindow();
    }
    // The base class is named because the static Show above hides wxFrame's own.
    DialogInstance()->wxFrame::Show();
    core::KeepOnScreen(DialogInstance());
    DialogInstance()->Raise();
    return DialogInstance();
}

BookImgF* BookImgF::Current() {
    return DialogInstance();
}

// A forced close still goes through OnClose, so the options are saved and the hooks removed just
// as when the user closes the window. Without an open window nothing happens.
void BookImgF::Unload() {
    if (BookImgF* w = DialogInstance()) w->Close(true);
}

// The frame has no resize border, so its size comes from fitting the controls. The timer is given
// this window as its owner, which brings its ticks to the handler bound in BindCommands. The
// controls must be built first, since BindCommands uses their pointers and looks names up in
// Controls.
BookImgF::BookImgF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY,
              " Make Book Image (Kavo Varnel, GEB1150/2150, REB1200/1100, SoftBook, Hiebook)",
              wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      commandsTimer_(this) {
    BuildControls();
    BindCommands();
    SetDropTarget(new ImpDrop);
}

BookImgF::~BookImgF() {
    // The timer and the hooks refer to this window, so they are let go before its members are.
    commandsTimer_.Stop();
    bookdoc::OpenCoverTakers().BookImg.Clear();
    DialogSteps() = {};
    CaptureHooks& h = CaptureSteps();
    h.DialogControls = nullptr;
    h.ShowResult = nullptr;
    h.UnloadAllWindows = nullptr;
    if (DialogInstance() == this) DialogInstance() = nullptr;
}

// Makes a text box and files it in Controls under its name. ShowModel and ReadModel look it up by
// the same spelling, and a name that is not there makes at() throw. The process-enter style is
// what lets the box send the Enter event.
wxTextCtrl* BookImgF::Box(wxWindow* p, const std::string& name) {
    auto* box =
        new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER);
    Controls[name] = box;
    box->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        // Enter redraws a preview that is already shown; it never opens the first one, and it does
        // nothing once a stop was requested.
        if (BookImage().BookImgPreviewShown && !BookImage().BookImgStopRequested) Preview();
    });
    return box;
}

// Files the list in Controls as Box does. With readOnly the user can only pick one of the items;
// otherwise other text may be typed as well.
wxComboBox* BookImgF::Combo(wxWindow* p, const std::string& name,
                            const std::vector<std::string>& items, bool readOnly) {
    wxArrayString choices;
    for (const std::string& i : items) choices.Add(U(i));
    auto* c = new wxComboBox(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, choices,
                             readOnly ? wxCB_READONLY : 0);
    Controls[name] = c;
    return c;
}

wxCheckBox* BookImgF::Check(wxWindow* p, const std::string& name, const char* caption) {
    auto* c = new wxCheckBox(p, wxID_ANY, caption);
    Controls[name] = c;
    return c;
}

wxSizer* BookImgF::BuildPage(wxWindow* p) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, p, "page");
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, label), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    };
    // The controls are children of the static box and not of the panel, as wxWidgets advises for a
    // static box sizer.
    wxWindow* sb = box->GetStaticBox();
    DeviceTypeL = Combo(sb, "DeviceTypeL", DeviceNames(), true);
    row("device", DeviceTypeL);
    row("page width, px", Box(sb, "PgWidthB"));
    row("page height, px", Box(sb, "PgHeightB"));
    row("left margins, px", Box(sb, "ImgLeftMarT"));
    row("right margins, px", Box(sb, "ImgRightMarT"));
    row("top margins, px", Box(sb, "ImgTopMarT"));
    row("bottom margins, px", Box(sb, "ImgBotMarT"));
    row("paragraph indent", Box(sb, "ParIndB"));
    row("orientation, deg", Combo(sb, "RotateAngle", {"0", "90", "180", "270"}, true));
    box->Add(grid, 0, wxALL, 4);
    return box;
}

wxSizer* BookImgF::BuildTypography(wxWindow* p) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, p, "text");
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    wxWindow* sb = box->GetStaticBox();
    auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(sb, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    };
    row("font name", Box(sb, "CurFontNameB"));
    row("font size", Combo(sb, "CurFontSizeB", FontSizeKeywordChoices(), true));
    row("text type", Combo(sb, "CurScreenB", ScreenColourChoices(), true));
    row("text", Combo(sb, "TextSizeC", PointSizeChoices(), false));
    row("title", Combo(sb, "TitleSizeC", PointSizeChoices(), false));
    row("line height", Combo(sb, "LineHeightC", {}, false));
    row("dashes", Combo(sb, "DashesL", {"as it is", "short", "middle", "long"}, true));
    box->Add(grid, 0, wxALL, 4);
    return box;
}

wxSizer* BookImgF::BuildOptions(wxWindow* p) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, p, "options");
    wxWindow* sb = box->GetStaticBox();
    auto* grid = new wxGridSizer(2, wxSize(8, 4));
    // The first of each pair is the key in Controls, the second the caption. A new option needs
    // its key here and also in ShowModel and ReadModel, or its tick is neither shown nor read.
    const std::pair<const char*, const char*> checks[] = {{"Bold", "bold font"},
                                                          {"GrayScaleB", "grayscale text"},
                                                          {"ColoredPicturesB", "keep colors"},
                                                          {"ClickAbleLinksB", "clickable links"},
                                                          {"PageBreaksB", "page breaks"},
                                                          {"EqualizeB", "equalize"},
                                                          {"InvertB", "invert"},
                                                          {"HyphenateB", "hyphenate"},
                                                          {"ImpPrevB", "show preview"},
                                                          {"MakeTestB", "make test file"}};
    for (const auto& [name, caption] : checks) grid->Add(Check(sb, name, caption));
    box->Add(grid, 0, wxALL, 4);
    auto* background = new wxBoxSizer(wxHORIZONTAL);
    background->Add(Check(sb, "HideWindowB", "background"), 0, wxALIGN_CENTER_VERTICAL);
    background->Add(Combo(sb, "BackgroundOptB", {"fast", "slow"}, true), 0, wxLEFT, 6);
    box->Add(background, 0, wxALL, 4);
    return box;
}

// These boxes are kept as members and not in Controls. ShowModel and ReadModel treat them apart,
// because title, author and genre pass through the book's code page and the file name through the
// path conversion, while the named boxes hold UTF-8.
wxSizer* BookImgF::BuildBook(wxWindow* p) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, p, "book");
    wxWindow* sb = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    grid->AddGrowableCol(1);
    BookTitleB = new wxTextCtrl(sb, wxID_ANY);
    BookAuthorB = new wxTextCtrl(sb, wxID_ANY);
    GenreC = new wxComboBox(sb, wxID_ANY);
    for (auto [label, control] : {std::pair<const char*, wxWindow*>{"title", BookTitleB},
                                  {"author", BookAuthorB},
                                  {"genre", GenreC}}) {
        grid->Add(new wxStaticText(sb, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    }
    box->Add(grid, 0, wxEXPAND | wxALL, 4);
    FileSavedL = new wxStaticText(sb, wxID_ANY, "save file as");
    FileSavedB = new wxTextCtrl(sb, wxID_ANY, "", wxDefaultPosition, wxSize(420, -1));
    ProgMakePng = new wxGauge(sb, wxID_ANY, 100);
    BookParamsT = new wxTextCtrl(sb, wxID_ANY, "", wxDefaultPosition, wxSize(420, 110),
                                 wxTE_MULTILINE | wxTE_READONLY);
    box->Add(FileSavedL, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 4);
    box->Add(FileSavedB, 0, wxEXPAND | wxALL, 4);
    box->Add(ProgMakePng, 0, wxEXPAND | wxALL, 4);
    box->Add(BookParamsT, 0, wxEXPAND | wxALL, 4);
    // Both start hidden: UpdateCommands shows the gauge during a background make, and
    // ShowHideBookParams shows the parameter text.
    ProgMakePng->Hide();
    BookParamsT->Hide();
    return box;
}

wxSizer* BookImgF::BuildCommands(wxWindow* p) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    BookPrevB = new wxButton(p, wxID_ANY, "page preview");
    TestBookB = new wxButton(p, wxID_ANY, "test book");
    MakeFileB = new wxButton(p, wxID_ANY, "make book");
    MultiBookImageB = new wxButton(p, wxID_ANY, "make multiple books");
    DeleteFilesB = new wxButton(p, wxID_ANY, "clean BookImg dir");
    CancelBut = new wxButton(p, wxID_ANY, "cancel");
    HelpB = new wxButton(p, wxID_ANY, "help");
    for (wxButton* b :
         {BookPrevB, TestBookB, MakeFileB, MultiBookImageB, DeleteFilesB, CancelBut, HelpB})
        row->Add(b, 0, wxALL, 3);
    return row;
}

// Two columns above a row of buttons. Spare width goes to the right column, where the title and
// file name boxes are, because only that one has a growth factor.
void BookImgF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(BuildPage(panel), 0, wxEXPAND | wxALL, 4);
    left->Add(BuildTypography(panel), 0, wxEXPAND | wxALL, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(BuildOptions(panel), 0, wxEXPAND | wxALL, 4);
    right->Add(BuildBook(panel), 1, wxEXPAND | wxALL, 4);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(columns, 1, wxEXPAND);
    all->Add(BuildCommands(panel), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    panel->SetSizer(all);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
}

void BookImgF::BindCommands() {
    Bind(wxEVT_CLOSE_WINDOW, &BookImgF::OnClose, this);
    DeviceTypeL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { DeviceClicked(); });
    // Typing in either box proposes a new file name. ShowModel fills them with ChangeValue, which
    // sends no text event.
    for (wxTextCtrl* box : {BookTitleB, BookAuthorB})
        box->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { NamesChanged(); });
    auto* hide = dynamic_cast<wxCheckBox*>(Controls.at("HideWindowB"));
    // The choice between fast and slow can be changed only while "background" is ticked. Setting a
    // check box from code sends no event, so ShowModel repeats this rule for itself.
    hide->Bind(wxEVT_CHECKBOX, [this, hide](wxCommandEvent&) {
        Controls.at("BackgroundOptB")->Enable(hide->GetValue());
    });
    BookPrevB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Preview(); });
    TestBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Make(true); });
    MakeFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Make(false); });
    MultiBookImageB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        mainwin::LaunchMakerWindow(mainwin::MakerKind::MultiBookImage, core::Session());
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().OutFolderBookImage);
    });
    CancelBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Help(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateCommands(); });
}

// Puts the shared state back to "nothing previewed, nothing made", then fills the model and shows
// it. The order counts: title and author are refreshed before the file name is made, the boxes are
// filled before the hooks can read them, and the timer starts last.
void BookImgF::LoadWindow() {
    BookImageState& st = BookImage();
    st.BookCoverTag.clear();
    CoverPath = bookdoc::CoverFromEditorFile(st.BookCoverTag);
    st.PreviewSampleHtml.clear();
    st.BookImgPreviewShown = false;
    st.BookImgMaking = false;
    st.BookImgPreviewTextReady = "False";
    st.BookImgStopRequested = false;
    model_ = MakeBookImgControls();
    ImgShowCurrentParameters(model_);
    ImgRefreshTitleAndAuthor(model_);
    MakeBookImgFileName(model_);
    ShowModel(model_);
    // The font's name shows whole ("Microsoft Sans Serif").
    core::WidenToText(static_cast<wxControl*>(Controls.at("CurFontNameB")), U(model_.CurFontNameB));
    // Fitted again, as the widened font box may need more room than the constructor's fit gave.
    Fit();
    previousDevice_ = model_.DeviceTypeL;
    // Deleted and made anew, so that pictures left by an earlier run do not mix with those of this
    // window.
    const std::string tmp = core::Globals().TmpOutFolder;
    core::FileOperation(core::FaDeleteFolderTree, tmp);
    core::MakeDir(tmp);
    HookCapture();
    st.BookImgWindowOpen = true;
    commandsTimer_.Start(CommandsTickMs);
}

void BookImgF::HookCapture() {
    CaptureHooks& h = CaptureSteps();
    // Reads the boxes at the moment of the call and returns a copy, so the capture gets edits made
    // after the make was started, and it cannot change model_ through it.
    h.DialogControls = [this] { return ReadModel(); };
    h.ShowResult = [this](bool made) {
        FileSavedL->SetLabel(made ? "the file has been saved as" : "failed to create the file");
        Layout();
    };
    // The preview and page windows go first, then this one, whose OnClose replaces this very hook.
    h.UnloadAllWindows = [] {
        BookImgPrevF::Unload();
        BookImgPageF::Unload();
        Unload();
    };
    DialogSteps().ClosePreviewWindow = [] { BookImgPrevF::Unload(); };
    DialogSteps().ShowBookParams = [this](const std::string& text) {
        ShowHideBookParams(text, "show");
    };
    bookdoc::OpenCoverTakers().BookImg = [this](const std::string& path) {
        BookImgInsertCoverFromFc(path);
    };
}

void BookImgF::ShowModel(const BookImgControls& m) {
    // While this is set NamesChanged returns at once; otherwise filling the boxes could replace
    // the file name being shown with a newly made one.
    showing_ = true;
    auto text = [&](const char* name, const std::string& value) {
        if (auto* box = dynamic_cast<wxTextEntry*>(Controls.at(name))) box->ChangeValue(U(value));
    };
    auto check = [&](const char* name, int16_t value) {
        // Only 1 ticks the box: 0 and also -1 show as unticked. ReadModel then gives back 1 or 0,
        // so any other value is lost after one round through the boxes.
        dynamic_cast<wxCheckBox*>(Controls.at(name))->SetValue(value == 1);
    };
    text("DeviceTypeL", m.DeviceTypeL);
    text("PgWidthB", m.PgWidthB);
    text("PgHeightB", m.PgHeightB);
    text("ImgLeftMarT", m.ImgLeftMarT);
    text("ImgRightMarT", m.ImgRightMarT);
    text("ImgTopMarT", m.ImgTopMarT);
    text("ImgBotMarT", m.ImgBotMarT);
    text("ParIndB", m.ParIndB);
    text("RotateAngle", m.RotateAngle);
    text("CurFontNameB", m.CurFontNameB);
    text("CurFontSizeB", m.CurFontSizeB);
    text("CurScreenB", m.CurScreenB);
    text("TextSizeC", m.TextSizeC);
    text("TitleSizeC", m.TitleSizeC);
    text("LineHeightC", m.LineHeightC.Text());
    text("DashesL", m.DashesL);
    text("BackgroundOptB", m.BackgroundOptB);
    for (const auto& [name, value] : {std::pair<const char*, int16_t>{"Bold", m.Bold},
                                      {"GrayScaleB", m.GrayScaleB},
                                      {"ColoredPicturesB", m.ColoredPicturesB},
                                      {"ClickAbleLinksB", m.ClickAbleLinksB},
                                      {"PageBreaksB", m.PageBreaksB},
                                      {"EqualizeB", m.EqualizeB},
                                      {"InvertB", m.InvertB},
                                      {"HyphenateB", m.HyphenateB},
                                      {"ImpPrevB", m.ImpPrevB},
                                      {"MakeTestB", m.MakeTestB},
                                      {"HideWindowB", m.HideWindowB}})
        check(name, value);
    Controls.at("ImpPrevB")->Enable(m.ImpPrevEnabled);
    Controls.at("BackgroundOptB")->Enable(m.HideWindowB == 1);
    BookTitleB->ChangeValue(FromBook(m.BookTitleB));
    BookAuthorB->ChangeValue(FromBook(m.BookAuthorB));
    GenreC->SetValue(FromBook(m.GenreC.Text()));
    FileSavedB->ChangeValue(core::PathToWx(m.FileSavedB));
    showing_ = false;
}

BookImgControls BookImgF::ReadModel() const {
    // Starts from the last model, so that fields without a box, such as ImpPrevEnabled, keep their
    // values. The result is only returned; a caller that wants it kept assigns it to model_.
    BookImgControls m = model_;
    auto text = [&](const char* name) {
        auto* box = dynamic_cast<wxTextEntry*>(Controls.at(name));
        return box ? box->GetValue().utf8_string() : std::string();
    };
    auto check = [&](const char* name) {
        return static_cast<int16_t>(dynamic_cast<wxCheckBox*>(Controls.at(name))->GetValue());
    };
    m.DeviceTypeL = text("DeviceTypeL");
    m.PgWidthB = text("PgWidthB");
    m.PgHeightB = text("PgHeightB");
    m.ImgLeftMarT = text("ImgLeftMarT");
    m.ImgRightMarT = text("ImgRightMarT");
    m.ImgTopMarT = text("ImgTopMarT");
    m.ImgBotMarT = text("ImgBotMarT");
    m.ParIndB = text("ParIndB");
    m.RotateAngle = text("RotateAngle");
    m.CurFontNameB = text("CurFontNameB");
    m.CurFontSizeB = text("CurFontSizeB");
    m.CurScreenB = text("CurScreenB");
    m.TextSizeC = text("TextSizeC");
    m.TitleSizeC = text("TitleSizeC");
    m.LineHeightC.SetText(text("LineHeightC"));
    m.DashesL = text("DashesL");
    m.BackgroundOptB = text("BackgroundOptB");
    m.Bold = check("Bold");
    m.GrayScaleB = check("GrayScaleB");
    m.ColoredPicturesB = check("ColoredPicturesB");
    m.ClickAbleLinksB = check("ClickAbleLinksB");
    m.PageBreaksB = check("PageBreaksB");
    m.EqualizeB = check("EqualizeB");
    m.InvertB = check("InvertB");
    m.HyphenateB = check("HyphenateB");
    m.ImpPrevB = check("ImpPrevB");
    m.MakeTestB = check("MakeTestB");
    m.HideWindowB = check("HideWindowB");
    m.BookTitleB = ToBook(BookTitleB->GetValue());
    m.BookAuthorB = ToBook(BookAuthorB->GetValue());
    m.GenreC.SetText(ToBook(GenreC->GetValue()));
    m.FileSavedB = core::WxToPath(FileSavedB->GetValue());
    return m;
}

void BookImgF::DeviceClicked() {
    // The boxes are read first, so that edits in the fields the device does not change survive
    // when ShowModel writes them back.
    model_ = ReadModel();
    ApplyDevice(model_, previousDevice_);
    ShowModel(model_);
    if (BookImage().BookImgPreviewShown && !BookImage().BookImgStopRequested) Preview();
}

void BookImgF::NamesChanged() {
    if (showing_) return;
    model_ = ReadModel();
    MakeBookImgFileName(model_);
    showing_ = true;
    FileSavedB->ChangeValue(core::PathToWx(model_.FileSavedB));
    showing_ = false;
    // A result shown here belonged to the former name, so the label returns to its neutral text.
    FileSavedL->SetLabel("save file as");
    Layout();
}

// Takes the export flag first and gives up without touching anything when it cannot be held. After
// a normal return the flag stays in export_, as the book may still be in the making;
// UpdateCommands lets it go when both state flags are down.
void BookImgF::Make(bool test) {
    export_.emplace();
    if (!export_->Held()) {
        export_.reset();
        return;
    }
    model_ = ReadModel();
    ImgGetCurrentParameters(model_);
    // A new run: the label shows the result only once it is known.
    FileSavedL->SetLabel("save file as");
    // The window closed meanwhile (at the question, or while the pages are
    // prepared) goes once the make has let go of its boxes.
    inMake_ = true;
    BookImgMakeBook(model_, test, CoverPath);
    inMake_ = false;
    if (closeAfterMake_) {
        // OnClose has stopped the timer, so UpdateCommands will not release the flag any more; it
        // is done by hand. Nothing may use the boxes after this point.
        export_.reset();
        Destroy();
        return;
    }
    // The name the book got when the person chose a new one.
    FileSavedB->ChangeValue(core::PathToWx(model_.FileSavedB));
    // Called directly so that the buttons change now and not up to 200 ms later.
    UpdateCommands();
}

void BookImgF::Preview() {
    model_ = ReadModel();
    ImgGetCurrentParameters(model_);
    // Set before the preview starts, since the cover path is not part of the model passed to it.
    BookImage().BookImageCoverPicture = CoverPath;
    ImgShowPreview(model_);
}

void BookImgF::Cancel() {
    // The window closes only when BookImgCancel returns true; on false it stays open.
    if (BookImgCancel()) Close(true);
}

void BookImgF::Help() {
    const std::string help = core::Core().ProgramFolder + "\\help\\";
    const core::QuickHelp& pages = BookimageHelpOf(BookimageHelpWindow::BookImage);
    core::HelpWindow()->ShowCurrentHelp(help + pages.Russian, help + pages.English, pages.Caption);
}

// While a book is made its commands wait; the export flag is held as long.
void BookImgF::UpdateCommands() {
    const bool making = BookImage().BookImgMaking || BookImage().BookImageBusy;
    // Released before ExportRunning is asked, or this window's own flag would keep the buttons
    // grey for one more tick.
    if (!making && export_) export_.reset();
    const bool free = !making && !core::ExportRunning();
    // Enable is called only on a change, not at every tick. An export running elsewhere greys
    // these three buttons too.
    for (wxButton* b : {BookPrevB, TestBookB, MakeFileB})
        if (b->IsEnabled() != free) b->Enable(free);
    ProgMakePng->Show(making && core::Settings().BookImgHideWindow == 1);
}

void BookImgF::RefreshBookImageWindow() {
    // A book being made keeps its run: the refresh would take its state away.
    if (BookImage().BookImgMaking || BookImage().BookImageBusy) return;
    CloseQuireview();
    BookImgPrevF::Unload();
    ShowHideBookParams("", "hide");
    BookImageState& st = BookImage();
    st.PreviewSampleHtml.clear();
    st.BookImgPreviewShown = false;
    st.BookImgMaking = false;
    st.BookImgPreviewTextReady = "False";
    // The other boxes keep what the user has entered; title, author, genre, file name and cover
    // are then renewed over it.
    model_ = ReadModel();
    ImgRefreshTitleAndAuthor(model_);
    ImgShowBookGenre(model_);
    MakeBookImgFileName(model_);
    st.BookCoverTag.clear();
    CoverPath = bookdoc::CoverFromEditorFile(st.BookCoverTag);
    ShowModel(model_);
}

void BookImgF::BookImgInsertCoverFromFc(const std::string& path) {
    CoverPath = path;
    // A picture the preview cannot show is no cover; the check told the user.
    if (bookdoc::CheckPictureForPreview(path) == "error") CoverPath.clear();
}

// Any mode other than "show" hides the box, and the text is replaced in both cases. The window is
// fitted again because the user cannot resize it to make room.
void BookImgF::ShowHideBookParams(const std::string& text, const std::string& mode) {
    const bool show = mode == "show";
    BookParamsT->ChangeValue(U(text));
    BookParamsT->Show(show);
    GetSizer()->Layout();
    Fit();
}

// The capture's calls into this window end with it; the capture then reads
// the stored options and unloads only its own windows.
void BookImgF::UnhookCapture() {
    CaptureHooks& h = CaptureSteps();
    h.DialogControls = nullptr;
    h.ShowResult = nullptr;
    // This replacement captures nothing, so the capture may still call it after the window is
    // gone. The ClosePreviewWindow step is left in place for the same reason.
    h.UnloadAllWindows = [] {
        BookImgPrevF::Unload();
        BookImgPageF::Unload();
    };
    DialogSteps().ShowBookParams = nullptr;
    bookdoc::OpenCoverTakers().BookImg.Clear();
}

void BookImgF::OnClose(wxCloseEvent&) {
    BookImageState& st = BookImage();
    // A make that runs stops at its next page and packs nothing: no half
    // book is left under the book's name. Its page window stays until it has
    // stopped.
    const bool making = st.BookImgMaking || st.BookImageBusy;
    // Also clears an old request when nothing is being made, so it does not linger after an idle
    // window closes.
    st.BookImgStopRequested = making;
    UnhookCapture();
    CloseQuireview();
    commandsTimer_.Stop();
    // Read while the boxes still exist; the genre list, the line heights and the options below are
    // all saved from this copy.
    model_ = ReadModel();
    ImgSaveGenreList(model_.GenreC);
    ImgSaveLineHeightList(model_.LineHeightC);
    st.BookImgPreviewTextReady = "False";
    st.BookImgWindowOpen = false;
    st.PreviewSampleHtml.clear();
    BookImgPrevF::Unload();
    if (!making) BookImgPageF::Unload();
    st.BookImgPreviewShown = false;
    // A running export, this window's own make included, may still be using the temporary folder,
    // so it is emptied only when none runs.
    if (!core::ExportRunning())
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    ImgGetCurrentParameters(model_);
    // Cleared here because wxWidgets deletes a frame later than Destroy is called; Show can then
    // open a new window instead of raising one that is on its way out.
    if (DialogInstance() == this) DialogInstance() = nullptr;
    // BookImgMakeBook is still on the call stack and works on model_, so the window is only
    // hidden. Make sees closeAfterMake_ when the call returns and destroys it then.
    if (inMake_) {
        closeAfterMake_ = true;
        Hide();
        return;
    }
    Destroy();
}

}  // namespace bookimage
