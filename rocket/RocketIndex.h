#pragma once
// The index files of a Rocket page: the .hidx index (the fixed tag table,
// every paragraph's offset and formatting context, the named targets) and the
// go-to menu (its page, its index and the menu lines in the book page).
// Offsets are byte offsets of the final page.
#include <string>
#include <vector>

namespace rocket {

// The 31 formatting contexts, each "tag parent".
const std::vector<std::string>& RocketTagTable();

// The work files of one book in TmpOut.
struct RocketWorkPaths {
    std::string Page, Index, Info, MenuPage, MenuIndex, Container;
};
RocketWorkPaths WorkPathsIn(const std::string& folder);

// Collects the named anchors of the page: writes the menu page and the menu
// index when an anchor has a text, puts the menu lines after "<BODY>" and
// gives the names section of the index. With names but no menu the two menu
// paths are emptied. `russianSystem` keeps Cyrillic menu texts.
std::string RocketFcMakeGoToMenu(std::string& page, RocketWorkPaths& paths, bool russianSystem);

// Writes the page and its index file (a page with fewer than two "<" gets
// none). An empty names section leaves the index without one.
void RocketFcMakeHidxFile(const std::string& page, const RocketWorkPaths& paths,
                          const std::string& namesSection);

// The index file's text (without the writing).
std::string HidxText(const std::string& page, const std::string& namesSection);

}  // namespace rocket
