/*
 * Rewrites the picture tags of the page HTML so that each picture fits the text area, and names
 * the finished page pictures for the device's page list. Both public rewriting functions count the
 * tags, then let one scan resolve, measure and fit each picture before a writer callback decides
 * what the tag becomes. Picture size and conversion come from the hooks in Makers(), which are
 * tested before use. A tag whose picture is missing, has no size or cannot be converted drops out
 * of the page.
 */
#include "bookimage/PagePictures.h"

#include <cmath>
#include <functional>

#include "bookimage/BookimageMessages.h"
#include "bookimage/PictureMakers.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"

namespace bookimage {

namespace {

constexpr std::string_view PictureTagStart = "<IMG";
constexpr const char* RocketPictureStem = "RbImg_Im__";

// A picture tag found by the scan, with its file and fitted size.
struct FoundPicture {
    std::string Tag;
    std::string Path;
    float Width = 0;
    float Height = 0;
};

// What a tag becomes ("" drops it).
using TagWriter = std::function<std::string(const FoundPicture&)>;

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

float AttributeNumber(const std::string& tag, const char* name) {
    return static_cast<float>(core::LeadingNumber(textlib::GetAttributeValue(tag, name, false)));
}

// The tag's size, or the picture's own when either side is missing; then
// shrunk to the area keeping its proportions. False when it has no size.
bool FitTagSize(FoundPicture& found, const PageTextArea& area) {
    float width = AttributeNumber(found.Tag, "WIDTH");
    float height = AttributeNumber(found.Tag, "HEIGHT");
    // One missing side discards the other as well: a tag with only WIDTH=300 takes both values
    // from the picture file, so the proportions are the file's.
    if (width < 1 || height < 1) {
        width = height = 0;
        if (Makers().GetPictureSize) Makers().GetPictureSize(found.Path, width, height);
    }
    // Also keeps the division below from a zero height when no size could be read.
    if (!(width > 0 && height > 0)) return false;
    const float ratio = width / height;
    if (width > static_cast<float>(area.MaxWidth)) {
        width = static_cast<float>(area.MaxWidth);
        height = width / ratio;
    }
    // Tested after the width, on the already reduced height. 1200 x 800 in an area of 600 x 350
    // first becomes 600 x 400, then 525 x 350. This step can only make the width smaller, so both
    // limits hold; a picture that fits is not enlarged.
    if (height > static_cast<float>(area.MaxHeight)) {
        height = static_cast<float>(area.MaxHeight);
        width = height * ratio;
    }
    found.Width = width;
    found.Height = height;
    return true;
}

// `count` must be at least 1, as it is the divisor; both callers return early when there are no
// pictures.
void ShowPictureProgress(int32_t pass, int32_t count) {
    core::ShowStatusBusy(
        StatusText(ImageStatus::PreparingPictures, std::to_string(pass * 100 / count)));
}

// The replacement of one tag: the writer's text for a picture that exists
// and has a size, else nothing.
std::string RewriteTag(const std::string& tag, const PageTextArea& area, const TagWriter& write) {
    FoundPicture found;
    found.Tag = tag;
    found.Path = textlib::ResolvePicturePath(
        core::Session(), textlib::GetAttributeValue(tag, "src", false), true, "", false, "");
    // The existence test comes first, so a size is asked only of a file that is there.
    if (!core::FileExists(found.Path) || !FitTagSize(found, area)) return "";
    return write(found);
}

// One pass over the HTML: the text between tags copied, each upper-case
// "<IMG" tag replaced by what the writer makes of it. An unterminated tag
// stays with the rest.
void RewritePictureTags(std::string& html, int32_t count, const PageTextArea& area,
                        const TagWriter& write) {
    // The result grows in a separate string because the replacements begin with "<IMG" themselves;
    // replaced in place, they could be found again by the scan.
    std::string out;
    out.reserve(html.size());
    size_t p = 0;
    for (int32_t pass = 1;; ++pass) {
        const size_t start = html.find(PictureTagStart, p);
        if (start == std::string::npos) break;
        ShowPictureProgress(pass, count);
        out.append(html, p, start - p);
        const size_t end = html.find('>', start);
        if (end == std::string::npos) {
            p = start;
            break;
        }
        out += RewriteTag(html.substr(start, end - start + 1), area, write);
        p = end + 1;
    }
    if (p < html.size()) out.append(html, p, std::string::npos);
    html = std::move(out);
}

// The page is laid out by the view, which reads file-system paths.
std::string FittedTag(const FoundPicture& found) {
    return "<IMG style=\"WIDTH: " + std::to_string(RoundHalfEven(found.Width)) +
           "px; HEIGHT: " + std::to_string(RoundHalfEven(found.Height)) + "px\" src=\"" +
           core::ToFsPath(found.Path) + "\">";
}

}  // namespace

// Margins are subtracted before rounding, so fractions are rounded once. A width of 480 with side
// margins of 5 each gives 480 - 10 - 2 = 468.
PageTextArea TextAreaOfDialog(const BookImgControls& dialog) {
    auto number = [](const std::string& text) { return core::LeadingNumber(text); };
    PageTextArea area;
    area.MaxWidth =
        static_cast<int32_t>(std::nearbyint(number(dialog.PgWidthB) - number(dialog.ImgLeftMarT) -
                                            number(dialog.ImgRightMarT))) -
        2;
    area.MaxHeight =
        static_cast<int32_t>(std::nearbyint(number(dialog.PgHeightB) - number(dialog.ImgTopMarT) -
                                            number(dialog.ImgBotMarT))) -
        2;
    return area;
}

void FitPagePictures(std::string& html, const PageTextArea& area) {
    const int32_t count = core::CountSubstring(html, "<IMG ", false);
    if (count < 1) return;
    // Brings the tags to upper case in place, since the scan in RewritePictureTags finds only that
    // spelling.
    core::ReplaceAll(html, "<IMG ", "<IMG ", core::AsciiLowerTable());
    RewritePictureTags(html, count, area, FittedTag);
}

void MakeRocketPagePictures(std::string& html, const PageTextArea& area) {
    const int32_t count = core::CountSubstring(html, "<IMG ", true);
    if (count < 1) return;
    int32_t counter = 0;
    RewritePictureTags(html, count, area, [&counter](const FoundPicture& found) -> std::string {
        const std::string name = RocketPictureStem + std::to_string(counter + 1) + ".png";
        std::string destination = core::JoinPath(core::Globals().TmpOutFolder, name);
        if (!Makers().MakeRocketPicture ||
            !Makers().MakeRocketPicture(found.Path, destination, found.Width, found.Height))
            return "";
        // Advances only after a successful conversion, so the file numbers have no gaps: if the
        // second picture fails, the third one is saved as number 2.
        ++counter;
        // A bare file name, as the picture lies in TmpOut; the fitted size went to the maker
        // instead of into the tag.
        return "<IMG SRC=\"" + name + "\">";
    });
}

// Without a given name, page 7 becomes "7.png" and its piece 2 becomes "7_2.png". For the GEB and
// Hiebook families the tag holds the full path and `pictureList` is left untouched; for others the
// tag holds the bare name and the full path is added to the list.
void AppendPictureReference(std::string& pageList, const std::string& family,
                            std::vector<std::string>& pictureList, int32_t page, int32_t piece,
                            const std::string& fileName) {
    std::string name = fileName;
    if (name.empty())
        name = piece < 1 ? std::to_string(page) + ".png"
                         : std::to_string(page) + "_" + std::to_string(piece) + ".png";
    const std::string fullPath = core::Globals().TmpOutFolder + "\\" + name;
    if (family == "GEB" || family == "Hiebook") {
        pageList += "<img src=\"" + fullPath + "\">";
        return;
    }
    pageList += "<IMG SRC=\"" + name + "\">";
    pictureList.push_back(fullPath);
}

}  // namespace bookimage
