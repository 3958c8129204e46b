/*
 * Shows help documents in a frame with a web view, either in one shared window or in a separate
 * new one. A static show call checks and unpacks the page, picks the window through Target,
 * records the paths and calls Present, which starts the load. The rest happens later in OnLoaded:
 * text size, anchors and the contents list built from them. shownPath_ ties the two halves
 * together, so it must be set before each load of a document. Scripts run in the view may let the
 * window be destroyed, hence the weak references around them.
 */
#include "navhelp/forms/WbF.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/NarrowButton.h"
#include "navhelp/HelpPages.h"
#include "navhelp/forms/HelpPanes.h"

namespace navhelp {
namespace {

// Returns a reference to the pointer, so the constructor, the destructor and OnClose can assign
// the shared slot through it.
WbF*& SharedViewer() {
    static WbF* form = nullptr;
    return form;
}

}  // namespace

WbF* WbF::Instance() {
    return SharedViewer();
}

void WbF::CloseShared() {
    if (WbF* form = SharedViewer()) form->Close(true);
}

// A new shared window enters itself in the slot from its constructor. A separate one is recorded
// nowhere and lives until its close event destroys it.
WbF* WbF::Target(bool separate) {
    if (separate) return new WbF(false);
    return SharedViewer() ? SharedViewer() : new WbF(true);
}

// The result is false in both cases, so that callers can return it directly as their own failure.
bool WbF::Missing(const std::string& path, bool silent) {
    if (!silent)
        core::MsgInfo(core::Msg("cannot find file", "файл не найден") + "\r\n" +
                      core::Utf8Text(core::ShownPath(path)));
    return false;
}

bool WbF::ShowFileInWb0(const ViewerShow& show, bool silent) {
    const HelpPair pair = LanguageVariants(show.Path);
    std::string shown = core::UseRussian() ? pair.Russian : pair.English;
    if (!core::FileExists(shown)) return Missing(shown, silent);
    UnpackHelpPage(shown);
    // Tested again after unpacking: a page that did not come out is reported before a window is
    // created or a shared one loses its document.
    if (!core::FileExists(shown)) return Missing(shown, silent);
    WbF* form = Target(show.SeparateWindow);
    // Both variants are kept for lang_Click. The paths and the button's visibility are set before
    // Present, which lays out the panel and loads shownPath_.
    form->russianPath_ = pair.Russian;
    form->englishPath_ = pair.English;
    form->shownPath_ = shown;
    form->lang->Show();
    form->Present(show);
    return true;
}

bool WbF::ShowFileInWb_NoLang(const ViewerShow& show, bool showSizeBox) {
    std::string shown = show.Path;
    if (!core::FileExists(shown)) return Missing(shown, false);
    UnpackHelpPage(shown);
    if (!core::FileExists(shown)) return Missing(shown, false);
    WbF* form = Target(show.SeparateWindow);
    form->shownPath_ = shown;
    form->ZoomSizeL->Show(showSizeBox);
    form->Present(show);
    return true;
}

WbF::WbF(bool shared)
    : wxFrame(nullptr, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      shared_(shared) {
    if (shared_) SharedViewer() = this;
    MakeControls();
    FillSizeBox(ZoomSizeL);
    lang->SetLabel(core::UseRussian() ? "english" : "russian");
    SetClientSize(FromDIP(wxSize(523, 298)));
    Bind(wxEVT_CLOSE_WINDOW, &WbF::OnClose, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // Skip lets the frame's own handler still fit the panel to the new size. contents_ already
        // exists here, because MakeControls ran before this Bind.
        e.Skip();
        contents_->Hide();
    });
}

WbF::~WbF() {
    // The slot may already hold a newer window, which must stay registered when this one is
    // finally deleted.
    if (shared_ && SharedViewer() == this) SharedViewer() = nullptr;
}

void WbF::MakeControls() {
    panel_ = new wxPanel(this);
    FindB = new core::NarrowButton(panel_, wxID_ANY, "find");
    ZoomSizeL = new wxComboBox(panel_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
    ContTitHTML = MakeTitlePane(panel_, FindB);
    ShowContBut = new core::NarrowButton(panel_, wxID_ANY, wxString::FromUTF8("\xE2\x96\xBC"));
    lang = new core::NarrowButton(panel_, wxID_ANY, "russian");
    lang->SetToolTip("english/russian language switcher");
    WB = wxWebView::New(panel_, wxID_ANY);
    ContHTML = wxWebView::New(panel_, wxID_ANY);
    for (wxWebView* pane : {WB, ContHTML}) PreparePane(pane);
    // Built after the controls it works on, since it receives their pointers.
    contents_ = std::make_unique<ContentsDrop>(ContHTML, ContTitHTML, WB, ZoomSizeL);
    // Hidden until they have a use: BuildViewerContents shows the contents button when there are
    // entries, ShowFileInWb0 the language button.
    ShowContBut->Hide();
    lang->Hide();

    const int gap = FromDIP(2);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(FindB, 0, wxRIGHT, gap);
    top->Add(ZoomSizeL, 0, wxRIGHT, gap);
    top->Add(ContTitHTML, 1, wxRIGHT | wxEXPAND, gap);
    top->AddStretchSpacer(0);
    top->Add(ShowContBut, 0, wxRIGHT, gap);
    top->Add(lang, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, gap);
    // ContHTML is added to neither sizer, so laying out the panel does not move it.
    column->Add(WB, 1, wxEXPAND);
    panel_->SetSizer(column);

    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindB_Click(); });
    ZoomSizeL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ZoomSizeL_Click(); });
    ShowContBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowContBut_Click(); });
    lang->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { lang_Click(); });
    WB->Bind(wxEVT_WEBVIEW_LOADED, &WbF::OnLoaded, this);
    for (wxWebView* pane : {WB, ContHTML})
        pane->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &WbF::OnMessage, this);
}

