#include "mainwin/MenuLetters.h"

#include <cctype>

namespace mainwin {
namespace {

// File, Edit, Format, Insert, View, Go, Tools, Convertors, Make eBooks,
// Configuration, Help. The book's Alt keys hold F, E, T, S, P, V, A, C, U, L,
// G, X, I, Q, W and Z: "File", "View" and one of "Go" and "Tools" (both on O)
// and one of "Insert", "Convertors" and "Configuration" (N and R for three)
// are left without a letter; Alt alone reaches them.
const char Letters[TopMenuCount] = {0, 'D', 'M', 'N', 0, 0, 'O', 'R', 'B', 0, 'H'};

}  // namespace

char TopMenuLetter(int index) {
    return index >= 0 && index < TopMenuCount ? Letters[index] : 0;
}

std::string CaptionWithMenuLetter(const std::string& caption, char letter) {
    std::string out;
    bool marked = letter == 0;
    for (char c : caption) {
        if (c == '&') out += '&';
        const bool isLetter = std::toupper(static_cast<unsigned char>(c)) ==
                              std::toupper(static_cast<unsigned char>(letter));
        if (!marked && isLetter) {
            out += '&';
            marked = true;
        }
        out += c;
    }
    return out;
}

void LoneAltKey::KeyDown(bool isAlt) {
    // Auto-repeat of a held Alt keeps the press lone.
    if (isAlt) {
        if (!down_) armed_ = true;
        down_ = true;
        return;
    }
    armed_ = false;
}

bool LoneAltKey::KeyUp(bool isAlt) {
    if (!isAlt) return false;
    const bool lone = armed_ && down_;
    armed_ = false;
    down_ = false;
    return lone;
}

}  // namespace mainwin
