/*
 * Runs the window that gathers files into two parallel lists, joins them in the order shown, and
 * hands the result to an editor or back to the multibook window. Files arrive from a folder
 * search, which calls back into AddFound, or from a drop; both ways end in AddPath, which fills
 * the unsorted and the sorted list together. Only one list is visible at a time, and its order is
 * the order of joining. JoinFiles stores the target in outputPath_, which the edit and load
 * commands use later. A single static pointer tracks the open window and is cleared when it
 * closes.
 */
#include "multibook/forms/JoinFilesF.h"

#include <wx/artprov.h>
#include <wx/dirdlg.h>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/FontFileDrop.h"
#include "multibook/JoinFiles.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/MultibookHelp.h"
#include "navhelp/forms/HelpForm.h"

namespace multibook {
namespace {

// Null while no window is open. OnClose and the destructor both clear it, each only when it still
// points to their own window.
JoinFilesF* TheJoinWindow = nullptr;

std::string SaveAsCaption() {
    return core::Msg("save joined files as", "сохранить объединённые файлы как");
}

// The parts that are not in the joined file, one a line.
std::string PartLines(const std::vector<std::string>& parts) {
    std::string lines;
    for (const std::string& part : parts) lines += "\r\n" + core::Utf8Text(core::ShownPath(part));
    return lines;
}

}  // namespace

JoinFilesF* JoinFilesF::Current() {
    return TheJoinWindow;
}

// A second call brings the open window forward and ignores the new owner; loading and fitting are
// done just once for each window.
JoinFilesF* JoinFilesF::Show(wxWindow* owner) {
    if (!TheJoinWindow) {
        TheJoinWindow = new JoinFilesF(owner);
        TheJoinWindow->LoadWindow();
        core::FitWindowToControls(TheJoinWindow);
    }
    // The class's own static Show hides the inherited one, so the base class has to be named.
    TheJoinWindow->wxFrame::Show();
    TheJoinWindow->Raise();
    return TheJoinWindow;
}

JoinFilesF::JoinFilesF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Join Books", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    BuildControls();
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, &JoinFilesF::OnClose, this);
}

// The frame may be destroyed some time after closing, when a newer window could already be
// registered; the comparison keeps that one's pointer intact.
JoinFilesF::~JoinFilesF() {
    if (TheJoinWindow == this) TheJoinWindow = nullptr;
}

wxSizer* JoinFilesF::BuildOptionsRow(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(panel, wxID_ANY, "file type"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    const wxString types[] = {"html", "txt"};
    // The box is not read-only, so another type can be typed in. Its text goes as it is to the
    // search mask, the drop check and the join.
    FileExtB = new wxComboBox(panel, wxID_ANY, "html", wxDefaultPosition, wxDefaultSize, 2, types);
    row->Add(FileExtB, 0, wxALL, 4);
    SortFilesB = new wxCheckBox(panel, wxID_ANY, "sort files");
    // Sorting starts switched on, and LoadWindow reads this value to choose the list shown first.
    SortFilesB->SetValue(true);
    DeleteJoinedFilesB = new wxCheckBox(panel, wxID_ANY, "delete joined files");
    MarkPartsB = new wxCheckBox(panel, wxID_ANY, "mark parts");
    for (wxCheckBox* box : {SortFilesB, DeleteJoinedFilesB, MarkPartsB})
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    return row;
}

wxSizer* JoinFilesF::BuildButtonRow(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto add = [&](const char* caption) {
        auto* b = new wxButton(panel, wxID_ANY, caption);
        row->Add(b, 0, wxALL, 3);
        return b;
    };
    FindB = add("find");
    StopB = add("stop");
    RemoveB = add("remove");
    ClearB = add("clear");
    EditB = add("edit");
    LoadB = add("load");
    JoinFilesB = add("join");
    JoinFilesB->SetBackgroundColour(wxColour(255, 192, 192));
    JoinFilesB->SetFont(JoinFilesB->GetFont().Bold());
    HelpB = add("help");
    // Stop is of use only during a search, edit and load only after a successful join, so these
    // three start disabled.
    StopB->Disable();
    EditB->Disable();
    LoadB->Disable();
    return row;
}

void JoinFilesF::BuildControls() {
    panel_ = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(BuildOptionsRow(panel_), 0, wxEXPAND);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxStaticText(panel_, wxID_ANY, "path"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    PathToSearch = new wxBitmapButton(panel_, wxID_ANY,
                                      wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON));
    pathRow->Add(PathToSearch, 0, wxALL, 2);
    PathToSearchT = new wxTextCtrl(panel_, wxID_ANY);
    pathRow->Add(PathToSearchT, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(pathRow, 0, wxEXPAND);
    Label3 = new wxStaticText(panel_, wxID_ANY,
                              core::Utf8ToWx(core::Msg("number of files: 0", "число файлов: 0")),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    Label3->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).Bold()));
    top->Add(Label3, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    FoundBooksL = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(480, 200), 0, nullptr,
                                wxLB_MULTIPLE | wxLB_HSCROLL);
    FoundBooksSL = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(480, 200), 0, nullptr,
                                 wxLB_MULTIPLE | wxLB_SORT | wxLB_HSCROLL);
    // Both lists sit in the sizer with the same proportion. The hidden one takes no space, so the
    // visible one gets the whole area after a layout.
    for (wxListBox* list : {FoundBooksL, FoundBooksSL}) {
        list->SetFont(list->GetFont().Bold());
        // A window owns and deletes its drop target, so the two lists cannot share one.
        list->SetDropTarget(new devfonts::FontFileDrop(
            [this](const std::vector<std::string>& paths) { AddDroppedFilesToList(paths); }));
        top->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    }
    top->Add(BuildButtonRow(panel_), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 4);
    FileSavedL = new wxStaticText(panel_, wxID_ANY, core::Utf8ToWx(SaveAsCaption()));
    top->Add(FileSavedL, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    Text1 = new wxTextCtrl(panel_, wxID_ANY);
    top->Add(Text1, 0, wxEXPAND | wxALL, 4);
    panel_->SetSizer(top);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(frame);
}

