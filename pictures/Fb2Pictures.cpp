#include "pictures/Fb2Pictures.h"

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "pictures/PictureFit.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

constexpr int32_t JpegCode = 1;
constexpr int32_t PngCode = 3;
const PictureSize Fb2Box{238, 318};
constexpr float SmallestGivenSide = 20;

bool InBox(float width, float height) {
    return width >= SmallestGivenSide && width <= Fb2Box.Width && height >= SmallestGivenSide &&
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
    if (!picture.LoadBitmap(core::ToFsPath(request.Source))) return false;
    if (png && picture.NumberOfColorsUsed() < 256) picture.ChangeColorDepth(256, 0, 0);
    if (!request.KeepSizes) {
        const PictureSize own{static_cast<float>(picture.PictureWidth()),
                              static_cast<float>(picture.PictureHeight())};
        const PictureSize size = Fb2PictureSize(request, own);
        picture.ResizePicture(RoundPixels(size.Width), RoundPixels(size.Height));
    }
    picture.SetSaveFormat(png ? PngCode : JpegCode);
    return picture.SaveBitmap(core::ToFsPath(work));
}

// The work file in the TmpOut folder, which the export window deletes when it
// closes: made again when missing, or every picture after would be lost.
std::string WorkFile(const std::string& name) {
    const std::string folder = core::Globals().TmpOutFolder;
    if (!core::FolderExists(folder)) core::MakeDir(folder);
    const std::string work = core::JoinPath(folder, name);
    core::DeleteFiles(work);
    return work;
}

// A JPEG by its first bytes, whatever its name says.
bool IsJpegFile(const std::string& path) {
    return core::ReadFileStart(path, 3) == "\xFF\xD8\xFF";
}

}  // namespace

std::string Fb2BinaryElement(const std::string& contentType, const std::string& id,
                             const std::string& bytes) {
    return "<binary content-type=\"" + contentType + "\" id=\"" + id + "\">" +
           core::Base64Encode(bytes) + "</binary>";
}

bool MakeFb2BinaryImage(const Fb2PictureRequest& request, std::string& binaryList) {
    if (!core::FileExists(request.Source)) return false;
    const std::string extension =
        core::LowerAnsi(core::FileOperation(core::FaExtension, request.Id));
    const bool png = extension == "png";
    const std::string work = WorkFile(png ? "fb2tmp.png" : "fb2tmp.jpg");
    // Only a real JPEG may go in unchanged under "image/jpeg"; any other
    // source is encoded as one.
    if (request.KeepSizes && extension == "jpg" && IsJpegFile(request.Source))
        core::FileOperation(core::FaCopyFiles, request.Source, work);
    else
        ConvertPicture(request, png, work);
    bool made = false;
    if (core::FileExists(work)) {
        binaryList += "\r\n" + Fb2BinaryElement(png ? "image/png" : "image/jpeg", request.Id,
                                                core::ReadWholeFile(work));
        made = true;
    }
    core::DeleteFiles(work);
    return made;
}

std::string MakeFb2CoverImage(const std::string& source) {
    if (!core::FileExists(source)) return "";
    std::string extension = core::LowerAnsi(core::FileOperation(core::FaExtension, source));
    if (extension != "jpg") extension = "png";
    const std::string work = WorkFile("fb2tmp." + extension);
    imaging::Picture picture;
    if (picture.LoadBitmap(core::ToFsPath(source))) {
        picture.SetSaveFormat(extension == "png" ? PngCode : JpegCode);
        picture.SaveBitmap(core::ToFsPath(work));
    }
    std::string element;
    if (core::FileExists(work))
        element =
            Fb2BinaryElement("image/" + extension, "cover." + extension, core::ReadWholeFile(work));
    core::DeleteFiles(work);
    return element;
}

}  // namespace pictures
