#pragma once
// Pages that hold links: the page is taken once and cut into rectangles so
// that every line box of a link is a picture of its own inside a link
// element, with the named anchor before the link, while the areas above,
// beside, between and below the links are plain pictures. Laid out one after
// another at the page width the pieces show the page unchanged.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace html {
class Document;
class ElementCollection;
}  // namespace html
namespace imaging {
class Picture;
}

namespace bookimage {

class PageImager;

// One rectangle of the page picture (view pixels). A clickable piece has
// its opening html ("<A name=..></A>" before a link's first piece, then
// "<A href=...>"); its reference is followed by "</A>".
struct LinkPiece {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    std::string Opening;
    bool operator==(const LinkPiece&) const = default;
};
// For test messages: "(x, y, width, height) opening".
inline std::ostream& operator<<(std::ostream& out, const LinkPiece& p) {
    return out << "(" << p.X << ", " << p.Y << ", " << p.Width << ", " << p.Height << ") "
               << p.Opening;
}

// The pieces of the page at the top of the view, in the order they are
// made, from the link at `linkIndex` on; `linkIndex` is left at the last link
// placed. Upright pages follow the text lines; rotated pages cut only
// full-width strips. The page geometry is read from the pagination state.
std::vector<LinkPiece> MapLinkedPage(html::Document& doc, const html::ElementCollection& links,
                                     const html::ElementCollection& anchors, int32_t& linkIndex,
                                     int32_t linkCount, bool rotated);

// What saving the pieces of one page needs.
struct LinkPageRun {
    const imaging::Picture* Page = nullptr;  // the page as captured, client coordinates
    PageImager* Imager = nullptr;
    int32_t PageNumber = 0;
    double RotationAngle = 0;
    bool Equalize = false;
    std::string Family;
    std::string RawCapturePath;
};

// Cuts, processes and saves every piece as "<page>_<piece>.png" in TmpOut and
// appends the page's html (and one line feed) to the page list; rotated
// pages by 180 or 270 degrees list their pieces last first. False when a
// picture file did not come (the run ends).
bool SaveLinkPieces(const std::vector<LinkPiece>& pieces, const LinkPageRun& run,
                    std::string& pageList, std::vector<std::string>& pictureList);

}  // namespace bookimage
