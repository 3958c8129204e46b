/*
 * Runs the iLiad window: builds its controls, fills them from the book and the settings, and
 * starts the making of a book. Steps work on a map of plain controls: Apply copies the widgets
 * into it, lets the step change it and writes it back. Show keeps one window at a time and loads
 * it before it appears. The cover and the paths of made files pass through the shared IliadOutput
 * state. Closing reads the settings from the window, lets the word processor go and clears the
 * temporary folder unless an export is running.
 */
#include "iliad/forms/iLiadF.h"

#include "bookdoc/forms/WxTextBox.h"
#include "core/BookSession.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "iliad/IliadHelp.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "iliad/IliadWord.h"
#include "mainwin/EbookMakers.h"
#include "platform/fonts/Fonts.h"

namespace iliad {
namespace {

// The one open window, null when there is none; wxWidgets owns and deletes the object.
iLiadF* TheWindow = nullptr;

// The window stands this far below the main window's top edge.
constexpr int BelowMainWindow = 54;
constexpr int FocusDelayMs = 100;

std::vector<std::string> Entries(const wxComboBox* combo) {
    std::vector<std::string> entries;
    for (const wxString& item : combo->GetStrings()) entries.push_back(core::WxToAnsi(item));
    return entries;
}

}  // namespace

iLiadF* iLiadF::Current() {
    return TheWindow;
}

// Makes the window on the first call and after a close; otherwise the open one comes to the front
// with its contents untouched.
iLiadF* iLiadF::Show(wxWindow* owner) {
    if (!TheWindow) {
        TheWindow = new iLiadF(owner);
        TheWindow->LoadWindow();
        // LoadWindow has filled the lists and texts by now, so the fit measures the real contents.
        core::FitWindowToControls(TheWindow);
    }
    // The static Show hides the frame's own, hence the qualified call.
    TheWindow->wxFrame::Show();
    TheWindow->Raise();
    return TheWindow;
}

iLiadF::iLiadF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make iLiad File", wxDefaultPosition, wxDefaultSize),
      model_(MakeIliadControls()) {
    SetName("iLiadF");
    // The controls must exist before BindEvents, which looks them up by name and calls Bind on
    // them; a missing name would give a null pointer.
    BuildControls();
    BindEvents();
    Bind(wxEVT_CLOSE_WINDOW, &iLiadF::OnClose, this);
    // The make button takes the focus once the window is up.
    timerSetFocus_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        timerSetFocus_.Stop();
        MakeFileB->SetFocus();
    });
    timerSetFocus_.StartOnce(FocusDelayMs);
}

iLiadF::~iLiadF() {
    // OnClose clears the pointer itself; this covers a window destroyed without a close event, and
    // the comparison spares a newer window opened meanwhile.
    if (TheWindow == this) TheWindow = nullptr;
}

wxWindow* iLiadF::Control(wxWindow* parent, const std::string& name, const char* label) {
    wxWindow* control = nullptr;
    // The last letter of the name picks the kind: "BoldB" is a check box, "FileTypeL" and
    // "TextSizeC" are combo boxes, "MarLeftT" is a text field. "ParIndB" is the exception, a text
    // field in spite of its B.
    if (name.ends_with("B") && name != "ParIndB")
        control = new wxCheckBox(parent, wxID_ANY, label ? label : "");
    else if (name.ends_with("L") || name.ends_with("C"))
        control = new wxComboBox(parent, wxID_ANY);
    else
        control = new wxTextCtrl(parent, wxID_ANY);
    control->SetName(name);
    // ReadModel and ShowModel find the widget by this name, which must match its name in the
    // model.
    Controls[name] = control;
    return control;
}

// A captioned frame of controls: check boxes carry their caption, the others
// stand beside theirs.
wxSizer* iLiadF::Frame(wxWindow* panel, const char* caption,
                       const std::vector<std::pair<const char*, const char*>>& controls) {
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, panel, caption);
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    grid->AddGrowableCol(1);
    for (const auto& [name, label] : controls) {
        wxWindow* control = Control(frame->GetStaticBox(), name, label);
        if (dynamic_cast<wxCheckBox*>(control)) {
            grid->Add(control, 0, wxALIGN_CENTRE_VERTICAL);
            // The empty cell fills the row's second column, so the next control starts a new row.
            grid->AddSpacer(0);
            continue;
        }
        grid->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, label), 0,
                  wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    }
    frame->Add(grid, 1, wxEXPAND | wxALL, 2);
    return frame;
}

