/*
 * Builds what goes with the finished Rocket page: the go-to menu, the list of named places and the
 * list of paragraph positions. RocketFcMakeGoToMenu has to run first, because it puts the menu
 * lines into the page and so shifts what follows; the names section it returns already allows for
 * that. RocketFcMakeHidxFile then writes the changed page and measures the paragraph positions on
 * it. The scanning helpers expect tags in the exact spelling of the Rocket page. Files that can't
 * be written are logged, not reported to the caller.
 */
#include "rocket/RocketIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bookdoc/HeadingMarks.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "rocket/RocketHtml.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace rocket {

namespace {

constexpr char CentreBlock[] = "<DIV ALIGN=\"CENTER\">";
constexpr char NamedAnchor[] = "<A NAME=";
constexpr size_t TitleReach = 100;
constexpr int32_t MenuTextLength = 32;

// Shows "label N%" when the percentage changes.
class IndexProgress {
  public:
    IndexProgress(const char* label, size_t total)
        : label_(label), total_(std::max<size_t>(total, 1)) {}
    // The total may be lower than the number of steps: those beyond it are silent. It is at least
    // 1, so the division holds. shown_ starts at SIZE_MAX, which no percentage shown equals, so
    // the first step can show even 0%.
    void Step() {
        const size_t percent = ++step_ * 100 / total_;
        if (percent == shown_ || percent > 100) return;
        shown_ = percent;
        core::ShowStatusBusy(label_ + std::to_string(percent) + "%");
    }

