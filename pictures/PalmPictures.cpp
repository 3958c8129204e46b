/*
 * Turns a source picture into a PNG for a handheld. The four public makers pack their arguments
 * into a PalmJob and hand it to RunPalmJob, which loads the picture, reduces its colours, picks a
 * first size and saves. MobiPocket pictures are saved once, while Palm Reader ones go through
 * SaveWithinLimit, which may shrink them repeatedly or give up. The caller's output path is
 * rewritten on the way, and success means that the file exists at the end.
 */
#include "pictures/PalmPictures.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "pictures/PicturePieces.h"
#include "pictures/PictureUtilities.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

constexpr int64_t PalmReaderByteLimit = 65000;
constexpr float ShrinkFactor = 0.8f;
constexpr int ShrinkSteps = 10;

// One run of a maker: the route picks the box, the colours and the limit.
struct PalmJob {
    PalmRoute Route = PalmRoute::MobiCover;
    std::string Source;
    std::string Output;
    std::string Device;
    // Fit, UseGivenSize and Given count for book pictures only; the cover makers leave them at
    // their defaults.
    bool Fit = false;
    bool UseGivenSize = false;
    PictureSize Given = {};
    bool Grey = false;
};

bool IsCover(PalmRoute route) {
    return route == PalmRoute::PalmReaderCover || route == PalmRoute::MobiCover;
}

bool IsPalmReader(PalmRoute route) {
    return route == PalmRoute::PalmReaderCover || route == PalmRoute::PalmReaderPicture;
}

ColourReduction PalmColours(PalmRoute route, bool grey) {
    if (!grey) return {256, 0, 0};
    // In grey, a MobiPocket book picture gets 16 shades where the other routes get 256.
    return route == PalmRoute::MobiPicture ? ColourReduction{16, 5, 1} : ColourReduction{256, 5, 1};
}

// The first size: covers fill the box's width, book pictures keep their base
// size unless fitted.
PictureSize FirstSize(const PalmJob& job, PictureSize own, PictureSize box) {
    // Covers take the box's width whatever their own size; the height test keeps the ratio from
    // dividing by zero.
    if (IsCover(job.Route)) return own.Height > 0 ? FillWidth(own.Width / own.Height, box) : own;
    return PalmBookPictureSize(job.UseGivenSize ? job.Given : own, job.Fit, box);
}

void SaveAt(imaging::Picture& picture, PictureSize size, const std::string& output) {
    picture.ResizePicture(RoundPixels(size.Width), RoundPixels(size.Height));
    picture.SetSaveFormat(imaging::PngSaveFormat);
    picture.SaveBitmap(core::ToFsPath(output));
}

// Saves at the size and shrinks by steps of 0.8 until the file is within the
// limit; after the last step the file is given up.
void SaveWithinLimit(imaging::Picture& picture, const PalmJob& job, PictureSize size,
                     PictureSize box) {
    const std::string output = core::ToFsPath(job.Output);
    for (int attempts = 0;;) {
        SaveAt(picture, size, job.Output);
        if (picture.FileByteSize() <= PalmReaderByteLimit) return;
        // Reading the file back makes the next step start from the saved picture, so the shrinking
        // compounds: a width of 158 goes to about 126, then about 101.
        picture.LoadBitmap(output);
        if (picture.FileByteSize() <= PalmReaderByteLimit) return;
        size = {static_cast<float>(picture.PictureWidth()) * ShrinkFactor,
                static_cast<float>(picture.PictureHeight()) * ShrinkFactor};
        // A shrunk book picture passes through the fitting rule again; a cover is just scaled.
        if (job.Route == PalmRoute::PalmReaderPicture)
            size = PalmBookPictureSize(size, job.Fit, box);
        // The eleventh save that is still too large ends the loop, at roughly a tenth of the first
        // width (0.8 to the tenth power is 0.107). Deleting the file is what makes RunPalmJob
        // report failure.
        if (++attempts > ShrinkSteps) {
            core::DeleteFiles(job.Output);
            return;
        }
    }
}

bool RunPalmJob(const PalmJob& job, std::string& output) {
    if (!core::FileExists(job.Source)) return false;
    const PictureSize box = PalmDeviceBox(job.Route, job.Device);
    // From here on the caller's path has the new extension, even if the picture then fails; with a
    // missing source it stays as it was. The job still holds the old path, hence the copy with the
    // new one.
    output = WithExtension(output, "png");
    PalmJob run = job;
    run.Output = output;
    // A PNG from an earlier run would otherwise pass the existence test at the end.
    core::DeleteFiles(output);
    imaging::Picture picture;
    if (LoadBookPicture(picture, job.Source) && picture.PictureHeight() > 0) {
        const ColourReduction c = PalmColours(job.Route, job.Grey);
        picture.ChangeColorDepth(c.Count, c.Dither, c.Grey);
        const PictureSize size = FirstSize(run, OwnSize(picture), box);
        if (IsPalmReader(job.Route))
            SaveWithinLimit(picture, run, size, box);
        else
            SaveAt(picture, size, output);
    }
    return core::FileExists(output);
}

PalmJob BookJob(PalmRoute route, const PalmPictureRequest& request) {
    // The values are matched to PalmJob's fields by position, so a change in the order there must
    // be repeated here.
    return {route,
            request.Source,
            request.Output,
            request.Device,
            request.Fit,
            request.UseGivenSize,
            {request.Width, request.Height},
            request.Grey};
}

}  // namespace

PictureSize PalmDeviceBox(PalmRoute route, const std::string& device) {
    const bool mobi = !IsPalmReader(route);
    if (device == "Pocket PC") return {230, mobi ? 310.0f : 300.0f};
    // A Palm Reader book picture on this device falls through to the last line and gets 158 x 148;
    // its cover gets 310 x 300.
    if (device == "Kavo Trov" && route != PalmRoute::PalmReaderPicture)
        return mobi ? PictureSize{310, 310} : PictureSize{310, 300};
    return {158, mobi ? 140.0f : 148.0f};
}

PictureSize PalmBookPictureSize(PictureSize base, bool fit, PictureSize box) {
    if (!fit || base.Height <= 0) return base;
    return FitWidthFirst(base, base.Width / base.Height, box);
}

bool MakePalmReaderCoverImage(const std::string& source, std::string& output,
                              const std::string& device, bool grey) {
    PalmJob job{PalmRoute::PalmReaderCover, source, output, device};
    job.Grey = grey;
    return RunPalmJob(job, output);
}

bool MakePalmReaderPicture(PalmPictureRequest& request) {
    return RunPalmJob(BookJob(PalmRoute::PalmReaderPicture, request), request.Output);
}

bool MakeMobiCoverImage(const std::string& source, std::string& output, const std::string& device,
                        bool grey) {
    PalmJob job{PalmRoute::MobiCover, source, output, device};
    job.Grey = grey;
    return RunPalmJob(job, output);
}

bool MakeMobiPicture(PalmPictureRequest& request) {
    return RunPalmJob(BookJob(PalmRoute::MobiPicture, request), request.Output);
}

}  // namespace pictures
