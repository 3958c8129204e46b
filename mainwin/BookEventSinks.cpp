// The sinks of the book view's events: the one passed in at start-up, or the
// Unbound one that tells a person's action that reached it in the error log.
#include <map>
#include <string>

#include "core/CoreState.h"
#include "core/ServiceSlot.h"
#include "mainwin/BookEvents.h"

namespace mainwin {
namespace {

// One line per routine and error log, as an empty service slot writes it.
void ReportUnbound(const char* name, const char* folder) {
    // A call outside a person's action returns before anything is remembered, so it does not use
    // up the line that a later click or key should leave.
    if (!core::InPersonAction()) return;
    // Maps a routine's name to the log file that was current at its last report. The Unbound
    // classes share the map and it has no lock, so two threads must not report at once.
    static std::map<std::string, std::string> reportedIn;
    const std::string& log = core::Core().ErrorLogFile;
    // A name not seen before gets an empty string here. The reference lets the steps below compare
    // and update the entry with one lookup.
    std::string& last = reportedIn[name];
    // With log a.txt the first call finds an empty entry and writes, and the second finds a.txt
    // and returns. After a switch to b.txt it writes again, and so does a return to a.txt, since
    // only the latest file is kept. While the log has no name the test is skipped and repeats are
    // not held back.
    if (!log.empty() && last == log) return;
    last = log;
    core::WriteErrorLog(std::string("service not bound: ") + name + " (filled by " + folder + ")");
}

// The pointers are not owned: whoever passes a sink in keeps it alive until it is replaced or
// taken out with nullptr. Each one is set on its own, so one sink can be bound while another still
// falls back to its Unbound class.
struct Sinks {
    IBookEditing* editing = nullptr;
    IBookCorrector* corrector = nullptr;
    IBookReading* reading = nullptr;
    IBookWindows* windows = nullptr;
};

// A local static, so a sink can be stored even while other files' statics are still being
// initialized.
Sinks& Passed() {
    static Sinks s;
    return s;
}

}  // namespace

// Replaces the earlier sink without a check. The next BookEditing() call gives the new one, but a
// reference taken before still points to the old one.
void UseBookEditing(IBookEditing* sink) {
    Passed().editing = sink;
}
void UseBookCorrector(IBookCorrector* sink) {
    Passed().corrector = sink;
}
void UseBookReading(IBookReading* sink) {
    Passed().reading = sink;
}
void UseBookWindows(IBookWindows* sink) {
    Passed().windows = sink;
}
IBookEditing* BoundBookEditing() {
    return Passed().editing;
}
// Null is what tells a missing corrector from one that declines: through BookCorrector() both can
// look alike, as the Unbound methods also answer false.
IBookCorrector* BoundBookCorrector() {
    return Passed().corrector;
}
IBookReading* BoundBookReading() {
    return Passed().reading;
}
IBookWindows* BoundBookWindows() {
    return Passed().windows;
}

// The pointer is read at each call, so a newly passed sink takes effect at once. The fallback is
// static, so the returned reference outlives the call and callers need no null test.
IBookEditing& BookEditing() {
    static UnboundBookEditing unbound;
    return Passed().editing ? *Passed().editing : unbound;
}
IBookCorrector& BookCorrector() {
    static UnboundBookCorrector unbound;
    return Passed().corrector ? *Passed().corrector : unbound;
}
IBookReading& BookReading() {
    static UnboundBookReading unbound;
    return Passed().reading ? *Passed().reading : unbound;
}
IBookWindows& BookWindows() {
    static UnboundBookWindows unbound;
    return Passed().windows ? *Passed().windows : unbound;
}

// ---- editing

bool UnboundBookEditing::EditInlinePictureOnDblClick(html::Document&, const std::string&,
                                                     html::Element*) {
    ReportUnbound("IBookEditing.EditInlinePictureOnDblClick", "editops");
    return false;
}
bool UnboundBookEditing::SelectTableElementOnDblClick(html::Document&, const std::string&,
                                                      const std::string&) {
    ReportUnbound("IBookEditing.SelectTableElementOnDblClick", "editops");
    return false;
}
// Mouse moves can repeat this call many times; with a named log file, ReportUnbound still writes a
// single line for them.
bool UnboundBookEditing::TrackTableUnderMouse(html::Document&, const std::string&, int32_t,
                                              int32_t) {
    ReportUnbound("IBookEditing.TrackTableUnderMouse", "editops");
    return false;
}
void UnboundBookEditing::MoveDraggedElements(html::Document&, int32_t, int32_t) {
    ReportUnbound("IBookEditing.MoveDraggedElements", "editops");
}
void UnboundBookEditing::SendSelectionToFragmentEditor(html::Document&) {
    ReportUnbound("IBookEditing.SendSelectionToFragmentEditor", "editops");
}
void UnboundBookEditing::SetClickPoint(int32_t, int32_t) {
    ReportUnbound("IBookEditing.SetClickPoint", "editops");
}
void UnboundBookEditing::ForgetClickSelection(bool) {
    ReportUnbound("IBookEditing.ForgetClickSelection", "editops");
}
// SetClickPoint above stores nothing, so there is no click selection here that a Shift click could
// extend.
bool UnboundBookEditing::ClickSelectionExtends() {
    ReportUnbound("IBookEditing.ClickSelectionExtends", "editops");
    return false;
}
void UnboundBookEditing::SelectElementAtClick(html::Document&, bool) {
    ReportUnbound("IBookEditing.SelectElementAtClick", "editops");
}
bool UnboundBookEditing::IsMousePointInTable(html::Document&, int32_t, int32_t) {
    ReportUnbound("IBookEditing.IsMousePointInTable", "editops");
    return false;
}
void UnboundBookEditing::SetSymbolPanelText(const std::string&) {
    ReportUnbound("IBookEditing.SetSymbolPanelText", "editops");
}
void UnboundBookEditing::ShowCharCodeAtCaret(html::Document&, const std::string&, bool, bool) {
    ReportUnbound("IBookEditing.ShowCharCodeAtCaret", "editops");
}
// The two find window routines name cleaner and not editops, although they belong to the same
// interface. The second argument tells the reader of the log which folder's work is absent, so it
// is chosen per routine.
bool UnboundBookEditing::HandleFindReplaceKeys(int, bool, bool, bool) {
    ReportUnbound("IBookEditing.HandleFindReplaceKeys", "cleaner");
    return false;
}
void UnboundBookEditing::EnableFindButton() {
    ReportUnbound("IBookEditing.EnableFindButton", "cleaner");
}

// ---- corrector

bool UnboundBookCorrector::HandleEditorDoubleClick(const std::string&, const std::string&, bool) {
    ReportUnbound("IBookCorrector.HandleEditorDoubleClick", "corrector");
    return false;
}
void UnboundBookCorrector::InsertSpaceOnKey(bool) {
    ReportUnbound("IBookCorrector.InsertSpaceOnKey", "corrector");
}
bool UnboundBookCorrector::HandleAngleBracketKey(int, bool, bool, bool) {
    ReportUnbound("IBookCorrector.HandleAngleBracketKey", "corrector");
    return false;
}
void UnboundBookCorrector::HandleEnterKey() {
    ReportUnbound("IBookCorrector.HandleEnterKey", "corrector");
}
void UnboundBookCorrector::InsertTabIndent() {
    ReportUnbound("IBookCorrector.InsertTabIndent", "corrector");
}
void UnboundBookCorrector::BreakElementBeforeAndAfter() {
    ReportUnbound("IBookCorrector.BreakElementBeforeAndAfter", "corrector");
}

// ---- reading view

void UnboundBookReading::CloseNotePopup() {
    ReportUnbound("IBookReading.CloseNotePopup", "readview");
}
void UnboundBookReading::ShowNotePopupOnHover(html::Document&, html::Element*, int32_t, int32_t) {
    ReportUnbound("IBookReading.ShowNotePopupOnHover", "readview");
}
bool UnboundBookReading::FollowClickedLink(html::Document&, int32_t, int32_t) {
    ReportUnbound("IBookReading.FollowClickedLink", "readview");
    return false;
}
void UnboundBookReading::StartStopAutoScroll() {
    ReportUnbound("IBookReading.StartStopAutoScroll", "readview");
}
// The key code is dropped, so Page Up (33) and Page Down (34) share one report.
void UnboundBookReading::ScrollPageKey(int) {
    ReportUnbound("IBookReading.ScrollPageKey", "readview");
}
void UnboundBookReading::ChangeScrollHeight() {
    ReportUnbound("IBookReading.ChangeScrollHeight", "readview");
}

// ---- windows

void UnboundBookWindows::ShowPointInElementProperties(int32_t, int32_t) {
    ReportUnbound("IBookWindows.ShowPointInElementProperties", "navhelp");
}
void UnboundBookWindows::GetElementProperties(int32_t, int32_t, bool) {
    ReportUnbound("IBookWindows.GetElementProperties", "navhelp");
}
// The menus are filled by mainwin and the two property routines above by navhelp, so one unbound
// pointer can leave lines that name different folders.
void UnboundBookWindows::ShowReaderContextMenu() {
    ReportUnbound("IBookWindows.ShowReaderContextMenu", "mainwin");
}
void UnboundBookWindows::ShowEditorContextMenu() {
    ReportUnbound("IBookWindows.ShowEditorContextMenu", "mainwin");
}
void UnboundBookWindows::ShowTableContextMenu() {
    ReportUnbound("IBookWindows.ShowTableContextMenu", "mainwin");
}

}  // namespace mainwin
