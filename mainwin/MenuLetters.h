#pragma once
// Reaching the menu bar from the keyboard. The book view's own Alt keys
// (Alt+T title, Alt+F plain text and the others) keep their letters: a top
// menu is underlined on a letter that no Alt key of the book takes, and a
// menu without such a letter ("File", "View") is reached by pressing Alt
// alone, which opens the bar at "File" for the arrow keys.
#include <string>

#include "mainwin/MainMenu.h"

namespace mainwin {

// The letter that opens top menu i with Alt (upper case), or 0 when every
// letter of its caption belongs to a book key.
char TopMenuLetter(int index);
// The caption with the toolkit's mark ("&") before the first occurrence of
// the letter (either case); other "&" doubled. Without the letter in the
// caption it is only escaped.
std::string CaptionWithMenuLetter(const std::string& caption, char letter);

// Alt pressed and released with nothing between (no other key, no button,
// the window kept the focus): what opens the menu bar.
class LoneAltKey {
  public:
    void KeyDown(bool isAlt);
    // True when this release ends a lone Alt press.
    bool KeyUp(bool isAlt);
    // A button pressed while Alt is down (Alt+click is the book's).
    void Interrupt() { armed_ = false; }
    // The window lost the focus: its release may never come here.
    void Reset() { armed_ = down_ = false; }

  private:
    bool armed_ = false, down_ = false;
};

}  // namespace mainwin
