#pragma once
// The page-image book: every chosen page rendered at its box's zoom, cropped
// to the box, adjusted and colour-reduced, saved as a GIF or PNG named by its
// page number, listed in the book text, and handed to the device's packager.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PdfDocument.h"

namespace leafsprout {

// The image steps a page goes through.
class IPageImageOps {
  public:
    virtual ~IPageImageOps() = default;
    virtual bool Load(const PageImage& image) = 0;
    virtual bool Brightness(int amount) = 0;
    virtual bool Contrast(int amount) = 0;
    virtual bool Equalize() = 0;
    virtual bool ReduceColours(const ColourReduction& reduction) = 0;
    virtual bool Resize(int width, int height) = 0;
    // The picture as it stands now.
    virtual bool Take(PageImage& image) = 0;
    // 2 GIF, 3 PNG.
    virtual void SetOutputFormat(int format) = 0;
    virtual bool Save(const std::string& path) = 0;
};
std::unique_ptr<IPageImageOps> MakeImageOps();
void SetImageOpsMaker(std::function<std::unique_ptr<IPageImageOps>()> maker);

// Stand-ins for the packagers (tests); unset, the book goes to makelrf or
// the IMP publisher. Each reports its own failure.
struct Packagers {
    std::function<void(const std::string& fileList)> MakeLrfBook;
    std::function<void()> MakeImpFile;
};
void SetPackagers(Packagers packagers);

// "Hiebook", "REB", "Kavo Varnel" or "GEB" for a device name.
std::string DeviceKindOf(const std::string& deviceName);

// The reduction for a colour text and the grey box; a text outside the list
// becomes "true colors".
ColourReduction ColourReductionFor(std::string& colourText, int16_t greyBox);
// fromAdvanced false: the tools window's colours into the settings and the
// make set; true: the given advanced choice into the preview set, the
// settings left as they were.
void SetColourReduction(bool fromAdvanced, const std::string& advancedColours = "",
                        int16_t advancedGrey = 0);

void AppendPageReference(std::string& bookText, const std::string& kind, int page);

// The rectangle of a box in pixels of the page at the box's zoom.
struct CaptureArea {
    int Left = 0, Top = 0, Width = 0, Height = 0, Zoom = 0;
    bool operator==(const CaptureArea&) const = default;
};
CaptureArea CaptureAreaOf(const CropBox& box);

// The page range of a run: test mode 1 to 3, else the title window's texts.
void BookPageRange(int& first, int& last);

// Makes the book; false when a page failed (the packager's failure message
// is shown and no book is made).
bool MakePageImageBook();

}  // namespace leafsprout
