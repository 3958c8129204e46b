/*
 * Keeps the list of a book's titles with a nesting level for each, and turns the levels into
 * section marks in the page. RefreshTitles reads the titles and sets all levels to 1, ShiftRight
 * and ShiftLeft change the levels, and Apply writes the marks. TreeBuilder does the work behind
 * both the check and Apply: it walks the levels once and decides where sections open and close.
 * The title elements, the shown lines and the levels are parallel vectors, so they must be
 * refilled or cleared together. Changes to the list are reported to the view, if one is set.
 */
#include "fb2/Fb2SectionEditor.h"

#include <algorithm>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2State.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace fb2 {
namespace {

const char LevelIndent[] = "   ";
const char ShownStart[] = "<s>";
const char ShownEnd[] = "</s>";

void Beep() {
    core::Sounds()->Beep();
}

// Line breaks become spaces so that a title takes one row. The trimming also matters to ShiftLeft:
// a line has no leading blanks except the indents added for its level.
std::string TitleLine(const html::Element* element) {
    return core::TrimBlanks(core::ReplaceAllCopy(element->InnerText(), "\r\n", " "));
}

std::string FailedMessage() {
    return core::Msg("Error. Section tree check failed.", "Ошибка. Неправильное дерево секций.");
}

// Builds the marks of one check; with `lines` the list shows them.
class TreeBuilder {
  public:
    // `levels` is held by reference and must outlive the builder; `lines`, when given, must have
    // one entry per level. The marks accumulate in check_, so a builder is good for one Build().
    TreeBuilder(const std::vector<int16_t>& levels, std::vector<std::string>* lines)
        : levels_(levels), lines_(lines) {
        const size_t n = levels.size();
        check_.StartMarks.assign(n, "");
        check_.EndMarks.assign(n, "");
        const int16_t maxLevel =
            n == 0 ? 1 : std::max<int16_t>(1, *std::max_element(levels.begin(), levels.end()));
        // levelFree_[j] is true while no section is open at level j. Levels count from 1, so index
        // 0 is unused and the size is one more than the deepest level.
        levelFree_.assign(static_cast<size_t>(maxLevel) + 1, true);
    }

    SectionTreeCheck Build() {
        for (size_t i = 0; i < levels_.size(); ++i) {
            if (i == 0)
                First();
            else
                Next(i);
            if (i + 1 == levels_.size()) CloseAll(i);
        }
        return check_;
    }

  private:
    void Start(size_t i) {
        if (lines_) (*lines_)[i] = ShownStart + (*lines_)[i];
        check_.StartMarks[i] = SectionStartMark;
        ++check_.Starts;
    }
    // Appends, because several sections can end after the same title, whereas each title starts
    // exactly one. Levels 1, 2, 1 put two ends on the second title: its own and that of the first.
    void End(size_t i) {
        if (lines_) (*lines_)[i] += ShownEnd;
        check_.EndMarks[i] += SectionEndMark;
        ++check_.Ends;
    }
    // The first title opens at level 1 whatever its stored level is, so the tree has one outermost
    // level to return to.
    void First() {
        current_ = 1;
        levelFree_[1] = false;
        Start(0);
    }
    // The same level closes the previous section and opens a sibling; a deeper one opens inside
    // the previous section, which stays open; a shallower one closes all sections from the new
    // level down to the current one, then opens.
    void Next(size_t i) {
        const int16_t level = std::max<int16_t>(1, levels_[i]);
        if (level == current_) {
            End(i - 1);
            Start(i);
        } else if (level > current_) {
            Start(i);
            current_ = level;
        } else {
            for (int16_t j = level; j < current_; ++j) {
                // Levels that were jumped over have no section to close. For levels 1, 3, 2 the
                // third title finds level 2 free, so only the level 3 section ends before it
                // starts; the two still open are ended by CloseAll.
                if (levelFree_[j]) continue;
                End(i - 1);
                levelFree_[j] = true;
            }
            levelFree_[current_] = true;
            End(i - 1);
            Start(i);
            current_ = level;
        }
        levelFree_[level] = false;
    }
    // After the last title every level still open gets its end there, which balances the starts.
    void CloseAll(size_t i) {
        for (size_t j = 1; j < levelFree_.size(); ++j) {
            if (levelFree_[j]) continue;
            End(i);
            levelFree_[j] = true;
        }
    }

    const std::vector<int16_t>& levels_;
    std::vector<std::string>* lines_;
    std::vector<bool> levelFree_;
    int16_t current_ = 1;
    SectionTreeCheck check_;
};

void MarkBookChanged() {
    core::Session().BookSaved = false;
}

}  // namespace

SectionEditor& Fb2SectionEditor() {
    static SectionEditor editor;
    return editor;
}

void RemoveSectionMarks(html::Document& doc) {
    for (const char* name : {"FbSection", "FbSectionEnd"}) {
        html::ElementCollection marks = doc.GetElementsByName(name);
        if (marks.Empty()) continue;
        MarkBookChanged();
        // Goes from the last mark to the first, so that the indices still to come stay valid even
        // if the collection shrinks as marks are removed.
        for (int i = marks.Length() - 1; i >= 0; --i) marks.Item(i)->SetOuterHtml("");
    }
}

void SectionEditor::Changed() {
    if (view_) view_->LinesChanged();
}

// Builds the lines anew from the elements, which drops indents and shown marks, and therefore must
// reset the levels too.
void SectionEditor::FillLines() {
    lines_.clear();
    for (const html::Element* element : titleElements_) lines_.push_back(TitleLine(element));
    levels_.assign(lines_.size(), 1);
}

