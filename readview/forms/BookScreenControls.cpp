#include "readview/forms/BookScreenControls.h"

#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ColorOperation.h"
#include "core/SettingsStore.h"
#include "core/forms/MainFrame.h"
#include "core/forms/WxText.h"
#include "corrector/forms/FontsReaderF.h"
#include "mainwin/Commands.h"
#include "platform/webview/WebViewSurface.h"
#include "readview/BookScreenLayout.h"
#include "readview/LinePaging.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/PositionHistory.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderMode.h"
#include "readview/ReaderStyle.h"
#include "readview/ReadingServices.h"
#include "readview/ReadingViewState.h"
#include "readview/TempBookmark.h"
#include "readview/forms/AutoScrollF.h"
#include "readview/forms/AutoScrollTimer.h"
#include "readview/forms/ReaderPreferencesF.h"
#include "readview/forms/ReadingBarControls.h"
#include "readview/forms/ZoomF.h"

namespace readview {

namespace {

// The status line's fields before the page box's own.
constexpr int StatusFields = 4;
constexpr int PageBoxField = StatusFields;
constexpr int PageBoxDigits = 6;

// The menus' page and line moves.
struct MoveCommand {
    const char* Name;
    void (*Move)();
};
constexpr MoveCommand MoveCommands[] = {
    {"ScrollPageDown", ScrollPageDown}, {"ScrollPageUp", ScrollPageUp},
    {"ScrollLineDown", ScrollLineDown}, {"ScrollLineUp", ScrollLineUp},
    {"GoToFirstPage", GoToFirstPage},   {"GoToLastPage", GoToLastPage}};

std::unique_ptr<BookScreenControls>& Attached() {
    static std::unique_ptr<BookScreenControls> controls;
    return controls;
}

// The reader's back colour of the style settings.
wxColour ReaderBackColour() {
    const int32_t rgb = core::HtmlColorToRgbValue(core::Settings().ReadStyle.BackColor);
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::string Text(const wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

// The changes of the bar a person makes; a drag of the thumb goes apart.
const std::vector<wxEventTypeTag<wxScrollEvent>>& BarChanges() {
    static const std::vector<wxEventTypeTag<wxScrollEvent>> changes = {
        wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,      wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_TOP,    wxEVT_SCROLL_BOTTOM,   wxEVT_SCROLL_THUMBRELEASE};
    return changes;
}

}  // namespace

BookScreenControls::BookScreenControls(core::MainFrame& main) : main_(main), form_(main.Frame()) {
    MakeScrollBar();
    MakeCovers();
    MakePageBoxes();
    MakeReaderStrips();
    TimerScroll.Bind(wxEVT_TIMER, &BookScreenControls::OnTimerScroll, this);
    TimerChangeScrollHeight.Bind(wxEVT_TIMER,
                                 [](wxTimerEvent&) { UpdateScrollBarRangeAndPages(); });
    form_.Layout();
}

BookScreenControls::~BookScreenControls() {
    TimerScroll.Stop();
    TimerChangeScrollHeight.Stop();
    for (const auto& type : BarChanges())
        VScroll->Unbind(type, &BookScreenControls::OnScroll, this);
    VScroll->Unbind(wxEVT_SCROLL_THUMBTRACK, &BookScreenControls::OnThumbTrack, this);
    ArStatusCover->Unbind(wxEVT_LEFT_DOWN, &BookScreenControls::OnStatusCoverPress, this);
    ArStatusCover->Unbind(wxEVT_RIGHT_DOWN, &BookScreenControls::OnStatusCoverPress, this);
    if (editorSizer_ && form_.GetSizer() != editorSizer_) delete editorSizer_;
    PageNumB->Unbind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
    ArPgNumB->Unbind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
}

void BookScreenControls::MakeScrollBar() {
    wxWindow* view = main_.BookView().View();
    VScroll = new wxScrollBar(&form_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    VScroll->SetName("VScroll");
    VScroll->Hide();
    wxSizer* sizer = form_.GetSizer();
    sizer->Detach(view);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(view, 1, wxEXPAND);
    row->Add(VScroll, 0, wxEXPAND);
    sizer->Add(row, 1, wxEXPAND);
    for (const auto& type : BarChanges()) VScroll->Bind(type, &BookScreenControls::OnScroll, this);
    VScroll->Bind(wxEVT_SCROLL_THUMBTRACK, &BookScreenControls::OnThumbTrack, this);
}

void BookScreenControls::MakeCovers() {
    for (wxPanel** cover : {&TopScreen, &BottomScreen}) {
        *cover = new wxPanel(&form_, wxID_ANY);
        (*cover)->SetBackgroundColour(*wxWHITE);
        (*cover)->Hide();
        // A cover is part of the page: a click on it gives the page the keys.
        (*cover)->SetCanFocus(false);
        (*cover)->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { main_.FocusBookView(); });
    }
    TopScreen->SetName("TopScreen");
    BottomScreen->SetName("BottomScreen");
}

void BookScreenControls::MakePageBoxes() {
    wxStatusBar* status = main_.StatusBar();
    PageNumB = new wxTextCtrl(status, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxTE_CENTRE);
    PageNumB->SetName("PageNumB");
    const int width =
        PageNumB->GetSizeFromTextSize(PageNumB->GetTextExtent("0").x * PageBoxDigits).x;
    // The panels keep the widths the main window gave them; the box's field
    // comes after them.
    std::vector<int> all;
    for (int i = 0; i < StatusFields; ++i) all.push_back(status->GetStatusWidth(i));
    all.push_back(width);
    status->SetFieldsCount(StatusFields + 1, all.data());
    status->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        PlaceEditorPageBox();
        e.Skip();
    });
    PageNumB->Hide();
    PgNumSizeL = new wxStaticText(&form_, wxID_ANY, "");
    PgNumSizeL->SetName("PgNumSizeL");
    PgNumSizeL->Hide();
    PageNumB->Bind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
}

// The toolkit draws the window's children over one another in the order they
// were made (a raise does not change it for a text box): the reader's box is
// made after the strips and the reading-progress bar, to stand over them.
void BookScreenControls::MakeReaderPageBox() {
    ArPgNumB = new wxTextCtrl(&form_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxTE_CENTRE | wxBORDER_NONE);
    ArPgNumB->SetName("ArPgNumB");
    ArPgNumB->Hide();
    ArPgNumB->Bind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
}

void BookScreenControls::MakeReaderStrips() {
    ArStatusCover = new wxPanel(&form_, wxID_ANY);
    ArStatusCover->SetName("ArStatusCover");
    ArVerBorCover = new wxPanel(&form_, wxID_ANY);
    ArVerBorCover->SetName("ArVerBorCover");
    for (wxPanel* strip : {ArStatusCover, ArVerBorCover}) strip->Hide();
    ArStatusCover->Bind(wxEVT_LEFT_DOWN, &BookScreenControls::OnStatusCoverPress, this);
    ArStatusCover->Bind(wxEVT_RIGHT_DOWN, &BookScreenControls::OnStatusCoverPress, this);
}

void BookScreenControls::PlaceEditorPageBox() {
    wxRect field;
    // A bar still lower than its borders (the window's first allocation) has
    // no room for the box: the box takes its field once the bar has its size.
    if (!main_.StatusBar()->GetFieldRect(PageBoxField, field) || field.IsEmpty()) return;
    PageNumB->SetSize(field);
}

// On the reader's status strip, at the middle of the window.
void BookScreenControls::PlaceReaderPageBox() {
    const wxSize client = form_.GetClientSize();
    const wxSize box = ArPgNumB->GetSize();
    const int top = ArStatusCover->IsShown() ? ArStatusCover->GetPosition().y : client.y - box.y;
    ArPgNumB->Move((client.x - box.x) / 2, std::min(top, client.y - box.y));
    ArPgNumB->Raise();
}

// A control's event may come while a script waits on the view, whose answer
// the work's own scripts would not get: the work follows that wait. It
// reaches the window through the reading view, so a window gone meanwhile
// is left alone.
void BookScreenControls::WhenViewFree(std::function<void()> work) {
    main_.BookView().AfterWait(std::move(work));
}

void BookScreenControls::OnScroll(wxScrollEvent& e) {
    const int value = e.GetPosition();
    WhenViewFree([value] {
        ScrollBarChanged(value);
        UpdatePageNumbers();
    });
}

void BookScreenControls::OnThumbTrack(wxScrollEvent& e) {
    const int value = e.GetPosition();
    WhenViewFree([value] { ScrollBarThumbDragged(value); });
}

void BookScreenControls::OnStatusCoverPress(wxMouseEvent& e) {
    const int button = e.GetEventType() == wxEVT_LEFT_DOWN ? 1 : 2;
    WhenViewFree([button] {
        const ProgramMove click;
        PageByMouseButton(button);
        AfterMove();
    });
}

void BookScreenControls::StartScrollTimer() {
    BookViewScrolled();
    if (ReaderControls().ScrollTimerOn && !TimerScroll.IsRunning())
        TimerScroll.Start(ScrollTimerMs);
}

// The button's state now, not a queued event.
void BookScreenControls::OnTimerScroll(wxTimerEvent&) {
    if (main_.BookView().Waiting()) return;
    TimerScroll.Stop();
    const bool again = ScrollEndTick(wxGetMouseState().LeftIsDown());
    // The tick's wait before it records the place lets other events run:
    // the window may have closed meanwhile.
    if (again && CurrentBookScreen() == this) TimerScroll.Start(ScrollTimerMs);
}

void BookScreenControls::OnPageBoxKey(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return e.Skip();
    WhenViewFree([] {
        const ProgramMove typedPage;
        GoToTypedPage(KeyEnter);
        AfterMove();
    });
}

// The program's own moves of a book it meets first start the scroll timer
// from then on.
html::Document* BookScreenControls::Book() {
    html::Document* doc = main_.FileDoc();
    if (doc && doc != scrollWatched_) {
        scrollWatched_ = doc;
        doc->GetWindow().On("scroll", [](html::Event&) {
            if (BookScreenControls* c = CurrentBookScreen()) c->StartScrollTimer();
        });
    }
    return doc;
}

double BookScreenControls::Zoom() const {
    const double z = main_.BookView().View()->GetZoomFactor();
    return z > 0 ? z : 1.0;
}

int BookScreenControls::ToView(int windowPixels) const {
    return RoundEven(windowPixels / Zoom());
}

int BookScreenControls::ToWindow(int viewPixels) const {
    return RoundEven(viewPixels * Zoom());
}

int BookScreenControls::ViewControlHeight() {
    return ToView(main_.BookView().View()->GetSize().y);
}

int BookScreenControls::ViewTop() {
    return ToView(main_.BookView().View()->GetPosition().y);
}

// The status line lies below the client area: its top is the area's end.
int BookScreenControls::StatusTop() {
    return ToView(form_.GetClientSize().y);
}

int BookScreenControls::InnerWidth() {
    return ToView(form_.GetClientSize().x);
}

void BookScreenControls::SetScrollBarRange(int maximum) {
    maximum_ = maximum;
    VScroll->SetScrollbar(std::min(VScroll->GetThumbPosition(), maximum), 1, maximum + 1,
                          PageChange);
}

void BookScreenControls::SetScrollBarSteps(int /*large*/, int /*small*/) {
    // The toolkit's bar reports line and page steps as such: the page step
    // is its page size.
    VScroll->SetScrollbar(VScroll->GetThumbPosition(), 1, maximum_ + 1, PageChange);
}

// A new value of the bar is a change of it, as a person's is: the change
// handler tells the program's own updates by its echo toggle.
void BookScreenControls::SetScrollBarValue(int value) {
    if (value < 0 || value > maximum_ || value == VScroll->GetThumbPosition()) return;
    VScroll->SetThumbPosition(value);
    ScrollBarChanged(value);
}

void BookScreenControls::ShowScrollBar(bool shown) {
    if (VScroll->IsShown() == shown) return;
    VScroll->Show(shown);
    form_.Layout();
}

void BookScreenControls::PlaceCover(Cover which, const ControlRect& r) {
    wxPanel* cover = CoverOf(which);
    cover->SetSize(ToWindow(r.Left), ToWindow(r.Top), ToWindow(r.Width),
                   ToWindow(std::max(r.Height, 0)));
    cover->Show(r.Height > 0);
    cover->Raise();
    KeepReaderStripsOnTop();
}

// The bottom cover reaches down to the status strip, which takes the
// page-turning presses and carries the page box: a cover placed after the
// strips would swallow both.
void BookScreenControls::KeepReaderStripsOnTop() {
    for (wxWindow* w : {static_cast<wxWindow*>(ArStatusCover),
                        static_cast<wxWindow*>(ArVerBorCover), static_cast<wxWindow*>(ArPgNumB)})
        if (w->IsShown()) w->Raise();
    // The progress bar lies over the strips and the covers.
    if (ReadingBarControls* bar = CurrentReadingBar()) bar->RaiseShown();
}

void BookScreenControls::HideCover(Cover which) {
    CoverOf(which)->Hide();
}

void BookScreenControls::SetStatusText(const std::string& key, const std::string& text) {
    main_.SetStatusPanelText(key, text);
}

std::string BookScreenControls::EditorPageBoxText() {
    return Text(PageNumB);
}

void BookScreenControls::ShowEditorPageBox(const std::string& text) {
    PageNumB->ChangeValue(core::Utf8ToWx(text));
    PlaceEditorPageBox();
    PageNumB->Show();
    PageNumB->Update();
}

std::string BookScreenControls::ReaderPageBoxText() {
    return Text(ArPgNumB);
}

void BookScreenControls::SetReaderPageBoxText(const std::string& text) {
    ArPgNumB->ChangeValue(core::Utf8ToWx(text));
}

void BookScreenControls::MeasurePageText(const std::string& text, int& width, int& height) {
    PgNumSizeL->SetLabel(core::Utf8ToWx(text));
    const wxSize size = PgNumSizeL->GetBestSize();
    width = size.x;
    height = size.y;
}

// The box needs its frame around the label's text.
void BookScreenControls::SizeReaderPageBox(int width, int height) {
    ArPgNumB->SetSize(ArPgNumB->GetSizeFromTextSize(width, height));
    PlaceReaderPageBox();
}

void BookScreenControls::SetScrollButton(int place, bool /*pressed*/, int image,
                                         const std::string& tooltip) {
    main_.SetToolbarButton(place, image, core::Utf8ToWx(tooltip));
}

int BookScreenControls::ViewZoom() {
    return main_.BookView().Zoom();
}

void BookScreenControls::SetViewZoom(int level) {
    main_.BookView().SetZoom(level);
}

void BookScreenControls::SetPictureRoom(int room) {
    main_.BookView().SetPictureRoom(room);
}

std::vector<int> BookScreenControls::PageTops(int pageHeight, int margin, int bottomMargin) {
    webview::WebViewSurface& view = main_.BookView();
    std::vector<int> tops;
    std::string list;
    if (view.Partial() ||
        !view.Script("fc.pageTops(" + std::to_string(pageHeight) + "," + std::to_string(margin) +
                         "," + std::to_string(bottomMargin) + ")",
                     &list))
        return tops;
    for (size_t at = 0; at < list.size();) {
        const size_t comma = list.find(',', at);
        tops.push_back(std::atoi(list.substr(at, comma - at).c_str()));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return tops;
}

void BookScreenControls::SetPageBoxFontPoints(int points) {
    for (wxWindow* w : {static_cast<wxWindow*>(PgNumSizeL), static_cast<wxWindow*>(ArPgNumB)}) {
        wxFont font = w->GetFont();
        font.SetPointSize(points);
        w->SetFont(font);
    }
}

void BookScreenControls::MoveReaderPageBox(int left, int top) {
    ArPgNumB->Move(ToWindow(left), ToWindow(top));
}

// The colour value holds red in its low byte.
void BookScreenControls::SetReaderPageBoxTextColor(int32_t rgb) {
    ArPgNumB->SetForegroundColour(wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    ArPgNumB->Refresh();
}

int BookScreenControls::OuterWidth() {
    return ToView(form_.GetSize().x);
}

// Showing or hiding the toolbar and the status line resizes the window,
// whose resize arranges the screen again: that one is left out.
int BookScreenControls::ArrangeScreen(bool reader) {
    if (arranging_) return reader ? ReadingView().ReaderScrollBarWidth : 0;
    arranging_ = true;
    const int width = reader ? ArrangeReader() : 0;
    if (!reader) ArrangeEditor();
    arranging_ = false;
    return width;
}

// The editor's screen is the sizer's: the view between the toolbar and the
// status line, the own bar at its right.
void BookScreenControls::ArrangeEditor() {
    ShowReaderDecorations(false);
    main_.BookView().SetPageScrollBarShown(true);
    if (editorSizer_ && form_.GetSizer() != editorSizer_) {
        if (wxToolBar* bar = form_.GetToolBar()) bar->Show();
        main_.StatusBar()->Show();
        form_.SetSizer(editorSizer_, false);
        form_.SendSizeEvent();
    }
    form_.Layout();
    for (wxPanel* cover : {TopScreen, BottomScreen}) cover->SetBackgroundColour(*wxWHITE);
}

// The reader places the view itself: as wide as the window and the view's
// own bar more, so that the bar lies beyond the right edge and the page's
// lines inside the window; the status line gives way to the strip that
// carries the page box. The page shows no bar of the view's: an engine that
// draws its bar over the text would show its thumb on the page.
int BookScreenControls::ArrangeReader() {
    main_.BookView().SetPageScrollBarShown(false);
    if (wxToolBar* bar = form_.GetToolBar()) bar->Hide();
    PageNumB->Hide();
    VScroll->Hide();
    const int statusHeight = main_.StatusBar()->GetSize().y;
    main_.StatusBar()->Hide();
    if (form_.GetSizer()) editorSizer_ = form_.GetSizer();
    form_.SetSizer(nullptr, false);
    form_.SendSizeEvent();
    ScreenMeasures m;
    const wxSize client = form_.GetClientSize(), outer = form_.GetSize();
    m.ClientWidth = client.x;
    m.ClientHeight = client.y;
    m.OuterWidth = outer.x;
    m.OuterHeight = outer.y;
    m.StatusHeight = statusHeight;
    m.ScrollBarWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &form_);
    m.PageBarWidth = main_.BookView().PageScrollBarWidth();
    m.EdgeHeight = 2;
    m.ReaderTopMargin = ReadingView().PageMargin;
    m.TwipsPerPixel = 1;
    const ReaderScreen r = ReaderLayout(m);
    const auto place = [](wxWindow* w, const ControlRect& c) {
        w->SetSize(c.Left, c.Top, c.Width, c.Height);
    };
    place(main_.BookView().View(), r.View);
    place(ArStatusCover, r.StatusCover);
    place(ArVerBorCover, r.BorderStrip);
    // The own bar, shown again by the page scroll, stays out of sight.
    VScroll->Move(r.OutOfSight, r.View.Top);
    const wxColour back = ReaderBackColour();
    for (wxPanel* strip : {ArStatusCover, ArVerBorCover, TopScreen, BottomScreen})
        strip->SetBackgroundColour(back);
    ArPgNumB->SetBackgroundColour(back);
    ShowReaderDecorations(true);
    return r.ScrollBarWidth;
}

bool BookScreenControls::PageHasViewSize() {
    webview::WebViewSurface& view = main_.BookView();
    std::string inner;
    if (!view.Script("innerWidth+','+innerHeight", &inner)) return true;
    const double z = view.View()->GetZoomFactor();
    const wxSize size = view.View()->GetSize();
    const int width = std::atoi(inner.c_str());
    const int height = std::atoi(inner.substr(inner.find(',') + 1).c_str());
    return std::abs(width * z - size.x) <= AlignSlack + 1 &&
           std::abs(height * z - size.y) <= AlignSlack + 1;
}

void BookScreenControls::ShowReaderDecorations(bool shown) {
    for (wxWindow* w : {static_cast<wxWindow*>(ArStatusCover),
                        static_cast<wxWindow*>(ArVerBorCover), static_cast<wxWindow*>(ArPgNumB)})
        w->Show(shown);
    if (!shown) return;
    KeepReaderStripsOnTop();
    PlaceReaderPageBox();
}

void BookScreenControls::CloseModeWindows() {
    if (corrector::FontsReaderF* fonts = corrector::FontsReaderF::Instance()) fonts->Close(true);
    if (ReaderPreferencesF* preferences = ReaderPreferencesF::Current()) preferences->Close(true);
}

void BookScreenControls::FocusBookSoon() {
    main_.SwitchTimerOn("TimerHtwFocus");
}

void BookScreenControls::FocusBookNow() {
    main_.FocusBookView();
}

// A new main window starts the reading view afresh.
void AttachReadingView(core::MainFrame& main) {
    wxFrame* form = &main.Frame();
    ResetReadingView();
    ResetReaderControls();
    ReaderModeValues() = {};
    PositionHistory() = {};
    Attached() = std::make_unique<BookScreenControls>(main);
    SetWindow(Attached().get());
    AttachReadingBar(main);
    Attached()->MakeReaderPageBox();
    mainwin::RegisterCommand("SwitchReaderMode", [](const mainwin::CommandArgs& a) {
        SwitchReaderMode(mainwin::ArgText(a, 0));
    });
    mainwin::RegisterCommand("ZoomF", [form](const mainwin::CommandArgs&) { ZoomF::Show(form); });
    mainwin::RegisterCommand("ReaderPreferencesF", [form](const mainwin::CommandArgs&) {
        ReaderPreferencesF::Show(form);
    });
    for (const MoveCommand& c : MoveCommands)
        mainwin::RegisterCommand(c.Name, [move = c.Move](const mainwin::CommandArgs&) {
            const ProgramMove command;
            move();
            AfterMove();
        });
    mainwin::RegisterCommand("ShowAutoScrollWindow",
                             [form](const mainwin::CommandArgs&) { AutoScrollF::Show(form); });
    AttachAutoScroll(main);
    mainwin::RegisterCommand("GoToPositionInHistory", [](const mainwin::CommandArgs& a) {
        GoToPositionInHistory(mainwin::ArgText(a, 0));
        AfterMove();
    });
    mainwin::RegisterCommand("ToggleScrollType",
                             [](const mainwin::CommandArgs&) { SwitchScrollType(); });
    // The page was measured when the view took its new size, which the page
    // takes later: the page height and the page numbers follow the page, in
    // either scroll, and so do the own scroll's covers.
    mainwin::RegisterCommand("PageResized", [](const mainwin::CommandArgs&) {
        MeasureBookViewHeight();
        KeepBottomMarginHalfThePage();
        // The place of a relayout comes back in the page's new size.
        if (ReaderControls().ReturnAtPageSize)
            ReturnToTempBookmark();
        else
            ReturnToKeptPlace();
        UpdateScrollBarRangeAndPages();
        if (OwnPageScroll()) UpdatePageCovers();
    });
}

void DetachReadingView(core::MainFrame& main) {
    if (!Attached() || CurrentBookScreen() != Window()) return;
    (void)main;
    mainwin::UnregisterCommand("ToggleScrollType");
    mainwin::UnregisterCommand("PageResized");
    mainwin::UnregisterCommand("SwitchReaderMode");
    mainwin::UnregisterCommand("GoToPositionInHistory");
    mainwin::UnregisterCommand("ZoomF");
    mainwin::UnregisterCommand("ReaderPreferencesF");
    mainwin::UnregisterCommand("ShowAutoScrollWindow");
    DetachAutoScroll();
    for (const MoveCommand& c : MoveCommands) mainwin::UnregisterCommand(c.Name);
    DetachReadingBar();
    SetWindow(nullptr);
    Attached().reset();
}

BookScreenControls* CurrentBookScreen() {
    return Attached().get();
}

}  // namespace readview
