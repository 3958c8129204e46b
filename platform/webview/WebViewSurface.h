#pragma once
// The visible, editable view of a book document. The document model is the
// truth: the view shows it, the user's edits and selection come back into it
// (the view reports the changed range of its top blocks and the model takes
// those blocks), changes made on the model are pushed to the view for the
// changed blocks only, and layout questions of the model are answered from
// the view's real layout.
//
// Top blocks are the children of the body, with a BASEFONT container of the
// model opened up into its children (the view keeps no such container).
//
// Calls into the view's script run a nested event loop; they never overlap:
// a call made while one runs gets no answer. Each waits a bounded time: an
// answer that does not come is a failed call. Book events that arrive while a
// call waits (the view's messages, and what the program hands to AfterWait:
// a book loaded anew) are queued and handled from the event loop once the
// command that made the call has returned, so no running command sees its
// book replaced or changed under it.
#include <wx/image.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/webview/PageScripts.h"
#include "platform/webview/ViewCancel.h"
#include "platform/webview/ViewPoints.h"

namespace webview {

// The selection as the view reports it (the model's selection follows it): top-block index and
// character offset of its anchor and focus (-1 when outside the blocks).
struct ViewSelection {
    int AnchorBlock = -1, AnchorOffset = 0, FocusBlock = -1, FocusOffset = 0;
};

// A script sent without waiting for its answer.
struct BatchCall;
struct FreeCall;

class WebViewSurface : public html::LayoutSurface {
  public:
    explicit WebViewSurface(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~WebViewSurface() override;

    wxWebView* View() const { return view_; }
    // Focuses the view. A page that has the keys keeps them (the toolkit's
    // focus call on the view would focus the view's frame and take them);
    // with `takeKeys` the page's own widget takes them from wherever they
    // are, else the view's frame does.
    void FocusPage(bool takeKeys);
    // The page's widget is the focused one of its window: the keys typed
    // there reach the page.
    bool PageHasKeys() const;

    // Shows the document; returns when the view holds it (false after the
    // time limit). Pictures and links resolve against baseUrl.
    bool ShowDocument(html::Document& doc, const std::string& baseUrl, int timeoutMs = 20000);
    html::Document* Shown() const { return doc_; }
    // The shown document came in as a page (not block by block).
    bool ShownAsPage() const { return shownAsPage_; }
    // A long book comes as a page of its first blocks and the rest follows in
    // batches while the program idles; until then the view is partial. Every
    // call that reads or changes the view takes the rest in first.
    bool Partial() const { return restNext_ < rest_.size(); }
    // Sends the rest of a partial view now; false when the view failed.
    bool CompleteView();
    bool LaidOutInPart(html::Document& doc) override { return &doc == doc_ && Partial(); }
    // The work runs when no call waits on the view, after the rest came in.
    void WhenLaidOut(html::Document& doc, std::function<void()> work) override;
    // Pushes what changed in the model since the last exchange to the view.
    // Returns the number of blocks sent.
    int SyncToView();
    // The model's version that the view was last brought up to.
    uint64_t SyncedVersion() const { return syncedVersion_; }
    // Shows the model's selection (a text range) in the view.
    bool ShowModelSelection();
    // How many selections the program has given the page (shown, or carried
    // with re-sent blocks) since it was loaded.
    int SelectionsGiven() const { return selectionsGiven_; }
    // Handles the queued book events (the view's edits and selection, and
    // the work handed to AfterWait) unless a command that waited on the view
    // is still running: they then come from the event loop after it.
    void ProcessMessages();
    // Runs work that brings a book into the model (or takes the window's
    // book away) at once when no call waits on the view; work that an event
    // delivered inside a wait hands in is a queued book event, run after the
    // command that waits.
    void AfterWait(std::function<void()> work);
    // Runs work once no surface of the program waits on its view's answer:
    // at once when none does, else from the event loop after the outermost
    // wait. An event of one window may come inside another window's wait,
    // where the calls into that view are refused.
    static void WhenNoViewWaits(std::function<void()> work);
    // A command waited on the view and has not yet gone back to the event
    // loop: book events wait.
    bool Holding() const { return Waiting() || held_; }
    // A jump of the page (to the book's start or end: Home or End, with Ctrl
    // in the editor) costs the engine the layout of what lies between, in a
    // long book many seconds, in which the view takes no key in time: keys
    // typed then would act on the page, or reach the program, when it is
    // done. The window tells of each such key the page gets (before the page
    // has it); from the page's report of the key the view is asked to answer
    // once it is free. Until that answer the view lays out (FreeTimeoutMs at
    // most), and OnFree runs at the answer.
    void ExpectJump();
    bool LayingOut() const;
    std::function<void()> OnFree;
    static constexpr int FreeTimeoutMs = 60000;
    // A closing window: no call goes into the view any more; the scroll
    // position is the last one read.
    void SetClosing(bool closing) { closing_ = closing; }
    // Closing: its window said so, or the window is closed and waits to be
    // deleted, which a wait for the view's answer would let happen inside
    // the wait, under the caller.
    bool Closing() const;
    // The scroll position the view last reported or was read at.
    int LastScrollTop() const { return lastScrollTop_; }
    // Bounds of a wait for the view's answer: a script, and one that carries
    // a whole book.
    static constexpr int ScriptTimeoutMs = 10000;
    static constexpr int BulkTimeoutMs = 120000;
    // A shorter bound of a script's wait (for the tests of a late answer).
    void SetScriptTimeout(int ms) { scriptTimeoutMs_ = ms; }
    // Waits (processing events) until pred holds or the time runs out.
    static bool PumpUntil(const std::function<bool()>& pred, int timeoutMs);

    // Runs a script and returns its result; false when it failed or another
    // script is running. The script sees the whole book.
    bool Script(const std::string& js, std::string* result = nullptr);
    // A script that runs when none else does and that may see a partial view
    // (the rest of a long book may still be coming).
    bool ScriptNow(const std::string& js, std::string* result = nullptr);
    // True while the view's answer to a script, or a page it loads, is
    // awaited: the events that come meanwhile run inside the caller's wait.
    bool Waiting() const { return inScript_ || pageLoading_; }
    // Scripts of this surface that got no answer in time.
    int TimedOutScripts() const { return timedOut_; }
    // The seconds spent waiting for the view's answers since the surface was
    // made: what the engine took of a command (the benchmarks report it apart).
    double WaitedSeconds() const { return waitedSeconds_; }

    const ViewSelection& Selection() const { return selection_; }
    // Edits of the view that the model has taken.
    int ViewEditsTaken() const { return editsTaken_; }
    std::function<void()> OnViewEdited;
    // Navigations a person asks of the view (a file dropped from another
    // program, a link clicked): the url; the view does not follow them, and
    // starts none by itself (a refresh of the page goes nowhere).
    std::function<void(const std::string& url)> OnViewNavigating;
    // Keys and wheel moves that the program handles, not the engine:
    // "undo", "redo" (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z), "zoomin", "zoomout"
    // (Ctrl+plus, Ctrl+minus, Ctrl+wheel).
    std::function<void(const std::string& command)> OnViewCommand;

    // The page's pointer and key events (mousedown, mousemove, mouseup,
    // selectstart, dblclick, contextmenu, dragstart, keydown) reach the shown
    // document in order, with their points, button, modifiers, key and the
    // element under the pointer. The page cancels from this state, which the
    // program gives again whenever it changes (sent only when it did).
    void SetCancelState(const ViewCancelState& state);

    // What the page's own vertical scroll bar takes from its width, in the
    // view's pixels: 0 where the engine draws its bars over the text. The
    // last answer while the view cannot be asked.
    int PageScrollBarWidth();

    // The engine's text-zoom levels 0 (smallest) to 4 (largest).
    void SetZoom(int level);
    int Zoom() const;
    // A point of the view's window (where a drop or the pointer is) in the
    // page's pixels, which the text zoom scales.
    wxPoint PagePoint(const wxPoint& windowPoint) const;
    // Pictures no higher than the view's window less `room` pixels and a
    // line, scaled (0: as high as they are); the book keeps their sizes.
    void SetPictureRoom(int room);
    int PictureRoom() const { return pictureRoom_; }
    // The page's own scroll bar shown (the editor's) or not at all, not even
    // as the thumb an engine draws over the text while the page scrolls.
    void SetPageScrollBarShown(bool shown);
    // A picture of a region of the visible page (view pixels); false when the
    // engine gave none within the time limit.
    bool CapturePage(const html::Rect& region, wxImage& out, int timeoutMs = 5000);

    // LayoutSurface.
    void Invalidate(html::Document& doc) override;
    html::Rect ElementBox(html::Document& doc, const html::Element& e) override;
    int ContentWidth(html::Document& doc) override;
    int ContentHeight(html::Document& doc) override;
    int ClientWidth(html::Document& doc) override;
    int ClientHeight(html::Document& doc) override;
    int ScrollTop(html::Document& doc) override;
    int ScrollLeft(html::Document& doc) override;
    void ScrollTo(html::Document& doc, int x, int y) override;
    html::Element* ElementFromPoint(html::Document& doc, int clientX, int clientY) override;
    std::vector<html::Rect> RangeRects(html::Document& doc, int start, int end) override;
    int PositionFromPoint(html::Document& doc, int clientX, int clientY) override;
    // In one call into the view (the steps of the base ask it once for each
    // character and once for the text above, which in a long book takes the
    // view seconds).
    LineColumn CaretLineColumn(html::Document& doc, int pos) override;

    // The model's top blocks in order.
    static std::vector<html::Node*> TopBlocks(html::Document& doc);
    // A top block as the view gets it: 'h' + outer HTML, 't' + text, 'c' + comment (UTF-8).
    static std::string BlockItem(html::Document& doc, const html::Node* n);

  private:
    friend struct BatchCall;
    friend struct FreeCall;
    void FreeAnswered(const FreeCall* call);
    // The question that the view answers once it is free.
    void AskWhenFree();
    // A message of the page that reports a jump key the window told of.
    void NoteJumpReport(const std::string& message);
    void OnLoaded(wxWebViewEvent& e);
    void OnError(wxWebViewEvent& e);
    void OnNavigating(wxWebViewEvent& e);
    // The program's script in the page, apart from the page's own.
    void OpenBridge();
    void OnMessage(std::string message);
    // The file of the page being loaded (a view's address of it).
    bool IsPageFile(const wxString& url) const;
    // A navigation a person asked for: the link they followed last (once).
    bool PersonNavigates(const std::string& url);
    // A file a person drops on the view comes as a navigation to it.
    void TellFileDrops();
    // The page changed its blocks from `at` by itself (`known` blocks gave
    // way to `shown` others): the view gets the model's blocks back.
    void RestoreBlocks(int at, int known, int shown);
    void HandleMessage(const std::string& json);
    void ApplyViewEdit(const std::vector<std::string>& items);
    // A typed value, or (tick) a check box's state "1" or "0".
    void ApplyFieldValue(const std::string& point, const std::string& value, bool tick = false);
    // A forwarded event fired at the model's document; what its handlers
    // changed in the model (text, selection) goes back to the view.
    void DispatchViewEvent(const std::vector<std::string>& items);
    void TakeScrollReport(int top, int left);
    // The element the page named by its view point ("" for none).
    html::Element* ElementAtViewPoint(html::Document& doc, const std::string& point);
    // The page's head and the body's opening, with the bridge script and the view's styles.
    std::string PageHead(html::Document& doc) const;
    static void AppendBlockMarkup(html::Document& doc, const html::Node* n, std::string& out);
    // The page file of the document; the top blocks, with the hashes of
    // their items, become the blocks pushed.
    bool WritePage(html::Document& doc, const std::string& file);
    bool LoadPage(const std::string& file, int timeoutMs);
    // The loaded page's body children become the view's blocks (as of the
    // model's version when the page was written); false after a mismatch that
    // the block-by-block set-up could not mend either.
    bool AdoptView(uint64_t version);
    // Fills the view block by block (by script).
    bool InitView();
    static std::string BodyAttributeList(html::Document& doc);
    // Gives the view the body's attributes when the model's have changed.
    void SyncBodyAttributes(html::Document& doc);
    void ApplyPictureRoom();
    void ApplyPageScrollBar();
    // Runs a script straight in the engine (no wrapping of its text), waiting
    // at most timeoutMs for its result (a string).
    bool RunDirect(const std::string& js, std::string* result, int timeoutMs = BulkTimeoutMs);
    // The one wait for the view's answer: a script in the engine, answered
    // within timeoutMs or failed. The book events of the wait are held.
    bool Await(const std::string& js, std::string* result, int timeoutMs);
    // Book events held by a wait go from the event loop.
    void PostFlush();
    void Flush();
    // The script of the next batch of the rest.
    std::string RestBatchScript();
    // Sends the next batch without waiting; its answer comes to BatchDone.
    void SendRestBatch();
    void BatchDone(const BatchCall* call, bool ok);
    // Hands the work that waited for the whole layout to the event loop once
    // the view holds the whole book.
    void RunWhenLaidOut();
    // Where the blocks still to send begin among the model's blocks; npos
    // when they are no longer the model's last ones, in order.
    size_t RestStart(const std::vector<html::Node*>& blocks) const;
    // Handles the queued book events while no command holds them.
    void RunQueue();
    // The model position of a character offset in a top block; -1 outside.
    int ModelPosition(int block, int offset);
    // The top block that holds a model position and the offset in it.
    // endSide: the position ends a range (it then belongs to the block before it).
    bool BlockOfPosition(int position, int& block, int& offset, bool endSide);
    // The view's selection becomes the model's.
    void SelectInModel();
    // The script that shows the model's selection in the view ("" when it
    // lies outside the shown blocks).
    std::string SelectionScript();
    // A caret at the end of a block's text: the model's point there is
    // found in the next block too (where the letters typed next would go);
    // it is in the block it ends.
    bool CaretAtBlockEnd(int position, int& block, int& offset);
    // Sizes and scroll position of the page; whole: of the whole book (a
    // partial view is completed first).
    bool Metrics(int (&m)[6], bool whole);
    // The nodes of the blocks the view holds, in order.
    std::vector<html::Node*> ShownBlocks() const;

    wxWebView* view_ = nullptr;
    std::unique_ptr<BridgeChannel> bridge_;
    html::Document* doc_ = nullptr;
    std::string baseUrl_;
    // The page file of the last load.
    std::string pageFile_;
    // The link a person followed last.
    std::string personLink_;
    bool loaded_ = false;
    // The view holds the shown document's blocks (false while a page loads).
    bool ready_ = false;
    bool pageLoading_ = false;
    bool shownAsPage_ = false;
    bool inScript_ = false;
    // A wait ended and its command has not yet gone back to the event loop.
    bool held_ = false;
    bool flushPosted_ = false;
    bool closing_ = false;
    int timedOut_ = 0;
    double waitedSeconds_ = 0;
    int scriptTimeoutMs_ = ScriptTimeoutMs;
    // Scroll position of the last metrics read, for a closing window.
    int lastScrollTop_ = 0, lastScrollLeft_ = 0, lastContentHeight_ = 0;
    // The scroll position the model last knew of: its own scroll's landing,
    // or the view's report.
    int toldScrollTop_ = 0, toldScrollLeft_ = 0;
    // Lets a posted flush know the surface is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // A book event: a message of the view, or work handed to AfterWait.
    struct BookEvent {
        std::string Message;
        std::function<void()> Work;
    };
    std::deque<BookEvent> queue_;
    // The blocks both sides agree on, with a hash of what the view was given
    // for each (the model's markup is the one copy of the text).
    std::vector<std::pair<html::Node*, uint64_t>> pushed_;
    // Where the units of the view's long texts stand, for the document shown.
    UnitMarks marks_;
    // The body's attributes as the view has them (the reader's page look and
    // the book's body style live there), as the list the page script takes.
    std::string pushedBody_;
    uint64_t syncedVersion_ = 0;
    // The blocks of a partial view still to send and the next one.
    std::vector<html::Node*> rest_;
    size_t restNext_ = 0;
    // What waits for the rest (WhenLaidOut); a new page drops it.
    std::vector<std::function<void()>> whenLaidOut_;
    // The page the view shows: answers of scripts sent to an earlier one are
    // dropped, and the page refuses batches of another.
    int gen_ = 0;
    // A batch was parsed into other nodes than the model's.
    bool batchFailed_ = false;
    // Batches on their way, told when this surface goes.
    std::vector<BatchCall*> batchCalls_;
    // A jump key was told of that the page has not reported yet; the
    // question after its report, until the view answers it; when it came.
    bool jumpAhead_ = false;
    FreeCall* freeCall_ = nullptr;
    std::chrono::steady_clock::time_point jumpAt_;
    ViewSelection selection_;
    // The page's count of the selections the program gave it: a report of
    // the page's selection made before the last of them is stale.
    int selectionsGiven_ = 0;
    int editsTaken_ = 0;
    // A message is being handled: messages that come meanwhile wait for it.
    bool handling_ = false;
    // The page's client size as the event being dispatched reported it (-1
    // outside an event): the handlers' layout questions need no script.
    int eventClientWidth_ = -1, eventClientHeight_ = -1;
    ViewCancelState cancel_;
    bool cancelSent_ = false;
    // The blocks sent next carry the model's selection with them.
    bool carrySelection_ = false;
    int zoom_ = 2;
    int pictureRoom_ = 0;
    bool pageBarShown_ = true;
    int pageBarWidth_ = 0;
};

// Runs a script in any web view and waits at most timeoutMs for its answer
// (a string); false when it failed or gave none in time (answered says which).
// Unlike the toolkit's call it never waits without a bound, also when called
// from inside another wait. It runs in the page's world, or in the named one.
bool RunViewScript(wxWebView* view, const std::string& js, std::string* result, int timeoutMs,
                   bool* answered = nullptr, const char* world = nullptr);

// A picture of a region of the visible page of any web view (view pixels);
// false when the engine gave none within the time limit.
bool CaptureView(wxWebView* view, const html::Rect& region, wxImage& out, int timeoutMs);

}  // namespace webview
