#include "bookimage/forms/BookImgPageF.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bookimage/BookImageState.h"
#include "bookimage/BookimageMessages.h"
#include "bookimage/PageCapture.h"
#include "bookimage/Pagination.h"
#include "core/FileOperations.h"
#include "core/FormPlacement.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/WaitFunction.h"
#include "core/forms/WindowFit.h"
#include "platform/html/Dom.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/WebViewSurface.h"

namespace bookimage {

namespace {

BookImgPageF*& Instance() {
    static BookImgPageF* window = nullptr;
    return window;
}

// The view's border around the page, in pixels a side.
constexpr int ViewBorder = 2;

int Px(float v) {
    return static_cast<int>(std::nearbyint(v));
}

bool BackgroundMode() {
    return core::Settings().BookImgHideWindow != 0;
}

// The dialog's page boxes as the settings keep them once it has read them.
BookImgControls PageBoxes() {
    const auto& s = core::Settings();
    BookImgControls d;
    d.PgWidthB = std::to_string(s.BookImgPageWidth);
    d.PgHeightB = std::to_string(s.BookImgPageHeight);
    d.RotateAngle = std::to_string(static_cast<int>(s.BookImgRotateAngle));
    return d;
}

std::unique_ptr<html::Document> LoadPageFile(const std::string& programPath,
                                             webview::WebViewSurface* view) {
    auto doc = std::make_unique<html::Document>();
    doc->Load(core::ReadWholeFile(programPath), 0);
    doc->SetSurface(view);
    const std::string base = "file://" + core::ToFsPath(core::Globals().TmpOutFolder) + "/";
    view->ShowDocument(*doc, base);
    return doc;
}

}  // namespace

BookImgPageF* BookImgPageF::Show(wxWindow* owner) {
    Unload();
    Instance() = new BookImgPageF(owner);
    Instance()->LoadWindow();
    return Instance();
}

BookImgPageF* BookImgPageF::Current() {
    return Instance();
}

void BookImgPageF::Unload() {
    BookImgPageF* w = Instance();
    if (!w) return;
    // At once, not when the toolkit destroys the window: a new window may
    // take the page state before that.
    w->LeavePageState();
    Instance() = nullptr;
    w->Destroy();
}

void BookImgPageF::LeavePageState() {
    PaginationState& p = BookImage().Pages;
    if (page_ && p.BookImgFileDoc == page_.get()) p.BookImgFileDoc = nullptr;
    if (empty_ && p.PageViewDocument == empty_.get()) p.PageViewDocument = nullptr;
    p.CoverChanged = nullptr;
    CaptureHooks& h = CaptureSteps();
    h.TakePage = nullptr;
    h.ShowPageProgress = nullptr;
    h.UnloadPageWindow = nullptr;
}

void BookImgPageF::HookCapture() {
    CaptureHooks& h = CaptureSteps();
    h.TakePage = [this](imaging::Picture& page) { return TakePage(page); };
    h.ShowPageProgress = [this](const std::string& text) {
        PgNumL->SetLabel(wxString::FromUTF8(text));
        PgNumL->Refresh();
    };
    h.UnloadPageWindow = [] { Unload(); };
}

// The view's client area: the page at the top of the view, at client
// coordinates, so that line boxes can be cut from it unchanged.
bool BookImgPageF::TakePage(imaging::Picture& page) {
    const wxSize size = PageWB->View()->GetClientSize();
    wxImage shot;
    if (!PageWB->CapturePage(html::Rect{0, 0, size.GetWidth(), size.GetHeight()}, shot) ||
        !shot.IsOk())
        return false;
    return page.FromRgb(shot.GetWidth(), shot.GetHeight(), shot.GetData());
}

BookImgPageF::BookImgPageF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "Book Image", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR) {
    SetBackgroundColour(*wxWHITE);
    PageWB = new webview::WebViewSurface(this);
    if (BackgroundMode()) PgCopy = new webview::WebViewSurface(this);
    BotScr = new wxPanel(this, wxID_ANY);
    BotScr->SetBackgroundColour(*wxWHITE);
    BotScr->Hide();
    PgNumL = new wxStaticText(this, wxID_ANY, "...preparing pages...");
}

BookImgPageF::~BookImgPageF() {
    if (Instance() == this) {
        LeavePageState();
        Instance() = nullptr;
    }
    // The views go before the documents they show.
    for (webview::WebViewSurface* view : {PageWB, PgCopy}) {
        if (!view) continue;
        view->SetClosing(true);
        delete view;
    }
    PageWB = PgCopy = nullptr;
}

html::Document* BookImgPageF::BookImgFileDoc() const {
    return laidOut_ || BookImage().Pages.BookImgFileDoc == page_.get() ? page_.get() : nullptr;
}

void BookImgPageF::LoadWindow() {
    BookImageState& b = BookImage();
    if (b.MultiBookImageRunning) b.BookImgMaking = true;
    SetUpPageView(PageBoxes());
    PlaceControls();
    b.Pages.CoverChanged = [this] { PlaceCover(); };
    HookCapture();
    if (b.BookImgMaking) {
        core::ShowStatusBusy(StatusText(ImageStatus::Reformatting));
        PgNumL->Show();
    } else {
        PgNumL->Hide();
    }
    // In the background the window stays out of the user's way.
    if (BackgroundMode())
        ShowWithoutActivating();
    else
        wxFrame::Show();
    NavigateViews();
}

