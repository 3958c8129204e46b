#pragma once
// What the Rocket font manager window does, as data: the installed fonts,
// the strip's scroll range, the width listing, the system fonts of a dropped
// "sysIcons.rb", the removal with its selection rule, all through the Rocket
// output window's font list (an interface that window fills in).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devfonts {

// The Rocket output window's font list and preview, as the manager uses them.
class RocketOutputView {
  public:
    virtual ~RocketOutputView() = default;
    virtual std::vector<int> SelectedFonts() = 0;
    virtual void SelectFont(int line) = 0;
    // Lists the folder's fonts again, selecting the selected Rocket font.
    virtual void MakeAvailableFontsList() = 0;
    virtual void UpdatePreview(int paragraph) = 0;
};
RocketOutputView* RocketOutput();
void SetRocketOutput(RocketOutputView* view);

// The installed fonts: paths of the device font folder's .rbf files, sorted.
std::vector<std::string> InstalledRocketFontPaths();
// Lines of the manager's list: the file names without extension.
std::vector<std::string> InstalledRocketFontNames(const std::vector<std::string>& paths);
// The manager's lines selected as the output window's are.
std::vector<int> MirroredSelection(size_t lines);
// The picked lines' fonts become the selected Rocket font, also in the
// output window's list.
void SynchronizeFontSelections(const std::vector<std::string>& paths,
                               const std::vector<int>& selected);

struct StripScroll {
    int Maximum = 0, SmallChange = 0, LargeChange = 0;
    double Scale = 1;  // pixels per twip step above 1 when the strip is long
};
// The vertical scroll of the Rocket screen preview.
struct RocketScreenScroll {
    bool Enabled = false;
    int Maximum = 0, SmallChange = 0, LargeChange = 0;
    double Scale = 1;  // twips per scroll unit, above 1 past 32000 twips
};

// The horizontal scroll of a strip `stripWidth` pixels wide in a view
// `viewWidth` pixels wide; twips count positions, at most 32000.
StripScroll ComputeStripScroll(int stripWidth, int viewWidth, int cellWidth, double twipsPerPixel);
// The strip's left offset in pixels at a scroll value.
int StripOffset(int value, double twipsPerPixel, double scale);

// 224 lines "code, five blanks, the character, four blanks, its width".
std::string RocketWidthListing(const std::array<uint8_t, 256>& widths);

// The system fonts of a dropped file, only "sysIcons.rb" in any case; the
// message for any other file ("" when it was taken).
std::string InstallSystemFonts(const std::vector<std::string>& dropped);
// Removes the first selected font; the message when nothing is selected.
std::string RemoveRocketFont(const std::vector<std::string>& paths,
                             const std::vector<int>& selected);

}  // namespace devfonts
