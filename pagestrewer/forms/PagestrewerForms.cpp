/*
 * Lists the components of the loaded book and shows the one clicked in a viewer of its kind. Form1
 * passes a path to LoadRbFile, fills the list from the shared state, and on a click works out the
 * component's file and picks HtmlReaderF or RbFontViewF by its extension. Each viewer class has
 * one current window, reached through a static pointer and reused until it is closed. The rows
 * must keep the order of ComponentNames, because a row's number serves as the index there.
 */
#include "pagestrewer/forms/PagestrewerForms.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "convert/forms/SpellInfoF.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/WxText.h"
#include "devfonts/RocketFonts.h"
#include "devfonts/forms/FontFileDrop.h"
#include "devfonts/forms/RocketManF.h"
#include "pagestrewer/RbComponents.h"
#include "platform/webview/PagePolicy.h"
#include "platform/winapi/ShellOpen.h"

namespace pagestrewer {
namespace {

// Returns a reference to the pointer, so that Open, the destructor and CloseAllViewers can all
// change it.
HtmlReaderF*& Reader() {
    static HtmlReaderF* window = nullptr;
    return window;
}

RbFontViewF*& FontView() {
    static RbFontViewF* window = nullptr;
    return window;
}

// LoadURL wants a URL, so the path is turned into a "file:" one.
wxString FileUrl(const std::string& path) {
    return wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(core::ToFsPath(path))));
}

}  // namespace

// ---- the page, picture and text viewer

HtmlReaderF* HtmlReaderF::Open(wxWindow* beside, std::function<void(const std::string&)> onLink) {
    // An open viewer is returned as it is: `beside` and `onLink` count only when the window is
    // made. The first callback is therefore kept, and whatever it captures must live as long as
    // the viewer.
    if (!Reader()) Reader() = new HtmlReaderF(beside, std::move(onLink));
    return Reader();
}

HtmlReaderF* HtmlReaderF::Instance() {
    return Reader();
}

// The frame has no parent, so closing the main window does not take it along; CloseAllViewers has
// to.
HtmlReaderF::HtmlReaderF(wxWindow* beside, std::function<void(const std::string&)> onLink)
    : wxFrame(nullptr, wxID_ANY, "", wxPoint(beside->GetRect().GetRight() + 1, beside->GetRect().y),
              wxDefaultSize) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    HTMLread = wxWebView::New(this, wxID_ANY);
    // The book's pages are shown as the book view shows a book: never run,
    // and going nowhere by themselves.
    page_ = std::make_unique<webview::OutsidePageView>(HTMLread, std::move(onLink));
    TextRead = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    // Both views sit in the same column, and ShowPage and ShowText hide one of them so that the
    // other fills the window.
    column->Add(HTMLread, 1, wxEXPAND);
    column->Add(TextRead, 1, wxEXPAND);
    SetSizer(column);
    SetClientSize(FromDIP(wxSize(480, 420)));
    HTMLread->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent&) { ++pagesDone_; });
}

HtmlReaderF::~HtmlReaderF() {
    // Destroy deletes a frame later, not at once. By then the pointer may already hold a newer
    // viewer, which the old one must not clear.
    if (Reader() == this) Reader() = nullptr;
}

void HtmlReaderF::ShowPage(const std::string& pagePath) {
    TextRead->Hide();
    HTMLread->Show();
    // Showing and hiding alone does not share out the space again; Layout gives it all to the
    // visible view.
    Layout();
    Show();
    page_->Load(core::ToFsPath(pagePath));
}

int HtmlReaderF::RefusedNavigations() const {
    return page_->Refused();
}

void HtmlReaderF::ShowText(const std::string& text) {
    HTMLread->Hide();
    TextRead->Show();
    Layout();
    Show();
    // The bytes are read in the system code page. ChangeValue, unlike SetValue, sends no text
    // event.
    TextRead->ChangeValue(core::AnsiToWx(text));
}

// ---- the font viewer

RbFontViewF* RbFontViewF::Open(wxWindow* below) {
    if (!FontView()) FontView() = new RbFontViewF(below);
    return FontView();
}

RbFontViewF* RbFontViewF::Instance() {
    return FontView();
}