void BookImgPageF::PlaceControls() {
    const PaginationState& p = BookImage().Pages;
    const int outerW = Px(p.PageWindowWidth), outerH = Px(p.PageWindowHeight);
    const int viewH = Px(p.PageViewDoubled ? 2 * p.PageViewHeight : p.PageViewHeight);
    PageWB->View()->SetSize(ViewBorder, ViewBorder, outerW - 2 * ViewBorder, viewH);
    const int labelH = PgNumL->GetBestSize().GetHeight();
    PgNumL->SetSize(0, outerH + 1, outerW, labelH);
    BotScr->SetSize(ViewBorder, outerH - ViewBorder, outerW - 2 * ViewBorder, 0);
    if (PgCopy) {
        PgCopy->View()->SetSize(ViewBorder, ViewBorder, outerW - 2 * ViewBorder, viewH);
        PgCopy->View()->Hide();
    }
    const int pageH = Px(p.PageViewDoubled ? 2 * p.PageViewHeight + 2 * ViewBorder : outerH);
    SetClientSize(outerW, pageH + 1 + labelH);
    PlaceOutOfTheWay();
}

// The pages are photographed where they cover none of the program's other
// windows (a batch window, the Book Image dialog): beside them, or in the
// background left of the screen and beneath them, where a window manager
// that keeps windows on the screen still leaves them on top.
void BookImgPageF::PlaceOutOfTheWay() {
    const wxRect area = core::PlacementArea(this);
    const wxSize size = GetSize();
    if (BackgroundMode()) {
        Move(area.GetLeft() - size.x - 2 * area.GetWidth(), area.GetTop());
        Lower();
        return;
    }
    std::vector<core::FormRect> avoid;
    for (wxWindow* w : wxTopLevelWindows) {
        if (w == this || w == wxTheApp->GetTopWindow() || !w->IsShown()) continue;
        const wxRect r = w->GetScreenRect();
        avoid.push_back({static_cast<float>(r.x), static_cast<float>(r.y),
                         static_cast<float>(r.width), static_cast<float>(r.height)});
    }
    const core::FormRect at =
        core::PlaceClearOf(static_cast<float>(size.x), static_cast<float>(size.y),
                           {static_cast<float>(area.x), static_cast<float>(area.y),
                            static_cast<float>(area.width), static_cast<float>(area.height)},
                           avoid);
    Move(static_cast<int>(at.Left), static_cast<int>(at.Top));
}

void BookImgPageF::NavigateViews() {
    const auto& g = core::Globals();
    if (PgCopy) empty_ = LoadPageFile(g.BookImageIniEmptyPage, PgCopy);
    page_ = LoadPageFile(g.BookImageIniPage, PageWB);
    // The view holds the page: its load-complete handling runs from the event loop.
    CallAfter([this] { LoadComplete(); });
}

void BookImgPageF::LoadComplete() {
    if (Instance() != this) return;
    BookImageState& b = BookImage();
    if (b.MultiBookImageRunning) b.BookImgMaking = true;
    // No pointer event reaches a page that is being photographed.
    if (b.BookImgMaking) PageWB->View()->Disable();
    b.Pages.BookImgFileDoc = page_.get();
    core::WaitMs(50);
    if (Instance() != this) return;
    MeasureAndFindFirstPage();
    if (Instance() != this) return;
    laidOut_ = true;
    HandOver();
}

void BookImgPageF::MeasureAndFindFirstPage() {
    BookImageState& b = BookImage();
    MeasurePageView(*page_);
    core::WaitMs(50);
    if (b.BookImgMaking && core::Settings().BookImgPageBreaks == 1) {
        PgNumL->SetLabel("...getting page breaks...");
        core::WaitMs(100);
        CollectPageBreakMarks(*page_);
        core::WaitMs(100);
    }
    MakeBotScr(false);
    core::WaitMs(50);
    b.Pages.PageCodePage = page_->CodePage();
}

void BookImgPageF::HandOver() {
    BookImageState& b = BookImage();
    if (b.BookImgMaking) {
        PageHandOver()->CaptureBookImagePages(b.MultiBookImageRunning);
        return;
    }
    if (html::Element* body = page_->Body())
        EstimatePageCount(b.BookFileLength, b.PreviewSampleLength, body->ScrollHeight());
    PageHandOver()->ShowPreviewWindow();
}

void BookImgPageF::PlaceCover() {
    const PaginationState& p = BookImage().Pages;
    const wxSize view = PageWB->View()->GetSize();
    // The cover hides the page's cut lines, never what lies below the page.
    const int height = std::max(0, std::min(p.CoverHeight, view.GetHeight() - p.CoverTop));
    BotScr->SetSize(ViewBorder, ViewBorder + p.CoverTop, view.GetWidth(), height);
    BotScr->Show(p.CoverVisible);
    BotScr->Raise();
    BotScr->Refresh();
}

}  // namespace bookimage
