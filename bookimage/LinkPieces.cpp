/*
 * Turns a captured page with links into picture pieces and the html that shows them. MapLinkedPage
 * measures the line boxes of the links and lists rectangles from the top of the page down;
 * SaveLinkPieces then cuts, processes and saves them, and writes the references once all the files
 * exist. The cutter carries its last box, the covered height and an open-line flag from one link
 * to the next, so links must be taken in page order. The link index belongs to the caller and is
 * moved on as links are placed.
 */
#include "bookimage/LinkPieces.h"

#include <cmath>

#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PagePictures.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/imaging/Imaging.h"

namespace bookimage {

namespace {

// More links than this on one page are left for the next call.
constexpr int32_t MostLinksPerPage = 500;
// A link's first line nearer the view's top than this gets no strip above.
constexpr int32_t StripAboveLeast = 6;
constexpr int32_t ColouredPieceCount = 64;

int32_t Whole(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// Edges are kept instead of sizes because the cutter compares the right and bottom of one box with
// the left and top of the next.
struct Box {
    int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
};

Box BoxOf(const html::Rect& r) {
    return {r.Left, r.Right(), r.Top, r.Bottom()};
}

// The page geometry and margins one call reads.
struct PageFrame {
    double ViewWidth = 0, ViewHeight = 0;
    int32_t TextHeight = 0, ScrollTop = 0, Bottom = 0, ClientLeft = 0, ClientTop = 0;
    int32_t MarginLeft = 0, MarginRight = 0, MarginTop = 0;
    double TextWidth = 0;
};

PageFrame CurrentFrame() {
    const PaginationState& p = BookImage().Pages;
    const auto& s = core::Settings();
    // The values must follow the field order of PageFrame; the text width comes last and is
    // computed below.
    PageFrame f{p.PageViewWidth,      p.PageViewHeight,  p.PageTextHeight, p.PageScrollTop,
                p.PageBottom,         p.PageClientLeft,  p.PageClientTop,  s.BookImgLeftMargin,
                s.BookImgRightMargin, s.BookImgTopMargin};
    // A view 600 wide with side margins of 20 and 20 leaves 560 for text; a link box at least that
    // wide fills its line.
    f.TextWidth = f.ViewWidth - f.MarginLeft - f.MarginRight;
    return f;
}

// How many links from `first` lie wholly on the page.
int32_t LinksOnPage(const html::ElementCollection& links, int32_t first, int32_t count,
                    const PageFrame& f) {
    int32_t n = 0;
    while (n <= MostLinksPerPage && first + n < count) {
        const html::Element* link = links.Item(first + n);
        if (!link) break;
        const int32_t top = link->OffsetTop() + f.ClientTop;
        // Counting ends at the first link that begins above the view or ends below the page, and
        // links after it are not looked at. A link broken by the page end is therefore not counted
        // here.
        if (top < f.ScrollTop || top + link->OffsetHeight() > f.Bottom) break;
        ++n;
    }
    return n;
}

struct LinkHtml {
    std::string Anchor, Open;
};

LinkHtml HtmlOfLink(const html::ElementCollection& links, const html::ElementCollection& anchors,
                    int32_t index) {
    // Anchors and links are read at the same index, so the two collections must run in parallel. A
    // missing element gives an empty name or address instead of ending the page.
    const html::Element* anchor = anchors.Item(index);
    const html::Element* link = links.Item(index);
    return {"<A name=" + (anchor ? anchor->Name() : std::string()) + "></A>",
            "<A href=\"" + (link ? link->GetAttribute("href") : std::string()) + "\">"};
}

std::vector<Box> LineBoxes(html::Document& doc, const html::Element* link) {
    // A link broken over three lines gives three boxes. No link, or one the range cannot move to,
    // gives none; the cutting loops then make no piece for it and go on.
    html::TextRange range = html::GetSelection(&doc).CreateRange();
    std::vector<Box> boxes;
    if (!link || !range.MoveToElementText(link)) return boxes;
    for (const html::Rect& r : range.GetClientRects()) boxes.push_back(BoxOf(r));
    return boxes;
}

// The cutting of one page; the two variants share the state of the call.
class PageCutter {
  public:
    PageCutter(html::Document& doc, const html::ElementCollection& links,
               const html::ElementCollection& anchors, int32_t& linkIndex)
        : doc_(doc), links_(links), anchors_(anchors), index_(linkIndex), f_(CurrentFrame()) {}

    std::vector<LinkPiece> Cut(int32_t linkCount, bool rotated) {
        // Box heights count from below the top margin, so the margin lies at negative y: a margin
        // of 20 becomes the piece (0, -20, view width, 20).
        if (f_.MarginTop > 0) Piece(0, -f_.MarginTop, f_.ViewWidth, f_.MarginTop);
        n_ = LinksOnPage(links_, index_, linkCount, f_);
        for (int32_t k = 1; k <= n_; ++k) {
            k_ = k;
            if (!(rotated ? CutRotatedLink() : CutUprightLink())) break;
            // Leaving before the increment keeps the index on the last link placed: starting at 7
            // with three links, it ends at 9.
            if (k + 1 > n_) break;
            lineBottom_ = cur_.Bottom;
            ++index_;
        }
        // The pieces are moved out, so a cutter serves for one call.
        return std::move(pieces_);
    }

  private:
    void Piece(double x, double y, double w, double h, const std::string& opening = "") {
        pieces_.push_back({Whole(x), Whole(y), Whole(w), Whole(h), opening});
    }
    int32_t Rest() const {
        // Height left under the last box: a view of 800, top margin 20, box bottom 700 and client
        // top 2 leave 800 - 20 - 701 - 2 = 77. Callers skip a result of zero or less.
        return Whole(f_.ViewHeight - f_.MarginTop - (cur_.Bottom + 1) - f_.ClientTop);
    }
    // A box that is only an empty leftover at a line's end: the link's text
    // begins on the next line, whose box takes its place.
    bool ReplaceLeftover(const std::vector<Box>& boxes, size_t i, const html::Element* link) {
        // A box starting at or beyond the text width holds no visible text. Without a following
        // box there is nothing to put in its place, and it is kept.
        if (i + 1 >= boxes.size() || cur_.Left < f_.TextWidth) return false;
        // Left and width come from the element, top and bottom from the next line. True tells the
        // caller that the next box is already used and must be stepped over.
        cur_.Left = link->OffsetLeft() + f_.ClientLeft;
        cur_.Right = cur_.Left + link->OffsetWidth();
        cur_.Top = boxes[i + 1].Top;
        cur_.Bottom = boxes[i + 1].Bottom;
        return true;
    }
    // The rest of the previous link's line, or the gap to this link on it.
    void CoverAfterPreviousLink(const Box& first) {
        // cur_ still holds the last box of the previous link here. On the same line only the gap
        // is cut: an end at 200 and a start at 260 give a piece 60 wide.
        const int32_t h = cur_.Bottom - cur_.Top;
        if (first.Top == cur_.Top) {
            Piece(cur_.Right, cur_.Top, first.Left - cur_.Right, h);
            return;
        }
        if (f_.ViewWidth - cur_.Right > 0)
            Piece(cur_.Right, cur_.Top, f_.ViewWidth - cur_.Right, h);
        // The new link starts on another line, so the open line is closed at its bottom. Clearing
        // the flag lets LeftOfFirstLine add the strip between the lines and the text before the
        // link; on a shared line both are already covered.
        covered_ = lineBottom_;
        continued_ = false;
    }
    void LeftOfFirstLine(size_t i) {
        if (i != 0) return;
        // Text between the covered height and the link becomes one full-width strip: covered to
        // 100 and a link at 140 give a strip 40 high. Gaps of up to 2 pixels count as line spacing
        // and get none.
        if (cur_.Top >= StripAboveLeast && cur_.Top > lineBottom_ + 2)
            Piece(f_.ClientLeft, covered_, f_.ViewWidth, cur_.Top - covered_);
        if (cur_.Left - f_.ClientLeft > f_.MarginLeft + 2)
            Piece(f_.ClientLeft, cur_.Top, cur_.Left - f_.ClientLeft, cur_.Bottom - cur_.Top);
    }
    void LinkBoxPiece(const std::string& opening) {
        const int32_t width = cur_.Right - cur_.Left, h = cur_.Bottom - cur_.Top;
        // A full line takes both margins with it. A link at the left edge takes the left margin:
        // left 20, width 100 and margin 20 give x 0 and width 120. A link further in keeps its own
        // box, as the text before it has its own piece.
        if (f_.TextWidth <= width)
            Piece(cur_.Left - f_.MarginLeft, cur_.Top, f_.ViewWidth, h, opening);
        else if (cur_.Left - f_.ClientLeft >= f_.MarginLeft + 2)
            Piece(cur_.Left, cur_.Top, width, h, opening);
        else
            Piece(cur_.Left - f_.MarginLeft, cur_.Top, width + f_.MarginLeft, h, opening);
    }
    // False when the page ends inside this link (the call is over).
    bool CutUprightLink() {
        const html::Element* link = links_.Item(index_);
        const LinkHtml h = HtmlOfLink(links_, anchors_, index_);
        const std::vector<Box> boxes = LineBoxes(doc_, link);
        const size_t count = boxes.size();
        for (size_t i = 0; i < count; ++i) {
            // Must come before cur_ is overwritten, since it measures from the end of the previous
            // link.
            if (i == 0 && continued_) CoverAfterPreviousLink(boxes[0]);
            cur_ = boxes[i];
            if (cur_.Right > f_.ViewWidth) cur_.Right = Whole(f_.ViewWidth);
            if (cur_.Top >= f_.TextHeight) return false;
            const bool useNext = ReplaceLeftover(boxes, i, link);
            if (!continued_) LeftOfFirstLine(i);
            // The named anchor goes with the first box alone; later lines repeat the link but not
            // the name, which must occur once.
            LinkBoxPiece((i == 0 ? h.Anchor : "") + h.Open);
            if (useNext) ++i;
            if (i == count - 1) covered_ = cur_.Bottom;
            // The box ends short of the right margin, so something stands beside it: with a view
            // of 600 and a margin of 20, this holds for a right edge below 582. If more links
            // follow, that area is left to CoverAfterPreviousLink, which knows where the next one
            // starts; for the last link it is cut here up to the view's edge.
            if (f_.ViewWidth - f_.MarginRight + 2 > cur_.Right) {
                if (!(k_ == n_ && i == count - 1)) {
                    if (k_ < n_) {
                        continued_ = true;
                        return true;
                    }
                    // The last link ends its line early while boxes remain: the index jumps to the
                    // end, so the bottom strip starts under this line, and last_ then ends the
                    // page.
                    last_ = true;
                    i = count - 1;
                }
                Piece(cur_.Right, cur_.Top, f_.ViewWidth - cur_.Right + 1, cur_.Bottom - cur_.Top);
            }
            // Under the last link one plain strip takes everything down to the page end.
            if (i == count - 1 && k_ == n_) {
                if (Rest() > 0) Piece(f_.ClientLeft, cur_.Bottom, f_.ViewWidth, Rest());
                if (last_) return false;
            }
            continued_ = false;
        }
        return true;
    }
    bool CutRotatedLink() {
        const html::Element* link = links_.Item(index_);
        const LinkHtml h = HtmlOfLink(links_, anchors_, index_);
        const std::vector<Box> boxes = LineBoxes(doc_, link);
        const size_t count = boxes.size();
        for (size_t i = 0; i < count; ++i) {
            cur_ = boxes[i];
            if (cur_.Top >= f_.TextHeight) return false;
            const bool useNext = ReplaceLeftover(boxes, i, link);
            // A link that begins on the strip where the previous one ended
            // shares that strip.
            if (!(i == 0 && k_ > 1 && covered_ == cur_.Bottom)) {
                if (i == 0 && cur_.Top >= StripAboveLeast && cur_.Top > lineBottom_ + 2)
                    Piece(f_.ClientLeft, covered_, f_.ViewWidth, cur_.Top - covered_);
                Piece(f_.ClientLeft, cur_.Top, f_.ViewWidth, cur_.Bottom - cur_.Top,
                      (i == 0 ? h.Anchor : "") + h.Open);
                if (useNext) ++i;
                if (i == count - 1) covered_ = cur_.Bottom;
            }
            if (i == count - 1 && k_ == n_ && Rest() > 0)
                Piece(f_.ClientLeft, cur_.Bottom, f_.ViewWidth, Rest());
        }
        return true;
    }

    html::Document& doc_;
    const html::ElementCollection& links_;
    const html::ElementCollection& anchors_;
    int32_t& index_;
    PageFrame f_;
    std::vector<LinkPiece> pieces_;
    // n_ is the number of links on the page and k_ the one in hand, from 1. lineBottom_ is the
    // bottom of the previous link's last box; covered_ is the height down to which pieces exist,
    // where the next strip begins.
    int32_t n_ = 0, k_ = 0, lineBottom_ = 0, covered_ = 0;
    // continued_ means the previous link left the rest of its line uncut; last_ means the page was
    // closed inside its last link.
    bool continued_ = false, last_ = false;
    Box cur_;
};

// The colour depth of a piece: pages reduced below 64 colours keep 64 for
// their pieces when pictures keep their colours.
ColourDepth PieceDepth(bool rotated) {
    const ColourDepth& page = BookImage().PageDepth;
    const auto& s = core::Settings();
    // With coloured pictures on, a page of 16 colours gets pieces of 64, while one of 256 keeps
    // its own depth. Rotated pieces take grey from the page, upright ones from the setting.
    if (s.BookImgColoredPictures != 1 || page.Count >= ColouredPieceCount) return page;
    const int32_t grey = rotated ? page.Grey : (s.BookImgGrayScale == 1 ? 1 : 0);
    return {ColouredPieceCount, page.Second, grey};
}

bool SavePiece(const LinkPiece& piece, const LinkPageRun& run, int32_t number) {
    imaging::Picture cut;
    // A rectangle that cannot be cut becomes one white pixel, so the piece numbers have no gap and
    // each reference finds its file.
    if (!cut.CutFrom(*run.Page, piece.X, piece.Y, piece.Width, piece.Height))
        cut.Create(1, 1, {255, 255, 255});
    // All pieces go through the same raw file. The old one is deleted first, or the wait below
    // could be satisfied by the previous piece.
    core::DeleteFiles(run.RawCapturePath);
    cut.Save(core::ToFsPath(run.RawCapturePath), "BMP");
    if (!WaitForPictureFile(run.RawCapturePath)) return false;
    const bool rotated = run.RotationAngle != 0;
    PageImager& im = *run.Imager;
    im.LoadBitmap(run.RawCapturePath);
    if (run.Equalize) im.Equalize();
    if (core::Settings().BookImgInvert == 1) im.Negative();
    const ColourDepth d = PieceDepth(rotated);
    im.ChangeColorDepth(d.Count, d.Second, d.Grey);
    if (run.RotationAngle > 0) im.Rotate(run.RotationAngle, imaging::WhiteColorValue);
    im.SetSaveFormat(imaging::PngSaveFormat);
    // The third piece of page 12 is saved as "12_3.png"; the reference is built later from the
    // same two numbers.
    const std::string path = core::Globals().TmpOutFolder + "\\" + std::to_string(run.PageNumber) +
                             "_" + std::to_string(number) + ".png";
    im.SaveBitmap(path);
    return WaitForPictureFile(path);
}

void AppendPieceReference(const LinkPiece& piece, const LinkPageRun& run, int32_t number,
                          std::string& pageList, std::vector<std::string>& pictureList) {
    pageList += piece.Opening;
    AppendPictureReference(pageList, run.Family, pictureList, run.PageNumber, number, "");
    // A non-empty opening marks a clickable piece, so the closing tag must depend on the same
    // test.
    if (!piece.Opening.empty()) pageList += "</A>";
}

}  // namespace

std::vector<LinkPiece> MapLinkedPage(html::Document& doc, const html::ElementCollection& links,
                                     const html::ElementCollection& anchors, int32_t& linkIndex,
                                     int32_t linkCount, bool rotated) {
    return PageCutter(doc, links, anchors, linkIndex).Cut(linkCount, rotated);
}

bool SaveLinkPieces(const std::vector<LinkPiece>& pieces, const LinkPageRun& run,
                    std::string& pageList, std::vector<std::string>& pictureList) {
    const auto count = static_cast<int32_t>(pieces.size());
    // All pictures are saved before the first reference is written, so a failure leaves the page
    // list and picture list as they were.
    for (int32_t j = 1; j <= count; ++j)
        if (!SavePiece(pieces[j - 1], run, j)) return false;
    const bool reversed = run.RotationAngle == 180 || run.RotationAngle == 270;
    for (int32_t j = 1; j <= count; ++j) {
        // A page turned upside down has its lowest strip on top: of five pieces the fifth is
        // listed first. The piece number goes along, so the file names still match.
        const int32_t m = reversed ? count - j + 1 : j;
        AppendPieceReference(pieces[m - 1], run, m, pageList, pictureList);
    }
    pageList += '\n';
    return true;
}

}  // namespace bookimage
