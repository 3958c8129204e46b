#include "palmlit/PalmWindowRules.h"

#include "palmlit/PalmOptions.h"

namespace palmlit {
namespace {

struct PalmChoice {
    bool Prp, Simple, Ppc, Trov;
};

// 1: "Pocket PC" takes the tick of "hyphenate" away unless "Palm Reader Pro".
void PocketPcRule(PalmOptionView& v, const PalmChoice& c) {
    if (c.Ppc && !c.Prp) v.Hyphenate = false;
}
// 2: the font controls.
void FontRule(PalmOptionView& v, const PalmChoice& c) {
    v.FontsShown = v.Hyphenate && !c.Prp && !c.Ppc;
}
// 3: margins, screen width and CSpotRun.
void LayoutRule(PalmOptionView& v, const PalmChoice& c) {
    const bool shown = v.Hyphenate && !c.Prp && !c.Ppc;
    v.MarginsShown = v.WidthShown = v.CSpotRunShown = shown;
}
// 4: CSpotRun only for the plain PalmDOC file.
void CSpotRunRule(PalmOptionView& v, const PalmChoice& c) {
    v.CSpotRunShown = v.Hyphenate && c.Simple;
}
// 5: the screen width only for "Kavo Trov"; a hidden box reads 160.
void WidthRule(PalmOptionView& v, const PalmChoice& c) {
    v.WidthShown = v.Hyphenate && c.Trov;
    if (!v.WidthShown) v.WidthText = "160";
}

void Opening(PalmOptionView& v, const PalmChoice& c, const std::string& savedWidth) {
    v.WidthText = savedWidth;
    PocketPcRule(v, c);
    FontRule(v, c);
    LayoutRule(v, c);
    if (v.Hyphenate) {
        v.WidthShown = c.Trov;
        if (!c.Trov) v.WidthText = "160";
    }
    CSpotRunRule(v, c);
}

void TypeChange(PalmOptionView& v, const PalmChoice& c) {
    PocketPcRule(v, c);
    FontRule(v, c);
    LayoutRule(v, c);
    CSpotRunRule(v, c);
}

void DeviceChange(PalmOptionView& v, const PalmChoice& c) {
    if (c.Prp) {
        v.FontsShown = v.MarginsShown = v.WidthShown = v.CSpotRunShown = false;
    } else {
        LayoutRule(v, c);
        PocketPcRule(v, c);
        FontRule(v, c);
    }
    CSpotRunRule(v, c);
    WidthRule(v, c);
}

// The user ticked or unticked "hyphenate"; with "Pocket PC" the layout
// controls keep their state.
void HyphenateClick(PalmOptionView& v, const PalmChoice& c) {
    if (c.Ppc) {
        v.FontsShown = false;
        PocketPcRule(v, c);
    } else {
        v.FontsShown = v.Hyphenate && !c.Prp;
        LayoutRule(v, c);
    }
    v.CSpotRunShown = v.Hyphenate && c.Simple;
    if (!c.Trov) v.WidthText = "160";
}

}  // namespace

PalmOptionView ApplyPalmOptionRules(const PalmOptionView& before, PalmEvent event,
                                    const std::string& fileType, const std::string& device,
                                    const std::string& savedWidth) {
    const PalmChoice c{fileType == FileTypePalmReaderPro, fileType == FileTypeSimplePrc,
                       device == DevicePocketPc, device == DeviceKavoTrov};
    PalmOptionView v = before;
    switch (event) {
        case PalmEvent::Opening:
            Opening(v, c, savedWidth);
            break;
        case PalmEvent::TypeChange:
            TypeChange(v, c);
            break;
        case PalmEvent::DeviceChange:
            DeviceChange(v, c);
            break;
        case PalmEvent::HyphenateClick:
            HyphenateClick(v, c);
            break;
    }
    return v;
}

std::vector<std::string> PalmDeviceList(const std::string& fileType) {
    std::vector<std::string> devices = {DeviceKavoTrov, DevicePalmColor, DevicePalmBlackWhite};
    if (fileType != FileTypeSimplePrc) devices.emplace_back(DevicePocketPc);
    return devices;
}

std::string PalmDeviceForType(const std::string& fileType, const std::string& device) {
    if (fileType == FileTypeSimplePrc && device == DevicePocketPc) return DeviceKavoTrov;
    return device;
}

bool PalmCoverShown(const std::string& fileType) {
    return fileType != FileTypeSimplePrc;
}

}  // namespace palmlit
