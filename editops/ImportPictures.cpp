// Picture tags for imported files.
#include "editops/ImportPictures.h"

#include <cmath>
#include <optional>
#include <utility>

#include "bookdoc/BookPictures.h"
#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "editops/Paste.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"

namespace editops {
namespace {

// The source saved at the target with the new extension; the path, or "".
std::string ConvertPicture(const std::string& source, std::string& target, const char* ext,
                           const char* format) {
    if (!core::FileExists(source)) return "";
    target = core::FileOperation(core::FaPathNoExtension, target) + "." + ext;
    if (core::FileExists(target)) core::FileOperation(core::FaDeleteFiles, target);
    imaging::Picture picture;
    if (!picture.LoadBitmap(core::ToFsPath(source))) return "";
    picture.Save(core::ToFsPath(target), format);
    return core::FileExists(target) ? target : "";
}

// Sizes are written as whole numbers, halves to the even neighbour.
std::string WholeNumber(float value) {
    return std::to_string(static_cast<int16_t>(std::nearbyint(value)));
}

void FitInto(float& width, float& height, float maxWidth, float maxHeight) {
    if (maxWidth <= 0 && maxHeight <= 0) return;
    const float ratio = width / height;
    if (maxWidth > 0 && width > maxWidth) {
        width = maxWidth;
        height = width / ratio;
    }
    if (maxHeight > 0 && height > maxHeight) {
        height = maxHeight;
        width = height * ratio;
    }
}

// The name of the copy in the work folder, "" when none can be had.
std::string CopyName(const std::string& folder, const std::string& ext, int32_t counter,
                     const std::string& prefix) {
    if (counter >= 0) {
        const std::string name = (prefix.empty() ? std::string("FcPic_") : prefix) +
                                 std::to_string(counter + 1) + "." + ext;
        if (!core::FileExists(core::JoinPath(folder, name))) return name;
    }
    return MakeRandomFileNameIn(folder, ext, true, prefix);
}

// Copies the picture into the book's work folder; the name of the copy, ""
// on failure.
std::string CopyIntoWorkFolder(const core::BookSession& book, const std::string& src,
                               const std::string& path, int32_t counter,
                               const std::string& prefix) {
    std::string ext = core::LowerAscii(core::FileOperation(core::FaExtension, src));
    const bool gif = ext == "gif";
    if (gif) ext = "png";
    std::string name = CopyName(book.BookFolder, ext, counter, prefix);
    if (name.empty()) return "";
    std::string target = core::JoinPath(book.BookFolder, name);
    if (!gif) {
        core::FileOperation(core::FaCopyFiles, path, target);
        return name;
    }
    const std::string written = ConvertPictureToPng(path, target);
    return written.empty() ? "" : core::FileOperation(core::FaFileName, written);
}

// A source as the person knows it: a climb out of the folder the office
// suite wrote its page in is no part of the document's own name (nor is the
// ellipsis the book's typography makes of its two dots).
std::string ShownSource(const std::string& src) {
    size_t start = 0;
    while (start < src.size()) {
        const size_t end = src.find_first_of("/\\", start);
        if (end == std::string::npos) break;
        const std::string segment = src.substr(start, end - start);
        if (segment != ".." && segment != "\x85") break;
        start = end + 1;
    }
    return src.substr(start);
}

// Why a source that leads to no picture is left out: it names another
// place, or a file of the document's own that is not there.
core::LeftOutBecause WhyNotFound(const std::string& shown) {
    return textlib::IsOwnAddress(shown) ? core::LeftOutBecause::NotFound
                                        : core::LeftOutBecause::NotInTheDocumentsFolder;
}

// The frame the office suite gives a picture it could not load, whatever
// the picture's size.
constexpr const char* SuiteFrameWidth = "76";
constexpr const char* SuiteFrameHeight = "38";

// The size the tag is to show the picture at: the one it gives, or the
// picture's own in place of the suite's frame.
std::pair<std::string, std::string> ShownSize(const std::string& width, const std::string& height,
                                              const std::string& path, bool suiteTag) {
    float ownWidth = 0, ownHeight = 0;
    if (!suiteTag || width != SuiteFrameWidth || height != SuiteFrameHeight ||
        !GetPictureSize(path, ownWidth, ownHeight))
        return {width, height};
    return {WholeNumber(ownWidth), WholeNumber(ownHeight)};
}

std::string FullTag(const std::string& tag, const std::string& name, const std::string& path,
                    const RelocateRequest& request) {
    const bool binary = request.BinaryAttributeNames;
    auto value = [&](const char* attribute) {
        return textlib::GetAttributeValue(tag, attribute, binary);
    };
    const auto [width, height] = ShownSize(value("width"), value("height"), path, request.SuiteTag);
    std::string out = "IMG";
    if (!width.empty() || !height.empty()) {
        out += " style=\"";
        if (!width.empty()) out += "WIDTH: " + width + (height.empty() ? "" : "; ");
        if (!height.empty()) out += "HEIGHT: " + height;
        out += "\"";
    }
    for (const char* space : {"hspace", "vspace"})
        if (std::string v = value(space); !v.empty()) out += std::string(" ") + space + "=" + v;
    out += " src=\"" + name + "\"";
    for (const char* layout : {"align", "border"})
        if (std::string v = value(layout); !v.empty()) out += std::string(" ") + layout + "=" + v;
    return out;
}

}  // namespace

bool GetPictureSize(const std::string& path, float& width, float& height) {
    width = height = 0;
    imaging::Picture picture;
    if (!core::FileExists(path) || !picture.LoadBitmap(core::ToFsPath(path))) return false;
    width = static_cast<float>(picture.PictureWidth());
    height = static_cast<float>(picture.PictureHeight());
    return true;
}

std::string ConvertPictureToPng(const std::string& source, std::string& target) {
    return ConvertPicture(source, target, "png", "PNG");
}

std::string ConvertPictureToBmp(const std::string& source, std::string& target) {
    return ConvertPicture(source, target, "bmp", "BMP");
}

std::string MakeImgTagForPictureFile(const std::string& picture, std::string& target, bool nameOnly,
                                     float maxWidth, float maxHeight) {
    if (!core::FileExists(picture)) return "";
    const bool gif = core::LowerExtension(picture) == "gif";
    if (gif) {
        target = core::FileOperation(core::FaPathNoExtension, target) + ".png";
        target = ConvertPictureToPng(picture, target);
    } else {
        core::FileOperation(core::FaCopyFiles, picture, target);
    }
    float width = 0, height = 0;
    if (!core::FileExists(target) || !GetPictureSize(target, width, height) || width <= 0 ||
        height <= 0)
        return "";
    FitInto(width, height, maxWidth, maxHeight);
    const std::string src = nameOnly ? core::FileOperation(core::FaFileName, target) : target;
    return "<IMG style=\"WIDTH: " + WholeNumber(width) + "; HEIGHT: " + WholeNumber(height) +
           "\" src=\"" + src + "\">";
}

std::string RelocateImgTagPicture(core::BookSession& book, const std::string& tag, int32_t& counter,
                                  const RelocateRequest& request) {
    const std::string src = textlib::GetAttributeValue(tag, "src", request.BinaryAttributeNames);
    if (src.empty() && request.DropWithoutSrc) return "";
    std::string name, path;
    if (!src.empty()) {
        path = textlib::ResolvePicturePath(book, src, true, book.LoadedFolder, true, "");
        if (path.empty() || !core::FileExists(path)) {
            // Not found where the book's pictures may come from: it is left
            // out, and leaves no empty frame in the book.
            const std::string shown = ShownSource(src);
            core::TellPictureLeftOut(book, shown, WhyNotFound(shown));
            return "";
        } else if (const auto refused = bookdoc::RefusedBookPicture(path)) {
            core::TellPictureLeftOut(book, core::FileOperation(core::FaFileName, path), *refused);
            return "";
        } else {
            name = CopyIntoWorkFolder(book, src, path, counter, request.Prefix);
            if (name.empty()) return "";
        }
    }
    std::string out =
        request.ShortForm ? "IMG src=\"" + name + "\"" : FullTag(tag, name, path, request);
    if (!request.WithoutAngles) out = "<" + out + ">";
    if (counter >= 0) ++counter;
    return out;
}

}  // namespace editops
