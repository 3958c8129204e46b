/*
 * Loads, converts, measures and scales picture files for the rest of the program. The conversions
 * open the source through Load and write through Save, which reports success only when the file is
 * there afterwards. The book's exports go through LoadBookPicture instead, which also notes
 * refused pictures in a list in core's state; TakeLeftOutPictures turns that list into text and
 * empties it. The preview calls share one scratch path, PreviewBitmapFile, so a new preview
 * replaces the one before.
 */
#include "pictures/PictureUtilities.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "pictures/PictureFit.h"
#include "pictures/PicturesState.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

// Sizes at or under this many pixels are no size.
constexpr float SmallestGivenSide = 5;
// The screen's twips per pixel when the measures are not read yet.
constexpr float DefaultTwipsPerPixel = 15;

// clang-format off
const std::array<std::pair<const char*, int32_t>, 33> SaveFormatCodes = {{
    {"jpg", imaging::JpegSaveFormat}, {"gif", imaging::GifSaveFormat},
    {"png", imaging::PngSaveFormat},  {"bmp", imaging::BmpSaveFormat},
    {"tif", 5},  {"tiff", 5}, {"tga", 6},  {"xpm", 7},   {"iff", 9},  {"pbm", 13}, {"pgm", 14},
    {"ppm", 15}, {"mif", 17}, {"xbm", 18}, {"ico", 19},  {"mbm", 21}, {"pdb", 22}, {"emf", 23},
    {"vst", 24}, {"rla", 26}, {"cin", 27}, {"hru", 28},  {"dis", 29}, {"qrt", 30}, {"mtv", 32},
    {"jif", 34}, {"gro", 36}, {"rad", 40}, {"prc", 42},  {"wrl", 43}, {"pcl", 44}, {"wbmp", 45},
    {"raw", 49},
}};
// clang-format on

const char* const PreviewExtensions[] = {"bmp", "cur", "emf", "gif", "ico",
                                         "jpg", "png", "wmf", "jpeg"};

// A missing file is settled before the imaging layer is asked. DamageText is not looked at here,
// only in LoadBookPicture.
bool Load(imaging::Picture& picture, const std::string& path) {
    return core::FileExists(path) && picture.LoadBitmap(core::ToFsPath(path));
}

// Lines are compared whole, so a picture met several times for one reason is told once, while a
// second reason gives a second line.
void LeaveOut(const std::string& path, core::LeftOutBecause why) {
    std::vector<std::string>& told = core::Core().ExportLeftOutPictures;
    const std::string line =
        core::LeftOutPictureLine(core::FileOperation(core::FaFileName, path), why);
    if (std::find(told.begin(), told.end(), line) == told.end()) told.push_back(line);
}

// The format has to be set before SaveBitmap. Success needs both the call's own result and a file
// at the path.
bool Save(imaging::Picture& picture, const std::string& path, int32_t code) {
    picture.SetSaveFormat(code);
    return picture.SaveBitmap(core::ToFsPath(path)) && core::FileExists(path);
}

// The conversion into the target with the new extension. The picture is read
// before anything is deleted, and an old file at the target as passed goes
// only when it is neither the source nor the new target.
std::string ConvertWithExtension(const std::string& source, std::string& target,
                                 const std::string& extension, int32_t code) {
    // Kept because the next line overwrites target, and the clean-up below still needs the old
    // path.
    const std::string passed = target;
    // The caller's string changes here, before anything is loaded, so it carries the new extension
    // even when "" is returned. Callers have to test the result, not target.
    target = WithExtension(target, extension);
    imaging::Picture picture;
    if (!Load(picture, source) || !Save(picture, target, code)) return "";
    // With source b.gif and target a.gif turned into a.bmp, the old a.gif goes. Had a.gif been the
    // source, or had a.bmp been passed, it would stay. Case is ignored because Windows paths that
    // differ only in case name the same file.
    if (!core::EqualsNoCase(passed, source) && !core::EqualsNoCase(passed, target))
        core::DeleteFiles(passed);
    return target;
}

// LoadPictureToBox divides by this value, so zero or less must not get through.
float TwipsPerPixel(float measured) {
    return measured > 0 ? measured : DefaultTwipsPerPixel;
}