RbFontViewF::RbFontViewF(wxWindow* below)
    : wxFrame(nullptr, wxID_ANY, " RB font viewer",
              wxPoint(below->GetRect().x, below->GetRect().GetBottom() + 1), wxDefaultSize) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    FontPic = new wxPanel(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(546, 40)));
    // wxAutoBufferedPaintDC needs this style: the paint handler then draws the background itself,
    // without flicker.
    FontPic->SetBackgroundStyle(wxBG_STYLE_PAINT);
    FontPic->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintStrip(); });
    HScroll = new wxScrollBar(this, wxID_ANY);
    HScroll->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) {
        offset_ = e.GetPosition();
        FontPic->Refresh();
    });
    // Sent while the thumb is being dragged, so the strip moves along; the event above comes when
    // the scrolling ends.
    HScroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        offset_ = e.GetPosition();
        FontPic->Refresh();
    });
    WidthTableB = wxWebView::New(this, wxID_ANY);
    WidthTableB->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent&) { ++pagesDone_; });
    column->Add(FontPic, 0, wxEXPAND);
    column->Add(HScroll, 0, wxEXPAND);
    column->Add(new wxStaticText(this, wxID_ANY, "font width table"), 0, wxALL, 2);
    column->Add(WidthTableB, 1, wxEXPAND);
    SetSizer(column);
    SetClientSize(FromDIP(wxSize(560, 360)));
}

RbFontViewF::~RbFontViewF() {
    // The same test as in HtmlReaderF's destructor, for the same reason.
    if (FontView() == this) FontView() = nullptr;
}

// The font must already be in RocketFonts() and the width page on disk, as ShowFont arranges.
void RbFontViewF::ShowLoadedFont(const std::string& widthPagePath) {
    const devfonts::RocketFontState& s = devfonts::RocketFonts();
    loaded_ = true;
    // An offset left from a longer font could lie past the end of this one.
    offset_ = 0;
    const int view = FontPic->GetClientSize().x;
    // The range is never less than the view. With a view of 546, a strip of 3000 columns scrolls
    // from 0 to 2454, while one of 300 gets a range of 546 and cannot scroll.
    HScroll->SetScrollbar(0, view, std::max(s.Pixels.Columns, view), view);
    FontPic->Refresh();
    SetTitle(core::AnsiToWx(" RB font viewer " + core::TrimBlanks(s.Header.Name())));
    Show();
    WidthTableB->LoadURL(FileUrl(widthPagePath));
}

void RbFontViewF::PaintStrip() {
    // Made before the early return, because a paint handler must create its paint DC even when
    // there is no font to draw.
    wxAutoBufferedPaintDC dc(FontPic);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!loaded_) return;
    const devfonts::RocketPixelGrid& grid = devfonts::RocketFonts().Pixels;
    // The smaller of the two heights, so that no row outside the grid is asked for.
    const int height = std::min(devfonts::RocketFonts().Header.H(), grid.Rows);
    // Centres the strip: 16 rows in a panel 40 high start at 12. A strip taller than the panel
    // starts at 0 and is cut off below.
    const int top = std::max(0, (FontPic->GetClientSize().y - height) / 2);
    const int width = FontPic->GetClientSize().x;
    dc.SetPen(*wxBLACK_PEN);
    // Only columns in view are visited: at offset 100 in a panel 546 wide these are 100 to 645,
    // with column 100 drawn at the left edge.
    for (int y = 0; y < height; ++y)
        for (int x = offset_; x < std::min(grid.Columns, offset_ + width); ++x)
            if (grid.At(x, y)) dc.DrawPoint(x - offset_, top + y);
}

// ---- the main window

Form1::Form1(const std::string& programFolder)
    : wxFrame(nullptr, wxID_ANY, " Pagestrewer", wxPoint(1, 1), wxDefaultSize),
      programFolder_(programFolder) {
    // Comes first because the handlers bound below take their folders from this state.
    StartPagestrewer(programFolder);
    MakeControls();
    Bind(wxEVT_CLOSE_WINDOW, &Form1::OnClose, this);
}

Form1::~Form1() = default;

