#pragma once
// The places of the source view where reading came to rest, stepped
// through back and forth with "previous position" and "next position"; a
// book view that is ready starts a new history.
#include <string>

#include "platform/html/Dom.h"

namespace kyr {

inline constexpr int ReadingPositionsMax = 40;

// Records where the view is scrolled to: reset starts a new history; a move
// of less than a pixel from the current place is not recorded (unless
// `add`); a full history drops its oldest place.
void RememberReadingPosition(html::Document& doc, bool add, bool reset);
// "up": the previous place, "down": the next; at an end it beeps.
void GoToPositionInHistory(html::Document& doc, const std::string& direction);

}  // namespace kyr
