#pragma once
// The thumbnail of the twin cover panels (Palm, MS Reader, Hiebook): the
// picture's box follows the picture's proportions between 300 and 1700 twips
// wide, starting from the height the last layout left; the "browse" and
// "remove" buttons follow a wide thumbnail, and a narrow one is centred under
// them. Floating point throughout, so that no size overflows.

namespace bookdoc {

// What the panel records when its window opens, in twips.
struct ThumbnailRecord {
    float PreviewLeft = 0, PreviewWidth = 0, PreviewHeight = 0;
    float BrowseLeft = 0, RemoveLeft = 0, RemoveWidth = 0;
    float HintWidth = 0;
    // From the left of "browse" to the right of "remove".
    float RowWidth() const { return RemoveLeft + RemoveWidth - BrowseLeft; }
};

struct ThumbnailLayout {
    float PreviewLeft = 0, PreviewWidth = 0, PreviewHeight = 0;
    float BrowseLeft = 0, RemoveLeft = 0;
    float HintLeft = 0;
    bool HintShown = true;
    bool operator==(const ThumbnailLayout&) const = default;
};

inline constexpr float ThumbnailMinWidth = 300;
inline constexpr float ThumbnailMaxWidth = 1700;

// The empty panel as recorded.
ThumbnailLayout EmptyThumbnailLayout(const ThumbnailRecord& record);

// The layout for a picture of the given size in twips, from the current
// layout; a picture without a size leaves the layout as it is.
ThumbnailLayout ArrangeCoverThumbnail(const ThumbnailRecord& record, const ThumbnailLayout& current,
                                      float pictureWidth, float pictureHeight);

}  // namespace bookdoc