void Form1::MakeControls() {
    auto* panel = new wxPanel(this);
    OpenB = new wxButton(panel, wxID_ANY, "open");
    GoToFileB = new wxButton(panel, wxID_ANY, "go to file");
    GoToDir = new wxButton(panel, wxID_ANY, "go to dir");
    ClearDir = new wxButton(panel, wxID_ANY, "clear dir");
    GoToFileB->Disable();
    GoToDir->Disable();
    Label1 = new wxStaticText(panel, wxID_ANY, "rb-file components ");
    RbComponents = new wxListBox(panel, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(260, 300)));
    // The list box owns the drop target and deletes it. When several files are dropped, the first
    // is loaded and the others are ignored.
    RbComponents->SetDropTarget(
        new devfonts::FontFileDrop([this](const std::vector<std::string>& files) {
            if (!files.empty()) LoadFile(files.front());
        }));
    Label2 = new wxStaticText(panel, wxID_ANY, "click on the file to see its preview");
    Label2->Hide();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {OpenB, GoToFileB, GoToDir, ClearDir}) buttons->Add(b, 0, wxRIGHT, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buttons, 0, wxALL, 4);
    column->Add(Label1, 0, wxLEFT | wxRIGHT, 4);
    column->Add(RbComponents, 1, wxEXPAND | wxALL, 4);
    column->Add(Label2, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(column);
    column->SetSizeHints(this);
    OpenB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenWithDialog(); });
    RbComponents->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ReadChosenFile(); });
    GoToDir->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        winapi::ShellOpenFile(core::ToFsPath(Pagestrewer().ComponentsFolder));
    });
    // The desktop has no "select this file" verb: its folder is opened.
    GoToFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Without a chosen row, CurrentComponentPath does not belong to anything the list shows.
        if (RbComponents->GetSelection() == wxNOT_FOUND) return;
        winapi::ShellOpenFile(core::ToFsPath(
            core::FileOperation(core::FaFolderPart, Pagestrewer().CurrentComponentPath)));
    });
    ClearDir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClearComponentsDir(); });
}

// The page lies among the components so that relative links and pictures in it lead to their
// files; FollowLink relies on this folder too.
std::string Form1::TempPagePath() const {
    return core::JoinPath(Pagestrewer().ComponentsFolder, "000_tmp_111.htm");
}

// This page lies outside the components folder, so emptying that folder leaves it in place and
// OnClose deletes it by itself.
std::string Form1::WidthTablePagePath() const {
    return core::JoinPath(programFolder_, "WidthTableHtml.htm");
}

