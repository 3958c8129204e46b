#pragma once
// The inline tags (I, B, SUB, SUP, U) of a paragraph as its lines are
// fitted and written: the tags open while the fitter scans, their state at
// the last blank, and lines made self-contained (open tags closed at the
// line end and opened again on the next line, crossed tags repaired,
// unmatched closing tags dropped).
#include <string>
#include <string_view>

namespace lrf {

void ResetLrsTagStacks();
// Called by the fitter for every tag it meets.
void UpdateOpenTags(std::string_view tag);
void RemoveLastOpenTag(const std::string& tag);
void SaveTagStateAtBlank();
void RestoreTagStateAtBlank();
// Makes one written line of the paragraph style self-contained.
void BalanceLrsLineTags(std::string& line);

}  // namespace lrf
