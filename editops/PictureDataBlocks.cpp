/*
 * Turns the picture tags of a book's HTML into numbered names and collects the picture bytes in
 * data blocks. Each tag's source is resolved to a file, converted to jpg if it is neither png nor
 * jpg, resized to the tag's measures where wanted, and packed under its new name. The steps share
 * fixed temporary file names in one work folder, so a picture's bytes must be read before the next
 * picture is prepared. A failed conversion or resize falls back to the bytes of the file at hand.
 */
#include "editops/PictureDataBlocks.h"

#include <cmath>
#include <cstdint>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/MakerText.h"
#include "bookdoc/OwnBookFile.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "editops/EditopsMessages.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTags.h"

namespace editops {

namespace {

constexpr float SmallestStoredSize = 8;

struct StoredPicture {
    std::string Path;  // the file whose bytes are stored
    std::string Ext;   // "png", "jpg", or the picture's own extension
};

struct PictureWork {
    std::string Folder;
    bool KeepSizes = false;
};

std::string SaveFormatOf(const std::string& ext) {
    return imaging::FormatForExtension(core::LowerAnsi(ext));
}

// A picture in another format is converted to jpg in the work folder, so
// that a picture of the same name beside it in the book is never replaced.
StoredPicture PrepareStoredPicture(const std::string& path, const PictureWork& work) {
    StoredPicture pic{path, core::LowerExtension(path)};
    if (pic.Ext == "png" || pic.Ext == "jpg") return pic;
    const std::string converted = core::JoinPath(work.Folder, "Tmp__FcImConv.jpg");
    // When the conversion fails, the picture keeps its own path and extension and is stored as it
    // is.
    if (ConvertPictureByExtension("jpg", path, converted)) pic = {converted, "jpg"};
    return pic;
}

// The stored bytes: the picture at the tag's size, or the whole file.
std::string PictureData(const std::string& tag, const StoredPicture& pic, const PictureWork& work) {
    // A gif gets here only when its conversion to jpg failed; its file is then stored whole.
    if (!work.KeepSizes && pic.Ext != "gif") {
        const std::string w = textlib::GetAttributeValue(tag, "WIDTH", false);
        const std::string h = textlib::GetAttributeValue(tag, "HEIGHT", false);
        const double width = w.empty() ? 0 : core::LeadingNumber(w);
        const double height = h.empty() ? 0 : core::LeadingNumber(h);
        // Both measures must exceed the limit. A tag with WIDTH 300 and no HEIGHT gives 300 and 0,
        // so the whole file is stored.
        if (width > SmallestStoredSize && height > SmallestStoredSize) {
            std::string data = ResizePictureToBytes(
                pic.Path, core::JoinPath(work.Folder, "Tmp__FcIm." + pic.Ext),
                static_cast<float>(width), static_cast<float>(height), pic.Ext);
            if (!data.empty()) return data;
        }
    }
    return core::ReadWholeFile(pic.Path);
}

bool IsWebAddress(const std::string& src) {
    for (const char* prefix : {"http:/", "https:/", "ftp:/"}) {
        const size_t at = src.find(prefix);
        // The first prefix found decides, and it must open the source: a web address behind a
        // folder path does not count here.
        if (at != std::string::npos) return at == 0;
    }
    return false;
}

}  // namespace

bool ConvertPictureByExtension(const std::string& ext, const std::string& source,
                               const std::string& target) {
    imaging::Picture picture;
    const std::string format = SaveFormatOf(ext);
    // An extension without a save format ends the call before the source is loaded.
    if (format.empty() || !picture.LoadBitmap(core::ToFsPath(source))) return false;
    return picture.Save(core::ToFsPath(target), format) && core::FileExists(target);
}

std::string ResizePictureToBytes(const std::string& path, const std::string& tempPath, float width,
                                 float height, const std::string& ext) {
    imaging::Picture picture;
    const std::string format = SaveFormatOf(ext);
    if (format.empty() || !picture.LoadBitmap(core::ToFsPath(path))) return "";
    if (!picture.ResizePicture(static_cast<int>(std::lround(width)),
                               static_cast<int>(std::lround(height))) ||
        !picture.Save(core::ToFsPath(tempPath), format))
        return "";
    // The bytes have to be read before the next line deletes the file.
    std::string bytes = core::ReadWholeFile(tempPath);
    core::FileOperation(core::FaDeleteFiles, tempPath);
    return bytes;
}

void MakePictureDataBlocks(std::string& html, std::string& blocks, bool keepPictureSizes,
                           const std::string& workFolder) {
    blocks.clear();
    const PictureWork work{workFolder.empty() ? core::Globals().TmpOutFolder : workFolder,
                           keepPictureSizes};
    std::string out;
    size_t copied = 0, from = 0;
    int16_t n = 0;
    for (;;) {
        const size_t start = html.find("<IMG ", from);
        if (start == std::string::npos) break;
        core::ShowStatusBusy(Msg(MsgId::ArrangingPictures) + std::to_string(n + 1));
        const size_t end = html.find('>', start);
        if (end == std::string::npos) break;
        const std::string tag = html.substr(start, end - start + 1);
        size_t valueAt = 0, valueLength = 0;
        const std::string src = bookdoc::TagAttribute(tag, "src", &valueAt, &valueLength);
        const std::string path = src.empty() ? "" : bookdoc::ResolveBookPicture(src);
        // Counted before the file test, so numbers can have gaps: of three tags with the second
        // picture missing, the names are FcIm__1 and FcIm__3.
        ++n;
        from = end + 1;
        if (out.empty()) out.reserve(html.size());
        // Only the text between the last tag and this one is copied; the tag itself is added
        // further down or left out.
        out.append(html, copied, start - copied);
        copied = end + 1;
        if (path.empty() || !core::FileExists(path)) {
            // A missing picture leaves the saved book; a web picture stays.
            if (IsWebAddress(src)) out += tag;
            continue;
        }
        const StoredPicture pic = PrepareStoredPicture(path, work);
        const std::string name = "FcIm__" + std::to_string(n) + "." + pic.Ext;
        blocks += bookdoc::MakePictureDataBlock(name, PictureData(tag, pic, work));
        out += core::ReplaceAllCopy(tag, src, name);
    }
    core::FileOperation(core::FaDeleteFiles, core::JoinPath(work.Folder, "Tmp__FcImConv.jpg"));
    // Without a complete picture tag the HTML stays untouched and the blocks stay empty.
    if (copied == 0) return;
    out.append(html, copied, std::string::npos);
    html.swap(out);
}

}  // namespace editops
