/*
 * Shows help pages in one shared, reusable window with a language switch, a text size box, a find
 * box and a drop-down list of contents. The two ShowCurrentHelp calls choose a page by interface
 * language, and ShowPage places the window and starts the load. Loading is asynchronous:
 * OnPageLoaded notes the language and starts a short timer, and AfterPageLoad then applies the
 * text size, builds the contents from the page's anchors and scrolls to the requested topic. Links
 * and messages from the panes come back as events, and OnClose undoes the shared state.
 */
#include "navhelp/forms/HelpForm.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "mainwin/MainState.h"
#include "navhelp/forms/HelpPanes.h"

namespace navhelp {
namespace {

// Returns a reference, so callers both read and set the one window pointer through it.
HelpForm*& Shared() {
    static HelpForm* form = nullptr;
    return form;
}

void MissingHelpMessage(const std::string& english, const std::string& russian) {
    core::MsgInfo(core::Msg(english, russian));
}

// Accepts both separators, even mixed; a path without one is returned whole.
std::string FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replaces the last match, and only inside the file name: "Rus\KeysRus.htm" becomes
// "Rus\KeysEng.htm". When the tag occurs just in a folder name, the match lies before the last
// separator and the page comes back unchanged.
std::string SwapLanguage(const std::string& page, const std::string& from, const std::string& to) {
    const size_t slash = page.find_last_of("\\/");
    const size_t at = page.rfind(from);
    if (at == std::string::npos || (slash != std::string::npos && at < slash)) return page;
    return page.substr(0, at) + to + page.substr(at + from.size());
}

}  // namespace

int TwipsToPixels(float twips, bool vertical) {
    const core::GlobalDefinitions& g = core::Globals();
    float factor = vertical ? g.TwipsPerPixelY : g.TwipsPerPixelX;
    // Fallback for an unset factor: 1440 twips an inch at 96 pixels an inch is 15 twips a pixel.
    // With it, 310 twips give 20.67, and adding a half before the cut makes 21.
    if (factor <= 0) factor = 15;
    return static_cast<int>(twips / factor + 0.5f);
}

// The tags are case-sensitive and "Rus" is tested first, so a name with both counts as Russian. A
// page with neither tag fills both places, and switching the language then leads to the same page.
HelpPair PairOfPage(const std::string& page) {
    const std::string name = FileNamePart(page);
    if (name.find("Rus") != std::string::npos) return {page, SwapLanguage(page, "Rus", "Eng")};
    if (name.find("Eng") != std::string::npos) return {SwapLanguage(page, "Eng", "Rus"), page};
    return {page, page};
}

HelpForm* HelpForm::Instance() {
    return Shared();
}

void HelpForm::CloseHelpWindow() {
    // A forced close; without a window the call does nothing.
    if (HelpForm* form = Shared()) form->Close(true);
}

HelpForm* HelpForm::ShowCurrentHelp(const HelpRequest& request) {
    const HelpPair pair{HelpPagePath(request.RussianPage), HelpPagePath(request.EnglishPage)};
    std::string page = core::UseRussian() ? pair.Russian : pair.English;
    // A missing page skips the unpacking through the short circuit; an existing one is unpacked by
    // the left side of the comma and must then still exist. On failure an already open window is
    // left as it was.
    if (!core::FileExists(page) || (UnpackHelpPage(page), !core::FileExists(page))) {
        MissingHelpMessage("quick help on this topic is not available",
                           "помощь по этому разделу отсутствует");
        return nullptr;
    }
    // A new form registers itself in Shared and later ends through Destroy, so nobody deletes it
    // here.
    HelpForm* form = Shared() ? Shared() : new HelpForm;
    // Set before ShowPage, which navigates to this member.
    form->currentPage_ = page;
    form->ShowPage(request, pair);
    return form;
}

// For callers with a single page path: the pair is derived from it, and the position and topic
// keep the defaults of HelpRequest.
HelpForm* HelpForm::ShowCurrentHelp0(const std::string& page, const std::string& caption, int width,
                                     int height) {
    const HelpPair pair = LanguageVariants(HelpPagePath(page));
    std::string shown = core::UseRussian() ? pair.Russian : pair.English;
    if (!core::FileExists(shown) || (UnpackHelpPage(shown), !core::FileExists(shown))) {
        MissingHelpMessage("help on this topic is not available",
                           "помощь по этому разделу отсутствует");
        return nullptr;
    }
    HelpForm* form = Shared() ? Shared() : new HelpForm;
    form->currentPage_ = shown;
    HelpRequest request;
    request.Caption = caption;
    request.Width = width;
    request.Height = height;
    form->ShowPage(request, pair);
    return form;
}

HelpForm::HelpForm()
    : wxFrame(nullptr, wxID_ANY, "Foliocrafter \"Quick Help\"", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      timerDelayZoom_(this) {
    Shared() = this;
    mainwin::MainWin().HelpWindowOpen = true;
    MakeControls();
    FillSizeBox(ZoomSizeL);
    // The button names the language it switches to, not the one shown.
    lang->SetLabel(core::UseRussian() ? "english" : "russian");
    SetClientSize(FromDIP(wxSize(476, 271)));
    Bind(wxEVT_CLOSE_WINDOW, &HelpForm::OnClose, this);
    // Bound after MakeControls, because OnSize uses contents_.
    Bind(wxEVT_SIZE, &HelpForm::OnSize, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AfterPageLoad(); });
}

HelpForm::~HelpForm() {
    // After OnClose the pointer may already belong to a newer window, which must not be
    // unregistered.
    if (Shared() == this) Shared() = nullptr;
}

void HelpForm::MakeControls() {
    panel_ = new wxPanel(this);
    lang = new core::NarrowButton(panel_, wxID_ANY, "russian");
    lang->SetToolTip("english/russian language switcher");
    ZoomSizeL = new wxComboBox(panel_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
    FindB = new core::NarrowButton(panel_, wxID_ANY, "find");
    ContTitHTML = MakeTitlePane(panel_, lang);
    ShowContBut = new core::NarrowButton(panel_, wxID_ANY, wxString::FromUTF8("\xE2\x96\xBC"));
    WB = wxWebView::New(panel_, wxID_ANY);
    // The contents drop over the page; they are not part of the layout.
    ContHTML = wxWebView::New(panel_, wxID_ANY);
    for (wxWebView* pane : {WB, ContHTML}) PreparePane(pane);
    // Built after the panes and the size box, whose pointers it takes.
    contents_ = std::make_unique<ContentsDrop>(ContHTML, ContTitHTML, WB, ZoomSizeL);
    // Stays hidden until a loaded page turns out to have topics.
    ShowContBut->Hide();

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const int gap = FromDIP(2);
    top->Add(lang, 0, wxRIGHT, gap);
    top->Add(ZoomSizeL, 0, wxRIGHT, gap);
    top->Add(FindB, 0, wxRIGHT, gap);
    top->Add(ContTitHTML, 1, wxRIGHT | wxEXPAND, gap);
    top->Add(ShowContBut, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, gap);
    column->Add(WB, 1, wxEXPAND);
    panel_->SetSizer(column);

    lang->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { lang_Click(); });
    ZoomSizeL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ZoomSizeL_Click(); });
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindB_Click(); });
    ShowContBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowContBut_Click(); });
    // Navigation and load events are taken from the page pane only, so loading the contents does
    // not start the after-load work again. Script messages are taken from both panes.
    WB->Bind(wxEVT_WEBVIEW_NAVIGATING, &HelpForm::OnPageNavigating, this);
    WB->Bind(wxEVT_WEBVIEW_LOADED, &HelpForm::OnPageLoaded, this);
    for (wxWebView* pane : {WB, ContHTML})
        pane->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &HelpForm::OnMessage, this);
}

