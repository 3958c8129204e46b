#include "bookdoc/LiveDocument.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/ServiceSlot.h"
#include "core/StringHelpers.h"

namespace bookdoc {

EditorDisplayState& EditorDisplay() {
    static EditorDisplayState state;
    return state;
}

void ResetEditorDisplay() {
    EditorDisplay() = EditorDisplayState();
}

LiveDocumentHooks& LiveDocHooks() {
    static LiveDocumentHooks hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool LiveDocHooksSlotsListed = core::ListSlotsAtStart(&LiveDocHooks);
}  // namespace

void ResetLiveDocHooks() {
    LiveDocHooks() = LiveDocumentHooks();
}

core::PassedIn<ILiveDocumentWindows>& LiveDocumentWindows() {
    static core::PassedIn<ILiveDocumentWindows> holder{"ILiveDocumentWindows", "apps/Foliocrafter"};
    return holder;
}
core::PassedIn<IUndoSteps>& UndoSteps() {
    static core::PassedIn<IUndoSteps> holder{"IUndoSteps", "corrector"};
    return holder;
}
namespace {
[[maybe_unused]] const bool LiveDocumentWindowsListed =
    core::ListSlotsAtStart(&LiveDocumentWindows);
[[maybe_unused]] const bool UndoStepsListed = core::ListSlotsAtStart(&UndoSteps);
}  // namespace

namespace {

const char* const HighlightColour = "#ffb848";
const char* const LevelColours[] = {"#8A2BE2", "#0000FF", "#1E90FF", "#00BFFF", "#00FFFF"};
const char* const UnbalancedColour = "#FF0000";

html::Document* FileDoc() {
    return LiveDocHooks().FileDoc();
}

void SetBookSaved(bool saved) {
    LiveDocumentWindows()->SetBookSavedFlag(saved);
}

void BeginLongWork(const std::string& status) {
    core::ShowStatusBusy(status, true, true);
}

// Default pointer, the page box shown again and the status text emptied.
void EndLongWork() {
    core::ShowStatusDone("", true, true);
}

// Elements whose id is exactly `id`, in document order. The id is compared
// as the document holds it: a whole-book command looks up thousands of marks,
// each one read already by the lookup.
std::vector<html::Element*> ElementsWithId(html::Document& doc, const std::string& id) {
    const std::string utf8 = doc.ToUtf8(id);
    std::vector<html::Element*> out;
    for (html::Element* e : doc.AllNamed(id))
        if (e->FindAttributeUtf8("id") == utf8) out.push_back(e);
    return out;
}

using core::ReplaceAll;

// The level labels of the section marks, worked out before any mark changes.
class SectionLabeller {
  public:
    SectionLabeller(const std::vector<int>& starts, const std::vector<int>& ends)
        : starts_(starts), ends_(ends), startLabels_(starts.size()), endLabels_(ends.size()) {}

    void Run() {
        const int nS = static_cast<int>(starts_.size());
        const int nE = static_cast<int>(ends_.size());
        long long e = 0;
        for (int i = 0; i < nS; ++i) {
            if (i == nS - 1) {
                CloseSectionsBefore(i);
                startLabels_[i] = Label(Level(), true);
                break;
            }
            const long long s = starts_[i], n = starts_[i + 1];
            while (true) {
                if (!noMoreEnds_) {
                    if (j_ < nE) {
                        e = ends_[j_];
                    } else {
                        e = 1000000000;
                        noMoreEnds_ = true;
                    }
                }
                if (s < e && n < e) {
                    // the next section opens inside this one
                    startLabels_[i] = Label(Level(), true);
                    ++level_;
                    break;
                }
                if (e >= s) {
                    startLabels_[i] = Label(Level(), true);
                    break;
                }
                CloseSectionsBefore(i);
            }
        }
        if (!noMoreEnds_)
            for (; j_ < nE; ++j_) {
                endLabels_[j_] = Label(Level(), false);
                --level_;
            }
    }

    const std::vector<std::string>& StartLabels() const { return startLabels_; }
    const std::vector<std::string>& EndLabels() const { return endLabels_; }

  private:
    // Labels the end marks that lie before start i, one level less each; the
    // next start opens at the level of the last section closed.
    bool CloseSectionsBefore(int i) {
        if (noMoreEnds_) return false;
        const int nE = static_cast<int>(ends_.size());
        int l = level_;
        bool labelled = false;
        while (j_ < nE && ends_[j_] < starts_[i]) {
            endLabels_[j_] = Label(static_cast<int16_t>(l), false);
            level_ = l;
            ++j_;
            labelled = true;
            if (j_ >= nE) break;
            --l;
        }
        return labelled;
    }

