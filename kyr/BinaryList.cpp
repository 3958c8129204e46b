/*
 * Lists the binary elements of a book and writes one chosen picture to a temporary folder for
 * viewing. GetBinaryTags supplies the start tags, ListedImageId turns a tag into an id, and
 * ExtractImageById looks that id up in the same text and reports the file it names. The folder
 * comes from the shared Kyr() state and holds one extraction at a time.
 */
#include "kyr/BinaryList.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "kyr/ImageResources.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"

namespace kyr {

namespace {

// The value is left open after "image", so image/png and image/jpeg both match.
const char* const ImageContentType = "content-type=\"image";

}  // namespace

std::vector<std::string> GetBinaryTags(const std::string& binaryPart,
                                       const std::function<void(const std::string&)>& progress) {
    std::vector<std::string> tags;
    if (binaryPart.empty()) return tags;
    size_t from = 0;
    for (int step = 0; step < MostListedBinaries; ++step) {
        // Reported before the search, so the number is that of the tag being sought: two elements
        // give messages for 1, 2 and 3.
        if (progress) progress(std::to_string(tags.size() + 1) + Say(KyrText::ExtractingImages));
        const size_t start = binaryPart.find("<binary", from);
        // A failed first search passes its npos on, so one test ends the loop for both a missing
        // tag and an unclosed one.
        const size_t close = start == std::string::npos ? start : binaryPart.find('>', start);
        if (close == std::string::npos) break;
        std::string tag = core::TrimBlanks(binaryPart.substr(start, close + 1 - start));
        if (!tag.empty()) tags.push_back(std::move(tag));
        from = close;
    }
    return tags;
}

std::string ListedImageId(const std::string& tag) {
    if (tag.find(ImageContentType) == std::string::npos) return "";
    return GetTagAttributeValue(tag, "id", true);
}

ExtractOutcome ExtractImageById(const std::string& binaryPart, const std::string& id,
                                ExtractedImage& out) {
    const size_t idAt =
        binaryPart.empty() ? std::string::npos : FindBinaryElementId(binaryPart, id);
    // An unknown id leaves before the folder is touched, so the picture extracted earlier
    // survives. The later exits come after the folder is emptied, and out is filled only for
    // Shown.
    if (idAt == std::string::npos) return ExtractOutcome::NotFound;
    const KyrState& k = Kyr();
    RemoveExtractedImagesFolder();
    core::MakeDirWithParents(k.TempImagesFolder);
    const std::string base =
        core::JoinPath(k.TempImagesFolder, "image_" + std::to_string(GetRandomNumber(10000)));
    BinaryElement element;
    if (!TakeElementAt(binaryPart, idAt, element)) return ExtractOutcome::NotFound;
    if (element.StartTag.find(ImageContentType) == std::string::npos)
        return ExtractOutcome::NotImage;
    out.Path = base + PictureType(id, element.Data);
    out.StartTag = element.StartTag;
    core::WriteWholeFile(out.Path, element.Data);
    return ExtractOutcome::Shown;
}

void RemoveExtractedImagesFolder() {
    core::FileOperation(core::FaDeleteFolderTree, Kyr().TempImagesFolder);
}

std::string ImageViewerPage(const std::string& picturePath) {
    return std::string("<HTML><BODY>") +
           "<BODY STYLE=\"margin-top:2px; margin-left:2px; margin-right:2px\">" +
           "<DIV align=center><IMG id=pic src=\"" + picturePath + "\"></DIV></BODY></HTML>";
}

// Only the width is corrected: a box of 203 by 100 gives "200x100".
std::string ImageSizeText(int boundingWidth, int boundingHeight) {
    return std::to_string(boundingWidth - PictureRangeExtraWidth) + "x" +
           std::to_string(boundingHeight);
}

}  // namespace kyr
