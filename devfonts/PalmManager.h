#pragma once
// What the Palm font manager window does, as data: the fonts found in a
// loaded Palm file and the installed ones, picking, adding, renaming and
// removing fonts, the minimum symbol count, the screen height switch, the
// preview's paragraphs and the width listing. The Palm output window's font
// list and screen width come through an interface that window fills in; the
// name prompt and the message box through the window's own.
#include <cstdint>
#include <string>
#include <vector>

#include "devfonts/DeviceFontState.h"
#include "devfonts/GlyphViewer.h"
#include "devfonts/PalmPreview.h"

namespace devfonts {

// The Palm output window as the manager uses it.
class PalmOutputView {
  public:
    virtual ~PalmOutputView() = default;
    // Selected lines of its installed fonts list.
    virtual std::vector<int> SelectedFonts() = 0;
    // Selects the line as the manager's pick did; it does not raise the
    // list's own click (which would refresh the manager again).
    virtual void SelectFont(int line) = 0;
    // The text of its screen width box.
    virtual std::string ScreenWidthText() = 0;
    // Lists the fonts folder again, selecting the selected device font.
    virtual void MakePalmAvaliableFontsList() = 0;
};
PalmOutputView* PalmOutput();
void SetPalmOutput(PalmOutputView* view);

// The name prompt (its texts are DeviceFonts()'): shown with the proposal,
// it answers "cancel" until confirmed; the ok trims the entered text of
// blanks and answers "ok".
void OpenFontNamePrompt(const std::string& proposal);
void ConfirmFontNamePrompt(const std::string& entered);

inline constexpr const char* FontExistsMessage = "Font already exists. Choose another name";
// Why a name cannot be installed beside the listed fonts: empty, a folder
// separator or a character a file name cannot hold, or a listed name in any
// letter case (a file system that ignores case would keep only one of them).
// "" when it can.
std::string FontNameRefusal(const std::string& name, const std::vector<std::string>& installed);

// The line's natural width in the font loaded last; codes outside the font
// add nothing.
int32_t MeasureLineWidth(const std::string& line);

// What the manager window needs of its own: the modal prompt and the box.
class PalmManagerUi {
  public:
    virtual ~PalmManagerUi() = default;
    // Shows the name prompt with the proposal; false when the user gave up.
    virtual bool AskFontName(std::string& name) = 0;
    virtual void ShowMessage(const std::string& message) = 0;
};

class PalmFontManager : public FontManagerView {
  public:
    explicit PalmFontManager(PalmManagerUi& ui, int twipsPerPixel = 15);
    ~PalmFontManager() override;

    // The window's load and unload.
    void Open();
    void Close();
    void UpdatePalmPreview();
    void MakeInstalledFontsList();
    void MakeExtractedFontsList() override;
    std::string GetSelectedFontFileName(const std::string& which) const;
    void MinSymNumChanged(const std::string& text);

    // A chosen or dropped source file; the refusal of a dropped one.
    void LoadFontSourceFile(const std::string& path);
    void ClearExtractedList();
    void DropFiles(const std::vector<std::string>& files);
    // The user's click on a line of either list (-1: none); the other list
    // loses its selection.
    void PickInstalled(int line);
    void PickExtracted(int line);
    void AddFont();
    void RenameFont();
    void RemoveFont();
    void SwitchScreenHeight();
    void ShowParagraph(int32_t paragraph);
    void NextParagraph() { ShowParagraph(PalmPreview().Paragraph + 1); }
    void PreviousParagraph() { ShowParagraph(PalmPreview().Paragraph - 1); }
    // The editor's selection as the preview source ("" changes nothing).
    void PreviewSelection(const std::string& html);
    // The width listing of the selected installed font; "" for none.
    std::string InstalledWidthListing();

    // FontManagerView
    void SetNewFontsCaption(const std::string& caption) override { FontsFoundL = caption; }
    void SetFontFileBox(const std::string& path) override { FontResourceFile = path; }
    void FontLoadedForViewing() override {}
    bool PromptFontName(std::string& name) override { return ui_.AskFontName(name); }
    std::vector<std::string> InstalledFonts() override { return InstalledNames; }
    int SelectedExtractedFont() override { return ExtractedSelected; }
    void FontInstalled(const std::string& name) override;
    void ShowMessage(const std::string& message) override { ui_.ShowMessage(message); }
    void ShowMobiTypeNotice(bool show) override;

    // What the window shows.
    std::string Caption = "Palm Font Manager";
    std::string FontResourceFile, FontsFoundL = "new fonts found";
    std::vector<std::string> ExtractedNames, InstalledNames, InstalledPalmFontPaths;
    int ExtractedSelected = -1, InstalledSelected = -1;
    bool AddEnabled = false, RenameEnabled = false, RemoveEnabled = false;
    std::string MinSymNum = "255";
    std::string HiLowRes = "Trov full screen";
    bool MobiNotice = false;
    bool GlyphsShown = false;  // the strip and the glyph
    bool ScreenShown = false;  // the saved rendering on the screen
    int ScreenVersion = 0;     // rises with every new rendering
    bool PreviousParEnabled = false, NextParEnabled = false;
    std::string DefaultTextB;
    PreviewScroll PalmScroll;
    GlyphViewer Viewer;

  private:
    // A line the manager selects itself: picked as a click picks it.
    void SelectInstalled(int line);
    void SelectExtracted(int line);
    void PickFont(bool installed);
    bool LoadPickedFont(const std::string& path);
    void ClearGlyphs();
    void ShowLoadedParagraph(const PreviewParagraph& shown, bool drawn);
    void EnableButtons();
    void RefreshAfterChange(const std::string& select);
    bool AskFreeName(std::string& name, bool againWithEntered);
    std::string ProposedName() const;
    std::vector<int> MirroredSelection() const;

    PalmManagerUi& ui_;
    int twipsPerPixel_;
    std::string loadedSource_;  // the Palm file loaded last
};

}  // namespace devfonts
