#pragma once
// The rules of the eBookMan font manager: the fonts of an opened device font
// file, the installed .fns fonts of the fonts folder kept in step with the
// Franklin window's font list, installing, renaming and removing fonts, and
// the width listing. The window mirrors this state and shows the pictures.
#include <functional>
#include <string>
#include <vector>

#include "devwriters/EbmGlyphStrip.h"

namespace devwriters {

// What the manager needs of the Franklin window's font list (`AvaliableFonts`,
// built from the same listing of the fonts folder, so positions agree). The
// Franklin window sets it; without one the manager keeps to itself.
class FranklinFontListView {
  public:
    virtual ~FranklinFontListView() = default;
    virtual void MakeFranklinAvaliableFontsList() = 0;
    virtual int SelectedAvaliableFont() = 0;          // -1: none
    virtual void SelectAvaliableFont(int index) = 0;  // -1: none
    virtual void ClearAvaliableFonts() = 0;
};
FranklinFontListView* TheFranklinFontList();
void SetFranklinFontList(FranklinFontListView* view);

// Program-wide: whether the manager window is open (the Franklin window
// tests it), and the outside font file opened last, kept for the whole run.
struct EbmManagerGlobals {
    bool FranklinManagerOpen = false;
    std::string LoadedFontFile;
};
EbmManagerGlobals& EbmManager();
void ResetEbmManager();

// A typed font name that makes a file name in the fonts folder: not empty,
// no folder separator, no "..", no character a file name cannot hold.
bool IsUsableFontName(const std::string& name);

class EbmFontManager {
  public:
    // The name prompt: shows `name`, returns false when the user gave up and
    // otherwise leaves the entered name (without outer blanks) in it.
    using NamePrompt = std::function<bool(std::string& name)>;

    explicit EbmFontManager(float twipsPerPixel = 15);
    ~EbmFontManager();
    EbmFontManager(const EbmFontManager&) = delete;
    EbmFontManager& operator=(const EbmFontManager&) = delete;

    // The window's load: the book text as the preview source, the installed list.
    void Load(const std::string& bookHtml);
    void MakeInstalledFontsList(bool keepExportSelection);
    // The open dialog's file ("" after a cancel); false when nothing changed.
    bool LoadFontFileFromDialog(const std::string& path);
    void DropFiles(const std::vector<std::string>& files);
    void PickFoundFont(int index);
    void PickInstalledFont(int index);
    void AddFont();
    void RenameFont();
    void RemoveFont();
    std::string WidthTableText() const;
    // The window closes: the loaded font's tables but the widths, and the
    // preview's pages, go.
    void Close();

    // The selected text of the book editor as the preview source ("Text" is
    // the selection type of a text selection).
    void PreviewSelectedText(const std::string& selectionType, const std::string& html);
    bool FontChosen() const { return InstalledSelected >= 0 || FoundSelected >= 0; }

    NamePrompt PromptFontName;
    std::vector<std::string> FontFiles, InstalledFonts, ExtractedFontNames;
    int InstalledSelected = -1, FoundSelected = -1;
    bool RenameRemoveEnabled = false;
    std::string Caption = " EBM Font Manager";
    EbmGlyphStrip Strip;
    // Raised when the strip, glyph view or screen must be shown again.
    std::function<void()> OnPicturesChanged;

  private:
    bool OpenFontFile(const std::string& path);
    bool AskFontName(std::string& name, bool proposeEntered);
    int InstalledIndexOf(const std::string& path) const;
    void ShowLoadedFont();
    void ClearPictures();
    void PicturesChanged() const;
    float k_;
};

}  // namespace devwriters
