#pragma once
// The option check boxes of the VuviderBook window and the rules that tie
// them together, kept apart from the window so they run without one.
#include <optional>
#include <string>

namespace fb2 {

// Check states as the window shows them (0 unchecked, 1 checked).
struct OptionBoxes {
    int BookForLibrary = 0;
    int ImportDescription = 1;
    int ImportId = 0;
    int LatinFileName = 0;
    int KeepPictureSizes = 0;
    int MultiEmptyLines = 0;
    int RemoveEmptyLines = 0;
    int RemoveLineEnds = 0;
    int ZipFile = 0;
    int Utf8Output = 0;
    std::string IdStart = "FC-";
    std::string DashesLength = "short";
};

// "multi empty lines" and "no empty lines" are never both checked: checking
// one clears the other.
void TickMultiEmptyLines(OptionBoxes& boxes, int state);
void TickRemoveEmptyLines(OptionBoxes& boxes, int state);

// "import description": unticking it also clears "import id".
void TickImportDescription(OptionBoxes& boxes, int state);

// What the window does to d_id after "import id" was clicked.
enum class IdAction { None, NewId, KeptId };
// "import id" can only be ticked while "import description" is; unticking it
// asks for a new id, ticking it for the kept one.
IdAction TickImportId(OptionBoxes& boxes, int state);

// The id held by a kept description text: its first <id> element, or a new
// id (`freshId`) when that element is empty; nothing when the text has no
// usable description.
std::optional<std::string> KeptDescriptionId(const std::string& keptText,
                                             const std::string& freshId);

// The kept description's file: the book folder, the opened file's name
// without its extension and "Description.fb2".
std::string KeptDescriptionPath(const std::string& bookFolder, const std::string& openedFilePath);

// A dropped file is loaded as a description only when its extension is fb2
// in any case.
bool IsDroppableDescription(const std::string& path);

struct WindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Beside the main window when it fits on the screen, else on its top-left
// corner (twips).
WindowRect PlaceBesideMainWindow(const WindowRect& mainWindow, const WindowRect& window,
                                 int screenWidth);

}  // namespace fb2
