#pragma once
// The file chooser of the batch rename: a drive, a folder and the files of
// a pattern, several of which are picked and renamed together.
#include <wx/frame.h>

#include <string>
#include <vector>

class wxButton;
class wxChoice;
class wxComboBox;
class wxGenericDirCtrl;
class wxListBox;

namespace formshifter {

class ShifterWindow;

class ChooseFilesF : public wxFrame {
  public:
    // Opens the chooser for the current RenameMode, or brings the open one
    // forward unchanged.
    static ChooseFilesF* ShowFor(ShifterWindow* owner);
    static ChooseFilesF* Instance();
    ~ChooseFilesF() override;

    wxChoice* Drive1 = nullptr;
    wxGenericDirCtrl* Dir1 = nullptr;
    wxListBox* File1 = nullptr;
    wxComboBox* ExtensionsB = nullptr;
    wxButton *rename = nullptr, *cancel = nullptr;

    // The folder shown, without a closing backslash (the root is "\").
    std::string FolderShown() const;
    void ShowFolder(const std::string& folder);
    // The files of the folder matching the pattern ("a;b" for several).
    void SetPattern(const std::string& pattern);
    void PickEntry();
    void ClickRename();

  private:
    explicit ChooseFilesF(ShifterWindow* owner);
    void MakeControls();
    void FillPatterns();
    static std::string StartFolder();
    void FillFiles();
    void OnClose(wxCloseEvent& e);

    ShifterWindow* owner_;
    std::string pattern_ = "*.*";
};

// The pattern the file list takes for a pattern entry.
std::string PatternOfEntry(const std::string& entry);
// The entries for the rename mode, and the one shown at opening.
std::vector<std::string> PatternEntries(const std::string& renameMode, std::string& shown);
// `folder` and `name` joined by one backslash.
std::string JoinChosen(const std::string& folder, const std::string& name);

}  // namespace formshifter