void iLiadF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // Only the book column takes extra width; the other two keep their natural size.
    columns->Add(BuildBookColumn(panel), 1, wxEXPAND | wxALL, 2);
    columns->Add(BuildFormatColumn(panel), 0, wxEXPAND | wxALL, 2);
    columns->Add(BuildPageColumn(panel), 0, wxEXPAND | wxALL, 2);
    page->Add(columns, 1, wxEXPAND);
    // Neither this label nor the ShowFileB button is in Controls; ReadModel and ShowModel carry
    // the two by hand.
    FileSavedL = new wxStaticText(panel, wxID_ANY, "save file as", wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL);
    page->Add(FileSavedL, 0, wxEXPAND | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    FileSavedB->SetFont(wxFontInfo(10).FaceName("Microsoft Sans Serif"));
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 2);
    page->Add(BuildCommands(panel), 0, wxEXPAND | wxALL, 2);
    panel->SetSizer(page);
}

wxSizer* iLiadF::BuildBookColumn(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* book = new wxStaticBoxSizer(wxVERTICAL, panel, "book");
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    grid->AddGrowableCol(1);
    const wxFont times(wxFontInfo(10).FaceName("Times New Roman"));
    // The list holds the addresses of the member pointers, so that the loop can fill the members
    // themselves.
    for (auto [label, box] : {std::pair<const char*, wxTextCtrl**>{"author", &AuthBox},
                              {"title", &TitBox},
                              {"subtitle", &SubTitBox}}) {
        *box =
            new wxTextCtrl(book->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxSize(240, -1));
        (*box)->SetFont(times);
        grid->Add(new wxStaticText(book->GetStaticBox(), wxID_ANY, label), 0,
                  wxALIGN_CENTRE_VERTICAL);
        grid->Add(*box, 1, wxEXPAND);
    }
    book->Add(grid, 0, wxEXPAND | wxALL, 2);
    column->Add(book, 0, wxEXPAND | wxALL, 2);
    CoverFr = new bookdoc::CoverPictureFrame(panel);
    column->Add(CoverFr, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    column->Add(Frame(panel, "cover", {{"CoverPictureL", "cover picture size"}}), 0,
                wxEXPAND | wxALL, 2);
    return column;
}

wxSizer* iLiadF::BuildFormatColumn(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Frame(panel, "format", {{"FileTypeL", "type"}}), 0, wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "pdf printer", {{"PdfPrinterL", "printer"}}), 0, wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "paragraphs",
                      {{"ParIndB", "indent"},
                       {"JustifyB", "justify"},
                       {"HyphenateBookB", "hyphenate"},
                       {"SeparateParsB", "separate"}}),
                0, wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "font", {{"FontNameL", "name"}, {"BoldB", "bold"}}), 0,
                wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "font sizes, pt",
                      {{"HeaderSizeC", "header"},
                       {"TitleSizeC", "title"},
                       {"SubTitleSizeC", "subtitle"},
                       {"TextSizeC", "text"},
                       {"FootNoteSizeC", "footnote"},
                       {"FootNoteItalicB", "italic footnotes"}}),
                0, wxEXPAND | wxALL, 2);
    // The combo box exists only once the "font" frame above has been built.
    Controls["FontNameL"]->SetToolTip("type font name  and press Enter or choose it from the list");
    return column;
}

wxSizer* iLiadF::BuildPageColumn(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Frame(panel, "margins, mm",
                      {{"MarLeftT", "left"},
                       {"MarTopT", "top"},
                       {"MarRightT", "right"},
                       {"MarBotT", "bottom"}}),
                0, wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "page size, mm", {{"PgWidthT", "width"}, {"PgHeightT", "height"}}), 0,
                wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "options",
                      {{"PageBreaksB", "page breaks"},
                       {"MakeFootnotesB", "make footnotes"},
                       {"GrayScaleB", "keep colors"},
                       {"LineHeightL", "line height"},
                       {"DashesL", "dashes"}}),
                0, wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "include in file name",
                      {{"FileAuthorLastB", "author last name"},
                       {"FileAuthorFirstB", "author first name"},
                       {"FileBookSerieB", "book subtitle"}}),
                0, wxEXPAND | wxALL, 2);
    column->Add(Frame(panel, "output file", {{"ShowPreviewB", "show preview"}}), 0,
                wxEXPAND | wxALL, 2);
    return column;
}

wxSizer* iLiadF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (auto [button, caption] : {std::pair<wxButton**, const char*>{&MakeFileB, "make book"},
                                   {&TestBookB, "test book"},
                                   {&ShowFileB, "show file"},
                                   {&DefaultB, "default"},
                                   {&HelpB, "help"},
                                   {&DeleteFilesB, "clean iLiad dir"},
                                   {&FocusB, "focus"}}) {
        *button = new wxButton(panel, wxID_ANY, caption);
        row->Add(*button, 0, wxALL, 2);
    }
    // Only there to take the focus from a check box that is being disabled.
    FocusB->Hide();
    return row;
}

