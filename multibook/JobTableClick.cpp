/*
 * Turns a click in the job table into a new current row and field in the job state, and opens or
 * closes the list that belongs to the clicked button. JobTableClick works out the row from the
 * element id, then one helper per kind of button moves CurrentFieldId from the button to the cell
 * it serves and places the list under that cell. CurrentRow, PreviousRow and InfoListField carry
 * over to the next click, which needs them to tell a second click from a first. The letter case,
 * word shift and genre functions further down do not touch the job state.
 */
#include "multibook/JobTableClick.h"

#include <algorithm>
#include <cmath>

#include "bookdoc/GenreLists.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextPrimitives.h"

namespace multibook {

namespace {

// Prefix is looked for anywhere in the clicked id. Field must be the exact name part of the cell's
// id, because InfoButton builds "Author_3" from it, and it is also the value kept in
// InfoListField.
struct InfoButtonDef {
    const char* Prefix;
    const char* Field;
    const char* ToolTip;
};
constexpr InfoButtonDef InfoButtons[] = {
    {"ButAut", "Author", "Click - replace author, Ctrl+Click - add author"},
    {"ButTit", "Title", "Click - replace title, Ctrl+Click - add title"},
    {"ButSer", "Serie", "Click - replace serie, Ctrl+Click - add serie"}};

bool Holds(const std::string& id, const char* part) {
    return id.find(part) != std::string::npos;
}

int ScrollTopOf(const html::Document& doc) {
    html::Element* body = doc.Body();
    return body ? body->ScrollTop() : 0;
}

// A field that is not in the document gives place 0, 0, so the list still opens.
ListPlace PlaceUnder(const html::Document& doc, const std::string& id, const ScreenMetrics& m) {
    html::Element* f = doc.GetElementById(id);
    if (!f) return {};
    return PlaceUnderField(f->OffsetLeft(), f->OffsetTop(), f->OffsetHeight(), ScrollTopOf(doc), m);
}

void InfoButton(MultiBookJobState& job, IJobTableWindow& window, IJobTableLists& lists,
                const html::Document* doc, const InfoButtonDef& b, const std::string& openFor,
                const ScreenMetrics& m) {
    // All three conditions are needed: the same field in another row, or a list that was hidden by
    // other means, must open the list and not close it. InfoListField was already cleared by this
    // click, so a third click opens the list again.
    if (openFor == b.Field && job.CurrentRow == job.PreviousRow && lists.InfoListShown()) {
        // The second click on the same button closes the list.
        window.HideInfoList();
        return;
    }
    job.CurrentFieldId = std::string(b.Field) + "_" + std::to_string(job.CurrentRow);
    const ListPlace at = doc ? PlaceUnder(*doc, job.CurrentFieldId, m) : ListPlace{};
    lists.ShowInfoList(job.CurrentRow, at, b.ToolTip);
    window.HideGenrePanel();
    job.InfoListField = b.Field;
}

void GenreButton(MultiBookJobState& job, IJobTableWindow& window, IJobTableLists& lists,
                 const html::Document* doc, const ScreenMetrics& m) {
    // Unlike the info list this one toggles on its shown state alone, since there is only one
    // genre button kind and no field to compare.
    if (lists.GenreListShown()) {
        window.HideGenrePanel();
        return;
    }
    job.CurrentFieldId = "Genre_" + std::to_string(job.CurrentRow);
    window.HideInfoList();
    lists.ShowGenreList(doc ? PlaceUnder(*doc, job.CurrentFieldId, m) : ListPlace{});
}

void CoverButton(MultiBookJobState& job, IJobTableWindow& window, IJobTableLists& lists,
                 html::Document* doc) {
    job.CurrentFieldId = "Cover_" + std::to_string(job.CurrentRow);
    HideTablePopups(window);
    const std::string chosen = lists.ChooseCoverPicture(job.CurrentRow);
    // A cancelled dialog or a vanished picture leaves the old cover in place.
    if (chosen.empty() || !core::FileExists(chosen)) return;
    // The row number came from an element id, so it is checked against the job before it is used
    // as an index.
    if (job.CurrentRow < 1 || job.CurrentRow > job.JobRowCount) return;
    // The row keeps the full path while the cell shows only the file name. CollectJobTable does
    // not read the cover cell back, so the short name does not replace the path.
    job.JobRows[job.CurrentRow].Cover = chosen;
    if (html::Element* cell = doc ? doc->GetElementById(job.CurrentFieldId) : nullptr)
        cell->SetAttribute("value", core::FileOperation(core::FaFileName, chosen));
}

}  // namespace

ListPlace PlaceUnderField(int offsetLeft, int offsetTop, int offsetHeight, int scrollTop,
                          const ScreenMetrics& m) {
    // Document pixels become window twips after the vertical scroll is taken off. With left 100,
    // top 50, height 20, scroll 30, edge 2 and 15 twips per pixel, Left is (100 + 2) * 15 = 1530
    // and Top is (70 + 2 - 30) * 15 = 630.
    return {(static_cast<float>(offsetLeft) + m.EdgeWidth) * m.TwipsPerPixelX,
            (static_cast<float>(offsetTop + offsetHeight) + m.EdgeWidth -
             static_cast<float>(scrollTop)) *
                m.TwipsPerPixelY};
}

bool JobTableClick(MultiBookJobState& job, IJobTableWindow& window, IJobTableLists& lists,
                   const TableClick& click, const ScreenMetrics& metrics) {
    // Taken before any handler runs, so the answer depends on the border state at the moment of
    // the click. The click itself is handled in either case.
    const bool goOn = !job.Edges.ResizeBarShown;
    job.CurrentFieldId.clear();
    // Ctrl is tested before Shift, so both keys together open the column view. Neither path
    // changes CurrentRow or PreviousRow; the view opens with the row of the last plain click still
    // set.
    if (click.Ctrl) {
        lists.ShowColumnView();
        return goOn;
    }
    if (click.Shift) {
        lists.ShowCellView();
        return goOn;
    }
    job.PreviousRow = job.CurrentRow;
    job.CurrentRow = -1;
    // Every plain click forgets the list's field; the button compares with
    // the field it had, so that its second click closes the list.
    const std::string openFor = job.InfoListField;
    job.InfoListField.clear();
    const std::string id = core::TrimBlanks(click.IdAtPointer);
    job.CurrentFieldId = id;
    // These ids leave at once with CurrentRow at -1, and open views and popups stay as they are.
    if (Holds(id, "Whole")) return goOn;
    const size_t bar = id.find('_');
    if (bar == std::string::npos) {
        CloseCellView(job, window);
        lists.LeaveColumnView();
        HideTablePopups(window);
        return goOn;
    }
    // "ButAut_3" gives row 3. Staying in the same row keeps the cell view and popups, which is
    // what lets a second click on a button find its list still shown.
    job.CurrentRow = static_cast<int32_t>(std::nearbyint(core::LeadingNumber(id.substr(bar + 1))));
    if (job.CurrentRow != job.PreviousRow) {
        CloseCellView(job, window);
        HideTablePopups(window);
    }
    // Asked for only after CloseCellView, which rebuilds part of the table, so that the helpers
    // measure the document as it is now.
    html::Document* doc = window.TableDocument();
    for (const InfoButtonDef& b : InfoButtons)
        if (Holds(id, b.Prefix)) {
            InfoButton(job, window, lists, doc, b, openFor, metrics);
            return goOn;
        }
    if (Holds(id, "ButGen"))
        GenreButton(job, window, lists, doc, metrics);
    else if (Holds(id, "ButCov"))
        CoverButton(job, window, lists, doc);
    return goOn;
}

FieldHit HitTestTextField(MultiBookJobState& job, const html::Document& doc,
                          const std::string& idAtPointer, const ScreenMetrics& m) {
    FieldHit hit;
    hit.Id = idAtPointer;
    hit.Row = RowNumberFromFieldId(job, &doc, idAtPointer);
    // Ids over captions or empty space give a row outside the job, and Extension then stays empty.
    if (hit.Row >= 1 && hit.Row <= job.JobRowCount)
        hit.Extension =
            core::LowerAnsi(core::FileOperation(core::FaExtension, job.JobRows[hit.Row].InputFile));
    job.CurrentFieldId = hit.Id;
    job.CurrentRow = hit.Row;
    for (const char* word : {"Author", "Title", "Genre", "Serie", "Shelf"})
        hit.TextField |= Holds(hit.Id, word);
    bool positioned = false;
    // Wider than the text field words: the input file and cover cells get a place for a menu or
    // list but do not count as text fields.
    for (const char* word : {"InpFile", "Author", "Title", "Genre", "Serie", "Cover", "Shelf"})
        positioned |= Holds(hit.Id, word);
    if (positioned && doc.GetElementById(hit.Id)) {
        hit.HasPlace = true;
        hit.Place = PlaceUnder(doc, hit.Id, m);
    }
    return hit;
}

bool RunTableCommand(MultiBookJobState& job, html::Document& doc, const std::string& idAtPointer,
                     const std::string& command) {
    // The default metrics will do because the place is not used here. The hit test still sets
    // CurrentFieldId and CurrentRow, even when the command is refused.
    if (!HitTestTextField(job, doc, idAtPointer, {}).TextField) return false;
    html::ExecCommand(&doc, command);
    return true;
}

std::string ChangeLetterCase(const std::string& text, bool upper, int codePage) {
    const unsigned char* table =
        upper ? winapi::UpperCaseTable(codePage) : winapi::LowerCaseTable(codePage);
    std::string out = text;
    // One byte maps to one byte, so the length stays the same. The cast to unsigned char keeps
    // letters above 127 from becoming negative indexes.
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

std::string ShiftWordsLeft(const std::string& text) {
    // The cleaned copy only supplies the words; replacements are made in the text as it was given,
    // which keeps its own spacing.
    std::string list = core::ReplaceText(text, "&nbsp;", " ");
    textlib::CollapseRepeatedSymbol(list, " ", "", true);
    const std::vector<std::string> words = core::SplitAt(core::TrimBlanks(list), ' ');
    if (words.size() <= 1 || words[0].empty()) return text;
    std::string out = text;
    size_t start = 0;
    const size_t n = words.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t at = core::FindNoCaseAscii(out, words[i], start);
        if (at == std::string::npos) continue;
        const std::string& with = i + 1 == n ? words[0] : words[i + 1];
        out.replace(at, words[i].size(), with);
        if (i + 1 == n) break;
        // Searching goes on behind the word just put in. In "one two three" the first step gives
        // "two two three", and a search from 0 would hit the new "two" again; from 3 it finds the
        // old one, and the result is "two three one".
        start = at + with.size();
    }
    return out;
}

// The same twelve words as the makers' genre list.
const std::vector<std::string>& DefaultMultiBookGenres() {
    return bookdoc::DefaultMakerGenres();
}

std::vector<std::string> LoadMultiBookGenres(const std::string& path) {
    std::vector<std::string> genres;
    for (std::string line : core::SplitAt(core::ReadWholeFile(path), '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = core::TrimBlanks(line);
        if (!line.empty()) genres.push_back(line);
    }
    return genres;
}

void SaveMultiBookGenres(const std::string& path, const std::vector<std::string>& genres) {
    // The file is deleted first, so an empty list ends with no file at all.
    core::FileOperation(core::FaDeleteFiles, path);
    if (genres.empty()) return;
    std::string text;
    for (const std::string& g : genres) text += g + "\r\n";
    core::WriteWholeFile(path, text);
}

void WriteDefaultMultiBookGenres(const std::string& path) {
    SaveMultiBookGenres(path, DefaultMultiBookGenres());
}

std::string AddGenreToList(std::vector<std::string>& genres, const std::string& fieldValue) {
    const std::string word = core::TrimBlanks(fieldValue);
    if (word.empty())
        return core::Msg("no word in the \"genre\" box - nothing added",
                         "нет слова в поле \"genre\" - ничего не добавлено");
    // Letter case is ignored, so "Drama" is refused when "drama" is listed, and the spelling
    // already there stays.
    for (const std::string& g : genres)
        if (core::LowerAnsi(g) == core::LowerAnsi(word))
            return core::Msg("the word ", "слово ") + core::Utf8Text(word) +
                   core::Msg(" is already in the list", " уже есть в списке");
    genres.insert(genres.begin(), word);
    return "";
}

std::string RemoveGenres(std::vector<std::string>& genres, const std::vector<int>& selected) {
    if (selected.empty())
        return core::Msg("nothing selected - nothing removed",
                         "ничего не выбрано - нечего убирать");
    std::vector<int> order = selected;
    // Highest index first, because each erase moves the later words down. Removing 1 and 3 from a,
    // b, c, d takes d, then b, and leaves a, c.
    std::sort(order.rbegin(), order.rend());
    for (int i : order)
        if (i >= 0 && i < static_cast<int>(genres.size())) genres.erase(genres.begin() + i);
    return "";
}

std::string TakeGenre(std::vector<std::string>& genres, int index, const std::string& current,
                      bool ctrl) {
    if (index < 0 || index >= static_cast<int>(genres.size())) return current;
    // Copied before the erase, which would otherwise destroy the word. With x, y, z, index 2 and
    // the field "x", the list becomes z, x, y; a Ctrl click returns "x, z" and a plain click "z".
    const std::string g = genres[index];
    genres.erase(genres.begin() + index);
    genres.insert(genres.begin(), g);
    const std::string now = core::TrimBlanks(current);
    return !ctrl || now.empty() ? g : now + ", " + g;
}

}  // namespace multibook
