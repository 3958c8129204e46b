#pragma once
// The resize rules of the notes and links window in twips: the two list groups
// share any gained width equally, the lists and their frames take any gained
// height, the rows below them move down, and the window never gets smaller
// than it opened.
#include <map>
#include <string>

namespace notes {

struct TwipsRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipsRect&) const = default;
};
using NotesLayoutTable = std::map<std::string, TwipsRect>;

// The controls at the window's design size (client area 4545 x 4065).
const NotesLayoutTable& DesignLayout();

// The outer size the window is given: never below its opening size.
struct TwipsSize {
    double Width = 0, Height = 0;
};
TwipsSize SnapToMinimum(TwipsSize size, TwipsSize minimum);

// The controls after the outer size changed by dW x dH since the last layout.
NotesLayoutTable ArrangeControls(const NotesLayoutTable& laidOut, double dW, double dH,
                                 double twipsPerPixelX);

}  // namespace notes
