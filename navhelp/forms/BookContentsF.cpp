#include "navhelp/forms/BookContentsF.h"

#include "bookdoc/LiveDocument.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/forms/WindowFit.h"
#include "platform/html/Dom.h"

namespace navhelp {
namespace {

BookContentsF* TheContents = nullptr;
// The room between the list and the window's edges.
constexpr int ListBorder = 2;

// The smallest size: 2000 x 3000 twips.
wxSize ContentsMinSize() {
    const core::GlobalDefinitions& g = core::Globals();
    const float x = g.TwipsPerPixelX > 0 ? g.TwipsPerPixelX : 15;
    const float y = g.TwipsPerPixelY > 0 ? g.TwipsPerPixelY : 15;
    return wxSize(static_cast<int>(2000 / x), static_cast<int>(3000 / y));
}

}  // namespace

BookContentsF* BookContentsF::Current() {
    return TheContents;
}

BookContentsF* BookContentsF::Show(wxWindow* owner) {
    if (TheContents) {
        TheContents->Raise();
        return TheContents;
    }
    TheContents = new BookContentsF(owner);
    TheContents->wxFrame::Show();
    return TheContents;
}

BookContentsF::BookContentsF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Book Contents", wxDefaultPosition, wxSize(260, 360),
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    ElementsL = new wxListBox(this, wxID_ANY);
    wxFont font = ElementsL->GetFont();
    font.SetPointSize(9);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    ElementsL->SetFont(font);
    ElementsL->SetBackgroundColour(wxColour(224, 224, 224));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ElementsL, 1, wxEXPAND | wxALL, ListBorder);
    SetSizer(sizer);
    SetMinSize(ContentsMinSize());
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc()) {
        contents_ = FillBookContents(*doc);
        wxArrayString lines;
        for (const std::string& line : contents_.Lines) lines.Add(wxString::FromUTF8(line));
        ElementsL->Set(lines);
        // The chapter shown is the one chosen: the list that takes the focus
        // chooses a line of its own, and a first line chosen so would take
        // the reader to the book's start.
        const int shown = navhelp::TitleShown(*doc, contents_, PageTopMargin());
        if (shown >= 0) ElementsL->SetSelection(shown);
    }
    OpenWideEnoughForTheLines();
    ElementsL->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { GoToChosenTitle(); });
    Bind(wxEVT_CLOSE_WINDOW, &BookContentsF::OnClose, this);
}

// The window opens as wide as its longest line needs, as far as the screen
// allows; a person may make it narrower afterwards.
void BookContentsF::OpenWideEnoughForTheLines() {
    const wxSize client = GetClientSize();
    const int need = ElementsL->GetBestSize().x + 2 * ListBorder;
    if (need > client.x) SetClientSize(need, client.y);
    core::KeepOnScreen(this);
}

BookContentsF::~BookContentsF() {
    if (TheContents == this) TheContents = nullptr;
}

void BookContentsF::GoToChosenTitle() {
    const int line = ElementsL->GetSelection();
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    if (!doc || line < 0 || line >= static_cast<int>(contents_.Titles.size())) return;
    navhelp::GoToChosenTitle(*doc, contents_.Titles[static_cast<size_t>(line)], PageTopMargin());
    // A moment later the book takes the keys, as after the main window's own jumps.
    CallAfter([] {
        if (core::IMainWindow* main = core::MainWindow()) main->FocusBookView();
    });
}

void BookContentsF::OnClose(wxCloseEvent& event) {
    contents_ = {};
    if (TheContents == this) TheContents = nullptr;
    event.Skip();
    Destroy();
}

}  // namespace navhelp
