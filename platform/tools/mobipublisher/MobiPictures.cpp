/*
 * Makes a picture file into record bytes by the cheapest way that works: a GIF or JPEG within the
 * limit goes in unchanged, anything else is saved as a GIF and shrunk until it fits. When no GIF
 * results, the original bytes still serve if they are within the limit.
 */
#include "platform/tools/mobipublisher/MobiPictures.h"

#include <filesystem>
#include <system_error>

#include "platform/imaging/Imaging.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/winapi/InputLimits.h"

namespace mobipub {
namespace {

constexpr double ShrinkFactor = 0.8;
// Twelve steps of 0.8 leave about 7 percent of the width and height.
constexpr int ShrinkSteps = 12;

bool ShownAsItIs(const std::string& bytes) {
    // GIF8 begins both GIF87a and GIF89a, and FF D8 begins a JPEG.
    return bytes.compare(0, 4, "GIF8") == 0 || bytes.compare(0, 2, "\xFF\xD8") == 0;
}

std::string ReadFile(const std::string& fsPath) {
    std::string bytes, error;
    return winapi::ReadInputFile(fsPath, winapi::MaxBookFileBytes, bytes, error) ? bytes : "";
}

// The picture as a GIF, made smaller until it fits; "" when it never does.
std::string AsGif(const std::string& fsPath, const std::string& workFolder) {
    imaging::Picture picture;
    // The name is fixed, so two conversions must not use one work folder at the same time.
    const std::string gif = (std::filesystem::path(workFolder) / "picture.gif").string();
    if (imaging::SaveFormatName(imaging::GifSaveFormat).empty() || !picture.LoadBitmap(fsPath))
        return "";
    for (int step = 0; step <= ShrinkSteps; ++step) {
        picture.SetSaveFormat(imaging::GifSaveFormat);
        if (!picture.SaveBitmap(gif)) return "";
        std::string bytes = ReadFile(gif);
        std::error_code ec;
        std::filesystem::remove(gif, ec);
        if (!bytes.empty() && bytes.size() <= palmdb::MaxMobiPictureBytes) return bytes;
        // Each step starts from the size already reduced: 1000 becomes 800, then 640.
        const int w = static_cast<int>(picture.PictureWidth() * ShrinkFactor);
        const int h = static_cast<int>(picture.PictureHeight() * ShrinkFactor);
        if (w < 1 || h < 1 || !picture.ResizePicture(w, h)) return "";
    }
    return "";
}

}  // namespace

std::string MobiPictureRecord(const std::string& fsPath, const std::string& workFolder,
                              std::string& error) {
    const std::string bytes = ReadFile(fsPath);
    if (bytes.empty()) {
        error = "the picture " + fsPath + " cannot be read";
        return "";
    }
    if (ShownAsItIs(bytes) && bytes.size() <= palmdb::MaxMobiPictureBytes) return bytes;
    std::string gif = AsGif(fsPath, workFolder);
    if (!gif.empty()) return gif;
    // Reached when no GIF could be made; a small picture of another format is then stored as it
    // is.
    if (bytes.size() <= palmdb::MaxMobiPictureBytes) return bytes;
    error = "the picture " + fsPath + " cannot be made small enough for the book";
    return "";
}

}  // namespace mobipub
