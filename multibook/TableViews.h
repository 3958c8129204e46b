#pragma once
// The job table's two other views: one field of one row widened to the
// whole row (Shift+click), and one field of every row as a column page
// (Ctrl+click); and the size of the cover preview.
#include <functional>
#include <string>

#include "multibook/JobTable.h"

namespace multibook {

// The id under the click, asked after any open view has been left (the
// table may have been rebuilt under the pointer).
using IdAtClick = std::function<std::string()>;

// Where the cover preview goes (twips) and the picture it shows.
class ICoverPreview {
  public:
    virtual ~ICoverPreview() = default;
    // The widened cover field's offsets in document pixels.
    virtual void ShowCoverPreview(const std::string& path, int offsetLeft, int offsetBottom) = 0;
};

void ShowCellView(MultiBookJobState& job, IJobTableWindow& window, ICoverPreview& preview,
                  const IdAtClick& idAt);
void ShowColumnView(MultiBookJobState& job, IJobTableWindow& window, const IdAtClick& idAt);
void LeaveColumnView(MultiBookJobState& job, IJobTableWindow& window);
// The column page of a field word ("Author" ...) and the row width.
std::string BuildColumnPage(const MultiBookJobState& job, const std::string& field, int width,
                            const std::string& charset);

// The preview's size in twips for a picture of w × h pixels: as high as the
// designed box (1695 twips) with its proportions, 300 to 1000 twips wide.
struct PreviewSize {
    float Width = 0, Height = 0;
    bool operator==(const PreviewSize&) const = default;
};
PreviewSize CoverPreviewSize(int pictureWidth, int pictureHeight, float twipsPerPixelX,
                             float twipsPerPixelY);

}  // namespace multibook
