#include "readview/forms/BookScreenControls.h"

#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <vector>
#include <memory>

#include "mainwin/Commands.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/ToolbarAdapter.h"
#include "readview/LinePaging.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ReadingServices.h"
#include "readview/ReadingViewState.h"

namespace readview {

namespace {

// The status line's fields before the page box's own.
constexpr int StatusFields = 4;
constexpr int PageBoxField = StatusFields;
constexpr int PageBoxDigits = 6;

std::unique_ptr<BookScreenControls>& Attached() {
    static std::unique_ptr<BookScreenControls> controls;
    return controls;
}

wxString Utf8(const std::string& s) {
    return wxString::FromUTF8(s.c_str());
}

std::string Text(const wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

// The own scroll's moves of the bar; the thumb's release aligns to a line.
struct BarMove {
    wxEventTypeTag<wxScrollEvent> Type;
    void (*Move)();
};
const std::vector<BarMove>& BarMoves() {
    static const std::vector<BarMove> moves = {
        {wxEVT_SCROLL_LINEUP, ScrollLineUp},     {wxEVT_SCROLL_LINEDOWN, ScrollLineDown},
        {wxEVT_SCROLL_PAGEUP, ScrollPageUp},     {wxEVT_SCROLL_PAGEDOWN, ScrollPageDown},
        {wxEVT_SCROLL_TOP, GoToFirstPage},       {wxEVT_SCROLL_BOTTOM, GoToLastPage},
    };
    return moves;
}

}  // namespace

BookScreenControls::BookScreenControls(mainwin::Form1& form) : form_(form) {
    MakeScrollBar();
    MakeCovers();
    MakePageBoxes();
    form_.Layout();
}

BookScreenControls::~BookScreenControls() {
    for (const BarMove& m : BarMoves()) VScroll->Unbind(m.Type, &BookScreenControls::OnScroll, this);
    VScroll->Unbind(wxEVT_SCROLL_THUMBRELEASE, &BookScreenControls::OnThumbRelease, this);
    PageNumB->Unbind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
    ArPgNumB->Unbind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
}

void BookScreenControls::MakeScrollBar() {
    wxWindow* view = form_.BookView().View();
    VScroll = new wxScrollBar(&form_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    VScroll->SetName("VScroll");
    VScroll->Hide();
    wxSizer* sizer = form_.GetSizer();
    sizer->Detach(view);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(view, 1, wxEXPAND);
    row->Add(VScroll, 0, wxEXPAND);
    sizer->Add(row, 1, wxEXPAND);
    for (const BarMove& m : BarMoves()) VScroll->Bind(m.Type, &BookScreenControls::OnScroll, this);
    VScroll->Bind(wxEVT_SCROLL_THUMBRELEASE, &BookScreenControls::OnThumbRelease, this);
}

void BookScreenControls::MakeCovers() {
    for (wxPanel** cover : {&TopScreen, &BottomScreen}) {
        *cover = new wxPanel(&form_, wxID_ANY);
        (*cover)->SetBackgroundColour(*wxWHITE);
        (*cover)->Hide();
    }
    TopScreen->SetName("TopScreen");
    BottomScreen->SetName("BottomScreen");
}

void BookScreenControls::MakePageBoxes() {
    wxStatusBar* status = form_.StatusBar();
    const int widths[] = {-3, -2, -1, -1, 0};
    PageNumB = new wxTextCtrl(status, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxTE_CENTRE);
    PageNumB->SetName("PageNumB");
    const int width = PageNumB->GetSizeFromTextSize(PageNumB->GetTextExtent("0").x *
                                                    PageBoxDigits).x;
    const int all[] = {widths[0], widths[1], widths[2], widths[3], width};
    status->SetFieldsCount(StatusFields + 1, all);
    status->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        PlaceEditorPageBox();
        e.Skip();
    });
    PageNumB->Hide();
    ArPgNumB = new wxTextCtrl(&form_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxTE_CENTRE | wxBORDER_NONE);
    ArPgNumB->SetName("ArPgNumB");
    ArPgNumB->Hide();
    PgNumSizeL = new wxStaticText(&form_, wxID_ANY, "");
    PgNumSizeL->SetName("PgNumSizeL");
    PgNumSizeL->Hide();
    PageNumB->Bind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
    ArPgNumB->Bind(wxEVT_KEY_DOWN, &BookScreenControls::OnPageBoxKey, this);
}

void BookScreenControls::PlaceEditorPageBox() {
    wxRect field;
    if (!form_.StatusBar()->GetFieldRect(PageBoxField, field)) return;
    PageNumB->SetSize(field);
}

void BookScreenControls::PlaceReaderPageBox() {
    const wxSize client = form_.GetClientSize();
    const wxSize box = ArPgNumB->GetSize();
    ArPgNumB->Move((client.x - box.x) / 2, client.y - box.y);
    ArPgNumB->Raise();
}

void BookScreenControls::OnScroll(wxScrollEvent& e) {
    if (!OwnPageScroll()) return;
    for (const BarMove& m : BarMoves()) {
        if (e.GetEventType() != m.Type) continue;
        m.Move();
        AfterMove();
    }
}

void BookScreenControls::OnThumbRelease(wxScrollEvent& e) {
    html::Document* doc = Book();
    if (!OwnPageScroll() || !doc) return;
    ReadingViewState& s = ReadingView();
    s.ScrollPosition = s.ScrollBarScale > 0 ? e.GetPosition() / s.ScrollBarScale : 0;
    MoveToScrollPosition();
    AlignPageToLine(false, true);
    UpdatePageNumbers();
}

void BookScreenControls::OnPageBoxKey(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return e.Skip();
    GoToTypedPage(KeyEnter);
    AfterMove();
}

html::Document* BookScreenControls::Book() {
    return form_.FileDoc();
}

double BookScreenControls::Zoom() const {
    const double z = form_.BookView().View()->GetZoomFactor();
    return z > 0 ? z : 1.0;
}

int BookScreenControls::ToView(int windowPixels) const {
    return RoundEven(windowPixels / Zoom());
}

int BookScreenControls::ToWindow(int viewPixels) const {
    return RoundEven(viewPixels * Zoom());
}

int BookScreenControls::ViewControlHeight() {
    return ToView(form_.BookView().View()->GetSize().y);
}

int BookScreenControls::ViewTop() {
    return ToView(form_.BookView().View()->GetPosition().y);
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

void BookScreenControls::SetScrollBarValue(int value) {
    if (value >= 0 && value <= maximum_) VScroll->SetThumbPosition(value);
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
}

void BookScreenControls::HideCover(Cover which) {
    CoverOf(which)->Hide();
}

void BookScreenControls::SetStatusText(const std::string& key, const std::string& text) {
    form_.SetStatusPanelText(key, text);
}

std::string BookScreenControls::EditorPageBoxText() {
    return Text(PageNumB);
}

void BookScreenControls::ShowEditorPageBox(const std::string& text) {
    PageNumB->ChangeValue(Utf8(text));
    PlaceEditorPageBox();
    PageNumB->Show();
    PageNumB->Update();
}

std::string BookScreenControls::ReaderPageBoxText() {
    return Text(ArPgNumB);
}

void BookScreenControls::SetReaderPageBoxText(const std::string& text) {
    ArPgNumB->ChangeValue(Utf8(text));
}

void BookScreenControls::MeasurePageText(const std::string& text, int& width, int& height) {
    PgNumSizeL->SetLabel(Utf8(text));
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
    mainwin::ToolbarAdapter& bar = form_.MainToolbarControl();
    if (place < 1 || place > bar.Count()) return;
    const int id = bar.ToolId(bar.Button(place).Key);
    if (id == wxID_NONE) return;
    bar.Control()->SetToolShortHelp(id, Utf8(tooltip));
    bar.Control()->SetToolNormalBitmap(id, mainwin::ToolbarPicture(image, 24));
}

int BookScreenControls::ViewZoom() {
    return form_.BookView().Zoom();
}

void BookScreenControls::SetViewZoom(int level) {
    form_.BookView().SetZoom(level);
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

void BookScreenControls::FocusBookSoon() {
    form_.SwitchTimerOn("TimerHtwFocus");
}

void BookScreenControls::FocusBookNow() {
    form_.FocusBookView();
}

void AttachReadingView(mainwin::Form1& form) {
    Attached() = std::make_unique<BookScreenControls>(form);
    SetWindow(Attached().get());
    mainwin::RegisterCommand("ToggleScrollType", [](const mainwin::CommandArgs&) {
        ToggleScrollType();
        AfterMove();
    });
}

void DetachReadingView(mainwin::Form1& form) {
    if (!Attached() || CurrentBookScreen() != Window()) return;
    (void)form;
    mainwin::UnregisterCommand("ToggleScrollType");
    SetWindow(nullptr);
    Attached().reset();
}

BookScreenControls* CurrentBookScreen() {
    return Attached().get();
}

}  // namespace readview