  private:
    std::string label_;
    size_t total_;
    size_t step_ = 0, shown_ = SIZE_MAX;
};

struct MenuEntry {
    std::string Name;
    size_t Target = 0;  // 1-based position in the page before the menu lines
    bool HasMenu = false;
    std::string Text;
};

// The start of a centred title block that holds the anchor, or the anchor.
size_t NameTarget(const std::string& page, size_t anchor) {
    // Only the reach is searched, so that many anchors cost one pass.
    const size_t from = anchor >= TitleReach - 1 ? anchor - (TitleReach - 1) : 0;
    // For an anchor at 500 this covers 401 to 499, and rfind takes the nearest centred opening
    // that lies wholly in that stretch.
    const size_t block = std::string_view(page).substr(from, anchor - from).rfind(CentreBlock);
    return block == std::string_view::npos ? anchor : from + block;
}

// A menu text as a reader reads it: no tags, soft hyphens or no-break
// spaces, blanks squeezed.
std::string PlainText(const std::string& markup) {
    std::string text = textlib::StripMarkup(markup, "");
    core::ReplaceAll(text, "&shy;", "");
    // No-break spaces turn into blanks before the trimming and squeezing, so an indent disappears
    // with them.
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    text = core::TrimBlanks(text);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return text;
}

// The end of the text after `from`: its block's end, the next block or name.
size_t BlockTextEnd(const std::string& page, size_t from) {
    // A stop that isn't found is npos and loses against the page size, so the result stays within
    // the page.
    size_t end = page.size();
    for (const char* stop : {"</DIV>", "</H2>", "<DIV", "<H2", NamedAnchor})
        end = std::min(end, page.find(stop, from));
    return end;
}

// True when the block that opens at `at` is a centred one or a heading: a
// line of a title.
bool OpensTitleLine(const std::string& page, size_t at) {
    return page.compare(at, std::strlen(CentreBlock), CentreBlock) == 0 ||
           page.compare(at, 3, "<H2") == 0;
}

// The text that follows an empty name, as a reader sees it there: its
// block's text, and the next blocks' while that is only a number ("1" above
// a note, "XIV" above a chapter's name), up to the next name. A chapter's
// name reads only the lines of its title: a bare numeral is the whole title.
std::string TextAfterName(const std::string& page, size_t from, bool chapter) {
    constexpr size_t ShortestName = 4;
    // Three rounds reach one block further, since a round ends at the next tag that opens or
    // closes a block. For a note's number 1 and a touching block See map, the rounds read 1, then
    // nothing between the end tag and the opening, then See map, which gives 1 See map.
    constexpr int MostBlocks = 3;
    std::string text;
    for (int block = 0; block < MostBlocks && text.size() < ShortestName; ++block) {
        const size_t end = BlockTextEnd(page, from);
        text = PlainText(text + " " + page.substr(from, end - from));
        if (end >= page.size() || page.compare(end, std::strlen(NamedAnchor), NamedAnchor) == 0)
            break;
        // A chapter's name may step over an end tag but stops at an opening that isn't a title
        // line, so the numeral XIV above body text stays XIV.
        if (chapter && page.compare(end, 2, "</") != 0 && !OpensTitleLine(page, end)) break;
        const size_t next = page.find('>', end);
        if (next == std::string::npos) break;
        from = next + 1;
    }
    return text;
}

std::string MenuText(const std::string& page, size_t anchor, size_t endTag, bool russianSystem) {
    std::string text = PlainText(page.substr(anchor, endTag + 4 - anchor));
    // The 1 steps over the quotation mark that AnchorTag writes before the name.
    const bool chapter = page.compare(anchor + std::strlen(NamedAnchor) + 1,
                                      std::strlen(RocketChapterName), RocketChapterName) == 0;
    // An empty name (a note's, a chapter's) is called by the text after it.
    if (text.empty()) text = TextAfterName(page, endTag + 4, chapter);
    int32_t length = MenuTextLength;
    text = textlib::ShortenTextAtWord(text, length, true, false);
    // Keeps the menu line from being blank when no text follows the name either.
    if (text.empty()) text = "no name";
    return russianSystem ? text : textlib::TransliterateCyrillic(text);
}

std::vector<MenuEntry> CollectAnchors(const std::string& page, bool russianSystem) {
    std::vector<MenuEntry> entries;
    const size_t lastEnd = page.rfind("</A>");
    IndexProgress progress("...preparing html...",
                           static_cast<size_t>(core::CountSubstring(page, NamedAnchor, true)));
    for (size_t pos = page.find(NamedAnchor); pos != std::string::npos;
         pos = page.find(NamedAnchor, pos)) {
        progress.Step();
        const size_t gt = page.find('>', pos);
        if (gt == std::string::npos) break;
        MenuEntry e;
        e.Name = textlib::GetAttributeValue(page.substr(pos, gt - pos + 1), "NAME", false);
        const size_t anchor = pos;
        pos = gt + 1;
        if (e.Name.empty()) continue;
        e.Target = NameTarget(page, anchor) + 1;
        // A heading's mark of its kind is a place, no entry of the menu.
        if (lastEnd != std::string::npos && lastEnd > anchor &&
            !bookdoc::IsHeadingMarkName(e.Name)) {
            // The last end tag lies behind this anchor, so the search on the next line can't come
            // back empty.
            e.HasMenu = true;
            e.Text = MenuText(page, anchor, page.find("</A>", anchor), russianSystem);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string QuotedName(const std::string& value) {
    return "\"" + value + "\"";
}

// Sorted as a sorted list box sorts: by the whole line, letter case aside.
std::string NamesSection(const std::vector<MenuEntry>& entries, size_t menuLength) {
    std::vector<std::string> lines;
    for (const MenuEntry& e : entries)
        lines.push_back(QuotedName(e.Name) + " " + std::to_string(e.Target + menuLength) + "\n");
    const unsigned char* fold = core::AnsiLowerTable();
    // The lines sort as text, so FcRbChapter10 comes before FcRbChapter2. The cast to unsigned
    // char keeps letters above 127 from giving a negative index into the table.
    std::stable_sort(lines.begin(), lines.end(),
                     [fold](const std::string& a, const std::string& b) {
                         return std::lexicographical_compare(
                             a.begin(), a.end(), b.begin(), b.end(), [fold](char x, char y) {
                                 return fold[static_cast<unsigned char>(x)] <
                                        fold[static_cast<unsigned char>(y)];
                             });
                     });
    std::string section = "[names " + std::to_string(lines.size()) + "]\n";
    for (const std::string& line : lines) section += line;
    return section;
}

std::string MenuPage(const std::string& pageName, const std::vector<MenuEntry>& entries) {
    std::string page = "<HTML><HEAD><TITLE>MenuMark</TITLE></HEAD><BODY>\n<DIV>\n";
    for (const MenuEntry& e : entries) {
        if (!e.HasMenu) continue;
        page += "<A HREF=" + QuotedName(pageName + "#" + e.Name) + " REL=" + QuotedName("toc") +
                ">" + e.Text + "</A><BR>\n";
    }
    return page + "</DIV>\n</BODY></HTML>";
}

constexpr char MenuIndexText[] = "[tags 0]\n\n[paragraphs 0]\n\n[names 0]\n";

// --- the paragraph state machine ---

enum class Block { None, Justify, Centre, Right };

// The state carried from tag to tag. Style gives an index into the context arrays below: plain 0,
// italic 1, bold 2, both 3, whichever of the two was opened first.
struct ParagraphState {
    bool Italic = false, Bold = false;
    Block Kind = Block::None;
    int Style() const { return (Italic ? 1 : 0) + (Bold ? 2 : 0); }
};

// The contexts of a block opening and of a line break in it, by style
// (plain, italic, bold, bold in italic).
constexpr int OpenJustify[] = {5, 7, 10, 22};
// The values in these arrays are row numbers in RocketTagTable, counted from 0, so arrays and
// table have to change together. The 24 here, a centred block in bold italic, is a row that lies
// in row 21, bold, which lies in row 6, italic.
constexpr int OpenCentre[] = {4, 12, 14, 24};
constexpr int OpenRight[] = {16, 17, 19, 26};
constexpr int BreakJustify[] = {28, 8, 11, 23};
constexpr int BreakCentre[] = {29, 13, 15, 25};
constexpr int BreakRight[] = {30, 18, 20, 27};
constexpr int TitleContext = 3;
constexpr int LooseBreakContext = 2;

// The context the tag writes, or -1.
int TagContext(const std::string_view tag, ParagraphState& s) {
    if (tag == "<I>" || tag == "</I>") s.Italic = tag == "<I>";
    if (tag == "<B>" || tag == "</B>") s.Bold = tag == "<B>";
    if (tag == "</DIV>") s.Kind = Block::None;
    // A title leaves no block kind behind, so a line break in it takes LooseBreakContext.
    if (tag == "<H2 ALIGN=\"CENTER\">") {
        s.Kind = Block::None;
        return TitleContext;
    }
    struct Opening {
        std::string_view Tag;
        Block Kind;
        const int* Contexts;
    };
    static constexpr Opening Openings[] = {{"<DIV ALIGN=\"JUSTIFY\">", Block::Justify, OpenJustify},
                                           {"<DIV ALIGN=\"CENTER\">", Block::Centre, OpenCentre},
                                           {"<DIV ALIGN=\"RIGHT\">", Block::Right, OpenRight}};
    for (const Opening& o : Openings) {
        if (tag != o.Tag) continue;
        s.Kind = o.Kind;
        // The style at this moment decides: a justified block opened inside italic gets 7, while
        // one opened plain gets 5 and an italic line break in it 8.
        return o.Contexts[s.Style()];
    }
    if (tag != "<BR>") return -1;
    switch (s.Kind) {
        case Block::Justify:
            return BreakJustify[s.Style()];
        case Block::Centre:
            return BreakCentre[s.Style()];
        case Block::Right:
            return BreakRight[s.Style()];
        default:
            return LooseBreakContext;
    }
}

std::string ParagraphLines(const std::string& page, size_t& count) {
    std::string lines;
    ParagraphState state;
    IndexProgress progress("...making hidx-file...",
                           static_cast<size_t>(std::count(page.begin(), page.end(), '<')) / 2);
    const std::string_view view(page);
    for (size_t pos = page.find('<'); pos != std::string::npos; pos = page.find('<', pos)) {
        progress.Step();
        const size_t gt = page.find('>', pos);
        if (gt == std::string::npos) break;
        const int context = TagContext(view.substr(pos, gt - pos + 1), state);
        if (context >= 0) {
            // The position is that of the character right after the tag, counted from 0: with the
            // closing bracket at 119 and context 5, the line reads 120 5.
            lines += std::to_string(gt + 1) + " " + std::to_string(context) + "\n";
            ++count;
        }
        pos = gt + 1;
    }
    return lines;
}

}  // namespace

const std::vector<std::string>& RocketTagTable() {
    // A row is a tag and the row number of the tag it lies in, -1 for the outermost. Row 8 is a
    // line break in row 7, a justified block in row 6, italic, in row 1, the body. The order is
    // therefore fixed: putting a row anywhere but at the end means renumbering the parents and the
    // context arrays.
    static const std::vector<std::string> table = {
        "<HTML> -1",
        "<BODY> 0",
        "<BR> 1",
        "<H2 ALIGN=\"CENTER\"> 1",
        "<DIV ALIGN=\"CENTER\"> 1",
        "<DIV ALIGN=\"JUSTIFY\"> 1",
        "<I> 1",
        "<DIV ALIGN=\"JUSTIFY\"> 6",
        "<BR> 7",
        "<B> 1",
        "<DIV ALIGN=\"JUSTIFY\"> 9",
        "<BR> 10",
        "<DIV ALIGN=\"CENTER\"> 6",
        "<BR> 12",
        "<DIV ALIGN=\"CENTER\"> 9",
        "<BR> 14",
        "<DIV ALIGN=\"RIGHT\"> 1",
        "<DIV ALIGN=\"RIGHT\"> 6",
        "<BR> 17",
        "<DIV ALIGN=\"RIGHT\"> 9",
        "<BR> 19",
        "<B> 6",
        "<DIV ALIGN=\"JUSTIFY\"> 21",
        "<BR> 22",
        "<DIV ALIGN=\"CENTER\"> 21",
        "<BR> 24",
        "<DIV ALIGN=\"RIGHT\"> 21",
        "<BR> 26",
        "<BR> 5",
        "<BR> 4",
        "<BR> 16",
    };
    return table;
}

// Filled by position, so the order has to be that of the fields in RocketWorkPaths.
RocketWorkPaths WorkPathsIn(const std::string& folder) {
    return {core::JoinPath(folder, "FcRbBook.html"), core::JoinPath(folder, "FcRbBook.hidx"),
            core::JoinPath(folder, "FcRbBook.info"), core::JoinPath(folder, "FcRbMenu.html"),
            core::JoinPath(folder, "FcRbMenu.hidx"), core::JoinPath(folder, "FcRbBook.rb")};
}

std::string RocketFcMakeGoToMenu(std::string& page, RocketWorkPaths& paths, bool russianSystem) {
    const std::vector<MenuEntry> entries = CollectAnchors(page, russianSystem);
    if (entries.empty()) return "[names 0]\n";
    std::string menuLines;
    for (const MenuEntry& e : entries) {
        if (e.HasMenu)
            menuLines += "<META NAME=" + QuotedName("rocket-menu") +
                         " CONTENT=" + QuotedName(e.Text + "=#" + e.Name) + ">\n";
    }
    // Worked out before the insertion, from the length of the menu lines. Targets count from 1,
    // and that extra one matches the line feed inserted ahead of the lines: a place at offset 500
    // has target 501, and with 200 characters of menu lines both its entry and its new offset are
    // 701.
    const std::string section = NamesSection(entries, menuLines.size());
    if (menuLines.empty()) {
        // Empty paths tell that no menu files were written, as when the names found are all
        // heading marks.
        paths.MenuPage.clear();
        paths.MenuIndex.clear();
        return section;
    }
    const size_t body = page.find("<BODY>");
    if (body != std::string::npos) page.insert(body + 6, "\n" + menuLines);
    const std::string pageName = core::FileOperation(core::FaFileName, paths.Page);
    // A failed menu page skips its index too and logs one entry; the names section is returned
    // either way.
    if (!core::WriteWholeFile(paths.MenuPage, MenuPage(pageName, entries)) ||
        !core::WriteWholeFile(paths.MenuIndex, MenuIndexText))
        core::WriteErrorLog("cannot write the Rocket go-to menu in " + paths.MenuPage);
    return section;
}

std::string HidxText(const std::string& page, const std::string& namesSection) {
    const std::vector<std::string>& table = RocketTagTable();
    std::string text = "[tags " + std::to_string(table.size()) + "]\n";
    for (const std::string& entry : table) text += entry + "\n";
    size_t count = 0;
    // The lines are gathered ahead of their heading, because the heading gives their number.
    const std::string lines = ParagraphLines(page, count);
    return text + "\n[paragraphs " + std::to_string(count) + "]\n" + lines + "\n" + namesSection;
}

void RocketFcMakeHidxFile(const std::string& page, const RocketWorkPaths& paths,
                          const std::string& namesSection) {
    if (!core::WriteWholeFile(paths.Page, page))
        core::WriteErrorLog("cannot write the Rocket page " + paths.Page);
    // With fewer than two opening brackets the page stands alone and no index is written.
    if (std::count(page.begin(), page.end(), '<') < 2) return;
    if (!core::WriteWholeFile(paths.Index, HidxText(page, namesSection)))
        core::WriteErrorLog("cannot write the Rocket index " + paths.Index);
}

}  // namespace rocket