void Form1::OpenWithDialog() {
    wxFileDialog dialog(this, "", wxString::FromUTF8(core::ToFsPath(Pagestrewer().LastFolder)), "",
                        "all (*.rb;*.rbf)|*.rb;*.rbf|eBook files (*.rb)|*.rb|eBook font files "
                        "(*.rbf)|*.rbf",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    LoadFile(core::FromFsPath(dialog.GetPath().utf8_string()));
}

void Form1::LoadFile(const std::string& path) {
    PagestrewerState& s = Pagestrewer();
    // The state's own string is handed to LoadRbFile, which empties it for a refused file and, for
    // a font, replaces it with the path of the copy.
    s.CurrentBookPath = path;
    const std::string ext = core::LowerExtension(path);
    // The viewers show files from the folder that LoadRbFile is about to empty, so they close
    // first. A file of another kind leaves them open.
    if (ext == "rb" || ext == "rbf") CloseAllViewers();
    if (!LoadRbFile(s.CurrentBookPath)) return;
    SetTitle(core::AnsiToWx(
        " " + core::TrimBlanks(core::FileOperation(core::FaFileName, s.CurrentBookPath))));
    Label2->Show();
    FillList();
    // The label has just become visible and needs its place in the column.
    Label2->GetParent()->Layout();
    // What could not be read is said, not left for the user to find.
    if (const std::string damage = DamageReport(); !damage.empty()) core::MsgInfo(damage);
}

// The caller need not delete the window: it destroys itself in OnClose.
Form1* StartPagestrewerWindow(const std::vector<std::string>& arguments) {
    auto* form = new Form1(core::Core().ProgramFolder);
    form->Show();
    // A book named on the command line opens as one chosen in the dialog.
    if (!arguments.empty() && !arguments.front().empty())
        form->LoadFile(core::FromFsPath(arguments.front()));
    return form;
}

void Form1::FillList() {
    RbComponents->Clear();
    for (const std::string& name : Pagestrewer().ComponentNames)
        RbComponents->Append(core::AnsiToWx(name));
    // A book without entries still gives one empty row, so the folder can be opened then too.
    GoToDir->Enable(RbComponents->GetCount() > 0);
    // Clearing the list dropped the selection, and this button needs one.
    GoToFileB->Disable();
}

void Form1::ReadChosenFile() {
    const int selected = RbComponents->GetSelection();
    if (RbComponents->GetCount() == 0 || selected == wxNOT_FOUND) return;
    PagestrewerState& s = Pagestrewer();
    // One missing file is enough to have the whole book written again from its source.
    if (ComponentsMissing()) ExtractRbComponents(s.CurrentBookPath);
    // Checked after the extraction, which may have rebuilt the names: if the book's file has
    // changed, there can be fewer of them than rows.
    if (size_t(selected) >= s.ComponentNames.size()) return;
    s.CurrentComponentPath =
        core::JoinPath(s.ComponentsFolder,
                       ComponentFileName(s.ComponentNames[size_t(selected)], size_t(selected)));
    GoToFileB->Enable();
    // An entry that could not be read has no file, so a click on it opens no viewer.
    if (core::FileExists(s.CurrentComponentPath)) ShowComponent(s.CurrentComponentPath);
}

void Form1::ShowComponent(const std::string& path) {
    const std::string ext = core::LowerExtension(path);
    // ShowFont reads CurrentComponentPath instead of taking `path`, so ReadChosenFile must have
    // set it before.
    if (ext == "rbf") return ShowFont();
    HtmlReaderF* viewer = HtmlReaderF::Open(this, [this](const std::string& url) {
        // (After the view's event: the link's page replaces the page.)
        CallAfter([this, url] { FollowLink(url); });
    });
    viewer->SetTitle(core::AnsiToWx(" " + core::FileOperation(core::FaFileName, path)));
    const std::string page = TempPagePath();
    if (ext == "png") {
        core::FileOperation(core::FaDeleteFiles, page);
        // The temporary page only points to the picture, which stays in its own file.
        core::WriteWholeFile(page, webview::WithBookPagePolicy(PicturePage(core::ToFsPath(path))));
        return viewer->ShowPage(page);
    }
    if (ext == "htm" || ext == "html") {
        core::FileOperation(core::FaDeleteFiles, page);
        // The component's file is left as the book has it; the changes go into the temporary copy.
        // The policy is added last, to the page that ViewedPage has already cleaned.
        core::WriteWholeFile(page,
                             webview::WithBookPagePolicy(ViewedPage(core::ReadWholeFile(path))));
        return viewer->ShowPage(page);
    }
    // Everything else is shown as text, such as "info", which has no extension.
    viewer->ShowText(core::ReadWholeFile(path));
}

void Form1::FollowLink(const std::string& url) {
    // Links to other schemes, such as web addresses, do nothing.
    if (!url.starts_with("file:")) return;
    const std::string path = core::FromFsPath(
        wxFileName::URLToFileName(wxString::FromUTF8(url)).GetFullPath().utf8_string());
    // Only files of the components folder are followed. A link to "next.htm" resolves beside the
    // temporary page and passes; one to another folder stops here.
    if (!core::EqualsNoCase(core::FileOperation(core::FaFolderPart, path),
                            core::FileOperation(core::FaFolderPart, TempPagePath())))
        return;
    // FindString ignores case by default, so a link to "NEXT.HTM" finds the row "next.htm".
    const int at =
        RbComponents->FindString(core::AnsiToWx(core::FileOperation(core::FaFileName, path)));
    if (at == wxNOT_FOUND) return;
    // SetSelection sends no list box event, so the component has to be shown by a direct call.
    RbComponents->SetSelection(at);
    ReadChosenFile();
}

void Form1::ShowFont() {
    RbFontViewF* viewer = RbFontViewF::Open(this);
    // When the font does not load, the viewer keeps what it showed before.
    if (!devfonts::RocketManF::LoadFontWithWait(this, Pagestrewer().CurrentComponentPath)) return;
    core::WriteWholeFile(WidthTablePagePath(), WidthTablePage(devfonts::RocketFonts().Widths));
    viewer->ShowLoadedFont(WidthTablePagePath());
}

void Form1::ClearComponentsDir() {
    ClearComponents();
    // Cleared directly, because FillList would add the one empty name that ClearComponents leaves
    // as a row.
    RbComponents->Clear();
    Label2->Hide();
    Label2->GetParent()->Layout();
    GoToFileB->Disable();
    CloseAllViewers();
}

void Form1::CloseAllViewers() {
    if (HtmlReaderF* r = Reader()) r->Destroy();
    if (RbFontViewF* f = FontView()) f->Destroy();
    // Cleared at once, without waiting for the destructors, so that the next Open makes a new
    // window instead of returning one about to be deleted.
    Reader() = nullptr;
    FontView() = nullptr;
    convert::SpellInfoF::Unload();
}

void Form1::OnClose(wxCloseEvent&) {
    core::FileOperation(core::FaDeleteFiles, TempPagePath());
    core::FileOperation(core::FaDeleteFiles, WidthTablePagePath());
    core::FileOperation(core::FaDeleteFolderTree, Pagestrewer().ComponentsFolder);
    // The viewers have no parent, and the page viewer's link callback holds this window, so they
    // must not outlive it.
    CloseAllViewers();
    // This handler replaces the default one, which would have destroyed the window; without the
    // call it would stay open.
    Destroy();
}

}  // namespace pagestrewer
