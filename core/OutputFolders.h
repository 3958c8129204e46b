#pragma once
// The output folder of every e-book type and the logic of the window that
// shows and changes them (SetPathF). Exporters read the program-wide variable
// of their type; the window writes those variables directly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

inline constexpr int OutputFolderTypeCount = 13;

// The list texts of the e-book types, in list order.
const std::vector<std::string>& EbookTypeListTexts();
// The program-wide variable holding the current folder of a type (0..12).
std::string& OutputFolderVariable(int index);
// The default folder of a type, from the global definitions.
const std::string& DefaultOutputFolder(int index);

// True for a folder that must not receive books: the program folder itself,
// anything inside the numbered work folders, which the next start deletes,
// and the work folders the program empties (Temp, TmpOut and the like) with
// everything inside them.
bool IsForbiddenOutputFolder(const std::string& path);

class OutputFolderLogic {
  public:
    std::vector<std::string> EbookTypeNames, CurrentOutputFolders, DefaultOutputFolders;

    // The controls: the type list with its selected index (-1 none), the
    // folder box, and whether the box takes the Western character set.
    std::vector<std::string> eBookTypeL;
    int SelectedIndex = -1;
    std::string eBookDirT;
    bool WesternFont = false;

    // The folder browser: the chosen folder, or "0" when cancelled.
    std::function<std::string(const std::string& title)> BrowseForFolder = [](const std::string&) {
        return std::string("0");
    };

    // Fills the window for a type (the empty text: the first one). Folders
    // shown but not set are dropped.
    void ShowFormForChosenEbookType(const std::string& ebookType);
    int32_t GetEbookTypeIndex(const std::string& name) const;
    void ShowFolderOfSelectedType(bool selectFirst);

    // The user's actions.
    void SelectType(int index);
    void ChangeDir();
    // Checks the typed folder and makes it the folder of the selected type.
    void Set();
    void DefaultAll();

    void ApplyOutputFolder(int index);
    void ApplyAllOutputFolders();
};

}  // namespace core
