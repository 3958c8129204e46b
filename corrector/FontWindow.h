#pragma once
// The font window's logic: the base face, size and weight of the book view
// per mode (editor or reader), faces and sizes marked on selected text, and
// the face list kept in Fonts.dat. The window (corrector/forms/FontsReaderF)
// mirrors the fields and passes the presses on.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"

namespace corrector {

// What the window needs of the reading view and the help window. Until the
// reading view binds them, the face and the size go to the book's first
// BASEFONT (else the body's inline style) and the view steps are skipped.
struct FontWindowServices {
    core::ServiceSlot<void(const std::string& face)> SetBaseFontFace;
    core::ServiceSlot<void(const std::string& sizeKeyword)> SetBaseFontSize;
    core::ServiceSlot<void()> SetTempBookmark;
    core::ServiceSlot<void()> StartTempBookmarkTimer;
    core::ServiceSlot<void(bool)> FormatReaderPageNumber;
    core::ServiceSlot<void()> MeasureBookViewHeight;
    core::ServiceSlot<void()> UpdatePageNumbers;
    core::ServiceSlot<void()> SetScrollBarRange;
    // The quick-help window: Russian page, English page, caption.
    core::ServiceSlot<void(const std::string&, const std::string&, const std::string&)>
        ShowCurrentHelp{"FontWindowServices.ShowCurrentHelp", "navhelp"};
    core::ServiceSlot<void()> CloseHelpWindow{"FontWindowServices.CloseHelpWindow", "navhelp"};
    FontWindowServices();
};
FontWindowServices& FontWindowHooks();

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