// Sizes and positions of zero or less keep the window's present ones: a request with just a width
// of 600 changes the width alone. The topic is stored before the load starts, for AfterPageLoad to
// use.
bool HelpForm::ShowPage(const HelpRequest& request, const HelpPair& pair) {
    pair_ = pair;
    wxRect place = GetRect();
    if (request.Width > 0) place.width = request.Width;
    if (request.Height > 0) place.height = request.Height;
    if (request.Left > 0) place.x = request.Left;
    if (request.Top > 0) place.y = request.Top;
    // Wherever it stood or was asked to stand, the page comes up on the screen.
    SetSize(core::RectOnScreen(this, place));
    if (!request.Caption.empty()) SetTitle(wxString::FromUTF8(request.Caption));
    Show();
    Raise();
    topic_ = request.Topic;
    Navigate(currentPage_);
    return true;
}

void HelpForm::Navigate(const std::string& page) {
    WB->LoadURL(FileUrl(page));
}

void HelpForm::OnPageNavigating(wxWebViewEvent& e) {
    const std::string url = e.GetURL().utf8_string();
    switch (ExamineHelpLink(url)) {
        case LinkAction::Follow:
            return;
        case LinkAction::Shelfscope:
            // The link is opened outside the window, then falls through to the veto so that the
            // pane keeps its page.
            StartShelfscope(url);
            [[fallthrough]];
        case LinkAction::Cancel:
            e.Veto();
    }
}

