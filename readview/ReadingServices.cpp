/*
 * Fills the hooks through which the toolbar, the font window, the post-load handling and the
 * context menus reach the reading view, and carries out the page keys. BindReadingViewServices
 * runs the binders; the objects they hand out by address are static, so they outlast the call. A
 * page key or a change of scroll type acts first and then goes through AfterMove, which brings the
 * covers and page numbers up to the new state.
 */
#include "readview/ReadingServices.h"

#include "bookdoc/BookMakerHost.h"
#include "cleaner/RichTextFind.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/WaitFunction.h"
#include "corrector/FontWindow.h"
#include "mainwin/BookEvents.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/MainToolbar.h"
#include "readview/AutoScrollFunctions.h"
#include "readview/BookSizes.h"
#include "readview/LinePaging.h"
#include "readview/LinkFunctions.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/PositionAfterLoad.h"
#include "readview/PositionHistory.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderLinkPreparation.h"
#include "readview/ReaderMode.h"
#include "readview/ReaderStyle.h"
#include "readview/ReadingBarServices.h"
#include "readview/ReadingViewAfterLoad.h"
#include "readview/ReadingViewFonts.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// The values are the Windows virtual-key codes, so a raw key code goes straight into the switch of
// ScrollPageKey.
enum PageKey {
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyUp = 38,
    KeyDown = 40
};

void BindScrollState() {
    static ReadingViewFonts fonts;
    corrector::BaseFontView().Use(&fonts);
    mainwin::ToolbarHooks().RefreshScrollTypeButton = RefreshScrollTypeButton;
}

void BindReaderStyle() {
    // The hook takes no argument, so false is fixed here: the box gets its font and keeps its
    // size, place and colour.
    Hooks().FormatReaderPageNumber = [] { FormatReaderPageNumber(false); };
}

// The flags by which other windows steer the reader controls.
void BindReaderControls() {
    cleaner::RichFindHooks().SetFindScrollPending = [] {
        ReaderControls().ScrollBarChangeFromFind = true;
    };
}

void BindAfterLoad() {
    static ReadingViewAfterLoad afterLoad;
    core::ReadingViewAfterLoad().Use(&afterLoad);
    // A book loaded in reader mode takes the reader's look; the editor shows
    // the book in its own, which the load kept as the editor's set.
    core::PostLoad().ApplyReaderStyle = [](bool reset) {
        // The mode is read at each call, not when the hook is bound, so a mode switch between two
        // loads counts. In editor mode nothing happens, whatever reset says.
        if (!InEditorMode()) ApplyReaderStyle(reset);
    };
    core::DefinitionHooks().InitBookSizeTables = [] { InitBookSizeTables(); };
    ControlHooks().RememberReadingPosition = RememberReadingPosition;
    ControlHooks().WaitWithMessagePump = [](int ms) { core::WaitWithMessagePump(ms); };
}

// The reading view's part of the book view's events.
class BookViewReading : public mainwin::IBookReading {
  public:
    void CloseNotePopup() override { readview::CloseNotePopup(); }
    void ShowNotePopupOnHover(html::Document& doc, html::Element* at, int32_t x,
                              int32_t y) override {
        // The element comes before the coordinates in the interface but last in the function.
        readview::ShowNotePopupOnHover(doc, x, y, at);
    }
    bool FollowClickedLink(html::Document& doc, int32_t x, int32_t y) override {
        return readview::FollowClickedLink(doc, x, y);
    }
    void StartStopAutoScroll() override { readview::StartStopAutoScroll(); }
    void ScrollPageKey(int keyCode) override { readview::ScrollPageKey(keyCode); }
    void ChangeScrollHeight() override { UpdateScrollBarRangeAndPages(); }
};

}  // namespace

void AfterMove() {
    UpdatePageCovers();
    UpdatePageNumbers();
}

void SwitchScrollType() {
    ToggleScrollType();
    AfterMove();
}

void ScrollPageKey(int keyCode) {
    // Lives until the function returns, so the move and AfterMove both run under it: a scroll bar
    // value set meanwhile counts as the program's own, not as a person's step.
    const ProgramMove byKey;
    switch (keyCode) {
        case KeyPageUp:
            ScrollPageUp();
            break;
        case KeyPageDown:
            ScrollPageDown();
            break;
        case KeyEnd:
            GoToLastPage();
            break;
        case KeyHome:
            GoToFirstPage();
            break;
        case KeyUp:
            ScrollLineUp();
            break;
        case KeyDown:
            ScrollLineDown();
            break;
        default:
            // Another key, such as 37 (Left), ends here without a move, so the covers and page
            // numbers are left alone.
            return;
    }
    AfterMove();
}

void BindReadingViewServices() {
    BindScrollState();
    BindAfterLoad();
    BindReaderStyle();
    BindReaderControls();
    BindReaderLinkPreparation();
    BindReadingBarServices();
    // Reads the shared state whenever the menu asks, so the answer follows auto-scroll as it
    // starts and stops.
    mainwin::ContextMenuHooks().AutoScrollRunning = [] { return ReadingView().AutoScrollRunning; };
    static BookViewReading events;
    mainwin::UseBookReading(&events);
}

}  // namespace readview
