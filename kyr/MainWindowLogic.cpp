/*
 * Decides what the main window does on browser events, mouse clicks and timers, and works out
 * where its parts go. KyrMainEvents does little inside an event itself: it notes what is needed,
 * starts a timer through side_, and Tick finishes the work later. Loading a book runs from
 * BeforeNavigate through DocumentComplete to the DesignMode timer, whose switch to design mode
 * lets ReadyStateChange show the page. Clicks share doubleClickPending_ and doubleClickRange_,
 * which DblClick sets and a third click uses.
 */
#include "kyr/MainWindowLogic.h"

#include <algorithm>
#include <filesystem>

#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditingCommands.h"
#include "kyr/EditorPages.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/MainCommands.h"
#include "kyr/ReadingPositions.h"
#include "platform/html/Browser.h"
#include "textlib/TextPrimitives.h"

namespace kyr {

const char* const SchemaMissingWarning =
    "Schema file not found. Only namespace validatioon is available.";

MainLayout ComputeMainLayout(float width, float height) {
    const KyrState& k = Kyr();
    const float px = k.TwipsPerPixelX, py = k.TwipsPerPixelY;
    MainLayout l;
    l.Width = std::max(width, k.MinFormWidth);
    l.Height = std::max(height, k.MinFormHeight);
    // The last four panels add up to 7100, so the first takes the rest of the width less 200.
    l.StatusPanels = {l.Width - 7300, 4000, 1500, 600, 1000};
    const float caption = k.CaptionHeight * py;
    l.Status = {0, l.Height - caption - 720, l.Width + 200, 300};
    l.MessagePanel = l.Width - 130;
    l.StatusMsg = {0, l.Status.Top - 300, l.Width + 200, 300};
    // The 27 pixels above the view are also taken from its height, so its lower edge does not
    // depend on them. At 15 twips a pixel the view starts at 405.
    l.View = {0, 27 * py, l.Width - 10 * px, l.Height - caption - 1000 - 27 * py};
    return l;
}

SchemaControlsPlace PlaceSchemaControls(const TwipRect& lastButton, const TwipRect& combo,
                                        float windowWidth) {
    const float px = Kyr().TwipsPerPixelX;
    SchemaControlsPlace p;
    p.Combo = {lastButton.Left + lastButton.Width + 2 * px, lastButton.Top, combo.Width,
               combo.Height};
    // The 12 pixels are the gap of 2 before the box and 10 left free at the window's right edge.
    // At 15 twips a pixel, a combo ending at 4890 in a window 9000 wide gives a box from 4920 to
    // 8850. With no width left, Box is not set.
    const float boxWidth = windowWidth - (p.Combo.Left + p.Combo.Width) - 12 * px;
    if (boxWidth > 0)
        p.Box =
            TwipRect{p.Combo.Left + p.Combo.Width + 2 * px, p.Combo.Top, boxWidth, p.Combo.Height};
    return p;
}

SchemaBoxLook SchemaBoxOf(const std::string& validationMode, const std::string& schemaPath) {
    if (validationMode != "schema") return {};
    if (!core::FileExists(schemaPath)) return {SchemaMissingWarning, true, true, true};
    return {core::FileOperation(core::FaFileName, schemaPath), false, false, true};
}

bool SetSchemaFile(const std::string& path) {
    // Only the extension is checked, in any case of letters, and a refused path leaves the
    // settings untouched. Whether the file exists is tested in SchemaBoxOf.
    if (core::LowerExtension(path) != "xsd") return false;
    KyrSettings& s = Kyr().Settings;
    s.ValidationMode = "schema";
    s.SchemaPath = path;
    return true;
}

int KyrTimerInterval(KyrTimer timer) {
    switch (timer) {
        case KyrTimer::TmpBookmark:
        case KyrTimer::DesignMode:
        case KyrTimer::Validate:
            return 50;
        case KyrTimer::PopUp:
            return 20;
        case KyrTimer::TripleClick:
            return 500;
        case KyrTimer::WBDrop:
            return 200;
        default:
            return 10;
    }
}

namespace {

bool UrlNames(const std::string& url, const std::string& file) {
    const std::string name = core::FileOperation(core::FaFileName, file);
    // An empty name is found in every address, so an unset file must be ruled out first.
    return !name.empty() && url.find(name) != std::string::npos;
}

void ShowFileLengthInStatus() {
    EditorWindow* w = Kyr().Editor.Window;
    const std::string& file = Kyr().CurrentFile;
    if (!w || !core::FileExists(file)) return;
    std::error_code ec;
    // The error_code form does not throw if the file vanishes after the test above; the panel then
    // keeps its text.
    const auto bytes = std::filesystem::file_size(core::ToFsPath(file), ec);
    if (!ec)
        w->SetStatusPanel(3, "file len:" + textlib::FormatThousands(static_cast<int64_t>(bytes)));
}

}  // namespace

void KyrMainEvents::BeforeNavigate(const std::string& url, bool& cancel) {
    KyrState& k = Kyr();
    cancel = false;
    const std::string path = html::Browser::FilePathOfUrl(url);
    if (UrlNames(url, k.EmptyPageFile) || UrlNames(url, k.WelcomeFile)) {
    } else if (!k.LoadPending && core::LowerExtension(path).rfind("fb", 0) == 0 &&
               core::FileExists(path)) {
        // A book not loaded by the program itself, such as one dropped on the view: the browser's
        // navigation is cancelled and the WBDrop timer loads the path once this event has
        // returned.
        cancel = true;
        droppedFilePath_ = path;
        side_.StartTimer(KyrTimer::WBDrop);
    } else if (k.Editor.Window) {
        cancel = IsNavigationRejected(*k.Editor.Window, path.empty() ? url : path);
    }
    // Cleared on every path, so the mark covers one navigation only.
    k.LoadPending = false;
}

void KyrMainEvents::DocumentComplete(html::Document& doc) {
    KyrState& k = Kyr();
    if (KyrWindows().IsPassedIn()) KyrWindows()->UnloadActionReport();
    k.LoadPending = false;
    if (core::FileExists(k.CurrentViewFile))
        side_.StartTimer(KyrTimer::DesignMode);
    else
        side_.ShowDocument(doc);
}

void KyrMainEvents::ReadyStateChange(html::Document& doc) {
    KyrState& k = Kyr();
    // Both conditions are needed: a page that is complete but not yet in design mode is passed
    // over, and the work is done once the DesignMode timer has switched it.
    if (doc.ReadyState() != "complete" || doc.DesignMode() != "On") return;
    side_.ShowDocument(doc);
    k.Editor.UndoCount = 0;
    EditorWindow* w = k.Editor.Window;
    if (UrlNames(doc.Url(), k.EmptyPageFile)) {
        if (w) w->SetMessage(Say(KyrText::Ready));
    } else if (!k.CommandLineValidation) {
        // A book view: its reading places start anew.
        RememberReadingPosition(doc, true, true);
        if (w) w->SetMessage(Say(KyrText::DocumentComplete));
        PlaySoundFile("DocComplete.wav", true);
    } else {
        RememberReadingPosition(doc, true, true);
        k.CommandLineValidation = false;
        side_.StartTimer(KyrTimer::Validate);
    }
    ShowFileLengthInStatus();
    k.CommandLineValidation = false;
}

bool KyrMainEvents::InsideTextArea(html::Document& doc, const html::Event& e) const {
    html::Element* body = doc.Body();
    return body && e.ClientX <= body->ClientWidth() && e.ClientY <= body->ClientHeight();
}

void KyrMainEvents::MouseDown(html::Document& doc, const html::Event& e) {
    if (!InsideTextArea(doc, e)) return;
    // The caret goes where the click is: the run of typing ends.
    EndTypingRun();
    side_.StartTimer(KyrTimer::GetOffset);
    // A Shift click extends the selection on release, so the whole-node mark and the mouse-down
    // range must survive the press.
    if (e.Button == 1 && e.ShiftKey) return;
    html::Element* body = doc.Body();
    if (e.ClientX < body->ClientWidth()) Kyr().Editor.WholeNodesSelected = false;
    if (e.Button == 1 && !doubleClickPending_) side_.StartTimer(KyrTimer::TrOnMouseDown);
}

void KyrMainEvents::MouseUp(html::Document& doc, const html::Event& e) {
    if (!InsideTextArea(doc, e)) return;
    if (e.Button == 2) {
        side_.StartTimer(KyrTimer::PopUp);
        return;
    }
    // Ends here only if the command ran and whole nodes are selected; otherwise the release is
    // handled as a plain click, which clears the mark.
    if (e.Button == 1 && e.ShiftKey && RunKyrCommand("ExtendSelectionByShiftClick", "") &&
        Kyr().Editor.WholeNodesSelected)
        return;
    if (e.Button != 1) return;
    Kyr().Editor.WholeNodesSelected = false;
    // A left release while a double click is still pending is the third click.
    if (doubleClickPending_)
        TripleClick(doc);
    else if (Kyr().Editor.Window)
        ShowCaretPosition(doc, *Kyr().Editor.Window);
}

void TrimRangeBlanks(html::TextRange& range) {
    const std::string text = range.Text();
    if (text.empty()) return;
    if (text.front() == ' ') range.MoveStart("character", 1);
    // The size test keeps a text of one blank from being trimmed at both ends. " word " becomes
    // "word"; of several blanks at one end only one goes.
    if (text.size() > 1 && text.back() == ' ') range.MoveEnd("character", -1);
}

void KyrMainEvents::TripleClick(html::Document& doc) {
    if (!SelectTagAtCaret(doc)) {
        side_.StopTimer(KyrTimer::TripleClick);
        html::TextRange r = doubleClickRange_;
        TrimRangeBlanks(r);
        r.Select();
    }
    doubleClickPending_ = false;
}

void KyrMainEvents::DblClick(html::Document& doc, html::Event& e) {
    doubleClickPending_ = true;
    // Taken before SelectWholeNodes, which may change the selection; TripleClick falls back on
    // this range when SelectTagAtCaret fails.
    doubleClickRange_ = html::GetSelection(&doc).CreateRange();
    int32_t first = -1, last = -1;
    SelectWholeNodes(doc, first, last, {true, false, true, true});
    side_.StartTimer(KyrTimer::TripleClick);
    e.ReturnValue = false;
}

void KyrMainEvents::ScrollTick(html::Document& doc) {
    ReadingPositionHistory& positions = Kyr().Editor.Positions;
    // The scroll bar still dragged: the place is taken once it is let go.
    if (side_.LeftButtonHeld()) {
        // The timer is left running here, so the test is repeated until the button is released.
        positions.MovePending = false;
        return;
    }
    side_.StopTimer(KyrTimer::Scroll);
    // A scroll caused by resizing, or by a move already marked in MovePending, is not recorded as
    // a new reading place.
    if (resizeScrollPending_)
        resizeScrollPending_ = false;
    else if (!positions.MovePending)
        RememberReadingPosition(doc, false, false);
    positions.MovePending = false;
}

void KyrMainEvents::Tick(KyrTimer timer, html::Document& doc) {
    KyrState& k = Kyr();
    EditorState& ed = k.Editor;
    // Stopped before the work, so each timer fires once and a restart during the work is kept.
    // Scroll is left to ScrollTick, which must go on ticking while the button is held.
    if (timer != KyrTimer::Scroll) side_.StopTimer(timer);
    switch (timer) {
        case KyrTimer::GetOffset: {
            const html::TextRange r = html::GetSelection(&doc).CreateRange();
            ed.CaretOffsetLeft = r.BoundingLeft();
            ed.CaretOffsetTop = r.BoundingTop();
            if (html::Element* body = doc.Body()) {
                ed.ClickScrollLeft = body->ScrollLeft();
                ed.ClickScrollTop = body->ScrollTop();
            }
            break;
        }
        case KyrTimer::TrOnMouseDown:
            ed.MouseDownRange = html::GetSelection(&doc).CreateRange();
            break;
        case KyrTimer::PopUp:
            RunKyrCommand("ShowEditorPopupMenu", "");
            break;
        case KyrTimer::TripleClick:
            doubleClickPending_ = false;
            break;
        case KyrTimer::WBDrop:
            if (KyrWindows().IsPassedIn()) KyrWindows()->LoadFb2File(droppedFilePath_, false);
            break;
        case KyrTimer::DesignMode:
            doc.SetDesignMode("On");
            break;
        case KyrTimer::Validate:
            // Cleared before the command runs, so a page completing afterwards is handled as an
            // ordinary book view.
            k.CommandLineValidation = false;
            RunKyrCommand("ValidateFb2Document", "");
            break;
        case KyrTimer::Scroll:
            ScrollTick(doc);
            break;
        case KyrTimer::TmpBookmark:
            break;
    }
}

}  // namespace kyr
