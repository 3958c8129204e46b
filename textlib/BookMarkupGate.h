#pragma once
// The gate that every book crosses where its opening hands it to the
// session, whatever road it came by. Its markup keeps only what a book
// holds: the elements of the book dialect and of a plain page, with the
// attributes that shape them, links to places in the book, to its folder's
// files or to web and mail addresses, and pictures and backgrounds of its
// own folder. Scripts, event handlers, frames, objects, forms, vector
// drawings, comments and anything that loads from another place go; a
// style's addresses of other places become none. The markup is read as the
// book view's engine reads it, so that what the gate keeps is what the view
// gets; a clean book passes unchanged, byte for byte.
#include <string>
#include <vector>

namespace textlib {

struct BookMarkupCleaning {
    bool Changed = false;
    // The addresses of the pictures of other places that were left out, in
    // their order.
    std::vector<std::string> LeftOutPictures;
};

BookMarkupCleaning CleanBookMarkup(std::string& html);

// True for a link's address that a book keeps: a place in the book, a file
// of its own folder, or a web or mail address.
bool IsKeptLinkAddress(const std::string& address);

}  // namespace textlib