void iLiadF::BindEvents() {
    for (const char* list : {"FileTypeL", "PdfPrinterL"})
        Controls[list]->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
            Apply([](IliadControls& c) {
                std::string type = c["FileTypeL"].Text;
                EnableIliadControls(c, type);
                MakeILiadFileName(c, 0);
            });
        });
    for (wxTextCtrl* box : {AuthBox, TitBox})
        box->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            // Each change of the author or title makes the file name anew. ShowModel writes with
            // ChangeValue, which sends no text event, so the handler does not set itself off.
            Apply([](IliadControls& c) { MakeILiadFileName(c, 0); });
        });
    for (const char* box : {"FileAuthorLastB", "FileAuthorFirstB", "FileBookSerieB"})
        Controls[box]->Bind(wxEVT_CHECKBOX, [this, box](wxCommandEvent&) {
            Apply(ApplyFileNameCheckBoxes);
            // The step may have disabled the box that was just clicked.
            if (!Controls[box]->IsEnabled()) FocusB->SetFocus();
        });
    // No make while any device export makes a book.
    for (wxButton* make : {MakeFileB, TestBookB})
        make->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(!core::ExportRunning()); });
    MakeFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(false); });
    TestBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(true); });
    ShowFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowMadeFile(); });
    DefaultB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Apply([this](IliadControls& c) { FillIliadWindowFromSettings(c, true, fontNames_); });
    });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        // The help window takes the page's name without its language and
        // finds the page of the interface language.
        const core::QuickHelp& pages = IliadHelpOf(IliadHelpWindow::MakeILiad);
        std::string page = pages.English;
        // The name must hold "Eng": without it rfind gives npos and erase throws. A name like
        // "PageEng" becomes "Page".
        page.erase(page.rfind("Eng"), 3);
        IliadSlots().ShowCurrentHelp(page, pages.Caption);
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { CleanIliadOutputFolders(); });
}

// Reads the widgets into a fresh copy of the model. The model's names lead: a name without a
// widget keeps its former values, and a widget the model does not know is passed over.
IliadControls iLiadF::ReadModel() const {
    IliadControls model = model_;
    for (auto& [name, control] : model) {
        const auto it = Controls.find(name);
        if (it == Controls.end()) continue;
        if (auto* box = dynamic_cast<wxCheckBox*>(it->second))
            control.Value = box->GetValue() ? 1 : 0;
        else if (auto* text = dynamic_cast<wxTextEntry*>(it->second))
            // The book's path shows as the desktop writes it.
            control.Text = it->second == FileSavedB ? core::WxToPath(text->GetValue())
                                                    : core::WxToAnsi(text->GetValue());
        // Asked apart from the text, since a combo box is also a wxTextEntry and gives both.
        if (auto* combo = dynamic_cast<wxComboBox*>(it->second)) control.Entries = Entries(combo);
        // The control's own flag: IsEnabled would also be false under a disabled parent, and
        // ShowModel would then write that back to the control.
        control.Enabled = it->second->IsThisEnabled();
    }
    model["FileSavedL"].Text = core::WxToAnsi(FileSavedL->GetLabel());
    model["ShowFileB"].Enabled = ShowFileB->IsThisEnabled();
    return model;
}

void iLiadF::ShowModel(const IliadControls& model) {
    for (const auto& [name, control] : model) {
        const auto it = Controls.find(name);
        if (it == Controls.end()) continue;
        if (auto* box = dynamic_cast<wxCheckBox*>(it->second)) {
            box->SetValue(control.Value != 0);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(it->second)) {
            // An unchanged list is left alone. Clear empties the text along with the list, so the
            // text is set after the refill.
            if (Entries(combo) != control.Entries) {
                combo->Clear();
                for (const std::string& entry : control.Entries)
                    combo->Append(core::AnsiToWx(entry));
            }
            combo->ChangeValue(core::AnsiToWx(control.Text));
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(it->second)) {
            text->ChangeValue(text == FileSavedB ? core::PathToWx(control.Text)
                                                 : core::AnsiToWx(control.Text));
        }
        it->second->Enable(control.Enabled);
    }
    const auto label = model.find("FileSavedL");
    const wxString caption = label == model.end() ? wxString() : core::AnsiToWx(label->second.Text);
    if (!caption.empty() && caption != FileSavedL->GetLabel()) {
        FileSavedL->SetLabel(caption);
        // Before the first fit the window has no size to lay out in.
        if (IsShown()) FileSavedL->GetParent()->Layout();
    }
    const auto show = model.find("ShowFileB");
    if (show != model.end()) ShowFileB->Enable(show->second.Enabled);
}

