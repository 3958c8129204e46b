#pragma once
// The book pictures and covers of every device: each maker fits the picture
// into the device's box by its rule, reduces it to the device's colours and
// writes it in the device's format, at the caller's path or under a fixed
// name in the instance's TmpOut. A maker's result says whether its output
// exists afterwards; a missing source leaves an old output alone. What the
// makers read of the export windows is passed in; the rest comes from the
// settings record. Paths are program paths.
#include <cstdint>
#include <string>

namespace pictures {

// The second reader's export options that its makers read.
struct ReaderOptions {
    std::string Orientation;  // "landscape" turns the picture a quarter
    std::string CoverStyle;   // "full screen", "original size", else fill width
    bool SkipCover = false;
    // "as it is", "maximum", "adjust", "0.9 screen" ... "0.5 screen".
    std::string PictureSize;
    float LeftMargin = 0, RightMargin = 0;
    // The four header and footer heights that its LRS writer keeps, summed.
    float HeaderFooterHeights = 0;
};

// A book picture of the two reader models: the requested height goes in, the
// unrounded size comes out.
struct PagePictureRequest {
    std::string Source;
    std::string Output;
    float Width = 0;
    float Height = 0;
    // Both sides must reach it, or the picture is dropped (0: no minimum).
    float Minimum = 0;
};

bool MakeReaderPagePicture(PagePictureRequest& request, const ReaderOptions& options);
// "VarnelImgCover.gif" in TmpOut; the size comes back rounded.
bool MakeReaderCoverImage(const std::string& source, int32_t& width, int32_t& height,
                          const ReaderOptions& options);
// `headerFooterReserve`: what the LRS writer keeps for header and footer.
bool MakeLrfPicture(PagePictureRequest& request, float headerFooterReserve);
bool MakeLrfCoverImage(const std::string& source, int32_t& width, int32_t& height);
bool MakeLrfThumbnail(const std::string& source);

bool MakeILiadPicture(const std::string& source, const std::string& fileName, float width,
                      float height, const std::string& folder);
// The cover "iLiadCoverImage.bmp" in the folder and the IMG tag that shows it.
bool MakeILiadCoverImage(const std::string& source, const std::string& bookCoverTag,
                         std::string& pictureTag, const std::string& folder);

// `impDevice`: the IMP window's device list ("GEB1150", "REB1200", "GEB2150",
// "Hiebook").
bool MakeImpPicture(const std::string& source, const std::string& output, bool fit,
                    bool useGivenSize, float width, float height, const std::string& impDevice);
std::string MakeImpCoverImage(const std::string& source, const std::string& impDevice);

// The output's extension becomes ".png" and comes back.
bool MakeFranklinCoverImage(const std::string& source, std::string& output, bool keepPictureSizes);
bool MakeFranklinPicture(const std::string& source, std::string& output, bool fit,
                         bool useGivenSize, float width, float height);

// `pageImageDevice`: the page-image window's device list.
std::string MakeBookImageCover(const std::string& source, const std::string& pageImageDevice);

bool MakeHiebookPicture(const std::string& source, const std::string& output, float width,
                        float height, bool cover);
bool MakeLitPicture(const std::string& source, const std::string& output, float width, float height,
                    bool pocketPc);
bool MakeRocketPicture(const std::string& source, std::string& output, float width, float height,
                       bool widthOnly, bool noFit);

// The cleaned copy of a paletted PNG made by the suite's Clearcast found in
// TmpOut, or "" (not a PNG, not paletted, no Clearcast, no output).
std::string RunClearcastOnPng(const std::string& source);

}  // namespace pictures