void HelpForm::OnPageLoaded(wxWebViewEvent& e) {
    const std::string path = PathOfUrl(e.GetURL());
    // An address that gives no path changes nothing and starts no timer.
    if (path.empty()) return;
    const bool russian = IsRussianPage(path);
    lang->SetLabel(russian ? "english" : "russian");
    core::Settings().RusHelp = russian;
    // Goes back to the pair's own path: an unpacked copy is deleted after loading, while
    // lang_Click needs currentPage_ to exist.
    currentPage_ = russian ? pair_.Russian : pair_.English;
    // The page lays itself out first.
    timerDelayZoom_.StartOnce(100);
}

// The order matters: the anchors feed the topic list, and the topic list is what ScrollToHelpTopic
// searches.
void HelpForm::AfterPageLoad() {
    // A page script lets the window's events run while it waits for its
    // answer: the window may be closed and gone when it returns.
    wxWeakRef<HelpForm> self(this);
    WatchPagePresses(WB);
    if (!self) return;
    WatchWebLinks(WB);
    if (!self) return;
    ApplyHelpZoom(false);
    const std::vector<PageAnchor> anchors = ReadPageAnchors(WB);
    if (!self) return;
    BuildHelpTopicList(anchors);
    if (!topic_.empty()) {
        ScrollToHelpTopic();
        if (!self) return;
        // Used once, so a link followed later or a language switch does not scroll to the old
        // topic.
        topic_.clear();
    }
    // An unpacked page lives only until it has loaded.
    DeleteHelpTempFolder();
    ++pagesDone_;
}

void HelpForm::ApplyHelpZoom(bool contentsOnly) {
    const int level = SizeBoxLevel(ZoomSizeL);
    // A negative level leaves the stored size and both panes untouched.
    if (level < 0) return;
    Help().HelpTextSizeLevel = level;
    if (contentsOnly) return;
    SetPaneTextSize(WB, level);
    SetPaneTextSize(ContHTML, level);
}

// Hides the old contents before anything else, so a page without topics shows none left over from
// the last page.
void HelpForm::BuildHelpTopicList(const std::vector<PageAnchor>& anchors) {
    topics_ = BuildHelpTopics(anchors);
    ContTitHTML->Hide();
    contents_->Hide();
    ShowContBut->Show(!topics_.empty());
    if (!topics_.empty()) {
        ContTitHTML->Show();
        ContTitHTML->LoadURL(FileUrl(ContentsTitlePage()));
        const std::string file = ContentsFile();
        // The old list is removed and the folder made before writing, and the pane loads the file
        // after it is complete.
        core::FileOperation(core::FaDeleteFiles, file);
        core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, file));
        core::WriteWholeFile(file, HelpContentsPage(topics_));
        ContHTML->LoadURL(FileUrl(file));
    }
    // The title pane and the button take room in the top row only while shown.
    panel_->Layout();
}

