#include "pictures/Fb2Pictures.h"

#include <algorithm>

#include "core/Base64.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureUtilities.h"
#include "platform/imaging/Imaging.h"
#include "platform/winapi/LargeMemory.h"

namespace pictures {
namespace {

const PictureSize Fb2Box{238, 318};
constexpr float SmallestFb2Side = 20;

bool InBox(float width, float height) {
    return width >= SmallestFb2Side && width <= Fb2Box.Width && height >= SmallestFb2Side &&
           height <= Fb2Box.Height;
}

// A given display size inside the box is used as it is; else the picture's
// own size, fitted width first and never enlarged.
PictureSize Fb2PictureSize(const Fb2PictureRequest& request, PictureSize own) {
    const PictureSize base =
        InBox(request.Width, request.Height) ? PictureSize{request.Width, request.Height} : own;
    if (base.Height <= 0) return base;
    return FitWidthFirst(base, base.Width / base.Height, Fb2Box);
}

bool ConvertPicture(const Fb2PictureRequest& request, bool png, const std::string& work) {
    imaging::Picture picture;
    if (!LoadBookPicture(picture, request.Source)) return false;
    if (png && picture.NumberOfColorsUsed() < 256) picture.ChangeColorDepth(256, 0, 0);
    if (!request.KeepSizes) {
        const PictureSize own{static_cast<float>(picture.PictureWidth()),
                              static_cast<float>(picture.PictureHeight())};
        const PictureSize size = Fb2PictureSize(request, own);
        picture.ResizePicture(RoundPixels(size.Width), RoundPixels(size.Height));
    }
    picture.SetSaveFormat(png ? imaging::PngSaveFormat : imaging::JpegSaveFormat);
    return picture.SaveBitmap(core::ToFsPath(work));
}

// The work file's bytes, or "" when nothing was written; the work file goes.
std::string TakeWorkFile(const std::string& work) {
    std::string bytes;
    if (core::FileExists(work)) bytes = core::ReadWholeFile(work);
    core::DeleteFiles(work);
    return bytes;
}

// The work file in the TmpOut folder, which the export window deletes when it
// closes: made again when missing, or every picture after would be lost.
std::string WorkFile(const std::string& extension) {
    const std::string folder = core::Globals().TmpOutFolder;
    if (!core::FolderExists(folder)) core::MakeDir(folder);
    const std::string work = core::JoinPath(folder, "fb2tmp." + extension);
    core::DeleteFiles(work);
    return work;
}

// A JPEG by its first bytes, whatever its name says.
bool IsJpegFile(const std::string& path) {
    return core::ReadFileStart(path, 3) == "\xFF\xD8\xFF";
}

}  // namespace

void AppendFb2BinaryElement(const std::string& contentType, const std::string& id,
                            const std::string& bytes, std::string& list) {
    // The list of a book of many pictures runs to tens of MB: it doubles on
    // large pages, so that its growth is not a page fault per 4 KB.
    const size_t needed = list.size() + contentType.size() + id.size() + 40 + bytes.size() / 3 * 4;
    if (needed > list.capacity())
        winapi::ReserveOnLargePages(list, std::max(needed, 2 * list.capacity()));
    list.append("<binary content-type=\"").append(contentType).append("\" id=\"").append(id);
    list += "\">";
    core::Base64EncodeAppend(bytes, list);
    list += "</binary>";
}

std::string Fb2BinaryElement(const std::string& contentType, const std::string& id,
                             const std::string& bytes) {
    std::string element;
    AppendFb2BinaryElement(contentType, id, bytes, element);
    return element;
}

bool MakeFb2BinaryImage(const Fb2PictureRequest& request, std::string& binaryList) {
    if (!core::FileExists(request.Source)) return false;
    const std::string extension = core::LowerExtension(request.Id);
    const bool png = extension == "png";
    std::string bytes;
    bool made = false;
    // Only a real JPEG may go in unchanged under "image/jpeg", read as it
    // is; any other source is encoded as one.
    if (request.KeepSizes && extension == "jpg" && IsJpegFile(request.Source)) {
        // Read whole by the imaging layer first: a damaged one stays out.
        imaging::Picture whole;
        if (!LoadBookPicture(whole, request.Source)) return false;
        bytes = core::ReadWholeFile(request.Source);
        made = !bytes.empty();
    } else {
        const std::string work = WorkFile(png ? "png" : "jpg");
        ConvertPicture(request, png, work);
        made = core::FileExists(work);
        bytes = TakeWorkFile(work);
    }
    if (!made) return false;
    // Written straight into the list: no copy of the element on the way.
    binaryList += "\r\n";
    AppendFb2BinaryElement(png ? "image/png" : "image/jpeg", request.Id, bytes, binaryList);
    return true;
}

std::string MakeFb2CoverImage(const std::string& source) {
    if (!core::FileExists(source)) return "";
    std::string extension = core::LowerExtension(source);
    if (extension != "jpg") extension = "png";
    const std::string work = WorkFile(extension);
    imaging::Picture picture;
    if (LoadBookPicture(picture, source)) {
        picture.SetSaveFormat(extension == "png" ? imaging::PngSaveFormat
                                                 : imaging::JpegSaveFormat);
        picture.SaveBitmap(core::ToFsPath(work));
    }
    const bool made = core::FileExists(work);
    const std::string bytes = TakeWorkFile(work);
    if (!made) return "";
    // The id keeps the extension; the type is the registered one.
    return Fb2BinaryElement(extension == "png" ? "image/png" : "image/jpeg", "cover." + extension,
                            bytes);
}

}  // namespace pictures
