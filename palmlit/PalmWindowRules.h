#pragma once
// What the Palm export window shows of its options: one pure function of the
// "hyphenate" box, the file type, the device and the event, so that the
// window only applies its answer.
#include <string>
#include <vector>

namespace palmlit {

enum class PalmEvent { Opening, TypeChange, DeviceChange, HyphenateClick };

// The option controls as they stand (the input) or are to stand (the answer).
struct PalmOptionView {
    bool Hyphenate = false;
    bool FontsShown = false;    // "installed fonts" with its list and "font manager"
    bool MarginsShown = false;  // "margins" with its box
    bool WidthShown = false;    // "screen width" with its box
    bool CSpotRunShown = false;
    std::string WidthText = "320";
    bool operator==(const PalmOptionView&) const = default;
};

// The view after the event. `savedWidth` is the stored screen width that the
// opening shows again for "Kavo Trov".
PalmOptionView ApplyPalmOptionRules(const PalmOptionView& before, PalmEvent event,
                                    const std::string& fileType, const std::string& device,
                                    const std::string& savedWidth);

// The device list of a file type: three devices for "Simple prc-file", else
// four with "Pocket PC".
std::vector<std::string> PalmDeviceList(const std::string& fileType);
// The device a file type keeps: "Pocket PC" becomes "Kavo Trov" where it is
// not offered.
std::string PalmDeviceForType(const std::string& fileType, const std::string& device);
// The cover panel is hidden for the plain PalmDOC file.
bool PalmCoverShown(const std::string& fileType);

}  // namespace palmlit