void SectionEditor::ClearList() {
    titleElements_.clear();
    lines_.clear();
    levels_.clear();
    Changed();
}

// Also removes the section marks already in the page, so a book with marks counts as changed just
// by this call. With a null document the list ends up empty.
void SectionEditor::RefreshTitles(html::Document* doc) {
    titleElements_.clear();
    if (doc) {
        RemoveSectionMarks(*doc);
        titleElements_ = doc->GetElementsByName("title").Items();
    }
    FillLines();
    Changed();
}

// The front of `selected` is taken as the topmost title. The first title of the book cannot move,
// having none above it to nest in.
bool SectionEditor::ShiftRight(const std::vector<int>& selected) {
    if (selected.empty() || selected.front() <= 0 || selected.front() >= TitleCount()) {
        Beep();
        return false;
    }
    const int first = selected.front();
    // A title may be at most one level deeper than the one above: from levels 1, 1 the second can
    // go to 2, but the next shift is refused because 2 > 1. Only the topmost selected title is
    // tested; the others move with it.
    if (levels_[first] > levels_[first - 1]) {
        Beep();
        return false;
    }
    for (int i : selected) {
        if (i >= TitleCount()) continue;
        lines_[i] = LevelIndent + lines_[i];
        ++levels_[i];
    }
    Changed();
    return true;
}

bool SectionEditor::ShiftLeft(const std::vector<int>& selected) {
    if (selected.empty()) {
        Beep();
        return false;
    }
    for (int i : selected) {
        if (i >= TitleCount() || levels_[i] <= 1) continue;
        // Searched for rather than expected at the start, since after a check with marks shown the
        // line can begin with "<s>" before its indent. The size is reduced by one for the
        // terminating null.
        const size_t indent = lines_[i].find(LevelIndent);
        if (indent != std::string::npos) lines_[i].erase(indent, sizeof LevelIndent - 1);
        --levels_[i];
    }
    Changed();
    return true;
}

// Old marks are stripped first, otherwise each check would add another set. Calling it with
// `showMarks` false thus also hides the marks of an earlier check.
SectionTreeCheck SectionEditor::CheckSectionTree(bool showMarks) {
    for (std::string& line : lines_) {
        core::ReplaceAll(line, ShownStart, "");
        core::ReplaceAll(line, ShownEnd, "");
    }
    SectionTreeCheck check = TreeBuilder(levels_, showMarks ? &lines_ : nullptr).Build();
    Changed();
    return check;
}

std::string SectionEditor::CheckReport(const SectionTreeCheck& check) {
    if (!check.Ok()) {
        Beep();
        return FailedMessage();
    }
    return core::Msg("section tree check:\r\nit seems OK",
                     "проверка дерева секций:\r\nна первый взгляд ОК");
}

std::string SectionEditor::Apply(html::Document* doc) {
    // Cleared before the check, so that a refused tree does not leave closing tags from an earlier
    // run. Marks already in the page are removed only once the check has passed.
    Fb2().SectionCloseTags.clear();
    const SectionTreeCheck check = CheckSectionTree(false);
    if (!check.Ok()) {
        Beep();
        return FailedMessage();
    }
    if (doc) RemoveSectionMarks(*doc);
    const size_t n = titleElements_.size();
    for (size_t i = 0; i < n; ++i) {
        // The order matters: "beforeBegin" places the mark directly in front of the title, so the
        // end marks put there in the previous round come before this start mark, and the old
        // section closes before the new one opens.
        if (!core::TrimBlanks(check.StartMarks[i]).empty())
            titleElements_[i]->InsertAdjacentHtml("beforeBegin", check.StartMarks[i]);
        if (core::TrimBlanks(check.EndMarks[i]).empty()) continue;
        // A section reaches up to the next title, so its end goes in front of that one. The last
        // title has none after it; its ends are kept as "</section>" tags in the shared state
        // instead of being put into the page.
        if (i + 1 < n)
            titleElements_[i + 1]->InsertAdjacentHtml("beforeBegin", check.EndMarks[i]);
        else
            Fb2().SectionCloseTags =
                core::ReplaceAllCopy(check.EndMarks[i], SectionEndMark, "</section>");
    }
    MarkBookChanged();
    const std::string count = std::to_string(n);
    return core::Msg(count + " sections have been inserted into the book.",
                     count + " cекций включены в книгу.");
}

void SectionEditor::JumpToTitle(html::Document* doc, int line) {
    if (!doc || line < 0 || line >= static_cast<int>(titleElements_.size())) return;
    html::Element* title = titleElements_[line];
    html::TextRange range = html::GetSelection(doc).CreateRange();
    if (range.MoveToElementText(title)) range.Select();
    // The title comes to the top, then half a view down.
    title->ScrollIntoView(true);
    if (const html::Element* body = doc->Body())
        doc->GetWindow().ScrollBy(0, -(body->ClientHeight() / 2));
}

// The elements and their text stay in the book under another id. The refresh that follows resets
// the levels of all remaining titles to 1 and removes the section marks from the page.
void SectionEditor::RemoveTitles(html::Document* doc, const std::vector<int>& selected) {
    if (lines_.empty()) return;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (*it >= 0 && *it < TitleCount()) titleElements_[*it]->SetAttribute("id", "former_title");
    RefreshTitles(doc);
}

// Returns the row to select afterwards, or -1 for none. A row past the end is brought back to the
// last: with 5 titles, 7 becomes 4. The page is not touched.
int SectionEditor::NoLevels(int firstSelected) {
    if (lines_.empty()) return -1;
    FillLines();
    Changed();
    if (firstSelected < 0) return -1;
    return std::min(firstSelected, TitleCount() - 1);
}

}  // namespace fb2