void JoinFilesF::BindCommands() {
    // Binds a button to a member function without arguments, so the same command can also be
    // called directly, with no event.
    auto on = [this](wxButton* b, void (JoinFilesF::*f)()) {
        b->Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); });
    };
    on(FindB, &JoinFilesF::SearchForFilesToJoin);
    on(StopB, &JoinFilesF::StopSearch);
    on(RemoveB, &JoinFilesF::RemoveSelected);
    on(ClearB, &JoinFilesF::ClearLists);
    on(JoinFilesB, &JoinFilesF::JoinFiles);
    on(EditB, &JoinFilesF::EditJoinedBook);
    on(LoadB, &JoinFilesF::LoadJoinedBook);
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const core::QuickHelp& pages = MultibookHelpOf(MultibookHelpWindow::JoinFiles);
        // The Russian page goes first here, while core::Msg takes the English text first.
        navhelp::HelpForm::ShowCurrentHelp({pages.Russian, pages.English, pages.Caption});
    });
    PathToSearch->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxDirDialog dialog(this, "Choose path for the files to join");
        ChooseSearchFolder(dialog.ShowModal() == wxID_OK ? core::WxToPath(dialog.GetPath()) : "0");
    });
    SortFilesB->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent&) { ShowSortedList(SortFilesB->GetValue()); });
}

// Runs after the controls exist. A remembered folder that has since disappeared leaves the path
// field empty.
void JoinFilesF::LoadWindow() {
    ShowSortedList(SortFilesB->GetValue());
    ShowFileCount();
    outputPath_.clear();
    const std::string& last = core::Settings().BookSearchPath;
    PathToSearchT->ChangeValue(core::FolderExists(last) ? core::PathToWx(last) : "");
}

// Saves the folder for the next window, or an empty string if the field names no existing folder.
// The pointer is cleared before the frame is destroyed, so a Show in between makes a new window.
void JoinFilesF::OnClose(wxCloseEvent& event) {
    const std::string folder = core::WxToPath(PathToSearchT->GetValue());
    core::Settings().BookSearchPath = core::FolderExists(folder) ? folder : "";
    if (TheJoinWindow == this) TheJoinWindow = nullptr;
    // Lets the default handler go on to destroy the frame; without it the window would stay open.
    event.Skip();
}

wxListBox* JoinFilesF::VisibleList() const {
    return FoundBooksSL->IsShown() ? FoundBooksSL : FoundBooksL;
}

// Setting the check box from code raises no check box event, so this does not call itself again.
// The layout gives the newly shown list its space.
void JoinFilesF::ShowSortedList(bool sorted) {
    SortFilesB->SetValue(sorted);
    FoundBooksSL->Show(sorted);
    FoundBooksL->Show(!sorted);
    panel_->Layout();
}