// The way from the widgets through the model and back. The read comes first, so that what was
// typed since the last step is not overwritten from an older model.
void iLiadF::Apply(const std::function<void(IliadControls&)>& step) {
    model_ = ReadModel();
    step(model_);
    ShowModel(model_);
}

void iLiadF::LoadWindow() {
    // These four are not made by Control, so they are entered here, ahead of the Apply below;
    // ReadModel would otherwise skip them.
    Controls["AuthBox"] = AuthBox;
    Controls["TitBox"] = TitBox;
    Controls["SubTitBox"] = SubTitBox;
    Controls["FileSavedB"] = FileSavedB;
    IliadOutputState& state = IliadOutput();
    state.IliadWindowLoaded = true;
    state.IliadLastOutputFile.clear();
    state.IliadPdfOutputPath.clear();
    state.IliadHtmlOutputPath.clear();
    state.IliadTxtOutputPath.clear();
    ShowFileB->Disable();
    if (wxWindow* main = GetParent()) {
        const wxRect m = main->GetScreenRect();
        // Centred across the main window: with that at x 100 and 1000 wide, a window 600 wide goes
        // to x 300.
        SetPosition({m.x + (m.width - GetSize().x) / 2, m.y + BelowMainWindow});
    }
    fontNames_ = fonts::FontFamilies();
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    state.IliadBookCoverTag = CoverFr->CoverTag;
    // The book's texts go straight into the boxes, so this comes before Apply, whose ReadModel
    // picks them up for the model.
    FillBookBoxes();
    Apply([this](IliadControls& c) {
        FillIliadWindowFromSettings(c, false, fontNames_);
        c["FileSavedL"].Text = "save file as";
        c["ShowFileB"].Enabled = false;
    });
}

void iLiadF::FillBookBoxes() {
    bookdoc::WxTextBox title(TitBox), author(AuthBox), subtitle(SubTitBox);
    mainwin::FillBookAuthorTitleBoxes(core::Session(),
                                      {.Title = title, .Author = &author, .Subtitle = &subtitle});
}

// Takes the book's cover and texts anew but, unlike LoadWindow, does not fill the window from the
// settings again. The path of the last made file is kept too, so "show file" still leads to it.
void iLiadF::RefreshIliadWindow() {
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    IliadOutput().IliadBookCoverTag = CoverFr->CoverTag;
    FillBookBoxes();
    Apply([](IliadControls& c) {
        MakeILiadFileName(c, 0);
        c["FileSavedL"].Text = "save file as";
    });
}

void iLiadF::MakeBook(bool test) {
    // The cover is read from its frame at the moment of making and travels in the shared state,
    // not in the model.
    IliadOutput().IliadCoverPicturePath = CoverFr->CoverPath;
    IliadOutput().IliadBookCoverTag = CoverFr->CoverTag;
    Apply([test](IliadControls& c) { MakeILiadBook(c, test); });
}

void iLiadF::ShowMadeFile() {
    const std::string& path = IliadOutput().IliadLastOutputFile;
    // The folder is opened, not the file itself. An empty path, or a file gone since it was made,
    // ends in the message.
    if (!path.empty() && core::FileExists(path)) {
        mainwin::OpenFolderInExplorer(core::FileOperation(core::FaFolderPart, path));
        return;
    }
    core::MsgInfo(Msg(MsgId::FileNotFound, core::Utf8Text(core::ShownPath(path))));
}

void iLiadF::OnClose(wxCloseEvent& event) {
    // A tick after this would set the focus in a closing window.
    timerSetFocus_.Stop();
    // The settings are taken from the widgets while these still exist.
    model_ = ReadModel();
    ReadIliadWindowSettings(model_, false);
    IliadOutput().IliadWindowLoaded = false;
    // The processor goes before TmpOut is deleted, as its instance was created on that folder and
    // can have a page there open.
    QuitWordRestoringPrinter();
    // A make under way keeps its work folder.
    if (!core::ExportRunning())
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    RestorePdfCreatorPaperSettings();
    // Cleared now because the frame is deleted later; a Show in between then makes a new window
    // instead of raising this one.
    if (TheWindow == this) TheWindow = nullptr;
    // Skip passes the event on to the default handler, which destroys the frame.
    event.Skip();
}

}  // namespace iliad
