#pragma once
// The font window's logic: the base face, size and weight of the book view
// per mode (editor or reader), faces and sizes marked on selected text, and
// the face list kept in Fonts.dat. The window (corrector/forms/FontsReaderF)
// mirrors the fields and passes the presses on.
#include <cstdint>
#include <string>
#include <vector>

#include "core/PassedIn.h"
#include "core/SettingsStore.h"

namespace corrector {

// What the window needs of the reading view. Until the reading view is
// passed in, the face and the size go to the book's first BASEFONT (else the
// body's inline style) and the view steps are skipped.
class IBaseFontView {
  public:
    virtual ~IBaseFontView() = default;
    virtual void SetBaseFontFace(const std::string& face);
    virtual void SetBaseFontSize(const std::string& sizeKeyword);
    virtual void SetTempBookmark() {}
    virtual void StartTempBookmarkTimer() {}
    virtual void FormatReaderPageNumber(bool) {}
    virtual void MeasureBookViewHeight() {}
    virtual void UpdatePageNumbers() {}
    virtual void SetScrollBarRange() {}
};
core::PassedIn<IBaseFontView>& BaseFontView();

// The quick-help window of the window's help button.
class IFontWindowHelp {
  public:
    virtual ~IFontWindowHelp() = default;
    // Russian page, English page, caption.
    virtual void ShowCurrentHelp(const std::string& russianPage, const std::string& englishPage,
                                 const std::string& caption);
    virtual void CloseHelpWindow();
};
core::PassedIn<IFontWindowHelp>& FontWindowHelp();

// The seven size keywords of the size list, "xx-small" (1) to "xx-large" (7).
const std::vector<std::string>& FontSizeKeywords();
// The 14 faces written into a missing face list.
const std::vector<std::string>& DefaultFontNames();

// Fonts.dat: a missing file (and a missing FontsDefault.dat) is written with
// the default names first; every line is an entry, an empty one too.
std::vector<std::string> LoadFontList();
void SaveFontList(const std::vector<std::string>& faces);

struct FontTagChoice {
    std::string Face, Size;
};
// The face and size keyword of the first FONT tag of a selection's markup;
// what the tag does not give stays at the editor's face and size.
FontTagChoice ParseSelectionFontTag(const std::string& html, const std::string& editorFace,
                                    const std::string& editorSize);

class FontWindowLogic {
  public:
    // The window's boxes, tick and list selections (-1: none).
    std::vector<std::string> Faces;  // sorted, letter case ignored
    int32_t SelectedFace = -1;
    int32_t SelectedSize = -1;
    std::string Text1, Text2;
    bool BoldTicked = false;

    std::string PreviousFontFace, PreviousFontSize;
    std::string ActivationFontFace, ActivationFontSize;
    int16_t SelectionSizeNumber = 0;

    void Load();
    void Activate();
    void PickFace(int32_t index);
    void PickSize(int32_t index);
    void ToggleBold();
    void Default();
    void Undo();
    void UndoAll();
    // "add" with the face chosen in the font dialog; "remove".
    void AddFace(const std::string& face);
    void RemoveSelectedFace();
    void Help();
    void Close();

    void SelectFontNameAndSize(const std::string& face, const std::string& size);

  private:
    void ShowCurrentBaseFont();
    void ShowSelectionFontTag();
    void UndoBaseFontChange();
};

// The font settings of the mode in force, and its defaults.
core::ViewStyle& ModeFontStyle();
core::ViewStyle& ModeDefaultFontStyle();

}  // namespace corrector
