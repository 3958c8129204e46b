#pragma once
// The main window's reading controls: the own scroll bar VScroll beside the
// book view, the covers TopScreen and BottomScreen over it, the editor's
// page box PageNumB in the status line, the reader's page box ArPgNumB with
// its measuring label PgNumSizeL, and the Scroll button. They are made when
// the main window is, and the reading view reaches them as its window.
// Places and sizes go to the reading view in the book view's pixels (the
// view's zoom apart from the window's).
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "readview/ReadingWindow.h"

class wxFrame;

namespace core {
class MainFrame;
}

namespace readview {

class BookScreenControls : public ReadingWindow {
  public:
    explicit BookScreenControls(core::MainFrame& main);
    ~BookScreenControls() override;
    BookScreenControls(const BookScreenControls&) = delete;
    BookScreenControls& operator=(const BookScreenControls&) = delete;

    wxScrollBar* VScroll = nullptr;
    wxPanel* TopScreen = nullptr;
    wxPanel* BottomScreen = nullptr;
    wxTextCtrl* PageNumB = nullptr;
    wxTextCtrl* ArPgNumB = nullptr;
    wxStaticText* PgNumSizeL = nullptr;
    // The reader's strips: over the bottom of the view and the status line
    // (a press there turns a page), and over the view's left edge.
    wxPanel* ArStatusCover = nullptr;
    wxPanel* ArVerBorCover = nullptr;
    wxTimer TimerScroll, TimerChangeScrollHeight;

    html::Document* Book() override;
    int ViewControlHeight() override;
    int ViewTop() override;
    int StatusTop() override;
    int InnerWidth() override;
    int CoverEdgeOffset() override { return 0; }
    void SetScrollBarRange(int maximum) override;
    void SetScrollBarSteps(int large, int small) override;
    void SetScrollBarValue(int value) override;
    void ShowScrollBar(bool shown) override;
    int ScrollBarValue() override { return VScroll->GetThumbPosition(); }
    void PlaceCover(Cover which, const ControlRect& r) override;
    void HideCover(Cover which) override;
    void SetStatusText(const std::string& key, const std::string& text) override;
    std::string EditorPageBoxText() override;
    void ShowEditorPageBox(const std::string& text) override;
    std::string ReaderPageBoxText() override;
    void SetReaderPageBoxText(const std::string& text) override;
    void MeasurePageText(const std::string& text, int& width, int& height) override;
    void SizeReaderPageBox(int width, int height) override;
    void SetScrollButton(int place, bool pressed, int image, const std::string& tooltip) override;
    int ViewZoom() override;
    void SetViewZoom(int level) override;
    void SetPictureRoom(int room) override;
    std::vector<int> PageTops(int pageHeight, int margin, int bottomMargin) override;
    void SetPageBoxFontPoints(int points) override;
    void MoveReaderPageBox(int left, int top) override;
    void SetReaderPageBoxTextColor(int32_t rgb) override;
    int OuterWidth() override;
    int ArrangeScreen(bool reader) override;
    bool PageHasViewSize() override;
    void ShowReaderDecorations(bool shown) override;
    void CloseModeWindows() override;
    void FocusBookSoon() override;
    // The scroll-end timer, started by a scroll of the book.
    void StartScrollTimer();
    void FocusBookNow() override;
    wxFrame& Form() { return form_; }
    // The reader's page box, made once the reading-progress bar is there.
    void MakeReaderPageBox();

  private:
    void MakeScrollBar();
    void MakeCovers();
    void MakePageBoxes();
    void MakeReaderStrips();
    void WhenViewFree(std::function<void()> work);
    void OnScroll(wxScrollEvent& e);
    void OnThumbTrack(wxScrollEvent& e);
    void OnStatusCoverPress(wxMouseEvent& e);
    void OnTimerScroll(wxTimerEvent&);
    void ArrangeEditor();
    void KeepReaderStripsOnTop();
    int ArrangeReader();
    void OnPageBoxKey(wxKeyEvent& e);
    // The editor's page box stands in its own field of the status line.
    void PlaceEditorPageBox();
    void PlaceReaderPageBox();
    double Zoom() const;
    int ToView(int windowPixels) const;
    int ToWindow(int viewPixels) const;
    wxPanel* CoverOf(Cover which) const { return which == Cover::Top ? TopScreen : BottomScreen; }

    core::MainFrame& main_;
    wxFrame& form_;
    int maximum_ = 0;
    // The editor's sizer, kept aside while the reader places the view itself.
    wxSizer* editorSizer_ = nullptr;
    bool arranging_ = false;
    html::Document* scrollWatched_ = nullptr;
};

// Made with the main window and gone with it.
void AttachReadingView(core::MainFrame& main);
void DetachReadingView(core::MainFrame& main);
BookScreenControls* CurrentBookScreen();

}  // namespace readview
