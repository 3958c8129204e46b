/*
 * Handles what is dropped on the book, and the double click on an inline picture. Dragged content
 * is offered to the table rows first, then moved as plain text or as whole elements according to
 * how the selection covers them; other selections bring up a message. A picture file is measured,
 * prepared and inserted as a centred block near the point. Moves count their undo steps from the
 * document's undo depth, and both drop handlers end by clearing PlainClickSelection. The default
 * block search and picture copy of the two hook interfaces stand at the end.
 */
#include "editops/DragDrop.h"

#include <cmath>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/ImportPictures.h"
#include "editops/Paste.h"
#include "editops/PictureDataBlocks.h"
#include "editops/SelectionModel.h"
#include "editops/TableRows.h"
#include "platform/html/Dom.h"
#include "platform/html/LiveRange.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlTextState.h"

namespace editops {
namespace {

// The probe of the block search steps down this far over the page
// background, this many times.
constexpr int BlockProbeStep = 2, BlockProbeTries = 30;

// The engine's own handling of the release is cancelled.
void CancelReleaseEvents(html::Document& doc) {
    // The document and its window may each hold an event for the release, and either may be null.
    for (html::Event* e : {doc.CurrentEvent(), doc.GetWindow().CurrentEventObject()})
        if (e) e->ReturnValue = false;
}

bool HasMarkup(const std::string& content) {
    // A single angle bracket is enough: "a < b" counts as markup, "a &amp; b" does not.
    return content.find_first_of("<>") != std::string::npos ||
           content.find("&nbsp;") != std::string::npos;
}

void ShowSelectionError() {
    const std::string text = core::Msg(
        "Only complete element(s) can be moved\r\n"
        "     to select a single complete element:\r\n"
        "double-click on the element\r\n"
        "     to select multiple complete elements:\r\n"
        "double-click on the first element then Shift+click on the last element",
        "Перемещать можно только полные элементы\r\n"
        "     выбор полного элемента:\r\n"
        "двойной клик на элемент\r\n"
        "     выбор множественных элементов:\r\n"
        "двойной клик на первый элемент, затем Shift+click на последний элемент");
    std::string title = "Foliocrafter: selection error", button = "ok";
    core::MyMsgBox(text, title, button, "", "left", 0, 0, "", "", false, false, "");
}

// A move is its deletion and its insertion: counted once both are made, so
// that one undo takes the whole move back.
void TakeMoveSteps(const html::Document& doc, size_t before) {
    // With a depth of 5 before the move and 7 after it, 2 steps are taken.
    TakeUndoSteps(static_cast<int32_t>(doc.UndoDepth() - before));
}

// Plain text put where it is dropped, when the drop lies in an element.
void MoveText(html::Document& doc, const html::TextRange& sel, const std::string& content,
              int32_t x, int32_t y) {
    // The point is turned into a range before the selection is cleared: the clear can shift the
    // text, and the same pixels would then name another place.
    html::LiveRange drop(sel);
    drop.MoveToPoint(x, y);
    // Checked before anything is deleted, so a drop outside the elements leaves the text where it
    // was.
    if (GetSelectionElementBounds(doc, &drop, false).Coverage == CoverNone) return;
    const size_t before = doc.UndoDepth();
    html::GetSelection(&doc).Clear();
    drop.SetText(content);
    TakeMoveSteps(doc, before);
}

// What one move needs, gathered before the document changes. Sel starts as a copy of the selection
// and is sent to the drop point by MoveElements, while Orig keeps the old place for the
// comparison. A Target below 1 means no element was found.
struct ElementMove {
    html::LiveRange Sel, Orig;  // at the drop point; the selection as it was
    ElementBounds Bounds;
    std::vector<html::Element*> Run;  // the selected elements
    int32_t Target = -1;
    std::string Content;
};

// The elements from the first selected one through the one that holds the last.
std::vector<html::Element*> ElementsOfRun(html::Document& doc, const ElementBounds& b) {
    std::vector<html::Element*> run;
    html::Element* first = doc.All(b.First);
    html::Element* last = doc.All(b.Last);
    if (!first || !last || !first->Parent()) return run;
    // Walks the siblings of the first element. The last one may lie deeper: from the second
    // paragraph to a bold word in the fourth, the run is paragraphs two, three and four.
    bool in = false;
    for (html::Element* e : first->Parent()->Children()) {
        in = in || e == first;
        if (!in) continue;
        run.push_back(e);
        if (e == last || e->Contains(last)) break;
    }
    return run;
}

bool HoldsNothing(const html::Element& e) {
    if (!core::TrimBlanks(e.InnerText()).empty()) return false;
    // Pictures and rules have no text of their own, yet a block that holds one is not empty.
    for (const html::Element* d : e.All())
        if (d->Is("IMG") || d->Is("HR")) return false;
    return true;
}

// The selection's clear, in one step: a block whose whole text went goes too.
void DeleteSelectedRun(html::Document& doc, const std::vector<html::Element*>& run) {
    doc.BeginStep();
    html::GetSelection(&doc).Clear();
    // The clear may leave emptied blocks behind or take them out itself; the latter are no longer
    // attached and are skipped.
    for (html::Element* e : run)
        if (e->IsAttached() && HoldsNothing(*e)) e->SetOuterHtml("");
    doc.EndStep();
}

// The moved elements stand just before the target: they become the selection.
void SelectMoved(html::Document& doc, const html::Element& target, size_t count) {
    const html::ElementCollection kids = target.Parent()->Children();
    int index = -1;
    for (int i = 0; i < kids.Length(); ++i)
        if (kids.Item(i) == &target) index = i;
    // The moved elements are taken to be the siblings right before the target: with the target at
    // 5 and two moved, they are 3 and 4. If there is no room for that many, the selection is left
    // alone.
    const int firstIndex = index - static_cast<int>(count);
    if (index < 1 || firstIndex < 0) return;
    html::TextRange sel(&doc, 0, 0), last(&doc, 0, 0);
    sel.MoveToElementText(kids.Item(firstIndex));
    last.MoveToElementText(kids.Item(index - 1));
    // Stretches the first element's range to the end of the last one, so a single range covers the
    // run.
    sel.SetEndPoint("EndToEnd", last);
    sel.Select();
}

// Down: inserted before the target, then the old copy goes; up: the other
// way round. Either way the target keeps its place after the moved ones.
void MoveRun(html::Document& doc, ElementMove& m, bool down) {
    // Fetched before either change, because a deletion or an insertion before the target shifts
    // its index.
    html::Element* target = doc.All(m.Target);
    if (!down) DeleteSelectedRun(doc, m.Run);
    target->InsertAdjacentHtml("beforeBegin", m.Content);
    if (down) DeleteSelectedRun(doc, m.Run);
    if (target->IsAttached() && target->Parent()) SelectMoved(doc, *target, m.Run.size());
}

void MoveElements(html::Document& doc, ElementMove& m, int32_t x, int32_t y) {
    m.Sel.MoveToPoint(x, y);
    m.Target = FindSelectionEdgeElement(doc, {.Range = &m.Sel});
    html::Element* target = doc.All(m.Target);
    if (m.Target < 1 || !target) return;
    // A drop onto the dragged elements themselves would delete the copy with them.
    for (const html::Element* e : m.Run)
        if (e == target || e->Contains(target)) return;
    // Negative when the selection starts before the drop point, which is a move down; zero means
    // the drop is at its own start, and nothing moves.
    const int c = m.Orig.CompareEndPoints("StartToStart", m.Sel);
    if (c == 0) return;
    // Taken after the early returns, so a refused drop counts no undo steps.
    const size_t before = doc.UndoDepth();
    MoveRun(doc, m, c < 0);
    TakeMoveSteps(doc, before);
}

void MoveSelection(html::Document& doc, const std::string& content, int32_t x, int32_t y) {
    ElementMove m;
    m.Sel = html::GetSelection(&doc).CreateRange();
    // Copied now, because MoveElements moves Sel away from the selection.
    m.Orig = m.Sel;
    m.Bounds = GetSelectionElementBounds(doc, nullptr, false);
    m.Run = ElementsOfRun(doc, m.Bounds);
    m.Content = content;
    const int32_t coverage = m.Bounds.Coverage;
    // The coverage is tested by its decimal digits: 10 or 21 would pass, 20 would not. Content
    // with markup does not take this way, even if the coverage fits.
    if (!HasMarkup(content) && std::to_string(coverage).find('1') != std::string::npos)
        return MoveText(doc, m.Sel, content, x, y);
    if (coverage == CoverOne || coverage == CoverRun) return MoveElements(doc, m, x, y);
    ShowSelectionError();
}

// The size the picture takes in the book: the dialog's last width, the
// height in proportion (halves to the even number).
struct PictureSize {
    int32_t Width = 0, Height = 0;
};
// The callers must pass sizes above 0. A picture of 600 by 400 at a width of 300 gets the height
// 200; at a width of 5, one twice as wide as high comes to 2.5 and gets 2.
PictureSize InsertSize(float w, float h) {
    const int32_t width = core::Settings().PictureDefaultWidth;
    return {width, static_cast<int32_t>(std::nearbyint(width / (w / h)))};
}

// The path is taken by value because the preparation may replace it with that of a copy. False is
// returned only before the insertion, so a failure leaves the document as it was.
bool PlaceDroppedPicture(html::Document& doc, std::string path, int32_t x, int32_t y) {
    float w = 0, h = 0;
    if (!GetPictureSize(path, w, h) || w <= 0 || h <= 0) return false;
    if (!PictureDialogWork()->PreparePictureForInsert(path, true)) return false;
    const PictureSize size = InsertSize(w, h);
    // Read after the preparation, so that the markup names the prepared file and not the one
    // dropped.
    const std::string name = core::FileOperation(core::FaFileName, path);
    std::string direction = "left";
    const int32_t target = CorrectorWork()->FindBlockIndexAtPoint(doc, x, y, direction);
    html::Element* block = target > 0 ? doc.All(target) : nullptr;
    if (!block) return false;
    // A block without text gets the picture after it, one with text gets it before.
    const bool emptyLine = core::TrimBlanks(block->InnerText()).empty();
    TakeUndoSteps(1);
    block->InsertAdjacentHtml(emptyLine ? "afterEnd" : "beforeBegin",
                              DroppedPictureMarkup(name, size.Width, size.Height));
    // The marker id finds the picture just inserted. It is removed at once, or the next drop could
    // find this picture instead of its own.
    if (html::Element* img = doc.GetElementById(DroppedPictureMarker)) {
        img->SetAttribute("src", core::TrimBlanks(name));
        img->RemoveAttribute("id");
    }
    if (core::Settings().CorrectorToolbarOpen) CorrectorWork()->SetCorrectorMirrorText("");
    return true;
}

}  // namespace

void MoveDraggedElements(html::Document& doc, int32_t x, int32_t y) {
    const core::SettingsState& s = core::Settings();
    // With both settings off, the release is left to the engine, and only its one undo step is
    // counted.
    if (!s.KeepBookFormat && !s.ReformatHTML) {
        TakeUndoSteps(1);
    } else {
        CancelReleaseEvents(doc);
        std::string kind;
        const std::string content = CorrectorWork()->GetClipboardForPaste(kind);
        // Blank content moves nothing. The order matters: MoveSelection runs only when the row
        // move has not dealt with the drop.
        if (!core::TrimBlanks(content).empty() && !MoveTableRowsOnDrop(doc, content, x, y))
            MoveSelection(doc, content, x, y);
    }
    ClickSelection().PlainClickSelection = false;
}

// The id in the markup is temporary: it lets the inserting code find the picture again. The size
// goes into the style in pixels, height first.
std::string DroppedPictureMarkup(const std::string& name, int32_t width, int32_t height) {
    return "<DIV align=center><IMG id=" + std::string(DroppedPictureMarker) +
           " align=Baseline border=0 hspace=0 vspace=0 src=\"" + name +
           "\" style=\"HEIGHT: " + std::to_string(height) + "px; WIDTH: " + std::to_string(width) +
           "px;\"></DIV>";
}

bool InsertDroppedPictureFile(html::Document& doc, const std::string& path, int32_t x, int32_t y) {
    const bool placed = PlaceDroppedPicture(doc, path, x, y);
    if (placed) {
        // Only a picture that was placed marks the book as changed; a failure beeps and shows the
        // path.
        core::Session().BookSaved = false;
    } else {
        core::Sounds()->Beep();
        core::MsgInfo(core::Msg("cannot insert the picture:", "вставка картинки невозможна:") +
                      "\r\n" + core::Utf8Text(core::ShownPath(path)));
    }
    ClickSelection().PlainClickSelection = false;
    return placed;
}

bool EditInlinePictureOnDblClick(html::Document& doc, const std::string& nodeName,
                                 html::Element* element) {
    if (nodeName != "IMG" || !element || element->Id() != "_InLineImg_") return false;
    // PictureEditDblClick takes no arguments, so the picture is made the selection before the
    // call.
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    r.MoveToElementText(element);
    r.Select();
    PictureDialogWork()->PictureEditDblClick();
    return true;
}

// ---- stand-ins of the corrector's block search and the picture dialog's copy

int32_t ICorrectorWork::DefaultFindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y,
                                                     std::string& /*direction*/) {
    // Tries y, y + 2 and so on down to y + 58. A point with no element at all ends the search,
    // while a top container counts as background and the search goes on.
    for (int attempt = 0; attempt < BlockProbeTries; ++attempt) {
        html::Element* hit = doc.ElementFromPoint(x, y + attempt * BlockProbeStep);
        if (!hit) return -1;
        if (IsTopContainerTag(hit->NodeName())) continue;
        const int32_t found = GetEnclosingBookElementIndex(doc, hit->SourceIndex(), true);
        if (found < 1) return -1;
        // Found below the point: the point lay in the gap after the block before.
        return attempt > 0 ? found - 1 : found;
    }
    return -1;
}

bool IPictureDialogWork::DefaultPreparePictureForInsert(std::string& path, bool /*toBook*/) {
    // Trimmed and in lower case, so that PNG and png are treated alike below.
    const std::string ext =
        core::LowerAscii(core::TrimBlanks(core::FileOperation(core::FaExtension, path)));
    const std::string& folder = core::Session().BookFolder;
    if (ext.empty() || folder.empty() || !core::FolderExists(folder)) return false;
    // Other formats are first converted to jpg. If that fails, the file is copied in its own
    // format by the lines below.
    if (ext != "png" && ext != "jpg") {
        const std::string jpg = MakeRandomFileName("jpg", false, "");
        if (!jpg.empty() && ConvertPictureByExtension("jpg", path, jpg) && core::FileExists(jpg)) {
            path = jpg;
            return true;
        }
    }
    const std::string copy = MakeRandomFileName(ext, false, "");
    if (copy.empty()) return false;
    core::FileOperation(core::FaCopyFiles, path, copy);
    // Success is judged by the file being there. The path is changed only after that, so on
    // failure the caller still has the original one.
    if (!core::FileExists(copy)) return false;
    path = copy;
    return true;
}

}  // namespace editops
