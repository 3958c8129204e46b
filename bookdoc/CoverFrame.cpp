/*
 * Finds the cover picture in a book's HTML, cuts its tag out, works out where the cover frame's
 * parts go and passes a selected picture to the open export windows. The search gives back a path
 * and the exact text of the tag; IsCoverImageTag takes both, resolves the tag again and edits the
 * HTML only when the two still agree. Tag searches here are case-sensitive and expect upper-case
 * names. The layout functions change rectangles owned by the caller, while the takers are one
 * object shared by the whole program.
 */
#include "bookdoc/CoverFrame.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/BookdocMessages.h"
#include "bookdoc/MakerMessages.h"
#include "bookdoc/MakerText.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"

namespace bookdoc {

namespace {

// A text this long without "<H2" still has its cover near the start.
constexpr size_t NoHeadingLimit = 5000;
constexpr size_t NoHeadingSlack = 200;
// When this many of the program's own pictures come first, the search ends without a cover; a
// twelfth tag is not looked at.
constexpr int MostTagsLookedAt = 11;

std::string ResolveTagPicture(const std::string& tag) {
    const std::string src = TagAttribute(tag, "src");
    if (src.empty()) return "";
    return ResolveBookPicture(src);
}

void RemoveFirst(std::string& text, const std::string& piece) {
    size_t p = text.find(piece);
    if (p != std::string::npos) text.erase(p, piece.size());
}

bool ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
    size_t p = text.find(what);
    if (p == std::string::npos) return false;
    text.replace(p, what.size(), with);
    return true;
}

}  // namespace

// The HTML changes only when `remove` is set and a path is returned. On each empty result `tag` is
// empty too, because it is filled last.
std::string FindBookCoverPicture(std::string& html, std::string& tag, bool remove) {
    tag.clear();
    size_t p = html.find("<IMG");
    if (p == std::string::npos) return "";
    // Positions below are 0-based; the limit is the 1-based position of the
    // first heading, so a tag may start at most at limit - 1.
    size_t limit;
    size_t h2 = html.find("<H2");
    if (h2 != std::string::npos) {
        limit = h2 + 1;
    } else {
        // Without a heading the text must be longer than 5000 + 200 bytes: 5200 bytes give no
        // cover, while with 5201 a tag may start up to offset 4999.
        if (html.size() <= NoHeadingLimit + NoHeadingSlack) return "";
        limit = NoHeadingLimit;
    }
    std::string candidate;
    for (int i = 0; i < MostTagsLookedAt; ++i) {
        if (p + 1 > limit) return "";
        size_t gt = html.find('>', p);
        if (gt == std::string::npos) return "";
        std::string t = html.substr(p, gt - p + 1);
        const std::string id = TagAttribute(t, "id");
        if (id != "_TeachingLangBut_" && id != "_InLineImg_") {
            candidate = t;
            break;
        }
        p = html.find("<IMG", gt + 1);
        if (p == std::string::npos) return "";
    }
    if (candidate.empty()) return "";
    // Only the first foreign picture is tried. When its file does not exist the search ends and
    // does not go on to the next tag.
    const std::string path = ResolveTagPicture(candidate);
    if (path.empty() || !core::FileExists(path)) return "";
    tag = candidate;
    // An earlier tag with the same text would have been the candidate itself, so the first match
    // is the tag found.
    if (remove) RemoveFirst(html, candidate);
    return path;
}

bool IsCoverImageTag(std::string& html, const std::string& coverPath, const std::string& tag,
                     bool withWrapper) {
    // All checks come before the first edit, so a false result leaves the HTML as it was.
    if (coverPath.empty() || !core::FileExists(coverPath) || tag.empty()) return false;
    const std::string path = ResolveTagPicture(tag);
    if (path.empty() || !core::FileExists(path) || path != coverPath) return false;
    if (withWrapper) {
        const std::string wrapped = "<DIV align=center>" + tag + "</DIV>";
        if (html.find(wrapped) != std::string::npos) {
            RemoveFirst(html, wrapped);
            return true;
        }
        // A blank or "&nbsp;" beside the tag would hide the wrapper. One of each is taken from
        // either side, so "<DIV align=center> TAG&nbsp;</DIV>" becomes the wrapped form and is
        // found below.
        ReplaceFirst(html, tag + " ", tag);
        ReplaceFirst(html, " " + tag, tag);
        ReplaceFirst(html, tag + "&nbsp;", tag);
        ReplaceFirst(html, "&nbsp;" + tag, tag);
        if (html.find(wrapped) != std::string::npos) {
            RemoveFirst(html, wrapped);
            return true;
        }
    }
    RemoveFirst(html, tag);
    return true;
}

std::string CheckPictureForPreview(const std::string& path, float left, float top) {
    return MakerServices()->CheckPictureForPreview(path, left, top);
}

