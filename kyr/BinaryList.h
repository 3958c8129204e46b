#pragma once
// The list of the book's binary elements and the picture behind one entry,
// read from the binary part that Kyr keeps beside the view (pictures added or
// removed since loading included).
#include <functional>
#include <string>
#include <vector>

namespace kyr {

inline constexpr int MostListedBinaries = 5000;

// The trimmed start tags of the "<binary" elements in text order, at most
// MostListedBinaries; progress gets each step's message.
std::vector<std::string> GetBinaryTags(const std::string& binaryPart,
                                       const std::function<void(const std::string&)>& progress);
// The id of a list entry worth showing: a tag with content-type="image
// (double quotes only); "" otherwise.
std::string ListedImageId(const std::string& tag);

// A picture taken out of the binary part.
struct ExtractedImage {
    std::string Path, StartTag;
};
enum class ExtractOutcome { Shown, NotImage, NotFound };
// Writes the picture of the element whose id is exactly `id` to a fresh file
// in the extracted images folder (emptied first).
ExtractOutcome ExtractImageById(const std::string& binaryPart, const std::string& id,
                                ExtractedImage& out);
// Empties the extracted images folder away.
void RemoveExtractedImagesFolder();

// The image viewer's page for a picture file (a program path).
std::string ImageViewerPage(const std::string& picturePath);
// The text range around a picture in the view is this much wider than it.
inline constexpr int PictureRangeExtraWidth = 3;
// The size panel's text from the picture's bounding box in the view.
std::string ImageSizeText(int boundingWidth, int boundingHeight);

}  // namespace kyr
