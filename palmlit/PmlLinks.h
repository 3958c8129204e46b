#pragma once
// The book's internal links and their targets as numbered PML links and
// anchors; anchors that no link points to lose their tags.
#include <string>

namespace palmlit {

// Each link "<A href=#name>" whose target "<A name=name>" exists (the whole
// name, any letter case) becomes \q="#lN" + text + \q, and the target
// \Q="lN" + its text; the "</A>" tags stay for the later tag removal. One
// number per target, counted in the order of the links. Links without a
// target keep their HTML. Then every "<A id=" anchor is unwrapped.
void PalmReaderMakeBookmarks(std::string& text);

// Every "<A id=...>text</A>" becomes its text; an "<A id=" without ">" or
// "</A>" after it ends the step there.
void UnwrapAnchorsWithoutLinks(std::string& text);

}  // namespace palmlit