std::string CoverFromEditorFile(std::string& coverTag) {
    coverTag.clear();
    const std::string& file = core::CurrentBookFile();
    if (file.empty() || !core::FileExists(file)) return "";
    std::string html = core::ReadWholeFile(file);
    std::string tag;
    // The search runs on a local copy of the file, so nothing in the book changes. The tag goes
    // out letter for letter, as a later removal matches it as plain text.
    std::string path = FindBookCoverPicture(html, tag, false);
    if (!path.empty()) coverTag = tag;
    return path;
}

std::string CoverTagInBook(const std::string& coverPath) {
    if (coverPath.empty()) return "";
    std::string tag;
    return CoverFromEditorFile(tag) == coverPath ? tag : std::string();
}

std::string CoverFromDroppedFiles(const std::vector<std::string>& files) {
    if (files.empty()) return "";
    const std::string& path = files.front();
    if (CheckPictureForPreview(path) == "error") return "";
    return path;
}

void ArrangeCoverFrame(CoverFrameRects& r, float px) {
    const float w = 0.9f * r.Box.Width;
    // With the box at 100, "browse" at 1930 and px 15, the height is 0.9 * (1930 - 100 - 30) =
    // 1620. The hint is centred on the preview, so the preview's four values must be set first.
    const float h = 0.9f * (r.Browse.Top - r.Box.Top - 2 * px);
    r.Preview.Width = w;
    r.Preview.Height = h;
    r.Preview.Left = r.Box.Left + (r.Box.Width - w) / 2;
    r.Preview.Top = r.Caption.Top + r.Caption.Height;
    r.Hint.Left = r.Preview.Left + (r.Preview.Width - r.Hint.Width) / 2;
    r.Hint.Top = r.Preview.Top + (r.Preview.Height - r.Hint.Height) / 2;
    r.Caption.Left = r.Box.Left + (r.Box.Width - r.Caption.Width) / 2;
}

PreviewBounds CoverPreviewBounds(const CoverFrameRects& r, float pxX, float pxY) {
    PreviewBounds b;
    b.LargestHeight = 0.9f * (r.Browse.Top - r.Box.Top - 8 * pxY);
    // The left margin of "browse" is kept free on both sides: a box 3000 wide with the button 200
    // inside it leaves 2600.
    b.LargestWidth = r.Box.Width - 2 * (r.Browse.Left - r.Box.Left);
    b.SmallestWidth = 30 * pxX;
    return b;
}

void ScalePictureToBounds(float& width, float& height, const PreviewBounds& b) {
    // The steps below divide by both sizes, so a picture without a size is left as it is.
    if (width <= 0 || height <= 0) return;
    // Both new sizes are passed by value and thus worked out from the old pair before either is
    // overwritten, which keeps the proportions.
    auto scaleTo = [&](float newWidth, float newHeight) {
        width = newWidth;
        height = newHeight;
    };
    if (b.LargestHeight > 0) scaleTo(width * b.LargestHeight / height, b.LargestHeight);
    if (width < b.SmallestWidth) scaleTo(b.SmallestWidth, height * b.SmallestWidth / width);
    if (b.LargestWidth > 0 && width > b.LargestWidth)
        scaleTo(b.LargestWidth, height * b.LargestWidth / width);
    // The height bound wins over the smallest width: 100 x 400 with height 200 and smallest width
    // 80 goes to 50 x 200, then 80 x 320, and here back to 50 x 200.
    if (b.LargestHeight > 0 && height > b.LargestHeight)
        scaleTo(width * b.LargestHeight / height, b.LargestHeight);
}

void CentreCoverPreview(CoverFrameRects& r, float px) {
    r.Preview.Left = r.Box.Left + (r.Box.Width - r.Preview.Width) / 2;
    r.Preview.Top = r.Caption.Top + r.Caption.Height + px;
    r.Hint.Left = r.Box.Left + (r.Box.Width - r.Hint.Width) / 2;
    r.Hint.Top = r.Box.Top + (r.Box.Height - r.Hint.Height) / 2 - 8 * px;
    r.Caption.Left = r.Box.Left + (r.Box.Width - r.Caption.Width) / 2;
}

CoverTakers& OpenCoverTakers() {
    // Built on the first call, so code that runs during static initialisation can use it whatever
    // the order of the source files.
    static CoverTakers takers;
    return takers;
}

namespace {
[[maybe_unused]] const bool CoverTakersListed = core::ListSlotsAtStart(&OpenCoverTakers);
}  // namespace

bool SetSelectedPictureAsCover() {
    const std::string path = GetSelectedPicturePath();
    if (path.empty()) return false;
    const CoverTakers& t = OpenCoverTakers();
    // IsBound is asked just before each call, so a window that closes while an earlier one takes
    // the picture is not called.
    for (const auto* take :
         {&t.Rocket, &t.Lit, &t.Palm, &t.Hiebook, &t.Fb2, &t.BookImg, &t.Franklin, &t.Imp})
        if (take->IsBound()) (*take)(path);
    return false;
}

std::vector<std::string> CoverFrameCaptions() {
    return {WinCaption(WinText::BookCoverPicture), WinCaption(WinText::DragAndDropPictureFile),
            WinCaption(WinText::Browse), WinCaption(WinText::Remove)};
}

}  // namespace bookdoc