// Looks for a contents title first, and the first equal title wins; otherwise the topic is taken
// as an element id. A target the page lacks leaves the scroll position alone.
void HelpForm::ScrollToHelpTopic() {
    for (const HelpTopic& t : topics_)
        if (t.Title == topic_) {
            AskPane(WB, "(function(){var a=document.anchors[" + std::to_string(t.AnchorIndex) +
                            "];if(a)a.scrollIntoView(true);return '1';})()");
            return;
        }
    // A quote would end the script's string and a backslash would escape what follows, so both are
    // dropped: O'Neil is looked up as ONeil.
    std::string id;
    for (char c : topic_)
        if (c != '\'' && c != '\\') id += c;
    AskPane(WB, "(function(){var e=document.getElementById('" + id +
                    "');if(e)e.scrollIntoView(true);return '1';})()");
}

void HelpForm::ShowContBut_Click() {
    contents_->Toggle();
}

int HelpForm::ContentsLoads() const {
    return contents_->Loads();
}

bool HelpForm::ContentsShown() const {
    return contents_->Shown();
}

void HelpForm::ContentsEntryChosen(const std::string& id) {
    contents_->Hide();
    // Entry numbers count from 1, with 0 for no valid entry: entry 3 is topics_[2].
    const int n = ContentsEntryNumber(id, static_cast<int>(topics_.size()));
    if (n == 0) return;
    AskPane(WB, "(function(){var a=document.anchors[" + std::to_string(topics_[n - 1].AnchorIndex) +
                    "];if(a)a.scrollIntoView(true);return '1';})()");
}

// Gets messages from both panes. The contents list reports a chosen entry, while a "web:" message
// carries a link after its first 4 characters, and that link goes through the same check as
// ordinary navigation.
void HelpForm::OnMessage(wxWebViewEvent& e) {
    const std::string message = e.GetString().utf8_string();
    std::string id;
    if (contents_->ChosenEntry(message, id)) ContentsEntryChosen(id);
    if (message.rfind("web:", 0) == 0 &&
        ExamineHelpLink(message.substr(4)) == LinkAction::Shelfscope)
        StartShelfscope(message.substr(4));
}

// The direction comes from the interface language, not from the button's label. If the current
// page or its counterpart is missing, nothing changes.
void HelpForm::lang_Click() {
    if (!core::FileExists(currentPage_)) return;
    const bool toRussian = !core::UseRussian();
    std::string other = toRussian ? pair_.Russian : pair_.English;
    if (!core::FileExists(other)) return;
    // The pair holds the stored paths, so the page is unpacked anew for each switch.
    UnpackHelpPage(other);
    currentPage_ = other;
    lang->SetLabel(toRussian ? "english" : "russian");
    core::Settings().RusHelp = toRussian;
    if (!core::FileExists(currentPage_)) return;
    contents_->Hide();
    Navigate(currentPage_);
}

void HelpForm::ZoomSizeL_Click() {
    ApplyHelpZoom(false);
}

void HelpForm::FindB_Click() {
    HelpFindBox::Open(this, WB, findBox_);
}

void HelpForm::OnSize(wxSizeEvent& e) {
    // Lets the frame go on to resize its panel. The dropped contents stand outside the layout and
    // would stay at their old place, so they are hidden.
    e.Skip();
    contents_->Hide();
}

void HelpForm::OnClose(wxCloseEvent&) {
    // Stopped first, so that no after-load work starts on a closing window.
    timerDelayZoom_.Stop();
    mainwin::MainWin().HelpWindowOpen = false;
    core::FileOperation(core::FaDeleteFiles, ContentsFile());
    // Destroy deletes the frame later; with the pointer cleared now, a help request in between
    // gets a new window instead of the dying one.
    if (Shared() == this) Shared() = nullptr;
    Destroy();
}

}  // namespace navhelp
