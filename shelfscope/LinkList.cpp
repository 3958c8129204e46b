/*
 * Reads a list file's bytes into name and URL pairs, writes them back, and does the arithmetic
 * behind dragging an entry and placing the rename box. Loading splits the text into lines, pairs
 * them and filters each pair by the kind of list; saving writes the same two-line form. Names and
 * URLs turn into UTF-8 on the way in and into the system code page on the way out. A drag runs
 * Press, Move and Release, and the pair that Release gives fits MoveLinkEntry's source and target.
 */
#include "shelfscope/LinkList.h"

#include <cmath>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"

namespace shelfscope {
namespace {

constexpr uint64_t MaxListFileBytes = 16ull << 20;
constexpr int NarrowAll = 4, NarrowScrolled = 20, BoxIndent = 2;

std::string TrimBlanks(const std::string& s) {
    return core::TrimBlanks(s);
}

// Lines end at CR LF or at a lone CR; a lone LF stays in its line.
std::vector<std::string> ListLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            line += text[i];
            continue;
        }
        // The LF of a CR LF is skipped here; otherwise it would begin the next line, as a lone LF
        // is kept as text.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        // A moved-from string has no specified value, so it is emptied before the next line is
        // gathered.
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::optional<LinkEntry> TakePair(std::string name, std::string url, LinkListKind kind) {
    url = TrimBlanks(url);
    if (kind == LinkListKind::SearchEngines) {
        name = TrimBlanks(name);
        // The length is taken in system code page bytes, not UTF-8: in a single-byte page a lone
        // Cyrillic letter counts as 1 and is dropped, though its UTF-8 form has two bytes.
        if (core::AnsiText(name).size() < 2) return std::nullopt;
    } else if (name.empty()) {
        // A library without a name stays in the list as a wholly empty entry. Its name is not
        // trimmed, so a name of blanks keeps its URL.
        url.clear();
    }
    return LinkEntry{name, url};
}

}  // namespace

const LinkListConfig& ConfigOf(LinkListKind kind) {
    static const LinkListConfig libraries{LinkListKind::Libraries,
                                          "Libraries.dat",
                                          "LibrariesDefault.dat",
                                          "Shelfscope \"Net Libraries List\"",
                                          false,
                                          ShelfscopeHelpWindow::Libraries};
    static const LinkListConfig search{
        LinkListKind::SearchEngines,     "Search.dat", "SearchDefault.dat",
        "Shelfscope \"Search Engines\"", true,         ShelfscopeHelpWindow::Search};
    return kind == LinkListKind::Libraries ? libraries : search;
}

std::vector<LinkEntry> LoadLinkList(const std::string& path, LinkListKind kind) {
    std::vector<LinkEntry> entries;
    std::string text;
    if (core::ReadWholeFileWithin(path, MaxListFileBytes, text) == core::ReadOutcome::Read) {
        std::vector<std::string> lines = ListLines(text);
        // An unpaired last line is dropped.
        for (size_t i = 0; i + 1 < lines.size(); i += 2) {
            auto entry = TakePair(core::Utf8Text(lines[i]), core::Utf8Text(lines[i + 1]), kind);
            if (entry) entries.push_back(*entry);
        }
    }
    // A file that was not read ends here too, so callers can rely on at least one entry.
    if (entries.empty()) entries.push_back({});
    return entries;
}

std::string LinkListText(const std::vector<LinkEntry>& entries, LinkListKind kind) {
    std::string text;
    bool trimNames = ConfigOf(kind).trimNames;
    for (const LinkEntry& e : entries) {
        text += core::AnsiText(trimNames ? TrimBlanks(e.name) : e.name) + "\r\n";
        // An empty URL still gets its line; without it the names and URLs after it would pair up
        // wrongly on the next load.
        text += core::AnsiText(TrimBlanks(e.url)) + "\r\n";
    }
    return text;
}

bool SaveLinkList(const std::string& path, const std::vector<LinkEntry>& entries,
                  LinkListKind kind) {
    return core::WriteWholeFile(path, LinkListText(entries, kind));
}

bool AcceptableLink(const std::string& title, const std::string& url) {
    if (url.empty() || title.find("Cannot find server") != std::string::npos) return false;
    return url.rfind("ftp", 0) == 0 || url.rfind("http", 0) == 0;
}

void MoveLinkEntry(std::vector<LinkEntry>& entries, int source, int target) {
    const int count = static_cast<int>(entries.size());
    if (source < 0 || source >= count || target < 0 || target >= count || source == target) return;
    LinkEntry moved = std::move(entries[source]);
    entries.erase(entries.begin() + source);
    // The erase has already closed the gap, so target is the entry's final index: moving 0 to 2 in
    // a, b, c, d gives b, c, a, d. The last index is then the end of the shortened list, a valid
    // place to insert.
    entries.insert(entries.begin() + target, std::move(moved));
}

void LinkDrag::Press(int currentRow, bool currentSelected) {
    pressed_ = true;
    busy_ = false;
    source_ = currentRow >= 0 && currentSelected ? currentRow : -1;
}

void LinkDrag::Move(double y) {
    if (busy_) return;
    moved_ = pressed_ && source_ != -1;
    lastY_ = moved_ ? y : -1;
}

std::optional<std::pair<int, int>> LinkDrag::Release(int topIndex, int count,
                                                     const RowGeometry& g) {
    busy_ = true;
    pressed_ = false;
    std::optional<std::pair<int, int>> move;
    if (moved_ && source_ >= 0) {
        // With the default geometry and first visible row 2, y = 50 gives (50 - 3.7) / 15 = 3.09,
        // rounded to 3, so row 5.
        int target =
            static_cast<int>(std::nearbyint((lastY_ - g.firstRowTop) / g.rowHeight)) + topIndex;
        if (target > count - 1) target = count - 1;
        // The lower bound comes last, so an empty list gives 0 and not -1.
        if (target < 0) target = 0;
        if (target != source_) move = std::make_pair(source_, target);
    }
    Reset();
    return move;
}

BoxPlace RenameBoxPlace(int row, int topIndex, int count, int listLeft, int listWidth,
                        int listHeight, const RowGeometry& g) {
    BoxPlace p;
    p.left = listLeft + BoxIndent;
    p.top = static_cast<int>(std::lround(g.rowHeight * (row - topIndex) + g.firstRowTop));
    // Ten rows of 15 from 3.7 end at 153.7: a list 160 high holds them all and the box is 4
    // narrower, while one 150 high makes it 20 narrower.
    bool allFit = g.rowHeight * count + g.firstRowTop <= listHeight;
    p.width = listWidth - (allFit ? NarrowAll : NarrowScrolled);
    return p;
}

}  // namespace shelfscope
