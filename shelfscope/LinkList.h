#pragma once
// The browser's two bookmark lists, net libraries and search engines: their
// files (a name line and a URL line per entry, each ending in CR LF, in the
// system code page), the links the browser may add, and the moves, renames
// and removals of their windows. Texts in memory are UTF-8.
#include <optional>
#include <string>
#include <vector>

#include "shelfscope/ShelfscopeHelp.h"

namespace shelfscope {

struct LinkEntry {
    std::string name;
    std::string url;
    bool operator==(const LinkEntry&) const = default;
};

enum class LinkListKind { Libraries, SearchEngines };

// What differs between the two lists.
struct LinkListConfig {
    LinkListKind kind;
    const char* listFile;
    const char* defaultFile;
    const char* caption;
    bool trimNames;             // names lose their blanks and one-character names are dropped
    ShelfscopeHelpWindow help;  // its pages in the folder's help table
};

const LinkListConfig& ConfigOf(LinkListKind kind);

// The entries of a list file; a list without any is one empty entry.
std::vector<LinkEntry> LoadLinkList(const std::string& path, LinkListKind kind);
bool SaveLinkList(const std::string& path, const std::vector<LinkEntry>& entries,
                  LinkListKind kind);
// The list file's bytes.
std::string LinkListText(const std::vector<LinkEntry>& entries, LinkListKind kind);

// False for a link the browser may not add: an empty URL, a title holding
// "Cannot find server", or a URL that begins neither with "ftp" nor "http".
bool AcceptableLink(const std::string& title, const std::string& url);

// Moves the entry at `source` to `target`; the ones between shift by one.
void MoveLinkEntry(std::vector<LinkEntry>& entries, int source, int target);

// The drag of an entry in the name list: rows are found from the pointer's
// position with a fixed row geometry and the list's first visible row.
struct RowGeometry {
    double rowHeight = 15;
    double firstRowTop = 3.7;
};

class LinkDrag {
  public:
    // A press over the list; the current row counts only when it is selected.
    void Press(int currentRow, bool currentSelected);
    void Move(double y);
    // The row the entry goes to, or nothing (no move, or no source row).
    std::optional<std::pair<int, int>> Release(int topIndex, int count, const RowGeometry& g = {});
    void Reset() { *this = LinkDrag(); }

  private:
    bool pressed_ = false;
    bool busy_ = false;
    int source_ = -1;
    double lastY_ = -1;
    bool moved_ = false;
};

struct BoxPlace {
    int left = 0, top = 0, width = 0;
};

// Where the rename box lies over a row: narrower by the scroll bar's room
// when the rows do not all fit.
BoxPlace RenameBoxPlace(int row, int topIndex, int count, int listLeft, int listWidth,
                        int listHeight, const RowGeometry& g = {});

}  // namespace shelfscope
