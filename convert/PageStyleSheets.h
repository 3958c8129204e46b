#pragma once
// The style sheets a page names in its own folder, for the office suite: the
// suite would read each whole, with whatever it imports or loads from another
// place. In the page the suite reads they stand as style blocks of the page
// itself, which its cleaning of outside loads then reaches as it reaches the
// page's own blocks.
#include <string>

namespace convert {

// The page with each link to a style sheet of its folder (or below it) that
// is there replaced by a style block holding the sheet's rules, and each
// rule of its style blocks that imports such a sheet replaced by that
// sheet's rules (a sheet imported deeper than that is left out). `folder` is
// the page's folder (a program path).
std::string WithOwnStyleSheetsInside(const std::string& html, const std::string& folder);

}  // namespace convert