void JoinFilesF::ShowFileCount() {
    SetInfoLabel(core::Msg("number of files: ", "число файлов: ") + std::to_string(FoundCount()));
}

// The count label also serves as the status line. Update repaints it at once, which matters before
// a join, when no events are handled until the work is done.
void JoinFilesF::SetInfoLabel(const std::string& text) {
    Label3->SetLabel(core::Utf8ToWx(text));
    panel_->Layout();
    Label3->Update();
}

// Every added file goes through here, so both lists hold the same entries and the count of one
// stands for both.
void JoinFilesF::AddPath(const std::string& path) {
    FoundBooksL->Append(core::PathToWx(path));
    FoundBooksSL->Append(core::PathToWx(path));
}

void JoinFilesF::AddFound(const std::string& path) {
    AddPath(path);
    if (AfterFileFound) AfterFileFound();
}

int32_t JoinFilesF::FoundCount() const {
    return static_cast<int32_t>(FoundBooksL->GetCount());
}

// The search runs inside this call and reports each file through AddFound. If the folder does not
// exist, nothing changes and the old lists remain.
void JoinFilesF::SearchForFilesToJoin() {
    const std::string folder = core::WxToPath(PathToSearchT->GetValue());
    if (!core::FolderExists(folder)) return;
    EditB->Disable();
    LoadB->Disable();
    SetInfoLabel("");
    StopB->Enable();
    FoundBooksL->Clear();
    FoundBooksSL->Clear();
    // A stopped search leaves its cancel mark in this shared field, so the mark is wiped before a
    // new one begins.
    core::FolderSearch().FoundFilePath.clear();
    core::SearchFilesForJoin(folder, JoinSearchMask(core::WxToAnsi(FileExtB->GetValue())), *this);
    ShowFileCount();
    StopB->Disable();
    SetJoinedFileName();
}

// Only leaves a mark in the shared search state. Files found up to then stay in the lists, and
// SearchForFilesToJoin finishes with its usual count and proposed name.
void JoinFilesF::StopSearch() {
    core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
    StopB->Disable();
}

// Proposes a name from the first file in the visible order, replacing what the field held. With no
// files the field keeps its text.
void JoinFilesF::SetJoinedFileName() {
    if (VisibleList()->GetCount() == 0) return;
    Text1->ChangeValue(
        core::PathToWx(ProposedJoinedName(core::WxToPath(VisibleList()->GetString(0)))));
}

// Adds to the lists without clearing them, and skips files that do not fit the chosen type without
// a message. A file dropped twice is listed twice.
void JoinFilesF::AddDroppedFilesToList(const std::vector<std::string>& paths) {
    const std::string type = core::WxToAnsi(FileExtB->GetValue());
    for (const std::string& path : paths)
        if (DroppedFileFitsType(path, type)) AddPath(path);
    ShowFileCount();
}

void JoinFilesF::RemoveSelected() {
    wxListBox* shown = VisibleList();
    wxListBox* other = shown == FoundBooksL ? FoundBooksSL : FoundBooksL;
    wxArrayInt selected;
    shown->GetSelections(selected);
    // From the end, so that the indexes still to come stay valid.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // The lists order their entries differently, so the partner is looked up by its text, with
        // case respected. Of several equal entries one is deleted from each list, which keeps the
        // two counts the same.
        const int found = other->FindString(shown->GetString(*it), true);
        if (found != wxNOT_FOUND) other->Delete(found);
        shown->Delete(*it);
    }
    ShowFileCount();
}

// Empties the lists and the name field but leaves outputPath_ alone, so a book joined earlier can
// still be edited or loaded.
void JoinFilesF::ClearLists() {
    FoundBooksL->Clear();
    FoundBooksSL->Clear();
    Text1->ChangeValue("");
    ShowFileCount();
    FileSavedL->SetLabel(core::Utf8ToWx(SaveAsCaption()));
    panel_->Layout();
}