void ShowUnsupported(const std::string& extension, float left, float top) {
    std::string title = " " + std::string(core::ProgramTitle) + " message";
    std::string button;
    core::MyMsgBox(
        core::Msg("not supported image format: ", "неподдерживаемый формат изображения: ") +
            core::Utf8Text(extension),
        title, button, "", "", left, top, "", "", false, false, "");
}

// The preview size in twips, proportions kept.
void ScaleToBox(PreviewBoxResult& result, const PreviewBoxRequest& request, float ratio) {
    // Starts at the full height, so small pictures are enlarged too. The maximums are tested after
    // the minimum and therefore win over it. With ratio 2, maximum height 1000 and maximum width
    // 1500, the first try is 2000 x 1000, and the width limit makes it 1500 x 750.
    result.Height = request.MaximumHeight;
    result.Width = result.Height * ratio;
    if (result.Width < request.MinimumWidth) {
        result.Width = request.MinimumWidth;
        result.Height = result.Width / ratio;
    }
    if (result.Width > request.MaximumWidth) {
        result.Width = request.MaximumWidth;
        result.Height = result.Width / ratio;
    }
    if (result.Height > request.MaximumHeight) {
        result.Height = request.MaximumHeight;
        result.Width = result.Height * ratio;
    }
}

}  // namespace

// A missing file gives false without an entry in the list; only a file that exists and fails to
// load properly is named.
bool LoadBookPicture(imaging::Picture& picture, const std::string& path) {
    if (!core::FileExists(path)) return false;
    const bool read = picture.LoadBitmap(core::ToFsPath(path));
    // Damage is asked first because LoadBitmap can succeed on a file that is partly readable. Such
    // a picture counts as Damaged and is refused below although it was read.
    if (!picture.DamageText().empty())
        LeaveOut(path, core::LeftOutBecause::Damaged);
    else if (!read)
        LeaveOut(path, core::LeftOutBecause::NotAPictureRead);
    return read && picture.DamageText().empty();
}

std::string TakeLeftOutPictures() {
    std::vector<std::string>& told = core::Core().ExportLeftOutPictures;
    if (told.empty()) return "";
    std::string text =
        core::Msg("These pictures were left out of the book:", "Эти рисунки в книгу не вошли:");
    for (const std::string& line : told) text += "\r\n" + line;
    // told refers to core's own list, so it may be emptied only after the text is built.
    told.clear();
    return text;
}

// Taking the text also empties the list, so a second call without new entries shows nothing.
void TellLeftOutPictures(const std::string& madePath) {
    const std::string leftOut = TakeLeftOutPictures();
    if (!leftOut.empty())
        core::MsgInfo(core::Utf8Text(core::ShownPath(madePath)) + "\r\n" + leftOut);
}

// Only a dot after the last backslash starts an extension. "C:\v1.2\cover" with "png" gives
// "C:\v1.2\cover.png", and "a.b.jpg" gives "a.b.png".
std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t slash = path.find_last_of('\\');
    const size_t dot = path.rfind('.');
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasDot ? path.substr(0, dot) : path) + "." + extension;
}

void GetPictureSize(const std::string& path, float& width, float& height) {
    width = 0;
    height = 0;
    imaging::Picture picture;
    if (!Load(picture, path)) return;
    width = static_cast<float>(picture.PictureWidth());
    height = static_cast<float>(picture.PictureHeight());
}

// The names in the table have no dot and must match whole: "PNG" is found after lowering, ".png"
// falls through to BMP.
int32_t GetSaveFormatForExtension(std::string& extension) {
    extension = core::LowerAnsi(extension);
    for (const auto& [name, code] : SaveFormatCodes)
        if (extension == name) return code;
    return imaging::BmpSaveFormat;
}

bool IsBrowserPictureFormat(const std::string& path) {
    const std::string extension = core::LowerExtension(path);
    for (const char* known : PreviewExtensions)
        if (extension == known) return true;
    return false;
}

