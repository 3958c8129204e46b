#pragma once
// Small services around the image layer that the picture dialog, the cover
// frames, the paste code and the exporters share. Paths are program paths.
// Each call loads its own picture and judges success by the file it wrote; a
// picture is always written beside its place and moved there whole, so a
// failed conversion leaves an old file as it was.
#include <cstdint>
#include <string>

namespace imaging {
class Picture;
}

namespace pictures {

// Loads a picture of the book for a picture step. A picture the imaging
// layer refuses, or reads only in part (a cut or corrupt file), is not
// taken: it is left out of the export under way (core's list, which an
// export empties as it starts) and named there.
bool LoadBookPicture(imaging::Picture& picture, const std::string& path);
// The pictures the export left out, as the lines that end its message
// (UTF-8, "" when none); the list is emptied.
std::string TakeLeftOutPictures();
// At the end of an export that made its book: the pictures it left out, when
// there are any, told in a message with the book's path; the list empties.
void TellLeftOutPictures(const std::string& madePath);

// The path with everything from the last "." of its name on replaced by "."
// and the extension; a name without "." gets it appended.
std::string WithExtension(const std::string& path, const std::string& extension);

// Width and height in pixels; 0 x 0 when the file is missing or unreadable.
void GetPictureSize(const std::string& path, float& width, float& height);

// The save-format code of an extension (lower-cased in place): 1 jpg, 2 gif,
// 3 png, 4 bmp, 5 tif and tiff and the rest of the table; 4 for any other.
int32_t GetSaveFormatForExtension(std::string& extension);

// The path's extension, lower-cased, is one the preview shows.
bool IsBrowserPictureFormat(const std::string& path);

// "" when the preview can show the picture (a PNG through its BMP copy, whose
// path is then the preview copy path); "error" otherwise, after the message
// "not supported image format: <extension>" placed at left, top (twips; 0
// centres it).
std::string CheckPictureForPreview(const std::string& path, float left = 0, float top = 0);

// The target with its extension replaced by ".bmp" / ".png", written in that
// format; that path, or "" when not made. A target equal to the source keeps
// the picture.
std::string ConvertPictureToBmp(const std::string& source, std::string& target);
std::string ConvertPictureToPng(const std::string& source, std::string& target);

// The source written to the target in the format of the extension; with
// deleteSource the source goes once the target is written. True when written.
bool ConvertPictureByExtension(const std::string& extension, const std::string& source,
                               const std::string& target, bool deleteSource);

// The source written as PNG to the target, resized to the width and height
// rounded to whole pixels when both are above 5; otherwise the picture keeps
// its own size. True when the picture was written.
bool ConvertPictureToSizedPng(const std::string& source, const std::string& target, float width,
                              float height);

// The picture resized to the rounded size and written in the extension's
// format to the work file, whose bytes are returned; the work file is
// deleted. "" when the source is missing or nothing was written.
std::string ResizePictureToBytes(const std::string& source, const std::string& workFile,
                                 float width, float height, std::string extension);

// A picture scaled for a preview box: sizes in twips in, the preview BMP out.
struct PreviewBoxRequest {
    std::string Path;
    float MinimumWidth = 0, MaximumWidth = 0, MaximumHeight = 0;
};
struct PreviewBoxResult {
    bool Shown = false;  // the picture has a size
    // The scaled size in twips and in whole pixels.
    float Width = 0, Height = 0;
    int32_t PixelWidth = 0, PixelHeight = 0;
    // The preview BMP that the caller's control loads and then deletes.
    std::string PreviewFile;
};
PreviewBoxResult LoadPictureToBox(const PreviewBoxRequest& request);

}  // namespace pictures
