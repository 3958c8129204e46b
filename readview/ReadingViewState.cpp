/*
 * Holds the one shared set of scroll figures and the rounding helpers.
 */
#include "readview/ReadingViewState.h"

#include <cmath>
#include <cstdlib>

namespace readview {

ReadingViewState& ReadingView() {
    static ReadingViewState state;
    return state;
}

void ResetReadingView() {
    ReadingView() = {};
}

bool AtPlace(int lineTop, int place) {
    return std::abs(lineTop - place) <= AlignSlack;
}

int RoundEven(double v) {
    // The default rounding mode sends 2.5 to 2 and 3.5 to 4.
    return static_cast<int>(std::nearbyint(v));
}

bool IntDivide(double a, double b, int& out) {
    const int d = RoundEven(b);
    // A b of 0.5 rounds to 0 and leaves out untouched; 7.5 by 2.5 gives 8 / 2 = 4.
    if (d == 0) return false;
    out = RoundEven(a) / d;
    return true;
}

}  // namespace readview