void WbF::Present(const ViewerShow& show) {
    Show();
    Raise();
    if (!show.Caption.empty()) SetTitle(wxString::FromUTF8(show.Caption));
    // Starts from the current rectangle and replaces just the positive values. With Width 800 and
    // the rest 0, a window 523 wide at (100, 50) becomes 800 wide, with its height and corner
    // unchanged. A negative value counts as 0 here.
    wxRect place = GetRect();
    if (show.Width > 0) place.width = show.Width;
    if (show.Height > 0) place.height = show.Height;
    if (show.Left > 0) place.x = show.Left;
    if (show.Top > 0) place.y = show.Top;
    SetSize(place);
    panel_->Layout();
    WB->LoadURL(FileUrl(shownPath_));
}

void WbF::OnLoaded(wxWebViewEvent& e) {
    // Pages reached through links keep the contents of the document.
    if (PathOfUrl(e.GetURL()) != shownPath_) return;
    SetPaneTextSize(WB, 0);
    const bool russian = IsRussianPage(shownPath_);
    // The label names the language a click would switch to, not the one shown.
    lang->SetLabel(russian ? "english" : "russian");
    core::Settings().RusHelp = russian;
    // A page script lets the window's events run while it waits for its
    // answer: the window may be closed and gone when it returns.
    wxWeakRef<WbF> self(this);
    WatchPagePresses(WB);
    if (!self) return;
    ApplyViewerZoom(false);
    if (!self) return;
    const std::vector<PageAnchor> anchors = ReadPageAnchors(WB);
    if (!self) return;
    BuildViewerContents(anchors);
    DeleteHelpTempFolder();
    // Counted last, so a change of the number means that the contents are built as well.
    ++documentsDone_;
}

void WbF::ApplyViewerZoom(bool contentsOnly) {
    const int level = SizeBoxLevel(ZoomSizeL);
    // With a negative level neither the stored level nor the page changes.
    if (level < 0) return;
    Help().HelpTextSizeLevel = level;
    if (contentsOnly) return;
    SetPaneTextSize(WB, level);
    wxWeakRef<WbF> self(this);
    // Reads the inline font size, or an empty string when the page has no body. self is tested
    // before the second script because the first may outlive the window.
    const std::string size = AskPane(WB, "document.body?document.body.style.fontSize:''");
    if (self && BodyFontSizeNeedsReset(size)) AskPane(WB, "document.body.style.fontSize='100%'");
}

void WbF::BuildViewerContents(const std::vector<PageAnchor>& anchors) {
    const std::string file = ContentsFile();
    core::FileOperation(core::FaDeleteFiles, file);
    core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, file));
    // entries_ is filled through the pointer while the page is made, so the tests below must
    // follow this call. With 0 entries the button and the title pane both stay hidden.
    core::WriteWholeFile(file, ViewerContentsPage(anchors, &entries_));
    ContHTML->LoadURL(FileUrl(file));
    ContTitHTML->Hide();
    contents_->Hide();
    ShowContBut->Show(entries_ > 0);
    if (entries_ > 0) {
        ContTitHTML->Show();
        ContTitHTML->LoadURL(FileUrl(ContentsTitlePage()));
    }
    // Showing or hiding a control does not move its neighbours until the sizer is laid out again.
    panel_->Layout();
}

void WbF::ShowContBut_Click() {
    contents_->Toggle();
}

bool WbF::ContentsShown() const {
    return contents_->Shown();
}

void WbF::ContentsEntryChosen(const std::string& name) {
    contents_->Hide();
    // The name goes into a single-quoted script string, where a quote would end the string and a
    // backslash would alter it. Such names are ignored, though the drop-down has closed by then.
    // For "ch3" the script scrolls to the first element of that name, and does nothing if there is
    // none.
    if (name.empty() || name.find_first_of("'\\") != std::string::npos) return;
    AskPane(WB, "(function(){var e=document.getElementsByName('" + name +
                    "');if(e.length)e[0].scrollIntoView(true);return '1';})()");
}

void WbF::OnMessage(wxWebViewEvent& e) {
    const std::string message = e.GetString().utf8_string();
    std::string id;
    // Messages from both panes arrive here; ChosenEntry tells which of them are a choice in the
    // contents and fills in id.
    if (contents_->ChosenEntry(message, id)) ContentsEntryChosen(id);
}

void WbF::lang_Click() {
    const bool toRussian = !core::UseRussian();
    std::string other = toRussian ? russianPath_ : englishPath_;
    // Returns before anything has changed, so the current page, label and setting stay when the
    // other variant is absent.
    if (other.empty() || !core::FileExists(other)) return;
    UnpackHelpPage(other);
    // OnLoaded compares the loaded address with this path; with the old value it would take the
    // new page for a followed link and keep the old contents.
    shownPath_ = other;
    lang->SetLabel(toRussian ? "english" : "russian");
    core::Settings().RusHelp = toRussian;
    if (!core::FileExists(shownPath_)) return;
    contents_->Hide();
    WB->Stop();
    WB->LoadURL(FileUrl(shownPath_));
}

void WbF::ZoomSizeL_Click() {
    ApplyViewerZoom(false);
}

void WbF::FindB_Click() {
    HelpFindBox::Open(this, WB, findBox_);
}

void WbF::OnClose(wxCloseEvent&) {
    DeleteHelpTempFolder();
    // Destroy deletes a frame later, when pending events are done. Emptying the slot first makes a
    // show call in between create a new window instead of reusing this one.
    if (shared_ && SharedViewer() == this) SharedViewer() = nullptr;
    Destroy();
}

}  // namespace navhelp