void JoinFilesF::JoinFiles() {
    if (FoundCount() == 0) {
        core::MsgInfo(core::Msg(
            "the list \"number of files\" is empty\r\nto fill the list either use the \"find\" "
            "option\r\nor drag and drop the files to the \"number of files\" window",
            // The Russian wording names the count label as it reads in Russian.
            "пустой список \"число файлов\"\r\nдля заполнения списка используйте либо опцию "
            "\"find\",\r\nлибо перетащите файлы, которые Вы хотите объединить, в окно \"число "
            "файлов\""));
        return;
    }
    const std::string type = core::WxToAnsi(FileExtB->GetValue());
    // An empty name field is filled with a default made from the first file in the found order, so
    // the person can see where the book goes.
    if (Text1->GetValue().empty())
        Text1->ChangeValue(core::PathToWx(DefaultJoinedName(
            core::WxToPath(FoundBooksL->GetString(0)), MarkPartsB->GetValue(), type)));
    outputPath_ = core::WxToPath(Text1->GetValue());
    JoinRequest request{{}, type, MarkPartsB->GetValue()};
    // Reads the visible list, so the sort box decides the order of the parts in the book.
    for (unsigned i = 0; i < VisibleList()->GetCount(); ++i)
        request.Files.push_back(core::WxToPath(VisibleList()->GetString(i)));
    SetInfoLabel(core::Msg("...joining the files...", "...объединение файлов..."));
    const JoinOutcome outcome =
        multibook::JoinFiles(request, outputPath_, DeleteJoinedFilesB->GetValue());
    if (!outcome.Written) return TellJoinNotWritten();
    FileSavedL->SetLabel(core::Utf8ToWx(
        core::Msg("joined files have been saved as", "объединённые файлы сохранены как")));
    EditB->Enable();
    LoadB->Enable();
    // With deletion chosen the entries are dropped too. The count label is not refreshed here,
    // because TellJoined writes the outcome there next.
    if (DeleteJoinedFilesB->GetValue()) {
        FoundBooksL->Clear();
        FoundBooksSL->Clear();
    }
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    TellJoined(outcome);
}

// Joined counts the unreadable parts as well. With Joined = 5 and two paths in NotRead, the label
// says 3 of 5 and a message lists those two.
void JoinFilesF::TellJoined(const JoinOutcome& outcome) {
    const std::string listed = std::to_string(outcome.Joined);
    if (outcome.NotRead.empty()) {
        SetInfoLabel(core::Msg(listed + " files have been joined", "объединено файлов: " + listed));
        return;
    }
    const std::string read =
        std::to_string(outcome.Joined - static_cast<int>(outcome.NotRead.size()));
    SetInfoLabel(core::Msg(read + " of " + listed + " files have been joined",
                           "объединено файлов: " + read + " из " + listed));
    core::MsgInfo(core::Msg("These files could not be read and are not in the joined file:",
                            "Эти файлы не удалось прочитать, их нет в объединённом файле:") +
                  PartLines(outcome.NotRead));
}

// Nothing was joined: the window offers no file to edit or load, and the
// person learns where the file could not be written.
void JoinFilesF::TellJoinNotWritten() {
    SetInfoLabel(core::Msg("no file has been joined", "файлы не объединены"));
    core::MsgInfo(core::Msg("The joined file could not be written:",
                            "Объединённый файл не удалось записать:") +
                  PartLines({outputPath_}));
}

void JoinFilesF::EditJoinedBook() {
    // The file may have been moved or deleted since the join, so its existence is checked on each
    // click.
    if (!core::FileExists(outputPath_)) return;
    const std::string folder = core::Core().ProgramFolder;
    const std::string program = core::JoinPath(folder, "Formshifter");
    if (!core::FileExists(program)) {
        core::MsgInfo(core::Msg("Formshifter was not found:\r\n", "Formshifter не найден:\r\n") +
                      core::Utf8Text(core::ShownPath(program)));
        return;
    }
    core::StartArguments({program, "-r", outputPath_}, folder, 1);
}

void JoinFilesF::LoadJoinedBook() {
    if (!core::FileExists(outputPath_)) return;
    // The path is copied first, because the window that owns outputPath_ is closed before the book
    // is opened.
    const std::string path = outputPath_;
    Close(true);
    MultiBookWork()->OpenJoinedBook(path);
}

// Tells a cancelled dialog, which is passed over in silence, from an answer that is not an
// existing folder, which brings a message. In both cases the path field keeps its text.
void JoinFilesF::ChooseSearchFolder(const std::string& answer) {
    if (answer == "0") return;
    if (core::FolderExists(answer)) {
        PathToSearchT->ChangeValue(core::PathToWx(answer));
        return;
    }
    core::MsgInfo(core::Msg("Error\r\nThe path was not chosen", "Ошибка\r\nНе выбрана директория"));
}

}  // namespace multibook
