#pragma once
// The checks every picture of a book from elsewhere crosses before the book
// shows it: the imaging layer must read it whole, by the kind its bytes show
// (whatever its name says). A picture that fails is left out of the book
// with the element that shows it, so that no empty frame stands in its
// place, and the opening names it with why.
#include <optional>
#include <string>
#include <vector>

#include "core/BookSession.h"

namespace imaging {
class Picture;
}

namespace bookdoc {

// Why the book may not show the picture the imaging layer has just tried to
// read (damaged, too large, or of no kind it reads).
core::LeftOutBecause WhyPictureRefused(const imaging::Picture& picture);
// Why the book may not show the picture file; none when the imaging layer
// reads it whole.
std::optional<core::LeftOutBecause> RefusedBookPicture(const std::string& path);

// The book's pictures of its own folder checked: a picture file the checks
// refuse goes from the folder and the IMG elements that show it from the
// book (their frames with them), and the session is told of each by the
// name the book gives it. A picture that is not there is left as it is. The files the book brought
// (the pictures packed in an own book file) are checked too where no element shows them. Pictures
// of other places are the gate's. False when the text did not change.
bool LeaveOutRefusedPictures(core::BookSession& book, std::string& html, const std::string& folder,
                             const std::vector<std::string>& broughtFiles = {});

}  // namespace bookdoc