    int16_t Level() const { return static_cast<int16_t>(level_); }

    // A book's thousands of marks take a few labels: each is made once.
    const std::string& Label(int16_t level, bool start) {
        std::string& label = labels_[{level, start}];
        if (label.empty()) label = MakeSectionLabel(level, start ? "start" : "end");
        return label;
    }

    const std::vector<int>& starts_;
    const std::vector<int>& ends_;
    std::vector<std::string> startLabels_, endLabels_;
    std::map<std::pair<int16_t, bool>, std::string> labels_;
    int level_ = 0;
    int j_ = 0;
    bool noMoreEnds_ = false;
};

void RemoveHrElements(html::Document& doc) {
    html::ElementCollection rules = doc.GetElementsByTagName("HR");
    html::SetOuterHtmlEach(doc, rules.Items(), std::vector<std::string>(rules.Items().size()));
}

}  // namespace

std::string MakeSectionLabel(int16_t level, const std::string& kind) {
    std::string indent, colour;
    if (level < 0) {
        indent = "0";
        colour = UnbalancedColour;
    } else {
        indent = std::to_string(level * 5);
        colour = LevelColours[level <= 4 ? level : 0];
    }
    const bool start = kind == "start";
    std::string label = "<SPAN id=";
    label += start ? "FbSection" : "FbSectionEnd";
    label += " style=\"FONT-WEIGHT: bold; margin-left: " + indent + "px; COLOR: " + colour +
             "; BACKGROUND-COLOR: #FFFF00\"><DIV align=justify>";
    label += '\x8B';
    label += start ? "section" : "/section";
    label += '\x9B';
    label += " level: " + std::to_string(level) + "</DIV></SPAN>";
    return label;
}

void RemoveAllHighlightMarks() {
    html::Document* doc = FileDoc();
    if (!doc) return;
    // The find commands' own highlight colour as the page's background means
    // there is nothing to tell apart.
    if (doc->BgColor() == HighlightColour) return;
    html::ElementCollection fonts = doc->GetElementsByTagName("FONT");
    for (int i = fonts.Length() - 1; i >= 0; --i) {
        html::Style style = fonts.Item(i)->GetStyle();
        if (style.BackgroundColor() == HighlightColour) style.SetBackgroundColor("");
    }
}

void RestoreSelectionAndScroll() {
    html::Document* doc = FileDoc();
    if (!doc || !LiveDocumentWindows()->FindWindowOpen()) return;
    html::Element* body = doc->Body();
    if (!body) return;
    const int top = body->ScrollTop();
    html::TextRange range = html::GetSelection(doc).CreateRange();
    if (range.BoundingWidth() > 0) range.Select();
    if (body->ScrollTop() != top) doc->GetWindow().ScrollTo(0, top);
}

int32_t GetTextRangeLength(const html::TextRange& range) {
    if (!range.Doc()) return 0;
    html::TextRange copy = range.Duplicate();
    const int32_t startMoved = copy.MoveStart("character", -1000000000);
    const int32_t endMoved = copy.MoveEnd("character", -1000000000);
    return startMoved - endMoved;
}

bool GetPictureDropPoint(int32_t& x, int32_t& y) {
    DropPointMetrics m;
    m = LiveDocHooks().ReadDropPointMetrics();
    const double tppX = m.TwipsPerPixelX > 0 ? m.TwipsPerPixelX : 15;
    const double tppY = m.TwipsPerPixelY > 0 ? m.TwipsPerPixelY : 15;
    double dx =
        m.MouseX - m.MainLeftTwips / tppX - m.BookViewLeft - m.EdgeWidth - m.BorderWidth - 3;
    double dy = m.MouseY - (m.MainTopTwips + m.CaptionFrameTwips) / tppY - m.BookViewTop;
    if (m.MenuBarShown) dy -= m.MenuHeight;
    x = static_cast<int32_t>(std::nearbyint(dx));
    y = static_cast<int32_t>(std::nearbyint(dy));
    if (x >= 0 && y >= 0) return true;
    core::MsgInfo(
        core::Msg("\xD0\xA1"
                  "annot insert the picture\r\nTry to drop the file to same other point",
                  "Вставка картинки невозможна\r\nПопробуйте перетащить файл в другую точку"));
    return false;
}

void CheckSectionMarks() {
    EditorDisplayState& state = EditorDisplay();
    state.SectionMarksShown = false;
    state.BookHasSectionMarks = false;
    html::Document* doc = FileDoc();
    if (!doc) return;
    // The first mark tells: the others are not read.
    html::Element* first = doc->GetElementById("FbSection");
    if (!first) first = doc->GetElementById("FbSectionEnd");
    if (!first) return;
    state.BookHasSectionMarks = true;
    state.SectionMarksShown = !core::TrimBlanks(first->InnerText()).empty();
}

void ShowHideSections(const std::string& action) {
    ILiveDocumentWindows& windows = *LiveDocumentWindows();
    html::Document* doc = FileDoc();
    std::vector<html::Element*> starts, ends;
    if (doc) {
        starts = ElementsWithId(*doc, "FbSection");
        ends = ElementsWithId(*doc, "FbSectionEnd");
    }
    if (!starts.empty() || !ends.empty()) {
        bool flag = true;
        windows.SetTempBookmark(flag);
        BeginLongWork("...looking for sections...wait, please...");
        // Each list is replaced from its last mark to its first, in one pass
        // over the book.
        if (action == "hide" || action == "remove") {
            const bool hide = action == "hide";
            if (!starts.empty()) {
                html::SetOuterHtmlEach(
                    *doc, starts,
                    std::vector<std::string>(starts.size(),
                                             hide ? "<SPAN id=FbSection></SPAN>" : ""));
                SetBookSaved(false);
            }
            if (!ends.empty()) {
                html::SetOuterHtmlEach(
                    *doc, ends,
                    std::vector<std::string>(ends.size(),
                                             hide ? "<SPAN id=FbSectionEnd></SPAN>" : ""));
                SetBookSaved(false);
            }
            EditorDisplay().SectionMarksShown = false;
        } else {
            std::vector<int> startPos, endPos;
            for (html::Element* e : starts) startPos.push_back(e->SourceIndex());
            for (html::Element* e : ends) endPos.push_back(e->SourceIndex());
            SectionLabeller labeller(startPos, endPos);
            labeller.Run();
            html::SetOuterHtmlEach(*doc, starts, labeller.StartLabels());
            html::SetOuterHtmlEach(*doc, ends, labeller.EndLabels());
            EditorDisplay().SectionMarksShown = true;
            SetBookSaved(false);
        }
        EndLongWork();
        windows.StartTempBookmarkTimer();
    }
    windows.EnableSectionMenus();
    if (windows.SectionNavigatorOpen()) windows.MakeSectionsTree();
}

void ShowHideNbsp(const std::string& action, bool inner, bool globalsOnly) {
    ILiveDocumentWindows& windows = *LiveDocumentWindows();
    html::Document* doc = globalsOnly ? nullptr : FileDoc();
    html::Element* body = doc ? doc->Body() : nullptr;
    std::string markup;
    if (!globalsOnly) {
        bool flag = true;
        windows.SetTempBookmark(flag);
        BeginLongWork("...looking for non-broken spaces...wait, please...");
        if (body) markup = body->InnerHtml();
    }
    const std::string marker(1, NbspMarkerCharacter);
    EditorDisplayState& state = EditorDisplay();

    if (action != "show") {
        if (body) {
            ReplaceAll(markup, marker, "&nbsp;");
            body->SetInnerHtml(markup);
        }
        state.NbspMarkersShown = false;
        state.CurrentNbspText = "&nbsp;";
        state.CurrentParagraphIndent = "&nbsp;&nbsp;&nbsp;&nbsp;";
        state.EmptyParagraphMarkup = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
    } else {
        if (body && inner) {
            // The run of spaces that opens a justified paragraph stays as it
            // is, however long; every other one becomes a marker.
            ReplaceAll(markup, marker, "&nbsp;");
            static const std::string Paragraph = "<DIV align=justify>";
            static const std::string Entity = "&nbsp;";
            std::string out;
            out.reserve(markup.size());
            size_t pos = 0;
            while (pos < markup.size()) {
                if (markup.compare(pos, Paragraph.size(), Paragraph) == 0) {
                    out += Paragraph;
                    pos += Paragraph.size();
                    while (markup.compare(pos, Entity.size(), Entity) == 0) {
                        out += Entity;
                        pos += Entity.size();
                    }
                } else if (markup.compare(pos, Entity.size(), Entity) == 0) {
                    out += marker;
                    pos += Entity.size();
                } else {
                    out += markup[pos++];
                }
            }
            body->SetInnerHtml(out);
        } else if (body) {
            ReplaceAll(markup, "&nbsp;", marker);
            body->SetInnerHtml(markup);
        }
        state.NbspMarkersShown = true;
        state.CurrentNbspText = marker;
        state.CurrentParagraphIndent = marker + marker + marker + marker;
        state.EmptyParagraphMarkup =
            "<DIV align=justify>" + state.CurrentParagraphIndent + "</DIV>";
    }

    if (!globalsOnly) {
        EndLongWork();
        windows.StartTempBookmarkTimer();
    }
}

void InsertAllPageBreaks() {
    ILiveDocumentWindows& windows = *LiveDocumentWindows();
    html::Document* doc = FileDoc();
    if (!doc) return;
    windows.RemoveAllPageBreaks();
    std::vector<html::Element*> titles = ElementsWithId(*doc, "title");
    if (titles.empty()) return;

    if (core::IMainWindow* w = core::MainWindow()) {
        w->SetBusyPointer(true);
        w->SetPageNumBoxVisible(false);
    }
    int32_t undoSteps = 0;
    auto countStep = [&] {
        ++undoSteps;
        UndoSteps()->SetUndoStepCount(undoSteps);
    };
    UndoSteps()->SetUndoStepCount(0);
    // A break shifts everything after it by the same height and nothing
    // changes between two broken titles, so the distance from the last broken
    // title is the distance in the layout before any break: one layout for
    // all titles rather than one per break.
    std::vector<int> tops;
    tops.reserve(titles.size());
    for (html::Element* title : titles) tops.push_back(title->OffsetTop());
    int lastBreak = -1;
    bool lastBreakBelowTop = false;  // the last broken title's top, after its break, above 0
    // Once a broken title stands below the top, no break needs the layout:
    // the rest are collected and made in one pass over the book, each still
    // one undo step (an edit near a title touches nothing another title's
    // decision reads).
    std::vector<html::ElementEdit> rest;
    for (size_t k = 0; k < titles.size(); ++k) {
        html::Element* title = titles[k];
        if (!title->IsAttached()) continue;
        // A run of titles close together starts one page.
        if (lastBreak >= 0 && lastBreakBelowTop && tops[k] - tops[lastBreak] < 400) continue;
        html::Element* before = doc->All(title->SourceIndex() - 1);
        // (never the title's own container, which would take the title with it)
        const bool dropBefore =
            before && before->Is("DIV") && before->InnerText().empty() && !before->Contains(title);
        lastBreak = static_cast<int>(k);
        if (lastBreakBelowTop) {
            if (dropBefore) rest.push_back({before, "outerHTML", ""});
            rest.push_back({title, "beforeBegin", "<HR>"});
            continue;
        }
        if (dropBefore) {
            before->SetOuterHtml("");
            countStep();
        }
        title->InsertAdjacentHtml("beforeBegin", "<HR>");
        countStep();
        // Later titles stand lower, so one title below the top settles it.
        lastBreakBelowTop = title->OffsetTop() > 0;
    }
    html::EditInTurn(*doc, rest);
    for (size_t k = 0; k < rest.size(); ++k) countStep();
    EndLongWork();
    SetBookSaved(false);
}

// The interfaces' own bodies, out of the header: the wiring test reads the
// header's slot declarations and would take their call names for slots.
void ILiveDocumentWindows::MakeSectionsTree() {
    core::NotPassedIn("ILiveDocumentWindows.MakeSectionsTree", "navhelp");
}
void ILiveDocumentWindows::SetTempBookmark(bool& /*flag*/) {
    core::NotPassedIn("ILiveDocumentWindows.SetTempBookmark", "readview");
}
void ILiveDocumentWindows::StartTempBookmarkTimer() {
    core::NotPassedIn("ILiveDocumentWindows.StartTempBookmarkTimer", "readview");
}
void ILiveDocumentWindows::SetBookSavedFlag(bool /*saved*/) {
    core::NotPassedIn("ILiveDocumentWindows.SetBookSavedFlag", "apps/Foliocrafter");
}
void IUndoSteps::SetUndoStepCount(int32_t /*count*/) {
    core::NotPassedIn("IUndoSteps.SetUndoStepCount", "corrector");
}
void IUndoSteps::CountTypedStep() {
    core::NotPassedIn("IUndoSteps.CountTypedStep", "corrector");
}
void IUndoSteps::EndTypingRun() {
    core::NotPassedIn("IUndoSteps.EndTypingRun", "corrector");
}

void ILiveDocumentWindows::EnableSectionMenus() {
    CheckSectionMarks();
}

void ILiveDocumentWindows::RemoveAllPageBreaks() {
    if (html::Document* doc = FileDoc()) RemoveHrElements(*doc);
}

}  // namespace bookdoc