std::string CheckPictureForPreview(const std::string& path, float left, float top) {
    const std::string& previewFile = core::Globals().PreviewBitmapFile;
    // The last preview's path and file are cleared first, so no return below leaves an older
    // picture to be shown.
    Pictures().PreviewCopyPath.clear();
    core::DeleteFiles(previewFile);
    const std::string extension = core::LowerExtension(path);
    if (IsBrowserPictureFormat(path)) {
        // The other listed formats are shown from their own file, so PreviewCopyPath stays empty
        // for them.
        if (extension != "png") return "";
        // A copy of the path is passed because the conversion rewrites its argument. A PNG that
        // cannot be converted ends in the same message as an unknown format.
        std::string copy = previewFile;
        if (!ConvertPictureToBmp(path, copy).empty()) {
            Pictures().PreviewCopyPath = copy;
            return "";
        }
    }
    ShowUnsupported(extension, left, top);
    return "error";
}

std::string ConvertPictureToBmp(const std::string& source, std::string& target) {
    return ConvertWithExtension(source, target, "bmp", imaging::BmpSaveFormat);
}

std::string ConvertPictureToPng(const std::string& source, std::string& target) {
    return ConvertWithExtension(source, target, "png", imaging::PngSaveFormat);
}

// The format comes from the extension argument alone; the target path is used as given, whatever
// its own extension says.
bool ConvertPictureByExtension(const std::string& extension, const std::string& source,
                               const std::string& target, bool deleteSource) {
    std::string lowered = extension;
    const int32_t code = GetSaveFormatForExtension(lowered);
    imaging::Picture picture;
    if (!Load(picture, source) || !Save(picture, target, code)) return false;
    // When source and target are one file, deleting the source would delete the picture just
    // written.
    if (deleteSource && !core::EqualsNoCase(source, target)) core::DeleteFiles(source);
    return true;
}

bool ConvertPictureToSizedPng(const std::string& source, const std::string& target, float width,
                              float height) {
    imaging::Picture picture;
    if (!Load(picture, source)) return false;
    // One small side is enough to keep the picture's own size: 5 x 300 is not resized, 6 x 300 is.
    // The two sides are used as given, without keeping the proportions.
    if (width > SmallestGivenSide && height > SmallestGivenSide)
        picture.ResizePicture(RoundPixels(width), RoundPixels(height));
    return Save(picture, target, imaging::PngSaveFormat);
}

std::string ResizePictureToBytes(const std::string& source, const std::string& workFile,
                                 float width, float height, std::string extension) {
    // Cleared first so that an older work file cannot be taken for this call's output. The bytes
    // are read before the second delete below.
    core::DeleteFiles(workFile);
    imaging::Picture picture;
    if (!Load(picture, source)) return "";
    picture.ResizePicture(RoundPixels(width), RoundPixels(height));
    const int32_t code = GetSaveFormatForExtension(extension);
    const std::string bytes = Save(picture, workFile, code) ? core::ReadWholeFile(workFile) : "";
    core::DeleteFiles(workFile);
    return bytes;
}

PreviewBoxResult LoadPictureToBox(const PreviewBoxRequest& request) {
    PreviewBoxResult result;
    imaging::Picture picture;
    if (!Load(picture, request.Path)) return result;
    const float width = static_cast<float>(picture.PictureWidth());
    const float height = static_cast<float>(picture.PictureHeight());
    // The height is a divisor in the ratio below. A picture without a size returns with Shown
    // still false.
    if (!(width >= 1 && height > 0)) return result;
    const core::GlobalDefinitions& g = core::Globals();
    const float acrossTwips = TwipsPerPixel(g.TwipsPerPixelX);
    const float downTwips = TwipsPerPixel(g.TwipsPerPixelY);
    // The ratio is taken in twips, as the box is, so screens with unequal pixels keep the right
    // shape. At 15 twips both ways a 200 x 100 picture gives 3000 / 1500 = 2; a result of 1500 x
    // 750 twips then becomes 100 x 50 pixels.
    ScaleToBox(result, request, (width * acrossTwips) / (height * downTwips));
    result.PixelWidth = RoundPixels(result.Width / acrossTwips);
    result.PixelHeight = RoundPixels(result.Height / downTwips);
    picture.ResizePicture(result.PixelWidth, result.PixelHeight);
    // Shown becomes true even when the save fails, so a caller has to check PreviewFile for ""
    // before loading it.
    if (Save(picture, g.PreviewBitmapFile, imaging::BmpSaveFormat))
        result.PreviewFile = g.PreviewBitmapFile;
    result.Shown = true;
    return result;
}

}  // namespace pictures
