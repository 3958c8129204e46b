/*
 * Works out, after one window event, which option controls are visible, whether "hyphenate" stays
 * ticked and what the width box reads. ApplyPalmOptionRules reduces the type and device texts to
 * four flags and hands them, with a copy of the incoming view, to the sequence for that event. The
 * sequences run numbered rules that overwrite the same fields, so a later rule wins over an
 * earlier one and their order is part of the result.
 */
#include "palmlit/PalmWindowRules.h"

#include "palmlit/PalmOptions.h"

namespace palmlit {
namespace {

// "MobiPocket Reader" and "Palm Reader" set neither type flag and so get the same treatment, as do
// the two "Palm" devices, which set neither device flag.
struct PalmChoice {
    bool Prp, Simple, Ppc, Trov;
};

// 1: "Pocket PC" takes the tick of "hyphenate" away unless "Palm Reader Pro".
void PalmPocketPcRule(PalmOptionView& v, const PalmChoice& c) {
    if (c.Ppc && !c.Prp) v.Hyphenate = false;
}
// 2: the font controls.
void PalmFontRule(PalmOptionView& v, const PalmChoice& c) {
    v.FontsShown = v.Hyphenate && !c.Prp && !c.Ppc;
}
// 3: margins, screen width and CSpotRun.
void PalmLayoutRule(PalmOptionView& v, const PalmChoice& c) {
    const bool shown = v.Hyphenate && !c.Prp && !c.Ppc;
    v.MarginsShown = v.WidthShown = v.CSpotRunShown = shown;
}
// 4: CSpotRun only for the plain PalmDOC file.
void PalmCSpotRunRule(PalmOptionView& v, const PalmChoice& c) {
    // Replaces the broader answer of rule 3, so it has to run after it. It does not look at Ppc
    // and relies on rule 1 having cleared the tick first.
    v.CSpotRunShown = v.Hyphenate && c.Simple;
}
// 5: the screen width only for "Kavo Trov"; a hidden box reads 160.
void PalmWidthRule(PalmOptionView& v, const PalmChoice& c) {
    v.WidthShown = v.Hyphenate && c.Trov;
    if (!v.WidthShown) v.WidthText = "160";
}

void PalmOpening(PalmOptionView& v, const PalmChoice& c, const std::string& savedWidth) {
    v.WidthText = savedWidth;
    PalmPocketPcRule(v, c);
    PalmFontRule(v, c);
    PalmLayoutRule(v, c);
    // With the tick off, the hidden box keeps the saved width. With it on, a device other than
    // "Kavo Trov" gets 160 instead.
    if (v.Hyphenate) {
        v.WidthShown = c.Trov;
        if (!c.Trov) v.WidthText = "160";
    }
    PalmCSpotRunRule(v, c);
}

void PalmTypeChange(PalmOptionView& v, const PalmChoice& c) {
    PalmPocketPcRule(v, c);
    PalmFontRule(v, c);
    PalmLayoutRule(v, c);
    PalmCSpotRunRule(v, c);
}

void PalmDeviceChange(PalmOptionView& v, const PalmChoice& c) {
    if (c.Prp) {
        v.FontsShown = v.MarginsShown = v.WidthShown = v.CSpotRunShown = false;
    } else {
        PalmLayoutRule(v, c);
        PalmPocketPcRule(v, c);
        PalmFontRule(v, c);
    }
    PalmCSpotRunRule(v, c);
    // Applies to "Palm Reader Pro" too: with the tick on and "Kavo Trov" chosen, the width box is
    // shown although the branch above hid it.
    PalmWidthRule(v, c);
}

// The user ticked or unticked "hyphenate"; with "Pocket PC" the layout
// controls keep their state.
void PalmHyphenateClick(PalmOptionView& v, const PalmChoice& c) {
    if (c.Ppc) {
        v.FontsShown = false;
        PalmPocketPcRule(v, c);
    } else {
        v.FontsShown = v.Hyphenate && !c.Prp;
        PalmLayoutRule(v, c);
    }
    // Stands after both branches because "Pocket PC" needs it as well, and it must read the tick
    // after rule 1 may have cleared it.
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
            PalmOpening(v, c, savedWidth);
            break;
        case PalmEvent::TypeChange:
            PalmTypeChange(v, c);
            break;
        case PalmEvent::DeviceChange:
            PalmDeviceChange(v, c);
            break;
        case PalmEvent::HyphenateClick:
            PalmHyphenateClick(v, c);
            break;
    }
    return v;
}

std::vector<std::string> PalmDeviceList(const std::string& fileType) {
    std::vector<std::string> devices = {DeviceKavoTrov, DevicePalmColor, DevicePalmBlackWhite};
    // The same condition as in PalmDeviceForType. If the two differed, the device kept for a type
    // could be absent from its list.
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
