#pragma once
// Small services of the page-image maker: the colour depth of the page
// pictures and its raise for pages that show coloured elements, the cover
// entry at the head of the page list, and the outside viewer Quireview that
// shows a made book.
#include <string>
#include <vector>

#include "bookimage/BookImageState.h"

namespace bookimage {

// The book's colour depth from the screen colours and grey-text options,
// copied into the page's set.
void SetColourDepthParameters();
// Once per page, with the page's top and bottom in document pixels: a page
// that shows a coloured element gets 64 colours (true); otherwise the book's
// set (false).
bool AdjustPageColourDepth(double pageScrollTop, double pageBottom);
// True when pages that show coloured elements get more colours than the
// book's set (keep colours on, a device that marks them, fewer colours
// set); the set they get.
bool PagesKeepColours();
ColourDepth ColouredPageDepth();

// The cover made from `coverSource` at the head of the page list, in the
// form of the device family ("Kavo Reader", "Kavo Varnel", "GEB", "Hiebook",
// "REB"); "REB" also lists the cover's path. No cover adds nothing.
void AddCoverToImageBook(std::string& pageList, const std::string& family,
                         std::vector<std::string>& pictureList, const std::string& coverSource,
                         const std::string& device);

// The viewer's program in the program folder ("" when it is missing).
std::string QuireviewProgram();
// Starts the viewer on a book and keeps its process; false (nothing started)
// when the viewer is missing.
bool StartQuireview(const std::string& bookPath);
// Ends the viewer this program started, if it still runs as our child.
void CloseQuireview();
bool CheckForPublisherTools();

}  // namespace bookimage
