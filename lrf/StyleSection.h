#pragma once
// The <Style> section of an LRS book for the two reader models.
#include <string>

namespace lrf {

// The fixed face of the book styles on the Varnel model and of the fixed
// styles on both.
inline constexpr const char* VarnelFaceName = "Vellumin-Mid";

// Control characters that stand in for the texts no 8-bit code page holds:
// the four Japanese style labels and the face name.
inline constexpr char BookLabelMark = '\x01', PageLabelMark = '\x02', BlockLabelMark = '\x03',
                      TextLabelMark = '\x04', FaceMark = '\x05';
// Puts the texts in place of their marks in UTF-16LE bytes.
void ReplaceLrsStyleMarks(std::string& bytes);

// The section from "<Style>" to the line ends after "</Style>" as UTF-16LE
// bytes without a byte-order mark. With `useLoadedTable` the word spaces come
// from the table loaded now instead of one table per style.
std::string WriteLrsStyleSection(bool useLoadedTable);

}  // namespace lrf
