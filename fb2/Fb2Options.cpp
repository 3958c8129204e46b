/*
 * Applies the rules between the option check boxes of the export window, and works out a kept
 * description's id and path, which dropped files to accept and where the window goes. The
 * functions hold no state of their own: the Tick functions change the OptionBoxes they are given,
 * the others only return a result.
 */
#include "fb2/Fb2Options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {

void TickMultiEmptyLines(OptionBoxes& boxes, int state) {
    boxes.MultiEmptyLines = state;
    if (state == 1) boxes.RemoveEmptyLines = 0;
}

void TickRemoveEmptyLines(OptionBoxes& boxes, int state) {
    boxes.RemoveEmptyLines = state;
    if (state == 1) boxes.MultiEmptyLines = 0;
}

void TickImportDescription(OptionBoxes& boxes, int state) {
    boxes.ImportDescription = state;
    if (state != 1) boxes.ImportId = 0;
}

IdAction TickImportId(OptionBoxes& boxes, int state) {
    // A refused click still writes 0, so the caller has to show the box again from `boxes`.
    if (boxes.ImportDescription != 1) {
        boxes.ImportId = 0;
        return IdAction::None;
    }
    boxes.ImportId = state;
    return state == 1 ? IdAction::KeptId : IdAction::NewId;
}

// Only an empty `keptText` gives nullopt; a text whose id is blank gives `freshId`, so the caller
// can tell the two apart.
std::optional<std::string> KeptDescriptionId(const std::string& keptText,
                                             const std::string& freshId) {
    if (keptText.empty()) return std::nullopt;
    int32_t startPos = 0;
    int32_t endPos = 0;
    std::string element;
    std::string elementText;
    textlib::GetHtmlElement(keptText, "<id", "</id>", startPos, endPos, element, elementText, true,
                            false, false, true);
    if (textlib::IsEmptyText(elementText, false, true)) return freshId;
    return elementText;
}

std::string KeptDescriptionPath(const std::string& bookFolder, const std::string& openedFilePath) {
    // Program paths: "\" separators, the file system's form only at the file calls.
    return core::JoinPath(
        bookFolder,
        core::FileOperation(core::FaFileNameNoExtension, openedFilePath) + "Description.fb2");
}

// Only the last extension counts: "Book.FB2" passes, "book.fb2.zip" does not.
bool IsDroppableDescription(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".fb2";
}

// The test is strict: with a main window at 0 and 9000 wide on a screen of 15360, a window 6000
// wide goes to 9000, one 6360 wide goes to 0.
WindowRect PlaceBesideMainWindow(const WindowRect& mainWindow, const WindowRect& window,
                                 int screenWidth) {
    WindowRect placed = window;
    placed.Top = mainWindow.Top;
    if (mainWindow.Left + mainWindow.Width + window.Width < screenWidth)
        placed.Left = mainWindow.Left + mainWindow.Width;
    else
        placed.Left = mainWindow.Left;
    return placed;
}

}  // namespace fb2
