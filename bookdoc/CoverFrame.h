#pragma once
// The cover picture of the export windows: the search for the book's cover in
// the book HTML, the removal of the cover's IMG tag before an export, the
// layout of the cover frame, and the hand-over of a picture selected in the
// editor to the open export windows. The frame itself is a control of
// bookdoc/forms.
#include <functional>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace bookdoc {

// The full path of the book's cover picture: the first IMG near the start of
// the book, before the first "<H2", that is not one of the program's own
// inline pictures, when its file exists. The tag found goes out in `tag`; with
// `remove` set the tag is taken out of the HTML.
std::string FindBookCoverPicture(std::string& html, std::string& tag, bool remove);

// True when the tag shows the cover picture (its src resolves to the cover
// path exactly); the tag, and with `withWrapper` its centred DIV, is then
// taken out of the HTML.
bool IsCoverImageTag(std::string& html, const std::string& coverPath, const std::string& tag,
                     bool withWrapper);

// "" when the preview can show the picture's format; otherwise "error", after
// the user was told (the box at left, top in twips; 0 centres it). The
// picture services do the check.
std::string CheckPictureForPreview(const std::string& path, float left = 0, float top = 0);

// The captions the cover frame shows in every export window that has one
// (for the windows' help tables).
std::vector<std::string> CoverFrameCaptions();

// The cover found in the book file the editor holds; the tag goes out in
// coverTag (empty when there is no cover). Every export window finds the
// book's cover through this, on opening and after every book load.
std::string CoverFromEditorFile(std::string& coverTag);

// The IMG tag by which the book shows the given picture as its cover, or ""
// when the book's cover is another picture (or none).
std::string CoverTagInBook(const std::string& coverPath);

// The first file of dropped data as the cover path, or "" when its format is
// not accepted (the user was told).
std::string CoverFromDroppedFiles(const std::vector<std::string>& files);

// --- layout ---

struct FrameRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const FrameRect&) const = default;
};

struct CoverFrameRects {
    FrameRect Preview, Box, Caption, Hint, Browse, Remove;
};

// The empty frame: the preview fills nine tenths of the box above the
// buttons, the hint is centred on it and the caption on the box. `px` is the
// length of one pixel in the rectangles' unit (vertical).
void ArrangeCoverFrame(CoverFrameRects& r, float px);

// The bounds within which a picture is scaled for the preview.
struct PreviewBounds {
    float SmallestWidth = 0, LargestWidth = 0, LargestHeight = 0;
};
PreviewBounds CoverPreviewBounds(const CoverFrameRects& r, float pxX, float pxY);

// A picture's size scaled for the preview, proportions kept: first to the
// largest height, then widened to the smallest width, narrowed to the largest
// width and lowered to the largest height.
void ScalePictureToBounds(float& width, float& height, const PreviewBounds& bounds);

// The shown preview (its size kept), hint and caption centred on the box.
void CentreCoverPreview(CoverFrameRects& r, float px);

// --- the export windows that take a cover from the editor ---

// Each open window binds its insert-cover method and clears it when it
// closes; a closed window's slot stays empty and is skipped.
struct CoverTakers {
    using Take = core::ServiceSlot<void(const std::string& path)>;
    Take Rocket{"CoverTakers.Rocket", "rocket"};
    Take Lit{"CoverTakers.Lit", "palmlit"};
    Take Palm{"CoverTakers.Palm", "palmlit"};
    Take Hiebook{"CoverTakers.Hiebook", "devwriters"};
    Take Fb2{"CoverTakers.Fb2", "fb2"};
    Take BookImg{"CoverTakers.BookImg", "bookimage"};
    Take Franklin{"CoverTakers.Franklin", "devwriters"};
    Take Imp{"CoverTakers.Imp", "devwriters"};
};
CoverTakers& OpenCoverTakers();

// Hands the picture selected in the editor to every open export window, in
// the order Rocket, MS Reader, Palm, Hiebook, VuviderBook, picture books,
// Franklin, IMP. Always false.
bool SetSelectedPictureAsCover();

}  // namespace bookdoc
