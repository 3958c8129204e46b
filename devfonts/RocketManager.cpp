/*
 * Manages the installed Rocket fonts and keeps their selection in step with the output view. The
 * sorted path list is the common key: a line number in either font list is an index into it.
 * Installing or removing a font therefore reads the paths again, has the view refill its list and
 * then applies the marks to the setting and the view.
 */
#include "devfonts/RocketManager.h"

#include <algorithm>
#include <cmath>

#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devfonts/DeviceFontHelpers.h"
#include "devfonts/DeviceFontState.h"

namespace devfonts {
namespace {

// Not owned, and null while no view is set; a view must be replaced by null or another one before
// it is destroyed.
RocketOutputView* TheOutput = nullptr;

}  // namespace

RocketOutputView* RocketOutput() {
    return TheOutput;
}
void SetRocketOutput(RocketOutputView* view) {
    TheOutput = view;
}

std::vector<std::string> InstalledRocketFontPaths() {
    int32_t count = 0;
    std::vector<std::string> found =
        core::ListFiles(core::JoinPath(core::Globals().FontsFolder, "*.rbf"), count);
    std::vector<std::string> paths;
    for (const std::string& p : found)
        if (!p.empty()) paths.push_back(p);
    // The order has to be the same on each call, since line numbers are matched against it.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> InstalledRocketFontNames(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& p : paths)
        names.push_back(core::FileOperation(core::FaFileNameNoExtension, p));
    return names;
}

std::vector<int> MirroredSelection(size_t lines) {
    std::vector<int> selected;
    if (!TheOutput) return selected;
    // Lines beyond the given list are dropped, so the result can index a list of that length.
    for (int line : TheOutput->SelectedFonts())
        if (line >= 0 && static_cast<size_t>(line) < lines) selected.push_back(line);
    return selected;
}

void SynchronizeFontSelections(const std::vector<std::string>& paths,
                               const std::vector<int>& selected) {
    for (int line : selected) {
        if (line < 0 || static_cast<size_t>(line) >= paths.size()) continue;
        // With several lines selected the last valid one stays in the setting; with none the
        // setting is unchanged.
        core::Settings().RbFont = paths[static_cast<size_t>(line)];
        if (TheOutput) TheOutput->SelectFont(line);
    }
}

StripScroll ComputeStripScroll(int stripWidth, int viewWidth, int cellWidth, double twipsPerPixel) {
    StripScroll s;
    const double excess = stripWidth * twipsPerPixel - viewWidth * twipsPerPixel;
    if (excess > 32000) {
        s.Maximum = 32000;
        // Strip 4300 and view 300 at 15 twips give an excess of 60000, so Scale is 1.875.
        s.Scale = excess / 32000;
    } else {
        s.Maximum = std::max(Round(excess), 0);
    }
    // At least 1, as the view width is divided by it below.
    const int cw = std::max(cellWidth, 1);
    s.SmallChange = Round(cw * twipsPerPixel / s.Scale);
    // A page is a whole number of cells: view 300 with cell width 16 moves by 288 pixels before
    // scaling.
    s.LargeChange = Round((viewWidth / cw) * cw * twipsPerPixel / s.Scale);
    return s;
}

int StripOffset(int value, double twipsPerPixel, double scale) {
    // Undoes the scaling: value 32000 at 15 twips and scale 1.875 is pixel 4000.
    return twipsPerPixel <= 0 ? 0 : Round(value / twipsPerPixel * scale);
}

std::string RocketWidthListing(const std::array<uint8_t, 256>& widths) {
    return WidthListing(widths);
}

std::string InstallSystemFonts(const std::vector<std::string>& dropped) {
    const std::string name =
        dropped.empty() ? "" : core::FileOperation(core::FaFileName, dropped.front());
    // Case does not matter, and an empty drop gets the message too. Of several dropped files the
    // first one counts.
    if (core::LowerAscii(name) != "sysicons.rb")
        return core::Msg(
            "Only the sysIcons.rb file can be processed.\r\nRead help to learn how to get this "
            "file from your eBook",
            "Системные шрифты могут быть извлечены только из sysIcons.rb\r\nПрочитайте в "
            "справке, как извлечь этот файл из Вашего устройства");
    bookdoc::ExtractRbFonts(dropped.front());
    const std::vector<std::string> paths = InstalledRocketFontPaths();
    if (TheOutput) TheOutput->MakeAvailableFontsList();
    // The marks are read after the view has refilled its list, unlike in RemoveRocketFont.
    SynchronizeFontSelections(paths, MirroredSelection(paths.size()));
    return {};
}

std::string RemoveRocketFont(const std::vector<std::string>& paths,
                             const std::vector<int>& selected) {
    if (paths.empty()) return {};
    if (selected.empty()) return "no font removed: nothing selected in \"installed fonts\" list";
    // Just the first selected font is deleted. Its line must be a valid index into the paths
    // passed in.
    core::DeleteFiles(paths[static_cast<size_t>(selected.front())]);
    // The list takes the output window's marks from before that list is
    // refilled; the mark may then fall on the font that followed.
    const std::vector<std::string> after = InstalledRocketFontPaths();
    const std::vector<int> marks = MirroredSelection(after.size());
    if (TheOutput) TheOutput->MakeAvailableFontsList();
    SynchronizeFontSelections(after, marks);
    return {};
}

}  // namespace devfonts
