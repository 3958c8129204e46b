/*
 * Converts book pictures and covers into the size, colours and file format that a reading device
 * takes. Each public function picks a DeviceRow, builds a Job with MakeJob, gives it a Size
 * function holding the device's fitting rule, and passes it to RunJob, which does the loading,
 * measuring, colour reduction, resizing and saving for all of them. Covers without a path from the
 * caller go to a fixed name in the TmpOut folder, so a later cover replaces an earlier one.
 * Several functions also read the global settings, which must be filled beforehand.
 */
#include "pictures/DevicePictures.h"

#include <functional>
#include <initializer_list>

#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureUtilities.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTags.h"

namespace pictures {
namespace {

constexpr int16_t PalettePngColourType = 3;
// Millimetres to pixels of the iLiad's page.
constexpr float PixelsPerMillimetre = 3.78f;

// Where the colours come from and when they are reduced.
enum class Colours { None, Fixed, PictureSetting };
// The value decides on which side of the resize ReduceAndResize calls Reduce; a picture is reduced
// once at most.
enum class Order { ReduceThenResize, ResizeThenReduce };

// A device's row: box, colours and their order with the resize, format,
// output name (in TmpOut; "" for the caller's path).
struct DeviceRow {
    PictureSize Box = {};
    // Reduction counts only together with Colours::Fixed. None leaves the colours alone, and
    // PictureSetting takes the values from the settings when the job runs.
    Colours From = Colours::None;
    ColourReduction Reduction = {};
    Order Steps = Order::ReduceThenResize;
    // The image layer's step before resizing pictures that are no PNG.
    bool PreReduction = false;
    // Format and the extension of the output name have to agree, since the format given here
    // decides what is written, whatever the file is called.
    int32_t Format = imaging::PngSaveFormat;
    const char* OutputName = "";
};

const DeviceRow ReaderPageRow{{584, 754}, Colours::PictureSetting};
const DeviceRow ReaderCoverRow{{584, 754},
                               Colours::PictureSetting,
                               {},
                               Order::ReduceThenResize,
                               false,
                               imaging::GifSaveFormat,
                               "VarnelImgCover.gif"};
// The width is 0 because MakeLrfPicture works it out from the device and the margins; only the
// height is read from this row.
const DeviceRow LrfPageRow{{0, 750}, Colours::PictureSetting};
const DeviceRow LrfCoverRow{{560, 750},
                            Colours::PictureSetting,
                            {},
                            Order::ReduceThenResize,
                            false,
                            imaging::GifSaveFormat,
                            "VarnelImgCover.gif"};
const DeviceRow LrfThumbnailRow{
    {60, 80}, Colours::Fixed,         {256, 0, 0},        Order::ReduceThenResize,
    false,    imaging::GifSaveFormat, "VarnelImgTumb.gif"};
const DeviceRow ILiadPictureRow{
    {500, 600}, Colours::Fixed, {16, 0, 1}, Order::ReduceThenResize, false, imaging::BmpSaveFormat};
const DeviceRow ILiadCoverRow{
    {500, 600}, Colours::Fixed,         {256, 0, 1},          Order::ReduceThenResize,
    false,      imaging::BmpSaveFormat, "iLiadCoverImage.bmp"};
const DeviceRow FranklinRow{{195, 235}, Colours::Fixed, {16, 5, 1}};
const DeviceRow HiebookRow{{310, 470}};
const DeviceRow RocketRow{{314, 470}, Colours::Fixed, BlackAndWhite, Order::ResizeThenReduce, true};

// A row given only a box keeps the defaults: no colour reduction and PNG. Device names are
// compared exactly, and an unknown one gets the small black and white row at the end.
DeviceRow ImpPictureRow(const std::string& device) {
    if (device == "REB1200" || device == "GEB2150") return {{470, 600}};
    if (device == "Hiebook") return {{300, 450}};
    return {{318, 440}, Colours::Fixed, BlackAndWhite, Order::ResizeThenReduce, true};
}

// The fallback is the reverse of ImpPictureRow's: an unknown device gets the large box with 128
// colours here, and the small black and white one there.
DeviceRow ImpCoverRow(const std::string& device) {
    if (device == "GEB1150")
        return {{318, 440}, Colours::Fixed,         BlackAndWhite, Order::ResizeThenReduce,
                true,       imaging::PngSaveFormat, "ImgCov.png"};
    return {{470, 600}, Colours::Fixed,         {128, 0, 0}, Order::ResizeThenReduce,
            false,      imaging::PngSaveFormat, "ImgCov.png"};
}

// Returns the full page box; MakeBookImageCover takes the margins off. An unknown device gets the
// last row, the only one here with a pre-reduction.
DeviceRow BookImageRow(const std::string& device) {
    const ColourReduction colours{128, 0, 0};
    const Order after = Order::ResizeThenReduce;
    if (device == "Kavo Reader")
        return {{584, 754}, Colours::Fixed,         colours,     after,
                false,      imaging::GifSaveFormat, "ImgCov.gif"};
    if (device == "Kavo Varnel")
        return {{590, 765}, Colours::Fixed,         colours,     after,
                false,      imaging::GifSaveFormat, "ImgCov.gif"};
    if (device == "Hiebook")
        return {{300, 450}, Colours::Fixed,         colours,     after,
                false,      imaging::PngSaveFormat, "ImgCov.png"};
    if (device == "REB1200" || device == "GEB2150" || device == "SoftBook")
        return {{470, 600}, Colours::Fixed,         colours,     after,
                false,      imaging::PngSaveFormat, "ImgCov.png"};
    if (device == "REB1100")
        return {{318, 440}, Colours::Fixed,         BlackAndWhite, after,
                false,      imaging::PngSaveFormat, "ImgCov.png"};
    return {{318, 440}, Colours::Fixed,         {128, 0, 1}, after,
            true,       imaging::PngSaveFormat, "ImgCov.png"};
}

// One run of the pipeline.
struct Job {
    // The row is a copy, so a caller may adapt its box beforehand. Size may hold references to the
    // caller's local variables, so a job has to run before the function that built it returns.
    DeviceRow Row;
    std::string Source;
    std::string Output;
    bool KeepOldOutput = false;
    bool Clearcast = false;
    bool Landscape = false;
    float Minimum = 0;
    // The target size from the picture's own size and ratio.
    std::function<PictureSize(PictureSize own, float ratio)> Size;
};

struct JobResult {
    // Own and Size are filled in before the file is saved, so they can hold values although Made
    // is false. Test Made first.
    bool Made = false;
    PictureSize Own;
    PictureSize Size;
};

std::string TmpOutFile(const char* name) {
    return core::JoinPath(core::Globals().TmpOutFolder, name);
}

// Goes by the extension alone and does not look into the file.
bool IsPng(const std::string& path) {
    return core::LowerExtension(path) == "png";
}

void Reduce(imaging::Picture& picture, const DeviceRow& row) {
    if (row.From == Colours::None) return;
    const ColourReduction c = row.From == Colours::Fixed
                                  ? row.Reduction
                                  : PictureColourReduction(core::Settings().LrfImageColor);
    picture.ChangeColorDepth(c.Count, c.Dither, c.Grey);
}

void ReduceAndResize(imaging::Picture& picture, const Job& job, PictureSize size) {
    // Looks at the original source and not at a cleaned copy, which is a PNG anyway.
    if (job.Row.PreReduction && !IsPng(job.Source)) picture.PreReductionStep(4);
    if (job.Row.Steps == Order::ReduceThenResize) Reduce(picture, job.Row);
    picture.ResizePicture(RoundPixels(size.Width), RoundPixels(size.Height));
    if (job.Row.Steps == Order::ResizeThenReduce) Reduce(picture, job.Row);
}

// Fills cleanedCopy with the path of a temporary file, or leaves it empty when the source itself
// is loaded. The caller has to delete that file, also when loading fails.
bool LoadForJob(imaging::Picture& picture, const Job& job, std::string& cleanedCopy) {
    if (job.Clearcast) cleanedCopy = RunClearcastOnPng(job.Source);
    const std::string& file = cleanedCopy.empty() ? job.Source : cleanedCopy;
    if (!LoadBookPicture(picture, file)) return false;
    // The turn comes before any measuring, so size and ratio describe the picture as it will be
    // shown: 800 by 600 becomes 600 by 800, with ratio 0.75.
    if (job.Landscape) picture.Rotate(90.0);
    // RunJob divides by the height, so a picture without extent is refused here.
    return picture.PictureWidth() > 0 && picture.PictureHeight() > 0;
}

JobResult RunJob(const Job& job) {
    JobResult result;
    if (!core::FileExists(job.Source)) return result;
    // Deleting the old output first lets the existence test after saving prove that this run wrote
    // the file. It happens before the source is loaded, so source and output must be different
    // files unless KeepOldOutput is set.
    if (!job.KeepOldOutput) core::DeleteFiles(job.Output);
    imaging::Picture picture;
    std::string cleanedCopy;
    if (LoadForJob(picture, job, cleanedCopy)) {
        result.Own = {static_cast<float>(picture.PictureWidth()),
                      static_cast<float>(picture.PictureHeight())};
        // Both sides must reach the minimum: with 16, a picture of 40 by 10 is left out. A minimum
        // of 0 or less turns the test off.
        const bool bigEnough = job.Minimum <= 0 || (result.Own.Width >= job.Minimum &&
                                                    result.Own.Height >= job.Minimum);
        if (bigEnough) {
            // The ratio is width divided by height, 400 by 300 giving 1.33. It comes from the
            // picture itself even where a caller asks for a size of other proportions.
            result.Size = job.Size(result.Own, result.Own.Width / result.Own.Height);
            ReduceAndResize(picture, job, result.Size);
            picture.SetSaveFormat(job.Row.Format);
            picture.SaveBitmap(core::ToFsPath(job.Output));
            result.Made = core::FileExists(job.Output);
        }
    }
    // Stands outside the branch above so that the temporary file also goes when the picture could
    // not be loaded or was too small.
    if (!cleanedCopy.empty()) core::DeleteFiles(cleanedCopy);
    return result;
}

// An empty output selects the row's name in the TmpOut folder. Rows without an OutputName
// therefore need a path from the caller.
Job MakeJob(const DeviceRow& row, const std::string& source, const std::string& output) {
    Job job;
    job.Row = row;
    job.Source = source;
    job.Output = output.empty() ? TmpOutFile(row.OutputName) : output;
    return job;
}

// "full screen" stretches to the box, "original size" keeps the picture's
// size within it, other styles fill its width.
PictureSize CoverSize(const std::string& style, PictureSize own, float ratio, PictureSize box,
                      PictureSize fullScreen) {
    // The full-screen size is a parameter of its own because it can differ from the box: the LRF
    // cover fits into 560 by 750 but stretches to 598 by 798.
    if (style == "full screen") return fullScreen;
    if (style == "original size") return FitHeightFirst(own, ratio, box);
    return FillWidth(ratio, box);
}

// The requested height of a second-reader picture by its picture-size option.
float ReaderRequestedHeight(const std::string& option, float requested, float ownHeight,
                            float boxHeight) {
    if (option == "maximum") return boxHeight;
    if (option == "adjust") {
        // "adjust" doubles small pictures up to nine tenths of the box. With a box 700 high the
        // limit is 630: a picture 200 high gets 400, one 400 high gets 630.
        const auto adjusted = static_cast<float>(RoundPixels(0.9f * boxHeight));
        return 2 * ownHeight < adjusted ? 2 * ownHeight : adjusted;
    }
    for (const auto& [name, factor] : {std::pair{"0.9 screen", 0.9f}, std::pair{"0.8 screen", 0.8f},
                                       std::pair{"0.7 screen", 0.7f}, std::pair{"0.6 screen", 0.6f},
                                       std::pair{"0.5 screen", 0.5f}})
        if (option == name) return boxHeight * factor;
    // Reached by an option that matches none of the names, so the height asked for by the caller
    // stands.
    return requested;
}

// The given size when asked for, else the picture's own.
PictureSize StartSize(bool useGiven, PictureSize given, PictureSize own) {
    return useGiven ? given : own;
}

PictureSize ILiadBox() {
    const core::SettingsState& s = core::Settings();
    // For PDF the box is the page less its margins, converted from millimetres: a page 130 wide
    // with margins of 5 on both sides gives 120 * 3.78 = 453.6 pixels. Other file types use the
    // fixed box.
    if (s.IliadFileType != "pdf") return ILiadPictureRow.Box;
    return {(s.IliadPgWidth - s.IliadMarLeft - s.IliadMarRight) * PixelsPerMillimetre,
            (s.IliadPgHeight - s.IliadMarTop - s.IliadMarBot) * PixelsPerMillimetre};
}

// The iLiad cover's size by the cover-size setting.
PictureSize ILiadCoverSize(PictureSize own, float ratio, PictureSize box) {
    const std::string& style = core::Settings().IliadCoverPicture;
    const bool pdf = core::Settings().IliadFileType == "pdf";
    // In a PDF "full screen" stretches the cover to the box. Otherwise it starts from the full
    // width with the height that keeps the proportions, and is then fitted.
    if (style == "full screen")
        return pdf ? box : FitHeightFirst({box.Width, box.Width / ratio}, ratio, box);
    for (const auto& [name, factor] :
         {std::pair{"3/4 screen", 0.75f}, std::pair{"1/2 screen", 0.5f},
          std::pair{"1/4 screen", 0.25f}})
        if (style == name)
            return FitHeightFirst({box.Width * factor, box.Width * factor / ratio}, ratio, box);
    return FitHeightFirst(own, ratio, box);
}

std::string ILiadCoverTag(const std::string& bookCoverTag, const std::string& coverName) {
    const std::string source = textlib::GetAttributeValue(bookCoverTag, "src", false);
    // The book's own tag, with whatever size it states, survives only under "html size" and if it
    // names a source. In other cases a bare IMG tag is made.
    if (core::Settings().IliadCoverPicture != "html size" || source.empty())
        return "<IMG src=\"" + coverName + "\">";
    return core::ReplaceAllCopy(bookCoverTag, source, coverName);
}

}  // namespace

bool MakeReaderPagePicture(PagePictureRequest& request, const ReaderOptions& options) {
    const auto margins = static_cast<float>(RoundPixels(options.LeftMargin + options.RightMargin));
    // The margins narrow the box and the header and footer lower it: margins of 40 in all leave
    // 584 - 40 = 544 pixels of width.
    const PictureSize box{
        static_cast<float>(RoundPixels(ReaderPageRow.Box.Width - margins)),
        static_cast<float>(RoundPixels(ReaderPageRow.Box.Height - options.HeaderFooterHeights))};
    Job job = MakeJob(ReaderPageRow, request.Source, request.Output);
    job.Clearcast = true;
    job.Landscape = options.Orientation == "landscape";
    job.Minimum = request.Minimum;
    const float requested = request.Height;
    job.Size = [&](PictureSize own, float ratio) {
        float height =
            ReaderRequestedHeight(options.PictureSize, requested, own.Height, box.Height);
        // Height is limited first, then width, each time keeping the ratio. A square picture with
        // a height of 700 in a box of 544 by 754 passes the first test, is too wide for the second
        // and ends as 544 by 544.
        if (height > box.Height) height = box.Height;
        PictureSize size{height * ratio, height};
        if (size.Width > box.Width) size = {box.Width, box.Width / ratio};
        return size;
    };
    const JobResult result = RunJob(job);
    // The request's sizes change only on success; after a failure the caller still has the values
    // it passed in.
    if (result.Made) {
        request.Width = result.Size.Width;
        request.Height = result.Size.Height;
    }
    return result.Made;
}

bool MakeReaderCoverImage(const std::string& source, int32_t& width, int32_t& height,
                          const ReaderOptions& options) {
    if (options.SkipCover) return false;
    Job job = MakeJob(ReaderCoverRow, source, "");
    job.Landscape = options.Orientation == "landscape";
    job.Size = [&options](PictureSize own, float ratio) {
        return CoverSize(options.CoverStyle, own, ratio, ReaderCoverRow.Box, ReaderCoverRow.Box);
    };
    const JobResult result = RunJob(job);
    // Unlike the page picture's request, width and height are set even if no cover was made, so
    // rely on them only when the result is true. With SkipCover they stay untouched.
    width = RoundPixels(result.Size.Width);
    height = RoundPixels(result.Size.Height);
    return result.Made;
}

bool MakeLrfPicture(PagePictureRequest& request, float headerFooterReserve) {
    const core::SettingsState& s = core::Settings();
    const float edge = s.LrfDevice == "Kavo Reader" ? 559.0f : 589.0f;
    // The left and right margin share one setting, hence the factor 2: an edge of 589 with a
    // margin of 20 leaves 549.
    const PictureSize box{
        edge - 2.0f * static_cast<float>(s.LrfMarginLR),
        static_cast<float>(RoundPixels(LrfPageRow.Box.Height - headerFooterReserve))};
    Job job = MakeJob(LrfPageRow, request.Source, request.Output);
    job.Minimum = request.Minimum;
    const float requested = request.Height;
    job.Size = [&](PictureSize, float ratio) {
        // Only the requested height counts; the width follows from the picture's ratio, and the
        // picture's own size plays no part.
        const float height = requested > box.Height ? box.Height : requested;
        return FitHeightFirst({height * ratio, height}, ratio, box);
    };
    const JobResult result = RunJob(job);
    if (result.Made) {
        request.Width = result.Size.Width;
        request.Height = result.Size.Height;
    }
    return result.Made;
}

bool MakeLrfCoverImage(const std::string& source, int32_t& width, int32_t& height) {
    Job job = MakeJob(LrfCoverRow, source, "");
    job.Size = [](PictureSize own, float ratio) {
        return CoverSize(core::Settings().LrfCoverPicture, own, ratio, LrfCoverRow.Box, {598, 798});
    };
    const JobResult result = RunJob(job);
    width = RoundPixels(result.Size.Width);
    height = RoundPixels(result.Size.Height);
    return result.Made;
}

bool MakeLrfThumbnail(const std::string& source) {
    Job job = MakeJob(LrfThumbnailRow, source, "");
    // Ignores the ratio, so a thumbnail is always 60 by 80 and a cover of other proportions is
    // distorted.
    job.Size = [](PictureSize, float) { return LrfThumbnailRow.Box; };
    return RunJob(job).Made;
}

bool MakeILiadPicture(const std::string& source, const std::string& fileName, float width,
                      float height, const std::string& folder) {
    Job job = MakeJob(ILiadPictureRow, source, core::JoinPath(folder, fileName));
    const PictureSize box = ILiadBox();
    job.Size = [=](PictureSize own, float ratio) {
        // The given size is used once either side is above 8; with both at 8 or less the picture's
        // own size is the start.
        return FitHeightFirst(StartSize(width > 8 || height > 8, {width, height}, own), ratio, box);
    };
    return RunJob(job).Made;
}

bool MakeILiadCoverImage(const std::string& source, const std::string& bookCoverTag,
                         std::string& pictureTag, const std::string& folder) {
    Job job = MakeJob(ILiadCoverRow, source, core::JoinPath(folder, ILiadCoverRow.OutputName));
    const PictureSize box = ILiadBox();
    job.Size = [box](PictureSize own, float ratio) { return ILiadCoverSize(own, ratio, box); };
    const bool made = RunJob(job).Made;
    // The tag is cleared on failure, so the caller is not left with one that points to a cover
    // that was not made.
    pictureTag = made ? ILiadCoverTag(bookCoverTag, ILiadCoverRow.OutputName) : "";
    return made && !pictureTag.empty();
}

bool MakeImpPicture(const std::string& source, const std::string& output, bool fit,
                    bool useGivenSize, float width, float height, const std::string& impDevice) {
    const DeviceRow row = ImpPictureRow(impDevice);
    Job job = MakeJob(row, source, output);
    job.Size = [=](PictureSize own, float ratio) {
        const PictureSize start = StartSize(useGivenSize, {width, height}, own);
        // Without fit the start size is used as it is, even if it is larger than the device's box.
        return fit ? FitWidthFirst(start, ratio, row.Box) : start;
    };
    return RunJob(job).Made;
}

std::string MakeImpCoverImage(const std::string& source, const std::string& impDevice) {
    const DeviceRow row = ImpCoverRow(impDevice);
    Job job = MakeJob(row, source, "");
    job.Size = [&row](PictureSize, float ratio) { return FillWidth(ratio, row.Box); };
    // The returned path is the only sign of success; an empty text means that there is no cover.
    return RunJob(job).Made ? job.Output : "";
}

bool MakeFranklinCoverImage(const std::string& source, std::string& output, bool keepPictureSizes) {
    // The row saves PNG, so the caller's path is changed to match. The new name is handed back
    // through the reference even if the picture then fails.
    output = WithExtension(output, "png");
    Job job = MakeJob(FranklinRow, source, output);
    job.Size = [keepPictureSizes](PictureSize own, float ratio) {
        return keepPictureSizes ? own : FillWidth(ratio, FranklinRow.Box);
    };
    return RunJob(job).Made;
}

bool MakeFranklinPicture(const std::string& source, std::string& output, bool fit,
                         bool useGivenSize, float width, float height) {
    output = WithExtension(output, "png");
    Job job = MakeJob(FranklinRow, source, output);
    job.Size = [=](PictureSize own, float ratio) {
        const PictureSize start = StartSize(useGivenSize, {width, height}, own);
        return fit ? FitWidthFirst(start, ratio, FranklinRow.Box) : start;
    };
    return RunJob(job).Made;
}

std::string MakeBookImageCover(const std::string& source, const std::string& pageImageDevice) {
    DeviceRow row = BookImageRow(pageImageDevice);
    const core::SettingsState& s = core::Settings();
    // row is a local copy, so the margins do not pile up from call to call. Margins of 9 left and
    // right turn a width of 318 into 300.
    row.Box.Width -= static_cast<float>(s.BookImgLeftMargin + s.BookImgRightMargin);
    row.Box.Height -= static_cast<float>(s.BookImgTopMargin + s.BookImgBottomMargin);
    Job job = MakeJob(row, source, "");
    job.Size = [&row](PictureSize, float ratio) { return FillWidth(ratio, row.Box); };
    return RunJob(job).Made ? job.Output : "";
}

bool MakeHiebookPicture(const std::string& source, const std::string& output, float width,
                        float height, bool cover) {
    Job job = MakeJob(HiebookRow, source, output);
    // The old output is not deleted beforehand, so it survives when the source cannot be loaded.
    job.KeepOldOutput = true;
    job.Size = [=](PictureSize own, float ratio) {
        // A cover ignores the given width and height. For other pictures both must be above 0, or
        // the picture's own size is the start.
        if (cover) return FillWidth(ratio, HiebookRow.Box);
        const PictureSize start = StartSize(width > 0 && height > 0, {width, height}, own);
        return GrowThenFit(start, ratio, {16, 16}, HiebookRow.Box);
    };
    return RunJob(job).Made;
}

bool MakeLitPicture(const std::string& source, const std::string& output, float width, float height,
                    bool pocketPc) {
    // Only the box is given, so these pictures keep their colours and are saved as PNG.
    const DeviceRow row{pocketPc ? PictureSize{240, 300} : PictureSize{500, 650}};
    Job job = MakeJob(row, source, output);
    job.KeepOldOutput = true;
    job.Size = [=](PictureSize own, float ratio) {
        const PictureSize start = StartSize(width > 0 && height > 0, {width, height}, own);
        return GrowThenFit(start, ratio, {16, 16}, row.Box);
    };
    return RunJob(job).Made;
}

bool MakeRocketPicture(const std::string& source, std::string& output, float width, float height,
                       bool widthOnly, bool noFit) {
    output = WithExtension(output, "png");
    Job job = MakeJob(RocketRow, source, output);
    job.Size = [=](PictureSize own, float ratio) {
        PictureSize size = StartSize(width > 0 && height > 0, {width, height}, own);
        if (widthOnly) {
            // Here the start size is dropped: the given width, or 32 without one, sets the height
            // through the ratio. A width of 160 with ratio 0.8 gives 160 by 200.
            const float given = width <= 0 ? 32.0f : width;
            size = {given, given / ratio};
        }
        // noFit skips the minimum of 32 by 32 as well as the box.
        return noFit ? size : GrowThenFit(size, ratio, {32, 32}, RocketRow.Box);
    };
    return RunJob(job).Made;
}

// Returns the path of a cleaned copy that the caller must delete, or an empty text when the source
// should be used as it is. That is so for files that are no palette PNG, when the tool is not in
// the TmpOut folder, and when it produced nothing. The temporary names are fixed, so two runs at
// once would overwrite each other's files.
std::string RunClearcastOnPng(const std::string& source) {
    std::string program;
    for (const char* name : {"Clearcast.exe", "Clearcast"})
        if (program.empty() && core::FileExists(TmpOutFile(name))) program = TmpOutFile(name);
    if (!IsPng(source) || program.empty() ||
        imaging::PngColorType(core::ToFsPath(source)) != PalettePngColourType)
        return "";
    const std::string work = TmpOutFile("$$$000tmp.png");
    const std::string cleaned = TmpOutFile("$$$111tmp.png");
    // A cleaned file left from an earlier picture would otherwise pass the test at the end and be
    // taken for this one.
    core::DeleteFiles(cleaned);
    core::DeleteFiles(work);
    core::FileOperation(core::FaCopyFiles, source, work);
    // The file names are relative because the tool is run with the TmpOut folder as its working
    // folder. The copy there also keeps the book's own picture out of the tool's reach.
    core::RunArgumentsAndWait({program, "$$$000tmp.png", "$$$111tmp.png"},
                              core::Globals().TmpOutFolder);
    core::DeleteFiles(work);
    return core::FileExists(cleaned) ? cleaned : "";
}

}  // namespace pictures
