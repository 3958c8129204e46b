/*
 * Works out the places of a cover panel's picture box, buttons and hint as plain values, without
 * touching a control. The empty layout comes from the record alone; each later one starts from the
 * layout before it, so the height one picture leaves is the starting height for the next.
 */
#include "bookdoc/CoverThumbnail.h"

namespace bookdoc {

ThumbnailLayout EmptyThumbnailLayout(const ThumbnailRecord& record) {
    ThumbnailLayout l;
    l.PreviewLeft = record.PreviewLeft;
    l.PreviewWidth = record.PreviewWidth;
    l.PreviewHeight = record.PreviewHeight;
    l.BrowseLeft = record.BrowseLeft;
    l.RemoveLeft = record.RemoveLeft;
    l.HintLeft = l.PreviewLeft + (l.PreviewWidth - record.HintWidth) / 2;
    l.HintShown = true;
    return l;
}

ThumbnailLayout ArrangeCoverThumbnail(const ThumbnailRecord& record, const ThumbnailLayout& current,
                                      float pictureWidth, float pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return current;
    ThumbnailLayout l = current;
    l.HintShown = false;
    // From a height of 1000, a 100 x 800 picture gets a width of 125, which is raised to 300 with
    // a height of 2400.
    l.PreviewWidth = current.PreviewHeight * pictureWidth / pictureHeight;
    if (l.PreviewWidth < ThumbnailMinWidth) {
        l.PreviewWidth = ThumbnailMinWidth;
        l.PreviewHeight = pictureHeight * ThumbnailMinWidth / pictureWidth;
    }
    if (l.PreviewWidth > ThumbnailMaxWidth) {
        l.PreviewWidth = ThumbnailMaxWidth;
        l.PreviewHeight = pictureHeight * ThumbnailMaxWidth / pictureWidth;
    }
    if (record.RowWidth() > l.PreviewWidth) {
        l.BrowseLeft = record.BrowseLeft;
        l.RemoveLeft = record.RemoveLeft;
        // A row 1500 wide from 200 puts a 500 wide thumbnail at 700.
        l.PreviewLeft = record.BrowseLeft + (record.RowWidth() - l.PreviewWidth) / 2;
    } else {
        l.BrowseLeft = l.PreviewLeft;
        l.RemoveLeft = l.PreviewLeft + l.PreviewWidth - record.RemoveWidth;
    }
    l.HintLeft = l.PreviewLeft + (l.PreviewWidth - record.HintWidth) / 2;
    return l;
}

}  // namespace bookdoc
